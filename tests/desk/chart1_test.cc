// The chart of accounts form and its print dialog, opened from the main
// window's "Chart Of Accounts" as a user opens them, and driven with keys,
// clicks on rows, the up-downs and the buttons; every message read back
// through the message seam.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/contract.h"
#include "desk/forms.h"
#include "desk/unit0.h"
#include "tests/desk/desk_window_util.h"
#include "tests/window/window_kit.h"

namespace mq::desk {
namespace {

using namespace windowkit;
using coretest::pad;
using desktest::fl;

// This is the sidebar node that opens the chart; clickSidebar waits until the tree has placed it
// before clicking its middle.
constexpr int kChartNode = 2;

// This fixture covers the chart form: its widgets by name, opening it through the main window, and
// views of its list, details and mode that tests compare as plain strings.
class Chart : public desktest::FormSteps {
 protected:
  // Every FormSteps step (edit, press, click, spin, clickRow) resolves widgets through this form,
  // so all of them act on the chart.
  ui::Form& form() override { return Coa1().form(); }
  ui::Choice& combo(const char* name) { return form().choice(name); }

  // The chart opened from the main window for company or group `company`;
  // `inside` runs while it is up, and the form is closed after it if it is
  // still up.
  void openChart(const char* company, std::function<void()> inside) {
    // The company is set on the main form before the click, so the chart opens for it; the title
    // then starts with it, as in "02 Chart Of Accounts".
    men1().form().input("company_no").setValue(company);
    // The chart comes up modally from the sidebar click, and `inside` runs as its modal body.
    desktest::whileOpen(
        Coa1().window(), [] { desktest::clickSidebar(kChartNode); }, [&](Fl_Window*) { inside(); });
  }
  // F5 takes the typed key. The tests show it either refuses the key with a message and stays in
  // key mode, or opens the details.
  void enter(const char* acctNo) {
    retype(edit("key_acctno"), acctNo);
    press(5);
  }
  // Each row has three cells joined by "|". The first cell is the table row number, matching
  // b01_recNo (row "014" is record 14, "005" is record 5), then the account number and the
  // description padded to 30.
  std::vector<std::string> rows() { return shownRows(3); }
  // The account's details as the form shows them.
  std::string details() {
    // A combo with nothing chosen has a value below zero and is shown as "-".
    auto chosen = [&](const char* name) {
      return combo(name).value() < 0 ? std::string("-") : combo(name).text(combo(name).value());
    };
    // The flag2, flag3 and flag4 edits are joined with no separator. So "Cash at
    // Bank|-|111|-|0|0|0000.0000" reads: description, flag1, flags 1 1 1, balance indicator,
    // control account 0, depreciation 0, unit price.
    return edit("description").value() + "|" + chosen("flag1_Combo") + "|" + edit("flag2").value() +
           edit("flag3").value() + edit("flag4").value() + "|" + chosen("BalanceIndicator_Combo") +
           "|" + edit("cntlacctno").value() + "|" + edit("depreciation").value() + "|" +
           edit("unitprice").value();
  }
  // In key mode only the key edit and the list take input. flag2_spinner is the one spinner
  // checked here.
  bool inKeyMode() {
    return usableNow("key_acctno") && !usableNow("description") && !usableNow("flag2_spinner") &&
           !usableNow("bSave") && !usableNow("bDelete") && !usableNow("bCancel") &&
           usableNow("ListView");
  }
  // Every used row of the core's account table, as stored images, so a test can compare the whole
  // table before and after a step.
  std::vector<std::string> table() { return desktest::tableRows(core::state().B01_Table); }
};

TEST_F(Chart, OpensOnTheCompanysFirstAccountWithItsAccountsListed) {
  openChart("2", [&] {
    EXPECT_EQ(Coa1().window().screenBounds(), (ui::Bounds{100, 100, 615, 640}));
    EXPECT_EQ(Coa1().window().title(), "02 Chart Of Accounts");
    EXPECT_EQ(rows(), (std::vector<std::string>{
                          "014|10000|" + pad("Cash at Bank", 30),
                          "015|30000|" + pad("Capital", 30),
                          "016|31000|" + pad("Retained Profits", 30),
                          "017|40000|" + pad("Consulting Income", 30),
                          "018|59000|" + pad("NET PROFIT", 30),
                      }));
    EXPECT_EQ(edit("key_acctno").value(), "10000");
    EXPECT_TRUE(form().widget("key_acctno").hasFocus());
    EXPECT_TRUE(inKeyMode());
    // The first account in the disabled details; the combos, refilled,
    // show nothing.
    EXPECT_EQ(details(), "Cash at Bank|-|111|-|0|0|0000.0000");
    // The first list row "014|10000" is the record shown, so the record number is 14.
    EXPECT_EQ(unit0().b01_recNo, 14);
    EXPECT_EQ(unit0().b01_AllAccts, 1);
    screenshot("chart_of_accounts");
  });
  // Opening a company that has accounts raises no message at all.
  EXPECT_TRUE(messages.asked().empty());
}

TEST_F(Chart, AKeyIsAnAccountNumberFrom10000To59998AndANewAccountStartsFromItsRange) {
  // Each case types a key at F5. Keys below 10000 (including empty) or above 59998 are refused. An
  // accepted unknown key opens blank details with flag1 "A " and flags 110, and its balance
  // indicator follows its number: DR for 25500 and 59998, CR for 15000, 35500 and 45000.
  struct Case {
    const char* typed;
    const char* told;     // "" when the key is taken
    const char* details;  // what the form then shows
    bool exists;
  } cases[] = {
      {"9999", "Account No must be greater than 9999", "", false},
      {"", "Account No must be greater than 9999", "", false},
      {"59999", "Account No must be less than 59999", "", false},
      {"59998", "", "|A |110|DR|0|0|0000.0000", false},
      {"35000", "", "Drawings|DA|111|DR|0|0|0000.0000", true},
      {"35500", "", "|A |110|CR|0|0|0000.0000", false},
      {"15000", "", "|A |110|CR|0|0|0000.0000", false},
      {"25500", "", "|A |110|DR|0|0|0000.0000", false},
      {"45000", "", "|A |110|CR|0|0|0000.0000", false},
      {"11100", "", "Debtors Control|A |111|DR|99999|0|0000.0000", true},
  };
  openChart("1", [&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.typed);
      enter(c.typed);
      // An empty `told` means the key was taken, so the checks below inspect details mode.
      if (*c.told) {
        expectTold({c.told});
        EXPECT_TRUE(inKeyMode());
        continue;
      }
      EXPECT_TRUE(messages.asked().empty());
      EXPECT_EQ(details(), c.details);
      // newRecord is set only for a key that no account holds, such as 59998; 35000 holds
      // Drawings, so it is an existing record.
      EXPECT_EQ(unit0().newRecord, !c.exists);
      EXPECT_FALSE(usableNow("key_acctno"));
      EXPECT_FALSE(usableNow("ListView"));
      EXPECT_TRUE(usableNow("bSave"));
      EXPECT_TRUE(usableNow("flag4_spinner"));
      EXPECT_TRUE(form().widget("description").hasFocus());
      // Only an account that exists can be deleted.
      EXPECT_EQ(usableNow("bDelete"), c.exists);
      // Cancel leaves the details and restores key mode for the next case.
      click("bCancel");
      EXPECT_TRUE(inKeyMode());
    }
  });
}

