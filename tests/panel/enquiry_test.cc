// The Account Enquiry as its user drives it: opened from the General
// Ledger menu, an account typed, stepped to or looked up, F5, the lines
// read back as the list shows them; a group's enquiry; the date checks; a
// journal entry opened from a line and the enquiry run again when it
// closes. Every case in both message modes.
#include <FL/Fl_Browser.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/contract.h"
#include "frontend/session.h"
#include "panel/dispatch.h"
#include "panel/enquiry_window.h"
#include "panel/ledger_menu.h"
#include "panel/listing_print_window.h"
#include "panel/lookup_window.h"
#include "panel/panel.h"
#include "panel/panes.h"
#include "tests/panel/panel_fixture.h"
#include "tests/window/window_kit.h"

namespace paneltest {
namespace {

using namespace windowkit;
using mq::panel::PaneId;
using mq::panel::panel;
using mq::panel::Started;
using Lines = std::vector<std::vector<std::string>>;

// A journal that stands in for the General Journal: it records the row the
// enquiry opens in it.
struct JournalStandIn {
  mq::ui::Window window;
  std::vector<int64_t> opened;
};
JournalStandIn& journal() {
  static JournalStandIn j;
  return j;
}
void installJournalStandIn() {
  mq::panel::Pane& p = mq::panel::pane(PaneId::journal);
  if (p.exists()) return;
  p.build = [] {
    journal().window.create({80, 160, 625, 595}, "", {.modal = true});
    journal().window.end();
    journal().window.onCloseBox(mq::panel::exit_window_cb);
    mq::panel::pane(PaneId::journal).window = &journal().window;
  };
  p.open_row = [](int64_t row) {
    journal().opened.push_back(row);
    journal().window.show();
  };
}

std::string padded(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}
const std::string kNone(30, ' ');
// An amount right-aligned in its ten places, as the core's mirror holds it.
std::string amount(std::string_view text) {
  return std::string(10 - text.size(), ' ') + std::string(text);
}
// A line's cells as the list holds them: date, description, debit, credit,
// the blank column, balance.
std::vector<std::string> line(std::string_view date, std::string_view description,
                              const std::string& debit, const std::string& credit,
                              const std::string& balance) {
  return {" " + std::string(date),
          " " + std::string(description),
          " " + debit,
          " " + credit,
          "  ",
          " " + balance};
}
std::string entry(int company, int other, std::string_view description) {
  return (company < 10 ? "0" : "") + std::to_string(company) + " " +
         padded(std::to_string(other) + " " + std::string(description), 36);
}

// The fixture year with a large refund that takes Sales (a credit account)
// below zero.
std::string journalWithRefund() {
  std::string journal;
  for (const std::string& l : coretest::linesOf(coretest::readFile("B02_2025.CSV"))) {
    if (l.starts_with("03,")) {
      journal +=
          coretest::journalLine(2, "2024/09/01", "11:00:00", 41000, 10000, "Refund", "1234567.89");
    }
    journal += l + "\n";
  }
  return journal;
}

// Company 2's Sales from 01/07/1970 to today.
const Lines& salesLines() {
  static const Lines lines = {
      line("1970/07/01", "Opening Balance", kNone, kNone, " " + amount(".00") + " "),
      line("2024/07/01", entry(2, 10000, "Opening sale"), kNone, amount("100.00"),
           " " + amount("100.00") + " "),
      line("2024/08/01", entry(2, 12100, "Credit sale"), kNone, amount("55.00"),
           " " + amount("155.00") + " "),
      line("2024/09/01", entry(2, 10000, "Refund"), "1,234,567.89", kNone, "(1,234,412.89)"),
  };
  return lines;
}

class Enquiry : public PanelTest {
 protected:
  static void SetUpTestSuite() { installJournalStandIn(); }

  void SetUp() override {
    PanelTest::SetUp();
    coretest::writeFile("B02_2025.CSV", journalWithRefund());
    journal().opened.clear();
    ASSERT_EQ(start(), Started::systemsMenu);
  }

