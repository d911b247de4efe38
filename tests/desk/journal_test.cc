// The general journal and its print dialog, driven as a user drives them:
// keys on the form, typing into its edits, clicks on its buttons, tabs,
// up-downs and list rows; every message read back through the message seam
// and every save checked in the lines a commit writes.
#include <FL/Enumerations.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/contract.h"
#include "desk/forms.h"
#include "desk/unit0.h"
#include "frontend/session.h"
#include "tests/desk/desk_test_util.h"
#include "tests/desk/form_test_util.h"
#include "tests/support/typing_cases.h"
#include "tests/window/window_kit.h"
#include "ui/message_script.h"

namespace mq::desk {
namespace {

using namespace windowkit;
using coretest::journalLine;
using coretest::linesOf;
using coretest::readFile;
using desktest::fl;
using desktest::padded;
using desktest::said;

// The fixture's journal (company 1 rows 1 to 14, company 2 rows 15 to 17).
constexpr int kCompany1Entries = 14;

class Journal : public desktest::FormTest {
 protected:
  ui::Form& form() override { return Jrn1().form(); }

  std::vector<std::string> listed() { return shownRows(4); }
  bool keyMode() {
    return edit("key_dd").active() && edit("key_mm").active() && edit("key_ccyy").active() &&
           !form().tabs("PageControl1").active() && !form().button("bSave").active() &&
           !form().button("bDelete").active() && !form().button("bCancel").active() &&
           form().reportList("ListView").active();
  }
  bool detailsMode() {
    return !edit("key_dd").active() && form().tabs("PageControl1").active() &&
           form().button("bSave").active() && form().button("bCancel").active() &&
           !form().reportList("ListView").active();
  }

  // The key's date typed.
  void keyDate(std::string_view dd, std::string_view mm, std::string_view ccyy) {
    type("key_dd", dd);
    type("key_mm", mm);
    type("key_ccyy", ccyy);
  }
  // F5 on the date shown, then the Transaction tab's fields.
  void newEntry(std::string_view dr, std::string_view cr, std::string_view description,
                std::string_view value) {
    press(5);
    type("dracctno", dr);
    type("cracctno", cr);
    type("description", description);
    type("value", value);
  }

  // The journal's lines as a commit writes them, sorted.
  static std::vector<std::string> committed() { return committedJournal(); }
  std::vector<std::string> before_ = linesOf(desktest::fixtureFile("B02_2025.CSV"));
  // The fixture's journal lines with `added` put in and `removed` taken
  // out, sorted.
  std::vector<std::string> changed(std::vector<std::string> added,
                                   std::vector<std::string> removed = {}) {
    std::vector<std::string> lines = before_;
    for (const std::string& r : removed) {
      auto at = std::find(lines.begin(), lines.end(), r);
      EXPECT_NE(at, lines.end()) << r;
      if (at != lines.end()) lines.erase(at);
    }
    lines.insert(lines.end(), added.begin(), added.end());
    return sorted(lines);
  }
  static std::string line(std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }
};

TEST_F(Journal, OpensOnTodayInKeyModeWithTheCompanysEntries) {
  open(1, [&] {
    EXPECT_EQ(Jrn1().window().screenBounds(), (ui::Bounds{100, 100, 615, 640}));
    EXPECT_EQ(Jrn1().window().title(), "01 General Journal");
    EXPECT_EQ(edit("key_dd").value(), "15");
    EXPECT_EQ(edit("key_mm").value(), "03");
    EXPECT_EQ(edit("key_ccyy").value(), "2025");
    EXPECT_EQ(edit("key_time").value(), "00");
    EXPECT_TRUE(keyMode());
    const std::vector<std::string> rows = listed();
    ASSERT_EQ(rows.size(), static_cast<size_t>(kCompany1Entries));
    EXPECT_EQ(rows[0], "001|2024/07/01|" + padded("Opening capital", 30) + "|5,000.00");
    EXPECT_EQ(rows[1], "002|2024/08/15|" + padded("Invoice 17", 30) + "|1,000.00");
    EXPECT_EQ(rows[13], "014|2025/07/15|" + padded("After the year", 30) + "|12.50");
    screenshot("journal_key_mode");
  });
  EXPECT_TRUE(messages.asked().empty());
}

TEST_F(Journal, AGroupHasNoJournalAndTheFormDoesNotOpen) {
  ASSERT_EQ(men1().ValidCompanyNo(5), 5);
  EXPECT_TRUE(desktest::opensNoModal([&] { Jrn1().window().showModal(); }));
  EXPECT_FALSE(Jrn1().window().visible());
  EXPECT_TRUE(messages.asked().empty());
}

TEST_F(Journal, ACompanyWithoutEntriesSaysSoAndStaysInKeyMode) {
  open(3, [&] {
    EXPECT_EQ(Jrn1().window().title(), "03 General Journal");
    EXPECT_TRUE(listed().empty());
    EXPECT_TRUE(keyMode());
  });
  EXPECT_EQ(said(messages),
            std::vector<std::string>{"No transactions for this account as yet @150,150"});
}

TEST_F(Journal, F5StartsANewEntryOnTheDateTypedAndRefusesADateThatIsNone) {
  struct Case {
    const char *dd, *mm, *ccyy;
    const char* date;  // empty: refused
  } cases[] = {
      {"15", "03", "2025", "2025/03/15"}, {"1", "7", "2024", "2024/07/01"},
      {"31", "02", "2025", ""},           {"", "03", "2025", ""},
      {"15", "13", "2025", ""},
  };
  open(2, [&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.dd) + "/" + c.mm + "/" + c.ccyy);
      messages.forget();
      type("key_dd", c.dd);
      type("key_mm", c.mm);
      type("key_ccyy", c.ccyy);
      press(5);
      if (*c.date == 0) {
        EXPECT_EQ(said(messages), std::vector<std::string>{"Invalid Date @150,150"});
        EXPECT_TRUE(keyMode());
        continue;
      }
      EXPECT_TRUE(messages.asked().empty());
      EXPECT_TRUE(detailsMode());
      EXPECT_FALSE(form().button("bDelete").active());
      EXPECT_EQ(form().tabs("PageControl1").selected(), &form().page("TabSheet1"));
      EXPECT_EQ(core::state().B02_TranDate.view(), c.date);
      EXPECT_EQ(core::state().B02_TranTime.view(), "10:20:30");
      EXPECT_EQ(edit("key_time").value(), "10:20:30");
      for (const char* zero : {"dracctno", "cracctno", "noofunits", "invtrantype", "invacctno",
                               "invparcelno", "invgrouping"}) {
        EXPECT_EQ(edit(zero).value(), "0") << zero;
      }
      for (const char* amount : {"value", "invfrankedamt", "invimputedcredit"}) {
        EXPECT_EQ(edit(amount).value(), "0.00") << amount;
      }
      EXPECT_EQ(edit("description").value(), "");
      EXPECT_EQ(edit("reference").value(), "");
      screenshot("journal_new_entry");
      click("bCancel");
      EXPECT_TRUE(keyMode());
    }
  });
}

