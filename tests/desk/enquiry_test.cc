// The account enquiry and its listing dialog, driven as a user drives them:
// keys on the form, typing into its edits, clicks on its up-downs and list
// lines; the journal opened from a line and the enquiry listed again when it
// closes; every message read back through the message seam.
// GoogleTest before the toolkit, whose X headers define None.
#include <gtest/gtest.h>

#include <FL/Enumerations.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/contract.h"
#include "desk/forms.h"
#include "desk/unit0.h"
#include "tests/desk/desk_test_util.h"
#include "tests/desk/form_test_util.h"
#include "tests/window/window_kit.h"
#include "ui/message_script.h"

namespace mq::desk {
namespace {

using namespace windowkit;
using coretest::journalLine;
using coretest::linesOf;
using coretest::readFile;
using desktest::fl;
using desktest::flWindow;
using desktest::padded;
using desktest::said;

class Enquiry : public desktest::FormTest {
 protected:
  // FormTest::open shows this form's window, so each test of this class and of the classes derived
  // from it runs with the enquiry up.
  ui::Form& form() override { return Enq1().form(); }

  // F5 on the account typed.
  void enquire(std::string_view account) {
    type("acctno", account);
    // The number goes into the edit first, so F5 lists the account just typed; enquire("")
    // therefore presses F5 on an empty edit.
    press(5);
  }
  // The lines are read as strings in the shape row() builds, so a test can compare whole lines at
  // once.
  std::vector<std::string> listed() { return shownRows(6); }
  // A line as the list shows it: its cells joined by "|".
  static std::string row(std::string_view recNo, std::string_view date,
                         std::string_view description, std::string_view debit,
                         std::string_view credit, std::string_view balance) {
    // An empty debit or credit cell leaves two bars together, as in "...|Overdraft
    // cleared...||50.00| 5,450.00 ".
    return std::string(recNo) + "|" + std::string(date) + "|" + std::string(description) + "|" +
           std::string(debit) + "|" + std::string(credit) + "|" + std::string(balance);
  }
  // The description of an entry's line: the other account, a blank and the
  // entry's description, in 36 characters; and of the opening line.
  static std::string entry(std::string_view other, std::string_view description) {
    // padded both pads and cuts: entry("20000", "Loan drawn") is "20000 Loan drawn", 16
    // characters, followed by 20 blanks.
    return padded(std::string(other) + " " + std::string(description), 36);
  }
  static std::string opening() { return padded("Opening Balance", 36); }
  // Only one trailing newline is dropped, so a text from journalLine can stand beside lines read
  // from a file; empty text comes back unchanged.
  static std::string line(std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }
};

TEST_F(Enquiry, OpensOnTheCompanysFirstAccountOverTheYear) {
  open(2, [&] {
    // The enquiry sits at 100,100, and its title starts with the company's number, so open(2)
    // gives "02".
    EXPECT_EQ(Enq1().window().screenBounds(), (ui::Bounds{100, 100, 615, 640}));
    EXPECT_EQ(Enq1().window().title(), "02 Account Enquiry");
    // The account edit starts on the company's first account with its name beside it, and the
    // dates cover the year from 1 July 2024 to 30 June 2025.
    EXPECT_EQ(edit("acctno").value(), "10000");
    EXPECT_EQ(form().label("acctno_description").label(), padded("Cash at Bank", 30));
    EXPECT_TRUE(form().upDown("acctno_spinner").visible());
    const char* dates[][2] = {{"start_dd", "01"}, {"start_mm", "07"}, {"start_ccyy", "2024"},
                              {"end_dd", "30"},   {"end_mm", "06"},   {"end_ccyy", "2025"}};
    // Each pair is bound to name and text, and name goes into the failure output to show which
    // edit differs.
    for (auto [name, text] : dates) EXPECT_EQ(edit(name).value(), text) << name;
    // Nothing is listed until F5, and opening the enquiry asks no message.
    EXPECT_TRUE(listed().empty());
  });
  EXPECT_TRUE(messages.asked().empty());
}

TEST_F(Enquiry, ListsEachEntryOnTheAccountsSideWithItsRunningBalance) {
  struct Case {
    const char* account;
    std::vector<std::string> rows;
  } cases[] = {
      // A debit account: debited under Debit, credited under Credit.
      {"10000",
       {row("000", "2024/07/01", opening(), "", "", " 0.00 "),
        row("001", "2024/07/01", entry("30000", "Opening capital"), "5,000.00", "", " 5,000.00 "),
        row("003", "2024/09/01", entry("20000", "Loan drawn"), "200.00", "", " 5,200.00 "),
        row("004", "2024/09/10", entry("11120", "Jones paid ahead"), "300.00", "", " 5,500.00 "),
        row("005", "2024/10/01", entry("21000", "Overdraft cleared"), "", "50.00", " 5,450.00 "),
        row("006", "2024/11/01", entry("25000", "Stock bought"), "", "400.00", " 5,050.00 "),
        row("007", "2024/12/01", entry("50000", "Purchases"), "", "120.00", " 4,930.00 "),
        row("008", "2025/01/05", entry("12000", "Parked"), "", "75.00", " 4,855.00 "),
        row("009", "2025/02/05", entry("12000", "Unparked"), "75.00", "", " 4,930.00 "),
        row("010", "2025/03/01", entry("39999", "Suspense"), "", "10.00", " 4,920.00 "),
        row("011", "2025/03/02", entry("35000", "Drawings"), "", "20.00", " 4,900.00 "),
        row("012", "2025/06/30", entry("40000", "Last day sale"), "60.00", "", " 4,960.00 ")}},
      // A credit account debited: under Debit, and the balance below zero
      // in brackets.
      {"21000",
       {row("000", "2024/07/01", opening(), "", "", " 0.00 "),
        row("005", "2024/10/01", entry("10000", "Overdraft cleared"), "50.00", "", "(50.00)")}},
      // A credit account credited: under Credit.
      {"40000",
       {row("000", "2024/07/01", opening(), "", "", " 0.00 "),
        row("002", "2024/08/15", entry("11110", "Invoice 17"), "", "1,000.00", " 1,000.00 "),
        row("012", "2025/06/30", entry("10000", "Last day sale"), "", "60.00", " 1,060.00 ")}},
  };
  // Worked: on 10000 a debit adds and a credit subtracts, so 5,000.00 + 200.00 = 5,200.00 and
  // 5,500.00 - 50.00 = 5,450.00. On 21000 and 40000 the sides are the other way round, so 0.00 -
  // 50.00 shows "(50.00)" and 1,000.00 + 60.00 = 1,060.00.
  open(1, [&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.account);
      // Each F5 replaces the lines of the account before it, so all the accounts are checked one
      // after another within a single opening.
      enquire(c.account);
      EXPECT_EQ(listed(), c.rows);
    }
    // The loop ends on 40000, so 10000 is listed again and the screenshot shows the first case.
    enquire("10000");
    screenshot("enquiry_company");
  });
  EXPECT_TRUE(messages.asked().empty());
}