  // The enquiry of company or group `company`, opened from its menu.
  Fl_Window* open(std::string_view company = "2") {
    EXPECT_NE(openLedger(company), nullptr);
    openFromLedger("enquiry");
    return win();
  }
  static mq::ui::Form& f() { return mq::panel::enquiry_window(); }
  static mq::ui::Form& print() { return mq::panel::listing_print_window(); }
  Fl_Window* win() { return windowOf(f()); }
  std::string account() { return textOf(f(), "account"); }
  std::string name() { return textOf(f(), "name"); }
  void typeAccount(std::string_view number) { retype(f(), "account", number); }
  // A date into the start or end inputs.
  void typeDate(std::string_view which, std::string_view day, std::string_view month,
                std::string_view year) {
    const std::string w(which);
    retype(f(), w + "Day", day);
    retype(f(), w + "Month", month);
    retype(f(), w + "Year", year);
  }
  std::string date(std::string_view which) {
    const std::string w(which);
    return textOf(f(), w + "Year") + "/" + textOf(f(), w + "Month") + "/" + textOf(f(), w + "Day");
  }
  void accept() { pressKey(win(), FL_F + 5); }
  Fl_Browser* browser() { return named<Fl_Browser>(f(), "list"); }
  // The lines listed, each as its cells.
  Lines lines() {
    Lines all;
    const mq::ui::List& list = mq::panel::enquiry_window().list("list");
    for (int n = 1; n <= list.size(); n++) {
      std::vector<std::string> cells;
      for (int c = 0; c < 6; c++) cells.push_back(list.cell(n, c));
      all.push_back(cells);
    }
    return all;
  }
};

// The window as it opens, and the lines of a company's account with its
// opening line, amounts on the account's sides, a running balance below
// zero in parentheses and an amount of seven digits grouped.
// Where the Account Enquiry and its listing print window put their
// widgets.
TEST_P(Enquiry, LayoutPlacesEveryWidget) {
  open();
  const Placed enquiry[] = {
      {"keyFrame", "", 25, 15, 610, 90},
      {"account", "Account No...", 125, 25, 45, 20},
      {"next", "@-38>", 170, 25, 13, 10},
      {"previous", "@-38<", 170, 35, 13, 10},
      {"lookup", "?", 185, 25, 13, 20},
      {"name", "", 200, 25, 300, 20},
      {"startDay", "Start Date...", 125, 50, 25, 20},
      {"startMonth", "", 150, 50, 20, 20},
      {"startYear", "", 175, 50, 40, 20},
      {"endDay", "End Date.....", 125, 75, 20, 20},
      {"endMonth", "", 150, 75, 20, 20},
      {"endYear", "", 175, 75, 40, 20},
      {"exit", "Exit", 565, 75, 50, 20},
      {"dateHeading", "Date", 25, 120, 85, 15},
      {"descriptionHeading", "Description", 110, 120, 232, 15},
      {"debitHeading", "Debit", 342, 120, 80, 15},
      {"creditHeading", "Credit", 422, 120, 80, 15},
      {"balanceHeading", "Balance", 502, 120, 133, 15},
      {"list", "", 25, 137, 610, 375},
      {"footer", "(F5) Accept", 25, 520, 610, 25},
  };
  expectPlaced(f(), {60, 120, 660, 555}, enquiry);
  pressKey(win(), FL_F + 3);
  ASSERT_TRUE(isShown(print()));
  const Placed printing[] = {
      {"startAccount", "Start Account No..:", 125, 15, 45, 20},
      {"endAccount", "End Account No..:", 300, 15, 45, 20},
      {"startDay", "Start Date..:", 125, 40, 20, 20},
      {"startMonth", "", 150, 40, 20, 20},
      {"startYear", "", 175, 40, 40, 20},
      {"endDay", "End Date..:", 300, 40, 20, 20},
      {"endMonth", "", 325, 40, 20, 20},
      {"endYear", "", 350, 40, 40, 20},
      {"transactions", "Print Transactions..:", 250, 65, 35, 20},
      {"zero", "Print Accounts with zero balance..:", 250, 90, 35, 20},
      {"newPage", "New page for each account..:", 250, 115, 35, 20},
      {"print", "Print", 425, 15, 50, 20},
      {"exit", "Exit", 425, 40, 50, 20},
  };
  expectPlaced(print(), {80, 140, 500, 150}, printing);
}

TEST_P(Enquiry, OpensEmptyAndListsTheLinesOfTheAccountTyped) {
  Fl_Window* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(panel().window_state, mq::panel::kEnquiryState);
  EXPECT_EQ(panel().window_substate, mq::panel::kLedgerWindowOpen);
  EXPECT_TRUE(w->modal());
  EXPECT_EQ(account(), "0");
  EXPECT_EQ(name(), "");
  EXPECT_EQ(browser()->size(), 0);
  EXPECT_EQ(date("start"), "1970/07/01");
  mq::core::request(mq::core::TableNo::date, mq::core::RequestCode::today);
  EXPECT_EQ(date("end"), std::string(mq::core::state().w_Date.view()));

  typeAccount("41000");
  accept();
  EXPECT_EQ(lines(), salesLines());
  EXPECT_EQ(panel().enquiry_account_no, 41000);
  EXPECT_EQ(name(), padded("Sales", 30));
  EXPECT_EQ(browser()->textcolor(), FL_BLUE);
  EXPECT_EQ(browser()->type(), FL_MULTI_BROWSER);
  EXPECT_TRUE(messages().empty());
  screenshot(std::string("enquiry-") + (messageWindowMode() ? "msgwin" : "dialogs"));

  // A debit account: the same entries on the other side.
  typeAccount("10000");
  accept();
  const Lines cash = lines();
  ASSERT_EQ(cash.size(), 3u);
  EXPECT_EQ(cash[1], line("2024/07/01", entry(2, 41000, "Opening sale"), amount("100.00"), kNone,
                          " " + amount("100.00") + " "));
  EXPECT_EQ(cash[2],
            line("2024/09/01", entry(2, 41000, "Refund"), kNone, "1,234,567.89", "(1,234,467.89)"));

  // An account the company does not have lists nothing.
  typeAccount("11111");
  accept();
  EXPECT_EQ(browser()->size(), 0);
  EXPECT_TRUE(messages().empty());
}

// The name beside the account is that account's, however its number came:
// typed and F5, or typed and the input left; a number the company does not
// have shows no name, not the one shown before. The account is named as it
// is enquired: a value account of the company, or of the first member of
// the group that has it (whose lines the enquiry lists).
TEST_P(Enquiry, TheNameBesideTheAccountIsItsOwn) {
  struct Step {
    const char* company;  // opened first, when given
    const char* typed;
    bool leave;  // the input left (a click into the start day); else F5
    const char* name;
  };
  const Step steps[] = {
      {"2", "41000", false, "Sales"},
      {nullptr, "10000", true, "Cash at Bank"},
      {nullptr, "11111", false, ""},
      {nullptr, "51000", true, "Purchases"},
      {nullptr, "99999", true, ""},
      // A control account is not enquired.
      {nullptr, "12000", false, ""},
      {"7", "40000", false, "Sales"},
      {nullptr, "10000", true, "Cash"},
      {nullptr, "41000", false, ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.typed) + (s.leave ? " left" : " F5"));
    if (s.company) {
      if (isShown(f())) {
        clickOn(f(), "exit");
        clickOn(mq::panel::ledger_menu(), "exit");
      }
      open(s.company);
    }
    typeAccount(s.typed);
    if (s.leave) {
      clickOn(f(), "startDay");
    } else {
      accept();
    }
    EXPECT_EQ(name(), *s.name ? padded(s.name, 30) : "");
  }
  EXPECT_TRUE(messages().empty());
}

// Typed, stepped to with the arrows or picked in the look-up: the same
// account gives the same lines, and its name is shown.
TEST_P(Enquiry, TheSameAccountTypedSteppedToOrLookedUpGivesTheSameLines) {
  open();
  typeAccount("41000");
  accept();
  ASSERT_EQ(lines(), salesLines());

  typeAccount("31000");
  clickOn(f(), "next");
  EXPECT_EQ(account(), "41000");
  EXPECT_EQ(name(), padded("Sales", 30));
  accept();
  EXPECT_EQ(lines(), salesLines());

  typeAccount("51000");
  clickOn(f(), "previous");
  EXPECT_EQ(account(), "41000");
  accept();
  EXPECT_EQ(lines(), salesLines());

  typeAccount("40000");
  clickOn(f(), "lookup");
  ASSERT_TRUE(isShown(mq::panel::lookup_window()));
  // 41000, the first from 40000 on.
  ASSERT_TRUE(clickListLine(named<Fl_Browser>(mq::panel::lookup_window(), "list"), 1));
  EXPECT_EQ(panel().window_state, mq::panel::kEnquiryState);
  EXPECT_EQ(account(), "41000");
  accept();
  EXPECT_EQ(lines(), salesLines());
  EXPECT_TRUE(messages().empty());
}

// A group lists its members' entries, each with its company, from the
// first member that has the account; it has no arrows and no look-up, and
// a line opens nothing (the journal works on one company), which the user is
// told, with the company whose enquiry opens it.
TEST_P(Enquiry, AGroupListsTheEntriesOfItsMembers) {
  open("7");
  for (const char* helper : {"next", "previous", "lookup"}) {
    EXPECT_FALSE(named(f(), helper)->visible()) << helper;
  }
  typeAccount("40000");
  accept();
  const Lines expected = {
      line("1970/07/01", "Opening Balance", kNone, kNone, " " + amount(".00") + " "),
      line("2024/07/02", entry(3, 11000, "Beta sale"), kNone, amount("20.00"),
           " " + amount("20.00") + " "),
  };
  EXPECT_EQ(lines(), expected);
  ASSERT_TRUE(clickListLine(browser(), 2));
  EXPECT_TRUE(journal().opened.empty());
  EXPECT_EQ(panel().window_state, mq::panel::kEnquiryState);
  // The user is told why, and where the entry is opened.
  EXPECT_EQ(messages(), std::vector<std::string>{
                            "An entry of a group is opened from its company: this is an entry of "
                            "company 03. Choose company 3 on the Systems Menu, then its Account "
                            "Enquiry."});
  deliver();
  script().forget();

  // The same account of company 3 alone gives the same entries.
  clickOn(f(), "exit");
  clickOn(mq::panel::ledger_menu(), "exit");
  open("3");
  typeAccount("40000");
  accept();
  Lines company = lines();
  EXPECT_EQ(company, expected);
  EXPECT_TRUE(messages().empty());
}

// Dates that are no dates, or in the wrong order: the message, and the
// list keeps what it showed. A day and a month of one digit are dates.
TEST_P(Enquiry, DatesAreCheckedBeforeTheEnquiry) {
  struct Case {
    const char* start[3];
    const char* end[3];
    const char* message;  // null: accepted
  };
  const Case cases[] = {
      {{"31", "02", "2025"}, {"30", "06", "2025"}, "Invalid Start Date"},
      {{"", "", ""}, {"30", "06", "2025"}, "Invalid Start Date"},
      {{"01", "07", "2024"}, {"32", "06", "2025"}, "Invalid End Date"},
      {{"01", "07", "2024"}, {"30", "13", "2025"}, "Invalid End Date"},
      {{"01", "07", "2025"}, {"30", "06", "2025"}, "End Date cannot be less than Start Date"},
      {{"1", "7", "2024"}, {"1", "8", "2024"}, nullptr},
  };
  open();
  typeAccount("41000");
  accept();
  ASSERT_EQ(lines(), salesLines());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message ? c.message : "accepted");
    typeDate("start", c.start[0], c.start[1], c.start[2]);
    typeDate("end", c.end[0], c.end[1], c.end[2]);
    accept();
    if (c.message) {
      EXPECT_EQ(messages(), std::vector<std::string>{shown(c.message)});
      EXPECT_EQ(lines(), salesLines());
    } else {
      EXPECT_TRUE(messages().empty());
      EXPECT_EQ(std::string(mq::core::state().w_StartDate.view()), "2024/07/01");
      EXPECT_EQ(std::string(mq::core::state().w_EndDate.view()), "2024/08/01");
      const Lines two = {
          line("2024/07/01", entry(2, 10000, "Opening sale"), kNone, amount("100.00"),
               " " + amount("100.00") + " "),
          line("2024/08/01", entry(2, 12100, "Credit sale"), kNone, amount("55.00"),
               " " + amount("155.00") + " "),
      };
      // Opening sale is the first entry in the range and not an opening
      // balance, so the opening line stands first.
      const Lines listed = lines();
      ASSERT_EQ(listed.size(), 3u);
      EXPECT_EQ(Lines(listed.begin() + 1, listed.end()), two);
      EXPECT_EQ(listed[0][0], " 2024/07/01");
    }
    deliver();
    script().forget();
  }
}

