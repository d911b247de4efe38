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
#include "panel/chart_print_window.h"
#include "panel/chart_window.h"
#include "panel/ledger_menu.h"
#include "panel/lookup_window.h"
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
  static mq::ui::Form& f() { return mq::panel::chart_window(); }
  static mq::ui::Form& print() { return mq::panel::chart_print_window(); }

  // The Chart of Accounts of `company`, opened from the General Ledger menu.
  void open(int company = 2) {
    openLedger(company);
    openFromLedger("chart");
    ASSERT_TRUE(isShown(f()));
  }

  std::string key() { return textOf(f(), "account"); }
  std::string keyName() { return textOf(f(), "accountName"); }
  std::string text(std::string_view name) { return textOf(f(), name); }
  void type(std::string_view name, std::string_view text) { retype(f(), name, text); }
  void press(std::string_view button) { clickOn(f(), button); }
  Fl_Spinner* spinner(std::string_view name) { return named<Fl_Spinner>(f(), name); }
  bool usableNow(std::string_view name) { return usable(named(f(), name)); }
  bool keyMode() { return usableNow("account") && !usableNow("description"); }
  bool detailsMode() { return !usableNow("account") && usableNow("description"); }

  // The account typed into the key, then F5.
  void accept(std::string_view account) {
    type("account", account);
    pressF(f(), 5);
  }
  // A pick of the list's line that shows `account`.
  void pick(std::string_view account) {
    const auto all = lines(f());
    for (size_t n = 0; n < all.size(); n++) {
      if (all[n][0] == " " + std::string(account)) {
        ASSERT_TRUE(clickListLine(list(f()), static_cast<int>(n + 1)));
        return;
      }
    }
    FAIL() << "no line for " << account;
  }
  std::vector<std::string> accounts() {
    std::vector<std::string> numbers;
    for (const auto& l : lines(f())) numbers.push_back(l[0]);
    return numbers;
  }
};

const std::string kFixtureChart =
    coretest::readFile(std::string(GL_FIXTURES_DIR) + "/maint/B01_2025.CSV");

// Where the Chart of Accounts and its print window put their widgets.
TEST_P(Chart, LayoutPlacesEveryWidget) {
  open();
  const Placed chart[] = {
      {"keyFrame", "", 25, 15, 575, 40},
      {"account", "Account No...", 125, 25, 45, 20},
      {"accountNext", "@-38>", 170, 25, 13, 10},
      {"accountPrevious", "@-38<", 170, 35, 13, 10},
      {"accountName", "", 185, 25, 300, 20},
      {"exit", "Exit", 540, 25, 50, 20},
      {"detailFrame", "", 25, 70, 575, 175},
      {"description", "Description..:", 125, 80, 300, 20},
      {"flag1", "Flag1..:", 125, 105, 45, 20},
      {"flag2", "Flag2..:", 220, 105, 35, 20},
      {"flag3", "Flag3..:", 305, 105, 35, 20},
      {"flag4", "Flag4..:", 390, 105, 35, 20},
      {"side", "Debit/Credit..:", 125, 130, 45, 20},
      {"control", "Cntrl Acct..:", 125, 155, 45, 20},
      {"controlNext", "@-38>", 170, 155, 13, 10},
      {"controlPrevious", "@-38<", 170, 165, 13, 10},
      {"controlLookup", "?", 185, 155, 13, 20},
      {"controlName", "", 200, 155, 300, 20},
      {"depreciation", "Depreciation..:", 125, 180, 55, 20},
      {"unitPrice", "Unit Price..:", 125, 205, 100, 20},
      {"cancel", "Cancel", 415, 205, 50, 20},
      {"delete", "Delete", 475, 205, 50, 20},
      {"okay", "Okay", 535, 205, 50, 20},
      {"numberHeading", "Acct No", 25, 255, 70, 15},
      {"descriptionHeading", "Description", 95, 255, 510, 15},
      {"list", "", 25, 272, 575, 265},
      {"footer", "(F5) Accept; (F3) Print", 25, 545, 575, 25},
  };
  expectPlaced(f(), {60, 120, 625, 580}, chart);
  pressF(f(), 3);
  ASSERT_TRUE(isShown(print()));
  const Placed printing[] = {
      {"start", "Start Account No..:", 135, 15, 45, 20},
      {"end", "End Account No..:", 135, 40, 45, 20},
      {"print", "Print", 235, 15, 50, 20},
      {"exit", "Exit", 235, 40, 50, 20},
  };
  expectPlaced(print(), {80, 140, 300, 80}, printing);
}

