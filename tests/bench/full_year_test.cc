// The full year must be a year the core accepts at capacity: every file
// loads strictly, every entry is one the journal's save would have stored
// (accounts of its company, control accounts filled, GST split as the save
// splits it), every account's entries fit its enquiry, and the chart and
// journal are the same on every run.
#include "bench/full_year.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "tests/core/core_test_util.h"

namespace {

using mq::bench::kBenchYear;
using mq::core::state;

struct Chart {
  // (company, account) -> control account field of the account.
  std::map<std::pair<int64_t, int64_t>, int64_t> control;
};

Chart loadedChart() {
  Chart chart;
  auto& s = state();
  for (int64_t row = 1; row <= s.B01_Table.ubound(); ++row) {
    s.B01_Table.rget(row);
    chart.control[{s.B01_Company.value(), s.B01_AcctNo.value()}] = s.B01_CntlAcctNo.value();
  }
  return chart;
}

class FullYearTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(mq::bench::writeFullYear(dir_.path(), kBenchYear, error)) << error;
    mq::core::resetState();
    mq::core::MQ_PROCESS(0, mq::core::c_Initial, kBenchYear, 0, 0);
    ASSERT_EQ(mq::returnCode(), 0) << state().message;
  }
  coretest::WorkDir dir_;
};

TEST_F(FullYearTest, FillsEveryTableToItsLastRowBesideTheScratchRow) {
  auto& s = state();
  EXPECT_EQ(s.A01_Table.ubound(), 98);
  EXPECT_EQ(s.B01_Table.ubound(), 1023);
  EXPECT_EQ(s.B02_Table.ubound(), 4095);
}

TEST_F(FullYearTest, FilesAreInKeyOrderWithoutAnyClearPassword) {
  // Each file's key and its width on the line: kind and number; company and
  // account; company, date and time.
  for (auto [name, keyWidth] : {std::pair{"A01", 5}, {"B01", 8}, {"B02", 26}}) {
    std::string text = coretest::readFile(std::string(name) + "_2025.CSV");
    std::vector<std::string> lines;
    for (size_t at = 0, end; at < text.size(); at = end + 1) {
      end = text.find('\n', at);
      lines.push_back(text.substr(at, std::min<size_t>(end - at, keyWidth)));
    }
    // The key is first on every line and of fixed width: byte order is key order.
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end())) << name;
  }
  auto& s = state();
  int64_t modules = 0;
  for (int64_t row = 1; row <= s.A01_Table.ubound(); ++row) {
    s.A01_Table.rget(row);
    EXPECT_EQ(s.A01_Password.trimmed(), "") << row;
    if (s.A01_ParameterNo.value() == 1) {
      ++modules;
      EXPECT_EQ(s.A01_StoredForm.view().substr(0, 3), "$y$") << row;
    }
  }
  EXPECT_EQ(modules, 3);
}

TEST_F(FullYearTest, ParameterRowsPassTheirOwnChecks) {
  auto& s = state();
  Chart chart = loadedChart();
  std::set<int64_t> companies;
  std::vector<std::pair<int64_t, std::vector<int64_t>>> groups;
  for (int64_t row = 1; row <= s.A01_Table.ubound(); ++row) {
    s.A01_Table.rget(row);
    int64_t number = s.A01_Parameter.value();
    std::vector<int64_t> members;
    for (const mq::Number* m : s.A01_Members) {
      if (m->value() != 0) members.push_back(m->value());
    }
    if (s.A01_ParameterNo.value() == 2) {
      companies.insert(number);
      EXPECT_EQ(members, std::vector<int64_t>{number}) << "company " << number;
      int64_t gst = s.A01_GSTAccount.value();
      if (gst != 0) {
        // The GST account is an account of the company and not a control account.
        auto it = chart.control.find({number, gst});
        ASSERT_NE(it, chart.control.end()) << "company " << number;
        EXPECT_NE(it->second, 99999);
      }
    } else if (s.A01_ParameterNo.value() == 3) {
      groups.emplace_back(number, members);
    }
  }
  EXPECT_EQ(companies.size(), 60u);
  for (const auto& [group, members] : groups) {
    EXPECT_EQ(companies.count(group), 0u) << "group " << group;
    EXPECT_FALSE(members.empty()) << "group " << group;
    for (int64_t m : members) EXPECT_EQ(companies.count(m), 1u) << "group " << group;
  }
  ASSERT_FALSE(groups.empty());
  EXPECT_EQ(groups.front().first, mq::bench::kGroup);
  EXPECT_EQ(groups.front().second.size(), static_cast<size_t>(mq::bench::kTradingCompanies));
}

