// Windows built from tables of places.
#include "ui/form.h"

#include <FL/Fl_Group.H>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/native.h"

namespace mq::ui {

namespace {

// Writes "window layout: <what> "<name>"" to standard error and aborts; the %.*s form prints
// string_views, which need not end in a null.
[[noreturn]] void fault(std::string_view what, std::string_view name) {
  std::fprintf(stderr, "window layout: %.*s \"%.*s\"\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(name.size()), name.data());
  std::abort();
}

// Appends a default-made T to the form's widget list and hands it back, so the form owns every
// widget it builds and the last entry is always the row just made.
template <class T>
T& made(std::vector<std::unique_ptr<Widget>>& widgets) {
  widgets.push_back(std::make_unique<T>());
  return static_cast<T&>(*widgets.back());
}

}  // namespace

void Form::create(Bounds bounds, std::string_view title, Window::Options options,
                  std::span<const Place> layout) {
  // Only a view of the table is kept, so place() and layout() read the caller's table for as long
  // as the form lives.
  layout_ = layout;
  window_.create(bounds, title, options);
  // Rows are built in table order, so a container's row must come first: widget(p.in) ends the
  // program for a container not yet built.
  for (const Place& p : layout) build(p);
  // Tabs learn their front page once their pages are in.
  for (const Place& p : layout) {
    // This second pass runs only after every row exists, so each tabs widget already holds all of
    // its pages.
    if (p.kind == Kind::tabs) tabs(p.name).end();
  }
  // build() leaves the current group at the last row's container; the window is made current again
  // so that ending it closes the window itself.
  Fl_Group::current(static_cast<Fl_Group*>(window_.native()));
  window_.end();
}

void Form::build(const Place& p) {
  // A repeated name would make a second widget unreachable by name, so it ends the program.
  if (byName_.count(p.name)) fault("a second row named", p.name);
  // The container that the row sits in, and where its coordinates start.
  Fl_Group* container = static_cast<Fl_Group*>(window_.native());
  int dx = 0, dy = 0;
  if (!p.in.empty()) {
    Widget& holder = widget(p.in);
    container = native::W(holder.native())->as_group();
    if (!container) fault("a row inside something that holds no rows:", p.name);
    // Only a group box shifts its rows: with its client area at 20,30, a row placed at 5,10 lands
    // at 25,40.
    if (auto* box = dynamic_cast<GroupBox*>(&holder)) {
      dx = box->clientX();
      dy = box->clientY();
    }
  }
  // New toolkit widgets join the current group, so this puts the row inside its container.
  Fl_Group::current(container);
  const int x = p.x + dx, y = p.y + dy;
  Widget* built = nullptr;
  switch (p.kind) {
    case Kind::box:
      made<Box>(widgets_).create(x, y, p.w, p.h, p.caption);
      break;
    case Kind::label:
      made<Label>(widgets_).create(x, y, p.w, p.h, p.caption);
      break;
    case Kind::input:
      made<Input>(widgets_).create(x, y, p.w, p.h, p.caption);
      break;
    case Kind::secretInput:
      made<SecretInput>(widgets_).create(x, y, p.w, p.h, p.caption);
      break;
    case Kind::intInput:
      made<IntInput>(widgets_).create(x, y, p.w, p.h, p.caption);
      break;
    case Kind::output:
      made<Output>(widgets_).create(x, y, p.w, p.h, p.caption);
      break;
    case Kind::button:
      made<Button>(widgets_).create(x, y, p.w, p.h, p.caption);
      break;
    case Kind::radioButton:
      made<RadioButton>(widgets_).create(x, y, p.w, p.h, p.caption);
      break;
    case Kind::spinner:
      made<Spinner>(widgets_).create(x, y, p.w, p.h, p.caption);
      break;
    case Kind::upDown:
      made<UpDown>(widgets_).create(x, y, p.w, p.h);
      break;
    case Kind::choice:
      made<Choice>(widgets_).create(x, y, p.w, p.h, p.caption);
      break;
    case Kind::list:
      made<List>(widgets_).create(x, y, p.w, p.h);
      break;
    case Kind::reportList:
      made<ReportList>(widgets_).create(x, y, p.w, p.h);
      break;
    case Kind::tree:
      made<Tree>(widgets_).create(x, y, p.w, p.h);
      break;
    case Kind::textView:
      made<TextView>(widgets_).create(x, y, p.w, p.h);
      break;
    case Kind::menuBar:
      made<MenuBar>(widgets_).create(x, y, p.w, p.h);
      break;
    case Kind::group:
    case Kind::page: {
      Group& g = made<Group>(widgets_);
      g.create(x, y, p.w, p.h, p.caption);
      // Ending the group at once keeps later rows out of it unless they name it in their in field.
      g.end();
      break;
    }
    case Kind::groupBox: {
      GroupBox& g = made<GroupBox>(widgets_);
      g.create(x, y, p.w, p.h, p.caption);
      g.end();
      break;
    }
    case Kind::tabs: {
      Tabs& t = made<Tabs>(widgets_);
      t.create(x, y, p.w, p.h);
      t.end();
      break;
    }
  }
  // Each case appends exactly one widget, so the last entry is this row's widget.
  built = widgets_.back().get();
  // The edit settings reach only rows whose widget is an Input; other kinds ignore them.
  if (auto* in = dynamic_cast<Input*>(built)) {
    if (p.edit.maxBytes > 0) in->setMaxBytes(p.edit.maxBytes);
    if (p.edit.filter != KeyFilter::none) in->setFilter(p.edit.filter);
    if (p.edit.number) in->setNumber(true);
    if (!p.edit.name.empty()) in->setName(p.edit.name);
  }
  built->setFrame(p.frame);
  byName_.emplace(std::string(p.name), built);
}

// Linear search of the table; the first row with the name wins.
const Place& Form::place(std::string_view name) const {
  for (const Place& p : layout_) {
    if (p.name == name) return p;
  }
  fault("no row named", name);
}

Widget& Form::widget(std::string_view name) {
  // The transparent comparator lets a string_view be looked up without building a string.
  auto found = byName_.find(name);
  if (found == byName_.end()) fault("no row named", name);
  return *found->second;
}

void Form::wrongKind(std::string_view name) const {
  fault("a row of another kind:", name);
}

}  // namespace mq::ui
