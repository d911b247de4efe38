// The system date program, the company list, the account index, the
// special accounts and the walk over a company's accounts.
#include "core/b99/b99.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/b01/b01.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "runtime/common/date.h"
#include "tests/core/core_test_util.h"

namespace {

using coretest::chartLine;
using mq::core::MQ_PROCESS;
using mq::core::state;

// 2024/06/30 12:00:00 UTC.
mq::ClockReading fixedClock() {
  return {1719748800, 0};
}

TEST(SystemDate, TodayIsTheLocalDateWithItsDayNumber) {
  coretest::WorkDir dir;
  mq::setClock(fixedClock);
  setenv("TZ", "UTC", 1);
  tzset();
  MQ_PROCESS(99, mq::core::c_B99_GetDate, 0, 0, 0);
  EXPECT_EQ(mq::returnCode(), 0);
  EXPECT_EQ(state().w_Date.view(), "2024/06/30");
  EXPECT_EQ(state().I.value(), 19904);
  // Local time: twelve hours ahead it is already the first of July.
  setenv("TZ", "Pacific/Kiritimati", 1);
  tzset();
  MQ_PROCESS(99, mq::core::c_B99_GetDate, 0, 0, 0);
  EXPECT_EQ(state().w_Date.view(), "2024/07/01");
  EXPECT_EQ(state().I.value(), 19905);
  mq::setClock(nullptr);
  unsetenv("TZ");
  tzset();
}

TEST(SystemDate, ValidatesTheWorkingDate) {
  coretest::WorkDir dir;
  struct Case {
    const char* date;
    int64_t code;
    int64_t days;
  } cases[] = {
      {"2024/02/29", 0, 19782}, {"1970/01/01", 0, 0},   {"2024/06/30", 0, 19904},
      {"2023/02/29", 99, -1},   {"1969/12/31", 99, -1}, {"2024/13/01", 99, -1},
      {"2024/00/10", 99, -1},   {"2024/04/31", 99, -1}, {"          ", 99, -1},
  };
  for (const Case& c : cases) {
    state().I.setValue(-1);
    state().w_Date.assign(c.date);
    MQ_PROCESS(99, mq::core::c_B99_ValidDate, 0, 0, 0);
    EXPECT_EQ(mq::returnCode(), c.code) << c.date;
    EXPECT_EQ(state().I.value(), c.days) << c.date;
    // An invalid date keeps its text.
    EXPECT_EQ(state().w_Date.view(), c.date);
  }
}

void setMembers(const std::vector<int64_t>& members) {
  auto& s = state();
  const auto& fields = s.A01_Record.fields();
  for (int place = 1; place <= 12; ++place) {
    size_t i = static_cast<size_t>(place - 1);
    static_cast<mq::Number*>(fields[7 + place])->setValue(i < members.size() ? members[i] : 0);
  }
}

TEST(CompanyList, MembersAscendingAfterTheEmptyPlaces) {
  coretest::WorkDir dir;
  auto& s = state();
  struct Case {
    std::vector<int64_t> members;
    std::vector<int64_t> places;  // places 1 to 12 afterwards
    int64_t first;
  } cases[] = {
      {{7}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}, 12},
      {{9, 0, 3, 5}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 5, 9}, 10},
      {{}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 13},
      {{4, 4, 2}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 4, 4}, 10},
      {{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 1},
  };
  for (const Case& c : cases) {
    setMembers(c.members);
    mq::core::X_LoadCompany_Array();
    EXPECT_EQ(s.n_Companies[0], 0);
    EXPECT_EQ(std::vector<int64_t>(s.n_Companies.begin() + 1, s.n_Companies.end()), c.places);
    EXPECT_EQ(s.n_CpyIdx.value(), c.first);
  }
}

