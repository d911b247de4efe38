// Helpers of the desk's window tests: the toolkit widget behind a layer
// widget, the browser of a report list, the main window's sidebar clicked
// as a user clicks it, a modal form run while a test's steps act in it, and
// the fixtures of the tests of the forms.
#ifndef TESTS_DESK_DESK_WINDOW_UTIL_H_
#define TESTS_DESK_DESK_WINDOW_UTIL_H_

#include <FL/Fl_Browser.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/desk/desk_test_util.h"
#include "ui/form.h"
#include "ui/message_script.h"

namespace desktest {

Fl_Widget* fl(mq::ui::Widget& w);
Fl_Window* flWindow(mq::ui::Window& w);
// The toolkit's browser inside a report list (under its header row).
Fl_Browser* browserOf(mq::ui::ReportList& list);
// Every line of a list of `columns` columns, its cells joined by "|".
std::vector<std::string> listRows(const mq::ui::List& list, int columns);

// A click in the middle of the main window's sidebar node `node` (clear of
// its open sign), once the tree has placed it. The main window is up.
void clickSidebar(int node);

// Runs `opening`, which brings `window` up modally, and `inside` while it
// is up; closes it afterwards when `inside` has not. Every modal body
// scheduled meanwhile must have run by the time `opening` returns.
void whileOpen(mq::ui::Window& window, const std::function<void()>& opening,
               const std::function<void(Fl_Window*)>& inside);

// A click on the tab of `page`, where the tabs draw it.
void clickTab(mq::ui::Tabs& tabs, mq::ui::Group& page);

// The form's edit brought into view (the tab of its page to front, when it
// stands on one), emptied, and typed into.
void typeIn(mq::ui::Form& form, const char* edit, std::string_view text);
// A click on the up (+1) or down (-1) arrow of the form's up-down.
void spin(mq::ui::Form& form, const char* upDown, int direction);
// A click on line n of the form's report list "ListView".
void clickRow(mq::ui::Form& form, int n);

// A test of the desk's forms: a working directory with the fixture year
// (whose files beforeOpen() may replace), the desk started over it, the
// forms built and the main window up; every message scripted.
class DeskForms : public ::testing::Test {
 protected:
  void SetUp() override { openYear(); }
  // Hides every window the test left up.
  void TearDown() override;
  void openYear();
  virtual void beforeOpen() {}

  // An edit's text replaced as a user replaces it: selected, deleted,
  // typed anew.
  static void retype(mq::ui::Widget& edit, std::string_view text);
  // The messages asked so far are exactly `texts`, each with an OK button
  // at the form's place (150, 150); then forgotten.
  void expectTold(std::initializer_list<std::string_view> texts);
  void expectTold(const std::vector<std::string>& texts);

  std::unique_ptr<DeskYear> year_;
  mq::ui::MessageScript messages;
};

// Edits and the texts typed into them.
using Typed = std::vector<std::pair<const char*, const char*>>;

// A test of one form of the desk, form(): its widgets by name, and the
// steps a user takes on it.
class FormSteps : public DeskForms {
 protected:
  virtual mq::ui::Form& form() = 0;
  Fl_Window* win() { return flWindow(form().window()); }
  mq::ui::Input& edit(const char* name) { return form().input(name); }
  bool usableNow(const char* name);

  // The edit brought into view, emptied, and typed into (typeIn).
  void type(const char* name, std::string_view text) { typeIn(form(), name, text); }
  // F`number` pressed on the form.
  void press(int number);
  void click(const char* button);
  void clickRow(int line) { desktest::clickRow(form(), line); }
  void spin(const char* upDown, int direction) { desktest::spin(form(), upDown, direction); }
  // The lines of the list "ListView", of `columns` columns each (listRows).
  std::vector<std::string> shownRows(int columns);

  // Save clicked over the details with the edits `typed` retyped: refused
  // with the message `told` alone, and the form still in details mode with
  // the edits as typed.
  void expectSaveRefused(const Typed& typed, std::string_view told);
  // Delete clicked (the answers scripted before): the messages asked are
  // exactly `told`, the first a question of Yes, No and Cancel at the
  // form's place; then forgotten.
  void expectDeleteAsked(const std::vector<std::string>& told);
};

}  // namespace desktest

#endif  // TESTS_DESK_DESK_WINDOW_UTIL_H_