// What a new entry of 110.00 from purchases to cash becomes, saved on
// 15 March 2025 at 10:20:30 by company 1, whose GST account is 20500.
const std::string kStationery =
    journalLine(1, "2025/03/15", "10:20:30", 50000, 10000, "Stationery", "110.00");
const std::string kStationerySplit =
    journalLine(1, "2025/03/15", "10:20:30", 50000, 10000, "Stationery", "100.00");
const std::string kStationeryGST =
    journalLine(1, "2025/03/15", "10:20:30", 20500, 10000, "GST-:Stationery", "10.00");

TEST_F(Journal, TheGSTSplitIsOfferedOnlyForANewEntryOfACompanyWithAGSTAccount) {
  struct Case {
    const char* what;
    int64_t company;
    bool existing;
    ui::Answer answer;
    bool asked;
    std::vector<std::string> added, removed;
  } cases[] = {
      {"yes splits",
       1,
       false,
       ui::Answer::yes,
       true,
       {line(kStationerySplit), line(kStationeryGST)},
       {}},
      {"no does not", 1, false, ui::Answer::no, true, {line(kStationery)}, {}},
      {"cancel saves nothing", 1, false, ui::Answer::cancel, true, {}, {}},
      {"no GST account",
       2,
       false,
       ui::Answer::yes,
       false,
       {line(journalLine(2, "2025/03/15", "10:20:30", 10000, 40000, "Stationery", "110.00"))},
       {}},
      {"an entry that exists",
       1,
       true,
       ui::Answer::yes,
       false,
       {line(journalLine(1, "2024/09/01", "09:00:00", 10000, 20000, "Loan drawn", "110.00"))},
       {line(journalLine(1, "2024/09/01", "09:00:00", 10000, 20000, "Loan drawn", "200.00"))}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openYear();
    messages.answer(c.answer);
    open(c.company, [&] {
      if (c.existing) {
        clickRow(3);
        type("value", "110.00");
      } else if (c.company == 1) {
        newEntry("50000", "10000", "Stationery", "110.00");
      } else {
        newEntry("10000", "40000", "Stationery", "110.00");
      }
      click("bSave");
      // Saved, or not now: the entry still as typed.
      EXPECT_EQ(keyMode(), c.answer != ui::Answer::cancel);
      EXPECT_EQ(edit("value").value(), "110.00");
    });
    EXPECT_EQ(said(messages),
              c.asked ? std::vector<std::string>{desktest::kSplitQuestion + " @150,150 ?"}
                      : std::vector<std::string>{});
    EXPECT_EQ(committed(), changed(c.added, c.removed));
  }
}

// A split cannot be taken back once saved: on the layer's own dialog, as a
// user answers it, Cancel, Return (the question's default), Escape and the
// close box save nothing and leave the entry as typed; Yes then splits it.
TEST_F(Journal, TheGSTQuestionSavesNothingUnlessYesOrNoIsChosen) {
  enum class How { cancel, returnKey, escape, closeBox, yes };
  ui::setOverride(nullptr);
  open(1, [&] {
    newEntry("50000", "10000", "Stationery", "110.00");
    for (How how : {How::cancel, How::returnKey, How::escape, How::closeBox, How::yes}) {
      SCOPED_TRACE(static_cast<int>(how));
      std::string shown;
      onModal([&](Fl_Window* d) {
        shown = windowText(d);
        if (how == How::cancel) screenshot("journal_split_question");
        switch (how) {
          case How::cancel:
            windowkit::click(widgetLabelled(d, "Cancel"));
            break;
          case How::returnKey:
            pressKey(d, FL_Enter);
            break;
          case How::escape:
            pressKey(d, FL_Escape);
            break;
          case How::closeBox:
            closeWindow(d);
            break;
          case How::yes:
            windowkit::click(widgetLabelled(d, "Yes"));
            break;
        }
      });
      click("bSave");
      EXPECT_EQ(pendingModalBodies(), 0);
      EXPECT_EQ(shown, desktest::kSplitQuestion);
      if (how == How::yes) break;
      EXPECT_TRUE(detailsMode());
      for (const auto& [name, text] : desktest::Typed{{"dracctno", "50000"},
                                                      {"cracctno", "10000"},
                                                      {"description", "Stationery"},
                                                      {"value", "110.00"}}) {
        EXPECT_EQ(edit(name).value(), text) << name;
      }
      EXPECT_EQ(core::state().B02_Table.ubound(), 17);
    }
    EXPECT_TRUE(keyMode());
  });
  ui::setOverride(&messages);
  EXPECT_EQ(committed(), changed({line(kStationerySplit), line(kStationeryGST)}));
}

// Where the form puts the keyboard focus itself (the window coming up, F5
// starting an entry), an edit's text is selected and what the user types
// takes its place: typed key by key from the window's first edit, with Tab
// between the edits, an entry is stored as typed. After the split question
// and a refusal, the keys go on in the edit that had the focus, not on
// Save, which was pressed.
TEST_F(Journal, WhatIsTypedWhereTheFormPutsTheFocusReplacesWhatTheEditShowed) {
  messages.answer({ui::Answer::yes, ui::Answer::ok, ui::Answer::no});
  open(1, [&] {
    // The window system gives the form the focus as it comes up.
    Fl::handle(FL_FOCUS, win());
    ASSERT_TRUE(edit("key_dd").hasFocus());
    typeKeys(win(), "28");
    pressKey(win(), FL_Tab);
    typeKeys(win(), "02");
    press(5);
    ASSERT_TRUE(detailsMode());
    ASSERT_TRUE(edit("dracctno").hasFocus());
    EXPECT_EQ(edit("dracctno").value(), "0");
    screenshot("journal_focus_debit");
    pressKey(win(), FL_Tab);
    ASSERT_TRUE(edit("cracctno").hasFocus());
    typeKeys(win(), "10000");
    pressKey(win(), FL_Tab);
    typeKeys(win(), "Stationery");
    pressKey(win(), FL_Tab);
    ASSERT_TRUE(edit("value").hasFocus());
    typeKeys(win(), "110.00");
    // The debit account is still 0: Yes to the split, then the refusal.
    click("bSave");
    EXPECT_EQ(said(messages),
              (std::vector<std::string>{desktest::kSplitQuestion + " @150,150 ?",
                                        "Please enter a Debit Account No @150,150"}));
    messages.forget();
    ASSERT_TRUE(edit("value").hasFocus());
    pressKey(win(), FL_BackSpace);
    typeKeys(win(), "5");
    EXPECT_EQ(edit("value").value(), "110.05");
    // Stepped to, the account is selected: the number typed replaces it.
    spin("dracctno_spinner", 1);
    ASSERT_TRUE(edit("dracctno").hasFocus());
    typeKeys(win(), "50000");
    pressKey(win(), FL_Tab);
    EXPECT_EQ(edit("dracctno").value(), "50000");
    EXPECT_EQ(form().label("dracctno_description").label(), padded("Purchases", 30));
    screenshot("journal_focus_typed");
    click("bSave");
    EXPECT_TRUE(keyMode());
  });
  EXPECT_EQ(said(messages), std::vector<std::string>{desktest::kSplitQuestion + " @150,150 ?"});
  EXPECT_EQ(committed(), changed({line(journalLine(1, "2025/02/28", "10:20:30", 50000, 10000,
                                                   "Stationery", "110.05"))}));
}

TEST_F(Journal, EachFieldIsCheckedInTurnAndTheCoresRefusalsAreNamed) {
  struct Case {
    const char *edit, *text, *message;
  } cases[] = {
      {"dracctno", "0", "Please enter a Debit Account No"},
      {"dracctno", "", "Debit Account is empty: please enter a whole number"},
      {"cracctno", "0", "Please enter a Credit Account No"},
      {"description", "   ", "Please enter a description"},
      {"dracctno", "12345", "Invalid Debit Account"},
      {"cracctno", "12345", "Invalid Credit Account"},
      {"invacctno", "12345", "Invalid Investment Account"},
      {"value", "0.00", "Value cannot be zero"},
      {"value", "12345678", "Value takes at most 7 digits before the point"},
      {"value", "1.234", "Value takes at most 2 digits after the point"},
      {"value", "1.2.3", "Value is not a number"},
      {"invfrankedamt", "12345", "Franked Amount takes at most 4 digits before the point"},
      {"invimputedcredit", ".", "Imputed Credit is not a number"},
  };
  open(2, [&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.edit) + " \"" + c.text + "\"");
      newEntry("10000", "40000", "Consulting", "10.00");
      type(c.edit, c.text);
      messages.forget();
      click("bSave");
      EXPECT_EQ(said(messages), std::vector<std::string>{std::string(c.message) + " @150,150"});
      EXPECT_TRUE(detailsMode());
      EXPECT_EQ(edit(c.edit).value(), c.text);
      EXPECT_EQ(core::state().B02_Table.ubound(), 17);
      click("bCancel");
    }
  });
}

