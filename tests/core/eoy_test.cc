// The end of year: a fixture year rolled over for two companies in turn,
// next year's files byte for byte and its trial balance; the refusals, and
// failures of the sort program and of writing, each leaving both years'
// files and this year's tables as they were.
#include "core/b07/b07.h"
#include "core/b07/b07_files.h"

#include <crypt.h>
#include <errno.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/lookups.h"
#include "core/process.h"
#include "core/state.h"
#include "core/yearfiles.h"
#include "runtime/common/common.h"
#include "tests/core/core_test_util.h"
#include "tests/support/child.h"

namespace {

using coretest::fileExists;
using coretest::journalLine;
using coretest::listDir;
using coretest::loadYear;
using coretest::readFile;
using coretest::WorkDir;
using coretest::writeFile;
using mq::core::endOfYearSettings;
using mq::core::EndOfYearSettings;
using mq::core::MQ_PROCESS;
using mq::core::state;

// Rows of the fixture's system parameters, in key order.
constexpr int64_t kSystemRow = 1;
constexpr int64_t kNorthRow = 3;  // company 1
constexpr int64_t kSouthRow = 4;  // company 2
constexpr int64_t kWestRow = 5;   // company 3, without a capital account
constexpr int64_t kGroupRow = 6;  // group 5 of companies 1 and 2

std::string eoyFixture(const std::string& name) {
  return readFile(std::string(GL_FIXTURES_DIR) + "/eoy/" + name);
}

// Puts the settings back after each test that changes them.
class SettingsGuard {
 public:
  SettingsGuard() : saved_(endOfYearSettings()), files_(mq::core::fileStoreSettings()) {}
  ~SettingsGuard() {
    endOfYearSettings() = saved_;
    mq::core::fileStoreSettings() = files_;
  }

