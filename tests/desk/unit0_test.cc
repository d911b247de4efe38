// The desk's start and its bridge: the financial year from the command line
// or from today's date, the load and its refusals, the date joiner and the
// account stepper.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/contract.h"
#include "desk/forms.h"
#include "desk/unit0.h"
#include "runtime/common/common.h"
#include "tests/desk/desk_test_util.h"
#include "tests/support/child.h"
#include "tests/support/local_clock.h"
#include "ui/message_script.h"

namespace mq::desk {
namespace {

using desktest::DeskYear;

class Start : public ::testing::Test {
 protected:
  // Today is the given local date and time, in Sydney, until the test ends.
  void today(testsupport::LocalTime at) { clock_.emplace(at); }
  // The fixture's files renamed to `year`.
  static void filesOfYear(const std::string& year) {
    for (const char* kind : {"A01", "B01", "B02"}) {
      coretest::writeFile(std::string(kind) + "_" + year + ".CSV",
                          desktest::fixtureFile(std::string(kind) + "_2025.CSV"));
    }
  }
  ui::MessageScript messages;

 private:
  std::optional<testsupport::LocalClock> clock_;
};

TEST_F(Start, TheYearWithoutArgumentIsTheOneThatClosesNextThirtiethOfJune) {
  struct Case {
    testsupport::LocalTime today;
    int64_t financialYear;
  } cases[] = {
      {{2025, 8, 15}, 2026},      {{2025, 6, 30, 23, 59}, 2025}, {{2025, 7, 1, 0, 0}, 2026},
      {{2026, 1, 1, 0, 0}, 2026}, {{2026, 12, 16}, 2027},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.today.year) + "/" + std::to_string(c.today.month) + "/" +
                 std::to_string(c.today.day));
    DeskYear dir;
    filesOfYear(std::to_string(c.financialYear));
    today(c.today);
    ASSERT_EQ(dir.start({"ledgerdesk"}), 0);
    EXPECT_EQ(unit0().nFinancialYear, c.financialYear);
    EXPECT_EQ(unit0().aFinancialYear, std::to_string(c.financialYear));
    EXPECT_EQ(core::state().n_finYear.value(), c.financialYear);
  }
  EXPECT_TRUE(messages.asked().empty());
}

TEST_F(Start, AnArgumentThatIsNoNumberLeavesTheYearToTodaysDate) {
  for (const char* argument : {"letters", "2019x", "", "."}) {
    SCOPED_TRACE(argument);
    DeskYear dir;
    filesOfYear("2026");
    today({2025, 8, 15});
    ASSERT_EQ(dir.start({"ledgerdesk", argument}), 0);
    EXPECT_EQ(unit0().nFinancialYear, 2026);
  }
}

TEST_F(Start, AYearArgumentOpensThatYearAndNamesTheFilesAndCaption) {
  for (const char* argument : {"2019"}) {
    SCOPED_TRACE(argument);
    DeskYear dir;
    filesOfYear("2019");
    ASSERT_EQ(dir.start({"ledgerdesk", argument}), 0);
    EXPECT_EQ(unit0().nFinancialYear, 2019);
    EXPECT_EQ(unit0().aFinancialYear, "2019");
    EXPECT_EQ(core::state().A01_FILE.path(), "./A01_2019.CSV");
    EXPECT_EQ(core::state().B02_PRINT.path(), "./B02_2019.PRT");
  }
  EXPECT_TRUE(messages.asked().empty());
}