TEST_F(Journal, AnAmountTheCoreCannotHoldIsRefusedBeforeAnythingIsAsked) {
  open(1, [&] {
    newEntry("50000", "10000", "Stationery", "10000000");
    click("bSave");
    EXPECT_TRUE(detailsMode());
  });
  EXPECT_EQ(said(messages),
            std::vector<std::string>{"Value takes at most 7 digits before the point @150,150"});
  EXPECT_EQ(committed(), sorted(before_));
}

// Entries of company 2 that its chart no longer holds, or that were stored
// with what no save lets through.
class StoredEntries : public Journal {
 protected:
  static std::string with(std::string entry, std::string_view from, std::string_view to) {
    entry.replace(entry.find(from), from.size(), to);
    return entry;
  }
  void beforeOpen() override {
    // In key order: after company 2's first entry.
    std::string file = desktest::fixtureFile("B02_2025.CSV");
    const std::string first =
        journalLine(2, "2024/07/01", "09:00:00", 10000, 30000, "Opening capital", "1000.00");
    const size_t at = file.find(first);
    ASSERT_NE(at, std::string::npos);
    file.insert(
        at + first.size(),
        with(journalLine(2, "2025/01/10", "09:00:00", 10000, 40000, "Stored", "5.00"),
             ",000,00000,", ",009,00000,") +
            journalLine(2, "2025/01/10", "09:00:01", 12345, 40000, "No debit", "5.00") +
            journalLine(2, "2025/01/10", "09:00:02", 10000, 12345, "No credit", "5.00") +
            with(journalLine(2, "2025/01/10", "09:00:03", 10000, 40000, "No investment", "5.00"),
                 ",000,00000,", ",000,12345,") +
            journalLine(2, "2025/01/10", "09:00:04", 10000, 40000, "No value", "       .00"));
    coretest::writeFile("B02_2025.CSV", file);
  }
  // Rows of company 2's list: its first entry, then these by time.
  static constexpr int kType9 = 2, kNoDebit = 3, kNoCredit = 4, kNoInvestment = 5, kNoValue = 6;
};

