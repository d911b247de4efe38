// The General Journal window and its print window, driven as a user drives
// them: through the two menus, the date typed, F5, F3, picks in the list,
// the three tabs and the buttons, every message read back through the
// message seam, in both message modes. What a save or a delete did is read
// where it lands: in the journal's data file after a commit.
#include <FL/Fl_Browser.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Tabs.H>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "core/contract.h"
#include "panel/enquiry_window.h"
#include "panel/journal_print_window.h"
#include "panel/journal_window.h"
#include "panel/lookup_window.h"
#include "panel/msgwin/message_window.h"
#include "panel/panel.h"
#include "panel/panes.h"
#include "runtime/common/date.h"
#include "tests/core/core_test_util.h"
#include "tests/panel/ledger_fixture.h"
#include "tests/support/typing_cases.h"
#include "tests/window/window_kit.h"

namespace paneltest {
namespace {

using namespace windowkit;
using mq::core::RequestCode;
using mq::core::TableNo;
using mq::panel::panel;

// The clock at 10:20:30 on 15 March 2025, local time, while it is in scope:
// a new entry's time sorts it after the fixture's entries of its day.
class ClockAtTwentyPastTen {
 public:
  ClockAtTwentyPastTen() {
    std::tm t{};
    t.tm_year = 2025 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 15;
    t.tm_hour = 10;
    t.tm_min = 20;
    t.tm_sec = 30;
    t.tm_isdst = -1;
    moment() = std::mktime(&t);
    mq::setClock([] { return mq::ClockReading{moment(), 0}; });
  }
  ~ClockAtTwentyPastTen() { mq::setClock(nullptr); }

 private:
  static std::time_t& moment() {
    static std::time_t at = 0;
    return at;
  }
};

const std::string kFixtureJournal =
    coretest::readFile(std::string(GL_FIXTURES_DIR) + "/maint/B02_2025.CSV");

class Journal : public LedgerTest {
 protected:
  static mq::ui::Form& f() { return mq::panel::journal_window(); }
  static mq::ui::Form& print() { return mq::panel::journal_print_window(); }

  void open(int company = 2) {
    openLedger(company);
    openFromLedger("journal");
    ASSERT_TRUE(isShown(f()));
  }

  std::string date() { return text("year") + "/" + text("month") + "/" + text("day"); }
  std::string text(std::string_view name) { return textOf(f(), name); }
  void type(std::string_view name, std::string_view text) { retype(f(), name, text); }
  void press(std::string_view button) { clickOn(f(), button); }
  bool usableNow(std::string_view name) { return usable(named(f(), name)); }
  Fl_Tabs* tabs() { return named<Fl_Tabs>(f(), "tabs"); }
  // Whether this page ("transaction", "investment", "dividend") is in front.
  bool onTab(std::string_view page) { return tabs()->value() == named(f(), page); }
  // A click on the tab of this page, where the tabs draw it.
  void tab(std::string_view page) {
    Fl_Tabs* t = tabs();
    for (int x = t->x() + 2; x < t->x() + t->w(); x += 4) {
      if (t->which(x, t->y() + 10) == named(f(), page)) {
        clickAt(windowOf(f()), x, t->y() + 10);
        ASSERT_TRUE(onTab(page));
        return;
      }
    }
    FAIL() << "no tab " << page;
  }

  bool keyMode() { return usableNow("day") && !usableNow("tabs"); }
  bool detailsMode() { return !usableNow("day") && usableNow("tabs"); }

  // The date typed into the header, then F5.
  void accept(std::string_view d, std::string_view m, std::string_view y) {
    type("day", d);
    type("month", m);
    type("year", y);
    pressF(f(), 5);
  }

  // A new entry of this date started: no message, and the window in
  // details mode.
  bool startEntry(std::string_view d, std::string_view m, std::string_view y) {
    accept(d, m, y);
    expectMessage("");
    return detailsMode();
  }

  // The transaction tab of a new or opened entry filled in.
  void transaction(std::string_view debit, std::string_view credit, std::string_view description,
                   std::string_view value) {
    tab("transaction");
    type("debit", debit);
    type("credit", credit);
    type("description", description);
    type("value", value);
  }