TEST_F(Chart, TheLayoutFlagsStepWithinTheirBounds) {
  openChart("1", [&] {
    enter("35500");
    struct Step {
      const char* spinner;
      int direction;
      const char* flags;  // flag2 flag3 flag4 after the step
    } steps[] = {
        {"flag4_spinner", -1, "110"}, {"flag4_spinner", +1, "111"}, {"flag4_spinner", -1, "110"},
        {"flag3_spinner", -1, "110"}, {"flag2_spinner", +1, "210"}, {"flag2_spinner", +1, "310"},
        {"flag2_spinner", +1, "410"}, {"flag2_spinner", +1, "410"}, {"flag3_spinner", +1, "420"},
    };
    // Starting from 110 on new account 35500: flag4 steps between 0 and 1, flag3 does not go below
    // 1, and flag2 climbs from 1 to 4 and stays at 4 on a further up.
    for (const Step& s : steps) {
      spin(s.spinner, s.direction);
      EXPECT_EQ(edit("flag2").value() + edit("flag3").value() + edit("flag4").value(), s.flags)
          << s.spinner << " " << s.direction;
      // A spinner's name starts with its five-letter edit name ("flag4_spinner" gives "flag4"),
      // and that edit must hold focus after each step.
      const std::string flag = std::string(s.spinner).substr(0, 5);
      EXPECT_TRUE(form().widget(flag).hasFocus()) << flag;
    }
    // The flags are changed by their up-downs alone.
    EXPECT_TRUE(edit("flag2").readOnly());
  });
}