TEST_F(StoredEntries, ATypeOutsideTheTableIsRefusedOnSave) {
  open(2, [&] {
    EXPECT_EQ(listed()[kType9 - 1].substr(0, 30), "016|2025/01/10|" + padded("Stored", 15));
    clickRow(kType9);
    EXPECT_EQ(edit("invtrantype").value(), "9");
    click("bSave");
    EXPECT_TRUE(detailsMode());
  });
  EXPECT_EQ(said(messages), std::vector<std::string>{
                                "If not zero, then Transaction Type must be 1 thru 9 @150,150"});
}

TEST_F(StoredEntries, DeleteNamesWhatTheCoreRefuses) {
  // The question names the entry as it is stored.
  struct Case {
    int row;
    const char *question, *message;
  } cases[] = {
      {kNoDebit, "the entry of 2025/01/10 at 09:00:01 (No debit, 5.00)",
       "Debit Account does not exist"},
      {kNoCredit, "the entry of 2025/01/10 at 09:00:02 (No credit, 5.00)",
       "Credit Account does not exist"},
      {kNoInvestment, "the entry of 2025/01/10 at 09:00:03 (No investment, 5.00)",
       "Investment Account does not exist"},
      {kNoValue, "the entry of 2025/01/10 at 09:00:04 (No value, 0.00)", "Value cannot be zero"},
  };
  open(2, [&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.message);
      messages.forget();
      messages.answer(ui::Answer::yes);
      clickRow(c.row);
      click("bDelete");
      EXPECT_EQ(said(messages),
                (std::vector<std::string>{
                    "Are you sure you want to delete " + std::string(c.question) + "? @150,150 ?",
                    std::string(c.message) + " @150,150"}));
      EXPECT_TRUE(detailsMode());
      click("bCancel");
    }
    EXPECT_EQ(core::state().B02_Table.ubound(), 22);
  });
}

// Company 3's chart opens with a heading, which an entry may name though
// neither the up-downs nor the search offer it; company 3 has one such
// entry.
class HeadingFirst : public Journal {
 protected:
  void beforeOpen() override {
    std::string chart = desktest::fixtureFile("B01_2025.CSV");
    const size_t west = chart.find("03,10000,");
    ASSERT_NE(west, std::string::npos);
    chart.replace(west, chart.find('\n', west) + 1 - west,
                  coretest::chartLine(3, 10000, "Assets", "X ") +
                      coretest::chartLine(3, 11000, "Cash at Bank", "A ") +
                      coretest::chartLine(3, 40000, "Sales", "A ", 0, "CR"));
    coretest::writeFile("B01_2025.CSV", chart);
    coretest::writeFile("B02_2025.CSV", desktest::fixtureFile("B02_2025.CSV") + kHeadingDebit);
  }
  const std::string kHeadingDebit =
      journalLine(3, "2024/08/01", "09:00:00", 10000, 40000, "Heading debit", "5.00");
};

// The account checks of a save and of a delete scan the chart from where
// its last start left them, and an up-down's walk of value accounts starts
// it past the heading: an entry on the heading is still saved, and deleted.
TEST_F(HeadingFirst, ASaveAndADeleteFindTheHeadingAfterAnUpDownsWalk) {
  messages.answer(ui::Answer::yes);
  open(3, [&] {
    press(5);
    type("dracctno", "10000");
    spin("cracctno_spinner", +1);
    EXPECT_EQ(edit("cracctno").value(), "11000");
    type("description", "Typed heading");
    type("value", "7.00");
    click("bSave");
    EXPECT_TRUE(keyMode());
    ASSERT_EQ(listed().size(), 2u);
    clickRow(1);
    EXPECT_EQ(edit("description").value(), "Heading debit");
    spin("cracctno_spinner", -1);
    click("bDelete");
    EXPECT_TRUE(keyMode());
  });
  EXPECT_EQ(said(messages),
            std::vector<std::string>{"Are you sure you want to delete the entry of 2024/08/01 at "
                                     "09:00:00 (Heading debit, 5.00)? @150,150 ?"});
  EXPECT_EQ(committed(), changed({line(journalLine(3, "2025/03/15", "10:20:30", 10000, 11000,
                                                   "Typed heading", "7.00"))}));
}

