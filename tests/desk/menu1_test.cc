// The main window driven as a user drives it: clicks on the sidebar's
// nodes and the up-down, typing into the company edit, the Commit button
// and the close box; every message read back through the message seam.
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/contract.h"
#include "desk/forms.h"
#include "desk/unit0.h"
#include "tests/desk/desk_test_util.h"
#include "tests/desk/desk_window_util.h"
#include "tests/window/window_kit.h"
#include "ui/message_script.h"

namespace mq::desk {
namespace {

using namespace windowkit;
using coretest::fileExists;
using coretest::readFile;
using coretest::writeFile;

// Gives the FLTK widget behind a ui::Widget, because the windowkit click and typing helpers take
// Fl_Widget pointers.
Fl_Widget* fl(ui::Widget& w) {
  return static_cast<Fl_Widget*>(w.native());
}

// Pads or cuts s to exactly n characters with spaces. Company descriptions are compared at their
// 30-character width, so "North Pty Ltd" (13 characters) gains 17 spaces.
std::string padded(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

// The main window's questions about company 1 of 2025.
const std::string kEndOfYearQuestion =
    "Run End Of Year ? Company 01 North Pty Ltd is rolled over from 2025 into 2026: its chart of "
    "accounts and the opening balances of its accounts go into the data files of 2026, its "
    "entries dated after 30/06/2025 move there, the system parameters of 2026 become those of "
    "2025, and 2025 is committed with every change made since the last commit.";
const std::string kCommitQuestion =
    "Are you sure you want to commit 2025? Every change made since the last commit is written to "
    "the year's data files.";

// Node numbers of the sidebar.
enum Node {
  // Node values are positions in the sidebar, 0 to 12, in the order of the captions checked when
  // the window opens. They differ from the nodes' codes, such as 21 for the chart.
  kSystem = 0,
  kGeneralLedger,
  kChart,
  kJournal,
  kEnquiry,
  kReports,
  kDepreciation,
  kEndOfYear,
  kAssets,
  kFranked,
  kHistory,
  kRevaluation,
  kSale,
};

// Each test begins with the 2025 desk year opened in a fresh DeskYear and the main window shown.
// `messages` records every message the window asks and gives the answers a test queues.
class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override { openYear(); }
  // The main window is only hidden here; the next test's openYear shows it again.
  void TearDown() override { men1().window().hide(); }

  void openYear() {
    // The year before is gone first: its directory takes the working
    // directory back with it.
    year_.reset();
    year_ = std::make_unique<desktest::DeskYear>();
    // beforeOpen runs once the new DeskYear exists but before the year is opened. A subclass can
    // therefore write a year file, such as A01_2025.CSV, that open then reads.
    beforeOpen();
    year_->open();
    desktest::useForms();
    men1().window().show();
    win_ = static_cast<Fl_Window*>(men1().window().native());
    settle();
  }
  // By default nothing is written, so the year's files stay as DeskYear made them.
  virtual void beforeOpen() {}

  ui::Tree& sidebar() { return men1().form().tree("sidebar"); }
  void clickNode(int node) { desktest::clickSidebar(node); }
  // Puts a command of each kind behind the openers, noting what opened.
  void plugOpeners() {
    // Each opener only records its kind in `opened`, so a test sees which form a command would
    // open without opening it.
    FormOpeners& o = men1().openers();
    o.system = [this] { opened.push_back("system"); };
    o.chart = [this] { opened.push_back("chart"); };
    o.journal = [this] { opened.push_back("journal"); };
    o.enquiry = [this] { opened.push_back("enquiry"); };
    o.reports = [this] { opened.push_back("reports"); };
  }
  // The edit is cleared before typing, so the typed text replaces whatever the up-down or an
  // earlier step left there.
  void typeCompany(std::string_view text) {
    Fl_Widget* edit = fl(men1().form().input("company_no"));
    clearInput(edit);
    typeInto(edit, text);
  }
  std::string companyNo() { return men1().form().input("company_no").value(); }
  std::string companyDesc() { return men1().form().label("company_desc").label(); }
  // Clicks at the up-down's horizontal centre, 3 pixels inside its top edge to step up or 3 pixels
  // inside its bottom edge to step down.
  void spin(int direction) {
    Fl_Widget* upDown = fl(men1().form().upDown("company_spinner"));
    clickAt(win_, upDown->x() + upDown->w() / 2,
            direction > 0 ? upDown->y() + 3 : upDown->y() + upDown->h() - 3);
  }
  void closeMain() { closeWindow(win_); }
  // The window counts as on screen only when FLTK reports it both shown and visible.
  bool mainShown() { return win_->shown() && win_->visible(); }
  // One message at the main window's place with an OK button, saying `text`.
  void expectOneMainMessage(const std::string& text, ui::Buttons buttons = ui::Buttons::ok) {
    // Exactly one message is required; when the count differs, the texts of all recorded messages
    // are printed.
    ASSERT_EQ(messages.asked().size(), 1u) << ::testing::PrintToString(messages.texts());
    const ui::Message& m = messages.asked()[0].message;
    EXPECT_EQ(m.text, text);
    // The main window's messages appear at 100,100 with the caption "Confirmation".
    EXPECT_EQ(m.x, 100);
    EXPECT_EQ(m.y, 100);
    EXPECT_EQ(m.buttons, buttons);
    EXPECT_EQ(m.caption, "Confirmation");
  }

  std::unique_ptr<desktest::DeskYear> year_;
  Fl_Window* win_ = nullptr;
  ui::MessageScript messages;
  std::vector<std::string> opened;
};

TEST_F(MainWindow, OpensAtItsPlaceWithTheYearAndCompanyOne) {
  EXPECT_EQ(men1().window().screenBounds(), (ui::Bounds{50, 50, 585, 280}));
  EXPECT_EQ(men1().window().title(), "2025");
  EXPECT_EQ(companyNo(), "1");
  EXPECT_EQ(companyDesc(), padded("North Pty Ltd", 30));
  // Company 1 is row 3 of the system parameters, after the two password rows.
  EXPECT_EQ(unit0().a01_system_recno, 3);
  EXPECT_EQ(sidebar().selected(), kSystem);
  const char* captions[] = {
      "System",           "General ledger",   "Chart Of Accounts",     "General Journal",
      "Account Enquiry",  "Reports",          "Generate Depreciation", "End Of Year",
      "Asset Management", "Franked Dividend", "Asst History",          "Generate Revaluation",
      "Asset Sale"};
  // Codes 1, 2 and 3 mark the groups; a command's code is its group's code followed by its
  // position, so 21 to 26 belong to the ledger and 31 to 34 to assets.
  const int codes[] = {1, 2, 21, 22, 23, 24, 25, 26, 3, 31, 32, 33, 34};
  ASSERT_EQ(sidebar().size(), 13);
  for (int n = 0; n < 13; ++n) {
    EXPECT_EQ(sidebar().caption(n), captions[n]);
    EXPECT_EQ(sidebar().code(n), codes[n]);
  }
  screenshot("main_window");
}

// The groups of the sidebar follow the password rows of the year.
class Groups : public MainWindow {
 protected:
  // Nothing opens before the test, because each case opens its own year through openWith.
  void SetUp() override {}
  void openWith(std::initializer_list<int> modules) {
    // modules_ keeps the list only so that beforeOpen can read it during openYear.
    modules_ = modules;
    openYear();
  }
  void beforeOpen() override {
    // The year is given password rows for the listed modules only.
    writeFile("A01_2025.CSV", desktest::parametersWithModules(modules_));
  }
  std::initializer_list<int> modules_;
};

TEST_F(Groups, ShowOnlyWhereTheirPasswordRowExists) {
  struct Case {
    std::initializer_list<int> modules;
    bool ledger, assets;
  } cases[] = {
      {{1}, false, false},
      {{1, 3}, false, true},
      {{1, 2}, true, false},
      {{1, 2, 3}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<int>(c.modules)));
    openWith(c.modules);
    EXPECT_TRUE(sidebar().shown(kSystem));
    EXPECT_EQ(sidebar().shown(kGeneralLedger), c.ledger);
    EXPECT_EQ(sidebar().shown(kAssets), c.assets);
    // A hidden group's commands take no height in the tree, so a height of 0 shows that the chart
    // and sale nodes are hidden with their group.
    EXPECT_EQ(sidebar().nodeBounds(kChart).h > 0, c.ledger);
    EXPECT_EQ(sidebar().nodeBounds(kSale).h > 0, c.assets);
    if (c.ledger && c.assets) screenshot("main_window_both_groups");
  }
}

// Starting from company 1 at row 3, three steps up reach 2, 3 and group 5 at row 6, and a fourth
// step stays on 5. Stepping down goes back through 3 and 2 to 1, and a further step stays at row 3
// without reaching the password rows.
TEST_F(MainWindow, TheUpDownStepsThroughCompaniesThenGroupsAndStopsAtTheEnds) {
  const char* up[][2] = {{"2", "South Pty Ltd"},
                         {"3", "West Pty Ltd"},
                         {"5", "North and South"},
                         {"5", "North and South"}};
  for (auto& [number, name] : up) {
    spin(+1);
    EXPECT_EQ(companyNo(), number);
    EXPECT_EQ(companyDesc(), padded(name, 30));
  }
  EXPECT_EQ(unit0().a01_system_recno, 6);
  for (const char* number : {"3", "2", "1", "1"}) {
    spin(-1);
    EXPECT_EQ(companyNo(), number);
  }
  EXPECT_EQ(unit0().a01_system_recno, 3);
  // The company edit keeps the focus after the clicks on the up-down.
  EXPECT_TRUE(men1().form().input("company_no").hasFocus());
  EXPECT_TRUE(messages.asked().empty());
}

// For a company number with no row, a ledger command shows "Invalid Company No", resets the edit
// to 0 with an empty description and opens nothing. System still opens, because it is not checked
// against a company.
TEST_F(MainWindow, ACompanyThatDoesNotExistOpensOnlyTheSystemCommand) {
  plugOpeners();
  typeCompany("9");
  clickNode(kChart);
  expectOneMainMessage("Invalid Company No");
  EXPECT_EQ(companyNo(), "0");
  EXPECT_EQ(companyDesc(), "");
  EXPECT_TRUE(opened.empty());
  messages.forget();
  typeCompany("9");
  clickNode(kSystem);
  EXPECT_TRUE(messages.asked().empty());
  EXPECT_EQ(opened, std::vector<std::string>{"system"});
}

// An empty number fails conversion before any command is chosen, so even System opens nothing, and
// each click shows the message again.
TEST_F(MainWindow, AnEmptyCompanyNumberIsAConversionErrorAndOpensNothing) {
  plugOpeners();
  typeCompany("");
  for (int node : {kSystem, kChart}) {
    messages.forget();
    clickNode(node);
    expectOneMainMessage("Company No. is empty: please enter a whole number");
  }
  EXPECT_TRUE(opened.empty());
}

TEST_F(MainWindow, TheLedgerCommandsSetTheStartPositionsOfTheCompanyTyped) {
  plugOpeners();
  typeCompany("2");
  for (int node : {kChart, kJournal, kEnquiry, kReports}) {
    // The start positions are set to -1 before each click, which proves that each command sets
    // them again.
    unit0().b01_recNo = unit0().b02_recNo = -1;
    clickNode(node);
    // Company 2's first account is row 14 of the chart, its first entry
    // row 15 of the journal.
    EXPECT_EQ(unit0().b01_recNo, 14);
    EXPECT_EQ(unit0().b02_recNo, 15);
    EXPECT_EQ(core::state().B01_StartRecNo.value(), 14);
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"chart", "journal", "enquiry", "reports"}));
  // After the commands, A01_Parameter holds the typed company number, 2.
  EXPECT_EQ(core::state().A01_Parameter.value(), 2);
  EXPECT_TRUE(messages.asked().empty());
}

