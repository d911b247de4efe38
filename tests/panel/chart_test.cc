// The Chart of Accounts window and its print window, driven as a user
// drives them: through the two menus, typing, F5, F3, picks in the list and
// the buttons, every message read back through the message seam, in both
// message modes. What a save or a delete did is read where it lands: in the
// chart's data file after a commit.
#include <FL/Fl_Browser.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Spinner.H>

#include <string>
#include <vector>

#include "core/contract.h"
#include "panel/panel.h"
#include "panel/panes.h"
#include "tests/core/core_test_util.h"
#include "tests/panel/ledger_fixture.h"
#include "tests/window/window_kit.h"

namespace paneltest {
namespace {

using namespace windowkit;
using mq::panel::panel;

class Chart : public LedgerTest {
 protected:
  // The Chart of Accounts of `company`, opened from the General Ledger menu.
  void open(int company = 2) {
    openLedger(company);
    chart_ = openFromLedger("Chart Of Accounts", 625, 580);
    ASSERT_NE(chart_, nullptr);
  }

  Fl_Input* key() { return inputAt(chart_, 125, 25, 45, 20); }
  std::string keyName() { return outputAt(chart_, 185, 25, 300, 20); }
  Fl_Input* field(std::string_view label) { return input(chart_, label); }
  Fl_Choice* choice(std::string_view label) {
    return static_cast<Fl_Choice*>(labelled(chart_, label));
  }
  Fl_Spinner* spinner(std::string_view label) {
    return static_cast<Fl_Spinner*>(labelled(chart_, label));
  }
  bool keyMode() { return usable(key()) && !usable(field("Description..:")); }
  bool detailsMode() { return !usable(key()) && usable(field("Description..:")); }

  // The account typed into the key, then F5.
  void accept(std::string_view account) {
    retype(key(), account);
    pressF(chart_, 5);
  }
  // A pick of the list's line that shows `account`.
  void pick(std::string_view account) {
    const auto all = lines(chart_);
    for (size_t n = 0; n < all.size(); n++) {
      if (all[n][0] == " " + std::string(account)) {
        ASSERT_TRUE(clickListLine(list(chart_), static_cast<int>(n + 1)));
        return;
      }
    }
    FAIL() << "no line for " << account;
  }
  std::vector<std::string> accounts() {
    std::vector<std::string> numbers;
    for (const auto& l : lines(chart_)) numbers.push_back(l[0]);
    return numbers;
  }