TEST_F(Journal, DeleteAsksAndRemovesTheEntryOnlyOnYes) {
  open(1, [&] {
    clickRow(3);
    EXPECT_TRUE(form().button("bDelete").active());
    // Edited on the form and not saved: the entry deleted is the stored one.
    type("description", "Not saved");
    for (ui::Answer a : {ui::Answer::no, ui::Answer::cancel}) {
      messages.answer(a);
      click("bDelete");
      EXPECT_TRUE(detailsMode());
    }
    EXPECT_EQ(listed().size(), static_cast<size_t>(kCompany1Entries));
    messages.answer(ui::Answer::yes);
    click("bDelete");
    EXPECT_TRUE(keyMode());
    const std::vector<std::string> rows = listed();
    ASSERT_EQ(rows.size(), static_cast<size_t>(kCompany1Entries - 1));
    EXPECT_EQ(rows[2], "003|2024/09/10|" + padded("Jones paid ahead", 30) + "|300.00");
  });
  // Each time the question names the entry shown, as it is stored.
  EXPECT_EQ(said(messages), std::vector<std::string>(3,
                                                     "Are you sure you want to delete the entry "
                                                     "of 2024/09/01 at 09:00:00 (Loan drawn, "
                                                     "200.00)? @150,150 ?"));
  EXPECT_EQ(committed(), changed({}, {line(journalLine(1, "2024/09/01", "09:00:00", 10000, 20000,
                                                       "Loan drawn", "200.00"))}));
}

TEST_F(Journal, ANewEntryCannotBeDeleted) {
  open(1, [&] {
    press(5);
    EXPECT_FALSE(form().button("bDelete").active());
    click("bCancel");
    clickRow(1);
    EXPECT_TRUE(form().button("bDelete").active());
  });
}

TEST_F(Journal, AnEntryReadShowsEveryFieldAndKeepsWhatTheFormDoesNotShow) {
  // Its second reference and unit price are not on the form.
  const std::string after = before_[13];
  ASSERT_NE(after.find("\"PO-77     \""), std::string::npos);
  open(1, [&] {
    clickRow(14);
    EXPECT_TRUE(detailsMode());
    const std::map<std::string, std::string> shown = {
        {"key_dd", "15"},
        {"key_mm", "07"},
        {"key_ccyy", "2025"},
        {"key_time", "10:00:00"},
        {"dracctno", "50000"},
        {"cracctno", "10000"},
        {"description", "After the year"},
        {"value", "12.50"},
        {"noofunits", "40"},
        {"reference", ""},
        {"invtrantype", "1"},
        {"invacctno", "50000"},
        {"invparcelno", "2"},
        {"invgrouping", "3"},
        {"invfrankedamt", "3.75"},
        {"invimputedcredit", "1.61"},
    };
    for (const auto& [name, text] : shown) EXPECT_EQ(edit(name.c_str()).value(), text) << name;
    EXPECT_EQ(form().label("invtrantype_description").label(), "Purchase");
    type("description", "After the year, changed");
    click("bSave");
  });
  EXPECT_TRUE(messages.asked().empty());
  std::string changedAfter = after;
  changedAfter.replace(changedAfter.find(padded("After the year", 30)), 30,
                       padded("After the year, changed", 30));
  EXPECT_EQ(committed(), changed({changedAfter}, {after}));
}

TEST_F(Journal, ANewEntryTakesNothingOfTheEntryShownBeforeIt) {
  // Row 14 has a second reference and a unit price, row 2 a debit control
  // account: a new entry saved after either was shown has none of them,
  // nor has its GST entry.
  messages.answer({ui::Answer::no, ui::Answer::yes});
  open(1, [&] {
    clickRow(14);
    click("bCancel");
    keyDate("15", "03", "2025");
    newEntry("50000", "10000", "Stationery", "110.00");
    click("bSave");
    clickRow(2);
    click("bCancel");
    keyDate("15", "03", "2025");
    newEntry("50000", "10000", "Stationery", "110.00");
    click("bSave");
  });
  EXPECT_EQ(committed(),
            changed({line(kStationery), line(kStationerySplit), line(kStationeryGST)}));
}

TEST_F(Journal, TheAccountUpDownsStepThroughTheCompanysValueAccounts) {
  struct Case {
    const char *edit, *from;
    int direction;
    const char *to, *description;
  } cases[] = {
      {"dracctno", "0", +1, "10000", "Cash at Bank"},
      {"dracctno", "10000", +1, "11110", "Smith & Co"},  // the control account is passed over
      {"dracctno", "26000", +1, "30000", "Capital"},
      {"dracctno", "26000", -1, "25000", "Stock on Hand"},
      {"dracctno", "50000", +1, "50000", "unchanged"},
      {"dracctno", "10000", -1, "10000", "unchanged"},
      {"cracctno", "39999", +1, "40000", "Sales"},
      {"invacctno", "40000", -1, "39999", "Suspense"},
  };
  open(1, [&] {
    press(5);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.edit) + " " + c.from);
      type(c.edit, c.from);
      const std::string label = std::string(c.edit) + "_description";
      Fl::focus(fl(edit("description")));
      form().label(label).setLabel("unchanged");
      spin((std::string(c.edit) + "_spinner").c_str(), c.direction);
      EXPECT_EQ(edit(c.edit).value(), c.to);
      const bool moved = std::string(c.description) != "unchanged";
      EXPECT_EQ(form().label(label).label(), moved ? padded(c.description, 30) : c.description);
      EXPECT_EQ(edit(c.edit).hasFocus(), moved);
    }
  });
  EXPECT_TRUE(messages.asked().empty());
}