  // Okay pressed: the entry saved, with no message.
  void save() {
    press("okay");
    expectMessage("");
  }
  // The year committed: the journal's lines that hold `text`.
  std::vector<std::string> committedWith(std::string_view text) {
    commit();
    std::vector<std::string> holding;
    for (const std::string& l : fileLines("B02_2025.CSV")) {
      if (l.find(text) != std::string::npos) holding.push_back(l);
    }
    return holding;
  }
  // The year committed: the journal's file as the fixture's.
  void expectJournalUnchanged() {
    commit();
    EXPECT_EQ(coretest::readFile("B02_2025.CSV"), kFixtureJournal);
  }
  // The Account Enquiry of `company` opened from its menu, and `account`
  // enquired on.
  void enquire(int company, std::string_view account) {
    openLedger(company);
    openFromLedger("enquiry");
    ASSERT_TRUE(isShown(enquiry()));
    retype(enquiry(), "account", account);
    pressF(enquiry(), 5);
  }
  static mq::ui::Form& enquiry() { return mq::panel::enquiry_window(); }
};

// Where the General Journal and its print window put their widgets.
TEST_P(Journal, LayoutPlacesEveryWidget) {
  open();
  const Placed journal[] = {
      {"headerFrame", "", 25, 15, 575, 40},
      {"day", "Date...", 125, 25, 20, 20},
      {"month", "", 150, 25, 20, 20},
      {"year", "", 175, 25, 40, 20},
      {"time", "", 225, 25, 60, 20},
      {"exit", "Exit", 540, 25, 50, 20},
      {"detailFrame", "", 25, 70, 575, 235},
      {"tabs", "", 35, 85, 550, 205},
      {"transaction", "Transaction", 40, 110, 400, 200},
      {"debit", "Debit Acct.:", 120, 130, 45, 20},
      {"debitNext", "@-38>", 165, 130, 13, 10},
      {"debitPrevious", "@-38<", 165, 140, 13, 10},
      {"debitLookup", "?", 180, 130, 13, 20},
      {"debitName", "", 195, 130, 300, 20},
      {"credit", "Credit Acct.:", 120, 155, 45, 20},
      {"creditNext", "@-38>", 165, 155, 13, 10},
      {"creditPrevious", "@-38<", 165, 165, 13, 10},
      {"creditLookup", "?", 180, 155, 13, 20},
      {"creditName", "", 195, 155, 300, 20},
      {"description", "Description.:", 120, 180, 300, 20},
      {"value", "Value.:", 120, 205, 75, 20},
      {"units", "No Of Units.:", 120, 230, 60, 20},
      {"reference", "Reference.:", 120, 255, 80, 20},
      {"investment", "Investment", 120, 110, 100, 200},
      {"tranType", "Tran Type.:", 120, 130, 40, 20},
      {"investAccount", "Account No.:", 120, 155, 45, 20},
      {"investNext", "@-38>", 165, 155, 13, 10},
      {"investPrevious", "@-38<", 165, 165, 13, 10},
      {"investLookup", "?", 180, 155, 13, 20},
      {"investName", "", 195, 155, 300, 20},
      {"parcel", "Parcel No.:", 120, 180, 40, 20},
      {"grouping", "Group.:", 120, 205, 40, 20},
      {"dividend", "Dividend", 120, 110, 100, 200},
      {"franked", "Franked Amt.:", 140, 130, 60, 20},
      {"imputed", "Imputed Credit.:", 140, 155, 60, 20},
      {"unitPrice", "Unit Price.:", 140, 180, 60, 20},
      {"dividendReference", "Reference.:", 140, 205, 80, 20},
      {"cancel", "Cancel", 400, 255, 50, 20},
      {"delete", "Delete", 460, 255, 50, 20},
      {"okay", "Okay", 520, 255, 50, 20},
      {"dateHeading", "Date", 25, 310, 100, 15},
      {"descriptionHeading", "Description", 115, 310, 490, 15},
      {"list", "", 25, 327, 575, 225},
      {"footer", "(F5) Accept; (F3) Print", 25, 560, 575, 25},
  };
  expectPlaced(f(), {60, 120, 625, 595}, journal);
  pressF(f(), 3);
  ASSERT_TRUE(isShown(print()));
  const Placed printing[] = {
      {"startDay", "Start Date..:", 100, 15, 20, 20},
      {"startMonth", "", 125, 15, 20, 20},
      {"startYear", "", 150, 15, 40, 20},
      {"endDay", "End Date..:", 100, 40, 20, 20},
      {"endMonth", "", 125, 40, 20, 20},
      {"endYear", "", 150, 40, 40, 20},
      {"reference", "Reference..", 100, 65, 80, 20},
      {"details", "Print Details..:", 100, 90, 35, 20},
      {"print", "Print", 250, 15, 50, 20},
      {"exit", "Exit", 250, 40, 50, 20},
  };
  expectPlaced(print(), {80, 140, 350, 140}, printing);
}

TEST_P(Journal, OpensWithTheCompanysEntriesAndTodayInKeyMode) {
  open();
  EXPECT_TRUE(windowOf(f())->modal());
  EXPECT_EQ(panel().window_state, mq::panel::kJournalState);
  EXPECT_EQ(panel().window_substate, mq::panel::kLedgerWindowOpen);
  EXPECT_EQ(panel().accounts_filter, 0);
  const std::vector<std::vector<std::string>> shown = lines(f());
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], (std::vector<std::string>{" 2024/07/01", " " + padded("Opening sale", 30)}));
  EXPECT_EQ(shown[2], (std::vector<std::string>{" 2024/08/01", " " + padded("Credit sale", 30)}));
  EXPECT_EQ(std::string(list(f())->text(2)).substr(0, 4), "@B52");
  mq::core::request(TableNo::date, RequestCode::today);
  EXPECT_EQ(date(), mq::core::state().w_Date.str());
  EXPECT_FALSE(named(f(), "time")->active());
  EXPECT_TRUE(keyMode());
  EXPECT_TRUE(usable(list(f())));
  EXPECT_TRUE(messages().empty());
  screenshot(std::string("journal-") + (messageWindowMode() ? "msgwin" : "dialogs"));
}