TEST_F(Enquiry, TheOpeningLineCarriesWhatCameBeforeThePeriod) {
  open(1, [&] {
    // The period becomes 15/12/2024 to 31/01/2025, and start_ccyy keeps its 2024.
    type("start_dd", "15");
    type("start_mm", "12");
    type("end_dd", "31");
    type("end_mm", "01");
    type("end_ccyy", "2025");
    enquire("10000");
    // Worked: the opening line is dated at the start and carries 4,930.00, the balance after entry
    // 007 of 2024/12/01. Entry 008 is the only one inside the period; its 75.00 credit leaves
    // 4,855.00.
    EXPECT_EQ(listed(),
              (std::vector<std::string>{
                  row("000", "2024/12/15", opening(), "", "", " 4,930.00 "),
                  row("008", "2025/01/05", entry("12000", "Parked"), "", "75.00", " 4,855.00 "),
              }));
  });
}

TEST_F(Enquiry, BalancesBelowZeroShowInBracketsAndTheRestBetweenBlanks) {
  struct Case {
    int64_t hundredths;
    const char* shown;
  } cases[] = {
      {-50, "(0.50)"}, {-123400, "(1,234.00)"},       {0, " 0.00 "},
      {5, " 0.05 "},   {123456789, " 1,234,567.89 "}, {-99999999, "(999,999.99)"},
  };
  // The value is in hundredths: 5 shows as 0.05, and 123456789 shows as 1,234,567.89 with
  // thousands commas. A balance that is not below zero gets a blank on each side, making it as
  // wide as the brackets of a negative one.
  for (const Case& c : cases) EXPECT_EQ(balanceText(c.hundredths), c.shown) << c.hundredths;
}

