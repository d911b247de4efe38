// Helpers of the desk's window tests: the toolkit objects behind the
// layer's widgets, a form shown modally while a test's steps run in it,
// what a report list shows, and a tab brought to front by a click.
#ifndef TESTS_DESK_FORM_TEST_UTIL_H_
#define TESTS_DESK_FORM_TEST_UTIL_H_

#include <FL/Fl_Browser.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include <ctime>
#include <functional>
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

// The local time of day and date the clock reads from now on (in the zone
// TZ names), until the clock is put back.
void clockAt(int year, int month, int day, int hour, int minute, int second);
void clockBack();

}  // namespace desktest

#endif  // TESTS_DESK_FORM_TEST_UTIL_H_
