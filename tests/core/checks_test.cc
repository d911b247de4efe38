// Account checks: value accounts, an account of the current company, and a
// control account's sub accounts.
#include "core/checks.h"

#include <gtest/gtest.h>

#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "tests/core/core_test_util.h"

namespace {

using coretest::chartLine;
using mq::core::state;

// Company 2: 10000, 12000 (control), 12100 (sub of 12000), 20000, 40000.
// Company 3: 10000, 30000, 45000.
// Company 5: 12100 (sub of 12000).
class AccountChecks : public testing::Test {
 protected:
  void SetUp() override {
    coretest::writeFile(
        "B01_2025.CSV",
        chartLine(2, 10000, "Cash", "A ") + chartLine(2, 12000, "Debtors", "A ", 99999) +
            chartLine(2, 12100, "Smith", "A ", 12000) + chartLine(2, 20000, "Loan", "A ") +
            chartLine(2, 40000, "Sales", "A ") + chartLine(3, 10000, "Cash", "A ") +
            chartLine(3, 30000, "Capital", "CA") + chartLine(3, 45000, "Fees", "A ") +
            chartLine(5, 12100, "Jones", "A ", 12000));
    ASSERT_EQ(coretest::loadYear(2025), 0);
  }
  // Makes `company` current with its first row as the start row, as the
  // chart's start request leaves it.
  void choose(int company, int64_t startRow) {
    state().A01_Parameter.setValue(company);
    state().B01_StartRecNo.setValue(startRow);
  }
  int64_t exists(int64_t acct) {
    mq::Number n("99999", acct);
    mq::core::f_AcctExists(n);
    return mq::returnCode();
  }
  int64_t children(int64_t acct) {
    mq::Number n("99999", acct);
    mq::core::f_CntlAcctChildren(n);
    return mq::returnCode();
  }
  coretest::WorkDir dir_;
};

TEST(ValueAccount, TypeAndControlAccountDecideUnlessEveryAccountQualifies) {
  coretest::WorkDir dir;
  auto& s = state();
  struct Case {
    const char* type;
    int64_t cntl;
    int64_t accts;
    int64_t answer;
  } cases[] = {
      {"TC", 12000, 0, 1}, {"TC", 99999, 0, 0}, {"PL", 0, 0, 0}, {"PL", 0, 1, 1}, {"A ", 0, 0, 1},
      {"AB", 0, 0, 1},     {"AS", 0, 0, 1},     {"CA", 0, 0, 1}, {"DA", 0, 0, 1}, {"TO", 0, 0, 1},
      {"X ", 0, 0, 0},     {"T ", 0, 0, 0},     {"BA", 0, 0, 0}, {"PA", 0, 0, 0}, {"C ", 0, 0, 0},
      {"A ", 99999, 1, 1}, {"a ", 0, 0, 0},
  };
  for (const Case& c : cases) {
    s.B01_Flag1.assign(c.type);
    s.B01_CntlAcctNo.setValue(c.cntl);
    s.x_Accts.setValue(c.accts);
    mq::core::f_ValueAcct();
    EXPECT_EQ(mq::returnCode(), c.answer) << c.type << " " << c.cntl << " " << c.accts;
  }
}

TEST_F(AccountChecks, AccountExistsInTheCurrentCompany) {
  auto& s = state();
  choose(2, 1);
  EXPECT_EQ(exists(20000), 1);
  EXPECT_EQ(s.B01_AcctNo.value(), 20000);
  EXPECT_EQ(s.B01_Record_NO.value(), 4);
  // 30000 lies between 20000 and 40000: the scan stops at 40000.
  EXPECT_EQ(exists(30000), 0);
  EXPECT_EQ(s.B01_AcctNo.value(), 40000);
  EXPECT_EQ(s.B01_Record_NO.value(), 5);
  // Past the company's last account the next company ends the scan.
  EXPECT_EQ(exists(45000), 0);
  EXPECT_EQ(s.B01_Company.value(), 3);
  EXPECT_EQ(exists(10000), 1);
  EXPECT_EQ(s.B01_Record_NO.value(), 1);
}

TEST_F(AccountChecks, OnlyTheCurrentCompanysAccountsCount) {
  auto& s = state();
  // A start row left in company 2's rows while company 3 is current: the
  // rows of company 2 never answer for company 3.
  choose(3, 1);
  EXPECT_EQ(exists(20000), 0);
  EXPECT_EQ(exists(12000), 0);
  EXPECT_EQ(exists(30000), 1);
  EXPECT_EQ(s.B01_Company.value(), 3);
  EXPECT_EQ(s.B01_Record_NO.value(), 7);
  // A start row in a later company's rows finds nothing.
  choose(2, 6);
  EXPECT_EQ(exists(10000), 0);
}

TEST_F(AccountChecks, EmptyChartReadsNoRow) {
  auto& s = state();
  s.B01_Table.setUbound(0);
  s.B01_Record_NO.setValue(77);
  choose(2, 1);
  EXPECT_EQ(exists(10000), 0);
  EXPECT_EQ(s.B01_Record_NO.value(), 77);
}

TEST_F(AccountChecks, ControlAccountChildrenOfTheCurrentCompanyOnly) {
  choose(2, 1);
  EXPECT_EQ(children(12000), 1);
  EXPECT_EQ(state().B01_AcctNo.value(), 12100);
  EXPECT_EQ(children(10000), 0);
  // Companies 2 and 5 have accounts naming 12000, company 3 has none: from
  // a start row left in company 2's rows the answer for company 3 is still 0.
  choose(3, 1);
  EXPECT_EQ(children(12000), 0);
  choose(3, 6);
  EXPECT_EQ(children(12000), 0);
  choose(5, 9);
  EXPECT_EQ(children(12000), 1);
}

// Rows in use that were never written read as nothing and leave the record
// as the read before them left it: the scan answers from that record, as the
// walk that reads every row does, and ends on the row it stopped at.
TEST_F(AccountChecks, RowsNeverWrittenAnswerAsTheRowReadBeforeThem) {
  auto& s = state();
  s.B01_Table.setUbound(11);
  choose(5, 9);
  EXPECT_EQ(exists(12100), 1);
  EXPECT_EQ(s.B01_Record_NO.value(), 9);
  // From row 10 on, only rows never written: company 5's 12100 is still in
  // the record.
  choose(5, 10);
  EXPECT_EQ(exists(12100), 1);
  EXPECT_EQ(s.B01_Record_NO.value(), 10);
  EXPECT_EQ(children(12000), 1);
  EXPECT_EQ(exists(12200), 0);
  EXPECT_EQ(s.B01_Record_NO.value(), 11);
  EXPECT_EQ(s.B01_AcctNo.value(), 12100);
}

}  // namespace
