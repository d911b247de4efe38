// ledgerpanel's start-up and its two menus, driven as a user drives them:
// clicks on the widgets, typing, keys; every message read back
// through the message seam, in both message modes.
#include <FL/Fl_Button.H>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/contract.h"
#include "panel/dispatch.h"
#include "panel/ledger_menu.h"
#include "panel/panel.h"
#include "panel/panes.h"
#include "panel/systems_menu.h"
#include "runtime/common/common.h"
#include "tests/panel/panel_fixture.h"
#include "tests/support/child.h"
#include "tests/support/local_clock.h"
#include "tests/window/window_kit.h"

namespace paneltest {
namespace {

using namespace windowkit;
using mq::panel::panel;
using mq::panel::Started;
using mq::ui::Answer;

std::string padded(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

class Menus : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ASSERT_EQ(start(), Started::systemsMenu);
    menu_ = systemsMenu();
    ASSERT_NE(menu_, nullptr);
  }

  static mq::ui::Form& systems() { return mq::panel::systems_menu(); }
  static mq::ui::Form& ledger() { return mq::panel::ledger_menu(); }
  std::string company() { return textOf(systems(), "company"); }
  std::string companyName() { return textOf(systems(), "name"); }
  void next() { clickOn(systems(), "next"); }
  void previous() { clickOn(systems(), "previous"); }
  void typeCompany(std::string_view number) { retype(systems(), "company", number); }
  Fl_Window* openLedger(std::string_view number) {
    typeCompany(number);
    clickOn(systems(), "ledger");
    return ledgerMenu();
  }
  void exitMenu() { clickOn(systems(), "exit"); }
  // Whether the entry is marked.
  bool marked(mq::ui::Form& menu, std::string_view entry) {
    return named<Fl_Button>(menu, entry)->value() != 0;
  }