TEST_F(Journal, TheInvestmentTypeUpDownStaysWithinOneToEight) {
  open(1, [&] {
    press(5);
    desktest::clickTab(form().tabs("PageControl1"), form().page("TabSheet2"));
    struct Step {
      int direction, times;
      const char *type, *description, *grouping;
    } steps[] = {
        {+1, 1, "1", "Purchase", "100"},
        {-1, 1, "1", "Purchase", "100"},
        {+1, 1, "2", "ReInvested Income", "200"},
        {+1, 3, "5", "Income", "500"},
        {+1, 3, "8", "Tax", "800"},
        {+1, 1, "8", "Tax", "800"},
        {-1, 1, "7", "Capital Gain/Loss", "700"},
    };
    for (const Step& s : steps) {
      for (int n = 0; n < s.times; ++n) spin("invtrantype_spinner", s.direction);
      EXPECT_EQ(edit("invtrantype").value(), s.type);
      EXPECT_EQ(form().label("invtrantype_description").label(), s.description);
      EXPECT_EQ(edit("invgrouping").value(), s.grouping);
    }
    screenshot("journal_investment");
  });
}

TEST_F(Journal, TheDividendsTabTakesTheValueForReinvestedIncomeAndIncome) {
  struct Case {
    int type;
    const char *franked, *after;
  } cases[] = {
      {5, "0.00", "250.00"},
      {2, "0.00", "250.00"},
      {1, "0.00", "0.00"},
      {5, "1.00", "1.00"},
  };
  open(1, [&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.type);
      newEntry("50000", "10000", "Dividend", "250.00");
      type("invfrankedamt", c.franked);
      desktest::clickTab(form().tabs("PageControl1"), form().page("TabSheet2"));
      for (int n = 0; n < c.type; ++n) spin("invtrantype_spinner", +1);
      desktest::clickTab(form().tabs("PageControl1"), form().page("TabSheet3"));
      EXPECT_EQ(edit("invfrankedamt").value(), c.after);
      click("bCancel");
    }
  });
}

TEST_F(Journal, AClickOnTheCalculatorsResultCopiesItIntoTheValue) {
  open(1, [&] {
    press(5);
    type("calc1", "12");
    pressKey(win(), FL_KP + '+', 0, "+");
    type("calc2", "3.5");
    windowkit::click(fl(form().button("result")));
    EXPECT_EQ(edit("value").value(), "15.50");
  });
}

// A number field holds only what its user typed: a minus typed or pasted
// is refused with a message that names the field, a key past its width
// rings the bell and a paste past it is refused whole, never cut. The
// keypad's minus stays the calculator's, and the calculator's result goes
// into the value as a paste of it would. What is saved is what was typed.
TEST_F(Journal, ANumberFieldTakesNoMinusAndNothingPastItsWidth) {
  messages.answer(ui::Answer::no);
  open(1, [&] {
    press(5);
    const testsupport::TypingCase cases[] = {
        {"value", "-1234.50", nullptr, "1234.50", "Value cannot be negative", nullptr},
        {"value", nullptr, "-1234.50", "", "Value cannot be negative", nullptr},
        {"value", nullptr, "1,234.50", "1234.50", nullptr, nullptr},
        {"value", "12345678901", nullptr, "1234567890", nullptr,
         "Value takes at most 10 characters"},
        {"noofunits", "1234567", nullptr, "123456", nullptr,
         "No Of Units takes at most 6 characters"},
        {"noofunits", nullptr, "1234567", "", "No Of Units takes at most 6 characters", nullptr},
        {"dracctno", "-50000", nullptr, "50000", "Debit Account cannot be negative", nullptr},
        {"invparcelno", nullptr, "12a", "", "Parcel No is not a number", nullptr},
        {"invfrankedamt", nullptr, "12345.50", "", "Franked Amount takes at most 7 characters",
         nullptr},
    };
    for (const testsupport::TypingCase& c : cases) {
      SCOPED_TRACE(c.name());
      type(c.field, "");
      ASSERT_TRUE(testsupport::enter(win(), c));
      EXPECT_EQ(edit(c.field).value(), c.holds);
      EXPECT_EQ(messages.bells(), c.rangAll());
      std::vector<std::string> told = c.toldAll();
      for (std::string& t : told) t += " @150,150";
      EXPECT_EQ(said(messages), told);
      // After the message the keys go on where they were typed.
      EXPECT_TRUE(edit(c.field).hasFocus());
      messages.forget();
    }
    screenshot("journal_number_refused");
    // A fresh entry: the keypad's minus in its value sets the calculator's
    // operator.
    click("bCancel");
    press(5);
    type("calc1", "12");
    type("calc2", "20");
    type("value", "55.00");
    pressKey(win(), FL_KP + '-', 0, "-");
    EXPECT_EQ(form().button("calcWhat").label(), "-");
    EXPECT_EQ(form().button("result").label(), "-8.00");
    EXPECT_EQ(edit("value").value(), "55.00");
    EXPECT_TRUE(messages.asked().empty());
    // A result below zero does not go into the value.
    windowkit::click(fl(form().button("result")));
    EXPECT_EQ(edit("value").value(), "55.00");
    EXPECT_EQ(said(messages), std::vector<std::string>{"Value cannot be negative @150,150"});
    messages.forget();
    // F1 takes it into the calculator's own first number all the same.
    pressKey(win(), FL_F + 1);
    EXPECT_EQ(edit("calc1").value(), "-8.00");
    type("dracctno", "50000");
    type("cracctno", "10000");
    type("description", "Stationery");
    type("value", "-110.00");
    messages.forget();
    click("bSave");
    EXPECT_TRUE(keyMode());
  });
  EXPECT_EQ(said(messages), std::vector<std::string>{desktest::kSplitQuestion + " @150,150 ?"});
  EXPECT_EQ(committed(), changed({line(journalLine(1, "2025/03/15", "10:20:30", 50000, 10000,
                                                   "Stationery", "110.00"))}));
}

