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
#include "panel/ledger_menu.h"
#include "panel/reports_window.h"
#include "tests/panel/panel_fixture.h"
#include "tests/window/window_kit.h"

namespace paneltest {
namespace {

using namespace windowkit;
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
    openFromLedger("reports");
    ASSERT_TRUE(up());
  }
  static mq::ui::Form& f() { return mq::panel::reports_window(); }
  bool up() { return isShown(f()); }
  void date(std::string_view day, std::string_view month, std::string_view year) {
    retype(f(), "day", day);
    retype(f(), "month", month);
    retype(f(), "year", year);
  }
  void closing(std::string_view text) { retype(f(), "closing", text); }
  Fl_Choice* sub() { return named<Fl_Choice>(f(), "sub"); }
  void report(std::string_view button) { clickOn(f(), button); }
};

// Where the window puts its widgets.
TEST_P(Reports, LayoutPlacesEveryWidget) {
  open("2");
  const Placed reports[] = {
      {"day", "End of Period Date..:", 140, 15, 20, 20},
      {"month", "", 165, 15, 20, 20},
      {"year", "", 190, 15, 40, 20},
      {"sub", "(S)ub or (C)ontrol Account..:", 195, 40, 40, 20},
      {"profit", "Profit/Loss", 125, 65, 125, 20},
      {"trading", "Trading Statement", 125, 90, 125, 20},
      {"closing", "Closing Stock..:", 350, 90, 80, 20},
      {"balance", "Balance Sheet", 125, 115, 125, 20},
      {"exit", "Exit", 385, 15, 50, 20},
  };
  expectPlaced(f(), {60, 120, 450, 150}, reports);
}

// The window as it opens: today's date, the choice on "S".
TEST_P(Reports, OpensWithTodaysDate) {
  open("2");
  EXPECT_TRUE(windowOf(f())->modal());
  EXPECT_EQ(panel().window_state, mq::panel::kReportsState);
  EXPECT_EQ(panel().window_substate, mq::panel::kLedgerWindowOpen);
  mq::core::request(mq::core::TableNo::date, mq::core::RequestCode::today);
  const std::string today(mq::core::state().w_Date.view());
  EXPECT_EQ(textOf(f(), "year") + "/" + textOf(f(), "month") + "/" + textOf(f(), "day"), today);
  EXPECT_STREQ(sub()->text(), "S");
  for (const char* button : {"profit", "trading", "balance"}) {
    EXPECT_EQ(named(f(), button)->box(), FL_THIN_UP_BOX) << button;
  }
  screenshot(std::string("reports-") + (messageWindowMode() ? "msgwin" : "dialogs"));
  report("exit");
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
      {"profit", "B04_2025.P&L", "[B0400001-P/L]", "", 0},
      {"trading", "B04_2025.TRD", "[B0400001-TRD]", "1,500.00", 1},
      {"trading", "B04_2025.TRD", "[B0400001-TRD]", "20", 0},
      {"balance", "B04_2025.BAL", "[B0400001-BAL]", "", 1},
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
    clickOn(mq::panel::ledger_menu(), "exit");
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
      {"no date", "2", {"30", "02", "2025"}, "", "balance", "B04_2025.BAL", "Invalid Report Date"},
      {"empty date", "2", {"", "", ""}, "", "profit", "B04_2025.P&L", "Invalid Report Date"},
      {"closing stock too large",
       "2",
       {"30", "06", "2025"},
       "12,345,678",
       "trading",
       "B04_2025.TRD",
       "Closing Stock takes at most 7 digits before the point"},
      {"closing stock of three places",
       "2",
       {"30", "06", "2025"},
       "5.125",
       "profit",
       "B04_2025.P&L",
       "Closing Stock takes at most 2 digits after the point"},
      {"no profit accounts",
       "4",
       {"30", "06", "2025"},
       "",
       "profit",
       "B04_2025.P&L",
       "Missing PA or PL Account"},
      {"no stock accounts",
       "3",
       {"30", "06", "2025"},
       "100",
       "trading",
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
    report("exit");
    clickOn(mq::panel::ledger_menu(), "exit");
  }
}

// The closing stock is a number: a minus typed or pasted is refused as it
// comes, naming the input, and so is a paste past its width; nothing is
// written.
TEST_P(Reports, AClosingStockTakesNoMinusAndNothingPastItsWidth) {
  open("2");
  std::filesystem::remove("B04_2025.TRD");
  closing("");
  typeKeys(windowOf(f()), "-5.00");
  EXPECT_EQ(textOf(f(), "closing"), "5.00");
  EXPECT_EQ(messages(), std::vector<std::string>{shown("Closing Stock cannot be negative")});
  deliver();
  script().forget();
  closing("");
  ASSERT_TRUE(pasteFromOtherProgram(windowOf(f()), "-1,500.00"));
  ASSERT_TRUE(pasteFromOtherProgram(windowOf(f()), "12,345,678.90"));
  EXPECT_EQ(messages(),
            (std::vector<std::string>{shown("Closing Stock cannot be negative"),
                                      shown("Closing Stock takes at most 10 characters")}));
  deliver();
  EXPECT_EQ(textOf(f(), "closing"), "");
  EXPECT_TRUE(up());
  EXPECT_FALSE(coretest::fileExists("B04_2025.TRD"));
}

// A statement whose file cannot be written: the core's message, the window
// up.
TEST_P(Reports, AStatementThatCannotBeWrittenSaysWhy) {
  std::filesystem::create_directories("B04_2025.BAL/in-the-way");
  open("2");
  date("30", "06", "2025");
  report("balance");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].find("B04_2025.BAL"), std::string::npos) << messages()[0];
  EXPECT_TRUE(up());
}

INSTANTIATE_TEST_SUITE_P(BothMessageModes, Reports,
                         ::testing::Values(MessageMode::toolkit, MessageMode::window), modeName);

}  // namespace
}  // namespace paneltest
