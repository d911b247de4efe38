// The account enquiry: the opening line, the lines of the account's entries
// with their running balance on the account's side, for a company and for a
// consolidation group, and an enquiry too large for its table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lookups.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "tests/core/core_test_util.h"

namespace {

using coretest::chartLine;
using coretest::journalLine;
using coretest::parameterLine;
using coretest::WorkDir;
using mq::core::c_B02;
using mq::core::c_B03;
using mq::core::c_Enquire;
using mq::core::c_PreviousNext;
using mq::core::c_Read;
using mq::core::MQ_PROCESS;
using mq::core::state;

// Companies 1 and 2 and group 9 of both. Account 10000 takes the balance
// side `cashSide`, so that one set of entries shows both signs.
void loadEnquiryYear(std::string_view cashSide, const std::string& extraEntries = "") {
  std::string a01 = parameterLine(2, 1, "North Pty Ltd", "", {1}) +
                    parameterLine(2, 2, "South Pty Ltd", "", {2}) +
                    parameterLine(3, 9, "North and South", "", {2, 1});
  std::string b01 = chartLine(1, 10000, "Cash at Bank", "A ", 0, cashSide) +
                    chartLine(1, 21000, "Creditors", "A ", 0, "CR") +
                    chartLine(1, 40000, "Sales", "A ", 0, "CR") +
                    chartLine(1, 51000, "Expenses", "A ", 0, "DR") +
                    chartLine(2, 10000, "Cash at Bank", "A ", 0, cashSide) +
                    chartLine(2, 40000, "Sales", "A ", 0, "CR");
  std::string b02 =
      extraEntries + journalLine(1, "2024/08/01", "09:00:00", 10000, 40000, "Sale", "100.00") +
      journalLine(1, "2024/09/01", "09:00:00", 51000, 10000, "Rent", "30.00") +
      journalLine(1, "2024/10/01", "09:00:00", 51000, 21000, "Supplies", "45.00") +
      journalLine(1, "2024/11/01", "09:00:00", 10000, 10000, "Transfer", "5.00") +
      journalLine(2, "2024/07/15", "09:00:00", 10000, 40000, "Sale south", "20.00") +
      journalLine(2, "2024/12/01", "09:00:00", 10000, 40000, "Late sale south", "7.00");
  coretest::loadYearFrom(a01, b01, b02);
}

// The built lines as a front end reads them: date|description|value|balance
// (the description without its trailing blanks, the two amounts as their
// text mirrors), and the company of each line.
struct Enquiry {
  std::vector<std::string> lines;
  std::vector<int64_t> companies;
};

// Builds the enquiry as a front end does (the account looked up first) and
// reads its lines back until the answer is not 0.
Enquiry enquire(int64_t kind, int64_t number, int64_t acct, std::string_view from,
                std::string_view to) {
  auto& s = state();
  coretest::chooseCompany(number);
  if (kind == 3) {
    EXPECT_NE(mq::core::mq_findConsAcct(acct, 1), 0);
  } else {
    EXPECT_NE(mq::core::mq_findAcct(acct, 1), 0);
  }
  s.w_StartDate.assign(from);
  s.w_EndDate.assign(to);
  MQ_PROCESS(c_B03, c_Enquire, 0, acct, 0);
  EXPECT_EQ(mq::returnCode(), 0);
  Enquiry e;
  for (int64_t n = 1;; ++n) {
    MQ_PROCESS(c_B03, c_Read, n, acct, 0);
    if (mq::returnCode() != 0) break;
    e.lines.push_back(s.B03_TranDate.str() + "|" + std::string(s.B03_Description.trimmed()) + "|" +
                      s.w_B03_Value.str() + "|" + s.w_B03_RunningBalance.str());
    e.companies.push_back(s.B03_Company.value());
  }
  return e;
}

struct Case {
  const char* name;
  const char* cashSide;
  int64_t kind, number, acct;
  const char* from;
  const char* to;
  std::vector<std::string> lines;
  std::vector<int64_t> companies;
  int64_t closing;  // n_RunningBalance afterwards, in cents
};

TEST(AccountEnquiry, LinesAndRunningBalances) {
  const std::vector<Case> cases = {
      {"debit account over the year",
       "DR",
       2,
       1,
       10000,
       "2024/07/01",
       "2025/06/30",
       {"2024/07/01|Opening Balance|       .00|       .00+",
        "2024/08/01|40000 Sale|    100.00|    100.00+",
        "2024/09/01|51000 Rent|     30.00|     70.00+",
        "2024/11/01|10000 Transfer|      5.00|     70.00+"},
       {1, 1, 1, 1},
       7000},
      {"credit account with the same entries",
       "CR",
       2,
       1,
       10000,
       "2024/07/01",
       "2025/06/30",
       {"2024/07/01|Opening Balance|       .00|       .00+",
        "2024/08/01|40000 Sale|    100.00|    100.00-",
        "2024/09/01|51000 Rent|     30.00|     70.00-",
        "2024/11/01|10000 Transfer|      5.00|     70.00-"},
       {1, 1, 1, 1},
       -7000},
      {"opening line carries the entries before the range",
       "DR",
       2,
       1,
       10000,
       "2024/08/15",
       "2025/06/30",
       {"2024/08/15|Opening Balance|       .00|    100.00+",
        "2024/09/01|51000 Rent|     30.00|     70.00+",
        "2024/11/01|10000 Transfer|      5.00|     70.00+"},
       {1, 1, 1},
       7000},
      {"entries on the first and the last date are in the range",
       "DR",
       2,
       1,
       10000,
       "2024/08/01",
       "2024/09/01",
       {"2024/08/01|Opening Balance|       .00|       .00+",
        "2024/08/01|40000 Sale|    100.00|    100.00+",
        "2024/09/01|51000 Rent|     30.00|     70.00+"},
       {1, 1, 1},
       7000},
      {"every entry before the range gives no line",
       "DR",
       2,
       1,
       10000,
       "2024/12/01",
       "2025/06/30",
       {},
       {},
       7000},
      {"a range that ends before it starts is empty",
       "DR",
       2,
       1,
       10000,
       "2025/01/01",
       "2024/12/31",
       {},
       {},
       7000},
      {"credit account credited",
       "DR",
       2,
       1,
       21000,
       "2024/07/01",
       "2025/06/30",
       {"2024/07/01|Opening Balance|       .00|       .00+",
        "2024/10/01|51000 Supplies|     45.00|     45.00+"},
       {1, 1},
       4500},
      {"debit account shows the credit account of each entry",
       "DR",
       2,
       1,
       51000,
       "2024/07/01",
       "2025/06/30",
       {"2024/07/01|Opening Balance|       .00|       .00+",
        "2024/09/01|10000 Rent|     30.00|     30.00+",
        "2024/10/01|21000 Supplies|     45.00|     75.00+"},
       {1, 1, 1},
       7500},
      {"group lists each member's entries, company by company",
       "DR",
       3,
       9,
       10000,
       "2024/07/01",
       "2025/06/30",
       {"2024/07/01|Opening Balance|       .00|       .00+",
        "2024/08/01|40000 Sale|    100.00|    100.00+",
        "2024/09/01|51000 Rent|     30.00|     70.00+",
        "2024/11/01|10000 Transfer|      5.00|     70.00+",
        "2024/07/15|40000 Sale south|     20.00|     90.00+",
        "2024/12/01|40000 Late sale south|      7.00|     97.00+"},
       {1, 1, 1, 1, 2, 2},
       9700},
      // The first member's entries after the range must not end the walk
      // over the later members.
      {"group range ending before a member's last entry",
       "DR",
       3,
       9,
       10000,
       "2024/07/01",
       "2024/10/31",
       {"2024/07/01|Opening Balance|       .00|       .00+",
        "2024/08/01|40000 Sale|    100.00|    100.00+",
        "2024/09/01|51000 Rent|     30.00|     70.00+",
        "2024/07/15|40000 Sale south|     20.00|     90.00+"},
       {1, 1, 1, 2},
       9000},
  };
  for (const Case& c : cases) {
    WorkDir dir;
    loadEnquiryYear(c.cashSide);
    Enquiry e = enquire(c.kind, c.number, c.acct, c.from, c.to);
    EXPECT_EQ(e.lines, c.lines) << c.name;
    EXPECT_EQ(e.companies, c.companies) << c.name;
    EXPECT_EQ(state().n_RunningBalance.value(), c.closing) << c.name;
  }
}

TEST(AccountEnquiry, LineFieldsNameTheEntryAndOpeningLineNone) {
  WorkDir dir;
  loadEnquiryYear("DR");
  ASSERT_EQ(enquire(2, 1, 51000, "2024/07/01", "2025/06/30").lines.size(), 3u);
  auto& s = state();
  MQ_PROCESS(c_B03, c_Read, 1, 51000, 0);
  EXPECT_EQ(s.B03_TranRecNo.value(), 0);
  EXPECT_EQ(s.B03_DRAcctNo.value(), 0);
  EXPECT_EQ(s.B03_CRAcctNo.value(), 0);
  MQ_PROCESS(c_B03, c_Read, 3, 51000, 0);
  // The Supplies entry is the journal's third row.
  EXPECT_EQ(s.B03_TranRecNo.value(), 3);
  EXPECT_EQ(s.B03_DRAcctNo.value(), 51000);
  EXPECT_EQ(s.B03_CRAcctNo.value(), 21000);
  EXPECT_EQ(s.B03_BalanceIndicator.view(), "DR");
  // Past the last line: 10, the record and its mirrors as they were.
  MQ_PROCESS(c_B03, c_Read, 4, 51000, 0);
  EXPECT_EQ(mq::returnCode(), 10);
  EXPECT_EQ(s.B03_TranRecNo.value(), 3);
  EXPECT_EQ(s.w_B03_RunningBalance.view(), "     75.00+");
}

TEST(AccountEnquiry, OpeningBalancePostingStandsFirstInPlaceOfTheOpeningLine) {
  WorkDir dir;
  loadEnquiryYear(
      "DR", journalLine(1, "2024/07/01", "12:00:01", 10000, 30000, "Opening Balance", "60.00"));
  std::vector<std::string> lines = enquire(2, 1, 10000, "2024/07/01", "2025/06/30").lines;
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "2024/07/01|30000 Opening Balance|     60.00|     60.00+");
  EXPECT_EQ(lines[1], "2024/08/01|40000 Sale|    100.00|    160.00+");
}

