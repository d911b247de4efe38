// The account search and the report display, opened as the forms open them:
// the search from an account edit, the display after a print.
#include <FL/Fl_Browser.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/contract.h"
#include "desk/forms.h"
#include "desk/print_flow.h"
#include "desk/unit0.h"
#include "tests/desk/desk_test_util.h"
#include "tests/desk/form_test_util.h"
#include "tests/window/window_kit.h"
#include "ui/form.h"
#include "ui/message_script.h"

namespace mq::desk {
namespace {

using namespace windowkit;

using desktest::browserOf;
using desktest::fl;
using desktest::padded;

// A dialog of the kind that prints: the print flow closes it before the
// report display opens.
const ui::Place kAsking[] = {
    {"bPrint", ui::Kind::button, "Print", 10, 90, 75, 25},
};

ui::Form& askingForm() {
  static ui::Form form;
  // The dialog is built only on the first call; later calls, from any test, get the same static
  // modal window at 600,600, 340 by 130, with its single Print button.
  if (!form.window().built()) form.create({600, 600, 340, 130}, "Asking", {.modal = true}, kAsking);
  return form;
}

// The edits that ask the search here: the journal's debit account (with its
// description label) and the listing's end account (the number only).
ui::Input& edit(const char* name) {
  // Only the exact name "end_acctno" is taken from Enq2's form; every other name, such as
  // "dracctno", is looked up on Jrn1's form.
  return std::string_view(name) == "end_acctno" ? Enq2().form().input(name)
                                                : Jrn1().form().input(name);
}
ui::Label& debitDescription() {
  // SetUp sets this label to "unchanged", so a test can tell whether a pick wrote a description
  // into it.
  return Jrn1().form().label("dracctno_description");
}

// Each test starts with the year open, the forms in use, the asking dialog built, both search
// edits blank, the description label reading "unchanged" and company 1 chosen with its chart
// started.
class Search : public ::testing::Test {
 protected:
  void SetUp() override {
    year_.open();
    desktest::useForms();
    ask_ = &askingForm();
    edit("dracctno").setValue("");
    debitDescription().setLabel("unchanged");
    edit("end_acctno").setValue("");
    // Chosen last, so that every test starts at company 1 whatever an earlier test chose.
    choose(1);
  }
  static void choose(int64_t company) {
    // An ASSERT in this void helper stops only choose, not the calling test, so a failed find is
    // reported but the chart call is skipped.
    ASSERT_EQ(core::mq_findCompany(company), company);
    mq_Call(TableNo::chart, RequestCode::start, 1, 0, 1);
  }
  // Opens the search from an edit with `typed` in it; `inside` runs while
  // it is up, with its list.
  void searchFrom(int64_t id, const char* name, const char* typed,
                  std::function<void(Fl_Window*, Fl_Browser*)> inside) {
    // The typed text goes into the edit before the search opens, because the search lists from the
    // number in the edit.
    edit(name).setValue(typed);
    // The body is registered before openSearch because the search runs modally; the body runs
    // while the search is up and closes it if a pick has not, so that openSearch can return.
    onModal([&](Fl_Window* search) {
      EXPECT_EQ(search, Sch1().window().native());
      inside(search, browserOf(Sch1().form().reportList("ListView")));
      if (search->shown()) closeWindow(search);
    });
    EXPECT_TRUE(openSearch(id, edit(name), "Account"));
    // No body left pending shows that the search really opened and the body ran.
    EXPECT_EQ(pendingModalBodies(), 0);
  }
  // Joins the first three cells of each list line, numbered from 1, with "|", e.g. "009|30000|"
  // followed by "Capital" padded to 30.
  static std::vector<std::string> rows() {
    ui::ReportList& list = Sch1().form().reportList("ListView");
    std::vector<std::string> out;
    for (int n = 1; n <= list.size(); ++n) {
      out.push_back(list.cell(n, 0) + "|" + list.cell(n, 1) + "|" + list.cell(n, 2));
    }
    return out;
  }
  desktest::DeskYear year_;
  ui::Form* ask_ = nullptr;
  // Records what the forms ask and tell, so tests read messages back without a dialog appearing.
  ui::MessageScript messages;
};

TEST_F(Search, ListsFromTheNextHigherAccountAndAPickFillsTheEditAndItsDescription) {
  searchFrom(1, "dracctno", "26000", [](Fl_Window* search, Fl_Browser* list) {
    EXPECT_EQ(Sch1().window().screenBounds(), (ui::Bounds{400, 150, 400, 500}));
    EXPECT_EQ(Sch1().window().title(), "Account Search");
    EXPECT_EQ(rows(), (std::vector<std::string>{
                          "009|30000|" + padded("Capital", 30),
                          "010|35000|" + padded("Drawings", 30),
                          "011|39999|" + padded("Suspense", 30),
                          "012|40000|" + padded("Sales", 30),
                          "013|50000|" + padded("Purchases", 30),
                      }));
    screenshot("account_search");
    // A click on a line picks it and also closes the search.
    EXPECT_TRUE(clickListLine(list, 1));
    EXPECT_FALSE(search->shown());
  });
  EXPECT_EQ(edit("dracctno").value(), "30000");
  EXPECT_EQ(debitDescription().label(), padded("Capital", 30));
  // The search's own state keeps the id and the typed number it was opened with (1 and 26000), not
  // the account that was picked.
  EXPECT_EQ(unit0().S.ID, 1);
  EXPECT_EQ(unit0().S.Acct, 26000);
  EXPECT_TRUE(messages.asked().empty());
}

TEST_F(Search, ListsValueAccountsOnlyFromTheCompanysFirst) {
  for (int64_t company : {1, 2}) {
    choose(company);
    searchFrom(6, "end_acctno", "0", [&](Fl_Window*, Fl_Browser*) {
      const std::vector<std::string> listed = rows();
      ASSERT_FALSE(listed.empty());
      // The company's first account comes first, whichever row it is on.
      EXPECT_EQ(listed[0], company == 1 ? "001|10000|" + padded("Cash at Bank", 30)
                                        : "014|10000|" + padded("Cash at Bank", 30));
      // No listed row may contain the Debtors Control account.
      for (const std::string& r : listed) EXPECT_EQ(r.find("Debtors Control"), std::string::npos);
      EXPECT_EQ(listed.size(), company == 1 ? 12u : 3u);
    });
  }
}

TEST_F(Search, APickForTheListingsEndAccountFillsTheNumberOnly) {
  searchFrom(6, "end_acctno", "40000",
             [](Fl_Window*, Fl_Browser* list) { EXPECT_TRUE(clickListLine(list, 2)); });
  EXPECT_EQ(edit("end_acctno").value(), "50000");
  EXPECT_EQ(debitDescription().label(), "unchanged");
}

TEST_F(Search, ClosingAnEmptyListLeavesTheEditAsItWas) {
  // Nothing lies above 60000, so the list is empty; the click at 200,200 hits no line, the search
  // stays up, and searchFrom's body then closes it.
  searchFrom(1, "dracctno", "60000", [](Fl_Window* search, Fl_Browser* list) {
    EXPECT_TRUE(rows().empty());
    clickAt(search, 200, 200);  // no line to pick
    EXPECT_TRUE(search->shown());
    EXPECT_EQ(list->size(), 0);
  });
  EXPECT_EQ(edit("dracctno").value(), "60000");
  EXPECT_EQ(debitDescription().label(), "unchanged");
}

TEST_F(Search, LeavesTheChartAtTheStartOfTheCompany) {
  searchFrom(1, "dracctno", "30000", [](Fl_Window*, Fl_Browser*) {});
  // Standing before the first account: the next step reads it.
  EXPECT_EQ(core::state().B01_Record_NO.value(), 0);
  EXPECT_TRUE(mq_Call(TableNo::chart, RequestCode::step, 1).ok());
  EXPECT_EQ(core::state().B01_AcctNo.value(), 10000);
}

TEST_F(Search, AnEditWithoutANumberIsAConversionErrorAndTheSearchStaysShut) {
  // With the edit blank, openSearch returns false and tells one message, built from the label
  // passed ("Debit Account") and placed at x 150; the search window never shows.
  edit("dracctno").setValue("");
  EXPECT_FALSE(openSearch(1, edit("dracctno"), "Debit Account"));
  ASSERT_EQ(messages.asked().size(), 1u);
  EXPECT_EQ(messages.asked()[0].message.text,
            "Debit Account is empty: please enter a whole number");
  EXPECT_EQ(messages.asked()[0].message.x, 150);
  EXPECT_FALSE(Sch1().window().visible());
}

// Uses the Search setup unchanged, so company 1 is chosen and the asking dialog is already built.
class Display : public Search {};

// The journal's listing of the whole year into its print file.
core::Outcome printTheJournal(ui::Window& dialog) {
  core::CoreState& s = core::state();
  // The journal print reads its year, reference and details choice from core state, so these
  // fields are set before the print call.
  s.w_StartDate.assign("2024/07/01");
  s.w_EndDate.assign("2025/06/30");
  s.w_Reference.assign("");
  s.w_PrintDetails.assign("Y");
  return printAndShow(dialog, TableNo::journal, 0, s.B02_PRINT);
}

TEST_F(Display, ShowsThePrintFileJustWrittenLineByLineAfterThePrintDialogCloses) {
  ui::Window& dialog = ask_->window();
  // The bodies are nested: the outer one runs when the asking dialog is shown at the foot of this
  // test and prints from inside it; the inner one runs when the display opens, by which time the
  // dialog has to be hidden.
  onModal([&](Fl_Window* shown) {
    ASSERT_EQ(shown, dialog.native());
    onModal([&](Fl_Window* display) {
      EXPECT_EQ(display, Dsp1().window().native());
      EXPECT_FALSE(static_cast<Fl_Window*>(dialog.native())->shown());
      EXPECT_EQ(Dsp1().window().screenBounds(), (ui::Bounds{150, 150, 615, 640}));
      EXPECT_EQ(Dsp1().window().title(), "Display");
      const std::string file = coretest::readFile("B02_2025.PRT");
      ui::TextView& memo = Dsp1().form().textView("Memo1");
      std::vector<std::string> lines;
      // Splits the file after each newline, so a file that ends in one yields no empty last line:
      // "a\nb\n" gives "a" and "b".
      for (size_t at = 0; at < file.size();) {
        size_t end = file.find('\n', at);
        lines.push_back(file.substr(at, end - at));
        at = end + 1;
      }
      ASSERT_EQ(memo.lineCount(), static_cast<int>(lines.size()));
      for (int n = 1; n <= memo.lineCount(); ++n) {
        std::string expected = lines[static_cast<size_t>(n - 1)];
        // The display shows a page's form feed as nothing, so a leading '\f' is dropped before the
        // comparison.
        if (!expected.empty() && expected[0] == '\f') expected.erase(0, 1);
        EXPECT_EQ(memo.line(n), expected) << "line " << n;
      }
      screenshot("report_display");
      closeWindow(display);
    });
    EXPECT_TRUE(printTheJournal(dialog).ok());
  });
  dialog.showModal();
  // The path of the last printed file stays in unit0().Str, prefixed with "./".
  EXPECT_EQ(unit0().Str, "./B02_2025.PRT");
  EXPECT_EQ(pendingModalBodies(), 0);
  EXPECT_TRUE(messages.asked().empty());
}

TEST_F(Display, APrintFileThatCannotBeReadIsReportedAndNoOlderReportShown) {
  // Closes the first display at once; that run is needed only to fill the memo.
  onModal([](Fl_Window* display) { closeWindow(display); });
  unit0().Str = "./B02_2025.PRT";
  printTheJournal(ask_->window());
  const std::string before = Dsp1().form().textView("Memo1").text();
  ASSERT_FALSE(before.empty());

  // The display is pointed at a file that does not exist and shown directly, without a print.
  unit0().Str = "./B09_2025.PRT";
  Dsp1().window().showModal();
  ASSERT_EQ(messages.asked().size(), 1u);
  EXPECT_EQ(messages.asked()[0].message.text,
            "Cannot read \"./B09_2025.PRT\": No such file or directory");
  EXPECT_EQ(messages.asked()[0].message.x, 150);
  EXPECT_FALSE(static_cast<Fl_Window*>(Dsp1().window().native())->shown());
  // A failed read leaves the memo holding the earlier report, and the display is not shown.
  EXPECT_EQ(Dsp1().form().textView("Memo1").text(), before);
}

TEST_F(Display, AStatementIsShownFromTheNameTheCoreGaveIt) {
  core::CoreState& s = core::state();
  s.w_Date.assign("2025/06/30");
  s.w_Sub.assign("S");
  s.w_Closing.assign("0.0");
  // Company 1 has no PA or PL account: the profit and loss is refused
  // without a message of the core, and nothing is shown; the code is the
  // dialog's to map.
  const core::Outcome refused =
      printAndShow(ask_->window(), TableNo::statements, core::kProfitAndLoss, s.B04_PRINT);
  // The refusal comes back as a code for the caller to map, and no message is told.
  EXPECT_EQ(refused.code, core::code::statements::kNoProfitAccounts);
  EXPECT_TRUE(messages.asked().empty());

  // Company 2 has profit accounts, so the same call now writes the file and shows it.
  choose(2);
  std::string shown;
  onModal([&](Fl_Window* display) {
    shown = Dsp1().form().textView("Memo1").text();
    closeWindow(display);
  });
  EXPECT_TRUE(
      printAndShow(ask_->window(), TableNo::statements, core::kProfitAndLoss, s.B04_PRINT).ok());
  EXPECT_EQ(unit0().Str, "./B04_2025.P&L");
  // The whole file is compared here, with no form-feed stripping.
  EXPECT_EQ(shown, coretest::readFile("B04_2025.P&L"));
  EXPECT_NE(shown.find("Consulting Income"), std::string::npos);
}

}  // namespace
}  // namespace mq::desk