TEST_F(Chart, ANewAccountIsSavedForTheCompanyAndListed) {
  openChart("1", [&] {
    enter("35500");
    retype(edit("description"), "Sundry Income");
    // Choice 6 is "PA", which shows in the stored image right after the padded description.
    combo("flag1_Combo").setValue(6);  // "PA"
    spin("flag2_spinner", +1);
    spin("flag4_spinner", +1);
    combo("BalanceIndicator_Combo").setValue(1);
    retype(edit("depreciation"), "5");
    retype(edit("unitprice"), "1.5");
    screenshot("chart_new_account");
    click("bSave");
    EXPECT_TRUE(messages.asked().empty()) << ::testing::PrintToString(messages.texts());
    EXPECT_TRUE(inKeyMode());
    EXPECT_EQ(rows().size(), 14u);
    EXPECT_EQ(rows()[10], "011|35500|" + pad("Sundry Income", 30));
    // The list starts again at the company's first account.
    EXPECT_EQ(edit("key_acctno").value(), "10000");
  });
  // Account 35500 of company 1 is found at table row 11, after the form has closed.
  ASSERT_EQ(core::mq_findAcct(35500, 1), 11);
  // The stored image holds company "01", the account number, the description padded to 30, "PA",
  // flags "211", "CR", and then the numeric fields at fixed widths.
  EXPECT_EQ(core::state().B01_Table.rowImage(11),
            "0135500" + pad("Sundry Income", 30) + "PA211CR000000050001.5000");
}

// A number field takes no minus sign and nothing past its width: the
// depreciation's third digit rings the bell, a minus is refused with a
// message naming the field, and so is a paste past the width, whole.
TEST_F(Chart, ANumberFieldTakesNoMinusAndNothingPastItsWidth) {
  openChart("1", [&] {
    clickRow(5);  // 12000 Clearing
    // Typing "" brings the edit into view and empties it, so the raw keys below go into it.
    type("depreciation", "");
    // Depreciation takes 2 characters, so "100" keeps "10" and the third digit only rings the
    // bell.
    typeKeys(win(), "100");
    EXPECT_EQ(edit("depreciation").value(), "10");
    EXPECT_EQ(messages.bells(),
              std::vector<std::string>{"Depreciation takes at most 2 characters"});
    type("cntlacctno", "");
    typeKeys(win(), "-11100");
    // Only the minus is refused; the digits typed after it are kept.
    EXPECT_EQ(edit("cntlacctno").value(), "11100");
    expectTold({"Control Acct cannot be negative"});
    type("unitprice", "");
    ASSERT_TRUE(pasteFromOtherProgram(win(), "-1.5"));
    expectTold({"Unit Price cannot be negative"});
    // A paste past the 9-character width is refused whole and leaves the edit empty, as checked
    // below.
    ASSERT_TRUE(pasteFromOtherProgram(win(), "12345.67891"));
    expectTold({"Unit Price takes at most 9 characters"});
    EXPECT_EQ(edit("unitprice").value(), "");
    click("bCancel");
  });
}

