// The General Journal window and its print window, driven as a user drives
// them: through the two menus, the date typed, F5, F3, picks in the list,
// the three tabs and the buttons, every message read back through the
// message seam, in both message modes. What a save or a delete did is read
// where it lands: in the journal's data file after a commit.
#include <FL/Fl_Browser.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Tabs.H>

#include <ctime>
#include <string>
#include <vector>

#include "core/contract.h"
#include "panel/panel.h"
#include "panel/panes.h"
#include "runtime/common/date.h"
#include "tests/core/core_test_util.h"
#include "tests/panel/ledger_fixture.h"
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
  void open(int company = 2) {
    openLedger(company);
    journal_ = openFromLedger("General Journal", 625, 595);
    ASSERT_NE(journal_, nullptr);
  }

  Fl_Input* day() { return inputAt(journal_, 125, 25, 20, 20); }
  Fl_Input* month() { return inputAt(journal_, 150, 25, 20, 20); }
  Fl_Input* year() { return inputAt(journal_, 175, 25, 40, 20); }
  std::string date() {
    return std::string(year()->value()) + "/" + month()->value() + "/" + day()->value();
  }
  std::string time() { return outputAt(journal_, 225, 25, 60, 20); }
  Fl_Input* field(std::string_view label) { return input(journal_, label); }
  // The name beside the account input at y (debit 130, credit 155; the
  // investment account's is at 155 on its own tab).
  std::string name(int y) {
    Fl_Widget* o = findWidget(journal_, [y](Fl_Widget* w) {
      return w->x() == 195 && w->y() == y && w->w() == 300 && w->visible_r();
    });
    EXPECT_NE(o, nullptr) << "no name at " << y;
    return o ? static_cast<Fl_Output*>(o)->value() : "";
  }
  Fl_Tabs* tabs() { return static_cast<Fl_Tabs*>(at(journal_, 35, 85, 550, 205)); }
  std::string tabShown() { return tabs()->value() ? labelOf(tabs()->value()) : ""; }
  // A click on the tab with this label, found where the tabs draw it.
  void tab(std::string_view label) {
    Fl_Tabs* t = tabs();
    for (int x = t->x() + 2; x < t->x() + t->w(); x += 4) {
      Fl_Widget* page = t->which(x, t->y() + 10);
      if (page && labelOf(page) == label) {
        clickAt(journal_, x, t->y() + 10);
        ASSERT_EQ(tabShown(), label);
        return;
      }
    }
    FAIL() << "no tab " << label;
  }
  // The "Reference.:" input of the tab shown: there is one on two tabs.
  Fl_Input* reference() {
    return static_cast<Fl_Input*>(findWidget(tabs()->value(), [](Fl_Widget* w) {
      return labelOf(w) == "Reference.:" && w->visible_r();
    }));
  }

  bool keyMode() { return usable(day()) && !usable(tabs()); }
  bool detailsMode() { return !usable(day()) && usable(tabs()); }

  // The date typed into the header, then F5.
  void accept(std::string_view d, std::string_view m, std::string_view y) {
    retype(day(), d);
    retype(month(), m);
    retype(year(), y);
    pressF(journal_, 5);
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
    tab("Transaction");
    retype(field("Debit Acct.:"), debit);
    retype(field("Credit Acct.:"), credit);
    retype(field("Description.:"), description);
    retype(field("Value.:"), value);
  }

  // Okay pressed: the entry saved, with no message.
  void save() {
    press(journal_, "Okay");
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
  // enquired on; nullptr when the enquiry did not come up.
  Fl_Window* enquire(int company, std::string_view account) {
    openLedger(company);
    Fl_Window* enquiry = openFromLedger("Account Enquiry", 660, 555);
    if (enquiry == nullptr) return nullptr;
    retype(inputAt(enquiry, 125, 25, 45, 20), account);
    pressF(enquiry, 5);
    return enquiry;
  }

  Fl_Window* journal_ = nullptr;
};

