// The minimal main window driven as a user drives it: clicks on the
// up-down's arrows, the module buttons, Exit and the close box, over small
// years written for each case; every message read back through the message
// seam, and the year's files compared byte for byte afterwards.
#include "desk/linux/menu1.h"

#include <FL/Fl_Window.H>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "core/contract.h"
#include "desk/forms.h"
#include "runtime/common/date.h"
#include "tests/core/core_test_util.h"
#include "tests/window/window_kit.h"
#include "ui/message_script.h"

namespace mq::desk {
namespace {

using namespace windowkit;
using coretest::listDir;
using coretest::pad;
using coretest::readFile;
using coretest::writeFile;

Fl_Widget* fl(ui::Widget& w) {
  return static_cast<Fl_Widget*>(w.native());
}

const char* const kYearFiles[] = {"A01_2024.CSV", "B01_2024.CSV", "B02_2024.CSV"};

// The desk fixture's rows: the password rows 1/1 and 1/2, companies 1
// North, 2 South and 3 West, group 5 of 1 and 2.
std::string fixtureRows(std::string_view name) {
  return readFile(std::string(GL_FIXTURES_DIR) + "/desk/" + std::string(name) + "_2025.CSV");
}
// The fixture's system parameters without the rows that begin with `drop`.
std::string parametersWithout(std::initializer_list<std::string_view> drop) {
  std::string kept;
  for (const std::string& line : coretest::linesOf(fixtureRows("A01"))) {
    bool dropped = false;
    for (std::string_view d : drop) dropped = dropped || line.rfind(d, 0) == 0;
    if (!dropped) kept += line + "\n";
  }
  return kept;
}

// Today, as the clock reads it in these tests.
std::time_t testNow = 0;
ClockReading testClock() {
  return ClockReading{testNow, 0};
}

class MinimalWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static bool prepared = false;
    if (!prepared) prepareDesk(TForm1::kTextSize);
    prepared = true;
  }
  void SetUp() override {
    setenv("TZ", "Australia/Sydney", 1);
    tzset();
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 15;
    t.tm_hour = 10;
    t.tm_isdst = -1;
    testNow = std::mktime(&t);
    setClock(testClock);
  }
  void TearDown() override {
    form_.reset();
    settle();
    setClock(nullptr);
    unsetenv("TZ");
    tzset();
  }

  // The year 2024 of these system parameters (and the fixture's chart and
  // journal).
  void year(const std::string& parameters) {
    writeFile("A01_2024.CSV", parameters);
    writeFile("B01_2024.CSV", fixtureRows("B01"));
    writeFile("B02_2024.CSV", fixtureRows("B02"));
  }
  // The window's start; when it opened the year, the window on screen.
  int start() {
    form_ = std::make_unique<TForm1>();
    const int status = form_->create();
    if (status == 0) {
      form_->window().show();
      win_ = static_cast<Fl_Window*>(form_->window().native());
      settle();
    }
    return status;
  }
  void open() { ASSERT_EQ(start(), 0) << ::testing::PrintToString(messages.texts()); }

  void spin(int direction) {
    Fl_Widget* upDown = fl(form_->form().upDown("win1_company_spinner"));
    clickAt(win_, upDown->x() + upDown->w() / 2,
            direction > 0 ? upDown->y() + 3 : upDown->y() + upDown->h() - 3);
  }
  std::string companyNo() { return form_->form().input("win1_company_no").value(); }
  std::string companyDesc() { return form_->form().label("win1_company_desc").label(); }
  bool selected(std::string_view button) { return form_->form().radioButton(button).value(); }
  std::vector<std::string> files() {
    std::vector<std::string> contents;
    for (const char* name : kYearFiles) contents.push_back(readFile(name));
    return contents;
  }

  coretest::WorkDir dir_;
  ui::MessageScript messages;
  std::unique_ptr<TForm1> form_;
  Fl_Window* win_ = nullptr;
};