// A line opens its journal entry over the enquiry (the opening line
// opens nothing); when the journal closes the enquiry runs again from its
// inputs: the entry's change shows, with the sides of the account shown,
// whatever account the journal left in the core's chart record.
TEST_P(Enquiry, ALineOpensItsEntryAndTheEnquiryRunsAgainWhenTheJournalCloses) {
  open();
  typeAccount("41000");
  accept();
  ASSERT_EQ(lines(), salesLines());
  ASSERT_TRUE(clickListLine(browser(), 1));
  EXPECT_TRUE(journal().opened.empty());

  ASSERT_TRUE(clickListLine(browser(), 3));
  const int64_t row = browser()->size() >= 3 ? mq::panel::enquiry_window().list("list").data(3) : 0;
  ASSERT_EQ(journal().opened, std::vector<int64_t>{row});
  EXPECT_EQ(panel().journal_record_no, row);
  EXPECT_EQ(panel().window_state, mq::panel::kJournalState);
  EXPECT_EQ(panel().window_substate, mq::panel::kJournalOverEnquiry);
  EXPECT_TRUE(panel().journal_over_enquiry);

  // What the journal does meanwhile: the credit sale becomes 60.00, and
  // its account look-ups leave another account in the chart record.
  mq::core::CoreState& s = mq::core::state();
  ASSERT_TRUE(mq::core::request(mq::core::TableNo::journal, mq::core::RequestCode::read, row).ok());
  s.w_B02_Value.assign("60.00");
  ASSERT_TRUE(mq::core::request(mq::core::TableNo::journal, mq::core::RequestCode::save, row).ok());
  ASSERT_NE(mq::core::mq_findAcct(10000, 1), 0);

  closeWindow(static_cast<Fl_Window*>(journal().window.native()));
  EXPECT_FALSE(mq::panel::pane_shown(PaneId::journal));
  EXPECT_EQ(panel().window_state, mq::panel::kEnquiryState);
  EXPECT_EQ(panel().window_substate, mq::panel::kLedgerWindowOpen);
  EXPECT_FALSE(panel().journal_over_enquiry);
  Lines expected = salesLines();
  expected[2] = line("2024/08/01", entry(2, 12100, "Credit sale"), kNone, amount("60.00"),
                     " " + amount("160.00") + " ");
  expected[3][5] = " (1,234,407.89)";
  EXPECT_EQ(lines(), expected);
  EXPECT_TRUE(messages().empty());
}