// A group row without members covers no company: no journal row is
// examined, whatever the account.
TEST(AccountEnquiry, GroupWithoutMembersGivesNoLines) {
  WorkDir dir;
  loadEnquiryYear("DR");
  // The current record made a group row of no member (a save refuses one,
  // a year's file may still hold it); the account stays the one looked up.
  auto& s = state();
  coretest::chooseCompany(1);
  ASSERT_NE(mq::core::mq_findAcct(10000, 1), 0);
  s.A01_Parameter.setValue(8);
  s.A01_ParameterNo.setValue(3);
  s.A01_Company01.setValue(0);
  s.w_StartDate.assign("2024/07/01");
  s.w_EndDate.assign("2025/06/30");
  MQ_PROCESS(c_B03, c_Enquire, 0, 10000, 0);
  EXPECT_EQ(mq::returnCode(), 0);
  EXPECT_EQ(s.n_CpyIdx.value(), 13);
  EXPECT_EQ(s.B03_Table.ubound(), 0);
  EXPECT_EQ(s.n_RunningBalance.value(), 0);
}

// 1023 entries fit behind the opening line; one more would need a 1025th
// line: the enquiry answers 1 with no line at all, and the program goes on.
TEST(AccountEnquiry, TooManyLinesAnswersOneAndKeepsNoPartOfThem) {
  for (int entries : {1023, 1024}) {
    WorkDir dir;
    std::string b02;
    for (int i = 0; i < entries; ++i) {
      std::string time = coretest::digits(i / 3600, 2) + ":" + coretest::digits(i / 60 % 60, 2) +
                         ":" + coretest::digits(i % 60, 2);
      b02 += journalLine(1, "2024/08/01", time, 10000, 40000, "Sale", "1.00");
    }
    coretest::loadYearFrom(
        parameterLine(2, 1, "North Pty Ltd", "", {1}),
        chartLine(1, 10000, "Cash at Bank", "A ") + chartLine(1, 40000, "Sales", "A ", 0, "CR"),
        b02);
    coretest::chooseCompany(1);
    ASSERT_NE(mq::core::mq_findAcct(10000, 1), 0);
    auto& s = state();
    s.w_StartDate.assign("2024/07/01");
    s.w_EndDate.assign("2025/06/30");
    testing::internal::CaptureStdout();
    MQ_PROCESS(c_B03, c_Enquire, 0, 10000, 0);
    std::string console = testing::internal::GetCapturedStdout();
    if (entries == 1023) {
      EXPECT_EQ(mq::returnCode(), 0);
      EXPECT_EQ(s.B03_Table.ubound(), 1024);
      EXPECT_EQ(console, "");
    } else {
      EXPECT_EQ(mq::returnCode(), 1);
      EXPECT_EQ(s.B03_Table.ubound(), 0);
      EXPECT_EQ(console,
                "B03_Table size has been exceeded: account 10000 has more entries from "
                "2024/07/01 to 2025/06/30 than an enquiry holds (at most 1,024 lines, the "
                "opening balance among them); enquire over a shorter period\n");
      MQ_PROCESS(c_B03, c_Read, 1, 10000, 0);
      EXPECT_EQ(mq::returnCode(), 10);
      // Nothing else changed: the journal is whole, and a smaller enquiry
      // runs as before.
      EXPECT_EQ(s.B02_Table.ubound(), 1024);
      s.w_EndDate.assign("2024/07/31");
      MQ_PROCESS(c_B03, c_Enquire, 0, 10000, 0);
      EXPECT_EQ(mq::returnCode(), 0);
    }
  }
}

}  // namespace

