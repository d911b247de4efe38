// The window layer on FLTK 1.3. Nothing outside this file includes the
// toolkit's headers (but window tests, which look at what is on screen).
#include "ui/ui.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Radio_Round_Button.H>
#include <FL/Fl_Select_Browser.H>
#include <FL/Fl_Spinner.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <string>
#include <vector>

namespace mq::ui {

namespace {

Fl_Widget* W(void* p) {
  return static_cast<Fl_Widget*>(p);
}

// black and blue map to the toolkit's own colours. rgb, like any other kind, uses the three
// components.
Fl_Color toFl(Color c) {
  switch (c.kind) {
    case Color::Kind::black:
      return FL_BLACK;
    case Color::Kind::blue:
      return FL_BLUE;
    case Color::Kind::rgb:
      break;
  }
  return fl_rgb_color(c.r, c.g, c.b);
}

Fl_Boxtype toFl(Frame f) {
  switch (f) {
    case Frame::none:
      return FL_NO_BOX;
    case Frame::flat:
      return FL_FLAT_BOX;
    case Frame::thinUp:
      return FL_THIN_UP_BOX;
    case Frame::engraved:
      return FL_ENGRAVED_BOX;
    case Frame::roundDown:
      return FL_ROUND_DOWN_BOX;
  }
  // A frame outside the listed ones draws no box.
  return FL_NO_BOX;
}

// Labels are copied into the widget, so callers may pass temporaries.
void setNativeLabel(Fl_Widget* w, std::string_view text) {
  // Empty text removes the label, with null, rather than setting an empty one.
  if (text.empty()) {
    w->label(nullptr);
  } else {
    w->copy_label(std::string(text).c_str());
  }
}

// The windows this layer built, to tell the key hook which of them a key
// goes to.
std::vector<Window*>& windows() {
  // Filled by Window::create and searched by owner() when a key comes in.
  static std::vector<Window*> all;
  return all;
}

// Null for a toolkit window this layer did not build, and the key hook then gets null as its
// window.
Window* owner(Fl_Window* native) {
  for (Window* w : windows()) {
    if (w->native() == native) return w;
  }
  return nullptr;
}

KeyHook& keyHook() {
  static KeyHook hook;
  return hook;
}

Key keyOf(int flKey) {
  // F1 gives Key value 0 and F12 gives 11: with F5, FL_F+5 minus (FL_F+1) is 4. Every other key
  // gives Key::other.
  if (flKey >= FL_F + 1 && flKey <= FL_F + 12) return static_cast<Key>(flKey - (FL_F + 1));
  return Key::other;
}

// The browser whose line under the mouse can be asked for.
class PickBrowser : public Fl_Select_Browser {
 public:
  using Fl_Select_Browser::Fl_Select_Browser;
  // 1-based line at window coordinate y, 0 when there is none.
  int lineAt(int y) {
    // find_item returns null below the last line. lineno is 1-based.
    void* item = find_item(y);
    return item ? lineno(item) : 0;
  }
};

}  // namespace

// Entry points that the toolkit calls back.
struct Dispatch {
  // With no close action set, closing just hides the window. A close action replaces that and must
  // hide the window itself if it should go.
  static void windowClosed(Fl_Widget* w, void* data) {
    auto* win = static_cast<Window*>(data);
    if (win->close_) {
      win->close_();
    } else {
      w->hide();
    }
  }
  static void action(Fl_Widget*, void* data) {
    // data is the address of an Action member of a widget. An empty action does nothing.
    auto* a = static_cast<Action*>(data);
    if (a && *a) (*a)();
  }
  // A pick from the mouse counts where the mouse is: a click below the
  // last line picks nothing, whatever line was selected before.
  static void listPicked(Fl_Widget* w, void* data) {
    auto* list = static_cast<List*>(data);
    auto* b = static_cast<PickBrowser*>(w);
    // A keyboard pick keeps the selected line. Mouse events use the line under the mouse, and a
    // click below the last line gives 0.
    int line = b->value();
    int e = Fl::event();
    if (e == FL_PUSH || e == FL_RELEASE || e == FL_DRAG) line = b->lineAt(Fl::event_y());
    if (list->pick_) list->pick_(line);
  }
  static int event(int e, Fl_Window* w) {
    if (e == FL_KEYBOARD && keyHook()) {
      // A window that holds the grab, such as an open menu, gets the key first, then a modal
      // window, then the window the event came to. The hook only watches: the key still goes on to
      // the toolkit.
      Fl_Window* receiver = Fl::grab() ? Fl::grab() : Fl::modal() ? Fl::modal() : w;
      keyHook()(keyOf(Fl::event_key()), owner(receiver));
    }
    // Fl::handle_ is the toolkit's usual dispatch, so every event still reaches its widgets after
    // the hook has seen it.
    return Fl::handle_(e, w);
  }
};

// ---- Widget

void Widget::adopt(void* native) {
  // Every other member casts native_, so create() must come before any of them.
  native_ = native;
}
void Widget::show() {
  W(native_)->show();
}
void Widget::hide() {
  W(native_)->hide();
}
bool Widget::visible() const {
  return W(native_)->visible() != 0;
}
void Widget::activate() {
  W(native_)->activate();
}
void Widget::deactivate() {
  W(native_)->deactivate();
}
bool Widget::active() const {
  return W(native_)->active() != 0;
}
void Widget::redraw() {
  W(native_)->redraw();
}
void Widget::setLabel(std::string_view text) {
  setNativeLabel(W(native_), text);
}
std::string Widget::label() const {
  const char* l = W(native_)->label();
  // A widget with no label reads as an empty string.
  return l ? l : "";
}
void Widget::setFrame(Frame frame) {
  W(native_)->box(toFl(frame));
}
void Widget::setColor(Color color) {
  W(native_)->color(toFl(color));
}
void Widget::setLabelColor(Color color) {
  W(native_)->labelcolor(toFl(color));
}
void Widget::alignLabelLeftInside() {
  W(native_)->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
}
int Widget::x() const {
  return W(native_)->x();
}
int Widget::y() const {
  return W(native_)->y();
}
int Widget::w() const {
  return W(native_)->w();
}
int Widget::h() const {
  return W(native_)->h();
}

// ---- Window

void Window::create(int w, int h, std::string_view title, Options options) {
  // Double buffering draws the window off screen first.
  Fl_Window* win = options.doubleBuffered ? new Fl_Double_Window(w, h) : new Fl_Window(w, h);
  adopt(win);
  if (!title.empty()) win->copy_label(std::string(title).c_str());
  if (options.modal) win->set_modal();
  // The callback keeps this Window's address, so the Window must stay in place for as long as its
  // toolkit window exists.
  win->callback(Dispatch::windowClosed, this);
  windows().push_back(this);
}
void Window::end() {
  // The toolkit puts newly built widgets into the open group. Until end() is called, widgets built
  // later land inside this window.
  static_cast<Fl_Window*>(native_)->end();
}
void Window::onClose(Action action) {
  close_ = std::move(action);
}
void Window::showUnderMouse(int dx, int dy) {
  auto* win = static_cast<Fl_Window*>(native_);
  // The hotspot places the window so that point (dx, dy) of it is under the mouse. It must be set
  // before show().
  win->hotspot(dx, dy);
  win->show();
}
// ---- Containers

void Group::create(int x, int y, int w, int h, std::string_view label) {
  // A new group becomes the open group, so widgets built after it go inside it until end().
  auto* g = new Fl_Group(x, y, w, h);
  adopt(g);
  setNativeLabel(g, label);
}
void Group::end() {
  static_cast<Fl_Group*>(native_)->end();
}

void Tabs::create(int x, int y, int w, int h) {
  adopt(new Fl_Tabs(x, y, w, h));
}
void Tabs::end() {
  static_cast<Fl_Tabs*>(native_)->end();
}
void Tabs::select(Group& page) {
  // The page shows as the current tab. It should be a child of these tabs.
  static_cast<Fl_Tabs*>(native_)->value(W(page.native()));
}

// ---- Simple widgets

void Box::create(int x, int y, int w, int h, std::string_view label) {
  auto* b = new Fl_Box(x, y, w, h);
  adopt(b);
  setNativeLabel(b, label);
}

void Output::create(int x, int y, int w, int h, std::string_view label) {
  auto* o = new Fl_Output(x, y, w, h);
  adopt(o);
  setNativeLabel(o, label);
}
void Output::setValue(std::string_view text) {
  // The explicit length means the text need not end in a null character.
  static_cast<Fl_Output*>(native_)->value(text.data(), static_cast<int>(text.size()));
}
std::string Output::value() const {
  auto* o = static_cast<Fl_Output*>(native_);
  // size() rather than a search for the end, so the text comes back at its full length.
  return std::string(o->value(), o->size());
}
void Output::setTextColor(Color color) {
  static_cast<Fl_Output*>(native_)->textcolor(toFl(color));
}

void Input::create(int x, int y, int w, int h, std::string_view label) {
  auto* i = new Fl_Input(x, y, w, h);
  adopt(i);
  setNativeLabel(i, label);
}
void Input::setValue(std::string_view text) {
  static_cast<Fl_Input*>(native_)->value(text.data(), static_cast<int>(text.size()));
}
std::string Input::value() const {
  auto* i = static_cast<Fl_Input*>(native_);
  return std::string(i->value(), i->size());
}

void Button::create(int x, int y, int w, int h, std::string_view label) {
  auto* b = new Fl_Button(x, y, w, h);
  adopt(b);
  setNativeLabel(b, label);
  // The callback data is the address of click_, so onClick() can replace the action later without
  // registering it again. The Button must not move.
  b->callback(Dispatch::action, &click_);
}
void Button::onClick(Action action) {
  click_ = std::move(action);
}

void RadioButton::create(int x, int y, int w, int h, std::string_view label) {
  auto* b = new Fl_Radio_Round_Button(x, y, w, h);
  adopt(b);
  setNativeLabel(b, label);
  b->callback(Dispatch::action, &click_);
}
void RadioButton::onClick(Action action) {
  click_ = std::move(action);
}
void RadioButton::setDownFrame(Frame frame) {
  // The frame of the round mark, drawn when the button is on.
  static_cast<Fl_Button*>(native_)->down_box(toFl(frame));
}
bool RadioButton::value() const {
  return static_cast<Fl_Button*>(native_)->value() != 0;
}
void RadioButton::setValue(bool on) {
  static_cast<Fl_Button*>(native_)->value(on ? 1 : 0);
}

void Spinner::create(int x, int y, int w, int h, std::string_view label) {
  auto* s = new Fl_Spinner(x, y, w, h);
  adopt(s);
  setNativeLabel(s, label);
  // Called with change_, set by onChange, on each change of the value.
  s->callback(Dispatch::action, &change_);
}
void Spinner::setRange(int low, int high) {
  static_cast<Fl_Spinner*>(native_)->range(low, high);
}
int Spinner::value() const {
  return static_cast<int>(static_cast<Fl_Spinner*>(native_)->value());
}
void Spinner::setValue(int value) {
  static_cast<Fl_Spinner*>(native_)->value(value);
}
void Spinner::setTextColor(Color color) {
  static_cast<Fl_Spinner*>(native_)->textcolor(toFl(color));
}
void Spinner::onChange(Action action) {
  change_ = std::move(action);
}

void Choice::create(int x, int y, int w, int h, std::string_view label) {
  auto* c = new Fl_Choice(x, y, w, h);
  adopt(c);
  setNativeLabel(c, label);
}
void Choice::clear() {
  static_cast<Fl_Choice*>(native_)->clear();
}
void Choice::add(std::string_view text) {
  // A placeholder replaced by the text, so that '/', '&' and '|' in the text
  // stay plain characters instead of being read as menu syntax.
  auto* c = static_cast<Fl_Choice*>(native_);
  // Added straight away, "A/B" would become item B in a submenu A. Here it becomes a single item
  // labelled A/B.
  int n = c->add("x", 0, nullptr, nullptr, 0);
  c->replace(n, std::string(text).c_str());
}
int Choice::size() const {
  auto* c = static_cast<Fl_Choice*>(native_);
  // The menu counts its end mark: 3 items give a size of 4, so the result is 3. An empty menu
  // gives 0.
  return c->size() > 0 ? c->size() - 1 : 0;  // without the menu's end mark
}
int Choice::value() const {
  return static_cast<Fl_Choice*>(native_)->value();
}
void Choice::setValue(int position) {
  auto* c = static_cast<Fl_Choice*>(native_);
  if (position < 0 || position >= size()) {
    // With no item chosen, value() then reports -1.
    c->value(static_cast<const Fl_Menu_Item*>(nullptr));
  } else {
    c->value(position);
  }
}
std::string Choice::text(int position) const {
  auto* c = static_cast<Fl_Choice*>(native_);
  if (position < 0 || position >= size()) return "";
  // Positions here count from 0, while List lines count from 1.
  const char* t = c->menu()[position].label();
  return t ? t : "";
}

// ---- List

void List::create(int x, int y, int w, int h) {
  auto* b = new PickBrowser(x, y, w, h);
  adopt(b);
  b->callback(Dispatch::listPicked, this);
}
void List::setMultiSelect() {
  static_cast<Fl_Browser*>(native_)->type(FL_MULTI_BROWSER);
}
void List::setTextColor(Color color) {
  static_cast<Fl_Browser*>(native_)->textcolor(toFl(color));
}
void List::setColumns(std::vector<int> widths, char separator) {
  // The toolkit keeps a pointer to this array, so widths_ must stay unchanged until the next
  // setColumns().
  widths_ = std::move(widths);
  widths_.push_back(0);  // the toolkit reads the widths up to a 0
  auto* b = static_cast<Fl_Browser*>(native_);
  b->column_widths(widths_.data());
  b->column_char(separator);
}
void List::clear() {
  static_cast<Fl_Browser*>(native_)->clear();
}
void List::add(std::string_view line) {
  static_cast<Fl_Browser*>(native_)->add(std::string(line).c_str());
}
int List::size() const {
  return static_cast<Fl_Browser*>(native_)->size();
}
std::string List::lineText(int n) const {
  // Lines count from 1. A number outside 1 to size() gives null, so the result is empty.
  const char* t = static_cast<Fl_Browser*>(native_)->text(n);
  return t ? t : "";
}
void List::onPick(std::function<void(int)> action) {
  pick_ = std::move(action);
}

// ---- Menu bar

void MenuBar::create(int x, int y, int w, int h) {
  adopt(new Fl_Menu_Bar(x, y, w, h));
}

namespace {
void styleItem(Fl_Menu_Item* item, const MenuBar::ItemStyle& style) {
  item->labelcolor(toFl(style.color));
  // A size of 0 or less keeps the toolkit's size. The divider is only ever added, never removed.
  if (style.labelSize > 0) item->labelsize(style.labelSize);
  if (style.dividerBelow) item->flags |= FL_MENU_DIVIDER;
}
}  // namespace

void MenuBar::add(std::string_view path, Shortcut shortcut, Action action, ItemStyle style) {
  auto* bar = static_cast<Fl_Menu_Bar*>(native_);
  // The callback keeps the address of the stored action, so actions_ must keep its elements in
  // place as more are added.
  actions_.push_back(std::move(action));
  // Alt plus the letter. A letter of 0 means no shortcut.
  int key = shortcut.letter ? FL_ALT + shortcut.letter : 0;
  int n = bar->add(std::string(path).c_str(), key, Dispatch::action, &actions_.back());
  styleItem(const_cast<Fl_Menu_Item*>(&bar->menu()[n]), style);
}
void MenuBar::styleSubmenu(std::string_view path, ItemStyle style) {
  auto* bar = static_cast<Fl_Menu_Bar*>(native_);
  // Null for a path with no item, and nothing is styled then.
  auto* item = const_cast<Fl_Menu_Item*>(bar->find_item(std::string(path).c_str()));
  if (item) styleItem(item, style);
}
// ---- Program

void setStyle(std::string_view scheme, Color background, int normalTextSize) {
  Fl::scheme(std::string(scheme).c_str());
  Fl::background(background.r, background.g, background.b);
  // This sets the toolkit's default text size, which widgets take when they are built, so call it
  // before building windows.
  FL_NORMAL_SIZE = normalTextSize;
}

void setKeyHook(KeyHook hook) {
  keyHook() = std::move(hook);
  // The layer's dispatch is in place only while a hook is set. An empty hook passes null, which
  // gives the toolkit back its usual dispatch.
  Fl::event_dispatch(keyHook() ? Dispatch::event : nullptr);
}

int run() {
  // The toolkit's loop, which returns once no window is shown.
  return Fl::run();
}

}  // namespace mq::ui
