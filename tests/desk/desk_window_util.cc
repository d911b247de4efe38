#include "tests/desk/desk_window_util.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include "desk/forms.h"
#include "tests/window/window_kit.h"

namespace desktest {

Fl_Widget* fl(mq::ui::Widget& w) {
  return static_cast<Fl_Widget*>(w.native());
}

Fl_Browser* browserOf(mq::ui::ReportList& list) {
  return static_cast<Fl_Browser*>(windowkit::findWidget(
      fl(list), [](Fl_Widget* w) { return dynamic_cast<Fl_Browser*>(w) != nullptr; }));
}

std::vector<std::string> listRows(const mq::ui::List& list, int columns) {
  std::vector<std::string> rows;
  for (int n = 1; n <= list.size(); ++n) {
    std::string row = list.cell(n, 0);
    for (int column = 1; column < columns; ++column) row += "|" + list.cell(n, column);
    rows.push_back(row);
  }
  return rows;
}

void clickSidebar(int node) {
  mq::desk::Tmen1& men1 = mq::desk::men1();
  mq::ui::Tree& sidebar = men1.form().tree("sidebar");
  // The tree places its rows when it draws them: wait for that after the
  // window came up or the groups changed.
  mq::ui::Bounds b = sidebar.nodeBounds(node);
  for (int i = 0; i < 100 && b.h == 0; ++i) {
    Fl::wait(0.01);
    b = sidebar.nodeBounds(node);
  }
  ASSERT_GT(b.h, 0) << "node " << node << " is not on view";
  windowkit::clickAt(static_cast<Fl_Window*>(men1.window().native()), b.x + b.w / 2, b.y + b.h / 2);
}

}  // namespace desktest

namespace desktest {

void DeskForms::openYear() {
  // The year before goes first: its directory takes the working directory
  // back with it.
  year_.reset();
  year_ = std::make_unique<DeskYear>();
  beforeOpen();
  year_->open();
  useForms();
  mq::desk::men1().window().show();
  windowkit::settle();
}

void DeskForms::TearDown() {
  while (Fl_Window* w = Fl::first_window()) w->hide();
}

void DeskForms::retype(mq::ui::Widget& edit, std::string_view text) {
  windowkit::clearInput(fl(edit));
  if (!text.empty()) windowkit::typeInto(fl(edit), text);
}

void DeskForms::expectTold(std::initializer_list<std::string_view> texts) {
  std::vector<std::string> wanted(texts.begin(), texts.end());
  EXPECT_EQ(messages.texts(), wanted);
  for (const auto& asked : messages.asked()) {
    EXPECT_EQ(asked.message.x, 150) << asked.message.text;
    EXPECT_EQ(asked.message.y, 150) << asked.message.text;
    EXPECT_EQ(asked.message.buttons, mq::ui::Buttons::ok) << asked.message.text;
  }
  messages.forget();
}

}  // namespace desktest