TEST_P(Chart, OpensWithTheCompanysAccountsInKeyMode) {
  open();
  EXPECT_TRUE(windowOf(f())->modal());
  EXPECT_EQ(panel().window_state, mq::panel::kChartState);
  EXPECT_EQ(panel().window_substate, mq::panel::kLedgerWindowOpen);
  EXPECT_EQ(panel().accounts_filter, 1);
  const std::vector<std::vector<std::string>> shown = lines(f());
  ASSERT_EQ(shown.size(), 9u);
  EXPECT_EQ(shown[0], (std::vector<std::string>{" 10000", " " + padded("Cash at Bank", 30)}));
  EXPECT_EQ(shown[8], (std::vector<std::string>{" 51000", " " + padded("Purchases", 30)}));
  // Every second line on the stripe's background.
  EXPECT_EQ(std::string(list(f())->text(2)).substr(0, 4), "@B52");
  EXPECT_EQ(std::string(list(f())->text(1)).substr(0, 2), "@r");
  EXPECT_EQ(key(), std::string("10000"));
  EXPECT_EQ(keyName(), padded("Cash at Bank", 30));
  EXPECT_TRUE(keyMode());
  EXPECT_TRUE(usable(list(f())));

  std::vector<std::string> types;
  auto* flag1 = named<Fl_Choice>(f(), "flag1");
  for (int i = 0; i < flag1->size() - 1; i++) types.push_back(flag1->menu()[i].label());
  EXPECT_EQ(types, (std::vector<std::string>{"A ", "X ", "T ", "C ", "AB", "CA", "PA", "BA", "PL",
                                             "DA", "AS", "TO", "TC"}));
  EXPECT_EQ(named<Fl_Choice>(f(), "side")->size() - 1, 2);
  EXPECT_TRUE(messages().empty());
  screenshot(std::string("chart-") + (messageWindowMode() ? "msgwin" : "dialogs"));
}

TEST_P(Chart, NewAccountIsAddedAndCommittedAsOneLine) {
  open();
  accept("13000");
  expectMessage("");
  ASSERT_TRUE(detailsMode());
  EXPECT_FALSE(usableNow("delete"));
  EXPECT_EQ(keyName(), "");
  EXPECT_EQ(text("description"), std::string());
  EXPECT_EQ(chosen(f(), "flag1"), "A ");
  EXPECT_EQ(chosen(f(), "side"), "DR");
  EXPECT_EQ(spinner("flag2")->value(), 1);
  EXPECT_EQ(spinner("flag4")->value(), 0);
  type("description", "Term Deposit");
  spinner("flag2")->value(2);
  spinner("flag4")->value(3);
  choose(f(), "side", "CR");
  type("control", "12000");
  type("depreciation", "5");
  type("unitPrice", "1.25");
  screenshot(std::string("chart-new-") + (messageWindowMode() ? "msgwin" : "dialogs"));
  press("okay");
  expectMessage("");
  EXPECT_TRUE(keyMode());
  EXPECT_EQ(accounts(),
            (std::vector<std::string>{" 10000", " 12000", " 12100", " 13000", " 20000", " 21000",
                                      " 21500", " 31000", " 41000", " 51000"}));
  // The refilled list puts the first account back into the key.
  EXPECT_EQ(key(), std::string("10000"));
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
  type("description", "Suspense");
  press("okay");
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
    choose(f(), "flag1", type);
    press("okay");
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
  EXPECT_TRUE(usableNow("delete"));
  EXPECT_EQ(keyName(), padded("Other Income", 30));
  EXPECT_EQ(text("description"), padded("Other Income", 30));
  EXPECT_EQ(chosen(f(), "side"), "CR");
  EXPECT_EQ(text("depreciation"), std::string("0"));
  EXPECT_EQ(text("unitPrice"), std::string("0002.5000"));
  type("description", "Interest");
  type("depreciation", "12");
  press("okay");
  expectMessage("");
  ASSERT_TRUE(keyMode());

  pick("45000");
  expectMessage("");
  ASSERT_TRUE(detailsMode());
  EXPECT_EQ(key(), std::string("45000"));
  EXPECT_EQ(text("depreciation"), std::string("12"));
  type("depreciation", "");
  spinner("flag3")->value(4);
  press("okay");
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
  type("description", "Changed");
  press("cancel");
  EXPECT_TRUE(keyMode());
  accept("14000");
  press("cancel");
  commit();
  EXPECT_EQ(coretest::readFile("B01_2025.CSV"), kFixtureChart);
}