  Fl_Window* chart_ = nullptr;
};

const std::string kFixtureChart =
    coretest::readFile(std::string(GL_FIXTURES_DIR) + "/maint/B01_2025.CSV");

TEST_P(Chart, OpensWithTheCompanysAccountsInKeyMode) {
  open();
  EXPECT_EQ(chart_->x(), 60);
  EXPECT_EQ(chart_->y(), 120);
  EXPECT_TRUE(chart_->modal());
  EXPECT_EQ(panel().window_state, mq::panel::kChartState);
  EXPECT_EQ(panel().window_substate, mq::panel::kLedgerWindowOpen);
  EXPECT_EQ(panel().accounts_filter, 1);
  const std::vector<std::vector<std::string>> shown = lines(chart_);
  ASSERT_EQ(shown.size(), 9u);
  EXPECT_EQ(shown[0], (std::vector<std::string>{" 10000", " " + padded("Cash at Bank", 30)}));
  EXPECT_EQ(shown[8], (std::vector<std::string>{" 51000", " " + padded("Purchases", 30)}));
  // Every second line on the stripe's background.
  EXPECT_EQ(std::string(list(chart_)->text(2)).substr(0, 4), "@B52");
  EXPECT_EQ(std::string(list(chart_)->text(1)).substr(0, 2), "@r");
  EXPECT_EQ(key()->value(), std::string("10000"));
  EXPECT_EQ(keyName(), padded("Cash at Bank", 30));
  EXPECT_TRUE(keyMode());
  EXPECT_TRUE(usable(list(chart_)));

  std::vector<std::string> types;
  for (int i = 0; i < choice("Flag1..:")->size() - 1; i++) {
    types.push_back(choice("Flag1..:")->menu()[i].label());
  }
  EXPECT_EQ(types, (std::vector<std::string>{"A ", "X ", "T ", "C ", "AB", "CA", "PA", "BA", "PL",
                                             "DA", "AS", "TO", "TC"}));
  EXPECT_EQ(choice("Debit/Credit..:")->size() - 1, 2);
  for (const char* heading : {"Acct No", "Description"})
    EXPECT_NE(labelled(chart_, heading), nullptr);
  EXPECT_EQ(labelOf(at(chart_, 25, 545, 575, 25)), "(F5) Accept; (F3) Print");
  EXPECT_TRUE(messages().empty());
  screenshot(std::string("chart-") + (messageWindowMode() ? "msgwin" : "dialogs"));
}

TEST_P(Chart, NewAccountIsAddedAndCommittedAsOneLine) {
  open();
  accept("13000");
  expectMessage("");
  ASSERT_TRUE(detailsMode());
  EXPECT_FALSE(usable(labelled(chart_, "Delete")));
  EXPECT_EQ(keyName(), "");
  EXPECT_EQ(field("Description..:")->value(), std::string());
  EXPECT_EQ(chosen(choice("Flag1..:")), "A ");
  EXPECT_EQ(chosen(choice("Debit/Credit..:")), "DR");
  EXPECT_EQ(spinner("Flag2..:")->value(), 1);
  EXPECT_EQ(spinner("Flag4..:")->value(), 0);
  typeInto(field("Description..:"), "Term Deposit");
  spinner("Flag2..:")->value(2);
  spinner("Flag4..:")->value(3);
  choose(choice("Debit/Credit..:"), "CR");
  retype(field("Cntrl Acct..:"), "12000");
  typeInto(field("Depreciation..:"), "5");
  typeInto(field("Unit Price..:"), "1.25");
  screenshot(std::string("chart-new-") + (messageWindowMode() ? "msgwin" : "dialogs"));
  press(chart_, "Okay");
  expectMessage("");
  EXPECT_TRUE(keyMode());
  EXPECT_EQ(accounts(),
            (std::vector<std::string>{" 10000", " 12000", " 12100", " 13000", " 20000", " 21000",
                                      " 21500", " 31000", " 41000", " 51000"}));
  // The refilled list puts the first account back into the key.
  EXPECT_EQ(key()->value(), std::string("10000"));
  commit();
  const std::vector<std::string> file = fileLines("B01_2025.CSV");
  ASSERT_EQ(file.size(), 16u);
  EXPECT_EQ(file[3],
            "02,13000,\"Term Deposit                  \",\"A \",2,1,3,\"CR\",12000,005,0001.2500");
}

TEST_P(Chart, TheHighestAccountNumberIsAccepted) {
  open(5);
  accept("59998");
  expectMessage("");
  ASSERT_TRUE(detailsMode());
  typeInto(field("Description..:"), "Suspense");
  press(chart_, "Okay");
  expectMessage("");
  commit();
  EXPECT_EQ(fileLines("B01_2025.CSV").back(),
            "05,59998,\"Suspense                      \",\"A \",1,1,0,\"DR\",00000,000,0000.0000");
}

// A heading ("X ") or a total ("C ") may go without a description.
TEST_P(Chart, HeadingsAndTotalsNeedNoDescription) {
  open();
  for (const char* type : {"X ", "C "}) {
    accept(type[0] == 'X' ? "20500" : "29999");
    choose(choice("Flag1..:"), type);
    press(chart_, "Okay");
    expectMessage("");
    EXPECT_TRUE(keyMode()) << type;
  }
  commit();
  const std::vector<std::string> file = fileLines("B01_2025.CSV");
  ASSERT_EQ(file.size(), 17u);
  EXPECT_EQ(file[4], "02,20500,\"" + padded("", 30) + "\",\"X \",1,1,0,\"DR\",00000,000,0000.0000");
  EXPECT_EQ(file[7], "02,29999,\"" + padded("", 30) + "\",\"C \",1,1,0,\"DR\",00000,000,0000.0000");
}

// An account opened by F5 or by a pick shows its values; a change saves
// them over it and keeps what the window does not change: a blank
// depreciation keeps the stored one.
TEST_P(Chart, ChangedAccountIsSavedOverItself) {
  open(5);
  accept("45000");
  expectMessage("");
  ASSERT_TRUE(detailsMode());
  EXPECT_TRUE(usable(labelled(chart_, "Delete")));
  EXPECT_EQ(keyName(), padded("Other Income", 30));
  EXPECT_EQ(field("Description..:")->value(), padded("Other Income", 30));
  EXPECT_EQ(chosen(choice("Debit/Credit..:")), "CR");
  EXPECT_EQ(field("Depreciation..:")->value(), std::string("0"));
  EXPECT_EQ(field("Unit Price..:")->value(), std::string("0002.5000"));
  retype(field("Description..:"), "Interest");
  retype(field("Depreciation..:"), "12");
  press(chart_, "Okay");
  expectMessage("");
  ASSERT_TRUE(keyMode());

  pick("45000");
  expectMessage("");
  ASSERT_TRUE(detailsMode());
  EXPECT_EQ(key()->value(), std::string("45000"));
  EXPECT_EQ(field("Depreciation..:")->value(), std::string("12"));
  retype(field("Depreciation..:"), "");
  spinner("Flag3..:")->value(4);
  press(chart_, "Okay");
  expectMessage("");
  commit();
  const std::vector<std::string> file = fileLines("B01_2025.CSV");
  ASSERT_EQ(file.size(), 15u);
  EXPECT_EQ(file[14],
            "05,45000,\"Interest                      \",\"A \",1,4,1,\"CR\",00000,012,0002.5000");
}

TEST_P(Chart, CancelLeavesTheAccountAsItWas) {
  open();
  pick("21000");
  retype(field("Description..:"), "Changed");
  press(chart_, "Cancel");
  EXPECT_TRUE(keyMode());
  accept("14000");
  press(chart_, "Cancel");
  commit();
  EXPECT_EQ(coretest::readFile("B01_2025.CSV"), kFixtureChart);
}

TEST_P(Chart, DeletedAccountIsGoneFromTheFile) {
  open();
  pick("21500");
  press(chart_, "Delete");
  expectMessage("");
  EXPECT_TRUE(keyMode());
  EXPECT_EQ(accounts().size(), 8u);
  commit();
  std::vector<std::string> expected = coretest::linesOf(kFixtureChart);
  expected.erase(expected.begin() + 5);
  EXPECT_EQ(fileLines("B01_2025.CSV"), expected);
}

// The key's arrows walk every account of the company; F5 opens the one
// shown.
TEST_P(Chart, KeyArrowsWalkTheAccountsAndF5OpensTheOneShown) {
  open();
  click(at(chart_, 170, 25, 13, 10));
  click(at(chart_, 170, 25, 13, 10));
  EXPECT_EQ(key()->value(), std::string("12100"));
  EXPECT_EQ(keyName(), padded("Debtor One", 30));
  click(at(chart_, 170, 35, 13, 10));
  EXPECT_EQ(key()->value(), std::string("12000"));
  pressF(chart_, 5);
  ASSERT_TRUE(detailsMode());
  EXPECT_EQ(field("Description..:")->value(), padded("Debtors Control", 30));
  EXPECT_EQ(field("Cntrl Acct..:")->value(), std::string("99999"));
  EXPECT_TRUE(messages().empty());
}

// The control account's arrows and look-up read other accounts into the
// core's record: the number saved is always the one the key shows, so a
// new account neither takes the number of the one read last nor
// overwrites it, and the account read is left as it was.
TEST_P(Chart, TheAccountSavedIsTheOneTheKeyShows) {
  open();
  accept("13000");
  typeInto(field("Description..:"), "Term Deposit");
  retype(field("Cntrl Acct..:"), "12100");
  click(at(chart_, 170, 165, 13, 10));  // the previous account: 12000
  EXPECT_EQ(field("Cntrl Acct..:")->value(), std::string("12000"));
  EXPECT_EQ(outputAt(chart_, 200, 155, 300, 20), padded("Debtors Control", 30));
  press(chart_, "Okay");
  expectMessage("");

  // An existing account, its control account picked in the look-up.
  pick("21000");
  retype(field("Cntrl Acct..:"), "12000");
  click(at(chart_, 185, 155, 13, 20));
  ASSERT_TRUE(mq::panel::pane_shown(mq::panel::PaneId::lookup));
  Fl_Window* lookup =
      static_cast<Fl_Window*>(mq::panel::pane(mq::panel::PaneId::lookup).window->native());
  ASSERT_TRUE(clickListLine(list(lookup), 1));
  EXPECT_FALSE(mq::panel::pane_shown(mq::panel::PaneId::lookup));
  EXPECT_EQ(panel().window_state, mq::panel::kChartState);
  EXPECT_EQ(field("Cntrl Acct..:")->value(), std::string("12000"));
  press(chart_, "Okay");
  expectMessage("");
  commit();
  std::vector<std::string> expected = coretest::linesOf(kFixtureChart);
  expected[4] =
      "02,21000,\"Creditors                     \",\"A \",1,1,1,\"CR\",12000,000,0000.0000";
  expected.insert(expected.begin() + 3,
                  "02,13000,\"Term Deposit                  \",\"A \",1,1,0,\"DR\",12000,000,"
                  "0000.0000");
  EXPECT_EQ(fileLines("B01_2025.CSV"), expected);
}

// Every refusal says why, leaves the window in its mode with what was
// typed, and changes nothing.
TEST_P(Chart, RefusalsSayWhyAndChangeNothing) {
  open();
  struct Case {
    const char* name;
    const char* open;     // the account accepted by F5 (nothing for a key check)
    const char* control;  // typed over the control account, when given
    const char* description;
    bool remove;
    const char* message;
    bool staysInDetails;
  };
  const Case cases[] = {
      {"above the highest", "59999", nullptr, nullptr, false, "Account No must be less than 59999",
       false},
      {"no number", "0", nullptr, nullptr, false, "Please enter an Account No", false},
      {"no description", "13000", nullptr, "", false, "Please enter a description", true},
      {"its own control", "21000", "21000", nullptr, false,
       "Control account cannot refer to itself", true},
      {"control that is none", "21000", "10000", nullptr, false, "Invalid Control Account", true},
      {"control not in the chart", "21000", "15000", nullptr, false, "Invalid Control Account",
       true},
      {"control with sub accounts made none", "12000", "0", nullptr, false,
       "Sub Accounts still atached to this Control Account", true},
      {"control with sub accounts deleted", "12000", nullptr, nullptr, true,
       "Cannot delete a controlling account with children", true},
      {"account in the journal deleted", "51000", nullptr, nullptr, true,
       "Account has active transactions", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    accept(c.open);
    if (!c.staysInDetails) {
      expectMessage(c.message);
      EXPECT_TRUE(keyMode());
      EXPECT_EQ(key()->value(), std::string(c.open));
      continue;
    }
    expectMessage("");
    ASSERT_TRUE(detailsMode());
    if (c.control) retype(field("Cntrl Acct..:"), c.control);
    if (c.description) retype(field("Description..:"), c.description);
    press(chart_, c.remove ? "Delete" : "Okay");
    expectMessage(c.message);
    EXPECT_TRUE(detailsMode());
    if (c.control) {
      EXPECT_EQ(field("Cntrl Acct..:")->value(), std::string(c.control));
    }
    press(chart_, "Cancel");
  }
  commit();
  EXPECT_EQ(coretest::readFile("B01_2025.CSV"), kFixtureChart);
}

// A unit price or a depreciation that its field cannot hold is refused
// before any request, naming the field.
TEST_P(Chart, NumbersTheirFieldsCannotHoldAreRefused) {
  open();
  for (const char* price : {"12345.5", "1.23456", "1.2.3"}) {
    SCOPED_TRACE(price);
    pick("21000");
    retype(field("Unit Price..:"), price);
    press(chart_, "Okay");
    const std::vector<std::string> fresh = taken();
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_NE(fresh[0].find("Unit Price"), std::string::npos) << fresh[0];
    deliver();
    EXPECT_TRUE(detailsMode());
    press(chart_, "Cancel");
  }
  commit();
  EXPECT_EQ(coretest::readFile("B01_2025.CSV"), kFixtureChart);
}

TEST_P(Chart, PrintWindowWritesTheListingOfTheRange) {
  open();
  pressF(chart_, 3);
  Fl_Window* print = shownWindowSized(300, 80);
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->x(), 80);
  EXPECT_EQ(print->y(), 140);
  EXPECT_EQ(panel().window_substate, mq::panel::kChartState);
  Fl_Input* start = input(print, "Start Account No..:");
  Fl_Input* end = input(print, "End Account No..:");
  EXPECT_EQ(start->value(), std::string("1"));
  EXPECT_EQ(end->value(), std::string("99999"));

  retype(start, "30000");
  retype(end, "20000");
  press(print, "Print");
  expectMessage("Starrt Acct cannot be larger than end account");
  EXPECT_FALSE(coretest::fileExists("B01_2025.PRT"));
  EXPECT_NE(shownWindowSized(300, 80), nullptr);

  retype(start, "20000");
  retype(end, "29999");
  press(print, "Print");
  expectMessage("");
  EXPECT_EQ(shownWindowSized(300, 80), nullptr);
  EXPECT_EQ(panel().window_state, mq::panel::kChartState);
  EXPECT_EQ(panel().window_substate, mq::panel::kLedgerWindowOpen);
  const std::string listing = coretest::readFile("B01_2025.PRT");
  EXPECT_NE(listing.find("Creditors"), std::string::npos);
  EXPECT_EQ(listing.find("Cash at Bank"), std::string::npos);

  // Its "Exit" goes back to the chart, which F3 opens it over again.
  pressF(chart_, 3);
  ASSERT_NE(shownWindowSized(300, 80), nullptr);
  press(shownWindowSized(300, 80), "Exit");
  EXPECT_EQ(shownWindowSized(300, 80), nullptr);
  EXPECT_EQ(panel().window_substate, mq::panel::kLedgerWindowOpen);
  EXPECT_TRUE(keyMode());
}

// A group's chart is only printed: "Chart Of Accounts" opens the print
// window over the General Ledger menu, and a print or its "Exit" hands the
// user back to that menu.
TEST_P(Chart, GroupGetsThePrintWindowAlone) {
  openLedger(7);
  for (const char* leave : {"Print", "Exit"}) {
    SCOPED_TRACE(leave);
    Fl_Window* print = openFromLedger("Chart Of Accounts", 300, 80);
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(shownWindowSized(625, 580), nullptr);
    EXPECT_EQ(panel().window_state, mq::panel::kChartState);
    EXPECT_EQ(input(print, "End Account No..:")->value(), std::string("99999"));
    press(print, leave);
    expectMessage("");
    EXPECT_EQ(shownWindowSized(300, 80), nullptr);
    EXPECT_EQ(panel().window_state, mq::panel::kLedgerMenuState);
  }
  EXPECT_TRUE(coretest::fileExists("B01_2025.PRT"));
  // The menu is the user's again: its "Exit" leaves it at once.
  press(ledgerMenu(), "Exit");
  EXPECT_EQ(ledgerMenu(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothModes, Chart,
                         ::testing::Values(mq::panel::MessageMode::toolkit,
                                           mq::panel::MessageMode::window),
                         modeName);

}  // namespace
}  // namespace paneltest