// Companies 3 and 5 both hold 40000; company 4 is not in the group.
class AccountIndex : public testing::Test {
 protected:
  void SetUp() override {
    coretest::writeFile(
        "B01_2025.CSV",
        chartLine(3, 10000, "Cash", "A ") + chartLine(3, 40000, "Sales", "A ") +
            chartLine(4, 20000, "Loan", "A ") + chartLine(5, 30000, "Capital", "CA") +
            chartLine(5, 40000, "Sales", "A ") + chartLine(5, 59999, "Profit", "PL"));
    ASSERT_EQ(coretest::loadYear(2025), 0);
  }
  // The index as (account, company, row) triples.
  std::vector<std::vector<int64_t>> index() {
    auto& s = state();
    std::vector<std::vector<int64_t>> entries;
    for (int64_t r = 1; r <= s.B01_AltIdx_Table.ubound(); ++r) {
      s.B01_AltIdx_Table.rget(r);
      entries.push_back(
          {s.B01_AltIdx_AcctNo.value(), s.B01_AltIdx_Company.value(), s.B01_AltIdx_RecNo.value()});
    }
    return entries;
  }
  coretest::WorkDir dir_;
};

TEST_F(AccountIndex, MergesTheGroupsAccountsInAccountOrder) {
  auto& s = state();
  setMembers({5, 3});
  mq::core::X_LoadCompany_Array();
  s.n_StartAcctNo.setValue(10000);
  s.n_EndAcctNo.setValue(99999);
  EXPECT_TRUE(mq::core::B99_AltIndex());
  using V = std::vector<std::vector<int64_t>>;
  EXPECT_EQ(index(),
            (V{{10000, 3, 1}, {30000, 5, 4}, {40000, 3, 2}, {40000, 5, 5}, {59999, 5, 6}}));
  // The chart's last row is left in the record.
  EXPECT_EQ(s.B01_AcctNo.value(), 59999);
  // A range of 40000 to 59999 leaves the balance-sheet accounts out.
  s.n_StartAcctNo.setValue(40000);
  s.n_EndAcctNo.setValue(59999);
  EXPECT_TRUE(mq::core::B99_AltIndex());
  EXPECT_EQ(index(), (V{{40000, 3, 2}, {40000, 5, 5}, {59999, 5, 6}}));
  // A company listed twice adds its accounts twice; no member, no entry.
  setMembers({3, 3});
  mq::core::X_LoadCompany_Array();
  EXPECT_TRUE(mq::core::B99_AltIndex());
  EXPECT_EQ(index(), (V{{40000, 3, 2}, {40000, 3, 2}}));
  setMembers({});
  mq::core::X_LoadCompany_Array();
  EXPECT_TRUE(mq::core::B99_AltIndex());
  EXPECT_EQ(s.B01_AltIdx_Table.ubound(), 0);
}

TEST(AccountIndexCapacity, NeverGrowsPastItsCapacity) {
  coretest::WorkDir dir;
  std::string chart;
  for (int a = 0; a < 600; ++a) chart += chartLine(3, 10000 + a, "Account", "A ");
  coretest::writeFile("B01_2025.CSV", chart);
  ASSERT_EQ(coretest::loadYear(2025), 0);
  auto& s = state();
  setMembers({3, 3});  // 1200 entries for an index of 1024
  mq::core::X_LoadCompany_Array();
  s.n_StartAcctNo.setValue(0);
  s.n_EndAcctNo.setValue(99999);
  EXPECT_FALSE(mq::core::B99_AltIndex());
  EXPECT_EQ(s.B01_AltIdx_Table.ubound(), 1024);
  setMembers({3});
  mq::core::X_LoadCompany_Array();
  EXPECT_TRUE(mq::core::B99_AltIndex());
  EXPECT_EQ(s.B01_AltIdx_Table.ubound(), 600);
}

// Company 2: a heading, a control account, value accounts and special ones.
class CompanyAccounts : public testing::Test {
 protected:
  void SetUp() override {
    coretest::writeFile(
        "B01_2025.CSV",
        chartLine(1, 10000, "Cash", "A ") + chartLine(2, 10000, "Assets", "X ") +
            chartLine(2, 11000, "Stock on hand", "AS") +
            chartLine(2, 12000, "Debtors", "A ", 99999) + chartLine(2, 30000, "Capital", "CA") +
            chartLine(2, 41000, "Retained", "PA") + chartLine(2, 42000, "Appropriation", "PA") +
            chartLine(2, 49000, "Net Profit", "PL") + chartLine(3, 10000, "Cash", "A ") +
            chartLine(3, 30000, "Capital", "CA"));
    ASSERT_EQ(coretest::loadYear(2025), 0);
    state().A01_Parameter.setValue(2);
  }
  coretest::WorkDir dir_;
};