TEST_P(Chart, DeletedAccountIsGoneFromTheFile) {
  open();
  pick("21500");
  press("delete");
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
  press("accountNext");
  press("accountNext");
  EXPECT_EQ(key(), std::string("12100"));
  EXPECT_EQ(keyName(), padded("Debtor One", 30));
  press("accountPrevious");
  EXPECT_EQ(key(), std::string("12000"));
  pressF(f(), 5);
  ASSERT_TRUE(detailsMode());
  EXPECT_EQ(text("description"), padded("Debtors Control", 30));
  EXPECT_EQ(text("control"), std::string("99999"));
  EXPECT_TRUE(messages().empty());
}

// The name beside the control account is that account's: as the account is
// read, and as a number typed into it is left; none for a number the
// company does not have.
TEST_P(Chart, TheControlAccountsNameIsItsOwn) {
  open();
  pick("12100");
  EXPECT_EQ(text("control"), "12000");
  EXPECT_EQ(text("controlName"), padded("Debtors Control", 30));
  type("control", "21000");
  type("description", "Debtor One");
  EXPECT_EQ(text("controlName"), padded("Creditors", 30));
  type("control", "15000");
  type("description", "Debtor One");
  EXPECT_EQ(text("controlName"), "");
  press("cancel");
  pick("10000");
  EXPECT_EQ(text("control"), "0");
  EXPECT_EQ(text("controlName"), "");
  press("cancel");
  commit();
  EXPECT_EQ(coretest::readFile("B01_2025.CSV"), kFixtureChart);
}

// The control account's arrows and look-up read other accounts into the
// core's record: the number saved is always the one the key shows, so a
// new account neither takes the number of the one read last nor
// overwrites it, and the account read is left as it was.
TEST_P(Chart, TheAccountSavedIsTheOneTheKeyShows) {
  open();
  accept("13000");
  type("description", "Term Deposit");
  type("control", "12100");
  press("controlPrevious");  // 12000
  EXPECT_EQ(text("control"), std::string("12000"));
  EXPECT_EQ(text("controlName"), padded("Debtors Control", 30));
  press("okay");
  expectMessage("");

  // An existing account, its control account picked in the look-up.
  pick("21000");
  type("control", "12000");
  press("controlLookup");
  ASSERT_TRUE(isShown(mq::panel::lookup_window()));
  ASSERT_TRUE(clickListLine(list(mq::panel::lookup_window()), 1));
  EXPECT_FALSE(isShown(mq::panel::lookup_window()));
  EXPECT_EQ(panel().window_state, mq::panel::kChartState);
  EXPECT_EQ(text("control"), std::string("12000"));
  press("okay");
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
      EXPECT_EQ(key(), std::string(c.open));
      continue;
    }
    expectMessage("");
    ASSERT_TRUE(detailsMode());
    if (c.control) type("control", c.control);
    if (c.description) type("description", c.description);
    press(c.remove ? "delete" : "okay");
    expectMessage(c.message);
    EXPECT_TRUE(detailsMode());
    if (c.control) {
      EXPECT_EQ(text("control"), std::string(c.control));
    }
    press("cancel");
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
    type("unitPrice", price);
    press("okay");
    const std::vector<std::string> fresh = taken();
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_NE(fresh[0].find("Unit Price"), std::string::npos) << fresh[0];
    deliver();
    EXPECT_TRUE(detailsMode());
    press("cancel");
  }
  commit();
  EXPECT_EQ(coretest::readFile("B01_2025.CSV"), kFixtureChart);
}