// A description is 30 bytes: what is typed stops on a character boundary,
// with the bell; a paste keeps its first line without tabs and control
// characters, as much of it as fits, and says what it left out.
TEST_F(Journal, ADescriptionTakesWholeCharactersAndAPasteSaysWhatItLeftOut) {
  messages.answer({ui::Answer::no, ui::Answer::no});
  open(1, [&] {
    newEntry("50000", "10000", "", "12.00");
    type("description", "");
    // "Café" and 22 more bytes, then "é" that has one byte of room left.
    typeKeys(win(), "Caf\xc3\xa9 au lait for the staffX\xc3\xa9\xc3\xa9");
    EXPECT_EQ(edit("description").value(), "Caf\xc3\xa9 au lait for the staffX\xc3\xa9");
    EXPECT_EQ(messages.bells(), std::vector<std::string>{"Description is full"});
    messages.forget();
    screenshot("journal_description_typed");
    click("bSave");
    ASSERT_TRUE(keyMode());
    messages.forget();
    newEntry("50000", "10000", "", "13.00");
    type("description", "");
    ASSERT_TRUE(pasteFromOtherProgram(win(), "Petty\tcash\nfor March\n"));
    EXPECT_EQ(edit("description").value(), "Pettycash");
    EXPECT_EQ(said(messages),
              std::vector<std::string>{"Left out of the text pasted into Description: the lines "
                                       "after the first and the tabs and control characters "
                                       "@150,150"});
    EXPECT_TRUE(edit("description").hasFocus());
    messages.forget();
    typeKeys(win(), " tin \xc3\xa9t\xc3\xa9");
    // Eleven bytes of room: " 123456789" takes ten, and "€" of three
    // does not fit.
    ASSERT_TRUE(pasteFromOtherProgram(win(), " 123456789\xe2\x82\xac"));
    EXPECT_EQ(edit("description").value(), "Pettycash tin \xc3\xa9t\xc3\xa9 123456789");
    EXPECT_EQ(
        said(messages),
        std::vector<std::string>{
            "Left out of the text pasted into Description: the end that did not fit @150,150"});
    screenshot("journal_description_pasted");
    click("bSave");
    EXPECT_TRUE(keyMode());
  });
  const std::vector<std::string> lines = committed();
  for (const std::string description : {"Caf\xc3\xa9 au lait for the staffX\xc3\xa9",
                                        "Pettycash tin \xc3\xa9t\xc3\xa9 123456789"}) {
    const std::string quoted = "\"" + padded(description, 30) + "\"";
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [&](const std::string& l) { return l.find(quoted) != std::string::npos; }),
        1)
        << description;
  }
}

TEST_F(Journal, F2InAnAccountEditOpensTheSearchFromIt) {
  open(1, [&] {
    press(5);
    struct Case {
      const char *edit, *typed;
      int line;
      const char *picked, *description;
    } cases[] = {
        {"dracctno", "26000", 1, "30000", "Capital"},
        {"invacctno", "40000", 2, "50000", "Purchases"},
    };
    for (const Case& c : cases) {
      type(c.edit, c.typed);
      onModal([&](Fl_Window* search) {
        EXPECT_EQ(search, Sch1().window().native());
        EXPECT_TRUE(
            clickListLine(desktest::browserOf(Sch1().form().reportList("ListView")), c.line));
      });
      press(2);
      EXPECT_EQ(pendingModalBodies(), 0);
      EXPECT_EQ(edit(c.edit).value(), c.picked);
      EXPECT_EQ(form().label(std::string(c.edit) + "_description").label(),
                padded(c.description, 30));
    }
    // Not an account edit: nothing opens.
    type("description", "x");
    EXPECT_TRUE(desktest::opensNoModal([&] { press(2); }));
    // An empty account edit: the conversion error, and no search.
    type("cracctno", "");
    EXPECT_TRUE(desktest::opensNoModal([&] { press(2); }));
  });
  EXPECT_EQ(said(messages), std::vector<std::string>{
                                "Credit Account is empty: please enter a whole number @150,150"});
}