// An account with more lines than the list shows, an amount of seven digits
// and a balance as wide as any among them: the list scrolls up and down
// only, every column inside it.
TEST_P(Enquiry, TheLinesStayInsideTheListWithoutScrollingSideways) {
  std::string journal = coretest::readFile(std::string(GL_FIXTURES_DIR) + "/maint/B02_2025.CSV");
  for (int i = 0; i < 30; i++) {
    const std::string time = "09:" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ":00";
    journal += coretest::journalLine(2, "2024/10/01", time, 10000, 41000, "Cash sale", "1.00");
  }
  journal += coretest::journalLine(2, "2024/11/01", "09:00:00", 41000, 10000,
                                   "Refund of the whole year", "9999999.99");
  coretest::writeFile("B02_2025.CSV", journal);
  ASSERT_EQ(start(), Started::systemsMenu);
  open();
  typeAccount("41000");
  accept();
  const Lines listed = lines();
  ASSERT_EQ(listed.size(), 34u);
  EXPECT_EQ(listed.back(), line("2024/11/01", entry(2, 10000, "Refund of the whole year"),
                                "9,999,999.99", kNone, "(9,999,814.99)"));
  Fl_Browser* b = browser();
  b->bottomline(b->size());
  settle();
  screenshot(std::string("enquiry-many-lines-") + (messageWindowMode() ? "msgwin" : "dialogs"));
  EXPECT_TRUE(b->scrollbar.visible());
  EXPECT_FALSE(b->hscrollbar.visible());
}