TEST_F(MinimalWindow, OpensKeptOnAScreenNarrowerThanItsPlaceWithTodaysYear) {
  year(fixtureRows("A01"));
  open();
  const ui::Bounds on = form_->window().screenBounds();
  // Its place is 1452, 251: on this 1024 by 768 screen it moves left until
  // the whole of it is on the screen, and no further.
  EXPECT_EQ(on.y, 251);
  EXPECT_LE(on.x + on.w, 1024);
  EXPECT_GE(on.x + on.w, 1022);
  EXPECT_EQ(on.w, 310);
  EXPECT_EQ(on.h, 240);
  EXPECT_EQ(form_->window().title(), "Brantwick P/L");
  // The calendar year of today, though the year opened is 2024.
  EXPECT_EQ(form_->form().groupBox("win1_title").label(), "2026");
  EXPECT_EQ(core::state().n_finYear.value(), 2024);
  // The company shows its design texts until the first step.
  EXPECT_EQ(companyNo(), "99");
  EXPECT_EQ(companyDesc(), "Company Description 1234567890");
  EXPECT_TRUE(selected("win1_but2"));
  EXPECT_FALSE(selected("win1_but1"));
  EXPECT_FALSE(selected("win1_but3"));
  EXPECT_TRUE(messages.asked().empty());
  screenshot("minimal_window");
}

TEST_F(MinimalWindow, TheUpDownStepsThroughCompaniesThenGroupsAndStaysAtEitherEnd) {
  // Companies 1 and 2 and group 5, after the password rows.
  year(parametersWithout({"02,03"}));
  open();
  struct Step {
    int direction;
    const char* number;
    const char* name;
  } steps[] = {
      {+1, "1", "North Pty Ltd"},
      {+1, "2", "South Pty Ltd"},
      {+1, "5", "North and South"},
      // Past the last row: the group stays, and the next step down goes to
      // the row before it.
      {+1, "5", "North and South"},
      {-1, "2", "South Pty Ltd"},
      {-1, "1", "North Pty Ltd"},
      // Before the first company: the password rows are passed over and
      // never shown; company 1 stays.
      {-1, "1", "North Pty Ltd"},
      {-1, "1", "North Pty Ltd"},
      {+1, "2", "South Pty Ltd"},
  };
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(++n);
    spin(s.direction);
    EXPECT_EQ(companyNo(), s.number);
    EXPECT_EQ(companyDesc(), pad(s.name, 30));
    if (n == 3) screenshot("minimal_window_group");
  }
  EXPECT_TRUE(messages.asked().empty());
}

TEST_F(MinimalWindow, TheFirstStepUpReachesTheFirstRowOfAYearWithoutModuleRows) {
  // Also after a first step down, which finds nothing before the rows and
  // shows nothing new.
  for (const std::vector<int>& before : {std::vector<int>{}, {-1}, {-1, -1}}) {
    SCOPED_TRACE(before.size());
    year(parametersWithout({"01,"}));
    open();
    for (int direction : before) {
      spin(direction);
      EXPECT_EQ(companyNo(), "99");
    }
    spin(+1);
    EXPECT_EQ(companyNo(), "1");
    EXPECT_EQ(companyDesc(), pad("North Pty Ltd", 30));
  }
}

TEST_F(MinimalWindow, AYearWithoutCompaniesShowsNothingNew) {
  for (const std::string& parameters : {std::string(), parametersWithout({"02,", "03,"})}) {
    SCOPED_TRACE(parameters);
    year(parameters);
    open();
    for (int direction : {+1, +1, -1, -1}) {
      spin(direction);
      EXPECT_EQ(companyNo(), "99");
      EXPECT_EQ(companyDesc(), "Company Description 1234567890");
    }
  }
  EXPECT_TRUE(messages.asked().empty());
}

