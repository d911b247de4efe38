// Lists on FLTK's browser, which draws each column of a line after the
// format codes ("@r", "@B52", ...) it begins with; "@." ends the codes, so
// every column this layer writes ends its codes with it.
#include "ui/list.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Select_Browser.H>

#include <cstdint>
#include <string>

#include "ui/native.h"

namespace mq::ui {

namespace {

constexpr char kColumnSeparator = '\t';
constexpr std::string_view kEndOfCodes = "@.";

// The browser whose line under the mouse can be asked for.
class PickBrowser : public Fl_Select_Browser {
 public:
  using Fl_Select_Browser::Fl_Select_Browser;
  // 1-based line at window coordinate y, 0 when there is none.
  int lineAt(int y) {
    void* item = find_item(y);
    return item ? lineno(item) : 0;
  }
};

PickBrowser* B(void* p) {
  return static_cast<PickBrowser*>(p);
}

}  // namespace

// A pick from the mouse counts where the mouse is: a click below the last
// line picks nothing, whatever line was selected before.
void Dispatch::listPicked(Fl_Widget* w, void* data) {
  auto* list = static_cast<List*>(data);
  auto* b = static_cast<PickBrowser*>(w);
  int line = b->value();
  int e = Fl::event();
  if (e == FL_PUSH || e == FL_RELEASE || e == FL_DRAG) line = b->lineAt(Fl::event_y());
  if (list->pick_) list->pick_(line);
}

// Lists keep the line picked selected (the toolkit's select browser would
// drop the selection when the mouse comes up).
void List::create(int x, int y, int w, int h) {
  auto* b = new PickBrowser(x, y, w, h);
  b->type(FL_HOLD_BROWSER);
  adopt(b);
  browser_ = b;
  b->callback(Dispatch::listPicked, this);
}
void List::setMultiSelect() {
  B(browser_)->type(FL_MULTI_BROWSER);
}
void List::setTextColor(Color color) {
  B(browser_)->textcolor(native::color(color));
}
void List::setTextSize(int size) {
  B(browser_)->textsize(size);
}
void List::setColumns(std::vector<Column> columns) {
  columns_ = std::move(columns);
  widths_.clear();
  for (const Column& c : columns_) widths_.push_back(c.width);
  widths_.push_back(0);  // the toolkit reads the widths up to a 0
  B(browser_)->column_widths(widths_.data());
  B(browser_)->column_char(kColumnSeparator);
  B(browser_)->format_char('@');
}
void List::setStripes(Color background) {
  striped_ = true;
  stripe_ = background;
}
void List::clear() {
  B(browser_)->clear();
}

void List::addRow(const std::vector<std::string_view>& cells, int64_t data) {
  const bool shaded = striped_ && (size() + 1) % 2 == 0;
  std::string line;
  for (size_t i = 0; i < cells.size(); i++) {
    if (i > 0) line += kColumnSeparator;
    if (shaded) line += "@B" + std::to_string(native::color(stripe_));
    const Align align = i < columns_.size() ? columns_[i].align : Align::left;
    if (align == Align::right) line += "@r";
    if (align == Align::center) line += "@c";
    line += kEndOfCodes;
    for (char c : cells[i]) line += c == kColumnSeparator ? ' ' : c;
  }
  B(browser_)->add(line.c_str(), reinterpret_cast<void*>(static_cast<intptr_t>(data)));
}

int List::size() const {
  return B(browser_)->size();
}
std::string List::lineText(int n) const {
  const char* t = B(browser_)->text(n);
  return t ? t : "";
}
std::string List::cell(int n, int column) const {
  std::string_view rest = B(browser_)->text(n) ? B(browser_)->text(n) : "";
  for (int i = 0; i < column; i++) {
    size_t end = rest.find(kColumnSeparator);
    if (end == std::string_view::npos) return "";
    rest.remove_prefix(end + 1);
  }
  rest = rest.substr(0, rest.find(kColumnSeparator));
  size_t codes = rest.find(kEndOfCodes);
  if (codes != std::string_view::npos) rest.remove_prefix(codes + kEndOfCodes.size());
  return std::string(rest);
}
int64_t List::data(int n) const {
  if (n < 1 || n > size()) return 0;
  return static_cast<int64_t>(reinterpret_cast<intptr_t>(B(browser_)->data(n)));
}
int List::selected() const {
  for (int n = 1; n <= size(); n++) {
    if (B(browser_)->selected(n)) return n;
  }
  return 0;
}
void List::select(int n) {
  B(browser_)->deselect();
  if (n >= 1 && n <= size()) B(browser_)->select(n);
}
void List::showLine(int n) {
  if (n >= 1 && n <= size()) B(browser_)->topline(n);
}
void List::onPick(std::function<void(int)> action) {
  pick_ = std::move(action);
}

// ---- Report list

void ReportList::create(int x, int y, int w, int h) {
  auto* g = new Fl_Group(x, y, w, h);
  adopt(g);
  auto* header = new Fl_Group(x, y, w, kHeaderHeight);
  header->end();
  header_ = header;
  auto* b = new PickBrowser(x, y + kHeaderHeight, w, h - kHeaderHeight);
  b->type(FL_HOLD_BROWSER);
  browser_ = b;
  b->callback(Dispatch::listPicked, this);
  g->resizable(b);
  g->end();
}

void ReportList::setColumns(std::vector<Column> columns) {
  auto* header = static_cast<Fl_Group*>(header_);
  header->clear();
  // The boxes are added to the header by hand, so that whatever group is
  // being built stays the one being built.
  Fl_Group* building = Fl_Group::current();
  Fl_Group::current(nullptr);
  int x = header->x();
  const int right = header->x() + header->w();
  for (size_t i = 0; i < columns.size(); i++) {
    const bool last = i + 1 == columns.size();
    const int w = last ? right - x : columns[i].width;
    auto* box = new Fl_Box(x, header->y(), w, kHeaderHeight);
    box->box(FL_THIN_UP_BOX);
    native::setPlainLabel(box, columns[i].caption);
    Fl_Align inside = FL_ALIGN_INSIDE | FL_ALIGN_CLIP;
    if (columns[i].align == Align::left) inside |= FL_ALIGN_LEFT;
    if (columns[i].align == Align::right) inside |= FL_ALIGN_RIGHT;
    box->align(inside);
    header->add(box);
    x += w;
  }
  Fl_Group::current(building);
  header->redraw();
  List::setColumns(std::move(columns));
}

}  // namespace mq::ui