// The day and month take two digits, the year four.
TEST_P(Journal, DateInputsTakeTwoTwoAndFourDigits) {
  open();
  type("day", "123");
  type("month", "1x2");
  type("year", "20245");
  EXPECT_EQ(date(), "2024/12/12");
}

// A new entry of every detail: one line in the file, at its date and the
// time of day it was started, with no GST split.
TEST_P(Journal, NewEntryIsAddedAndCommittedAsOneLine) {
  const ClockAtTwentyPastTen clock;
  open();
  ASSERT_TRUE(startEntry("1", "7", "2024"));
  const std::string started = text("time");
  ASSERT_EQ(started.size(), 8u);
  EXPECT_EQ(started[2], ':');
  EXPECT_TRUE(onTab("transaction"));
  EXPECT_FALSE(usableNow("delete"));
  transaction("51000", "21000", "Stationery", "110.00");
  type("units", "3");
  type("reference", "R-1");
  tab("investment");
  type("tranType", "2");
  type("investAccount", "10000");
  type("parcel", "4");
  type("grouping", "5");
  tab("dividend");
  type("franked", "12.50");
  type("imputed", "5.36");
  type("unitPrice", "1.2345");
  type("dividendReference", "D-1");
  screenshot(std::string("journal-new-") + (messageWindowMode() ? "msgwin" : "dialogs"));
  save();
  EXPECT_TRUE(keyMode());
  ASSERT_EQ(lines(f()).size(), 4u);
  EXPECT_EQ(lines(f())[1][1], " " + padded("Stationery", 30));
  // The refilled list shows the date of its last entry.
  EXPECT_EQ(date(), "2024/08/01");
  commit();
  const std::vector<std::string> file = fileLines("B02_2025.CSV");
  ASSERT_EQ(file.size(), 5u);
  EXPECT_EQ(file[1], "02,\"2024/07/01\",\"" + started +
                         "\",51000,21000,00000,00000,\"Stationery                    \",    110.00,"
                         "000003,\"R-1       \",002,10000,004,005,  12.50,   5.36,   1.2345,"
                         "\"D-1       \"");
}

// An entry opened by a pick shows its values; a change is saved over it,
// with what the window does not show kept and the control accounts filled
// in again.
TEST_P(Journal, ChangedEntryIsSavedOverItself) {
  open();
  ASSERT_TRUE(clickListLine(list(f()), 3));
  ASSERT_TRUE(detailsMode());
  EXPECT_TRUE(usableNow("delete"));
  EXPECT_EQ(date(), "2024/08/01");
  EXPECT_EQ(text("time"), "08:30:00");
  EXPECT_EQ(text("debit"), std::string("12100"));
  EXPECT_EQ(text("debitName"), padded("Debtor One", 30));
  EXPECT_EQ(text("creditName"), padded("Sales", 30));
  EXPECT_EQ(text("value"), std::string("     55.00"));
  EXPECT_EQ(text("reference"), std::string("INV-17    "));
  type("value", "60");
  type("description", "Credit sale, May");
  save();
  EXPECT_TRUE(keyMode());
  commit();
  const std::vector<std::string> file = fileLines("B02_2025.CSV");
  ASSERT_EQ(file.size(), 4u);
  EXPECT_EQ(file[2], "02,\"2024/08/01\",\"08:30:00\",12100,41000,12000,00000,\"" +
                         padded("Credit sale, May", 30) +
                         "\",     60.00,000000,\"INV-17    \",000,00000,000,000,    .00,"
                         "    .00,    .0000,\"          \"");
}

TEST_P(Journal, DeletedEntryIsGoneFromTheFile) {
  open();
  ASSERT_TRUE(clickListLine(list(f()), 1));
  press("delete");
  expectMessage("");
  EXPECT_TRUE(keyMode());
  EXPECT_EQ(lines(f()).size(), 2u);
  commit();
  std::vector<std::string> expected = coretest::linesOf(kFixtureJournal);
  expected.erase(expected.begin());
  EXPECT_EQ(fileLines("B02_2025.CSV"), expected);
}

