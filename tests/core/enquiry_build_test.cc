// An enquiry's lines are made in the image of the line written last, by
// this build or the one before: whatever came before it, an enquiry leaves
// what the same enquiry leaves when no build came before it (the rows of
// every table up to their UBOUND, the record numbers, what a read of each
// line leaves), so that no number of an earlier line stays in a line that
// does not hold it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/b03/enquiry_build.h"
#include "core/contract.h"
#include "core/lookups.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "tests/core/core_test_util.h"
#include "tests/core/sameness.h"

namespace {

using coretest::chartLine;
using coretest::journalLine;
using coretest::parameterLine;
using mq::core::c_B02;
using mq::core::c_B03;
using mq::core::MQ_PROCESS;
using mq::core::state;

constexpr int64_t kLines = 1024;  // the enquiry table's rows

// Companies 1 and 2 and group 9 of both, each with the same four
// accounts. Company 1's cash account is named by 1,023 entries, so that its
// enquiry over the year fills the table with its opening line; their other
// accounts, values, dates and units vary from entry to entry, and company
// 2's entries are few.
void loadYear() {
  std::string b01;
  for (int company : {1, 2}) {
    b01 += chartLine(company, 10000, "Cash at Bank", "A ", 0, "DR") +
           chartLine(company, 21000, "Creditors", "A ", 0, "CR") +
           chartLine(company, 40000, "Sales", "A ", 0, "CR") +
           chartLine(company, 51000, "Expenses", "A ", 0, "DR");
  }
  const int others[] = {40000, 51000, 21000, 10000};
  std::string b02;
  for (int i = 0; i < kLines - 1; ++i) {
    // Eight entries a day, from 1 July, in the order of their keys.
    const int day = i / 8;
    const std::string date =
        "2024/" + coretest::digits(7 + day / 28, 2) + "/" + coretest::digits(1 + day % 28, 2);
    const std::string time = "09:00:0" + std::to_string(i % 8);
    const int other = others[i % 4];
    const std::string value =
        std::to_string(1 + i * 37 % 9000) + "." + coretest::digits(i % 100, 2);
    b02 += i % 3 == 0
               ? journalLine(1, date, time, other, 10000, "Paid " + std::to_string(i), value)
               : journalLine(1, date, time, 10000, other, "Taken " + std::to_string(i), value);
  }
  b02 += journalLine(1, "2025/02/01", "10:00:00", 51000, 21000, "Supplies on account", "45.00") +
         journalLine(2, "2024/07/15", "09:00:00", 10000, 40000, "Sale south", "20.00") +
         journalLine(2, "2024/09/01", "09:00:00", 51000, 10000, "Rent south", "300.00") +
         journalLine(2, "2024/12/01", "09:00:00", 10000, 40000, "Late sale south", "7.00");
  coretest::loadYearFrom(parameterLine(2, 1, "North Pty Ltd", "", {1}) +
                             parameterLine(2, 2, "South Pty Ltd", "", {2}) +
                             parameterLine(3, 9, "North and South", "", {1, 2}),
                         b01, b02);
  // Units of their own on most entries.
  auto& s = state();
  for (int64_t row = 1; row <= s.B02_Table.ubound(); ++row) {
    s.B02_Table.rget(row);
    s.B02_NoOfUnits.setValue(row % 5 == 0 ? 0 : row * 13 % 1000);
    s.B02_Table.rput(row);
  }
}

// The company or group chosen as a front end chooses it.
void choose(int64_t number) {
  mq::core::mq_findCompany(number);
  if (state().A01_ParameterNo.value() == 2) MQ_PROCESS(mq::core::c_B01, mq::core::c_Start, 1, 0, 1);
}

// The enquiry of `acct` of company or group `number` over the range, and a
// read of each of its lines; its code.
int64_t enquire(int64_t number, int64_t acct, const char* from = "2024/07/01",
                const char* to = "2025/06/30") {
  auto& s = state();
  choose(number);
  if (s.A01_ParameterNo.value() == 3) {
    mq::core::mq_findConsAcct(acct, 1);
  } else {
    mq::core::mq_findAcct(acct, 1);
  }
  s.w_StartDate.assign(from);
  s.w_EndDate.assign(to);
  MQ_PROCESS(c_B03, mq::core::c_Enquire, 0, acct, 0);
  const int64_t code = mq::returnCode();
  for (int64_t line = 1; mq::returnCode() == 0; ++line) {
    MQ_PROCESS(c_B03, mq::core::c_Read, line, 0, 0);
  }
  return code;
}

// A new entry of company 1 saved between two of its accounts.
void save(int64_t dr, int64_t cr) {
  auto& s = state();
  choose(1);
  mq::core::freshEntry();
  s.B02_Company.setValue(1);
  s.B02_TranDate.assign("2024/10/15");
  s.B02_TranTime.assign("11:00:00");
  s.B02_DRAcctNo.setValue(dr);
  s.B02_CRAcctNo.setValue(cr);
  s.B02_Description.assign("Saved between the builds");
  s.w_B02_Value.assign("321.09");
  s.w_B02_FrankedAmt.assign("0");
  s.w_B02_ImputedCredit.assign("0");
  s.w_B02_SUnitPrice.assign("0");
  MQ_PROCESS(c_B02, mq::core::c_Write, 0, 0, 0);
  ASSERT_EQ(mq::returnCode(), 0) << state().message;
}

// The first entry that names `acct` deleted, as the journal form deletes it.
void deleteFirstNaming(int64_t acct) {
  auto& s = state();
  choose(1);
  for (int64_t row = 1; row <= s.B02_Table.ubound(); ++row) {
    s.B02_Table.rget(row);
    if (s.B02_DRAcctNo.value() != acct && s.B02_CRAcctNo.value() != acct) continue;
    MQ_PROCESS(c_B02, mq::core::c_Read, row, 0, 0);
    MQ_PROCESS(c_B02, mq::core::c_Delete, row, 0, 0);
    ASSERT_EQ(mq::returnCode(), 0) << state().message;
    return;
  }
  FAIL() << "no entry names " << acct;
}

void trialBalance() {
  auto& s = state();
  choose(1);
  s.n_StartAcctNo.setValue(0);
  s.n_EndAcctNo.setValue(99999);
  s.w_StartDate.assign("2024/07/01");
  s.w_EndDate.assign("2025/06/30");
  s.w_PrintTrans.assign("N");
  s.w_PrintZero.assign("N");
  s.w_PrintNewPage.assign("N");
  MQ_PROCESS(c_B03, mq::core::c_Print, 0, 0, 0);
  // The listing ends past the chart's last account.
  ASSERT_EQ(mq::returnCode(), 10) << state().message;
}

// What an enquiry left: after it, and after the reads of its lines.
std::string built(const std::function<void()>& enquiry) {
  using mq::core::leavesAfter;
  using mq::core::RequestCode;
  using mq::core::TableNo;
  testing::internal::CaptureStdout();
  enquiry();
  const std::string console = testing::internal::GetCapturedStdout();
  return coretest::describeLeft(leavesAfter(TableNo::enquiry, RequestCode::read), console);
}

struct Case {
  const char* what;
  std::function<void()> before;  // the requests before the enquiry
  std::function<void()> enquiry;
};

TEST(EnquiryAfterAnother, LeavesWhatTheSameEnquiryLeavesWithNoBuildBeforeIt) {
  const Case cases[] = {
      {"the same account again", [] { ASSERT_EQ(enquire(1, 51000), 0); },
       [] { EXPECT_EQ(enquire(1, 51000), 0); }},
      {"another account", [] { ASSERT_EQ(enquire(1, 51000), 0); },
       [] { EXPECT_EQ(enquire(1, 21000), 0); }},
      {"an entry saved between",
       [] {
         ASSERT_EQ(enquire(1, 21000), 0);
         save(51000, 21000);
       },
       [] { EXPECT_EQ(enquire(1, 21000), 0); }},
      {"an entry deleted between",
       [] {
         ASSERT_EQ(enquire(1, 21000), 0);
         deleteFirstNaming(21000);
       },
       [] { EXPECT_EQ(enquire(1, 21000), 0); }},
      {"another company", [] { ASSERT_EQ(enquire(1, 40000), 0); },
       [] { EXPECT_EQ(enquire(2, 40000), 0); }},
      {"the group after one of its companies", [] { ASSERT_EQ(enquire(2, 40000), 0); },
       [] { EXPECT_EQ(enquire(9, 40000), 0); }},
      {"a short enquiry after one that fills the table",
       [] {
         ASSERT_EQ(enquire(1, 10000), 0);
         ASSERT_EQ(state().B03_Table.ubound(), kLines);
       },
       [] { EXPECT_EQ(enquire(1, 10000, "2024/09/01", "2024/09/10"), 0); }},
      {"another account after an enquiry that fills the table",
       [] {
         ASSERT_EQ(enquire(1, 10000), 0);
         ASSERT_EQ(state().B03_Table.ubound(), kLines);
       },
       [] { EXPECT_EQ(enquire(1, 21000), 0); }},
      {"a short enquiry after one too large for the table",
       [] {
         ASSERT_EQ(enquire(1, 51000), 0);
         save(10000, 40000);
         ASSERT_EQ(enquire(1, 10000), 1);
       },
       [] { EXPECT_EQ(enquire(1, 10000, "2024/09/01", "2024/09/10"), 0); }},
      {"a trial balance", [] { trialBalance(); }, [] { EXPECT_EQ(enquire(1, 51000), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string left[2];
    for (bool fresh : {false, true}) {
      coretest::WorkDir dir;
      loadYear();
      c.before();
      if (HasFatalFailure()) return;
      // With no build before it: nothing of the last build is kept.
      if (fresh) state().B03_Build = mq::core::EnquiryBuild();
      left[fresh] = built(c.enquiry);
      EXPECT_GT(state().B03_Table.ubound(), 0);
    }
    EXPECT_EQ(coretest::firstDifference(left[true], left[false]), "");
  }
}

}  // namespace