  Fl_Window* menu_ = nullptr;
};

// Where the two menus put their widgets.
TEST_P(Menus, LayoutPlacesEveryWidget) {
  const Placed systemsMenu[] = {
      {"company", "Company", 70, 10, 30, 20},
      {"next", "@-38>", 100, 10, 13, 10},
      {"previous", "@-38<", 100, 20, 13, 10},
      {"name", "", 120, 10, 160, 20},
      {"frame", "", 20, 50, 260, 150},
      {"heading", "", 25, 40, 80, 20},
      {"system", "SYSTEM", 35, 70, 70, 15},
      {"ledger", "General Ledger", 35, 110, 70, 15},
      {"assets", "Asset/Investment", 35, 130, 70, 15},
      {"exit", "Exit", 110, 170, 50, 20},
  };
  expectPlaced(systems(), {20, 40, 300, 250}, systemsMenu);
  Fl_Window* menu = openLedger("2");
  ASSERT_NE(menu, nullptr);
  const Placed ledgerMenu[] = {
      {"frame", "", 20, 20, 260, 210},
      {"heading", "", 25, 10, 100, 20},
      {"chart", "Chart Of Accounts", 35, 40, 70, 15},
      {"journal", "General Journal", 35, 60, 70, 15},
      {"enquiry", "Account Enquiry", 35, 80, 70, 15},
      {"reports", "Reports", 35, 100, 70, 15},
      {"depreciation", "Generate Depreciation", 35, 120, 70, 15},
      {"endOfYear", "End Of Year", 35, 160, 70, 15},
      {"exit", "Exit", 110, 195, 50, 20},
  };
  expectPlaced(ledger(), {40, 80, 300, 250}, ledgerMenu);
}

TEST_P(Menus, SystemsMenuShowsTheYearAndTheRowTheLoadLeftCurrent) {
  EXPECT_FALSE(menu_->modal());
  EXPECT_EQ(textOf(systems(), "heading"), "2025 System");
  EXPECT_EQ(named(systems(), "frame")->box(), FL_ENGRAVED_BOX);
  const mq::core::CoreState& s = mq::core::state();
  EXPECT_EQ(company(), std::to_string(s.A01_Parameter.value()));
  EXPECT_EQ(companyName(), s.A01_Description.str());
  EXPECT_FALSE(named(systems(), "name")->active());
  EXPECT_EQ(panel().company_record_no, s.A01_Record_NO.value());
  EXPECT_EQ(panel().params_record_no, s.A01_Record_NO.value());
  EXPECT_EQ(panel().window_state, mq::panel::kSystemsMenuState);
  for (const char* entry : {"system", "ledger", "assets"}) {
    EXPECT_EQ(named<Fl_Button>(systems(), entry)->down_box(), FL_ROUND_DOWN_BOX) << entry;
  }
  EXPECT_EQ(named(systems(), "ledger")->labelcolor(), FL_BLUE);
  EXPECT_TRUE(messages().empty());
  screenshot(std::string("systems-menu-") + (messageWindowMode() ? "msgwin" : "dialogs"));
}

// The arrows walk the company and group rows (2, 3, 5, then group 7) and
// never show a module row: a step that the core refuses keeps the company.
TEST_P(Menus, ArrowsStepThroughCompaniesAndStopAtEitherEnd) {
  // The first company, row 3 (after the two module rows), is shown.
  mq::core::request(mq::core::TableNo::parameters, mq::core::RequestCode::read, 3);
  mq::panel::show_company();
  EXPECT_EQ(company(), "2");
  EXPECT_EQ(companyName(), padded("Alpha Trading", 30));
  struct Step {
    bool forward;
    const char* company;
    const char* name;
  };
  const Step steps[] = {
      {false, "2", "Alpha Trading"}, {true, "3", "Beta Holdings"},  {true, "5", "Gamma Farms"},
      {true, "7", "Beta and Gamma"}, {true, "7", "Beta and Gamma"}, {false, "5", "Gamma Farms"},
  };
  for (const Step& s : steps) {
    s.forward ? next() : previous();
    EXPECT_EQ(company(), s.company) << s.name;
    EXPECT_EQ(companyName(), padded(s.name, 30));
    EXPECT_EQ(panel().company_record_no, mq::core::state().A01_Record_NO.value());
    EXPECT_EQ(mq::core::state().A01_Description.str(), padded(s.name, 30));
  }
  EXPECT_EQ(panel().step_direction, -1);
  EXPECT_TRUE(messages().empty());
}

TEST_P(Menus, GeneralLedgerOpensForTheTypedCompanyAfterTheChartStart) {
  const int64_t shownRow = panel().company_record_no;
  const std::string shownName = companyName();
  Fl_Window* menu = openLedger("3");
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->modal());
  EXPECT_EQ(panel().window_state, mq::panel::kLedgerMenuState);
  EXPECT_EQ(panel().window_substate, mq::panel::kNothingOpen);
  const mq::core::CoreState& s = mq::core::state();
  EXPECT_EQ(s.A01_Parameter.value(), 3);
  // The account checks of company 3 scan from its first account.
  int64_t first = 0;
  for (int64_t row = s.B01_Table.ubound(); row >= 1; row--) {
    mq::core::request(mq::core::TableNo::chart, mq::core::RequestCode::read, row);
    if (s.B01_Company.value() == 3) first = row;
  }
  ASSERT_NE(first, 0);
  EXPECT_EQ(s.B01_StartRecNo.value(), first);
  for (const char* entry :
       {"chart", "journal", "enquiry", "reports", "depreciation", "endOfYear"}) {
    EXPECT_TRUE(named(ledger(), entry)->visible()) << entry;
  }
  // The company shown stays the one the arrows chose.
  EXPECT_EQ(panel().company_record_no, shownRow);
  EXPECT_EQ(companyName(), shownName);
  EXPECT_TRUE(messages().empty());
  screenshot(std::string("ledger-menu-") + (messageWindowMode() ? "msgwin" : "dialogs"));
}

TEST_P(Menus, AGroupHasNoJournalDepreciationOrEndOfYear) {
  ASSERT_NE(openLedger("7"), nullptr);
  for (const char* entry : {"chart", "enquiry", "reports"}) {
    EXPECT_TRUE(named(ledger(), entry)->visible()) << entry;
  }
  for (const char* entry : {"journal", "depreciation", "endOfYear"}) {
    EXPECT_FALSE(named(ledger(), entry)->visible()) << entry;
  }
  clickOn(ledger(), "exit");
  EXPECT_EQ(ledgerMenu(), nullptr);
  EXPECT_EQ(panel().window_state, mq::panel::kSystemsMenuState);
  // Back to a company: the three entries are offered again.
  ASSERT_NE(openLedger("5"), nullptr);
  for (const char* entry : {"journal", "depreciation", "endOfYear"}) {
    EXPECT_TRUE(named(ledger(), entry)->visible()) << entry;
  }
}