TEST_F(MainWindow, ACommandWhoseFormIsNotThereSaysSo) {
  // A command whose opener is null shows a message with the node's caption instead of opening
  // anything.
  men1().openers().journal = nullptr;
  clickNode(kJournal);
  expectOneMainMessage("General Journal is not available yet");
}

class BothGroups : public MainWindow {
 protected:
  void beforeOpen() override {
    writeFile("A01_2025.CSV", desktest::parametersWithModules({1, 2, 3}));
  }
};

// With both groups shown, clicking a group node or a command that has no opener shows no message
// and opens nothing.
TEST_F(BothGroups, CommandsWithoutWorkDoNothing) {
  plugOpeners();
  for (int node :
       {kGeneralLedger, kDepreciation, kAssets, kFranked, kHistory, kRevaluation, kSale}) {
    clickNode(node);
  }
  EXPECT_TRUE(messages.asked().empty());
  EXPECT_TRUE(opened.empty());
}

TEST_F(MainWindow, EndOfYearRunsOnlyOnYes) {
  // No and Cancel each show the question but neither rolls the year over, so no 2026 journal
  // appears.
  for (ui::Answer a : {ui::Answer::no, ui::Answer::cancel}) {
    messages.forget();
    messages.answer(a);
    clickNode(kEndOfYear);
    expectOneMainMessage(kEndOfYearQuestion, ui::Buttons::yesNoCancel);
  }
  EXPECT_FALSE(fileExists("B02_2026.CSV"));
  messages.forget();
  messages.answer(ui::Answer::yes);
  clickNode(kEndOfYear);
  // On Yes only the question is shown; a successful end of year adds no message of its own.
  ASSERT_EQ(messages.texts(), std::vector<std::string>{kEndOfYearQuestion});
  EXPECT_TRUE(fileExists("A01_2026.CSV"));
  EXPECT_NE(readFile("B02_2026.CSV").find("Opening Balance"), std::string::npos);
  // This year is committed without the entries that moved on.
  EXPECT_EQ(readFile("B02_2025.CSV").find("After the year"), std::string::npos);
}