TEST_F(Enquiry, AnAccountThatIsNoneOrHasNoLinesSaysSo) {
  open(1, [&] {
    enquire("21000");
    const std::vector<std::string> before = listed();
    // The two lines of 21000 are what each refused account must leave on the list.
    ASSERT_EQ(before.size(), 2u);
    // No such account, and a control account, which holds no entries of
    // its own: the list stays as it was.
    for (const char* none : {"12345", "11100"}) {
      SCOPED_TRACE(none);
      // Forgetting before each step leaves said() holding only that step's messages.
      messages.forget();
      enquire(none);
      // The " ?" shows that the refusal is asked with Yes, No and Cancel.
      EXPECT_EQ(said(messages), std::vector<std::string>{"Account does not exist @150,150 ?"});
      EXPECT_EQ(listed(), before);
    }
    // No entry in the period.
    messages.forget();
    // With both years set to 2026 the period holds no entry; unlike a refused account, this clears
    // the list.
    type("start_ccyy", "2026");
    type("end_ccyy", "2026");
    enquire("10000");
    EXPECT_EQ(said(messages),
              std::vector<std::string>{"No transactions for this account as yet @150,150"});
    EXPECT_TRUE(listed().empty());
    // No account number at all.
    messages.forget();
    // An empty edit is refused with its own message; the list is not checked here.
    enquire("");
    EXPECT_EQ(said(messages),
              std::vector<std::string>{"Account is empty: please enter a whole number @150,150"});
  });
}

TEST_F(Enquiry, TheUpDownStepsThroughTheAccountsAndF2OpensTheSearch) {
  open(1, [&] {
    // Worked: +1 from 10000 steps to 11110, the next account, and its name follows. -1 goes back,
    // and a second -1 stays on 10000, the first account.
    desktest::spin(form(), "acctno_spinner", +1);
    EXPECT_EQ(edit("acctno").value(), "11110");
    EXPECT_EQ(form().label("acctno_description").label(), padded("Smith & Co", 30));
    desktest::spin(form(), "acctno_spinner", -1);
    EXPECT_EQ(edit("acctno").value(), "10000");
    EXPECT_EQ(form().label("acctno_description").label(), padded("Cash at Bank", 30));
    desktest::spin(form(), "acctno_spinner", -1);
    EXPECT_EQ(edit("acctno").value(), "10000");

    type("acctno", "36000");
    // The body runs when the search comes up modally; clicking its second line picks 40000, Sales,
    // even though 36000 was typed.
    onModal([](Fl_Window* search) {
      EXPECT_EQ(search, Sch1().window().native());
      desktest::clickRow(Sch1().form(), 2);
    });
    press(2);
    // No pending bodies shows that the search did come up and the body ran.
    EXPECT_EQ(pendingModalBodies(), 0);
    // After a search from the enquiry's account edit, unit0().S.ID reads 4; the listing dialog's
    // two edits leave 5 and 6.
    EXPECT_EQ(unit0().S.ID, 4);
    EXPECT_EQ(edit("acctno").value(), "40000");
    EXPECT_EQ(form().label("acctno_description").label(), padded("Sales", 30));
  });
  EXPECT_TRUE(messages.asked().empty());
}

// The name beside the account is the account's whenever a number is typed
// (at F5, or as the edit is left), and empty for a number that the company
// or the group has no account of to list.
TEST_F(Enquiry, TheNameBesideTheAccountIsTheAccountTyped) {
  // The label is read afresh on each call, since it changes as accounts are typed.
  const auto name = [&] { return form().label("acctno_description").label(); };
  open(1, [&] {
    enquire("40000");
    EXPECT_EQ(listed().size(), 3u);
    EXPECT_EQ(name(), padded("Sales", 30));
    // No such account, and a control account, which the enquiry does not
    // list.
    for (const char* none : {"12345", "11100"}) {
      // The name clears for each refused number, while the list of 40000 stays.
      enquire(none);
      EXPECT_EQ(name(), "") << none;
    }
    type("acctno", "21000");
    // Tab leaves the edit, and leaving it fills in the name with no F5 and no message.
    pressKey(win(), FL_Tab);
    EXPECT_FALSE(edit("acctno").hasFocus());
    EXPECT_EQ(name(), padded("Overdraft", 30));
    screenshot("enquiry_name_typed");
    // An empty number left by Tab blanks the name, again without a message.
    type("acctno", "");
    pressKey(win(), FL_Tab);
    EXPECT_EQ(name(), "");
  });
  // A second opening in the same test, this time on group 5: 11110 has a name there, while 11100
  // is refused just as in company 1.
  open(5, [&] {
    enquire("11110");
    EXPECT_EQ(name(), padded("Smith & Co", 30));
    enquire("11100");
    EXPECT_EQ(name(), "");
  });
  // Worked count: 12345 and 11100 in company 1, plus 11100 in group 5, give three refusals; the
  // Tabs ask nothing.
  EXPECT_EQ(said(messages), std::vector<std::string>(3, "Account does not exist @150,150 ?"));
}

