// The account listing and the trial balance: golden report files for both
// forms and their options, the debit and credit columns, the brackets of a
// negative balance, the page rule and a listing too large for its tables.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "tests/core/core_test_util.h"

namespace {

using coretest::chartLine;
using coretest::digits;
using coretest::golden;
using coretest::journalLine;
using coretest::linesOf;
using coretest::parameterLine;
using coretest::readFile;
using coretest::WorkDir;
using mq::core::c_B03;
using mq::core::c_Print;
using mq::core::MQ_PROCESS;
using mq::core::state;

constexpr char kFormFeed[] = "\f";

// An 80-column line with each text from its column.
std::string lineOf(std::initializer_list<std::pair<size_t, std::string_view>> texts) {
  std::string line(80, ' ');
  for (const auto& [column, text] : texts) line.replace(column - 1, text.size(), text);
  return line;
}

// Company 1 and group 9. Cash closes at 220.00 DR, the loan at -5.00 on its
// credit side, purchases at -20.00 on their debit side, account 52000 at
// 0.00; capital has only an entry on the first day of the year. The control
// account and the heading are not value accounts.
void loadListingYear() {
  std::string a01 =
      parameterLine(2, 1, "North Pty Ltd", "", {1}) + parameterLine(3, 9, "North Group", "", {1});
  std::string b01 =
      chartLine(1, 10000, "Cash at Bank", "A ") +
      chartLine(1, 12000, "Debtors Control", "A ", 99999) +
      chartLine(1, 20000, "Loan", "A ", 0, "CR") + chartLine(1, 30000, "Capital", "CA", 0, "CR") +
      chartLine(1, 40000, "Sales", "A ", 0, "CR") + chartLine(1, 45000, "Trading", "X ", 0, "CR") +
      chartLine(1, 50000, "Purchases", "A ") + chartLine(1, 52000, "Suspense", "A ");
  std::string b02 =
      journalLine(1, "2024/07/01", "09:00:00", 10000, 30000, "Opening capital", "100.00") +
      journalLine(1, "2024/08/01", "09:00:00", 10000, 40000, "Sale", "100.00") +
      journalLine(1, "2024/08/05", "09:00:00", 50000, 10000, "Stock", "50.00") +
      journalLine(1, "2024/09/01", "09:00:00", 20000, 40000, "Loan repaid", "5.00") +
      journalLine(1, "2024/10/01", "09:00:00", 10000, 50000, "Refund", "70.00") +
      journalLine(1, "2024/11/01", "09:00:00", 52000, 10000, "Parked", "10.00") +
      journalLine(1, "2024/11/02", "09:00:00", 10000, 52000, "Unparked", "10.00");
  coretest::loadYearFrom(a01, b01, b02);
}

struct Options {
  const char* trans;
  const char* zero;
  const char* newPage;
  const char* from = "2024/07/01";
  const char* to = "2025/06/30";
  int64_t firstAcct = 0;
  int64_t lastAcct = 99999;
};

std::string printAccounts(const Options& o) {
  auto& s = state();
  s.w_PrintTrans.assign(o.trans);
  s.w_PrintZero.assign(o.zero);
  s.w_PrintNewPage.assign(o.newPage);
  s.w_StartDate.assign(o.from);
  s.w_EndDate.assign(o.to);
  s.n_StartAcctNo.setValue(o.firstAcct);
  s.n_EndAcctNo.setValue(o.lastAcct);
  MQ_PROCESS(c_B03, c_Print, 0, 0, 0);
  return readFile("B03_2025.PRT");
}

TEST(AccountListing, GoldenReportsOfBothFormsAndTheirOptions) {
  struct Case {
    const char* golden;
    Options options;
  };
  const Case cases[] = {
      {"B03_trial.PRT", {"N", "Y", "N"}},
      {"B03_trial_nonzero.PRT", {"N", "N", "N"}},
      {"B03_trans_newpage.PRT", {"Y", "Y", "Y"}},
      {"B03_trans.PRT", {"Y", "N", "N"}},
  };
  for (const Case& c : cases) {
    WorkDir dir;
    loadListingYear();
    coretest::chooseCompany(1);
    std::string report = printAccounts(c.options);
    EXPECT_EQ(report, golden("reports", c.golden, report)) << c.golden;
    // The walk ran out of the company's accounts.
    EXPECT_EQ(mq::returnCode(), 10) << c.golden;
    for (const std::string& line : linesOf(report)) {
      if (line != kFormFeed) {
        EXPECT_EQ(line.size(), 80u) << c.golden << " [" << line << "]";
      }
    }
  }
}

TEST(AccountListing, TrialBalancePutsEachBalanceInTheColumnOfItsSide) {
  WorkDir dir;
  loadListingYear();
  coretest::chooseCompany(1);
  std::vector<std::string> lines = linesOf(printAccounts({"N", "Y", "N"}));
  // Heading, six value accounts, the rule and the totals.
  ASSERT_EQ(lines.size(), 7u + 6 + 2);
  auto debit = [](const std::string& l) { return l.substr(44, 10); };
  auto credit = [](const std::string& l) { return l.substr(55, 10); };
  EXPECT_EQ(lines[7], lineOf({{7, "10000"}, {14, "Cash at Bank"}, {45, "    220.00"}}));
  // A credit account below 0 stands in the debit column, a debit account
  // below 0 in the credit column, as magnitudes.
  EXPECT_EQ(lines[8], lineOf({{7, "20000"}, {14, "Loan"}, {45, "      5.00"}}));
  EXPECT_EQ(credit(lines[9]), "    100.00");
  EXPECT_EQ(credit(lines[10]), "    105.00");
  EXPECT_EQ(lines[11], lineOf({{7, "50000"}, {14, "Purchases"}, {56, "     20.00"}}));
  EXPECT_EQ(lines[12], lineOf({{7, "52000"}, {14, "Suspense"}, {45, "       .00"}}));
  EXPECT_EQ(debit(lines[13]), "==========");
  EXPECT_EQ(credit(lines[13]), "==========");
  EXPECT_EQ(debit(lines[14]), "    225.00");
  EXPECT_EQ(credit(lines[14]), "    225.00");
}

TEST(AccountListing, AccountsWithoutEntriesInTheRangeAreLeftOut) {
  WorkDir dir;
  loadListingYear();
  coretest::chooseCompany(1);
  Options o{"N", "Y", "N"};
  o.from = "2024/08/01";
  std::string report = printAccounts(o);
  EXPECT_EQ(report.find("Capital"), std::string::npos);
  EXPECT_NE(report.find("Cash at Bank"), std::string::npos);
}

TEST(AccountListing, AccountRangeEndsTheWalk) {
  WorkDir dir;
  loadListingYear();
  coretest::chooseCompany(1);
  Options o{"N", "Y", "N"};
  o.firstAcct = 20000;
  o.lastAcct = 40000;
  std::vector<std::string> lines = linesOf(printAccounts(o));
  EXPECT_EQ(mq::returnCode(), 0);
  ASSERT_EQ(lines.size(), 7u + 3 + 2);
  EXPECT_EQ(lines[7].substr(6, 5), "20000");
  EXPECT_EQ(lines[9].substr(6, 5), "40000");
}

// A trial balance reads each account's closing line alone, but leaves the
// enquiry table as a transaction listing over the same accounts does: every
// line of the last account listed (40000, a credit account), though the
// walk has gone on to read 50000, a debit account, by then.
TEST(AccountListing, TrialBalanceLeavesEveryLineOfTheLastAccountInTheTable) {
  auto tableAfter = [](const char* trans) {
    WorkDir dir;
    loadListingYear();
    coretest::chooseCompany(1);
    Options o{trans, "Y", "N"};
    o.lastAcct = 45000;
    printAccounts(o);
    const auto& t = state().B03_Table;
    std::vector<std::string> rows;
    for (int64_t row = 1; row <= t.ubound(); ++row) rows.emplace_back(t.rowImage(row));
    EXPECT_EQ(state().B01_AcctNo.value(), 50000) << trans;
    return rows;
  };
  const std::vector<std::string> listed = tableAfter("Y");
  ASSERT_EQ(listed.size(), 3u);
  for (const std::string& row : listed) EXPECT_EQ(row.substr(row.size() - 2), "CR") << row;
  EXPECT_EQ(tableAfter("N"), listed);
}

// The opening line of a debit account below 0 shows its balance brought
// forward in brackets; the lines that follow, their values by side.
TEST(AccountListing, TransactionLinesShowValuesBySideAndNegativeBalancesInBrackets) {
  WorkDir dir;
  std::string b02 = journalLine(1, "2024/07/10", "09:00:00", 40000, 10000, "Overdrawn", "50.00") +
                    journalLine(1, "2024/08/01", "09:00:00", 10000, 40000, "Deposit", "100.00") +
                    journalLine(1, "2024/08/02", "09:00:00", 40000, 10000, "Withdrawal", "30.00");
  coretest::loadYearFrom(parameterLine(2, 1, "North Pty Ltd", "", {1}),
                         chartLine(1, 10000, "Cash at Bank", "A "), b02);
  coretest::chooseCompany(1);
  Options o{"Y", "Y", "N"};
  o.from = "2024/08/01";
  std::vector<std::string> lines = linesOf(printAccounts(o));
  ASSERT_EQ(lines.size(), 7u + 3 + 3 + 2);
  EXPECT_EQ(lines[7], lineOf({}));
  EXPECT_EQ(lines[8], lineOf({{5, "10000"}, {14, "Cash at Bank"}}));
  EXPECT_EQ(lines[9], lineOf({}));
  EXPECT_EQ(
      lines[10],
      lineOf({{2, "2024/08/01"}, {14, "Opening Balance"}, {67, "("}, {74, "50.00"}, {79, ")"}}));
  EXPECT_EQ(
      lines[11],
      lineOf({{2, "2024/08/01"}, {14, "40000 Deposit"}, {45, "    100.00"}, {69, "     50.00"}}));
  EXPECT_EQ(
      lines[12],
      lineOf(
          {{2, "2024/08/02"}, {14, "40000 Withdrawal"}, {56, "     30.00"}, {69, "     20.00"}}));
  EXPECT_EQ(lines[13].substr(44, 21), "========== ==========");
  EXPECT_EQ(lines[14].substr(44, 21), "    100.00      30.00");
}

TEST(AccountListing, GroupFindsNoAccountsUnderItsOwnNumber) {
  WorkDir dir;
  loadListingYear();
  coretest::chooseCompany(9);
  std::vector<std::string> lines = linesOf(printAccounts({"N", "Y", "N"}));
  EXPECT_EQ(mq::returnCode(), 10);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(44, 21), "========== ==========");
  EXPECT_EQ(lines[1].substr(44, 21), "       .00        .00");
}

