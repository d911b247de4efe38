// The guide to a new set of books (examples/README.md), followed as written
// on the desk's own forms: the guide's tables are what is typed, key by key,
// into an empty folder's new year, and the statements the report display
// then shows are the guide's. Wrong turns the guide warns of are taken on
// the way and answer what it says they answer. The sample's chart, copied
// as the guide says, opens as a year of its own.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/contract.h"
#include "desk/forms.h"
#include "desk/unit0.h"
#include "tests/desk/desk_window_util.h"
#include "tests/support/local_clock.h"
#include "tests/window/window_kit.h"

namespace mq::desk {
namespace {

using namespace windowkit;
using desktest::fl;

constexpr int kSystemNode = 0;
constexpr int kChartNode = 2;
constexpr int kJournalNode = 3;
constexpr int kReportsNode = 5;

// The guide as it stands: its tables by their header rows, its indented
// blocks by the line before them.
class Guide {
 public:
  Guide() {
    std::istringstream in(coretest::readFile(GL_GUIDE));
    for (std::string line; std::getline(in, line);) lines_.push_back(line);
  }

  // The rows below the table whose header row is `header`, each row's cells
  // without their surrounding blanks.
  std::vector<std::vector<std::string>> table(std::string_view header) const {
    std::vector<std::vector<std::string>> rows;
    size_t i = find(header);
    for (i += 2; i < lines_.size() && lines_[i].starts_with("|"); ++i) {
      std::vector<std::string> cells;
      std::istringstream row(lines_[i].substr(1));
      for (std::string cell; std::getline(row, cell, '|');) cells.push_back(trimmed(cell));
      rows.push_back(cells);
    }
    EXPECT_FALSE(rows.empty()) << header;
    return rows;
  }

  // The block indented by four blanks that follows the first line holding
  // `before` (blank lines around it left out), one line each.
  std::string block(std::string_view before) const {
    std::string text;
    size_t i = find(before) + 1;
    while (i < lines_.size() && lines_[i].empty()) ++i;
    for (; i < lines_.size() && lines_[i].starts_with("    "); ++i) {
      text += lines_[i].substr(4) + "\n";
    }
    return text;
  }

 private:
  size_t find(std::string_view text) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
      if (lines_[i].find(text) != std::string::npos) return i;
    }
    ADD_FAILURE() << "the guide has no line with " << text;
    return lines_.size();
  }
  static std::string trimmed(std::string s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
  }
  std::vector<std::string> lines_;
};

// A statement file as the display shows it: each line without the blanks
// that pad it to 80 columns.
std::string withoutPadding(const std::string& file) {
  std::string shown;
  std::istringstream in(file);
  for (std::string line; std::getline(in, line);) {
    shown += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
  }
  return shown;
}

class NewBooks : public ::testing::Test {
 protected:
  void TearDown() override {
    while (Fl_Window* w = Fl::first_window()) w->hide();
  }

  // The desk started in the working directory on `year`, as the command
  // line `ledgerdesk YEAR` starts it, and its main window up.
  int start(const char* year) {
    resetUnit0();
    const char* argv[] = {"ledgerdesk", year};
    const int status = mq_Initialisation(2, argv);
    if (status == 0) {
      desktest::useForms();
      men1().window().show();
      settle();
    }
    return status;
  }

  // The messages asked since the last look are exactly `texts`.
  void expectTold(std::vector<std::string> texts) {
    EXPECT_EQ(messages.texts(), texts);
    messages.forget();
  }
  static void retype(ui::Form& form, const char* edit, std::string_view text) {
    desktest::typeIn(form, edit, text);
  }
  static void pressF(ui::Form& form, int n) {
    pressKey(desktest::flWindow(form.window()), FL_F + n);
  }
  static void click(ui::Form& form, const char* button) {
    windowkit::click(fl(form.button(button)));
  }
  // The up-down stepped, as its arrows are clicked, until its edit shows
  // `value`.
  static void stepTo(ui::Form& form, const char* upDown, const char* edit, int value) {
    for (int i = 0; i < 8 && std::stoi(form.input(edit).value()) != value; ++i) {
      desktest::spin(form, upDown, std::stoi(form.input(edit).value()) < value ? +1 : -1);
    }
    EXPECT_EQ(form.input(edit).value(), std::to_string(value)) << upDown;
  }
  static void choose(ui::Form& form, const char* choice, std::string_view item) {
    EXPECT_TRUE(pickChoice(static_cast<Fl_Choice*>(fl(form.choice(choice))), item))
        << choice << " " << item;
  }
  // A modal form opened from the sidebar, with `inside` run while it is up.
  static void withForm(ui::Window& window, int node, const std::function<void()>& inside) {
    desktest::whileOpen(
        window, [node] { desktest::clickSidebar(node); }, [&](Fl_Window*) { inside(); });
  }
  // A statement's button clicked on the reports form; what the report
  // display then shows.
  static std::string statement(const char* button, const char* shot) {
    std::string shown;
    withForm(Rpt1().window(), kReportsNode, [&] {
      onModal([&](Fl_Window* display) {
        EXPECT_EQ(display, Dsp1().window().native());
        shown = Dsp1().form().textView("Memo1").text();
        screenshot(shot);
        closeWindow(display);
      });
      click(Rpt1().form(), button);
    });
    return shown;
  }

