#include "tests/desk/form_test_util.h"

#include <FL/Fl_Tabs.H>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "desk/forms.h"
#include "frontend/session.h"
#include "runtime/common/date.h"
#include "tests/window/window_kit.h"

namespace desktest {

Fl_Window* flWindow(mq::ui::Window& w) {
  return static_cast<Fl_Window*>(w.native());
}

std::string padded(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

void whileShown(mq::ui::Window& window, const std::function<void(Fl_Window*)>& inside) {
  windowkit::onModal([&](Fl_Window* shown) {
    EXPECT_EQ(shown, window.native());
    inside(shown);
    if (shown->shown()) windowkit::closeWindow(shown);
  });
  window.showModal();
  EXPECT_EQ(windowkit::pendingModalBodies(), 0);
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
  static mq::ui::Window sentinel;
  if (!sentinel.built()) {
    sentinel.create({0, 0, 60, 40}, "sentinel", {.modal = true});
    sentinel.end();
  }
  Fl_Window* first = nullptr;
  windowkit::onModal([&](Fl_Window* w) {
    first = w;
    w->hide();
  });
  actions();
  if (windowkit::pendingModalBodies() > 0) sentinel.showModal();
  return first == sentinel.native();
}

void clickTab(mq::ui::Tabs& tabs, mq::ui::Group& page) {
  auto* t = static_cast<Fl_Tabs*>(tabs.native());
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
  t.tm_isdst = -1;
  clockNow = std::mktime(&t);
  mq::setClock(testClock);
}

void clockBack() {
  mq::setClock(nullptr);
}

void FormTest::SetUp() {
  setenv("TZ", "Australia/Sydney", 1);
  tzset();
  clockAt(2025, 3, 15, 10, 20, 30);
  DeskForms::SetUp();
}

void FormTest::TearDown() {
  DeskForms::TearDown();
  clockBack();
  unsetenv("TZ");
  tzset();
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