TEST_F(Enquiry, AGroupListsEachMembersLinesByCompanyAndOpensNothing) {
  open(5, [&] {
    EXPECT_EQ(Enq1().window().title(), "05 Account Enquiry");
    // A group has no up-down, and it starts on account 0 with no name.
    EXPECT_FALSE(form().upDown("acctno_spinner").visible());
    EXPECT_EQ(edit("acctno").value(), "0");
    EXPECT_EQ(form().label("acctno_description").label(), "");
    // To the end of July: company 1's entries after June no longer end the
    // listing before company 2's.
    type("end_dd", "31");
    // end_ccyy stays at 2025, so the period ends on 31/07/2025.
    type("end_mm", "07");
    enquire("10000");
    const std::vector<std::string> rows = listed();
    // Company 1's lines come first, each description led by its company number; record numbers run
    // on across companies, 014 then 015.
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(rows[0], row("000", "2024/07/01", "01 " + opening(), "", "", " 0.00 "));
    EXPECT_EQ(rows[1], row("001", "2024/07/01", "01 " + entry("30000", "Opening capital"),
                           "5,000.00", "", " 5,000.00 "));
    EXPECT_EQ(rows[13], row("014", "2025/07/15", "01 " + entry("50000", "After the year"), "",
                            "12.50", " 4,977.50 "));
    // Worked: the balance also runs on across companies, so company 1's last 4,977.50 plus
    // 1,000.00 gives 5,977.50.
    EXPECT_EQ(rows[14], row("015", "2024/07/01", "02 " + entry("30000", "Opening capital"),
                            "1,000.00", "", " 5,977.50 "));
    EXPECT_EQ(rows[16], row("017", "2025/07/02", "02 " + entry("40000", "July consulting"), "99.00",
                            "", " 6,326.50 "));
    screenshot("enquiry_group");
    // No search, no listing dialog, no journal.
    EXPECT_TRUE(desktest::opensNoModal([&] {
      // The account edit is given focus so that F2 is pressed where, in a company, it would open
      // the search.
      Fl::focus(fl(edit("acctno")));
      press(2);
    }));
    // Neither F3 nor a click on a line opens a window in a group.
    EXPECT_TRUE(desktest::opensNoModal([&] { press(3); }));
    EXPECT_TRUE(desktest::opensNoModal([&] { clickRow(2); }));
  });
  EXPECT_TRUE(messages.asked().empty());
}

// A group's enquiry whose lines are more than the list shows at once (so
// that it scrolls), two of them with descriptions of the whole 30
// characters.
class FullDescriptions : public Enquiry {
 protected:
  // Worked: two entries of 99,999.99 and 30 refunds of 1.00, all on company 2's account 10000, add
  // 32 lines to the journal file written before the year opens.
  void beforeOpen() override {
    std::string file = desktest::fixtureFile("B02_2025.CSV");
    for (const char* d : {"GST-:Sales invoice INV-2024-00", "Repairs to office air conditio"}) {
      file += journalLine(2, "2025/06/01", "09:00:00", 10000, 40000, d, "99999.99");
    }
    for (int n = 0; n < 30; ++n) {
      // padded keeps the seconds 10 to 39 at two characters, giving each refund its own time from
      // 09:00:10 to 09:00:39.
      file += journalLine(2, "2025/06/02", "09:00:" + padded(std::to_string(10 + n), 2), 40000,
                          10000, "Refund", "1.00");
    }
    coretest::writeFile("B02_2025.CSV", file);
  }
};

