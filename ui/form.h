// Windows described as data: a Form is a window built from a table of
// places, one row per widget (name, kind, caption, position, size, the
// container it sits in, and what an input lets through). The table reads
// like the list of controls it comes from, and tests read the same table
// to find a widget's place.
//
//   const ui::Place kChart[] = {
//     {"key_acctno", ui::Kind::input, "", 10, 10, 60, 24, {}, {.maxBytes = 5,
//      .filter = ui::KeyFilter::digits}},
//     {"tabs", ui::Kind::tabs, "", 10, 40, 400, 200},
//     {"TabSheet1", ui::Kind::page, "Transaction", 10, 65, 400, 175, "tabs"},
//     {"bSave", ui::Kind::button, "Save", 320, 250, 75, 25},
//   };
//   form.create({100, 100, 615, 640}, "", {.modal = true}, kChart);
//   form.button("bSave").onClick(...);
//
// Positions are window coordinates, except in a group box, whose rows are
// placed relative to its client area (as the desktop's forms place them).
// A container's row comes before the rows inside it. A name that the
// table does not have, or asked for as another kind, ends the program with
// a message: that is a fault of the program, found at its first run.
#ifndef UI_FORM_H_
#define UI_FORM_H_

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/list.h"
#include "ui/text_view.h"
#include "ui/tree.h"
#include "ui/widget.h"
#include "ui/window.h"

namespace mq::ui {

enum class Kind {
  box,
  label,
  input,
  secretInput,
  intInput,
  output,
  button,
  radioButton,
  spinner,
  upDown,
  choice,
  list,
  reportList,
  tree,
  textView,
  menuBar,
  group,
  groupBox,
  tabs,
  page,
};

// What an input row is to the typing rule (Input::setMaxBytes ...): its
// width, what its keys add, whether it holds a number, and its name where
// its caption does not give it (an edit whose label is a row of its own).
struct Edit {
  int maxBytes = 0;
  KeyFilter filter = KeyFilter::none;
  bool number = false;
  std::string_view name = {};
};

struct Place {
  std::string_view name = {};
  Kind kind = Kind::box;
  std::string_view caption = {};
  int x = 0, y = 0, w = 0, h = 0;
  std::string_view in = {};  // the container's name; empty: the window
  Edit edit = {};
  Frame frame = Frame::standard;
};

class Form {
 public:
  Form() = default;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // Builds the window and every row of the table into it. The table must
  // outlive the form (a static table does).
  void create(Bounds bounds, std::string_view title, Window::Options options,
              std::span<const Place> layout);

  Window& window() { return window_; }
  std::span<const Place> layout() const { return layout_; }
  const Place& place(std::string_view name) const;

  Widget& widget(std::string_view name);
  Box& box(std::string_view name) { return get<Box>(name); }
  Label& label(std::string_view name) { return get<Label>(name); }
  Input& input(std::string_view name) { return get<Input>(name); }
  SecretInput& secretInput(std::string_view name) { return get<SecretInput>(name); }
  IntInput& intInput(std::string_view name) { return get<IntInput>(name); }
  Output& output(std::string_view name) { return get<Output>(name); }
  Button& button(std::string_view name) { return get<Button>(name); }
  RadioButton& radioButton(std::string_view name) { return get<RadioButton>(name); }
  Spinner& spinner(std::string_view name) { return get<Spinner>(name); }
  UpDown& upDown(std::string_view name) { return get<UpDown>(name); }
  Choice& choice(std::string_view name) { return get<Choice>(name); }
  List& list(std::string_view name) { return get<List>(name); }
  ReportList& reportList(std::string_view name) { return get<ReportList>(name); }
  Tree& tree(std::string_view name) { return get<Tree>(name); }
  TextView& textView(std::string_view name) { return get<TextView>(name); }
  MenuBar& menuBar(std::string_view name) { return get<MenuBar>(name); }
  Group& group(std::string_view name) { return get<Group>(name); }
  GroupBox& groupBox(std::string_view name) { return get<GroupBox>(name); }
  Tabs& tabs(std::string_view name) { return get<Tabs>(name); }
  Group& page(std::string_view name) { return get<Group>(name); }

  template <class T>
  T& get(std::string_view name) {
    T* w = dynamic_cast<T*>(&widget(name));
    if (!w) wrongKind(name);
    return *w;
  }

 private:
  void build(const Place& p);
  [[noreturn]] void wrongKind(std::string_view name) const;
  Window window_;
  std::span<const Place> layout_;
  std::vector<std::unique_ptr<Widget>> widgets_;
  std::map<std::string, Widget*, std::less<>> byName_;
};

}  // namespace mq::ui

#endif  // UI_FORM_H_