  // A key typed into the system parameters' key edits, and F5.
  static void parameterKey(const std::string& key) {
    ui::Form& sys = Sys1().form();
    retype(sys, "key_parameterno", key.substr(0, key.find('/')));
    retype(sys, "key_parameter", key.substr(key.find('/') + 1));
    pressF(sys, 5);
  }

  coretest::WorkDir dir_;
  testsupport::LocalClock clock_{{2026, 12, 16, 10, 20, 30}};
  ui::MessageScript messages;
  Guide guide_;
};

TEST_F(NewBooks, TheGuideTakesAnEmptyFolderToAFirstBalanceSheet) {
  // 1. The year asked about, begun, and the main window with "System" alone.
  messages.answer(ui::Answer::yes);
  ASSERT_EQ(start("2026"), 0);
  expectTold({"The financial year 2026 has no data files in " + dir_.path() +
              ". Start a new year there?"});
  EXPECT_EQ(coretest::listDir(),
            (std::vector<std::string>{"A01_2026.CSV", "B01_2026.CSV", "B02_2026.CSV"}));
  EXPECT_EQ(men1().window().title(), "2026");
  EXPECT_EQ(men1().form().input("company_no").value(), "0");
  ui::Tree& sidebar = men1().form().tree("sidebar");
  EXPECT_TRUE(sidebar.shown(kSystemNode));
  EXPECT_FALSE(sidebar.shown(kChartNode));
  screenshot("new-year");

  // 2. The system parameters, with the wrong turns the guide names first.
  desktest::clickSidebar(kSystemNode);
  ui::Form& sys = Sys1().form();
  ASSERT_TRUE(Sys1().window().visible());
  expectTold({"No System records exist as yet"});
  parameterKey("2/1");
  expectTold({"blank System, please enter record 1/1"});
  for (const std::vector<std::string>& row : guide_.table(
           "| Parameter No | Parameter | Description | Password | Last Reference | Start Year |")) {
    ASSERT_EQ(row.size(), 6u);
    const std::string key = row[0] + "/" + row[1];
    SCOPED_TRACE(key);
    if (key == "1/2") {
      parameterKey("2/1");
      expectTold({"No General Ledger defined, please enter record 1/2"});
    }
    parameterKey(key);
    retype(sys, "description", row[2]);
    if (!row[3].empty()) retype(sys, "password", "s3cret");
    if (!row[4].empty()) retype(sys, "lastreference", row[4]);
    if (!row[5].empty()) retype(sys, "startyear", row[5]);
    click(sys, "bSave");
    expectTold({});
  }
  // A group needs its members' company rows and a number of its own; a GST
  // account needs its account in the chart.
  const struct {
    const char* key;
    const char* edit;
    const char* text;
    const char* told;
  } refused[] = {
      {"3/5", "company01", "2", "Invalid Company No"},
      {"3/1", "company01", "1", "Consolidated Group No must be different to Company No"},
      {"2/1", "gstaccount", "21500", "Invalid GST Account"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.key);
    parameterKey(r.key);
    if (r.key[0] == '3') retype(sys, "description", "A group");
    retype(sys, r.edit, r.text);
    click(sys, "bSave");
    expectTold({r.told});
    click(sys, "bCancel");
  }
  screenshot("system-parameters");
  closeWindow(desktest::flWindow(Sys1().window()));
  EXPECT_EQ(men1().form().input("company_no").value(), "1");
  EXPECT_TRUE(sidebar.shown(kChartNode));
  EXPECT_TRUE(sidebar.shown(kReportsNode));

  // 3. The chart of accounts.
  withForm(Coa1().window(), kChartNode, [&] {
    expectTold({"No Account records exist as yet"});
    ui::Form& coa = Coa1().form();
    for (const std::vector<std::string>& row : guide_.table(
             "| Account No | Description | Account Type | Flag 2 | Flag 3 | Flag 4 | Balance |")) {
      SCOPED_TRACE(row[0]);
      ASSERT_EQ(row.size(), 7u);
      retype(coa, "key_acctno", row[0]);
      pressF(coa, 5);
      retype(coa, "description", row[1]);
      choose(coa, "flag1_Combo", (row[2] + " ").substr(0, 2));
      stepTo(coa, "flag2_spinner", "flag2", std::stoi(row[3]));
      stepTo(coa, "flag3_spinner", "flag3", std::stoi(row[4]));
      stepTo(coa, "flag4_spinner", "flag4", std::stoi(row[5]));
      choose(coa, "BalanceIndicator_Combo", row[6]);
      click(coa, "bSave");
      expectTold({});
    }
    screenshot("chart");
  });
  EXPECT_EQ(core::state().B01_Table.ubound(), 18);

  // 4. The GST account, now that the chart holds it: the company's row
  // picked in the list (1/1, 1/2, 2/1).
  desktest::clickSidebar(kSystemNode);
  expectTold({});
  desktest::clickRow(sys, 3);
  ASSERT_EQ(sys.input("description").value(), "Wattle Street Pty Ltd");
  retype(sys, "gstaccount", "21500");
  click(sys, "bSave");
  closeWindow(desktest::flWindow(Sys1().window()));
  expectTold({});

  // 5. The journal, each entry's question answered as the guide says.
  withForm(Jrn1().window(), kJournalNode, [&] {
    expectTold({"No transactions for this account as yet"});
    ui::Form& jrn = Jrn1().form();
    for (const std::vector<std::string>& row : guide_.table(
             "| Date | Debit Account | Credit Account | Description | Value | Split for GST |")) {
      SCOPED_TRACE(row[3]);
      ASSERT_EQ(row.size(), 6u);
      retype(jrn, "key_dd", row[0].substr(0, 2));
      retype(jrn, "key_mm", row[0].substr(3, 2));
      retype(jrn, "key_ccyy", row[0].substr(6));
      pressF(jrn, 5);
      retype(jrn, "dracctno", row[1]);
      retype(jrn, "cracctno", row[2]);
      retype(jrn, "description", row[3]);
      retype(jrn, "value", row[4]);
      messages.answer(row[5] == "Yes" ? ui::Answer::yes : ui::Answer::no);
      click(jrn, "bSave");
      ASSERT_EQ(messages.asked().size(), 1u);
      EXPECT_TRUE(messages.asked()[0].message.text.starts_with("Split for GST\n"));
      messages.forget();
    }
    screenshot("journal");
  });

  // 6. A balance sheet before the profit and loss shows the profit as its
  // difference; the profit and loss, then the balance sheet, are the
  // guide's.
  const std::string early = withoutPadding(statement("bBalance", "balance-sheet"));
  const size_t difference = early.find("DIFFERENCE ");
  ASSERT_NE(difference, std::string::npos) << early;
  const std::string line = early.substr(difference, early.find('\n', difference) - difference);
  EXPECT_EQ(line.substr(line.find_last_of(' ') + 1), "500") << early;
  EXPECT_EQ(withoutPadding(statement("bProfit", "profit-and-loss")),
            guide_.block("goes into Retained Profits:"));
  EXPECT_EQ(withoutPadding(statement("bBalance", "balance-sheet")),
            guide_.block("Then \"Reports\" again and \"Balance Sheet\":"));
  expectTold({});
  EXPECT_EQ(withoutPadding(coretest::readFile("B04_2026.BAL")),
            guide_.block("Then \"Reports\" again and \"Balance Sheet\":"));
  EXPECT_TRUE(coretest::fileExists("B04_2026.P&L"));

  // 7. Committed: the year's three files hold the books.
  messages.answer(ui::Answer::yes);
  click(men1().form(), "bCommit");
  messages.forget();
  EXPECT_NE(coretest::readFile("A01_2026.CSV").find("02,01,\"Wattle Street Pty Ltd"),
            std::string::npos);
  const std::string chart = coretest::readFile("B01_2026.CSV");
  EXPECT_EQ(std::count(chart.begin(), chart.end(), '\n'), 18);
  // Three entries, two GST entries split off, and the profit posted.
  const std::string journal = coretest::readFile("B02_2026.CSV");
  EXPECT_EQ(std::count(journal.begin(), journal.end(), '\n'), 6) << journal;

  // The next start opens the books as they were committed.
  ASSERT_EQ(start("2026"), 0);
  expectTold({});
  EXPECT_EQ(core::state().A01_Table.ubound(), 3);
  EXPECT_EQ(core::state().B01_Table.ubound(), 18);
  EXPECT_EQ(core::state().B02_Table.ubound(), 6);
}

// The sample's system parameters and chart, copied under another year's
// names, open as that year without a question, with an empty journal.
TEST_F(NewBooks, TheSamplesChartCopiedOpensAsAYearOfItsOwn) {
  const std::string sample = std::string(GL_EXAMPLES_DIR) + "/2025/";
  coretest::writeFile("A01_2027.CSV", coretest::readFile(sample + "A01_2025.CSV"));
  coretest::writeFile("B01_2027.CSV", coretest::readFile(sample + "B01_2025.CSV"));
  ASSERT_EQ(start("2027"), 0);
  expectTold({});
  EXPECT_EQ(coretest::readFile("B02_2027.CSV"), "");
  EXPECT_EQ(men1().form().input("company_no").value(), "1");
  EXPECT_EQ(men1().form().label("company_desc").label(),
            coretest::pad("Ashgrove Consulting Pty Ltd", 30));
  const std::string chart = coretest::readFile(sample + "B01_2025.CSV");
  EXPECT_EQ(core::state().B01_Table.ubound(), std::count(chart.begin(), chart.end(), '\n'));
  EXPECT_EQ(core::state().B02_Table.ubound(), 0);
}

}  // namespace
}  // namespace mq::desk
