// Helpers of the desk's window tests: the toolkit objects behind the
// layer's widgets, a form shown modally while a test's steps run in it,
// what a report list shows, and a tab brought to front by a click.
#ifndef TESTS_DESK_FORM_TEST_UTIL_H_
#define TESTS_DESK_FORM_TEST_UTIL_H_

#include <FL/Fl_Browser.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/desk/desk_window_util.h"
#include "ui/form.h"
#include "ui/message_script.h"

namespace desktest {

Fl_Window* flWindow(mq::ui::Window& w);

// The text cut or blank-padded to n characters.
std::string padded(std::string s, size_t n);

// Shows the window modally and runs `inside` while it is up; closes it
// afterwards when `inside` has not. Every modal body scheduled meanwhile
// must have run by the time the window is down.
void whileShown(mq::ui::Window& window, const std::function<void(Fl_Window*)>& inside);

// Each message asked so far as "TEXT @X,Y", with " ?" after a question of
// Yes, No and Cancel.
std::vector<std::string> said(const mq::ui::MessageScript& messages);

// Runs `actions` and answers whether they opened no modal window: a modal
// window of the test's own comes up after them, and the first modal window
// to come up since they began is that one. (A window they opened is closed
// again as it comes up.)
bool opensNoModal(const std::function<void()>& actions);

// A click on the tab of `page`, where the tabs draw it.
void clickTab(mq::ui::Tabs& tabs, mq::ui::Group& page);

// The form's edit brought into view (the tab of its page to front, when it
// stands on one), emptied, and typed into.
void typeIn(mq::ui::Form& form, const char* edit, std::string_view text);
// A click on the up (+1) or down (-1) arrow of the form's up-down.
void spin(mq::ui::Form& form, const char* upDown, int direction);
// A click on line n of the form's report list "ListView".
void clickRow(mq::ui::Form& form, int n);

// The local time of day and date the clock reads from now on (in the zone
// TZ names), until the clock is put back.
void clockAt(int year, int month, int day, int hour, int minute, int second);
void clockBack();

// A test of the desk's forms (DeskForms) on 15 March 2025 at 10:20:30 in
// Sydney.
class FormTest : public DeskForms {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The year opened afresh (after beforeOpen), the forms put back, and the
  // messages forgotten.
  void openYear();
  // Company `company` chosen on the main window, with the start positions
  // its ledger commands set.
  static void choose(int64_t company);
  // The journal's lines as a commit writes them, sorted (entries of one key
  // stand in no fixed order).
  static std::vector<std::string> committedJournal();
  static std::vector<std::string> sorted(std::vector<std::string> lines);
};

}  // namespace desktest

#endif  // TESTS_DESK_FORM_TEST_UTIL_H_