TEST_F(MinimalWindow, AModuleButtonOnlyChoosesItself) {
  year(fixtureRows("A01"));
  open();
  spin(+1);
  const int64_t row = core::state().A01_Record_NO.value();
  struct Case {
    const char* click;
    bool system, ledger, assets;
  } cases[] = {
      {"win1_but1", true, false, false},
      {"win1_but3", false, false, true},
      {"win1_but2", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.click);
    click(fl(form_->form().radioButton(c.click)));
    EXPECT_EQ(selected("win1_but1"), c.system);
    EXPECT_EQ(selected("win1_but2"), c.ledger);
    EXPECT_EQ(selected("win1_but3"), c.assets);
  }
  EXPECT_EQ(core::state().A01_Record_NO.value(), row);
  EXPECT_EQ(companyNo(), "1");
  EXPECT_TRUE(messages.asked().empty());
  EXPECT_TRUE(form_->window().visible());
}

TEST_F(MinimalWindow, ExitAndTheCloseBoxEndItWithTheYearsFilesAsTheyWere) {
  for (bool byExit : {true, false}) {
    SCOPED_TRACE(byExit ? "Exit" : "close box");
    year(fixtureRows("A01"));
    const std::vector<std::string> before = files();
    const std::vector<std::string> names = listDir();
    open();
    for (int direction : {+1, +1, +1, +1, +1, -1}) spin(direction);
    if (byExit) {
      click(fl(form_->form().button("win1_exit")));
    } else {
      closeWindow(win_);
    }
    EXPECT_FALSE(form_->window().visible());
    EXPECT_EQ(files(), before);
    EXPECT_EQ(listDir(), names);
    EXPECT_TRUE(messages.asked().empty());
  }
}

TEST_F(MinimalWindow, AYearWhoseFilesAreNotThereIsNotBegun) {
  const std::string folder = dir_.path();
  struct Case {
    std::vector<const char*> there;
    std::string missing;
  } cases[] = {
      {{}, "./A01_2024.CSV, ./B01_2024.CSV and ./B02_2024.CSV are missing"},
      {{"A01_2024.CSV", "B01_2024.CSV"}, "./B02_2024.CSV is missing"},
      {{"B01_2024.CSV"}, "./A01_2024.CSV and ./B02_2024.CSV are missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    for (const char* name : kYearFiles) std::remove(name);
    for (const char* name : c.there) writeFile(name, "");
    const std::vector<std::string> names = listDir();
    messages.forget();
    EXPECT_EQ(start(), 1);
    ASSERT_EQ(messages.asked().size(), 1u);
    const ui::Message& m = messages.asked()[0].message;
    EXPECT_EQ(m.text, "The financial year 2024 cannot be opened in " + folder + ": " + c.missing +
                          " (no file was created)");
    EXPECT_EQ(m.x, 150);
    EXPECT_EQ(m.y, 150);
    EXPECT_EQ(m.buttons, ui::Buttons::ok);
    EXPECT_EQ(listDir(), names);
    EXPECT_FALSE(form_->window().visible());
  }
}

TEST_F(MinimalWindow, AYearThatDoesNotLoadShowsWhyAndEndsTheProgram) {
  std::string tooLong;
  for (int n = 0; n < 99; ++n) tooLong += coretest::parameterLine(2, n % 90 + 1, "Company");
  struct Case {
    std::string parameters;
    std::string message;  // its beginning
  } cases[] = {
      {fixtureRows("A01") + "not a parameter line\n", "./A01_2024.CSV line 7"},
      {tooLong, "A01 System parameter file has exceeded its bounds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    year(c.parameters);
    const std::vector<std::string> before = files();
    messages.forget();
    EXPECT_EQ(start(), 1);
    ASSERT_EQ(messages.asked().size(), 1u);
    const ui::Message& m = messages.asked()[0].message;
    EXPECT_EQ(m.text.rfind(c.message, 0), 0u) << m.text;
    EXPECT_EQ(m.x, 150);
    EXPECT_EQ(m.y, 150);
    EXPECT_FALSE(form_->window().visible());
    EXPECT_EQ(files(), before);
  }
}

}  // namespace
}  // namespace mq::desk
