// The standalone core program and the sample year it opens: the program's
// statement and exit status, the year loading through the real loader, its
// statements adding up, and the committed files being what the generator
// makes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/lookups.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "runtime/decisions/decisions.h"
#include "tests/core/core_test_util.h"

namespace {

namespace fs = std::filesystem;
using coretest::readFile;
using coretest::WorkDir;
using mq::core::CoreState;
using mq::core::MQ_PROCESS;
using mq::core::state;

const std::string kExamples = GL_EXAMPLES_DIR;
const std::string kFixtures = std::string(GL_FIXTURES_DIR) + "/stmts/";
const char* const kYearFiles[] = {"A01_2025.CSV", "B01_2025.CSV", "B02_2025.CSV"};

void copySampleYear() {
  for (const char* name : kYearFiles) fs::copy_file(kExamples + "/" + name, name);
}

int exitStatusOf(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StandaloneProgram, WritesCompany2sProfitAndLossAndChangesNoDataFile) {
  WorkDir dir;
  copySampleYear();
  ASSERT_EQ(exitStatusOf(std::string(GL_MQ_PROGRAM) + " > out.txt"), 0);
  const std::string statement = readFile("B04_2025.P&L");
  EXPECT_EQ(statement, coretest::golden("stmts", "sample_company2.P&L", statement));
  EXPECT_EQ(statement.substr(81, 48), "[B0400001-P/L] 02 Brantwick Holdings Pty Ltd    ");
  EXPECT_EQ(readFile("out.txt"), "");
  // The program commits nothing: its profit entry is not kept.
  for (const char* name : kYearFiles) {
    EXPECT_EQ(readFile(name), readFile(kExamples + "/" + name)) << name;
  }
}

// Each way the program can fail: its exit status, and the one line that
// says why. Nothing is left beside the year's files.
TEST(StandaloneProgram, SaysWhyItFailedAndEndsWithTheCode) {
  struct Case {
    const char* what;
    void (*arrange)();
    int status;
    const char* says;
  } cases[] = {
      {"a chart too large for its table",
       [] {
         const std::string line = coretest::linesOf(readFile("B01_2025.CSV"))[0] + "\n";
         std::string chart;
         for (int i = 0; i < 1024; ++i) chart += line;
         coretest::writeFile("B01_2025.CSV", chart);
       },
       2, "B01 Chart of Account file has exceeded its bounds"},
      {"a journal that is a pipe",
       [] {
         fs::remove("B02_2025.CSV");
         ::mkfifo("B02_2025.CSV", 0644);
       },
       4,
       "cannot read ./B02_2025.CSV: it is not a regular file; the year was not loaded and no "
       "file was changed"},
      {"company 2 without its retained profits account",
       [] {
         std::string chart;
         for (const std::string& line : coretest::linesOf(readFile("B01_2025.CSV"))) {
           if (line.find("\"PA\"") == std::string::npos || line.rfind("02,", 0) != 0) {
             chart += line + "\n";
           }
         }
         coretest::writeFile("B01_2025.CSV", chart);
       },
       1,
       "Company 02 has no \"PA\" or no \"PL\" account: its profit and loss statement was not "
       "written"},
      {"a folder without the year's files: the year is begun there, empty",
       [] {
         for (const char* name : kYearFiles) fs::remove(name);
       },
       1,
       "Company 02 has no \"PA\" or no \"PL\" account: its profit and loss statement was not "
       "written"},
      {"a folder where the statement goes", [] { fs::create_directory("B04_2025.P&L"); }, 5,
       "The report was not written: cannot write ./B04_2025.P&L: it is not a regular file; "
       "./B04_2025.P&L is as it was"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir dir;
    copySampleYear();
    c.arrange();
    ASSERT_EQ(::mkdir("out", 0755), 0);
    EXPECT_EQ(exitStatusOf("timeout 20 " + std::string(GL_MQ_PROGRAM) + " > out/console"),
              c.status);
    EXPECT_EQ(readFile("out/console"), std::string(c.says) + "\n");
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(".")) names.insert(e.path().filename().string());
    names.erase("out");
    // The folder in the way stays; no statement is written in any case.
    if (fs::is_directory("B04_2025.P&L")) names.erase("B04_2025.P&L");
    EXPECT_EQ(names, (std::set<std::string>{kYearFiles[0], kYearFiles[1], kYearFiles[2]}));
  }
}

// A date is ordered as a text, byte by byte as signed characters: an
// entry dated "2025/\xE91/01" (a byte above 0x7F where the month's first
// digit stands; the load takes it) comes before 30 June, so company 2's
// profit and loss counts all twelve months of its rent, 1,500 each, as the
// enquiry of the rent account does.
TEST(StandaloneProgram, CountsAnEntryWhoseDateHoldsAByteAbove0x7F) {
  const std::string rent = "02,\"2025/01/01\",\"09:00:00\",53200,";
  // The entry's month as it is, and with 0xE9 for its "0".
  for (const char month : {'0', '\xE9'}) {
    SCOPED_TRACE(month);
    WorkDir dir;
    copySampleYear();
    std::string journal = readFile("B02_2025.CSV");
    const size_t at = journal.find(rent);
    ASSERT_NE(at, std::string::npos);
    journal[at + 9] = month;
    coretest::writeFile("B02_2025.CSV", journal);
    ASSERT_EQ(exitStatusOf(std::string(GL_MQ_PROGRAM) + " > out.txt"), 0);
    std::string line;
    for (const std::string& l : coretest::linesOf(readFile("B04_2025.P&L"))) {
      if (l.find("Rent  ") != std::string::npos) line = l;
    }
    // Rent prints in the second value column.
    ASSERT_GE(line.size(), 58u) << line;
    EXPECT_EQ(line.substr(49, 9), "   18,000") << line;

    ASSERT_EQ(coretest::loadYear(2025), 0);
    coretest::chooseCompany(2);
    CoreState& s = state();
    s.w_StartDate.assign("2024/07/01");
    s.w_EndDate.assign("2025/06/30");
    ASSERT_NE(mq::core::mq_findAcct(53200, 1), 0);
    MQ_PROCESS(mq::core::c_B03, mq::core::c_Enquire, 0, 53200, 0);
    ASSERT_EQ(mq::returnCode(), 0);
    // The opening line and twelve months.
    EXPECT_EQ(s.B03_Table.ubound(), 13);
    EXPECT_EQ(s.n_RunningBalance.value(), 1800000);
  }
}

class SampleYear : public ::testing::Test {
 protected:
  void SetUp() override {
    copySampleYear();
    ASSERT_EQ(coretest::loadYear(2025), 0);
  }

