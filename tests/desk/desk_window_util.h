// Helpers of the desk's window tests: the toolkit widget behind a layer
// widget, the browser of a report list, and the main window's sidebar
// clicked as a user clicks it.
#ifndef TESTS_DESK_DESK_WINDOW_UTIL_H_
#define TESTS_DESK_DESK_WINDOW_UTIL_H_

#include <FL/Fl_Browser.H>
#include <FL/Fl_Widget.H>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/desk/desk_test_util.h"
#include "ui/form.h"
#include "ui/message_script.h"

namespace desktest {

Fl_Widget* fl(mq::ui::Widget& w);
// The toolkit's browser inside a report list (under its header row).
Fl_Browser* browserOf(mq::ui::ReportList& list);
// Every line of a list of `columns` columns, its cells joined by "|".
std::vector<std::string> listRows(const mq::ui::List& list, int columns);

// A click in the middle of the main window's sidebar node `node` (clear of
// its open sign), once the tree has placed it. The main window is up.
void clickSidebar(int node);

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

  std::unique_ptr<DeskYear> year_;
  mq::ui::MessageScript messages;
};

}  // namespace desktest

#endif  // TESTS_DESK_DESK_WINDOW_UTIL_H_