// The name beside each account is that account's: when an entry is read,
// when a number is typed (as its edit is left), stepped or searched; empty
// for a number the company has no account of, and for a new entry.
TEST_F(Journal, TheNameBesideEachAccountIsThatAccounts) {
  const auto names = [&] {
    std::vector<std::string> shown;
    for (const char* label :
         {"dracctno_description", "cracctno_description", "invacctno_description"}) {
      shown.push_back(form().label(label).label());
    }
    return shown;
  };
  const auto named = [](std::initializer_list<const char*> accounts) {
    std::vector<std::string> shown;
    for (const char* a : accounts) shown.push_back(*a ? padded(a, 30) : "");
    return shown;
  };
  messages.answer(ui::Answer::no);
  open(1, [&] {
    press(5);
    type("dracctno", "36000");
    onModal([](Fl_Window*) { desktest::clickRow(Sch1().form(), 1); });
    press(2);
    EXPECT_EQ(edit("dracctno").value(), "39999");
    type("cracctno", "10000");
    type("description", "Suspended");
    type("value", "1.00");
    EXPECT_EQ(names(), named({"Suspense", "Cash at Bank", ""}));
    click("bSave");
    EXPECT_TRUE(keyMode());
    // Read: 10000 to 30000; then 50000 to 10000 with 50000 as investment.
    clickRow(1);
    EXPECT_EQ(names(), named({"Cash at Bank", "Capital", ""}));
    click("bCancel");
    clickRow(15);
    EXPECT_EQ(edit("description").value(), "After the year");
    EXPECT_EQ(names(), named({"Purchases", "Cash at Bank", "Purchases"}));
    click("bCancel");
    press(5);
    EXPECT_EQ(names(), named({"", "", ""}));
    type("dracctno", "21000");
    pressKey(win(), FL_Tab);
    type("cracctno", "12345");
    pressKey(win(), FL_Tab);
    EXPECT_EQ(names(), named({"Overdraft", "", ""}));
    screenshot("journal_names_typed");
  });
  EXPECT_EQ(said(messages), std::vector<std::string>{desktest::kSplitQuestion + " @150,150 ?"});
}

// ---- The print dialog.

class JournalPrint : public Journal {
 protected:
  static ui::Form& p() { return Jrn2().form(); }
  static void typeIn(const char* name, std::string_view text) { desktest::typeIn(p(), name, text); }
};

TEST_F(JournalPrint, F3OpensItOnlyInKeyMode) {
  open(1, [&] {
    press(5);
    EXPECT_TRUE(desktest::opensNoModal([&] { press(3); }));
    click("bCancel");
    onModal([](Fl_Window* w) {
      EXPECT_EQ(w, Jrn2().window().native());
      closeWindow(w);
    });
    press(3);
    EXPECT_EQ(pendingModalBodies(), 0);
  });
}

TEST_F(JournalPrint, OpensOnTheYearAndPrintsTheRangeIntoTheDisplay) {
  open(1, [&] {
    onModal([&](Fl_Window* dialog) {
      EXPECT_EQ(dialog, Jrn2().window().native());
      EXPECT_EQ(Jrn2().window().screenBounds(), (ui::Bounds{150, 150, 330, 140}));
      EXPECT_EQ(Jrn2().window().title(), "01 Print General Journal");
      const char* dates[][2] = {{"start_dd", "01"}, {"start_mm", "07"}, {"start_ccyy", "2024"},
                                {"end_dd", "30"},   {"end_mm", "06"},   {"end_ccyy", "2025"}};
      for (auto [edit, text] : dates) EXPECT_EQ(p().input(edit).value(), text) << edit;
      ui::Choice& details = p().choice("printdetails_Combo");
      ASSERT_EQ(details.size(), 2);
      EXPECT_EQ(details.text(0), "Y");
      EXPECT_EQ(details.text(1), "N");
      EXPECT_EQ(details.value(), 0);
      typeIn("reference", "JNL-0002");
      details.setValue(1);
      screenshot("journal_print_dialog");
      onModal([&](Fl_Window* display) {
        EXPECT_EQ(display, Dsp1().window().native());
        EXPECT_FALSE(dialog->shown());
        // Shown as written, but for its form feeds.
        std::string shown = readFile("B02_2025.PRT");
        std::erase(shown, '\f');
        EXPECT_EQ(Dsp1().form().textView("Memo1").text(), shown);
        screenshot("journal_print_display");
        closeWindow(display);
      });
      windowkit::click(fl(p().button("bPrint")));
    });
    press(3);
    EXPECT_EQ(pendingModalBodies(), 0);
  });
  EXPECT_TRUE(messages.asked().empty());
  EXPECT_EQ(unit0().Str, "./B02_2025.PRT");
  EXPECT_EQ(core::state().w_Reference.view(), "JNL-0002  ");
  EXPECT_EQ(core::state().w_PrintDetails.view(), "N");
  // One entry of that reference, in the short form: its line, its two
  // accounts and a blank line under the heading.
  const std::vector<std::string> printed = linesOf(readFile("B02_2025.PRT"));
  auto entry = std::find_if(printed.begin(), printed.end(), [](const std::string& l) {
    return l.rfind("2024/08/15 Invoice 17", 0) == 0;
  });
  ASSERT_EQ(printed.end() - entry, 4) << readFile("B02_2025.PRT");
  EXPECT_EQ(entry[1].substr(11, 12), "Debit=11110 ");
  EXPECT_EQ(entry[2].substr(11, 13), "Credit=40000 ");
  EXPECT_EQ(entry[3], padded("", 80));
}

TEST_F(JournalPrint, KeepsItsReferenceAndRefusesDatesInTheWrongOrder) {
  open(1, [&] {
    onModal([&](Fl_Window* dialog) {
      typeIn("reference", "JNL-0001");
      closeWindow(dialog);
    });
    press(3);
    onModal([&](Fl_Window* dialog) {
      EXPECT_EQ(p().input("reference").value(), "JNL-0001");
      typeIn("start_ccyy", "2025");
      windowkit::click(fl(p().button("bPrint")));
      EXPECT_TRUE(dialog->shown());
      closeWindow(dialog);
    });
    press(3);
    EXPECT_EQ(pendingModalBodies(), 0);
  });
  EXPECT_EQ(said(messages),
            std::vector<std::string>{"End date cannot be less then Start Date @200,200"});
  EXPECT_FALSE(coretest::fileExists("B02_2025.PRT"));
}

}  // namespace
}  // namespace mq::desk