// The account checks of a save scan the chart from where its last start
// left them; the arrows and the look-up of value accounts start past a
// heading. A save starts the chart again, so the entry of group member 3,
// whose chart opens with a heading, is saved with it.
TEST_P(Journal, SaveFindsEveryAccountAfterAWalkOfValueAccounts) {
  open(3);
  accept("2", "7", "2024");
  // The debit's arrow on an empty field: the first value account.
  press("debitNext");
  EXPECT_EQ(text("debit"), std::string("11000"));
  transaction("10000", "40000", "Heading debit", "5.00");
  save();
  EXPECT_TRUE(keyMode());
  const std::vector<std::string> saved = committedWith("Heading debit");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].substr(0, 16), "03,\"2024/07/02\",");
  EXPECT_EQ(saved[0].substr(26, 24), ",10000,40000,00000,00000");
}

// The arrows and the look-ups of the three accounts offer value accounts
// and show the account's name; the look-up hands the user back to the
// journal.
TEST_P(Journal, AccountHelpersFillTheAccounts) {
  open();
  accept("3", "7", "2024");
  press("debitNext");
  press("debitNext");
  // A control account is no value account: the walk passes over it.
  EXPECT_EQ(text("debit"), std::string("12100"));
  EXPECT_EQ(text("debitName"), padded("Debtor One", 30));
  press("debitPrevious");
  EXPECT_EQ(text("debit"), std::string("10000"));
  type("credit", "40000");
  press("creditLookup");
  mq::ui::Form& lookup = mq::panel::lookup_window();
  ASSERT_TRUE(isShown(lookup));
  EXPECT_EQ(panel().lookup_kind, 3);
  ASSERT_EQ(windowOf(lookup)->y(), 280);
  ASSERT_TRUE(clickListLine(list(lookup), 1));
  EXPECT_FALSE(isShown(lookup));
  EXPECT_EQ(panel().window_state, mq::panel::kJournalState);
  EXPECT_EQ(text("credit"), std::string("41000"));
  EXPECT_EQ(text("creditName"), padded("Sales", 30));
  tab("investment");
  press("investNext");
  EXPECT_EQ(text("investAccount"), std::string("10000"));
  EXPECT_EQ(text("investName"), padded("Cash at Bank", 30));
  tab("transaction");
  type("description", "Cash sale");
  type("value", "7.50");
  save();
  const std::vector<std::string> saved = committedWith("Cash sale");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].substr(26, 24), ",10000,41000,00000,00000");
  EXPECT_EQ(saved[0].substr(114, 19), ",000,10000,000,000,");
}

// The names beside the accounts are theirs: the account typed, once its
// input is left, or none for a number the company does not have; an entry
// read shows its own accounts' names, never those typed before.
TEST_P(Journal, TheNamesBesideTheAccountsAreTheirOwn) {
  open();
  ASSERT_TRUE(startEntry("1", "8", "2024"));
  struct Typed {
    const char* tab;
    const char* input;
    const char* number;
    const char* next;  // typed into next, which leaves the input
    const char* name;
    const char* shown;
  };
  const Typed typed[] = {
      {"transaction", "debit", "41000", "credit", "debitName", "Sales"},
      {"transaction", "credit", "99998", "description", "creditName", ""},
      {"transaction", "debit", "51000", "credit", "debitName", "Purchases"},
      {"investment", "investAccount", "0", "parcel", "investName", ""},
      {"investment", "investAccount", "10000", "parcel", "investName", "Cash at Bank"},
  };
  for (const Typed& t : typed) {
    SCOPED_TRACE(std::string(t.input) + " " + t.number);
    tab(t.tab);
    type(t.input, t.number);
    type(t.next, "1");
    EXPECT_EQ(text(t.name), *t.shown ? padded(t.shown, 30) : "");
  }
  screenshot(std::string("journal-names-") + (messageWindowMode() ? "msgwin" : "dialogs"));
  press("cancel");
  // Entries read: the credit sale (12100, 41000), then the opening sale
  // (10000, 41000).
  ASSERT_TRUE(clickListLine(list(f()), 3));
  EXPECT_EQ(text("debitName"), padded("Debtor One", 30));
  EXPECT_EQ(text("creditName"), padded("Sales", 30));
  EXPECT_EQ(text("investName"), "");
  press("cancel");
  ASSERT_TRUE(clickListLine(list(f()), 1));
  EXPECT_EQ(text("debitName"), padded("Cash at Bank", 30));
  EXPECT_EQ(text("creditName"), padded("Sales", 30));
  press("cancel");
  expectJournalUnchanged();
}