// An enquiry with more lines than the enquiry table holds: the core's
// message, and nothing listed.
TEST_P(Enquiry, AnEnquiryTooLargeForItsTableSaysSo) {
  std::string many;
  for (int i = 0; i < 1100; i++) {
    char time[9];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", i / 3600, i / 60 % 60, i % 60);
    many += coretest::journalLine(2, "2024/10/01", time, 10000, 41000, "Sale", "1.00");
  }
  coretest::writeFile("B02_2025.CSV", many);
  ASSERT_EQ(start(), Started::systemsMenu);
  open();
  typeAccount("41000");
  accept();
  EXPECT_EQ(browser()->size(), 0);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].rfind(std::string(mq::core::kB03Full) +
                                    ": account 41000 has more entries from 1970/07/01 to ",
                                0),
            0u)
      << messages()[0];
}

// F3 opens the listing print window with its defaults, for a company
// only.
TEST_P(Enquiry, F3OpensTheListingPrintWindowForACompany) {
  open();
  pressKey(win(), FL_F + 3);
  ASSERT_TRUE(mq::panel::pane_shown(PaneId::listingPrint));
  EXPECT_EQ(panel().window_substate, mq::panel::kEnquiryState);
  EXPECT_TRUE(windowOf(print())->modal());
  const std::pair<const char*, const char*> texts[] = {
      {"startAccount", "1"}, {"endAccount", "59999"}, {"startDay", "01"}, {"startMonth", "01"},
      {"startYear", "1900"}, {"endDay", "31"},        {"endMonth", "12"}, {"endYear", "2999"},
  };
  for (const auto& [input, text] : texts) EXPECT_EQ(textOf(print(), input), text) << input;
  for (const char* choice : {"transactions", "zero", "newPage"}) {
    auto* c = named<Fl_Choice>(print(), choice);
    EXPECT_EQ(c->size(), 3) << choice;  // "N", "Y" and the end of the menu
    EXPECT_STREQ(c->text(), "N") << choice;
  }
  screenshot(std::string("listing-print-") + (messageWindowMode() ? "msgwin" : "dialogs"));
  clickOn(print(), "exit");
  EXPECT_FALSE(mq::panel::pane_shown(PaneId::listingPrint));
  EXPECT_EQ(panel().window_state, mq::panel::kEnquiryState);
  EXPECT_EQ(panel().window_substate, mq::panel::kLedgerWindowOpen);

  clickOn(f(), "exit");
  clickOn(mq::panel::ledger_menu(), "exit");
  open("7");
  pressKey(win(), FL_F + 3);
  EXPECT_FALSE(mq::panel::pane_shown(PaneId::listingPrint));
  EXPECT_TRUE(messages().empty());
}