namespace {

// An enquiry looks only at the entries that can concern it, but the line
// items it leaves hold the running balance as the walk over every entry
// leaves it, whether or not the range holds a line.
TEST(AccountEnquiry, EntriesBeforeTheRangeLeaveTheirBalanceInTheLineItems) {
  WorkDir dir;
  loadEnquiryYear("DR");
  auto& s = state();
  // Account 21000 is named by company 1's third entry only; with the range
  // after it, the build has no line, and the end of year reads the balance
  // brought forward and the account's side from the line items. Entries
  // before the range that name other accounts do not change them.
  Enquiry later = enquire(2, 1, 21000, "2024/12/01", "2025/06/30");
  EXPECT_EQ(later.lines.size(), 0u);
  EXPECT_EQ(s.n_RunningBalance.value(), 4500);
  EXPECT_EQ(s.B03_RunningBalance.value(), 4500);
  EXPECT_EQ(s.B03_BalanceIndicator.view(), "CR");
}

// The walk reads every journal row in use, whatever the rows that concern
// the enquiry, and leaves the journal's record number on the last: a journal
// step from there goes on from the journal's end. The record number before
// the enquiry is row 2's.
TEST(AccountEnquiry, LeavesTheJournalsRecordNumberOnTheLastRowItsWalkVisits) {
  struct RecordNumberCase {
    const char* name;
    int64_t kind, number, acct;
    const char* from;
    const char* to;
  };
  const RecordNumberCase cases[] = {
      // The last row is company 2's, which names neither 21000 nor company 1.
      {"an account of the first company", 2, 1, 21000, "2024/07/01", "2025/06/30"},
      {"an account whose entries are all before the range", 2, 1, 21000, "2024/12/01",
       "2025/06/30"},
      {"an account of the last company", 2, 2, 10000, "2024/07/01", "2025/06/30"},
      {"a range that ends before the last entries", 2, 1, 10000, "2024/07/01", "2024/08/31"},
      {"a group", 3, 9, 40000, "2024/07/01", "2025/06/30"},
  };
  for (const RecordNumberCase& c : cases) {
    WorkDir dir;
    loadEnquiryYear("DR");
    auto& s = state();
    MQ_PROCESS(c_B02, c_Read, 2, 0, 0);
    ASSERT_EQ(s.B02_Record_NO.value(), 2) << c.name;
    enquire(c.kind, c.number, c.acct, c.from, c.to);
    EXPECT_EQ(s.B02_Record_NO.value(), s.B02_Table.ubound()) << c.name;
  }
  // Company 2's entries are the journal's last two rows: after its
  // enquiry, a step back is onto the first of them.
  WorkDir dir;
  loadEnquiryYear("DR");
  auto& s = state();
  MQ_PROCESS(c_B02, c_Read, 2, 0, 0);
  enquire(2, 2, 10000, "2024/07/01", "2025/06/30");
  MQ_PROCESS(c_B02, c_PreviousNext, -1, 0, 0);
  EXPECT_EQ(mq::returnCode(), 0);
  EXPECT_EQ(s.B02_Record_NO.value(), s.B02_Table.ubound() - 1);
  EXPECT_EQ(s.B02_Description.trimmed(), "Sale south");
}

// The opening line sets no side of its own: it shows the side the line
// items hold when it is placed. That is the account's once an entry of a
// covered company before the range has been examined (the running balance
// sets it, whichever accounts the entry names), and otherwise the side the
// items held before the build: here the last line of an enquiry of a debit
// account.
TEST(AccountEnquiry, OpeningLineShowsTheSideTheLineItemsHold) {
  struct SideCase {
    const char* name;
    const char* from;
    const char* openingSide;
  };
  const SideCase cases[] = {
      // Company 1's sale and rent stand before the range; neither names
      // 21000.
      {"entries before the range that name other accounts", "2024/09/15", "CR"},
      {"no entry before the range", "2024/07/01", "DR"},
  };
  for (const SideCase& c : cases) {
    WorkDir dir;
    loadEnquiryYear("DR");
    auto& s = state();
    enquire(2, 1, 51000, "2024/07/01", "2025/06/30");
    ASSERT_EQ(s.B03_BalanceIndicator.view(), "DR") << c.name;
    const Enquiry e = enquire(2, 1, 21000, c.from, "2025/06/30");
    ASSERT_EQ(e.lines.size(), 2u) << c.name;
    MQ_PROCESS(c_B03, c_Read, 1, 21000, 0);
    EXPECT_EQ(s.B03_Description.trimmed(), "Opening Balance") << c.name;
    EXPECT_EQ(s.B03_BalanceIndicator.view(), c.openingSide) << c.name;
    MQ_PROCESS(c_B03, c_Read, 2, 21000, 0);
    EXPECT_EQ(s.B03_BalanceIndicator.view(), "CR") << c.name;
  }
}

}  // namespace