TEST(AccountListing, OtherFormValueTitlesTrialAndPrintsOnlyFooters) {
  WorkDir dir;
  loadListingYear();
  coretest::chooseCompany(1);
  std::vector<std::string> lines = linesOf(printAccounts({"X", "Y", "N"}));
  ASSERT_EQ(lines.size(), 7u + 6 * 2);
  EXPECT_EQ(lines[2].substr(0, 16), "[B0300001-TRIAL]");
  EXPECT_EQ(lines[7].substr(44, 21), "========== ==========");
  EXPECT_EQ(lines[8].substr(44, 21), "       .00        .00");
}

// 49 accounts: a trial balance page holds 48; the 49th starts page 2.
TEST(AccountListing, TrialBalanceFillsAPageWithFortyEightAccounts) {
  WorkDir dir;
  std::string b01, b02;
  for (int a = 1; a <= 49; ++a) {
    b01 += chartLine(1, 10000 + a * 10, "Account " + digits(a, 2), "A ");
    b02 += journalLine(1, "2024/08/01", "09:00:" + digits(a, 2), 10000 + a * 10, 90000, "Entry",
                       std::to_string(a) + ".00");
  }
  coretest::loadYearFrom(parameterLine(2, 1, "North Pty Ltd", "", {1}), b01, b02);
  coretest::chooseCompany(1);
  std::string report = printAccounts({"N", "Y", "N"});
  EXPECT_EQ(report, golden("reports", "B03_trial_pages.PRT", report));
  std::vector<std::string> lines = linesOf(report);
  ASSERT_EQ(lines.size(), 55u + 7 + 1 + 2);
  EXPECT_EQ(lines[55], kFormFeed);
  EXPECT_EQ(lines[57].substr(71), "PAGE 0002");
  EXPECT_EQ(lines[62].substr(6, 5), "10490");
}