TEST_P(Menus, AnUnknownCompanyIsSaidAndTheMenuStaysClosed) {
  const std::string said =
      messageWindowMode() ? "Unknown Comapny No - Press any key to continue" : "Unknown Comapny No";
  const int64_t shownRow = panel().company_record_no;
  for (const char* number : {"4", "9", "0", "100", "123456789012345678901234"}) {
    script().forget();
    EXPECT_EQ(openLedger(number), nullptr) << number;
    deliver();
    ASSERT_EQ(messages().size(), 1u) << number;
    EXPECT_EQ(messages()[0], said);
    EXPECT_EQ(panel().window_state, mq::panel::kSystemsMenuState);
    EXPECT_EQ(panel().company_record_no, shownRow);
  }
}

// Entries whose windows the program does not have yet are offered
// inactive; the entries of work this program does not do do nothing.
TEST_P(Menus, EntriesOfferOnlyWhatTheProgramDoes) {
  EXPECT_EQ(named(systems(), "system")->active(),
            mq::panel::pane(mq::panel::PaneId::params).exists());
  clickOn(systems(), "assets");
  EXPECT_FALSE(marked(systems(), "assets"));
  EXPECT_EQ(panel().window_state, mq::panel::kSystemsMenuState);

  Fl_Window* menu = openLedger("2");
  ASSERT_NE(menu, nullptr);
  struct Offered {
    const char* entry;
    mq::panel::PaneId window;
  };
  for (Offered o :
       {Offered{"chart", mq::panel::PaneId::chart}, Offered{"journal", mq::panel::PaneId::journal},
        Offered{"enquiry", mq::panel::PaneId::enquiry},
        Offered{"reports", mq::panel::PaneId::reports}}) {
    EXPECT_EQ(named(ledger(), o.entry)->active(), mq::panel::pane(o.window).exists()) << o.entry;
  }
  for (const char* entry : {"depreciation", "endOfYear"}) {
    clickOn(ledger(), entry);
    EXPECT_FALSE(marked(ledger(), entry)) << entry;
    EXPECT_EQ(panel().window_state, mq::panel::kLedgerMenuState);
    EXPECT_EQ(ledgerMenu(), menu);
  }
  EXPECT_TRUE(messages().empty());
}

TEST_P(Menus, EscapeClosesNoMenu) {
  pressKey(menu_, FL_Escape);
  EXPECT_EQ(systemsMenu(), menu_);
  Fl_Window* ledger = openLedger("2");
  ASSERT_NE(ledger, nullptr);
  pressKey(ledger, FL_Escape);
  EXPECT_EQ(ledgerMenu(), ledger);
  EXPECT_EQ(panel().window_state, mq::panel::kLedgerMenuState);
  // The close box is the menu's Exit.
  closeWindow(ledger);
  EXPECT_EQ(ledgerMenu(), nullptr);
  EXPECT_EQ(panel().window_state, mq::panel::kSystemsMenuState);
  EXPECT_TRUE(messages().empty());
}

// Leaving asks whether to commit. Yes writes the year's files and ends the
// program, No ends it and leaves them as they were, Cancel keeps it up; the
// answer that Return gives (not scripted) is Cancel.
TEST_P(Menus, LeavingAsksWhetherToCommit) {
  struct Case {
    std::optional<Answer> answer;
    bool byCloseBox;
    bool ends;
    bool writes;
  };
  const Case cases[] = {
      {Answer::yes, false, true, true},      {Answer::no, false, true, false},
      {Answer::cancel, false, false, false}, {std::nullopt, false, false, false},
      {Answer::yes, true, true, true},       {Answer::cancel, true, false, false},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer ? std::string(mq::ui::answerName(*c.answer)) : "Return");
    start();
    menu_ = systemsMenu();
    ASSERT_NE(menu_, nullptr);
    const std::string name = "Beta Holdings " + std::to_string(++round);
    renameCompany(3, name);
    const std::string before = yearFiles();
    script().forget();
    if (c.answer) script().answer(*c.answer);
    c.byCloseBox ? closeWindow(menu_) : exitMenu();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "Commit changes to database ?");
    EXPECT_EQ(script().asked()[0].message.buttons, mq::ui::Buttons::yesNoCancel);
    if (messageWindowMode()) {
      // Nothing happens before the answer comes.
      EXPECT_EQ(systemsMenu(), menu_);
      EXPECT_EQ(yearFiles(), before);
    }
    deliver();
    EXPECT_EQ(systemsMenu() == nullptr, c.ends);
    EXPECT_EQ(yearFiles() != before, c.writes);
    if (c.writes) {
      EXPECT_NE(coretest::readFile("A01_2025.CSV").find(padded(name, 30)), std::string::npos);
    }
    EXPECT_EQ(messages().size(), 1u);
  }
}