TEST_F(Chart, AnAccountChangedIsSavedInItsPlace) {
  openChart("1", [&] {
    clickRow(5);  // 12000 Clearing
    // The record number follows the clicked line's "005".
    EXPECT_EQ(unit0().b01_recNo, 5);
    retype(edit("description"), "Clearing Account");
    retype(edit("cntlacctno"), "11100");
    click("bSave");
    EXPECT_TRUE(messages.asked().empty()) << ::testing::PrintToString(messages.texts());
    EXPECT_EQ(rows()[4], "005|12000|" + pad("Clearing Account", 30));
  });
  // The first 37 characters of the image are company "01", account "12000" and the description
  // padded to 30.
  EXPECT_EQ(core::state().B01_Table.rowImage(5).substr(0, 37),
            "0112000Clearing Account              ");
  // The control account is stored as 5 characters from position 44.
  EXPECT_EQ(core::state().B01_Table.rowImage(5).substr(44, 5), "11100");
}

// Each case enters an account, retypes some edits and clicks Save. The refusal must leave the
// table untouched and the form in details mode, and Cancel clears it for the next case.
TEST_F(Chart, ASaveThatFailsItsChecksSaysWhyAndChangesNothing) {
  struct Case {
    const char* account;  // typed at F5
    desktest::Typed typed;
    const char* told;
  } cases[] = {
      {"12000", {{"description", ""}}, "Please entera description"},
      {"35500", {{"description", " "}}, "Please entera description"},
      {"12000", {{"cntlacctno", "12000"}}, "Control Account cannot refer to itself"},
      {"12000", {{"cntlacctno", "10000"}}, "Control Account does not exist"},
      {"35500",
       {{"description", "New"}, {"cntlacctno", "12345"}},
       "Control Account does not exist"},
      {"11100", {{"cntlacctno", "0"}}, "Control Account has children"},
      {"12000", {{"cntlacctno", ""}}, "Control Acct is empty: please enter a whole number"},
      {"12000", {{"depreciation", ""}}, "Depreciation is empty: please enter a whole number"},
      {"12000", {{"unitprice", "12345"}}, "Unit Price takes at most 4 digits before the point"},
      {"12000", {{"unitprice", "0.00001"}}, "Unit Price takes at most 4 digits after the point"},
  };
  openChart("1", [&] {
    // One snapshot serves every case, because no case may change the table.
    const std::vector<std::string> before = table();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.account) + " " + c.told);
      enter(c.account);
      expectSaveRefused(c.typed, c.told);
      EXPECT_EQ(table(), before);
      click("bCancel");
    }
  });
}