  int64_t run(int64_t number, int64_t report, std::string_view closing = "") {
    coretest::chooseCompany(number);
    state().w_Date.assign("2025/06/30");
    state().w_Sub.assign("S");
    state().w_Closing.assign(closing);
    MQ_PROCESS(mq::core::c_B04, mq::core::c_Print, report, 0, 0);
    return mq::returnCode();
  }

  // The value of the line that holds `text`, in value column `column`.
  static std::string valueOf(const std::string& statement, std::string_view text, int column) {
    for (const std::string& line : coretest::linesOf(statement)) {
      if (line.find(text) == std::string::npos) continue;
      const size_t at = static_cast<size_t>(column * 10 + 29);
      std::string v = line.substr(at, 9);
      v.erase(0, v.find_first_not_of(' '));
      // A value on the unexpected side is bracketed.
      return line[at - 1] == '(' ? "-" + v : v;
    }
    return "no line";
  }

  WorkDir dir_;
};

TEST_F(SampleYear, LoadsWholeWithEveryAccountTypeAndNoClearPassword) {
  CoreState& s = state();
  EXPECT_EQ(s.A01_Table.ubound(), 7);
  EXPECT_GT(s.B02_Table.ubound(), 300);
  // Row 5 is company 2, the company of the standalone program.
  s.A01_Table.rget(5);
  EXPECT_EQ(s.A01_ParameterNo.value(), 2);
  EXPECT_EQ(s.A01_Parameter.value(), 2);
  std::set<std::string> types;
  for (int64_t row = 1; row <= s.B01_Table.ubound(); ++row) {
    s.B01_Table.rget(row);
    types.insert(s.B01_Flag1.str());
  }
  EXPECT_EQ(types, (std::set<std::string>{"A ", "X ", "T ", "C ", "AB", "CA", "PA", "BA", "PL",
                                          "DA", "AS", "TO", "TC"}));
  for (int64_t row = 1; row <= 3; ++row) {
    s.A01_Table.rget(row);
    EXPECT_EQ(s.A01_ParameterNo.value(), 1);
    EXPECT_EQ(s.A01_Password.trimmed(), "");
    EXPECT_EQ(s.A01_StoredForm.view().substr(0, 3), "$y$");
  }
}

// The sample's amounts carry cents and every printed value is rounded to
// whole units, so figures that the ledger holds equal may print apart by the
// rounding of the lines they add up: at most half a unit for each line.
int64_t roundingBound(const std::string& first, const std::string& second) {
  return static_cast<int64_t>(coretest::linesOf(first).size() + coretest::linesOf(second).size()) /
         2;
}

int64_t units(std::string text) {
  std::erase(text, ',');
  return std::stoll(text);
}

TEST_F(SampleYear, EachCompanysBalanceSheetBalancesOnceItsResultIsClosed) {
  for (int company : {1, 2, 3}) {
    const bool trades = company != 1;
    EXPECT_EQ(run(company, 2, "15250.00"), trades ? 0 : 2) << company;
    ASSERT_EQ(run(company, 1), 0);
    const std::string pl = readFile("B04_2025.P&L");
    const int64_t profit = units(valueOf(pl, "NET PROFIT", 4));
    EXPECT_GT(profit, 10000) << company;
    ASSERT_EQ(run(company, 3), 0);
    const std::string bal = readFile("B04_2025.BAL");
    const int64_t bound = roundingBound(pl, bal);
    EXPECT_LE(std::abs(units(valueOf(bal, "DIFFERENCE", 4))), bound) << company << "\n" << bal;
    EXPECT_LE(std::abs(units(valueOf(bal, "TOTAL ASSETS", 3)) -
                       units(valueOf(bal, "TOTAL LIABILITIES AND EQUITY", 3))),
              bound);
  }
}

TEST_F(SampleYear, GroupProfitIsTheSumOfItsMembersProfits) {
  std::string statements;
  auto profit = [&](int number) {
    EXPECT_EQ(run(number, 1), 0);
    const std::string pl = readFile("B04_2025.P&L");
    statements += pl;
    return units(valueOf(pl, "NET PROFIT", 4));
  };
  const int64_t group = profit(10);
  const int64_t members = profit(2) + profit(3);
  EXPECT_GT(group, 10000);
  EXPECT_LE(std::abs(group - members), roundingBound(statements, ""));
}

// Rolled over company by company as a bookkeeper does at the end of June,
// the sample carries every balance-sheet account with a balance into the
// new year against capital (the accumulated depreciation too): all but
// capital itself, retained profits and the totals and headings.
TEST_F(SampleYear, EndOfYearCarriesEveryBalanceSheetAccountWithABalance) {
  CoreState& s = state();
  struct Account {
    int64_t company, number;
  };
  std::vector<Account> carried;
  for (int64_t row = 1; row <= s.B01_Table.ubound(); ++row) {
    s.B01_Table.rget(row);
    const std::string type = s.B01_Flag1.str();
    const bool value = type != "X " && type != "T " && type != "C " && type != "BA";
    const bool balanceSheet = s.B01_AcctNo.value() < 39999;
    if (value && balanceSheet && type != "CA" && type != "PA" &&
        s.B01_CntlAcctNo.value() != mq::core::kControlAccount) {
      carried.push_back({s.B01_Company.value(), s.B01_AcctNo.value()});
    }
  }
  // Each one's own balance at 30 June.
  auto balance = [&](const Account& a) {
    int64_t sum = 0;
    for (int64_t row = 1; row <= s.B02_Table.ubound(); ++row) {
      s.B02_Table.rget(row);
      if (s.B02_Company.value() != a.company ||
          mq::compareText(s.B02_TranDate.view(), "2025/06/30") > 0) {
        continue;
      }
      if (s.B02_DRAcctNo.value() == a.number) sum += s.B02_Value.value();
      if (s.B02_CRAcctNo.value() == a.number) sum -= s.B02_Value.value();
    }
    return sum;
  };
  std::vector<std::pair<Account, bool>> expected;
  for (const Account& a : carried) expected.push_back({a, balance(a) != 0});
  for (int company : {1, 2, 3}) {
    coretest::chooseCompany(company);
    MQ_PROCESS(mq::core::c_B07, mq::core::c_EOY, 0, 0, 0);
    ASSERT_EQ(mq::returnCode(), 0) << company;
  }
  const std::string next = readFile("B02_2026.CSV");
  int withBalance = 0;
  for (const auto& [a, hasBalance] : expected) {
    char debit[40], credit[40];
    std::snprintf(debit, sizeof debit, "%02lld,\"2025/07/01\",\"12:00:01\",%05lld,31000,",
                  static_cast<long long>(a.company), static_cast<long long>(a.number));
    std::snprintf(credit, sizeof credit, "%02lld,\"2025/07/01\",\"12:00:01\",31000,%05lld,",
                  static_cast<long long>(a.company), static_cast<long long>(a.number));
    const bool opened =
        next.find(debit) != std::string::npos || next.find(credit) != std::string::npos;
    EXPECT_EQ(opened, hasBalance) << "company " << a.company << " account " << a.number;
    withBalance += hasBalance;
  }
  EXPECT_GT(withBalance, 10);
}

TEST(SampleYearFiles, AreWhatTheGeneratorWrites) {
  WorkDir dir;
  ASSERT_EQ(exitStatusOf(std::string(GL_SAMPLE_YEAR_PROGRAM) + " ."), 0);
  for (const char* name : {"B01_2025.CSV", "B02_2025.CSV"}) {
    EXPECT_EQ(readFile(name), readFile(kExamples + "/" + name)) << name;
  }
  // The system parameters differ only in the salts of the stored passwords.
  auto withoutStoredForms = [](const std::string& text) {
    std::string out;
    for (const std::string& line : coretest::linesOf(text))
      out += line.substr(0, line.rfind(',')) + "\n";
    return out;
  };
  EXPECT_EQ(withoutStoredForms(readFile("A01_2025.CSV")),
            withoutStoredForms(readFile(kExamples + "/A01_2025.CSV")));
}

}  // namespace