TEST_P(Journal, OpensWithTheCompanysEntriesAndTodayInKeyMode) {
  open();
  EXPECT_EQ(journal_->x(), 60);
  EXPECT_EQ(journal_->y(), 120);
  EXPECT_TRUE(journal_->modal());
  EXPECT_EQ(panel().window_state, mq::panel::kJournalState);
  EXPECT_EQ(panel().window_substate, mq::panel::kLedgerWindowOpen);
  EXPECT_EQ(panel().accounts_filter, 0);
  const std::vector<std::vector<std::string>> shown = lines(journal_);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], (std::vector<std::string>{" 2024/07/01", " " + padded("Opening sale", 30)}));
  EXPECT_EQ(shown[2], (std::vector<std::string>{" 2024/08/01", " " + padded("Credit sale", 30)}));
  EXPECT_EQ(std::string(list(journal_)->text(2)).substr(0, 4), "@B52");
  mq::core::request(TableNo::date, RequestCode::today);
  EXPECT_EQ(date(), mq::core::state().w_Date.str());
  EXPECT_FALSE(at(journal_, 225, 25, 60, 20)->active());
  EXPECT_TRUE(keyMode());
  EXPECT_TRUE(usable(list(journal_)));
  for (const char* heading : {"Date", "Description"}) {
    EXPECT_NE(labelled(journal_, heading), nullptr);
  }
  EXPECT_EQ(labelOf(at(journal_, 25, 560, 575, 25)), "(F5) Accept; (F3) Print");
  EXPECT_TRUE(messages().empty());
  screenshot(std::string("journal-") + (messageWindowMode() ? "msgwin" : "dialogs"));
}

// The day and month take two digits, the year four.
TEST_P(Journal, DateInputsTakeTwoTwoAndFourDigits) {
  open();
  retype(day(), "123");
  retype(month(), "1x2");
  retype(year(), "20245");
  EXPECT_EQ(date(), "2024/12/12");
}