TEST_F(Chart, DeleteAsksFirstAndSaysWhyTheCoreRefuses) {
  openChart("1", [&] {
    // A sub account of the control account that no entry uses.
    enter("11130");
    retype(edit("description"), "Brown Ltd");
    retype(edit("cntlacctno"), "11100");
    click("bSave");
    ASSERT_TRUE(messages.asked().empty());
    // The question names the account as it is stored.
    const std::string kBrown = "Are you sure you want to delete account 11130 (Brown Ltd)?";
    struct Case {
      const char* account;
      ui::Answer answer;
      std::vector<std::string> told;
      bool deleted;
    } cases[] = {
        {"10000",
         ui::Answer::yes,
         {"Are you sure you want to delete account 10000 (Cash at Bank)?",
          "Account has active transactions"},
         false},
        {"11100",
         ui::Answer::yes,
         {"Are you sure you want to delete account 11100 (Debtors Control)?",
          "Control Account has children"},
         false},
        {"11130", ui::Answer::no, {kBrown}, false},
        {"11130", ui::Answer::cancel, {kBrown}, false},
        {"11130", ui::Answer::yes, {kBrown}, true},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.account);
      const std::vector<std::string> before = table();
      enter(c.account);
      // What was edited does not count: the delete checks the account stored,
      // and the question names it.
      retype(edit("cntlacctno"), "0");
      retype(edit("description"), "Edited");
      // The answer is scripted before Delete, so the question gets it without a user.
      messages.answer(c.answer);
      expectDeleteAsked(c.told);
      // Only Yes on 11130 deletes it: the table loses one row, no list line holds 11130, and the
      // form returns to key mode.
      if (c.deleted) {
        EXPECT_TRUE(inKeyMode());
        EXPECT_EQ(table().size(), before.size() - 1);
        for (const std::string& r : rows()) EXPECT_EQ(r.find("11130"), std::string::npos);
      } else {
        EXPECT_EQ(table(), before);
        // A refused or declined delete stays in details mode, so Cancel returns to key mode.
        click("bCancel");
      }
    }
  });
}

// After a row click the form is in details mode. F3 then shows no print dialog, F5 does not change
// the record, and Save stays usable.
TEST_F(Chart, FunctionKeysActOnlyInKeyMode) {
  openChart("1", [&] {
    clickRow(2);
    press(3);
    press(5);
    EXPECT_FALSE(Coa2().window().visible());
    EXPECT_EQ(unit0().b01_recNo, 2);
    EXPECT_TRUE(usableNow("bSave"));
  });
}

TEST_F(Chart, ThePrintDialogChecksItsRangeThenShowsTheListingAndKeepsTheRange) {
  TCoa2& dialog = Coa2();
  openChart("1", [&] {
    std::string shown;
    // The print dialog comes up modally from the F3 pressed below, so its body is scheduled first.
    onModal([&](Fl_Window* print) {
      EXPECT_EQ(print, dialog.window().native());
      EXPECT_EQ(dialog.window().screenBounds(), (ui::Bounds{150, 150, 295, 80}));
      EXPECT_EQ(dialog.window().title(), "01 Print Chart Of Accounts");
      EXPECT_EQ(dialog.form().input("start_acctno").value(), "1");
      EXPECT_EQ(dialog.form().input("end_acctno").value(), "99999");
      screenshot("print_chart");
      const struct {
        const char* start;
        const char* end;
        std::vector<std::string> told;
      } refused[] = {
          {"50000", "10000", {"End Parameter No cannot be less then Start Parameter No"}},
          {"abc", "10000", {"Start Acct: \"abc\" is not a whole number"}},
          // The minus is refused as it is typed; the 5 typed after it is
          // below the start.
          {"10000",
           "-5",
           {"End Acct cannot be negative",
            "End Parameter No cannot be less then Start Parameter No"}},
      };
      // Each refused range keeps the dialog up after Print and shows exactly its messages.
      for (const auto& r : refused) {
        retype(dialog.form().input("start_acctno"), r.start);
        retype(dialog.form().input("end_acctno"), r.end);
        windowkit::click(fl(dialog.form().button("bPrint")));
        expectTold(r.told);
        EXPECT_TRUE(print->shown());
      }
      // While the range is refused, no listing file is written.
      EXPECT_FALSE(coretest::fileExists("B01_2025.PRT"));
      retype(dialog.form().input("start_acctno"), "11000");
      retype(dialog.form().input("end_acctno"), "19999");
      // Print opens the listing's display modally. The print dialog is hidden by then, and closing
      // the display ends Print.
      onModal([&](Fl_Window* display) {
        EXPECT_FALSE(print->shown());
        shown = Dsp1().form().textView("Memo1").text();
        screenshot("chart_listing");
        closeWindow(display);
      });
      windowkit::click(fl(dialog.form().button("bPrint")));
    });
    // F3 in key mode opens the print dialog and runs the body scheduled above.
    press(3);
    // After printing, Str holds the listing's path.
    EXPECT_EQ(unit0().Str, "./B01_2025.PRT");
    const std::string listing = coretest::readFile("B01_2025.PRT");
    // The display shows the file from its second character onward.
    EXPECT_EQ(shown, listing.substr(1));
    const std::vector<std::string> lines = coretest::linesOf(listing);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[2].substr(0, 48), "[B0100001-COA] 01 " + pad("North Pty Ltd", 30));
    EXPECT_EQ(lines[7].substr(0, 10), "01  11100 ");
    EXPECT_EQ(lines[10].substr(0, 10), "01  12000 ");
    // The form is where it was.
    EXPECT_TRUE(inKeyMode());
  });
  // The dialog still holds the range typed last after the chart has closed.
  EXPECT_EQ(dialog.form().input("start_acctno").value(), "11000");
  EXPECT_TRUE(messages.asked().empty());
}