// A year none of whose data files is in the working directory, named or
// taken from today's date: the start asks first, at the start-up messages'
// place; No, or Return, ends it with status 1 and nothing created; Yes
// begins the year with its three files empty. A year with one file of its
// own here opens without a question.
TEST_F(Start, AYearWithNoDataFilesHereIsBegunOnlyWhenItsUserSaysYes) {
  const std::vector<std::string> year2025 = {"A01_2025.CSV", "B01_2025.CSV", "B02_2025.CSV"};
  const std::vector<std::string> begun = {"A01_2025.CSV", "A01_2027.CSV", "B01_2025.CSV",
                                          "B01_2027.CSV", "B02_2025.CSV", "B02_2027.CSV"};
  struct Case {
    const char* what;
    const char* argument;  // nullptr: none
    std::optional<ui::Answer> answer;
    int status;
    const std::vector<std::string>* files;
  } cases[] = {
      {"named, answered No", "2027", ui::Answer::no, kExitLoadFailed, &year2025},
      {"named, answered by Return", "2027", std::nullopt, kExitLoadFailed, &year2025},
      {"named, answered Yes", "2027", ui::Answer::yes, 0, &begun},
      {"today's, answered No", nullptr, ui::Answer::no, kExitLoadFailed, &year2025},
      {"today's, for an argument of letters, answered No", "letters", ui::Answer::no,
       kExitLoadFailed, &year2025},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DeskYear dir;
    today({2026, 8, 15});
    messages.forget();
    if (c.answer) messages.answer(*c.answer);
    const int status =
        c.argument ? dir.start({"ledgerdesk", c.argument}) : dir.start({"ledgerdesk"});
    EXPECT_EQ(status, c.status);
    ASSERT_EQ(messages.asked().size(), 1u);
    const ui::Message& m = messages.asked()[0].message;
    EXPECT_EQ(m.text, "The financial year 2027 has no data files in " + dir.path() +
                          ". Start a new year there?");
    EXPECT_EQ(m.buttons, ui::Buttons::yesNo);
    EXPECT_EQ(m.caption, "Confirmation");
    EXPECT_EQ((std::pair{m.x, m.y}), (std::pair{150, 150}));
    EXPECT_EQ(coretest::listDir(), *c.files);
    if (c.status == 0) {
      EXPECT_EQ(unit0().nFinancialYear, 2027);
    }
  }
  DeskYear dir;
  messages.forget();
  coretest::writeFile("B02_2027.CSV", "");
  EXPECT_EQ(dir.start({"ledgerdesk", "2027"}), 0);
  EXPECT_TRUE(messages.asked().empty());
}

TEST_F(Start, TheFirstParameterRowIsCurrentAfterTheLoad) {
  DeskYear dir;
  dir.open();
  EXPECT_EQ(unit0().a01_recNo, 1);
  EXPECT_EQ(unit0().a01_system_recno, 1);
}

TEST_F(Start, AYearNumberOutsideOneToNineNineNineNineIsRefused) {
  // "20245" would otherwise open (and later commit) files named "0245".
  for (const char* argument :
       {"0", "20245", "-2025", "10000", "99999999999999999999999", "02019", " 2019", "2019.5"}) {
    SCOPED_TRACE(argument);
    DeskYear dir;
    messages.forget();
    EXPECT_EQ(dir.start({"ledgerdesk", argument}), kExitYearRefused);
    ASSERT_EQ(messages.asked().size(), 1u);
    const ui::Message& m = messages.asked()[0].message;
    EXPECT_EQ(m.text, std::string("The financial year \"") + argument +
                          "\" must be a whole number from 1 to 9999");
    EXPECT_EQ(m.x, 150);
    EXPECT_EQ(m.y, 150);
    EXPECT_EQ(m.buttons, ui::Buttons::ok);
    EXPECT_EQ(coretest::listDir(),
              (std::vector<std::string>{"A01_2025.CSV", "B01_2025.CSV", "B02_2025.CSV"}));
  }
}