// Beside a group's company prefix the whole description shows, and the
// columns stay inside the list, with no scroll bar across.
TEST_F(FullDescriptions, EachCellFitsItsColumnBesideTheCompanyPrefix) {
  open(5, [&] {
    enquire("10000");
    // 46 lines need the vertical scroll bar.
    ASSERT_EQ(listed().size(), 46u);
    Fl_Browser* b = desktest::browserOf(form().reportList("ListView"));
    EXPECT_TRUE(b->scrollbar.visible());
    EXPECT_FALSE(b->hscrollbar.visible());
    std::vector<int> widths;
    int fixed = 0;
    // The width array ends with a zero, so the loop reads the five fixed widths and sums them.
    for (const int* w = b->column_widths(); *w; ++w) {
      widths.push_back(*w);
      fixed += *w;
    }
    ASSERT_EQ(widths.size(), 5u);
    // The last column takes what is left of the list inside its frame and
    // its scroll bar.
    widths.push_back(b->w() - Fl::box_dw(b->box()) - Fl::scrollbar_size() - fixed);
    // fl_width measures in the current font, so the list's font is set first.
    fl_font(b->textfont(), b->textsize());
    for (int line = 1; line <= b->size(); ++line) {
      const std::vector<std::string> cells = shownColumns(b, line);
      ASSERT_EQ(cells.size(), widths.size());
      for (size_t c = 0; c < cells.size(); ++c) {
        // Trailing blanks are cut before measuring; for a cell of blanks only, find_last_not_of
        // gives npos, npos + 1 wraps to 0, and the text is empty.
        const std::string text = cells[c].substr(0, cells[c].find_last_not_of(' ') + 1);
        // A column draws its text 3 pixels in from each side.
        EXPECT_LE(fl_width(text.c_str()) + 6, widths[c]) << "line " << line << ": " << text;
      }
    }
    EXPECT_EQ(listed()[14],
              row("018", "2025/06/01", "02 " + entry("40000", "GST-:Sales invoice INV-2024-00"),
                  "99,999.99", "", " 106,209.99 "));
    b->topline(12);
    screenshot("enquiry_group_full_descriptions");
  });
}

// The enquiry over company 3's journal of 1,024 entries on one account: with
// the opening line, one line more than an enquiry holds.
class LongEnquiry : public Enquiry {
 protected:
  void beforeOpen() override {
    std::string file = desktest::fixtureFile("B02_2025.CSV");
    // Worked: n runs from 0 to 1023, so the times run from 10:00:00 to 10:17:03, each one
    // different; 1,024 entries plus the opening line make 1,025 lines.
    for (int n = 0; n < 1024; ++n) {
      char time[9];
      // "10:MM:SS" is eight characters, and the ninth byte holds the terminating zero.
      std::snprintf(time, sizeof time, "10:%02d:%02d", n / 60, n % 60);
      file += journalLine(3, "2024/08/01", time, 10000, 10000, "Round", "1.00");
    }
    coretest::writeFile("B02_2025.CSV", file);
  }
};

TEST_F(LongEnquiry, ShowsTheCoresMessageAndAnEmptyList) {
  open(3, [&] {
    enquire("10000");
    // The listing is refused as a whole rather than cut short.
    EXPECT_TRUE(listed().empty());
  });
  EXPECT_EQ(said(messages),
            std::vector<std::string>{
                "B03_Table size has been exceeded: account 10000 has more entries from 2024/07/01 "
                "to 2025/06/30 than an enquiry holds (at most 1,024 lines, the opening balance "
                "among them); enquire over a shorter period @150,150"});
}

// ---- A line opened in the journal.

class FromEnquiry : public Enquiry {
 protected:
  static ui::Form& j() { return Jrn1().form(); }
  // What the journal's own date edits hold.
  static void dateEditsOfJournal(const char* dd, const char* mm, const char* ccyy) {
    // The values are set straight into the journal's edits without showing it; opening the
    // enquiry's opening line then takes this date.
    j().input("key_dd").setValue(dd);
    j().input("key_mm").setValue(mm);
    j().input("key_ccyy").setValue(ccyy);
  }
  // A click on line n of the list, and `inside` while the journal is up.
  void openLine(int n, const std::function<void(Fl_Window*)>& inside) {
    // clickRow counts lines from 1, so openLine(3) opens listed()[2], entry 003.
    desktest::whileOpen(
        Jrn1().window(), [&] { clickRow(n); }, inside);
  }
};