TEST_P(Journal, CancelLeavesTheJournalAsItWasAndANewEntryStartsEmpty) {
  open();
  ASSERT_TRUE(clickListLine(list(f()), 3));
  type("value", "99.00");
  press("cancel");
  EXPECT_TRUE(keyMode());
  accept("15", "8", "2024");
  ASSERT_TRUE(detailsMode());
  for (const char* account : {"debit", "credit"}) EXPECT_EQ(text(account), "0") << account;
  for (const char* emptied :
       {"debitName", "creditName", "investName", "reference", "value", "dividendReference"}) {
    EXPECT_EQ(text(emptied), "") << emptied;
  }
  press("cancel");
  expectJournalUnchanged();
}

// Where the window puts the keyboard focus, the input's text is selected
// and what the user types takes its place: F5 starts an entry, and the
// toolkit gives the focus to the input of the details that had it last
// (the debit account the first time), which shows its 0.
TEST_P(Journal, WhatIsTypedWhereTheWindowPutsTheFocusReplacesWhatTheInputShowed) {
  open();
  // The window system gives the window the focus.
  Fl::handle(FL_FOCUS, windowOf(f()));
  ASSERT_TRUE(startEntry("28", "2", "2025"));
  clickOn(f(), "units");
  press("cancel");
  ASSERT_TRUE(startEntry("28", "2", "2025"));
  ASSERT_EQ(Fl::focus(), named(f(), "units"));
  EXPECT_EQ(text("units"), "0");
  typeKeys(windowOf(f()), "12");
  EXPECT_EQ(text("units"), "12");
  screenshot(std::string("journal-focus-typed-") + (messageWindowMode() ? "msgwin" : "dialogs"));
  press("cancel");
  expectJournalUnchanged();
}

// A message takes the keyboard focus to itself; once it is closed, by a
// button or by a key, the focus is back in the input that had it, with its
// text as the user left it: the keys go on where they were typed.
TEST_P(Journal, AMessageGivesTheFocusBackToTheInputThatHadIt) {
  open();
  script_.reset();
  SeamWatch seam;
  struct Closer {
    const char* name;
    const char* button;  // clicked; null: the key pressed
    int key;
  };
  const std::vector<Closer> closers =
      messageWindowMode() ? std::vector<Closer>{{"yes", "yes", 0},
                                                {"no", "no", 0},
                                                {"cancel", "cancel", 0},
                                                {"return", nullptr, FL_Enter},
                                                {"escape", nullptr, FL_Escape},
                                                {"letter", nullptr, 'x'}}
                          : std::vector<Closer>{{"ok", "OK", 0}, {"return", nullptr, FL_Enter}};
  for (const Closer& c : closers) {
    SCOPED_TRACE(c.name);
    type("year", "2025");
    type("month", "02");
    type("day", "31");
    const std::string shot =
        std::string("journal-focus-") + (messageWindowMode() ? "msgwin-" : "dialogs-") + c.name;
    const auto close = [&](Fl_Window* message) {
      screenshot(shot + "-asked");
      if (c.button) {
        click(messageWindowMode() ? named(mq::panel::message_window().form(), c.button)
                                  : widgetLabelled(message, c.button));
      } else {
        const char typed = static_cast<char>(c.key);
        pressKey(message, c.key, 0, c.key < 0x80 ? std::string(1, typed) : std::string());
      }
    };
    if (messageWindowMode()) {
      pressF(f(), 5);
      ASSERT_TRUE(isShown(mq::panel::message_window().form()));
      close(windowOf(mq::panel::message_window().form()));
      EXPECT_FALSE(isShown(mq::panel::message_window().form()));
    } else {
      onModal(close);
      pressF(f(), 5);
      EXPECT_EQ(pendingModalBodies(), 0);
    }
    EXPECT_EQ(seam.taken(), std::vector<std::string>{shown("Invalid Date")});
    EXPECT_EQ(Fl::focus(), named(f(), "day"));
    for (int key : {FL_BackSpace, FL_BackSpace}) pressKey(windowOf(f()), key);
    for (char digit : {'2', '8'}) pressKey(windowOf(f()), digit, 0, std::string(1, digit));
    screenshot(shot + "-typed");
    // Else the F5 below would ask again, with no one to answer.
    ASSERT_EQ(text("day"), "28");
    pressF(f(), 5);
    EXPECT_TRUE(seam.taken().empty());
    EXPECT_TRUE(detailsMode());
    EXPECT_EQ(date(), "2025/02/28");
    press("cancel");
  }
}