// An account's lines are never split: the only page check comes before it,
// so a page runs past 55 lines rather than break an account.
TEST(AccountListing, TransactionListingNeverSplitsAnAccount) {
  WorkDir dir;
  std::string b02;
  for (int d = 1; d <= 20; ++d) {
    for (int acct : {10000, 20000, 30000}) {
      b02 += journalLine(1, "2024/08/" + digits(d, 2), "09:00:0" + std::to_string(acct / 10000),
                         acct, 90000, "Day " + std::to_string(d), "1.00");
    }
  }
  coretest::loadYearFrom(parameterLine(2, 1, "North Pty Ltd", "", {1}),
                         chartLine(1, 10000, "First", "A ") + chartLine(1, 20000, "Second", "A ") +
                             chartLine(1, 30000, "Third", "A "),
                         b02);
  coretest::chooseCompany(1);
  std::vector<std::string> lines = linesOf(printAccounts({"Y", "Y", "N"}));
  // Each account: 3 header lines, an opening line and 20 entries, 2 footer
  // lines (26); after two of them the counter stands at 59.
  ASSERT_EQ(lines.size(), 7u + 26 + 26 + 7 + 26);
  EXPECT_EQ(lines[59], kFormFeed);
  EXPECT_EQ(lines[67].substr(4, 5), "30000");
  EXPECT_EQ(lines[61].substr(71), "PAGE 0002");
}