TEST_F(FullYearTest, EveryEntryIsOneTheJournalWouldHaveSaved) {
  auto& s = state();
  Chart chart = loadedChart();
  auto controlOf = [&](int64_t company, int64_t acct) {
    auto it = chart.control.find({company, acct});
    return it == chart.control.end() ? -1 : it->second;
  };
  // Main entries by key and description, to find each GST entry's own.
  std::map<std::tuple<int64_t, std::string, std::string>, std::vector<int64_t>> byKey;
  struct Row {
    int64_t company, dr, cr, value;
    std::string date, time, description;
  };
  std::vector<Row> gstRows;
  std::map<std::pair<int64_t, int64_t>, int64_t> uses;
  for (int64_t row = 1; row <= s.B02_Table.ubound(); ++row) {
    s.B02_Table.rget(row);
    int64_t c = s.B02_Company.value(), dr = s.B02_DRAcctNo.value(), cr = s.B02_CRAcctNo.value();
    ASSERT_GE(controlOf(c, dr), 0) << "row " << row << " debits a missing account";
    ASSERT_GE(controlOf(c, cr), 0) << "row " << row << " credits a missing account";
    if (s.B02_INVAcctNo.value() > 0) {
      EXPECT_GE(controlOf(c, s.B02_INVAcctNo.value()), 0) << "row " << row;
    }
    EXPECT_GT(s.B02_Value.value(), 0) << "row " << row;
    ++uses[{c, dr}];
    if (cr != dr) ++uses[{c, cr}];
    std::string description(s.B02_Description.trimmed());
    Row r{c, dr, cr, s.B02_Value.value(), s.B02_TranDate.str(), s.B02_TranTime.str(), description};
    if (description.rfind("GST-:", 0) == 0) {
      EXPECT_EQ(s.B02_DRCntlAcctNo.value(), 0);
      EXPECT_EQ(s.B02_CRCntlAcctNo.value(), 0);
      gstRows.push_back(r);
      continue;
    }
    EXPECT_EQ(s.B02_DRCntlAcctNo.value(), controlOf(c, dr)) << "row " << row;
    EXPECT_EQ(s.B02_CRCntlAcctNo.value(), controlOf(c, cr)) << "row " << row;
    byKey[{c, r.date, r.time}].push_back(row);
  }
  // Sales, purchases and expenses split their GST off all through the year.
  ASSERT_GT(gstRows.size(), 500u);
  for (const Row& g : gstRows) {
    auto it = byKey.find({g.company, g.date, g.time});
    ASSERT_NE(it, byKey.end()) << g.date << " " << g.time << " " << g.description;
    bool paired = false;
    for (int64_t row : it->second) {
      s.B02_Table.rget(row);
      std::string main(s.B02_Description.trimmed());
      if ("GST-:" + main.substr(0, 25) != g.description) continue;
      // The whole amount was main + GST; the GST share is its eleventh.
      int64_t whole = s.B02_Value.value() + g.value;
      if ((whole * 10 / 11 + 5) / 10 != g.value) continue;
      int64_t dr = s.B02_DRAcctNo.value(), cr = s.B02_CRAcctNo.value();
      int64_t gdr = dr > 49999 || (dr > 19999 && dr < 30000) ? 21500 : dr;
      int64_t gcr = cr > 39999 && cr < 50000 ? 21500 : cr;
      if (gdr == g.dr && gcr == g.cr) paired = true;
    }
    EXPECT_TRUE(paired) << g.date << " " << g.time << " " << g.description;
  }
  // Every account's entries fit one enquiry (1,024 lines with the opening line).
  for (const auto& [account, n] : uses) {
    EXPECT_LT(n, 1024) << "company " << account.first << " account " << account.second;
  }
}

TEST_F(FullYearTest, ChartAndJournalAreTheSameOnEveryRun) {
  std::string chart = coretest::readFile("B01_2025.CSV");
  std::string journal = coretest::readFile("B02_2025.CSV");
  std::string parameters = coretest::readFile("A01_2025.CSV");
  coretest::WorkDir again;
  std::string error;
  ASSERT_TRUE(mq::bench::writeFullYear(again.path(), kBenchYear, error)) << error;
  EXPECT_EQ(coretest::readFile("B01_2025.CSV"), chart);
  EXPECT_EQ(coretest::readFile("B02_2025.CSV"), journal);
  // The system parameters differ only in the salts of the stored passwords.
  std::string second = coretest::readFile("A01_2025.CSV");
  auto withoutStoredForms = [](const std::string& text) {
    std::string out;
    for (size_t at = 0, end; at < text.size(); at = end + 1) {
      end = text.find('\n', at);
      out += text.substr(at, std::min<size_t>(end - at, 119)) + "\n";
    }
    return out;
  };
  EXPECT_EQ(withoutStoredForms(second), withoutStoredForms(parameters));
  EXPECT_NE(second, parameters);
}

}  // namespace

// The half and the quarter year: that part of the full year's entries,
// accounts and companies, loaded strictly, the group holding every company
// with books; sizes the tables or the chart's frame cannot take are refused.
TEST(SmallerYears, HoldTheirPartOfTheFullYearAndLoad) {
  struct Case {
    int64_t quarters;
    int64_t entries, accounts, companies;
  };
  for (const Case& c : {Case{1, 1023, 255, 2}, Case{2, 2047, 511, 4}}) {
    coretest::WorkDir dir;
    const mq::bench::YearSize size = mq::bench::yearSizeOf(c.quarters);
    std::string error;
    ASSERT_TRUE(mq::bench::writeYear(dir.path(), kBenchYear, size, error)) << error;
    mq::core::resetState();
    mq::core::MQ_PROCESS(0, mq::core::c_Initial, kBenchYear, 0, 0);
    ASSERT_EQ(mq::returnCode(), 0) << state().message;
    auto& s = state();
    EXPECT_EQ(s.B02_Table.ubound(), c.entries);
    EXPECT_EQ(s.B01_Table.ubound(), c.accounts);
    std::set<int64_t> withBooks;
    for (int64_t row = 1; row <= s.B01_Table.ubound(); ++row) {
      s.B01_Table.rget(row);
      withBooks.insert(s.B01_Company.value());
    }
    EXPECT_EQ(withBooks.size(), static_cast<size_t>(c.companies));
    EXPECT_EQ(*withBooks.rbegin(), c.companies);
  }
  for (const mq::bench::YearSize& size :
       {mq::bench::YearSize{4096, 1023, 8}, mq::bench::YearSize{4095, 1023, 9},
        mq::bench::YearSize{4095, 300, 8}}) {
    coretest::WorkDir dir;
    std::string error;
    EXPECT_FALSE(mq::bench::writeYear(dir.path(), kBenchYear, size, error));
    EXPECT_NE(error, "");
  }
}