TEST_F(CompanyAccounts, SpecialAccountsOfTheCurrentCompany) {
  auto& s = state();
  s.n_TOAcctNo.setValue(77);
  mq::core::X_GetSpecialAccts();
  EXPECT_EQ(s.n_CAAcctNo.value(), 30000);
  EXPECT_EQ(s.n_PAAcctNo.value(), 42000);  // the highest of two
  EXPECT_EQ(s.n_PLAcctNo.value(), 49000);
  EXPECT_EQ(s.n_ASAcctNo.value(), 11000);
  EXPECT_EQ(s.n_TOAcctNo.value(), 0);
  EXPECT_EQ(s.n_TCAcctNo.value(), 0);
  EXPECT_EQ(s.B01_StartRecNo.value(), 2);
  EXPECT_EQ(s.x_Request.value(), mq::core::c_PreviousNext);
  EXPECT_EQ(s.x_RecNo.value(), 1);
  EXPECT_EQ(s.x_Accts.value(), 1);
  EXPECT_EQ(mq::errorCode(), 10);
  // A company without accounts has none.
  s.A01_Parameter.setValue(9);
  mq::core::X_GetSpecialAccts();
  EXPECT_EQ(s.n_CAAcctNo.value(), 0);
  EXPECT_EQ(s.n_PAAcctNo.value(), 0);
  EXPECT_EQ(s.B01_StartRecNo.value(), 2);  // a start that finds nothing keeps it
}

TEST_F(CompanyAccounts, StartStandsOnTheFirstQualifyingAccount) {
  auto& s = state();
  struct Case {
    int64_t accts;
    int64_t recNo;
    int64_t startRow;
    int64_t recordNo;
  } cases[] = {
      {1, 0, 2, 1},  // every account: the heading, the record stands before it
      {1, 1, 2, 2},  // ... and on it
      {0, 0, 3, 2},  // value accounts only: the heading and nothing before 11000
      {0, 1, 3, 3},
  };
  for (const Case& c : cases) {
    s.x_Accts.setValue(c.accts);
    s.x_RecNo.setValue(c.recNo);
    mq::core::B01_Start();
    EXPECT_EQ(mq::errorCode(), 0);
    EXPECT_EQ(s.B01_StartRecNo.value(), c.startRow) << c.accts << "/" << c.recNo;
    EXPECT_EQ(s.B01_Record_NO.value(), c.recordNo) << c.accts << "/" << c.recNo;
  }
  s.A01_Parameter.setValue(9);
  mq::core::B01_Start();
  EXPECT_EQ(mq::errorCode(), 10);
  EXPECT_EQ(s.B01_StartRecNo.value(), 3);
  EXPECT_EQ(s.B01_Record_NO.value(), 11);
}

TEST_F(CompanyAccounts, WalkVisitsTheCompanysQualifyingAccountsOnly) {
  auto& s = state();
  auto walk = [&](int64_t accts) {
    std::vector<int64_t> seen;
    s.x_Accts.setValue(accts);
    s.x_RecNo.setValue(0);
    mq::core::B01_Start();
    s.x_RecNo.setValue(1);
    for (;;) {
      mq::core::B01_PreviousNext();
      if (mq::errorCode() != 0) break;
      seen.push_back(s.B01_AcctNo.value());
    }
    return seen;
  };
  EXPECT_EQ(walk(1), (std::vector<int64_t>{10000, 11000, 12000, 30000, 41000, 42000, 49000}));
  // Company 3 follows: the walk ends back on company 2's last row.
  EXPECT_EQ(s.B01_Record_NO.value(), 8);
  EXPECT_EQ(s.B01_AcctNo.value(), 49000);
  // Value accounts pass over the heading, the control account, PA and PL.
  EXPECT_EQ(walk(0), (std::vector<int64_t>{11000, 30000}));
  EXPECT_EQ(s.B01_Record_NO.value(), 8);
  // Previous from the company's first row meets company 1 and stops there.
  s.x_Accts.setValue(1);
  s.B01_Record_NO.setValue(2);
  s.x_RecNo.setValue(-1);
  mq::core::B01_PreviousNext();
  EXPECT_EQ(mq::errorCode(), 10);
  EXPECT_EQ(s.B01_Record_NO.value(), 2);
  // A step of 0 does not loop.
  s.x_RecNo.setValue(0);
  mq::core::B01_PreviousNext();
  EXPECT_EQ(mq::errorCode(), 10);
}

}  // namespace