// A new entry of every detail: one line in the file, at its date and the
// time of day it was started, with no GST split.
TEST_P(Journal, NewEntryIsAddedAndCommittedAsOneLine) {
  const ClockAtTwentyPastTen clock;
  open();
  ASSERT_TRUE(startEntry("1", "7", "2024"));
  const std::string started = time();
  ASSERT_EQ(started.size(), 8u);
  EXPECT_EQ(started[2], ':');
  EXPECT_EQ(tabShown(), "Transaction");
  EXPECT_FALSE(usable(labelled(journal_, "Delete")));
  transaction("51000", "21000", "Stationery", "110.00");
  retype(field("No Of Units.:"), "3");
  retype(reference(), "R-1");
  tab("Investment");
  retype(field("Tran Type.:"), "2");
  retype(field("Account No.:"), "10000");
  retype(field("Parcel No.:"), "4");
  retype(field("Group.:"), "5");
  tab("Dividend");
  retype(field("Franked Amt.:"), "12.50");
  retype(field("Imputed Credit.:"), "5.36");
  retype(field("Unit Price.:"), "1.2345");
  retype(reference(), "D-1");
  screenshot(std::string("journal-new-") + (messageWindowMode() ? "msgwin" : "dialogs"));
  save();
  EXPECT_TRUE(keyMode());
  ASSERT_EQ(lines(journal_).size(), 4u);
  EXPECT_EQ(lines(journal_)[1][1], " " + padded("Stationery", 30));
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
  ASSERT_TRUE(clickListLine(list(journal_), 3));
  ASSERT_TRUE(detailsMode());
  EXPECT_TRUE(usable(labelled(journal_, "Delete")));
  EXPECT_EQ(date(), "2024/08/01");
  EXPECT_EQ(time(), "08:30:00");
  EXPECT_EQ(field("Debit Acct.:")->value(), std::string("12100"));
  EXPECT_EQ(name(130), padded("Debtor One", 30));
  EXPECT_EQ(name(155), padded("Sales", 30));
  EXPECT_EQ(field("Value.:")->value(), std::string("     55.00"));
  EXPECT_EQ(reference()->value(), std::string("INV-17    "));
  retype(field("Value.:"), "60");
  retype(field("Description.:"), "Credit sale, May");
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
  ASSERT_TRUE(clickListLine(list(journal_), 1));
  press(journal_, "Delete");
  expectMessage("");
  EXPECT_TRUE(keyMode());
  EXPECT_EQ(lines(journal_).size(), 2u);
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
  click(at(journal_, 165, 130, 13, 10));
  EXPECT_EQ(field("Debit Acct.:")->value(), std::string("11000"));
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
  click(at(journal_, 165, 130, 13, 10));
  click(at(journal_, 165, 130, 13, 10));
  // A control account is no value account: the walk passes over it.
  EXPECT_EQ(field("Debit Acct.:")->value(), std::string("12100"));
  EXPECT_EQ(name(130), padded("Debtor One", 30));
  click(at(journal_, 165, 140, 13, 10));
  EXPECT_EQ(field("Debit Acct.:")->value(), std::string("10000"));
  retype(field("Credit Acct.:"), "40000");
  click(at(journal_, 180, 155, 13, 20));
  ASSERT_TRUE(mq::panel::pane_shown(mq::panel::PaneId::lookup));
  EXPECT_EQ(panel().lookup_kind, 3);
  Fl_Window* lookup =
      static_cast<Fl_Window*>(mq::panel::pane(mq::panel::PaneId::lookup).window->native());
  ASSERT_EQ(lookup->y(), 280);
  ASSERT_TRUE(clickListLine(list(lookup), 1));
  EXPECT_FALSE(mq::panel::pane_shown(mq::panel::PaneId::lookup));
  EXPECT_EQ(panel().window_state, mq::panel::kJournalState);
  EXPECT_EQ(field("Credit Acct.:")->value(), std::string("41000"));
  EXPECT_EQ(name(155), padded("Sales", 30));
  tab("Investment");
  click(at(journal_, 165, 155, 13, 10));
  EXPECT_EQ(field("Account No.:")->value(), std::string("10000"));
  EXPECT_EQ(name(155), padded("Cash at Bank", 30));
  tab("Transaction");
  retype(field("Description.:"), "Cash sale");
  retype(field("Value.:"), "7.50");
  save();
  const std::vector<std::string> saved = committedWith("Cash sale");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].substr(26, 24), ",10000,41000,00000,00000");
  EXPECT_EQ(saved[0].substr(114, 19), ",000,10000,000,000,");
}

TEST_P(Journal, CancelLeavesTheJournalAsItWasAndANewEntryStartsEmpty) {
  open();
  ASSERT_TRUE(clickListLine(list(journal_), 3));
  retype(field("Value.:"), "99.00");
  press(journal_, "Cancel");
  EXPECT_TRUE(keyMode());
  accept("15", "8", "2024");
  ASSERT_TRUE(detailsMode());
  for (const char* account : {"Debit Acct.:", "Credit Acct.:"}) {
    EXPECT_EQ(field(account)->value(), std::string("0"));
  }
  EXPECT_EQ(name(130), "");
  EXPECT_EQ(name(155), "");
  EXPECT_EQ(reference()->value(), std::string());
  EXPECT_EQ(field("Value.:")->value(), std::string());
  tab("Investment");
  EXPECT_EQ(name(155), "");
  tab("Dividend");
  EXPECT_EQ(reference()->value(), std::string());
  press(journal_, "Cancel");
  expectJournalUnchanged();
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
      tab("Investment");
      retype(field("Account No.:"), c.investment);
    }
    press(journal_, "Okay");
    expectMessage(c.message);
    EXPECT_TRUE(detailsMode());
    tab("Transaction");
    EXPECT_EQ(field("Credit Acct.:")->value(), std::string(*c.credit ? c.credit : "0"));
    press(journal_, "Cancel");
  }
  expectJournalUnchanged();
}

