// Helpers of the tests of the desk's forms that open over the main window:
// a form shown modally while a test's steps run in it, the messages as they
// were asked, and a clock set to a time of the test's.
#ifndef TESTS_DESK_FORM_TEST_UTIL_H_
#define TESTS_DESK_FORM_TEST_UTIL_H_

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

// The journal's question before a new entry of a company with a GST account
// is saved, which says what each answer does.
inline const std::string kSplitQuestion =
    "Split for GST\nYes: save it with the GST split off. No: save it without a split.\n"
    "Cancel: save nothing.";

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

// The local time of day and date the clock reads from now on (in the zone
// TZ names), until the clock is put back.
void clockAt(int year, int month, int day, int hour, int minute, int second);
void clockBack();

// A test of one form of the desk (FormSteps) on 15 March 2025 at 10:20:30
// in Sydney.
class FormTest : public FormSteps {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The form opened for `company` as the sidebar's command opens it;
  // `inside` runs while it is up.
  void open(int64_t company, const std::function<void()>& inside);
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