 private:
  EndOfYearSettings saved_;
  mq::core::FileStoreSettings files_;
};

// Makes a system-parameter row current as the front ends do: read it, then
// the chart's start request for its company.
void choose(int64_t row) {
  MQ_PROCESS(mq::core::c_A01, mq::core::c_Read, row, 0, 0);
  MQ_PROCESS(mq::core::c_B01, mq::core::c_Start, 1, 0, 1);
}

int64_t runEndOfYear() {
  MQ_PROCESS(mq::core::c_B07, mq::core::c_EOY, 0, 0, 0);
  return mq::returnCode();
}

// Every file of the working directory with its bytes.
std::map<std::string, std::string> filesNow() {
  std::map<std::string, std::string> files;
  for (const std::string& name : listDir()) files[name] = readFile(name);
  return files;
}

// The journal table's rows in use, as images.
std::vector<std::string> journalRows() {
  auto& s = state();
  std::vector<std::string> rows;
  for (int64_t row = 1; row <= s.B02_Table.ubound(); ++row) {
    rows.emplace_back(s.B02_Table.rowImage(row));
  }
  return rows;
}

void expectRolledOverBoth() {
  EXPECT_EQ(readFile("A01_2026.CSV"), eoyFixture("A01_2025.CSV"));
  EXPECT_EQ(readFile("B01_2026.CSV"), eoyFixture("B01_2026.expected"));
  EXPECT_EQ(readFile("B02_2026.CSV"), eoyFixture("B02_2026.expected"));
  EXPECT_EQ(readFile("A01_2025.CSV"), eoyFixture("A01_2025.CSV"));
  EXPECT_EQ(readFile("B01_2025.CSV"), eoyFixture("B01_2025.CSV"));
  EXPECT_EQ(readFile("B02_2025.CSV"), eoyFixture("B02_2025.expected"));
  // Nothing is left beside the data files.
  EXPECT_EQ(listDir(), (std::vector<std::string>{"A01_2025.CSV", "A01_2026.CSV", "B01_2025.CSV",
                                                 "B01_2026.CSV", "B02_2025.CSV", "B02_2026.CSV"}));
}

// The trial balance of next year for one company: its totals line.
std::string nextYearTotals(int64_t row) {
  auto& s = state();
  choose(row);
  s.w_PrintTrans.assign("N");
  s.w_PrintZero.assign("Y");
  s.w_PrintNewPage.assign("N");
  s.w_StartDate.assign("2025/07/01");
  s.w_EndDate.assign("2026/06/30");
  s.n_StartAcctNo.setValue(0);
  s.n_EndAcctNo.setValue(99999);
  MQ_PROCESS(mq::core::c_B03, mq::core::c_Print, 0, 0, 0);
  std::string report = readFile("B03_2026.PRT");
  size_t end = report.find_last_not_of('\n');
  size_t start = report.rfind('\n', end);
  return report.substr(start + 1, end - start);
}

TEST(EndOfYear, TwoCompaniesInTurnGiveNextYearsFilesByteForByte) {
  WorkDir dir;
  coretest::loadFixture("eoy");
  // The second company first: the first company's lines then go behind the
  // second's, and only the sort puts them in key order.
  choose(kSouthRow);
  ASSERT_EQ(runEndOfYear(), 0);
  choose(kNorthRow);
  ASSERT_EQ(runEndOfYear(), 0);
  expectRolledOverBoth();

  // The moved entries left this year's table too; the current row is the
  // company's again.
  auto& s = state();
  EXPECT_EQ(s.B02_Table.ubound(), 14);
  EXPECT_EQ(s.A01_Parameter.value(), 1);
  EXPECT_EQ(s.A01_ParameterNo.value(), 2);

  // Next year loads, and each company's trial balance balances: the
  // opening entries carry the balance sheet against the capital account.
  mq::core::resetState();
  ASSERT_EQ(loadYear(2026), 0);
  EXPECT_EQ(nextYearTotals(kNorthRow),
            "                                               6440.00    6440.00               ");
  EXPECT_EQ(nextYearTotals(kSouthRow),
            "                                               1349.00    1349.00               ");
}

// The run leaves in the enquiry table every line of the enquiry of its last
// balance-sheet account, as the enquiries of the company's balance-sheet
// accounts made one after the other over the same dates leave it.
TEST(EndOfYear, LeavesTheLastAccountsEnquiryWhole) {
  WorkDir dir;
  coretest::loadFixture("eoy");
  choose(kNorthRow);
  ASSERT_EQ(runEndOfYear(), 0);
  auto& s = state();
  auto lines = [&] {
    std::vector<std::string> rows;
    for (int64_t row = 1; row <= s.B03_Table.ubound(); ++row) {
      rows.emplace_back(s.B03_Table.rowImage(row));
    }
    return rows;
  };
  const std::vector<std::string> left = lines();
  ASSERT_GE(left.size(), 2u);
  EXPECT_EQ(s.w_StartDate.view(), "0001/01/01");
  EXPECT_EQ(s.w_EndDate.view(), "2025/06/30");
  std::vector<int64_t> accounts;
  for (int64_t row = 1; row <= s.B01_Table.ubound(); ++row) {
    s.B01_Table.rget(row);
    const std::string_view type = s.B01_Flag1.view();
    if (s.B01_Company.value() == 1 && s.B01_AcctNo.value() < 39999 &&
        (type == "A " || type == "AB" || type == "AS")) {
      accounts.push_back(s.B01_AcctNo.value());
    }
  }
  ASSERT_GE(accounts.size(), 2u);
  EXPECT_EQ(accounts.back(), s.x_AcctNo.value());
  for (int64_t acct : accounts) {
    mq::core::mq_findAcct(acct, 1);
    MQ_PROCESS(mq::core::c_B03, mq::core::c_Enquire, 0, acct, 0);
    ASSERT_EQ(mq::returnCode(), 0) << acct;
  }
  EXPECT_EQ(left, lines());
}

TEST(EndOfYear, NextYearLinesEndedByCrLfAreWrittenBackWithLf) {
  WorkDir dir;
  coretest::loadFixture("eoy");
  choose(kSouthRow);
  ASSERT_EQ(runEndOfYear(), 0);
  for (const char* name : {"B01_2026.CSV", "B02_2026.CSV"}) {
    std::string crlf;
    for (char c : readFile(name)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    writeFile(name, crlf);
  }
  choose(kNorthRow);
  ASSERT_EQ(runEndOfYear(), 0);
  expectRolledOverBoth();
}

TEST(EndOfYear, SortProgramThatIsMissingFailsOrMisleadsIsReplacedByTheRunsOwnSort) {
  WorkDir scripts;
  const std::string failing = scripts.path() + "/failing-sort";
  // Empties the file it was to sort, then fails.
  writeFile(failing, "#!/bin/sh\n: > \"$1\"\nexit 1\n");
  ::chmod(failing.c_str(), 0755);
  const std::string shuffling = scripts.path() + "/shuffling-sort";
  // Claims success but leaves the lines in reverse order.
  writeFile(shuffling, "#!/bin/sh\n/usr/bin/tac \"$1\" > \"$1.r\" && /bin/mv \"$1.r\" \"$1\"\n");
  ::chmod(shuffling.c_str(), 0755);
  const std::string slow = scripts.path() + "/slow-sort";
  writeFile(slow, "#!/bin/sh\nexec /bin/sleep 30\n");
  ::chmod(slow.c_str(), 0755);
  struct Case {
    std::string program;
    int64_t milliseconds;
  } cases[] = {
      {"/usr/bin/sort", 30000}, {scripts.path() + "/missing-sort", 30000},
      {failing, 30000},         {shuffling, 30000},
      {"/bin/true", 30000},     {slow, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    SettingsGuard guard;
    endOfYearSettings().sortProgram = c.program;
    endOfYearSettings().sortMilliseconds = c.milliseconds;
    WorkDir dir;
    coretest::loadFixture("eoy");
    choose(kSouthRow);
    ASSERT_EQ(runEndOfYear(), 0);
    choose(kNorthRow);
    ASSERT_EQ(runEndOfYear(), 0);
    expectRolledOverBoth();
  }
}

TEST(EndOfYear, OpeningEntriesCarryEachBalanceToItsSideAgainstCapital) {
  WorkDir dir;
  // The fixture year with an entry posted to the control account itself.
  std::string journal2025 = eoyFixture("B02_2025.CSV");
  size_t third = journal2025.find('\n', journal2025.find('\n') + 1) + 1;
  journal2025.insert(
      third, journalLine(1, "2024/08/20", "11:00:00", 11100, 40000, "Direct to control", "15.00"));
  writeFile("A01_2025.CSV", eoyFixture("A01_2025.CSV"));
  writeFile("B01_2025.CSV", eoyFixture("B01_2025.CSV"));
  writeFile("B02_2025.CSV", journal2025);
  ASSERT_EQ(loadYear(2025), 0);
  choose(kNorthRow);
  ASSERT_EQ(runEndOfYear(), 0);
  std::string journal = readFile("B02_2026.CSV");
  // Indicator DR, 1,000.00 on the debit side, sub account of 11100.
  EXPECT_NE(journal.find("01,\"2025/07/01\",\"12:00:01\",11110,30000,11100,00000,\"Opening "
                         "Balance               \",   1000.00,000000,\"OpeningBal\","),
            std::string::npos);
  // Indicator DR with a credit balance: debit capital, and the control
  // account still beside the debit side.
  EXPECT_NE(journal.find("\"12:00:01\",30000,11120,11100,00000,"), std::string::npos);
  // Indicator CR, credit balance 200.00; debit balance 50.00.
  EXPECT_NE(journal.find("\"12:00:01\",30000,20000,00000,00000,"), std::string::npos);
  EXPECT_NE(journal.find("\"12:00:01\",21000,30000,00000,00000,"), std::string::npos);
  // A control account's own entry has no control account beside it; the
  // stock entry carries the units of its last entry.
  EXPECT_NE(journal.find("\"12:00:01\",11100,30000,00000,00000,"), std::string::npos);
  EXPECT_NE(journal.find("\"12:00:01\",25000,30000,00000,00000,\"Opening Balance               "
                         "\",    400.00,000040,"),
            std::string::npos);
  // No entry for the capital, drawings and suspense accounts, the profit
  // and loss accounts, or the account whose balance is 0.
  for (const char* acct : {"12000", "30000,30000", "35000", "39999", "40000", "50000,30000"}) {
    EXPECT_EQ(journal.find(std::string("\"12:00:01\",") + acct), std::string::npos) << acct;
  }
  // The entry of 30 June stays, those of 1 and 15 July moved.
  std::string thisYear = readFile("B02_2025.CSV");
  EXPECT_NE(thisYear.find("\"2025/06/30\""), std::string::npos);
  EXPECT_EQ(thisYear.find("\"2025/07/01\""), std::string::npos);
  EXPECT_NE(thisYear.find("\"2025/07/02\""), std::string::npos);  // the other company's
  EXPECT_EQ(thisYear.find("\"2025/07/15\""), std::string::npos);
}

TEST(EndOfYearRefusals, RowThatIsNotExactlyOneCompanyWithCapitalIsRefusedWithOne) {
  struct Case {
    const char* what;
    int64_t row;
    int64_t otherMember;  // put into A01_Company02 of the current record; 0 none
  } cases[] = {
      {"a password row", kSystemRow, 0},
      {"a group row", kGroupRow, 0},
      {"a company without a capital account", kWestRow, 0},
      {"a company row whose members name another company", kNorthRow, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir dir;
    coretest::loadFixture("eoy");
    choose(c.row);
    if (c.otherMember != 0) state().A01_Company02.setValue(c.otherMember);
    const auto before = filesNow();
    const auto rows = journalRows();
    EXPECT_EQ(runEndOfYear(), 1);
    EXPECT_EQ(filesNow(), before);
    EXPECT_EQ(journalRows(), rows);
  }
}

TEST(EndOfYearRefusals, CompanyAlreadyInNextYearIsRefusedWithTwo) {
  WorkDir dir;
  coretest::loadFixture("eoy");
  choose(kNorthRow);
  ASSERT_EQ(runEndOfYear(), 0);
  const auto after = filesNow();
  const auto rows = journalRows();
  choose(kNorthRow);
  EXPECT_EQ(runEndOfYear(), 2);
  EXPECT_EQ(filesNow(), after);
  EXPECT_EQ(journalRows(), rows);
}

TEST(EndOfYearRefusals, CompanyOnlyInNextYearsChartIsRefusedWithTwo) {
  // A rollover that wrote no journal line still left the company's chart.
  WorkDir dir;
  coretest::loadFixture("eoy");
  writeFile("B01_2026.CSV", coretest::chartLine(1, 10000, "Cash at Bank", "A "));
  choose(kNorthRow);
  const auto before = filesNow();
  EXPECT_EQ(runEndOfYear(), 2);
  EXPECT_EQ(filesNow(), before);
  EXPECT_FALSE(fileExists("B02_2026.CSV"));
}

TEST(EndOfYearRefusals, MalformedNextYearFileIsNamedAndNothingChanges) {
  WorkDir dir;
  coretest::loadFixture("eoy");
  writeFile("B02_2026.CSV",
            journalLine(2, "2025/07/01", "12:00:01", 10000, 30000, "Opening", "1.00") +
                "02,\"2025/07/02\",broken\n");
  choose(kNorthRow);
  const auto before = filesNow();
  EXPECT_EQ(runEndOfYear(), mq::core::code::endOfYear::kMalformed);
  EXPECT_EQ(filesNow(), before);
  EXPECT_EQ(mq::core::lastMessage(),
            "End of year refused: ./B02_2026.CSV line 2, column 3 (B02_TranTime): no double quote "
            "before its text; no file was changed");
}

TEST(EndOfYearRefusals, EnquiryTooLargeForItsTableRefusesWithOne) {
  WorkDir dir;
  std::string journal;
  for (int i = 0; i < 1100; ++i) {
    char time[9];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", i / 3600, i / 60 % 60, i % 60);
    journal += journalLine(1, "2024/08/01", time, 10000, 30000, "Many", "1.00");
  }
  writeFile("A01_2025.CSV", eoyFixture("A01_2025.CSV"));
  writeFile("B01_2025.CSV", eoyFixture("B01_2025.CSV"));
  writeFile("B02_2025.CSV", journal);
  ASSERT_EQ(loadYear(2025), 0);
  choose(kNorthRow);
  const auto before = filesNow();
  EXPECT_EQ(runEndOfYear(), 1);
  EXPECT_EQ(filesNow(), before);
  EXPECT_EQ(mq::core::lastMessage(),
            "B03_Table size has been exceeded: account 10000 has more entries up to 2025/06/30 "
            "than an enquiry holds (at most 1,024 lines, the opening balance among them), and the "
            "end of year takes each balance from its account's enquiry: company 1 cannot be "
            "rolled over while an account has more; no file was changed");
}

TEST(EndOfYearRefusals, NextYearTooLargeForItsTablesRefusesWithOne) {
  // Next year must be able to load what the run would leave it: another
  // company's lines already fill its chart or journal to the last row.
  std::string chart;
  for (int acct = 10000; acct < 10000 + 1023; ++acct) {
    chart += coretest::chartLine(2, acct, "Filler", "A ");
  }
  std::string journal;
  for (int i = 0; i < 4095; ++i) {
    char time[9];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", i / 3600, i / 60 % 60, i % 60);
    journal += journalLine(2, "2025/07/01", time, 10000, 30000, "Filler", "1.00");
  }
  struct Case {
    const char* file;
    const std::string& lines;
    const char* message;
  } cases[] = {
      {"B01_2026.CSV", chart,
       "B01_Table size has been exceeded: with company 1's, next year's chart of accounts would "
       "hold more than its 1,023 accounts: company 1 cannot be rolled over; no file was changed"},
      {"B02_2026.CSV", journal,
       "B02_Table size has been exceeded: with company 1's, next year's general journal would "
       "hold more than its 4,095 entries: company 1 cannot be rolled over; no file was changed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WorkDir dir;
    coretest::loadFixture("eoy");
    writeFile(c.file, c.lines);
    choose(kNorthRow);
    const auto before = filesNow();
    const auto rows = journalRows();
    EXPECT_EQ(runEndOfYear(), 1);
    EXPECT_EQ(mq::core::lastMessage(), c.message);
    EXPECT_EQ(filesNow(), before);
    EXPECT_EQ(journalRows(), rows);
  }
}

TEST(EndOfYearFailures, WriteFailureAtAnyFileChangesNoFileOfEitherYear) {
  // The six files a run writes, in the order it writes them; the second and
  // third are written twice when the sort program is missing.
  for (int failing = 1; failing <= 8; ++failing) {
    SCOPED_TRACE(failing);
    SettingsGuard guard;
    WorkDir dir;
    endOfYearSettings().sortProgram = dir.path() + "/no-sort";
    coretest::loadFixture("eoy");
    // The first company's rollover is in place; the second's fails.
    choose(kSouthRow);
    ASSERT_EQ(runEndOfYear(), 0);
    int written = 0;
    mq::core::fileStoreSettings().beforeStep = [&written, failing](std::string_view step,
                                                                   const std::string&) {
      return step == "write" && ++written == failing ? int64_t{-ENOSPC} : int64_t{0};
    };
    choose(kNorthRow);
    const auto before = filesNow();
    const auto rows = journalRows();
    EXPECT_EQ(runEndOfYear(), mq::core::code::endOfYear::kFailed);
    EXPECT_EQ(filesNow(), before);
    EXPECT_EQ(journalRows(), rows);
    EXPECT_NE(mq::core::lastMessage().find("No space left on device"), std::string::npos);
    // The run can be repeated once the fault is gone.
    mq::core::fileStoreSettings().beforeStep = nullptr;
    choose(kNorthRow);
    EXPECT_EQ(runEndOfYear(), 0);
    expectRolledOverBoth();
  }
}

// Both years rolled over for the two companies, as the fixture expects them.
std::map<std::string, std::string> rolledOverBoth() {
  return {{"A01_2025.CSV", eoyFixture("A01_2025.CSV")},
          {"A01_2026.CSV", eoyFixture("A01_2025.CSV")},
          {"B01_2025.CSV", eoyFixture("B01_2025.CSV")},
          {"B01_2026.CSV", eoyFixture("B01_2026.expected")},
          {"B02_2025.CSV", eoyFixture("B02_2025.expected")},
          {"B02_2026.CSV", eoyFixture("B02_2026.expected")}};
}

TEST(EndOfYearFailures, PlacementThatFailsPastItsNoteIsFinishedByTheNextLoad) {
  for (int failing = 1; failing <= 6; ++failing) {
    SCOPED_TRACE(failing);
    SettingsGuard guard;
    WorkDir dir;
    coretest::loadFixture("eoy");
    choose(kSouthRow);
    ASSERT_EQ(runEndOfYear(), 0);
    int placed = 0;
    mq::core::fileStoreSettings().beforeStep = [&placed, failing](std::string_view step,
                                                                  const std::string&) {
      return step == "place" && ++placed == failing ? int64_t{-EIO} : int64_t{0};
    };
    choose(kNorthRow);
    EXPECT_EQ(runEndOfYear(), mq::core::code::endOfYear::kFailed);
    EXPECT_NE(mq::core::lastMessage().find(
                  "Input/output error; the files of the group are put in place by the next load"),
              std::string::npos)
        << mq::core::lastMessage();
    mq::core::fileStoreSettings().beforeStep = nullptr;
    mq::core::resetState();
    ASSERT_EQ(loadYear(2026), 0);
    EXPECT_EQ(filesNow(), rolledOverBoth());
  }
}

// A run killed at each step in turn, after the first company's rollover:
// the next load finds both years as the first rollover left them, or both
// rolled over for the second company too, and nothing beside them.
TEST(EndOfYearFailures, KilledAtAnyStepLeavesBothYearsWholeOldOrWholeNew) {
  int olds = 0;
  int news = 0;
  for (int killAt = 1;; ++killAt) {
    SCOPED_TRACE(killAt);
    SettingsGuard guard;
    WorkDir dir;
    coretest::loadFixture("eoy");
    choose(kSouthRow);
    ASSERT_EQ(runEndOfYear(), 0);
    const auto before = filesNow();
    const testsupport::ChildResult r = testsupport::runInChild([killAt] {
      int steps = 0;
      mq::core::fileStoreSettings().beforeStep = [&steps, killAt](std::string_view,
                                                                  const std::string&) {
        if (++steps == killAt) ::raise(SIGKILL);
        return int64_t{0};
      };
      choose(kNorthRow);
      _exit(static_cast<int>(runEndOfYear()));
    });
    if (r.status == 0) break;
    ASSERT_EQ(r.status, -1) << "the run failed without being killed: " << r.out;
    mq::core::resetState();
    ASSERT_EQ(loadYear(2025), 0);
    const auto files = filesNow();
    if (files == before) {
      ++olds;
    } else {
      EXPECT_EQ(files, rolledOverBoth());
      ++news;
    }
  }
  EXPECT_GT(olds, 0);
  EXPECT_GT(news, 0);
}

// An end of year refused because another program has committed this year
// since it was loaded keeps this program's year, with its changes, in a
// new folder beside the year's files; neither year's files change.
TEST(EndOfYearRefusals, ThisYearWrittenByAnotherProgramKeepsThisProgramsYearAside) {
  WorkDir dir;
  coretest::ClockAtTestTime clock;
  coretest::loadFixture("eoy");
  auto& s = state();
  // A change made here and not yet committed.
  s.B02_Table.rget(1);
  s.B02_Description.assign("Opening capital, kept");
  s.B02_Table.rput(1);
  // Another program commits a change of its own to the same year.
  const testsupport::ChildResult other = testsupport::runInChild([] {
    mq::core::resetState();
    if (loadYear(2025) != 0) _exit(2);
    auto& theirs = state();
    theirs.B02_Table.rget(2);
    theirs.B02_Description.assign("Invoice 17, theirs");
    theirs.B02_Table.rput(2);
    _exit(static_cast<int>(coretest::commitYear()));
  });
  ASSERT_EQ(other.status, 0);
  choose(kNorthRow);
  const auto before = filesNow();
  const auto rows = journalRows();
  EXPECT_EQ(runEndOfYear(), mq::core::code::endOfYear::kFailed);
  const std::string kept = "unsaved-2025-" + std::string(coretest::ClockAtTestTime::kStamp);
  EXPECT_EQ(mq::core::lastMessage(),
            "End of year refused: another program has written ./B02_2025.CSV since the year was "
            "loaded; no file of either year was changed. The year as this program holds it, with "
            "the changes made here, is kept in ./" +
                kept +
                ": open the year 2025 in that folder to look at it, or open the year 2025 here "
                "again, make the changes again and run the end of year.");
  auto after = filesNow();
  EXPECT_EQ(after.erase(kept), 1u);
  EXPECT_EQ(after, before);
  EXPECT_EQ(journalRows(), rows);
  std::string journal = eoyFixture("B02_2025.CSV");
  const std::string from = coretest::pad("Opening capital", 30);
  journal.replace(journal.find(from), from.size(), coretest::pad("Opening capital, kept", 30));
  EXPECT_EQ(listDir(kept),
            (std::vector<std::string>{"A01_2025.CSV", "B01_2025.CSV", "B02_2025.CSV"}));
  EXPECT_EQ(readFile(kept + "/A01_2025.CSV"), eoyFixture("A01_2025.CSV"));
  EXPECT_EQ(readFile(kept + "/B01_2025.CSV"), eoyFixture("B01_2025.CSV"));
  EXPECT_EQ(readFile(kept + "/B02_2025.CSV"), journal);
}

// Next year's files are made with the modes of this year's: the system
// parameters hold the stored passwords, and a file its owner alone reads
// stays so in the new year.
TEST(EndOfYear, NextYearsNewFilesTakeTheModesOfThisYearsFiles) {
  WorkDir dir;
  coretest::loadFixture("eoy");
  const std::map<std::string, mode_t> modes = {
      {"A01_2025.CSV", 0600}, {"B01_2025.CSV", 0640}, {"B02_2025.CSV", 0604}};
  for (const auto& [name, mode] : modes) ASSERT_EQ(::chmod(name.c_str(), mode), 0);
  const mode_t mask = ::umask(022);
  choose(kNorthRow);
  const int64_t code = runEndOfYear();
  ::umask(mask);
  ASSERT_EQ(code, 0);
  for (const auto& [name, mode] : modes) {
    std::string next = name;
    next.replace(4, 4, "2026");
    for (const std::string& file : {name, next}) {
      struct stat st;
      ASSERT_EQ(::stat(file.c_str(), &st), 0) << file;
      EXPECT_EQ(st.st_mode & 07777, mode) << file;
    }
  }
}

TEST(EndOfYear, NextYearsParametersHoldPasswordsOnlyInStoredForm) {
  WorkDir dir;
  coretest::loadFixture("eoy");
  auto& s = state();
  // A password entered since the load is in clear in memory only.
  s.A01_Table.rget(2);
  s.A01_Password.assign("s3cret");
  s.A01_Table.rput(2);
  choose(kNorthRow);
  ASSERT_EQ(runEndOfYear(), 0);
  // One stored form, in both years' files and in the table; the clear
  // password is gone from the row.
  EXPECT_EQ(readFile("A01_2026.CSV"), readFile("A01_2025.CSV"));
  s.A01_Table.rget(2);
  EXPECT_EQ(s.A01_Password.view(), "        ");
  for (const char* name : {"A01_2026.CSV", "A01_2025.CSV"}) {
    SCOPED_TRACE(name);
    std::string file = readFile(name);
    EXPECT_EQ(file.find("s3cret"), std::string::npos);
    size_t first = file.find('\n') + 1;
    std::string second = file.substr(first, file.find('\n', first) - first);
    EXPECT_EQ(second.substr(0, 49), "01,02,\"General Ledger                \",\"        \"");
    std::string stored = second.substr(second.rfind(",\"") + 2);
    stored.pop_back();
    auto data = std::make_unique<crypt_data>();
    const char* hash = crypt_rn("s3cret", stored.c_str(), data.get(), sizeof(crypt_data));
    ASSERT_NE(hash, nullptr);
    EXPECT_EQ(stored, hash);
    EXPECT_EQ(stored.substr(0, 3), "$y$");
  }
}

}  // namespace