// Every refusal says why, leaves the window in its mode with what was
// typed, and changes nothing.
TEST_P(Journal, RefusalsSayWhyAndChangeNothing) {
  open();
  accept("31", "2", "2025");
  expectMessage("Invalid Date");
  EXPECT_TRUE(keyMode());
  EXPECT_EQ(date(), "2025/2/31");
  struct Case {
    const char* name;
    const char* debit;
    const char* credit;
    const char* description;
    const char* value;
    const char* investment;  // the investment account, when given
    const char* franked;     // the franked amount, when given
    const char* message;
  };
  const Case cases[] = {
      {"no debit", "0", "41000", "Sale", "1.00", nullptr, nullptr,
       "Please enter a Debit Account No"},
      {"no credit", "10000", "", "Sale", "1.00", nullptr, nullptr,
       "Please enter a Credit Account No"},
      {"no description", "10000", "41000", " ", "1.00", nullptr, nullptr,
       "Please enter a description"},
      {"debit not in the chart", "99998", "41000", "Sale", "1.00", nullptr, nullptr,
       "Invalid Debit Account"},
      {"credit not in the chart", "10000", "15000", "Sale", "1.00", nullptr, nullptr,
       "Invalid Credit Account"},
      {"investment not in the chart", "10000", "41000", "Sale", "1.00", "15000", nullptr,
       "Invalid Investment Account"},
      {"no value", "10000", "41000", "Sale", "0.00", nullptr, nullptr, "Value cannot be zero"},
      {"blank value", "10000", "41000", "Sale", "", nullptr, nullptr, "Value cannot be zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(startEntry("1", "8", "2024"));
    transaction(c.debit, c.credit, c.description, c.value);
    if (c.investment) {
      tab("investment");
      type("investAccount", c.investment);
    }
    press("okay");
    expectMessage(c.message);
    EXPECT_TRUE(detailsMode());
    tab("transaction");
    EXPECT_EQ(text("credit"), std::string(*c.credit ? c.credit : "0"));
    press("cancel");
  }
  expectJournalUnchanged();
}

// An amount or a number that its field cannot hold is refused before any
// request, naming the field as the window labels it.
TEST_P(Journal, AmountsTheirFieldsCannotHoldAreRefused) {
  open();
  struct Case {
    const char* tab;
    const char* input;
    const char* typed;
    const char* named;  // the field as the message names it
  };
  const Case cases[] = {
      {"transaction", "value", "10000000.0", "Value"},
      {"transaction", "value", "1.234", "Value"},
      {"dividend", "franked", "10000", "Franked Amt"},
      {"dividend", "imputed", "1.5.0", "Imputed Credit"},
      {"dividend", "unitPrice", "1.23456", "Unit Price"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.input) + " " + c.typed);
    ASSERT_TRUE(clickListLine(list(f()), 2));
    tab(c.tab);
    type(c.input, c.typed);
    press("okay");
    const std::vector<std::string> fresh = taken();
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_NE(fresh[0].find(c.named), std::string::npos) << fresh[0];
    deliver();
    EXPECT_TRUE(detailsMode());
    press("cancel");
  }
  expectJournalUnchanged();
}

// A number input takes no minus sign and nothing past its width: a minus
// typed or pasted is refused with a message naming the input, a key past
// the width rings the bell, a paste past it is refused whole, never cut.
// What is saved is what was typed.
TEST_P(Journal, ANumberTakesNoMinusAndNothingPastItsWidth) {
  open();
  ASSERT_TRUE(startEntry("1", "8", "2024"));
  const testsupport::TypingCase cases[] = {
      {"units", "1234567", nullptr, "123456", nullptr, "No Of Units takes at most 6 characters"},
      {"units", nullptr, "1234567", "", "No Of Units takes at most 6 characters", nullptr},
      {"value", "-100.00", nullptr, "100.00", "Value cannot be negative", nullptr},
      {"value", nullptr, "-100.00", "", "Value cannot be negative", nullptr},
      {"debit", "-10000", nullptr, "10000", "Debit Acct cannot be negative", nullptr},
      {"parcel", nullptr, "1234", "", "Parcel No takes at most 3 characters", nullptr},
      {"franked", nullptr, "1,234.50", "1234.50", nullptr, nullptr},
      {"units", "123456", nullptr, "123456", nullptr, nullptr},
      {"value", "-100.00", nullptr, "100.00", "Value cannot be negative", nullptr},
  };
  for (const testsupport::TypingCase& c : cases) {
    SCOPED_TRACE(c.name());
    // The tab the input stands on, to front.
    tab(f().place(c.field).in);
    type(c.field, "");
    ASSERT_TRUE(testsupport::enter(windowOf(f()), c));
    EXPECT_EQ(text(c.field), c.holds);
    std::vector<std::string> told = c.toldAll();
    for (std::string& t : told) t = shown(t);
    EXPECT_EQ(taken(), told);
    EXPECT_EQ(rang(), c.rangAll());
    deliver();
    EXPECT_EQ(Fl::focus(), named(f(), c.field));
  }
  screenshot(std::string("journal-number-refused-") + (messageWindowMode() ? "msgwin" : "dialogs"));
  tab("transaction");
  type("credit", "41000");
  type("description", "As typed");
  save();
  EXPECT_EQ(committedWith("As typed").size(), 1u);
  EXPECT_NE(committedWith("As typed").at(0).find(",    100.00,123456,"), std::string::npos);
}

