/*
 * Runs the desk's form tests at one fixed moment in one fixed zone: SetUp sets TZ to Sydney and
 * the clock to 10:20:30 on 15 March 2025 before FormSteps sets up, and TearDown undoes both after
 * FormSteps tears down. open chooses a company and shows the fixture's form modally while the
 * test's steps run. said and opensNoModal read back what the message script was asked and whether
 * actions brought up a window.
 */
#include "tests/desk/form_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "desk/forms.h"
#include "frontend/session.h"
#include "runtime/common/date.h"
#include "tests/window/window_kit.h"

namespace desktest {

std::string padded(std::string s, size_t n) {
  // resize pads with blanks or cuts: padded("Sales", 30) is "Sales" followed by 25 blanks.
  s.resize(n, ' ');
  return s;
}

void whileShown(mq::ui::Window& window, const std::function<void(Fl_Window*)>& inside) {
  whileOpen(
      window, [&] { window.showModal(); }, inside);
}

std::vector<std::string> said(const mq::ui::MessageScript& messages) {
  std::vector<std::string> out;
  for (const auto& a : messages.asked()) {
    out.push_back(a.message.text + " @" + std::to_string(a.message.x) + "," +
                  std::to_string(a.message.y) +
                  (a.message.buttons == mq::ui::Buttons::yesNoCancel ? " ?" : ""));
  }
  return out;
}

bool opensNoModal(const std::function<void()>& actions) {
  // Built on the first call and kept for every later call.
  static mq::ui::Window sentinel;
  if (!sentinel.built()) {
    sentinel.create({0, 0, 60, 40}, "sentinel", {.modal = true});
    sentinel.end();
  }
  Fl_Window* first = nullptr;
  // The body records the first modal window to come up and hides it at once.
  windowkit::onModal([&](Fl_Window* w) {
    first = w;
    w->hide();
  });
  actions();
  // A body still pending means the actions opened nothing, so the sentinel comes up and the body
  // records it and hides it.
  if (windowkit::pendingModalBodies() > 0) sentinel.showModal();
  return first == sentinel.native();
}

namespace {
std::time_t clockNow = 0;
mq::ClockReading testClock() {
  return mq::ClockReading{clockNow, 0};
}
}  // namespace

void clockAt(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // With -1, mktime decides summer time in the zone that TZ names.
  t.tm_isdst = -1;
  clockNow = std::mktime(&t);
  mq::setClock(testClock);
}

void clockBack() {
  mq::setClock(nullptr);
}

void FormTest::SetUp() {
  // TZ is set before clockAt so that mktime reads the time as Sydney's.
  setenv("TZ", "Australia/Sydney", 1);
  tzset();
  clockAt(2025, 3, 15, 10, 20, 30);
  FormSteps::SetUp();
}

void FormTest::TearDown() {
  FormSteps::TearDown();
  clockBack();
  unsetenv("TZ");
  tzset();
}

void FormTest::open(int64_t company, const std::function<void()>& inside) {
  choose(company);
  whileShown(form().window(), [&](Fl_Window*) { inside(); });
}

void FormTest::openYear() {
  DeskForms::openYear();
  messages.forget();
}

void FormTest::choose(int64_t company) {
  ASSERT_NE(mq::desk::men1().ValidCompanyNo(company), 0);
  mq::desk::men1().getStart();
}

std::vector<std::string> FormTest::committedJournal() {
  EXPECT_TRUE(mq::frontend::commit().ok());
  return sorted(coretest::linesOf(coretest::readFile("B02_2025.CSV")));
}

std::vector<std::string> FormTest::sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace desktest