// A data file longer than its table: the message of that file, and the
// start ends with a failure status before any form exists.
TEST_F(Start, AFileLongerThanItsTableStopsTheStartWithItsMessage) {
  struct Case {
    const char* file;
    int lines;
    std::string line;
    const char* text;
  } cases[] = {
      {"A01_2025.CSV", 99, coretest::parameterLine(2, 1, "Company"),
       "A01 System parameter file has exceeded its bounds"},
      {"B01_2025.CSV", 1024, coretest::chartLine(1, 10000, "Cash", "A "),
       "B01 Chart of Account file has exceeded its bounds"},
      {"B02_2025.CSV", 4096,
       coretest::journalLine(1, "2024/07/01", "09:00:00", 10000, 30000, "Entry", "1.00"),
       "B02 General Journal file has exceeded its bounds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    DeskYear dir;
    std::string content;
    for (int i = 0; i < c.lines; ++i) content += c.line;
    coretest::writeFile(c.file, content);
    messages.forget();
    EXPECT_EQ(dir.start({"ledgerdesk", "2025"}), kExitLoadFailed);
    ASSERT_EQ(messages.asked().size(), 1u);
    EXPECT_EQ(messages.asked()[0].message.text, c.text);
    EXPECT_EQ(messages.asked()[0].message.x, 150);
    EXPECT_EQ(messages.asked()[0].message.y, 150);
    EXPECT_EQ(messages.asked()[0].message.buttons, ui::Buttons::ok);
  }
}

TEST_F(Start, AYearThatDoesNotLoadShowsTheCoresMessageAndFails) {
  DeskYear dir;
  coretest::writeFile("B01_2025.CSV", "this is no chart line\n");
  EXPECT_EQ(dir.start({"ledgerdesk", "2025"}), kExitLoadFailed);
  ASSERT_EQ(messages.asked().size(), 1u);
  EXPECT_EQ(messages.asked()[0].message.text.rfind("./B01_2025.CSV line 1, column 1 ", 0), 0u)
      << messages.asked()[0].message.text;
}

TEST(MqGetDate, JoinsDayMonthAndYearWithLeadingZerosOnly) {
  struct Case {
    const char *dd, *mm, *ccyy, *date;
  } cases[] = {
      {"1", "7", "2024", "2024/07/01"},
      {"", "07", "2024", "2024/07/"},
      {"30", "06", "2025", "2025/06/30"},
      {"123", "7", "25", "25/07/123"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mq_getDate(c.dd, c.mm, c.ccyy), c.date);
  }
}

// Company 1's accounts: 10000, 11100 (a control account), 11110, 11120,
// 12000, 20000, 21000, 25000, 30000, 35000, 39999, 40000, 50000; company 2's
// begin at 10000 again.
class AcctSpinner : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.open();
    choose(1);
  }
  static void choose(int64_t company) {
    ASSERT_EQ(core::mq_findCompany(company), company);
    mq_Call(TableNo::chart, RequestCode::start, 1, 0, 1);
  }
  DeskYear dir_;
};

TEST_F(AcctSpinner, StepsToTheNextOrPreviousValueAccountOfTheCompany) {
  struct Case {
    int64_t from, direction, to;
    const char* description;
  } cases[] = {
      {26000, 1, 30000, "Capital"},         // between two accounts: the higher one
      {26000, -1, 25000, "Stock on Hand"},  // and the lower one
      {30000, 1, 35000, "Drawings"},
      {30000, -1, 25000, "Stock on Hand"},
      {11000, 1, 11110, "Smith & Co"},  // past the control account
      {50000, 1, 0, ""},                // the last account
      {60000, -1, 0, ""},               // nothing at or above
      {10000, -1, 0, ""},               // the first account
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.direction));
    EXPECT_EQ(ACCT_SPINNER(c.from, c.direction), c.to);
    if (c.to != 0) {
      EXPECT_EQ(core::state().B01_Description.trimmed(), c.description);
    }
  }
}

TEST_F(AcctSpinner, StaysWithinTheCompany) {
  choose(2);
  EXPECT_EQ(ACCT_SPINNER(10000, -1), 0);
  EXPECT_EQ(ACCT_SPINNER(30000, 1), 40000);
  EXPECT_EQ(ACCT_SPINNER(40000, 1), 0);
}

TEST(Program, ShowsARuntimeFatalErrorInADialogBeforeItEnds) {
  const testsupport::ChildResult r = testsupport::runInChild([] {
    dup2(STDOUT_FILENO, STDERR_FILENO);
    setenv("MQ_UI_MESSAGES", "stderr", 1);
    ui::MessageScript messages;
    prepareDesk();
    _SYSERROR(msg::err09);
  });
  EXPECT_EQ(r.status, 1);
  // The console's lines, then the same report as a message at the form place.
  EXPECT_EQ(r.out.rfind(testsupport::fatalText(msg::err09), 0), 0u) << r.out;
  EXPECT_NE(r.out.find("message at 150,150 [OK] caption \"Confirmation\" \"000:Marrowquill "
                       "error\\nTABLES[error]:- You have not passed a valid table\"\n"),
            std::string::npos)
      << r.out;
}

}  // namespace
}  // namespace mq::desk