TEST_F(MainWindow, EndOfYearSaysWhyItDidNotRun) {
  struct Case {
    const char* company;
    std::string question;
    std::string message;
  } cases[] = {
      // After the first run.
      {"1", kEndOfYearQuestion, "End Of Year has already been run for this Company"},
      {"3",
       "Run End Of Year ? Company 03 West Pty Ltd is rolled over from 2025 into 2026: its chart "
       "of accounts and the opening balances of its accounts go into the data files of 2026, its "
       "entries dated after 30/06/2025 move there, the system parameters of 2026 become those of "
       "2025, and 2025 is committed with every change made since the last commit.",
       "Missing CA Account"},
      {"5",
       "Run End Of Year ? 05 North and South is a consolidated group: the end of year rolls over "
       "one company at a time.",
       "End Of Year is run for a Company, not a Consolidated Group"},
  };
  // The first run with Yes rolls company 1 over and writes the 2026 journal. Each case then tries
  // again, and for a group the question's text changes.
  messages.answer(ui::Answer::yes);
  clickNode(kEndOfYear);
  const std::string nextJournal = readFile("B02_2026.CSV");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.company);
    typeCompany(c.company);
    messages.forget();
    messages.answer(ui::Answer::yes);
    clickNode(kEndOfYear);
    // Every refusal shows two messages: the question first, then the reason at the main window's
    // place with an OK button.
    ASSERT_EQ(messages.asked().size(), 2u);
    EXPECT_EQ(messages.asked()[0].message.text, c.question);
    EXPECT_EQ(messages.asked()[1].message.text, c.message);
    EXPECT_EQ(messages.asked()[1].message.x, 100);
    EXPECT_EQ(messages.asked()[1].message.buttons, ui::Buttons::ok);
  }
  // None of the refused runs changes the 2026 journal written by the first run.
  EXPECT_EQ(readFile("B02_2026.CSV"), nextJournal);
}

