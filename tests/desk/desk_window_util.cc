/*
 * Connects the desk's ui layer to the toolkit for tests. Each layer widget's native handle is cast
 * to its toolkit widget. Every user step (sidebar, tab, typing, up-down, list row, button,
 * function key) is sent through windowkit as a real click or key. DeskForms opens a fresh year for
 * each test and hides windows afterwards. FormSteps adds the steps on one form and checks the
 * messages read from the script; each check forgets them after reading.
 */
#include "tests/desk/desk_window_util.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include "desk/forms.h"
#include "tests/window/window_kit.h"

namespace desktest {

Fl_Widget* fl(mq::ui::Widget& w) {
  return static_cast<Fl_Widget*>(w.native());
}

Fl_Window* flWindow(mq::ui::Window& w) {
  return static_cast<Fl_Window*>(w.native());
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
  // The node has zero height until the tree draws it; this waits at most 100 rounds of 0.01 s
  // before failing.
  for (int i = 0; i < 100 && b.h == 0; ++i) {
    Fl::wait(0.01);
    b = sidebar.nodeBounds(node);
  }
  ASSERT_GT(b.h, 0) << "node " << node << " is not on view";
  windowkit::clickAt(static_cast<Fl_Window*>(men1.window().native()), b.x + b.w / 2, b.y + b.h / 2);
}

void whileOpen(mq::ui::Window& window, const std::function<void()>& opening,
               const std::function<void(Fl_Window*)>& inside) {
  // The body is scheduled before `opening`, because the window is modal and `opening` returns only
  // after it closes.
  windowkit::onModal([&](Fl_Window* shown) {
    EXPECT_EQ(shown, window.native());
    inside(shown);
    // The window is closed here when `inside` left it up, so that `opening` can return.
    if (shown->shown()) windowkit::closeWindow(shown);
  });
  opening();
  EXPECT_EQ(windowkit::pendingModalBodies(), 0);
}

void clickTab(mq::ui::Tabs& tabs, mq::ui::Group& page) {
  auto* t = static_cast<Fl_Tabs*>(tabs.native());
  // This probes 10 pixels below the tabs' top edge in 4-pixel steps until which() reports the
  // page, then clicks 8 pixels further in, inside that tab.
  const int y = t->y() + 10;
  for (int x = t->x() + 2; x < t->x() + t->w(); x += 4) {
    if (t->which(x, y) == page.native()) {
      windowkit::clickAt(t->window(), x + 8, y);
      return;
    }
  }
  ADD_FAILURE() << "no tab for page " << page.label();
}

void typeIn(mq::ui::Form& form, const char* edit, std::string_view text) {
  const mq::ui::Place& p = form.place(edit);
  // An edit placed on a page whose name starts with "TabSheet" is hidden until that page's tab in
  // PageControl1 is brought to front.
  if (p.in.rfind("TabSheet", 0) == 0) clickTab(form.tabs("PageControl1"), form.page(p.in));
  windowkit::clearInput(fl(form.input(edit)));
  windowkit::typeInto(fl(form.input(edit)), text);
}

void spin(mq::ui::Form& form, const char* upDown, int direction) {
  Fl_Widget* u = fl(form.upDown(upDown));
  windowkit::clickAt(flWindow(form.window()), u->x() + u->w() / 2,
                     direction > 0 ? u->y() + 3 : u->y() + u->h() - 3);
}

void clickRow(mq::ui::Form& form, int n) {
  EXPECT_TRUE(windowkit::clickListLine(browserOf(form.reportList("ListView")), n)) << "line " << n;
}

}  // namespace desktest

namespace desktest {

void DeskForms::openYear() {
  // The year before goes first: its directory takes the working directory
  // back with it.
  year_.reset();
  year_ = std::make_unique<DeskYear>();
  // Files replaced here are in place before open() reads the year.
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
  // Empty text skips typing, so the edit is only cleared.
  if (!text.empty()) windowkit::typeInto(fl(edit), text);
}

void DeskForms::expectTold(std::initializer_list<std::string_view> texts) {
  expectTold(std::vector<std::string>(texts.begin(), texts.end()));
}

void DeskForms::expectTold(const std::vector<std::string>& wanted) {
  EXPECT_EQ(messages.texts(), wanted);
  // Beyond matching the texts, every message must be plain OK at (150, 150).
  for (const auto& asked : messages.asked()) {
    EXPECT_EQ(asked.message.x, 150) << asked.message.text;
    EXPECT_EQ(asked.message.y, 150) << asked.message.text;
    EXPECT_EQ(asked.message.buttons, mq::ui::Buttons::ok) << asked.message.text;
  }
  // Forgetting makes the next check see only messages raised after this one.
  messages.forget();
}

bool FormSteps::usableNow(const char* name) {
  return windowkit::usable(fl(form().widget(name)));
}

void FormSteps::press(int number) {
  windowkit::pressKey(win(), FL_F + number);
}

void FormSteps::click(const char* button) {
  windowkit::click(fl(form().button(button)));
}

std::vector<std::string> FormSteps::shownRows(int columns) {
  return listRows(form().reportList("ListView"), columns);
}

void FormSteps::expectSaveRefused(const Typed& typed, std::string_view told) {
  // All edits are retyped before Save; afterwards each must still hold exactly its typed text.
  for (const auto& [name, text] : typed) retype(edit(name), text);
  click("bSave");
  expectTold({told});
  EXPECT_TRUE(usableNow("bSave"));
  for (const auto& [name, text] : typed) EXPECT_EQ(edit(name).value(), text);
}

void FormSteps::expectDeleteAsked(const std::vector<std::string>& told) {
  click("bDelete");
  EXPECT_EQ(messages.texts(), told);
  // Only the first message has to be the Yes/No/Cancel question; any message after it is checked
  // by text alone.
  EXPECT_EQ(messages.asked()[0].message.buttons, mq::ui::Buttons::yesNoCancel);
  EXPECT_EQ(messages.asked()[0].message.x, 150);
  messages.forget();
}

}  // namespace desktest