// A number input takes no minus sign and nothing past its width: the
// depreciation's fourth digit rings the bell, where it was taken as 100
// for 1000; a minus is refused with a message naming the input; a paste
// past the width is refused whole.
TEST_P(Chart, NumbersTakeNoMinusAndNothingPastTheirWidth) {
  open();
  pick("21000");
  type("depreciation", "");
  typeKeys(windowOf(f()), "1000");
  EXPECT_EQ(text("depreciation"), "100");
  EXPECT_EQ(rang(), std::vector<std::string>{"Depreciation takes at most 3 characters"});
  type("control", "");
  typeKeys(windowOf(f()), "-1");
  EXPECT_EQ(text("control"), "1");
  expectMessage("Cntrl Acct cannot be negative");
  type("unitPrice", "");
  ASSERT_TRUE(pasteFromOtherProgram(windowOf(f()), "-1.5"));
  expectMessage("Unit Price cannot be negative");
  ASSERT_TRUE(pasteFromOtherProgram(windowOf(f()), "1234.56789"));
  expectMessage("Unit Price takes at most 9 characters");
  EXPECT_EQ(text("unitPrice"), "");
  EXPECT_TRUE(rang().empty());
  press("cancel");
  commit();
  EXPECT_EQ(coretest::readFile("B01_2025.CSV"), kFixtureChart);
}

TEST_P(Chart, PrintWindowWritesTheListingOfTheRange) {
  open();
  pressF(f(), 3);
  ASSERT_TRUE(isShown(print()));
  EXPECT_TRUE(windowOf(print())->modal());
  EXPECT_EQ(panel().window_substate, mq::panel::kChartState);
  EXPECT_EQ(textOf(print(), "start"), "1");
  EXPECT_EQ(textOf(print(), "end"), "99999");

  retype(print(), "start", "30000");
  retype(print(), "end", "20000");
  clickOn(print(), "print");
  expectMessage("Starrt Acct cannot be larger than end account");
  EXPECT_FALSE(coretest::fileExists("B01_2025.PRT"));
  EXPECT_TRUE(isShown(print()));

  retype(print(), "start", "20000");
  retype(print(), "end", "29999");
  clickOn(print(), "print");
  expectMessage("");
  EXPECT_FALSE(isShown(print()));
  EXPECT_EQ(panel().window_state, mq::panel::kChartState);
  EXPECT_EQ(panel().window_substate, mq::panel::kLedgerWindowOpen);
  const std::string listing = coretest::readFile("B01_2025.PRT");
  EXPECT_NE(listing.find("Creditors"), std::string::npos);
  EXPECT_EQ(listing.find("Cash at Bank"), std::string::npos);

  // Its "Exit" goes back to the chart, which F3 opens it over again.
  pressF(f(), 3);
  ASSERT_TRUE(isShown(print()));
  clickOn(print(), "exit");
  EXPECT_FALSE(isShown(print()));
  EXPECT_EQ(panel().window_substate, mq::panel::kLedgerWindowOpen);
  EXPECT_TRUE(keyMode());
}

// A group's chart is only printed: "Chart Of Accounts" opens the print
// window over the General Ledger menu, and a print or its "Exit" hands the
// user back to that menu.
TEST_P(Chart, GroupGetsThePrintWindowAlone) {
  openLedger(7);
  for (const char* leave : {"print", "exit"}) {
    SCOPED_TRACE(leave);
    openFromLedger("chart");
    ASSERT_TRUE(isShown(print()));
    EXPECT_FALSE(isShown(f()));
    EXPECT_EQ(panel().window_state, mq::panel::kChartState);
    EXPECT_EQ(textOf(print(), "end"), "99999");
    clickOn(print(), leave);
    expectMessage("");
    EXPECT_FALSE(isShown(print()));
    EXPECT_EQ(panel().window_state, mq::panel::kLedgerMenuState);
  }
  EXPECT_TRUE(coretest::fileExists("B01_2025.PRT"));
  // The menu is the user's again: its "Exit" leaves it at once.
  clickOn(mq::panel::ledger_menu(), "exit");
  EXPECT_EQ(ledgerMenu(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothModes, Chart,
                         ::testing::Values(mq::panel::MessageMode::toolkit,
                                           mq::panel::MessageMode::window),
                         modeName);

}  // namespace
}  // namespace paneltest