TEST_F(MainWindow, EndOfYearThatFailsShowsTheCoresMessage) {
  // Next year's journal cannot be read: a folder stands in its place.
  std::filesystem::create_directory("B02_2026.CSV");
  const std::string journal = readFile("B02_2025.CSV");
  messages.answer(ui::Answer::yes);
  clickNode(kEndOfYear);
  ASSERT_EQ(messages.asked().size(), 2u);
  // Only the prefix is fixed; the text that follows it is the core's message.
  EXPECT_EQ(messages.asked()[1].message.text.rfind("End of year refused: ", 0), 0u)
      << messages.asked()[1].message.text;
  // The refused end of year leaves this year's journal as it was, and the window stays open.
  EXPECT_EQ(readFile("B02_2025.CSV"), journal);
  EXPECT_TRUE(mainShown());
}

class FullEnquiry : public MainWindow {
 protected:
  // Company 1's cash account with more entries before 30 June than an
  // enquiry holds.
  void beforeOpen() override {
    std::string journal;
    // 1030 entries are more than the 1,024 lines an enquiry holds. Each gets its own time of
    // 10:MM:SS from i/60 and i%60, so i = 61 gives 10:01:01.
    for (int i = 0; i < 1030; ++i) {
      journal += coretest::journalLine(
          1, "2024/07/02", "10:" + coretest::digits(i / 60, 2) + ":" + coretest::digits(i % 60, 2),
          10000, 40000, "Sale", "1.00");
    }
    writeFile("B02_2025.CSV", journal);
  }
};

TEST_F(FullEnquiry, AnEndOfYearThatWouldOverflowATableSaysSoAndTheProgramGoesOn) {
  messages.answer(ui::Answer::yes);
  clickNode(kEndOfYear);
  ASSERT_EQ(messages.asked().size(), 2u);
  EXPECT_EQ(messages.asked()[1].message.text,
            "B03_Table size has been exceeded: account 10000 has more entries up to 2025/06/30 "
            "than an enquiry holds (at most 1,024 lines, the opening balance among them), and the "
            "end of year takes each balance from its account's enquiry: company 1 cannot be "
            "rolled over while an account has more; no file was changed");
  // No 2026 journal is created, matching the message's "no file was changed".
  EXPECT_FALSE(fileExists("B02_2026.CSV"));
  EXPECT_TRUE(mainShown());
}