// An amount or a number that its field cannot hold is refused before any
// request, naming the field as the window labels it.
TEST_P(Journal, AmountsTheirFieldsCannotHoldAreRefused) {
  open();
  struct Case {
    const char* tab;
    const char* label;
    const char* typed;
    const char* named;
  };
  const Case cases[] = {
      {"Transaction", "Value.:", "10000000.0", "Value"},
      {"Transaction", "Value.:", "1.234", "Value"},
      {"Dividend", "Franked Amt.:", "10000", "Franked Amt"},
      {"Dividend", "Imputed Credit.:", "1.5.0", "Imputed Credit"},
      {"Dividend", "Unit Price.:", "1.23456", "Unit Price"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " " + c.typed);
    ASSERT_TRUE(clickListLine(list(journal_), 2));
    tab(c.tab);
    retype(field(c.label), c.typed);
    press(journal_, "Okay");
    const std::vector<std::string> fresh = taken();
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_NE(fresh[0].find(c.named), std::string::npos) << fresh[0];
    deliver();
    EXPECT_TRUE(detailsMode());
    press(journal_, "Cancel");
  }
  expectJournalUnchanged();
}

TEST_P(Journal, CompanyWithoutEntriesStartsItsFirst) {
  open(5);
  EXPECT_TRUE(lines(journal_).empty());
  ASSERT_TRUE(startEntry("30", "6", "2025"));
  transaction("10000", "40000", "First sale", "1250.00");
  save();
  ASSERT_EQ(lines(journal_).size(), 1u);
  EXPECT_EQ(date(), "2025/06/30");
}

TEST_P(Journal, PrintWindowWritesTheListingOfTheDates) {
  open();
  pressF(journal_, 3);
  Fl_Window* print = shownWindowSized(350, 140);
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->x(), 80);
  EXPECT_EQ(print->y(), 140);
  EXPECT_EQ(panel().window_substate, mq::panel::kJournalState);
  auto in = [&](int x, int y, int w) { return inputAt(print, x, y, w, 20); };
  EXPECT_EQ(
      std::string(in(100, 15, 20)->value()) + in(125, 15, 20)->value() + in(150, 15, 40)->value(),
      "01011900");
  EXPECT_EQ(
      std::string(in(100, 40, 20)->value()) + in(125, 40, 20)->value() + in(150, 40, 40)->value(),
      "31122999");
  Fl_Choice* details = static_cast<Fl_Choice*>(labelled(print, "Print Details..:"));
  EXPECT_EQ(chosen(details), "Y");

  retype(in(100, 15, 20), "1");
  retype(in(125, 15, 20), "7");
  retype(in(150, 15, 40), "2024");
  retype(in(100, 40, 20), "30");
  retype(in(125, 40, 20), "6");
  retype(in(150, 40, 40), "2024");
  press(print, "Print");
  expectMessage("Invalid selection criteria");
  EXPECT_FALSE(coretest::fileExists("B02_2025.PRT"));

  // Only the entries of the reference, in the short form.
  retype(in(125, 40, 20), "8");
  retype(in(100, 40, 20), "15");
  retype(input(print, "Reference.."), "INV-17");
  choose(details, "N");
  press(print, "Print");
  expectMessage("");
  EXPECT_EQ(shownWindowSized(350, 140), nullptr);
  EXPECT_EQ(panel().window_state, mq::panel::kJournalState);
  EXPECT_EQ(panel().window_substate, mq::panel::kLedgerWindowOpen);
  const std::string listing = coretest::readFile("B02_2025.PRT");
  EXPECT_NE(listing.find("Credit sale"), std::string::npos);
  EXPECT_EQ(listing.find("Opening sale"), std::string::npos);
  EXPECT_EQ(listing.find("Reference="), std::string::npos);

  // F3 again: the dates and the form back to their defaults, the reference
  // kept; its "Exit" goes back to the journal.
  pressF(journal_, 3);
  print = shownWindowSized(350, 140);
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(in(100, 40, 20)->value(), std::string("31"));
  EXPECT_EQ(chosen(details), "Y");
  EXPECT_EQ(input(print, "Reference..")->value(), std::string("INV-17"));
  press(print, "Exit");
  EXPECT_EQ(shownWindowSized(350, 140), nullptr);
  EXPECT_EQ(panel().window_substate, mq::panel::kLedgerWindowOpen);
  EXPECT_TRUE(keyMode());
}