// The journal's file cannot be put in place (a folder has taken its name):
// the commit is refused, the core's message says why, and the program
// stays up with every change.
TEST_P(Menus, ACommitThatFailsSaysWhyAndTheProgramStays) {
  renameCompany(3, "Beta Holdings Renamed");
  std::filesystem::remove("B02_2025.CSV");
  std::filesystem::create_directories("B02_2025.CSV/in-the-way");
  script().answer(Answer::yes);
  exitMenu();
  deliver();
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_EQ(messages()[1], mq::core::lastMessage());
  EXPECT_FALSE(messages()[1].empty());
  EXPECT_EQ(systemsMenu(), menu_);
  EXPECT_EQ(panel().window_state, mq::panel::kSystemsMenuState);
  ASSERT_NE(mq::core::mq_findParameters(2, 3), 0);
  EXPECT_EQ(mq::core::state().A01_Description.str(), padded("Beta Holdings Renamed", 30));
  // Leaving without commit is still open to the user.
  script().answer(Answer::no);
  exitMenu();
  deliver();
  EXPECT_EQ(systemsMenu(), nullptr);
}

TEST_P(Menus, ATableThatRunsFullIsSaidAndTheProgramGoesOn) {
  // 98 rows hold the system-parameter table full.
  std::string rows;
  for (int n = 1; n <= 98; n++)
    rows += coretest::parameterLine(2, n, "Company " + std::to_string(n));
  coretest::writeFile("A01_2025.CSV", rows);
  ASSERT_EQ(start(), Started::systemsMenu);
  mq::core::freshParameterRow();
  mq::core::CoreState& s = mq::core::state();
  s.A01_ParameterNo.setValue(2);
  s.A01_Parameter.setValue(99);
  s.A01_Description.assign("One too many");
  const mq::core::Outcome saved =
      mq::panel::call_core(mq::core::TableNo::parameters, mq::core::RequestCode::save, 0);
  EXPECT_EQ(saved.code, mq::core::code::rows::kTableFull);
  deliver();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0],
            "A01_Table size has been exceeded: the system parameters hold at most 98 rows; this "
            "row was not saved");
  EXPECT_NE(systemsMenu(), nullptr);
  EXPECT_EQ(s.A01_Table.ubound(), 98);
}

// A runtime error is fatal: the program shows it through the message seam
// (in the message window, or a dialog), then the process ends.
TEST_P(Menus, AFatalErrorIsShownBeforeTheProcessEnds) {
  const testsupport::ChildResult child = testsupport::runInChild([this] {
    // The user closes the message at once.
    script().holdAnswers(false);
    dup2(STDOUT_FILENO, STDERR_FILENO);
    mq::ui::echoMessages(true);
    mq::_SYSERROR(mq::msg::err09);
  });
  EXPECT_EQ(child.status, 1);
  EXPECT_NE(
      child.out.find("message at 80,120 [OK] caption \"ledgerpanel\" \"000:Marrowquill error\\n" +
                     std::string(mq::msg::err09) + "\""),
      std::string::npos)
      << child.out;
  EXPECT_NE(child.out.find("answer OK"), std::string::npos) << child.out;
}

class Start : public PanelTest {};