// A change in memory that a commit writes: the journal's first entry deleted.
void changeTheJournal() {
  ASSERT_TRUE(mq_Call(TableNo::journal, RequestCode::read, 1).ok());
  ASSERT_TRUE(mq_Call(TableNo::journal, RequestCode::remove, 1).ok());
}

TEST_F(MainWindow, CommitWritesTheYearOnlyOnYes) {
  // The file is read before the change, so each step can show whether the commit wrote it.
  const std::string journal = readFile("B02_2025.CSV");
  changeTheJournal();
  Fl_Widget* commit = fl(men1().form().button("bCommit"));
  for (ui::Answer a : {ui::Answer::no, ui::Answer::cancel}) {
    messages.forget();
    messages.answer(a);
    click(commit);
    expectOneMainMessage(kCommitQuestion, ui::Buttons::yesNoCancel);
  }
  EXPECT_EQ(readFile("B02_2025.CSV"), journal);
  messages.forget();
  messages.answer(ui::Answer::yes);
  click(commit);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kCommitQuestion});
  // A commit writes the journal without its first line, which holds the deleted entry; find('\n')
  // + 1 skips that line.
  EXPECT_EQ(readFile("B02_2025.CSV"), journal.substr(journal.find('\n') + 1));
}

// The year's system-parameter file cannot be replaced: a folder stands in
// its place.
void blockTheParameterFile() {
  std::filesystem::remove("A01_2025.CSV");
  std::filesystem::create_directory("A01_2025.CSV");
}

TEST_F(MainWindow, ACommitThatFailsShowsTheCoresMessageAndKeepsEveryChange) {
  const std::string journal = readFile("B02_2025.CSV");
  changeTheJournal();
  blockTheParameterFile();
  messages.answer(ui::Answer::yes);
  click(fl(men1().form().button("bCommit")));
  // Two messages are shown: the question, then the failure naming the blocked file.
  ASSERT_EQ(messages.asked().size(), 2u);
  EXPECT_NE(messages.asked()[1].message.text.find("A01_2025.CSV"), std::string::npos)
      << messages.asked()[1].message.text;
  EXPECT_EQ(messages.asked()[1].message.x, 100);
  // The failed commit leaves the journal file unchanged.
  EXPECT_EQ(readFile("B02_2025.CSV"), journal);
  // The change is still there in memory.
  EXPECT_EQ(core::state().B02_Table.ubound(), 16);
}

// On close, Cancel keeps the window open, No closes it without writing, and Yes commits and then
// closes it.
TEST_F(MainWindow, ClosingAsksToSaveChanges) {
  const std::string journal = readFile("B02_2025.CSV");
  changeTheJournal();

  messages.answer(ui::Answer::cancel);
  closeMain();
  expectOneMainMessage("Save Changes", ui::Buttons::yesNoCancel);
  EXPECT_TRUE(mainShown());

  messages.forget();
  messages.answer(ui::Answer::no);
  closeMain();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"Save Changes"});
  EXPECT_FALSE(mainShown());
  EXPECT_EQ(readFile("B02_2025.CSV"), journal);

  // The window is shown again so that Yes can be tried after No closed it.
  men1().window().show();
  settle();
  messages.forget();
  messages.answer(ui::Answer::yes);
  closeMain();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"Save Changes"});
  EXPECT_FALSE(mainShown());
  EXPECT_EQ(readFile("B02_2025.CSV"), journal.substr(journal.find('\n') + 1));
}

// The commit behind Yes fails on the blocked parameter file, so the window stays open after
// showing the failure.
TEST_F(MainWindow, ClosingWithYesStaysOpenWhenTheCommitFails) {
  changeTheJournal();
  blockTheParameterFile();
  messages.answer(ui::Answer::yes);
  closeMain();
  ASSERT_EQ(messages.asked().size(), 2u);
  EXPECT_EQ(messages.asked()[0].message.text, "Save Changes");
  EXPECT_NE(messages.asked()[1].message.text.find("A01_2025.CSV"), std::string::npos);
  EXPECT_TRUE(mainShown());
}

// With no answer queued, the message seam gives the answer that Return would give, which is
// Cancel, so the window stays open.
TEST_F(MainWindow, ClosingWithReturnDiscardsNothing) {
  changeTheJournal();
  closeMain();  // nothing queued: the answer Return gives
  // `scripted` is false because the answer was not queued by the test.
  EXPECT_FALSE(messages.asked()[0].scripted);
  EXPECT_EQ(messages.asked()[0].answer, ui::Answer::cancel);
  EXPECT_TRUE(mainShown());
}

}  // namespace
}  // namespace mq::desk