TEST_F(FromEnquiry, ALineOpensItsEntryLowerDownAndTheEnquiryShowsTheChange) {
  open(1, [&] {
    enquire("10000");
    openLine(3, [&](Fl_Window*) {
      // The journal opens at 150,150, below and to the right of the 100,100 where the sidebar puts
      // it.
      EXPECT_EQ(Jrn1().window().screenBounds(), (ui::Bounds{150, 150, 615, 640}));
      EXPECT_EQ(Jrn1().window().title(), "01 General Journal");
      EXPECT_TRUE(Jrn1().fromEnquiry());
      // The key edits are inactive and Delete is active: the journal is on the entry itself rather
      // than in key mode.
      EXPECT_FALSE(j().input("key_dd").active());
      EXPECT_TRUE(j().button("bDelete").active());
      EXPECT_EQ(j().input("description").value(), "Loan drawn");
      EXPECT_EQ(j().input("value").value(), "200.00");
      EXPECT_EQ(j().input("key_time").value(), "09:00:00");
      screenshot("journal_from_enquiry");
      desktest::typeIn(j(), "value", "250.00");
      windowkit::click(fl(j().button("bSave")));
    });
    // When the journal closes, the enquiry is listed again with the saved change.
    EXPECT_EQ(listed()[2],
              row("003", "2024/09/01", entry("20000", "Loan drawn"), "250.00", "", " 5,250.00 "));
    EXPECT_EQ(listed().back(),
              row("012", "2025/06/30", entry("40000", "Last day sale"), "60.00", "", " 5,010.00 "));
  });
  EXPECT_TRUE(messages.asked().empty());
  // Once closed, the journal is back in its own place and mode for the next opening from the
  // sidebar.
  EXPECT_FALSE(Jrn1().fromEnquiry());
  EXPECT_EQ(Jrn1().window().bounds(), (ui::Bounds{100, 100, 615, 640}));
  std::vector<std::string> lines = linesOf(desktest::fixtureFile("B02_2025.CSV"));
  // The fixture's third line is the 200.00 entry, its value in a ten-character field; only that
  // entry changes in the expected journal.
  lines[2].replace(lines[2].find("    200.00"), 10, "    250.00");
  EXPECT_EQ(committedJournal(), sorted(lines));
}

TEST_F(FromEnquiry, ADeleteThereAsksLowerDownAndRemovesThatEntry) {
  // Answers are taken in order: No to the first Delete, Yes to the second.
  messages.answer({ui::Answer::no, ui::Answer::yes});
  open(1, [&] {
    enquire("10000");
    openLine(5, [&](Fl_Window*) {
      EXPECT_EQ(j().input("description").value(), "Overdraft cleared");
      windowkit::click(fl(j().button("bDelete")));
      // After No, the entry stays open and the key edits stay inactive; after Yes, the entry is
      // removed and the journal returns to key mode.
      EXPECT_FALSE(j().input("key_dd").active());
      windowkit::click(fl(j().button("bDelete")));
      EXPECT_TRUE(j().input("key_dd").active());
    });
    // Worked: 12 lines less the deleted one give 11, and 006 now follows 004 with 5,500.00 -
    // 400.00 = 5,100.00.
    EXPECT_EQ(listed().size(), 11u);
    EXPECT_EQ(listed()[4],
              row("005", "2024/11/01", entry("25000", "Stock bought"), "", "400.00", " 5,100.00 "));
  });
  const std::string question =
      "Are you sure you want to delete the entry of 2024/10/01 at 09:00:00 (Overdraft cleared, "
      "50.00)? @200,200 ?";
  // Both questions come at 200,200, fifty further down than the journal's own messages at 150,150.
  EXPECT_EQ(said(messages), (std::vector<std::string>{question, question}));
  std::vector<std::string> left = linesOf(desktest::fixtureFile("B02_2025.CSV"));
  // The fixture's fifth line is the deleted entry.
  left.erase(left.begin() + 4);
  EXPECT_EQ(committedJournal(), sorted(left));

  // From the sidebar again: key mode on today, messages at their own place.
  messages.forget();
  choose(1);
  desktest::whileShown(Jrn1().window(), [&](Fl_Window*) {
    EXPECT_EQ(Jrn1().window().screenBounds(), (ui::Bounds{100, 100, 615, 640}));
    EXPECT_TRUE(j().input("key_dd").active());
    // The key date is the test clock's 15 March 2025.
    EXPECT_EQ(j().input("key_dd").value(), "15");
    EXPECT_EQ(j().input("key_mm").value(), "03");
    desktest::clickRow(j(), 1);
    // Answering No keeps the entry, so only the question is checked.
    messages.answer(ui::Answer::no);
    windowkit::click(fl(j().button("bDelete")));
  });
  EXPECT_EQ(said(messages),
            std::vector<std::string>{"Are you sure you want to delete the entry of 2024/07/01 at "
                                     "09:00:00 (Opening capital, 5,000.00)? @150,150 ?"});
}