// A description is 30 bytes: the input holds what is typed, and the save
// cuts it on a character boundary, so that the year read again shows whole
// characters; a paste keeps its first line without tabs and control
// characters and says what it left out.
TEST_P(Journal, ADescriptionIsCutOnACharacterBoundaryAndAPasteSaysWhatItLeftOut) {
  // "Café au lait for the staff X" is 29 bytes: the next "é" has one.
  const std::string typed = "Caf\xc3\xa9 au lait for the staff X\xc3\xa9\xc3\xa9";
  const std::string kept = "Caf\xc3\xa9 au lait for the staff X ";
  open();
  ASSERT_TRUE(startEntry("1", "8", "2024"));
  transaction("10000", "41000", "", "12.00");
  type("description", "");
  typeKeys(windowOf(f()), typed);
  EXPECT_EQ(text("description"), typed);
  save();
  ASSERT_TRUE(startEntry("2", "8", "2024"));
  transaction("10000", "41000", "", "13.00");
  type("description", "");
  ASSERT_TRUE(pasteFromOtherProgram(windowOf(f()), "Petty\tcash\nfor March\n"));
  EXPECT_EQ(text("description"), "Pettycash");
  EXPECT_EQ(taken(), std::vector<std::string>{shown(
                         "Left out of the text pasted into Description: the lines after the first "
                         "and the tabs and control characters")});
  deliver();
  EXPECT_EQ(Fl::focus(), named(f(), "description"));
  screenshot(std::string("journal-description-pasted-") +
             (messageWindowMode() ? "msgwin" : "dialogs"));
  save();
  commit();
  // Read again, the year shows the description cut where a character ends.
  ASSERT_EQ(start(), mq::panel::Started::systemsMenu);
  open();
  std::vector<std::string> shownDescriptions;
  for (const std::vector<std::string>& line : lines(f())) shownDescriptions.push_back(line[1]);
  EXPECT_NE(std::find(shownDescriptions.begin(), shownDescriptions.end(), " " + kept),
            shownDescriptions.end());
  EXPECT_NE(
      std::find(shownDescriptions.begin(), shownDescriptions.end(), " " + padded("Pettycash", 30)),
      shownDescriptions.end());
  screenshot(std::string("journal-description-read-again-") +
             (messageWindowMode() ? "msgwin" : "dialogs"));
  const std::vector<std::string> file = fileLines("B02_2025.CSV");
  EXPECT_EQ(std::count_if(file.begin(), file.end(),
                          [&](const std::string& l) {
                            return l.find("\"" + kept + "\"") != std::string::npos;
                          }),
            1);
}

TEST_P(Journal, CompanyWithoutEntriesStartsItsFirst) {
  open(5);
  EXPECT_TRUE(lines(f()).empty());
  ASSERT_TRUE(startEntry("30", "6", "2025"));
  transaction("10000", "40000", "First sale", "1250.00");
  save();
  ASSERT_EQ(lines(f()).size(), 1u);
  EXPECT_EQ(date(), "2025/06/30");
}

TEST_P(Journal, PrintWindowWritesTheListingOfTheDates) {
  open();
  pressF(f(), 3);
  ASSERT_TRUE(isShown(print()));
  EXPECT_TRUE(windowOf(print())->modal());
  EXPECT_EQ(panel().window_substate, mq::panel::kJournalState);
  const auto printed = [&](const char* day, const char* month, const char* year) {
    return textOf(print(), day) + textOf(print(), month) + textOf(print(), year);
  };
  EXPECT_EQ(printed("startDay", "startMonth", "startYear"), "01011900");
  EXPECT_EQ(printed("endDay", "endMonth", "endYear"), "31122999");
  EXPECT_EQ(chosen(print(), "details"), "Y");

  const std::pair<const char*, const char*> wrongWay[] = {
      {"startDay", "1"}, {"startMonth", "7"}, {"startYear", "2024"},
      {"endDay", "30"},  {"endMonth", "6"},   {"endYear", "2024"},
  };
  for (auto [input, text] : wrongWay) retype(print(), input, text);
  clickOn(print(), "print");
  expectMessage("Invalid selection criteria");
  EXPECT_FALSE(coretest::fileExists("B02_2025.PRT"));

  // Only the entries of the reference, in the short form.
  retype(print(), "endMonth", "8");
  retype(print(), "endDay", "15");
  retype(print(), "reference", "INV-17");
  choose(print(), "details", "N");
  clickOn(print(), "print");
  expectMessage("");
  EXPECT_FALSE(isShown(print()));
  EXPECT_EQ(panel().window_state, mq::panel::kJournalState);
  EXPECT_EQ(panel().window_substate, mq::panel::kLedgerWindowOpen);
  const std::string listing = coretest::readFile("B02_2025.PRT");
  EXPECT_NE(listing.find("Credit sale"), std::string::npos);
  EXPECT_EQ(listing.find("Opening sale"), std::string::npos);
  EXPECT_EQ(listing.find("Reference="), std::string::npos);

  // F3 again: the dates and the form back to their defaults, the reference
  // kept; its "Exit" goes back to the journal.
  pressF(f(), 3);
  ASSERT_TRUE(isShown(print()));
  EXPECT_EQ(textOf(print(), "endDay"), "31");
  EXPECT_EQ(chosen(print(), "details"), "Y");
  EXPECT_EQ(textOf(print(), "reference"), "INV-17");
  clickOn(print(), "exit");
  EXPECT_FALSE(isShown(print()));
  EXPECT_EQ(panel().window_substate, mq::panel::kLedgerWindowOpen);
  EXPECT_TRUE(keyMode());
}

