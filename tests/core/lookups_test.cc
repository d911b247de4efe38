// The direct lookups: what they answer, and what they leave in the current
// records and the request block.
#include <gtest/gtest.h>

#include "core/lookups.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "tests/core/maint_support.h"

namespace {

using mq::returnCode;
using mq::core::mq_findAcct;
using mq::core::mq_findCompany;
using mq::core::mq_findConsAcct;
using mq::core::mq_findParameters;
using mq::core::state;

class LookupsTest : public ::testing::Test {
 protected:
  mainttest::FixtureYear year;
};

TEST_F(LookupsTest, FindParameters) {
  mq::core::CoreState& s = state();
  EXPECT_EQ(mq_findParameters(2, 3), 4);
  EXPECT_EQ(returnCode(), 4);
  EXPECT_EQ(s.A01_Record_NO.value(), 4);
  EXPECT_EQ(s.A01_Description.trimmed(), "Beta Holdings");
  EXPECT_EQ(s.n_StartParmNo.value(), 2);
  EXPECT_EQ(s.n_StartParm.value(), 3);
  EXPECT_EQ(mq_findParameters(2, 4), 0);
  EXPECT_EQ(returnCode(), 0);
  EXPECT_EQ(s.A01_Parameter.value(), 7);  // the last row read
}

TEST_F(LookupsTest, FindParametersInAnEmptyTableReadsNothing) {
  coretest::writeFile("A01_2025.CSV", "");
  coretest::loadYear(2025);
  state().A01_Record_NO.setValue(3);
  EXPECT_EQ(mq_findParameters(1, 2), 0);
  EXPECT_EQ(state().A01_Record_NO.value(), 3);
}

TEST_F(LookupsTest, FindCompany) {
  struct Case {
    int64_t number, result;
    const char* description;  // of the row left in A01_Record
  } cases[] = {
      {5, 5, "Gamma Farms"},    {7, 7, "Beta and Gamma"},  // a group row, after the company rows
      {4, 0, "Gamma Farms"},                               // company 5 stops the walk
      {1, 0, "Alpha Trading"},                             // module rows are passed over
      {9, 0, "Beta and Gamma"},
  };
  mq::core::CoreState& s = state();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(mq_findCompany(c.number), c.result);
    EXPECT_EQ(returnCode(), c.result);
    EXPECT_EQ(s.A01_Description.trimmed(), c.description);
    EXPECT_EQ(s.A01_StartRecNo.value(), 3);
    EXPECT_EQ(s.x_Request.value(), mq::core::c_PreviousNext);
    EXPECT_EQ(s.x_RecNo.value(), 1);
    EXPECT_EQ(s.x_Accts.value(), 1);
  }
}

TEST_F(LookupsTest, FindCompanyMissesAGroupBelowACompanyNumber) {
  // Company rows 1 and 8, group 7: company 8 ends the walk before group 7.
  coretest::writeFile("A01_2025.CSV", coretest::parameterLine(2, 1, "One", "", {1}) +
                                          coretest::parameterLine(2, 8, "Eight", "", {8}) +
                                          coretest::parameterLine(3, 7, "Seven", "", {1, 8}));
  coretest::loadYear(2025);
  EXPECT_EQ(mq_findCompany(7), 0);
  coretest::writeFile("A01_2025.CSV", coretest::parameterLine(1, 1, "System"));
  coretest::loadYear(2025);
  EXPECT_EQ(mq_findCompany(1), 0);
}

TEST_F(LookupsTest, FindAcct) {
  struct Case {
    int64_t acct, accts, result, code;
    int64_t acctInRecord;
  } cases[] = {
      {21000, 1, 5, 0, 21000},
      {30000, 1, 0, 23, 31000},  // the next higher account is in the record
      {60000, 1, 0, 10, 51000},
      {12000, 1, 2, 0, 12000},
      {12000, 0, 0, 23, 12100},  // a control account is no value account
  };
  coretest::chooseCompany(2);
  mq::core::CoreState& s = state();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.acct);
    EXPECT_EQ(mq_findAcct(c.acct, c.accts), c.result);
    EXPECT_EQ(returnCode(), c.code);
    EXPECT_EQ(s.B01_AcctNo.value(), c.acctInRecord);
    EXPECT_EQ(s.x_Request.value(), mq::core::c_PreviousNext);
    EXPECT_EQ(s.x_RecNo.value(), 1);
    EXPECT_EQ(s.x_AcctNo.value(), c.acct);
    EXPECT_EQ(s.x_Accts.value(), c.accts);
  }
  // The chart's start inside the lookup set the start row.
  EXPECT_EQ(s.B01_StartRecNo.value(), 1);
}

TEST_F(LookupsTest, FindConsAcctAnswersTheLowestMemberHoldingTheAccount) {
  mq::core::CoreState& s = state();
  ASSERT_EQ(mq_findCompany(7), 7);  // companies 3 and 5
  EXPECT_EQ(mq_findConsAcct(40000, 1), 12);
  EXPECT_EQ(returnCode(), 0);
  EXPECT_EQ(s.B01_Company.value(), 3);
  EXPECT_EQ(mq_findConsAcct(45000, 0), 15);
  EXPECT_EQ(mq_findConsAcct(41000, 1), 0);  // only company 2 holds it
  EXPECT_EQ(returnCode(), 10);
  EXPECT_EQ(mq_findConsAcct(10000, 0), 13);  // company 3's 10000 is a heading
  EXPECT_EQ(s.x_AcctNo.value(), 10000);
  EXPECT_EQ(s.x_Accts.value(), 0);
}

}  // namespace