// Without a year the panel opens the financial year today falls in, as the
// desk does: 1 July to 30 June, named by the calendar year it closes in.
TEST_P(Start, WithoutAYearOpensTheFinancialYearTodayFallsIn) {
  const struct Case {
    testsupport::LocalTime today;
    int64_t year;
  } cases[] = {
      {{2026, 12, 16}, 2027},
      {{2026, 6, 30, 23, 59, 59}, 2026},
      {{2026, 7, 1, 0, 0, 0}, 2027},
      {{2027, 1, 1, 0, 0, 0}, 2027},
  };
  for (const Case& c : cases) {
    const std::string year = std::to_string(c.year);
    SCOPED_TRACE(year + " on " + std::to_string(c.today.day) + "/" + std::to_string(c.today.month) +
                 "/" + std::to_string(c.today.year));
    for (const char* name : {"A01", "B01", "B02"}) {
      coretest::writeFile(std::string(name) + "_" + year + ".CSV",
                          coretest::readFile(std::string(name) + "_2025.CSV"));
    }
    const testsupport::LocalClock clock(c.today);
    ASSERT_EQ(start(std::nullopt), Started::systemsMenu);
    EXPECT_EQ(panel().year_text, year);
    EXPECT_EQ(panel().year_number, c.year);
    EXPECT_EQ(mq::core::state().n_finYear.value(), c.year);
    EXPECT_EQ(textOf(mq::panel::systems_menu(), "heading"), year + " System");
  }
  EXPECT_TRUE(messages().empty());
}

TEST_P(Start, AYearOutsideOneTo9999IsRefused) {
  const std::vector<std::string> files = coretest::listDir();
  for (const char* year : {"0", "10000", "abc", "20x5", "-5", "", "02025"}) {
    script().forget();
    EXPECT_EQ(start(year), Started::badYear) << year;
    deliver();
    ASSERT_EQ(messages().size(), 1u) << year;
    EXPECT_EQ(messages()[0],
              std::string("The year must be a whole number from 1 to 9999, not \"") + year + "\"");
    EXPECT_EQ(systemsMenu(), nullptr);
    EXPECT_EQ(panel().window_state, mq::panel::kNoWindow);
  }
  EXPECT_EQ(coretest::listDir(), files);
}

// A data file with a line that is not a line of its record: the core says
// why, no window but the message comes up, and nothing is written.
TEST_P(Start, AFailedLoadSaysWhyAndOpensNoWindow) {
  coretest::writeFile("B01_2025.CSV", "not a line of the chart\n");
  const std::vector<std::string> files = coretest::listDir();
  const std::string before = yearFiles();
  EXPECT_EQ(start("2025"), Started::loadFailed);
  const std::string why = mq::core::lastMessage();
  EXPECT_NE(why.find("B01_2025.CSV"), std::string::npos) << why;
  deliver();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0], shown("Missing/Full file system") + "\n" + why);
  EXPECT_EQ(systemsMenu(), nullptr);
  EXPECT_EQ(panel().window_state, mq::panel::kNoWindow);
  EXPECT_EQ(coretest::listDir(), files);
  EXPECT_EQ(yearFiles(), before);
}

// A year none of whose data files is in the working directory: the start
// asks first, through the mode's messages; No ends it with nothing created
// and no window, Yes begins the year with its three files empty.
TEST_P(Start, AYearWithNoDataFilesHereIsBegunOnlyWhenItsUserSaysYes) {
  // The question waits for its answer in both modes.
  script().holdAnswers(false);
  const std::vector<std::string> before = coretest::listDir();
  for (const mq::ui::Answer answer : {mq::ui::Answer::no, mq::ui::Answer::yes}) {
    SCOPED_TRACE(mq::ui::answerName(answer));
    script().forget();
    script().answer(answer);
    const Started started = start("2027");
    ASSERT_EQ(script().asked().size(), 1u);
    const mq::ui::Message& m = script().asked()[0].message;
    EXPECT_EQ(m.text, "The financial year 2027 has no data files in " + dir_->path() +
                          ". Start a new year there?");
    EXPECT_EQ(m.buttons, mq::ui::Buttons::yesNo);
    if (answer == mq::ui::Answer::no) {
      EXPECT_EQ(started, Started::notWanted);
      EXPECT_EQ(systemsMenu(), nullptr);
      EXPECT_EQ(coretest::listDir(), before);
    } else {
      EXPECT_EQ(started, Started::systemsMenu);
      EXPECT_EQ(panel().year_number, 2027);
      for (const char* name : {"A01_2027.CSV", "B01_2027.CSV", "B02_2027.CSV"}) {
        EXPECT_EQ(coretest::readFile(name), "") << name;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothMessageModes, Menus,
                         ::testing::Values(MessageMode::toolkit, MessageMode::window), modeName);
INSTANTIATE_TEST_SUITE_P(BothMessageModes, Start,
                         ::testing::Values(MessageMode::toolkit, MessageMode::window), modeName);

}  // namespace
}  // namespace paneltest