// Once the listing print window is closed, the keyboard focus is back in
// the enquiry's input that had it, with its text as the user left it.
TEST_P(Enquiry, AfterThePrintWindowTheKeysGoOnInTheEnquiry) {
  open();
  typeAccount("100");
  pressKey(win(), FL_F + 3);
  ASSERT_TRUE(mq::panel::pane_shown(PaneId::listingPrint));
  clickOn(print(), "exit");
  EXPECT_FALSE(mq::panel::pane_shown(PaneId::listingPrint));
  ASSERT_EQ(Fl::focus(), named(f(), "account"));
  typeKeys(win(), "00");
  EXPECT_EQ(account(), "10000");
  EXPECT_TRUE(messages().empty());
}

// "Print": ranges in the wrong order say so and write nothing; otherwise
// the trial balance or the transaction listing of the range is written
// and the window closes; a report that cannot be written says why and the
// window stays.
TEST_P(Enquiry, ListingPrintChecksItsRangesThenWritesTheListing) {
  struct Case {
    const char* name;
    const char* start;
    const char* end;
    const char* startYear;
    int transactions;
    const char* message;  // null: written
    const char* title;
  };
  const Case cases[] = {
      {"accounts", "50000", "10000", "1900", 0, "Start Acct cannot be larger than end account",
       nullptr},
      {"dates", "1", "59999", "3000", 0, "Start date cannot be greater than end date", nullptr},
      {"trial balance", "10000", "21000", "1900", 0, nullptr, "[B0300001-TRIAL]"},
      {"transactions", "1", "59999", "1900", 1, nullptr, "[B0300001-TRANS]"},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove("B03_2025.PRT");
    pressKey(win(), FL_F + 3);
    retype(print(), "startAccount", c.start);
    retype(print(), "endAccount", c.end);
    retype(print(), "startYear", c.startYear);
    named<Fl_Choice>(print(), "transactions")->value(c.transactions);
    clickOn(print(), "print");
    if (c.message) {
      EXPECT_EQ(messages(), std::vector<std::string>{shown(c.message)});
      EXPECT_TRUE(mq::panel::pane_shown(PaneId::listingPrint));
      EXPECT_FALSE(coretest::fileExists("B03_2025.PRT"));
      deliver();
      script().forget();
      clickOn(print(), "exit");
      continue;
    }
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(mq::panel::pane_shown(PaneId::listingPrint));
    EXPECT_EQ(panel().window_state, mq::panel::kEnquiryState);
    EXPECT_EQ(panel().window_substate, mq::panel::kLedgerWindowOpen);
    const std::string report = coretest::readFile("B03_2025.PRT");
    EXPECT_NE(report.find(c.title), std::string::npos) << report;
    EXPECT_NE(report.find("Cash at Bank"), std::string::npos) << report;
    // The range: 21000 is the last account of the trial balance.
    EXPECT_EQ(report.find("Sales") != std::string::npos, c.transactions == 1) << report;
    EXPECT_EQ(report.find("Creditors") != std::string::npos, true) << report;
  }
}

TEST_P(Enquiry, AListingThatCannotBeWrittenSaysWhy) {
  ASSERT_EQ(mkdir("B03_2025.PRT", 0755), 0);
  open();
  pressKey(win(), FL_F + 3);
  clickOn(print(), "print");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].find("B03_2025.PRT"), std::string::npos) << messages()[0];
  EXPECT_TRUE(mq::panel::pane_shown(PaneId::listingPrint));
  EXPECT_EQ(panel().window_substate, mq::panel::kEnquiryState);
}

INSTANTIATE_TEST_SUITE_P(BothMessageModes, Enquiry,
                         ::testing::Values(MessageMode::toolkit, MessageMode::window), modeName);

}  // namespace
}  // namespace paneltest