TEST_F(FromEnquiry, TheOpeningLineStartsANewEntryOnTheJournalsDate) {
  open(1, [&] {
    enquire("10000");
    // The date is set before the click so that the new entry takes 02/03/2025.
    dateEditsOfJournal("02", "03", "2025");
    openLine(1, [&](Fl_Window*) {
      EXPECT_FALSE(j().input("key_dd").active());
      EXPECT_FALSE(j().button("bDelete").active());
      // A new entry: no key edits, nothing to delete, and no debit account yet.
      EXPECT_EQ(j().input("dracctno").value(), "0");
      // Saved on that date, whatever entry the journal's list left behind.
      desktest::typeIn(j(), "dracctno", "10000");
      desktest::typeIn(j(), "cracctno", "40000");
      desktest::typeIn(j(), "description", "Cash sale");
      desktest::typeIn(j(), "value", "5.00");
      // Answering No to the split question saves the entry without a GST split.
      messages.answer(ui::Answer::no);
      windowkit::click(fl(j().button("bSave")));
      EXPECT_TRUE(j().input("key_dd").active());
    });
    // Worked: the new entry follows 011 of 2025/03/02 as 012 and adds 5.00, taking 4,900.00 to
    // 4,905.00; it is saved at the test clock's 10:20:30.
    EXPECT_EQ(listed()[11],
              row("012", "2025/03/02", entry("40000", "Cash sale"), "5.00", "", " 4,905.00 "));
    // A date there that is none: nothing opens.
    dateEditsOfJournal("31", "02", "2025");
    // 31 February is not a date, so the click asks Invalid Date and opens nothing.
    EXPECT_TRUE(desktest::opensNoModal([&] { clickRow(1); }));
  });
  EXPECT_EQ(said(messages), (std::vector<std::string>{desktest::kSplitQuestion + " @150,150 ?",
                                                      "Invalid Date @150,150"}));
  std::vector<std::string> lines = linesOf(desktest::fixtureFile("B02_2025.CSV"));
  lines.push_back(
      line(journalLine(1, "2025/03/02", "10:20:30", 10000, 40000, "Cash sale", "5.00")));
  EXPECT_EQ(committedJournal(), sorted(lines));
}

// ---- The listing dialog.

class Listing : public Enquiry {
 protected:
  static ui::Form& p() { return Enq2().form(); }
  static void typeIn(const char* name, std::string_view text) { desktest::typeIn(p(), name, text); }
  // F3 on the enquiry of company 1 and `inside` while the dialog is up.
  void dialog(const std::function<void(Fl_Window*)>& inside) {
    open(1, [&] {
      desktest::whileOpen(
          Enq2().window(), [&] { press(3); }, inside);
    });
  }
};