// An account whose enquiry does not fit its table stops the listing with 1;
// the print file keeps the last complete listing.
TEST(AccountListing, AccountTooLargeForItsEnquiryStopsWithoutAPartialReport) {
  WorkDir dir;
  std::string b02;
  for (int i = 0; i < 1024; ++i) {
    std::string time = digits(i / 3600, 2) + ":" + digits(i / 60 % 60, 2) + ":" + digits(i % 60, 2);
    b02 += journalLine(1, "2024/08/01", time, 20000, 90000, "Sale", "1.00");
  }
  b02 += journalLine(1, "2024/08/02", "09:00:00", 10000, 90000, "Small", "1.00");
  coretest::loadYearFrom(parameterLine(2, 1, "North Pty Ltd", "", {1}),
                         chartLine(1, 10000, "Small", "A ") + chartLine(1, 20000, "Large", "A "),
                         b02);
  coretest::chooseCompany(1);
  Options small{"N", "Y", "N"};
  small.lastAcct = 10000;
  const std::string before = printAccounts(small);
  ASSERT_NE(before, "");
  testing::internal::CaptureStdout();
  std::string after = printAccounts({"N", "Y", "N"});
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "B03_Table size has been exceeded: account 20000 has more entries from 2024/07/01 to "
            "2025/06/30 than an enquiry holds (at most 1,024 lines, the opening balance among "
            "them), and the listing takes each account from its enquiry; print a shorter period "
            "(a later start date keeps each balance whole: the entries before it make the "
            "opening balance); the report file is as it was\n");
  EXPECT_EQ(mq::returnCode(), 1);
  EXPECT_EQ(after, before);
}

}  // namespace
