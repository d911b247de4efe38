// The Reports window as its user drives it, over a year whose companies
// have the special accounts of the statements (company 3 lacks the stock
// accounts, and company 4 has no account at all): the three statements written
// and the window closed, each refusal with its message and the window up,
// the date and the closing stock checked before the core is asked. Every
// case in both message modes.
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>

#include <filesystem>
#include <string>
#include <vector>

#include "core/contract.h"
#include "panel/panes.h"
#include "panel/reports_window.h"
#include "tests/panel/panel_fixture.h"
#include "tests/window/window_kit.h"

namespace paneltest {
namespace {

using namespace windowkit;
using mq::panel::PaneId;
using mq::panel::panel;
using mq::panel::Started;

std::string statementsFile(const std::string& name) {
  return coretest::readFile(std::string(GL_FIXTURES_DIR) + "/stmts/" + name);
}

class Reports : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // Company 4 has no accounts at all.
    std::string parameters;
    for (const std::string& line : coretest::linesOf(statementsFile("A01_2025.CSV"))) {
      if (line.starts_with("03,10")) {
        parameters += coretest::parameterLine(2, 4, "Empty Company", "", {4});
      }
      parameters += line + "\n";
    }
    coretest::writeFile("A01_2025.CSV", parameters);
    coretest::writeFile("B01_2025.CSV", statementsFile("B01_2025.CSV"));
    coretest::writeFile("B02_2025.CSV", statementsFile("B02_2025.CSV"));
    ASSERT_EQ(start(), Started::systemsMenu);
  }

  void open(std::string_view company) {
    ASSERT_NE(openLedger(company), nullptr);
    openFromLedger("Reports");
    ASSERT_TRUE(up());
  }
  bool up() { return mq::panel::pane_shown(PaneId::reports); }
  Fl_Window* win() {
    return static_cast<Fl_Window*>(mq::panel::reports_window().window().native());
  }
  Fl_Input* at(int x, int y, int w) {
    auto* input = static_cast<Fl_Input*>(widgetAt(win(), x, y, w, 20));
    EXPECT_NE(input, nullptr) << x << "," << y;
    return input;
  }
  void type(Fl_Input* input, std::string_view text) {
    clearInput(input);
    typeInto(input, text);
  }
  void date(std::string_view day, std::string_view month, std::string_view year) {
    type(at(140, 15, 20), day);
    type(at(165, 15, 20), month);
    type(at(190, 15, 40), year);
  }
  void closing(std::string_view text) { type(at(350, 90, 80), text); }
  Fl_Choice* sub() { return static_cast<Fl_Choice*>(widgetAt(win(), 195, 40, 40, 20)); }
  void report(std::string_view label) {
    Fl_Widget* b = widgetLabelled(win(), label);
    ASSERT_NE(b, nullptr) << label;
    click(b);
  }
};

// The window as it opens: today's date, the choice on "S".
TEST_P(Reports, OpensWithTodaysDate) {
  open("2");
  Fl_Window* w = win();
  EXPECT_EQ(w->x(), 60);
  EXPECT_EQ(w->y(), 120);
  EXPECT_EQ(w->w(), 450);
  EXPECT_EQ(w->h(), 150);
  EXPECT_TRUE(w->modal());
  EXPECT_EQ(panel().window_state, mq::panel::kReportsState);
  EXPECT_EQ(panel().window_substate, mq::panel::kLedgerWindowOpen);
  mq::core::request(mq::core::TableNo::date, mq::core::RequestCode::today);
  const std::string today(mq::core::state().w_Date.view());
  EXPECT_EQ(std::string(at(140, 15, 20)->value()), today.substr(8, 2));
  EXPECT_EQ(std::string(at(165, 15, 20)->value()), today.substr(5, 2));
  EXPECT_EQ(std::string(at(190, 15, 40)->value()), today.substr(0, 4));
  ASSERT_NE(sub(), nullptr);
  EXPECT_STREQ(sub()->text(), "S");
  for (const char* label :
       {"Profit/Loss", "Trading Statement", "Balance Sheet", "Exit",
        "End of Period Date..:", "(S)ub or (C)ontrol Account..:", "Closing Stock..:"}) {
    Fl_Widget* found = widgetLabelled(w, label);
    ASSERT_NE(found, nullptr) << label;
  }
  EXPECT_EQ(widgetLabelled(w, "Balance Sheet")->box(), FL_THIN_UP_BOX);
  screenshot(std::string("reports-") + (messageWindowMode() ? "msgwin" : "dialogs"));
  report("Exit");
  EXPECT_FALSE(up());
  EXPECT_EQ(panel().window_state, mq::panel::kLedgerMenuState);
}