// A pick in the Account Enquiry opens the entry behind the line over it,
// with the journal's list filled; leaving the journal builds the enquiry
// again, with the change, and hands the user back to it.
TEST_P(Journal, OpensAnEntryOverTheEnquiryAndGoesBack) {
  enquire(2, "41000");
  ASSERT_EQ(lines(enquiry()).size(), 3u);
  ASSERT_TRUE(clickListLine(list(enquiry()), 3));
  mq::panel::PanelState& p = panel();
  EXPECT_EQ(p.window_state, mq::panel::kJournalState);
  EXPECT_EQ(p.window_substate, mq::panel::kJournalOverEnquiry);
  ASSERT_TRUE(isShown(f()));
  EXPECT_EQ(windowOf(f())->x(), 80);
  EXPECT_EQ(windowOf(f())->y(), 160);
  ASSERT_TRUE(detailsMode());
  EXPECT_EQ(text("description"), padded("Credit sale", 30));
  EXPECT_EQ(lines(f()).size(), 3u);

  type("description", "Credit sale, changed");
  save();
  // Its print window goes back to the journal over the enquiry.
  pressF(f(), 3);
  ASSERT_TRUE(isShown(print()));
  clickOn(print(), "exit");
  EXPECT_EQ(p.window_substate, mq::panel::kJournalOverEnquiry);

  press("exit");
  EXPECT_FALSE(isShown(f()));
  EXPECT_EQ(p.window_state, mq::panel::kEnquiryState);
  EXPECT_EQ(p.window_substate, mq::panel::kLedgerWindowOpen);
  EXPECT_FALSE(p.journal_over_enquiry);
  const std::vector<std::vector<std::string>> again = lines(enquiry());
  ASSERT_EQ(again.size(), 3u);
  EXPECT_NE(again[2][1].find("Credit sale, changed"), std::string::npos) << again[2][1];

  // From the menu the journal is at its own place again.
  clickOn(enquiry(), "exit");
  openFromLedger("journal");
  ASSERT_TRUE(isShown(f()));
  EXPECT_EQ(windowOf(f())->x(), 60);
  EXPECT_EQ(windowOf(f())->y(), 120);
  EXPECT_TRUE(keyMode());
  EXPECT_TRUE(messages().empty());
}

// A group keeps no journal: its enquiry lists the entries of several
// companies, and a pick opens none but says why.
TEST_P(Journal, AGroupsEnquiryOpensNoEntry) {
  enquire(7, "40000");
  ASSERT_GE(lines(enquiry()).size(), 2u);
  ASSERT_TRUE(clickListLine(list(enquiry()), 2));
  EXPECT_FALSE(isShown(f()));
  EXPECT_EQ(panel().window_state, mq::panel::kEnquiryState);
  EXPECT_FALSE(panel().journal_over_enquiry);
  // Said, with where the entry is opened.
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].rfind("An entry of a group is opened from its company: this is an entry "
                                "of company ",
                                0),
            0u)
      << messages()[0];
  deliver();
  script().forget();
  // Should the enquiry hand a group's row over, the journal still opens
  // nothing and leaves the user in the enquiry.
  panel().window_state = mq::panel::kJournalState;
  panel().window_substate = mq::panel::kJournalOverEnquiry;
  panel().journal_over_enquiry = true;
  mq::panel::pane(mq::panel::PaneId::journal).open_row(4);
  EXPECT_FALSE(isShown(f()));
  EXPECT_EQ(panel().window_state, mq::panel::kEnquiryState);
  EXPECT_EQ(panel().window_substate, mq::panel::kLedgerWindowOpen);
  EXPECT_FALSE(panel().journal_over_enquiry);
  EXPECT_TRUE(messages().empty());
}

INSTANTIATE_TEST_SUITE_P(BothModes, Journal,
                         ::testing::Values(mq::panel::MessageMode::toolkit,
                                           mq::panel::MessageMode::window),
                         modeName);

}  // namespace
}  // namespace paneltest
