// The benchmarks' set-ups measure what their names say: the enquiry at the
// enquiry table's capacity has a line in every row of the table, each of
// the account it was set up for, so that one entry more would not fit; a
// year too small for that is said to be so, never measured short of it.
#include <gtest/gtest.h>

#include <string>

#include "bench/bench_year.h"
#include "bench/full_year.h"
#include "core/contract.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "tests/core/core_test_util.h"

namespace {

using mq::bench::kBenchYear;
using mq::core::MQ_PROCESS;
using mq::core::state;

// The year of `quarters` quarters of the full one, loaded from its files.
void loadYearOf(int64_t quarters) {
  std::string error;
  ASSERT_TRUE(mq::bench::writeYear(".", kBenchYear, mq::bench::yearSizeOf(quarters), error))
      << error;
  mq::core::resetState();
  MQ_PROCESS(0, mq::core::c_Initial, kBenchYear, 0, 0);
  ASSERT_EQ(mq::returnCode(), 0) << state().message;
}

TEST(EnquiryAtCapacity, FillsEveryRowOfTheEnquiryTableOnTheFullYear) {
  coretest::WorkDir dir;
  loadYearOf(4);
  auto& s = state();
  const int64_t account = mq::bench::setUpEnquiryAtCapacity();
  ASSERT_NE(account, 0);
  EXPECT_EQ(s.B03_Table.capacity(), 1024);
  // The enquiry as the benchmark makes it.
  MQ_PROCESS(mq::core::c_B03, mq::core::c_Enquire, 0, account, 0);
  ASSERT_EQ(mq::returnCode(), 0) << s.message;
  ASSERT_EQ(s.B03_Table.ubound(), s.B03_Table.capacity());
  // The opening line, then a line of each entry that names the account.
  for (int64_t line = 1; line <= s.B03_Table.ubound(); ++line) {
    MQ_PROCESS(mq::core::c_B03, mq::core::c_Read, line, 0, 0);
    ASSERT_EQ(mq::returnCode(), 0) << line;
    if (line == 1) {
      EXPECT_EQ(s.B03_TranRecNo.value(), 0);
    } else {
      EXPECT_TRUE(s.B03_DRAcctNo.value() == account || s.B03_CRAcctNo.value() == account) << line;
    }
  }
  // One entry more of the company that names the account does not fit.
  for (int64_t row = 1; row <= s.B02_Table.ubound(); ++row) {
    s.B02_Table.rget(row);
    if (s.B02_Company.value() != mq::bench::kLargestCompany || s.B02_DRAcctNo.value() == account ||
        s.B02_CRAcctNo.value() == account) {
      continue;
    }
    s.B02_DRAcctNo.setValue(account);
    s.B02_Table.rput(row);
    break;
  }
  MQ_PROCESS(mq::core::c_B03, mq::core::c_Enquire, 0, account, 0);
  EXPECT_EQ(mq::returnCode(), 1);
  EXPECT_EQ(s.message, std::string(mq::core::kB03Full) + ": account " + std::to_string(account) +
                           " has more entries from 2024/07/01 to 2025/06/30 than an enquiry holds "
                           "(at most 1,024 lines, the opening balance among them); enquire over "
                           "a shorter period");
}

TEST(EnquiryAtCapacity, IsRefusedOnAYearTooSmallForIt) {
  for (int64_t quarters : {1, 2}) {
    coretest::WorkDir dir;
    loadYearOf(quarters);
    EXPECT_EQ(mq::bench::setUpEnquiryAtCapacity(), 0) << quarters << " quarters";
  }
}

}  // namespace