// Each statement of a company with its special accounts is written, with
// the choice and the closing stock as typed, and the window closes; a
// shorter closing stock after a longer one leaves nothing of the longer.
TEST_P(Reports, TheThreeStatementsAreWritten) {
  struct Case {
    const char* button;
    const char* file;
    const char* title;
    const char* closing;
    int choice;
  };
  const Case cases[] = {
      {"Profit/Loss", "B04_2025.P&L", "[B0400001-P/L]", "", 0},
      {"Trading Statement", "B04_2025.TRD", "[B0400001-TRD]", "1,500.00", 1},
      {"Trading Statement", "B04_2025.TRD", "[B0400001-TRD]", "20", 0},
      {"Balance Sheet", "B04_2025.BAL", "[B0400001-BAL]", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + c.closing);
    open("2");
    std::filesystem::remove(c.file);
    date("30", "6", "2025");
    closing(c.closing);
    sub()->value(c.choice);
    report(c.button);
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(up());
    EXPECT_EQ(panel().window_state, mq::panel::kLedgerMenuState);
    EXPECT_EQ(panel().window_substate, mq::panel::kNothingOpen);
    const mq::core::CoreState& s = mq::core::state();
    EXPECT_EQ(std::string(s.w_Date.view()), "2025/06/30");
    EXPECT_EQ(std::string(s.w_Sub.view()), c.choice == 1 ? "C" : "S");
    std::string typed = c.closing;
    std::erase(typed, ',');
    typed.resize(10, ' ');
    EXPECT_EQ(std::string(s.w_Closing.view()), typed);
    ASSERT_TRUE(coretest::fileExists(c.file));
    EXPECT_NE(coretest::readFile(c.file).find(c.title), std::string::npos);
    click(widgetLabelled(ledgerMenu(), "Exit"));
  }
}

// A statement refused: its message, the window up, nothing written. The
// date and the closing stock are refused before the core is asked.
TEST_P(Reports, EveryRefusalSaysWhyAndKeepsTheWindowUp) {
  struct Case {
    const char* name;
    const char* company;
    const char* date[3];
    const char* closing;
    const char* button;
    const char* file;
    const char* message;
  };
  const Case cases[] = {
      {"no date",
       "2",
       {"30", "02", "2025"},
       "",
       "Balance Sheet",
       "B04_2025.BAL",
       "Invalid Report Date"},
      {"empty date", "2", {"", "", ""}, "", "Profit/Loss", "B04_2025.P&L", "Invalid Report Date"},
      {"closing stock too large",
       "2",
       {"30", "06", "2025"},
       "12,345,678",
       "Trading Statement",
       "B04_2025.TRD",
       "Closing Stock takes at most 7 digits before the point"},
      {"closing stock negative",
       "2",
       {"30", "06", "2025"},
       "-5.00",
       "Trading Statement",
       "B04_2025.TRD",
       "Closing Stock cannot be negative"},
      {"closing stock of three places",
       "2",
       {"30", "06", "2025"},
       "5.125",
       "Profit/Loss",
       "B04_2025.P&L",
       "Closing Stock takes at most 2 digits after the point"},
      {"no profit accounts",
       "4",
       {"30", "06", "2025"},
       "",
       "Profit/Loss",
       "B04_2025.P&L",
       "Missing PA or PL Account"},
      {"no stock accounts",
       "3",
       {"30", "06", "2025"},
       "100",
       "Trading Statement",
       "B04_2025.TRD",
       "Missing AS,TO or TC Account"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.company);
    std::filesystem::remove(c.file);
    date(c.date[0], c.date[1], c.date[2]);
    closing(c.closing);
    report(c.button);
    EXPECT_EQ(messages(), std::vector<std::string>{shown(c.message)});
    EXPECT_TRUE(up());
    EXPECT_EQ(panel().window_state, mq::panel::kReportsState);
    EXPECT_FALSE(coretest::fileExists(c.file));
    deliver();
    script().forget();
    report("Exit");
    click(widgetLabelled(ledgerMenu(), "Exit"));
  }
}

// A statement whose file cannot be written: the core's message, the window
// up.
TEST_P(Reports, AStatementThatCannotBeWrittenSaysWhy) {
  std::filesystem::create_directories("B04_2025.BAL/in-the-way");
  open("2");
  date("30", "06", "2025");
  report("Balance Sheet");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].find("B04_2025.BAL"), std::string::npos) << messages()[0];
  EXPECT_TRUE(up());
}

INSTANTIATE_TEST_SUITE_P(BothMessageModes, Reports,
                         ::testing::Values(MessageMode::toolkit, MessageMode::window), modeName);

}  // namespace
}  // namespace paneltest
