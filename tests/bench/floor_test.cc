// The floor program of the process-level comparison reports the same
// balance for every account as the trial balance driver, the core's own
// trial balance of every company, at each size of the benchmarks' year; and
// each company's balances, debits less credits, come to nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <string>

#include "bench/full_year.h"
#include "tests/core/core_test_util.h"
#include "tests/support/child.h"

namespace {

using mq::bench::kBenchYear;

// What a program printed for the year in `dir`, and how it ended.
testsupport::ChildResult run(const char* program, const std::string& dir) {
  return testsupport::runInChild([&] { ::execl(program, program, dir.c_str(), nullptr); });
}

// "1234.56" as cents, blank as 0.
int64_t cents(const std::string& text) {
  int64_t v = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
  }
  return v;
}

// "company:account" -> debit less credit in cents, of every balance that is
// not 0, read from the columns both programs print: a heading per company
// that starts "[B0300001-" with the company from column 18, and per account
// its number from column 7, its debit from 45 and its credit from 56.
std::map<std::string, int64_t> balancesOf(const std::string& report) {
  std::map<std::string, int64_t> balances;
  std::string company;
  for (const std::string& line : coretest::linesOf(report)) {
    if (line.rfind("[B0300001-", 0) == 0) {
      company = line.substr(17, 2);
      continue;
    }
    if (company.empty() || line.size() < 65 || line[5] != ' ') continue;
    const std::string account = line.substr(6, 5);
    if (account.find_first_not_of("0123456789") != std::string::npos) continue;
    const int64_t balance = cents(line.substr(44, 10)) - cents(line.substr(55, 10));
    if (balance != 0) balances[company + ":" + account] = balance;
  }
  return balances;
}

TEST(FloorBalance, ReportsTheSameBalanceForEveryAccountAsTheTrialBalanceAtEachSize) {
  for (int64_t quarters : {1, 2, 4}) {
    SCOPED_TRACE(quarters);
    coretest::WorkDir dir;
    std::string error;
    ASSERT_TRUE(
        mq::bench::writeYear(dir.path(), kBenchYear, mq::bench::yearSizeOf(quarters), error))
        << error;
    const testsupport::ChildResult ours = run(GL_TRIAL_BALANCE, dir.path());
    const testsupport::ChildResult floor = run(GL_FLOOR_BALANCE, dir.path());
    ASSERT_EQ(ours.status, 0);
    ASSERT_EQ(floor.status, 0);
    const auto balances = balancesOf(ours.out);
    EXPECT_EQ(balancesOf(floor.out), balances);
    // Every company of the year has value accounts with balances, and they
    // balance.
    std::map<std::string, int64_t> perCompany;
    for (const auto& [account, balance] : balances) perCompany[account.substr(0, 2)] += balance;
    EXPECT_EQ(static_cast<int64_t>(perCompany.size()), mq::bench::yearSizeOf(quarters).companies);
    for (const auto& [company, sum] : perCompany) EXPECT_EQ(sum, 0) << company;
  }
}

}  // namespace