TEST_F(Chart, ForAGroupOnlyThePrintDialogComesAndTheFormClosesWithIt) {
  // Company "5" is the group of companies 1 and 2.
  men1().form().input("company_no").setValue("5");
  std::string shown;
  onModal([&](Fl_Window* print) {
    EXPECT_EQ(print, Coa2().window().native());
    EXPECT_EQ(Coa2().window().title(), "05 Print Chart Of Accounts");
    // For a group, the chart window is never shown; only its print dialog comes up.
    EXPECT_FALSE(win()->shown());
    retype(Coa2().form().input("start_acctno"), "10000");
    retype(Coa2().form().input("end_acctno"), "10000");
    onModal([&](Fl_Window* display) {
      shown = Dsp1().form().textView("Memo1").text();
      closeWindow(display);
    });
    windowkit::click(fl(Coa2().form().button("bPrint")));
  });
  // The click is made directly, because the window that comes up is the dialog, not the chart.
  // Both modal bodies have run by the time it returns.
  desktest::clickSidebar(kChartNode);
  EXPECT_EQ(pendingModalBodies(), 0);
  EXPECT_FALSE(win()->shown());
  // Account 10000 of each member, company by company.
  const std::vector<std::string> lines = coretest::linesOf(shown);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[2].substr(0, 33), "[B0100001-COA] 05 North and South");
  EXPECT_EQ(lines[7].substr(0, 9), "01  10000");
  EXPECT_EQ(lines[8].substr(0, 9), "02  10000");
  EXPECT_TRUE(messages.asked().empty());
}

class ChartOfAnEmptyCompany : public Chart {
 protected:
  // Company 4 is added to the parameter file before the year opens, with no accounts.
  void beforeOpen() override {
    coretest::writeFile("A01_2025.CSV", desktest::parametersWithCompany(4, "Empty Pty Ltd"));
  }
};

TEST_F(ChartOfAnEmptyCompany, HasNoFirstAccountToShowAndTakesANewOne) {
  openChart("4", [&] {
    EXPECT_EQ(unit0().b01_recNo, 0);
    // Opening shows record number 0 and one message saying there are no accounts.
    expectTold({"No Account records exist as yet"});
    EXPECT_TRUE(rows().empty());
    // Nothing of another company's account is shown.
    EXPECT_EQ(edit("key_acctno").value(), "");
    // Every field is blank and both combos are unset; only the separators of details() remain.
    EXPECT_EQ(details(), "|-||-|||");
    enter("10000");
    EXPECT_TRUE(unit0().newRecord);
    retype(edit("description"), "Cash");
    click("bSave");
    EXPECT_TRUE(messages.asked().empty()) << ::testing::PrintToString(messages.texts());
    // The first account is numbered "020", its table row, not its place among the company's
    // accounts.
    EXPECT_EQ(rows(), (std::vector<std::string>{"020|10000|" + pad("Cash", 30)}));
  });
}

}  // namespace
}  // namespace mq::desk