TEST_F(Listing, OpensOnTheCompanysAccountsAndYearAndPrintsTheTrialBalance) {
  std::string shown;
  dialog([&](Fl_Window* window) {
    // The dialog opens at 150,150, below the enquiry, with the company's number in its title.
    EXPECT_EQ(Enq2().window().screenBounds(), (ui::Bounds{150, 150, 530, 200}));
    EXPECT_EQ(Enq2().window().title(), "01 Print Accounts");
    EXPECT_EQ(p().input("start_acctno").value(), "10000");
    EXPECT_EQ(p().input("end_acctno").value(), "59999");
    const char* dates[][2] = {{"start_dd", "01"}, {"start_mm", "07"}, {"start_ccyy", "2024"},
                              {"end_dd", "30"},   {"end_mm", "06"},   {"end_ccyy", "2025"}};
    for (auto [edit, text] : dates) EXPECT_EQ(p().input(edit).value(), text) << edit;
    // Index 0 is Y and index 1 is N: printtrans_Combo starts on Y and the other two on N.
    const std::pair<const char*, int> combos[] = {
        {"printtrans_Combo", 0}, {"printzero_Combo", 1}, {"printnewpage_Combo", 1}};
    for (auto [combo, selected] : combos) {
      ui::Choice& c = p().choice(combo);
      ASSERT_EQ(c.size(), 2) << combo;
      EXPECT_EQ(c.text(0), "Y");
      EXPECT_EQ(c.text(1), "N");
      EXPECT_EQ(c.value(), selected) << combo;
    }
    screenshot("listing_dialog");
    // Setting this to N means all three stored values read N afterwards.
    p().choice("printtrans_Combo").setValue(1);
    // The display comes up only after the dialog is hidden; its memo text is kept to compare with
    // the printed file.
    onModal([&](Fl_Window* display) {
      EXPECT_EQ(display, Dsp1().window().native());
      EXPECT_FALSE(window->shown());
      shown = Dsp1().form().textView("Memo1").text();
      screenshot("trial_balance");
      closeWindow(display);
    });
    // Print closes the dialog and shows the report; the checks after it read what was stored in
    // core state and in the file written.
    windowkit::click(fl(p().button("bPrint")));
  });
  EXPECT_TRUE(messages.asked().empty());
  const core::CoreState& s = core::state();
  EXPECT_EQ(s.w_PrintTrans.view(), "N");
  EXPECT_EQ(s.w_PrintZero.view(), "N");
  EXPECT_EQ(s.w_PrintNewPage.view(), "N");
  EXPECT_EQ(s.n_StartAcctNo.value(), 10000);
  EXPECT_EQ(s.n_EndAcctNo.value(), 59999);
  // unit0().Str holds the report file's path.
  EXPECT_EQ(unit0().Str, "./B03_2025.PRT");
  std::string printed = readFile("B03_2025.PRT");
  // With its form feeds removed, the file matches the memo text.
  std::erase(printed, '\f');
  EXPECT_EQ(shown, printed);
  EXPECT_NE(printed.find("[B0300001-TRIAL] 01 North Pty Ltd"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Cash at Bank"), std::string::npos);
}

TEST_F(Listing, RefusesRangesInTheWrongOrderAndStaysOpen) {
  struct Case {
    // Worked: 9999 is below the start of 10000; a start year of 2025 puts the start on 01/07/2025,
    // after the end on 30/06/2025; an empty start is refused as no number.
    const char *edit, *text, *message;
  } cases[] = {
      {"end_acctno", "9999", "End Parameter No cannot be less then Start Parameter No @150,150"},
      {"start_ccyy", "2025", "End date cannot be less then Start Date @200,200"},
      {"start_acctno", "", "Start Account is empty: please enter a whole number @150,150"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    messages.forget();
    // Each case gets a fresh dialog, so only one edit differs from the defaults.
    dialog([&](Fl_Window* window) {
      typeIn(c.edit, c.text);
      windowkit::click(fl(p().button("bPrint")));
      // After a refusal the dialog stays up.
      EXPECT_TRUE(window->shown());
    });
    EXPECT_EQ(said(messages), std::vector<std::string>{c.message});
  }
  // No case wrote the report file.
  EXPECT_FALSE(coretest::fileExists("B03_2025.PRT"));
}

TEST_F(Listing, TheAccountEditsStepAndSearchWithoutADescription) {
  dialog([&](Fl_Window*) {
    // +1 steps the start edit from 10000 to 11110 and gives that edit the focus.
    desktest::spin(p(), "start_acctno_spinner", +1);
    EXPECT_EQ(p().input("start_acctno").value(), "11110");
    EXPECT_TRUE(p().input("start_acctno").hasFocus());
    // Above every account there is none before it to step to.
    desktest::spin(p(), "end_acctno_spinner", -1);
    EXPECT_EQ(p().input("end_acctno").value(), "59999");
    // From 45000, -1 steps to 40000, the next account below.
    typeIn("end_acctno", "45000");
    desktest::spin(p(), "end_acctno_spinner", -1);
    EXPECT_EQ(p().input("end_acctno").value(), "40000");
    struct Case {
      const char* edit;
      int64_t id;
      const char* picked;
    } cases[] = {{"start_acctno", 5, "30000"}, {"end_acctno", 6, "30000"}};
    for (const Case& c : cases) {
      // 26000 is typed into each edit in turn, and clicking the search's first line puts 30000
      // into that edit.
      typeIn(c.edit, "26000");
      onModal([](Fl_Window* search) {
        EXPECT_EQ(search, Sch1().window().native());
        desktest::clickRow(Sch1().form(), 1);
      });
      // F2 is pressed on the dialog's own window.
      pressKey(flWindow(Enq2().window()), FL_F + 2);
      EXPECT_EQ(pendingModalBodies(), 0);
      // The search leaves 5 after the start edit and 6 after the end edit.
      EXPECT_EQ(unit0().S.ID, c.id);
      EXPECT_EQ(p().input(c.edit).value(), c.picked);
    }
  });
  EXPECT_TRUE(messages.asked().empty());
}

}  // namespace
}  // namespace mq::desk