// A pick in the Account Enquiry opens the entry behind the line over it,
// with the journal's list filled; leaving the journal builds the enquiry
// again, with the change, and hands the user back to it.
TEST_P(Journal, OpensAnEntryOverTheEnquiryAndGoesBack) {
  Fl_Window* enquiry = enquire(2, "41000");
  ASSERT_NE(enquiry, nullptr);
  ASSERT_EQ(lines(enquiry).size(), 3u);
  ASSERT_TRUE(clickListLine(list(enquiry), 3));
  mq::panel::PanelState& p = panel();
  EXPECT_EQ(p.window_state, mq::panel::kJournalState);
  EXPECT_EQ(p.window_substate, mq::panel::kJournalOverEnquiry);
  journal_ = shownWindowSized(625, 595);
  ASSERT_NE(journal_, nullptr);
  EXPECT_EQ(journal_->x(), 80);
  EXPECT_EQ(journal_->y(), 160);
  ASSERT_TRUE(detailsMode());
  EXPECT_EQ(field("Description.:")->value(), padded("Credit sale", 30));
  EXPECT_EQ(lines(journal_).size(), 3u);

  retype(field("Description.:"), "Credit sale, changed");
  save();
  // Its print window goes back to the journal over the enquiry.
  pressF(journal_, 3);
  ASSERT_NE(shownWindowSized(350, 140), nullptr);
  press(shownWindowSized(350, 140), "Exit");
  EXPECT_EQ(p.window_substate, mq::panel::kJournalOverEnquiry);

  press(journal_, "Exit");
  EXPECT_EQ(shownWindowSized(625, 595), nullptr);
  EXPECT_EQ(p.window_state, mq::panel::kEnquiryState);
  EXPECT_EQ(p.window_substate, mq::panel::kLedgerWindowOpen);
  EXPECT_FALSE(p.journal_over_enquiry);
  const std::vector<std::vector<std::string>> again = lines(enquiry);
  ASSERT_EQ(again.size(), 3u);
  EXPECT_NE(again[2][1].find("Credit sale, changed"), std::string::npos) << again[2][1];

  // From the menu the journal is at its own place again.
  press(enquiry, "Exit");
  journal_ = openFromLedger("General Journal", 625, 595);
  ASSERT_NE(journal_, nullptr);
  EXPECT_EQ(journal_->x(), 60);
  EXPECT_EQ(journal_->y(), 120);
  EXPECT_TRUE(keyMode());
  EXPECT_TRUE(messages().empty());
}

// A group keeps no journal: its enquiry lists the entries of several
// companies, and a pick opens none.
TEST_P(Journal, AGroupsEnquiryOpensNoEntry) {
  Fl_Window* enquiry = enquire(7, "40000");
  ASSERT_NE(enquiry, nullptr);
  ASSERT_GE(lines(enquiry).size(), 2u);
  ASSERT_TRUE(clickListLine(list(enquiry), 2));
  EXPECT_EQ(shownWindowSized(625, 595), nullptr);
  EXPECT_EQ(panel().window_state, mq::panel::kEnquiryState);
  EXPECT_FALSE(panel().journal_over_enquiry);
  // Should the enquiry hand a group's row over, the journal still opens
  // nothing and leaves the user in the enquiry.
  panel().window_state = mq::panel::kJournalState;
  panel().window_substate = mq::panel::kJournalOverEnquiry;
  panel().journal_over_enquiry = true;
  mq::panel::pane(mq::panel::PaneId::journal).open_row(4);
  EXPECT_EQ(shownWindowSized(625, 595), nullptr);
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
