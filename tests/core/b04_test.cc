// The financial statements: the layout the chart's codes give, the
// accounting of the printed figures, and the stock and profit entries that
// the statements keep in the journal.
#include "core/b04/b04.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/b99/b99.h"
#include "core/contract.h"
#include "core/lookups.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "runtime/common/picture.h"
#include "runtime/decisions/decisions.h"
#include "tests/core/core_test_util.h"

namespace {

using coretest::digits;
using coretest::fileExists;
using coretest::pad;
using coretest::readFile;
using coretest::WorkDir;
using coretest::writeFile;
using mq::core::MQ_PROCESS;
using mq::core::state;

const std::string kFixtures = std::string(GL_FIXTURES_DIR) + "/stmts/";

std::string fixtureFile(const std::string& name) {
  return readFile(kFixtures + name);
}

// The line of a statement that begins with `description` (from `column`).
std::string lineOf(const std::string& statement, std::string_view description) {
  for (const std::string& line : coretest::linesOf(statement)) {
    if (line.find(description) != std::string::npos) return line;
  }
  return "";
}

// The nine columns of the value at value column 1 to 4 of a line.
std::string valueAt(const std::string& line, int column) {
  const size_t from = static_cast<size_t>(column * 10 + 30 - 1);
  return line.size() >= from + 9 ? line.substr(from, 9) : "";
}

std::string trimmed(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// A chart line with its layout codes.
std::string account(int company, int acct, std::string_view description, std::string_view type,
                    int flag2, int flag3, int flag4, std::string_view indicator, int cntl = 0) {
  return digits(company, 2) + "," + digits(acct, 5) + ",\"" + pad(description, 30) + "\",\"" +
         pad(type, 2) + "\"," + std::to_string(flag2) + "," + std::to_string(flag3) + "," +
         std::to_string(flag4) + ",\"" + pad(indicator, 2) + "\"," + digits(cntl, 5) +
         ",000,0000.0000\n";
}

std::string entry(int company, std::string_view date, std::string_view time, int dr, int cr,
                  std::string_view description, std::string_view value,
                  std::string_view reference = "") {
  // The value as the commit writes it: by the field's picture.
  mq::Number amount{"######9.99"};
  mq::fromAlpha(amount, value);
  std::string line =
      coretest::journalLine(company, date, time, dr, cr, description, mq::formatNumber(amount));
  // The reference is the eleventh column, after the units.
  const size_t at = line.find(",000000,\"") + 9;
  line.replace(at, 10, pad(reference, 10));
  return line;
}

class Statements : public ::testing::Test {
 protected:
  // The fixture year: companies 2 and 3, group 10 of both, group 11 of
  // company 2 alone; `extraJournal` and `chart` change it for a test.
  void openYear(const std::string& extraJournal = "", const std::string* chart = nullptr) {
    writeFile("A01_2025.CSV", fixtureFile("A01_2025.CSV"));
    writeFile("B01_2025.CSV", chart != nullptr ? *chart : fixtureFile("B01_2025.CSV"));
    // In key order, as the commit writes it: the journal's walks rely on it.
    std::vector<std::string> lines = coretest::linesOf(fixtureFile("B02_2025.CSV") + extraJournal);
    std::sort(lines.begin(), lines.end());
    std::string journal;
    for (const std::string& line : lines) journal += line + "\n";
    writeFile("B02_2025.CSV", journal);
    ASSERT_EQ(coretest::loadYear(2025), 0);
  }

  int64_t run(int64_t report, std::string_view date = "2025/06/30", std::string_view sub = "S",
              std::string_view closing = "") {
    state().w_Date.assign(date);
    state().w_Sub.assign(sub);
    state().w_Closing.assign(closing);
    MQ_PROCESS(mq::core::c_B04, mq::core::c_Print, report, 0, 0);
    return mq::returnCode();
  }

  // The journal's rows in use, one row image a line. (A commit would also
  // show them, but it leaves the last system-parameter row current.)
  std::string journal() {
    const mq::Table& table = state().B02_Table;
    std::string rows;
    for (int64_t row = 1; row <= table.ubound(); ++row) {
      rows += std::string(table.rowImage(row).substr(0, 143)) + "\n";
    }
    return rows;
  }

  std::vector<std::string> entriesWith(std::string_view text) {
    std::vector<std::string> found;
    for (const std::string& line : coretest::linesOf(journal())) {
      if (line.find(text) != std::string::npos) found.push_back(line);
    }
    return found;
  }

  WorkDir dir_;
};

TEST_F(Statements, ProfitAndLossClosesIntoRetainedProfitsSoTheBalanceSheetBalances) {
  openYear();
  coretest::chooseCompany(2);
  // Before the result is closed into retained profits the balance sheet is
  // out by exactly the profit.
  ASSERT_EQ(run(3), 0);
  EXPECT_EQ(trimmed(valueAt(lineOf(readFile("B04_2025.BAL"), "DIFFERENCE"), 3)), "800");

  ASSERT_EQ(run(1), 0);
  const std::string pl = readFile("B04_2025.P&L");
  EXPECT_EQ(pl, coretest::golden("stmts", "company2.P&L", pl));
  // Sales 4,500 less purchases 2,500 and wages 1,200 (the wages after the
  // working date do not count).
  EXPECT_EQ(trimmed(valueAt(lineOf(pl, "NET PROFIT"), 2)), "800");

  ASSERT_EQ(run(3), 0);
  const std::string bal = readFile("B04_2025.BAL");
  EXPECT_EQ(bal, coretest::golden("stmts", "company2.BAL", bal));
  EXPECT_EQ(trimmed(valueAt(lineOf(bal, "DIFFERENCE"), 3)), "0");
  EXPECT_EQ(trimmed(valueAt(lineOf(bal, "Retained Profits"), 1)), "800");

  const std::vector<std::string> profit = entriesWith("Profit   ");
  ASSERT_EQ(profit.size(), 1u);
  EXPECT_EQ(profit[0].substr(0, 30), "022025/06/3023:59:035900031000");
  EXPECT_EQ(profit[0].substr(70, 10), "    800.00");
  EXPECT_EQ(profit[0].substr(86, 10), "System    ");
}

TEST_F(Statements, TradingStatementRunTwiceKeepsTheSameJournal) {
  openYear();
  coretest::chooseCompany(2);
  ASSERT_EQ(run(2, "2025/06/30", "S", "2600"), 0);
  const std::string trading = readFile("B04_2025.TRD");
  EXPECT_EQ(trading, coretest::golden("stmts", "company2.TRD", trading));
  // Opening stock 2,000 and closing stock 2,600 (a credit, so bracketed on
  // a debit line) widen the profit to 1,400.
  EXPECT_EQ(valueAt(lineOf(trading, "Opening Stock"), 1), "    2,000");
  EXPECT_EQ(lineOf(trading, "Closing Stock").substr(38, 11), "(    2,600)");
  EXPECT_EQ(trimmed(valueAt(lineOf(trading, "NET PROFIT"), 2)), "1,400");
  const std::string first = journal();

  ASSERT_EQ(run(2, "2025/06/30", "S", "2600"), 0);
  EXPECT_EQ(readFile("B04_2025.TRD"), trading);
  EXPECT_EQ(journal(), first);

  const std::vector<std::string> opening = entriesWith("Stock on Hand to Opening Stock");
  ASSERT_EQ(opening.size(), 1u);
  EXPECT_EQ(opening[0].substr(0, 30), "022025/06/3023:59:015000011500");
  EXPECT_EQ(opening[0].substr(70, 10), "   2000.00");
  const std::vector<std::string> closing = entriesWith("Closing Stock to Stock on Hand");
  ASSERT_EQ(closing.size(), 1u);
  EXPECT_EQ(closing[0].substr(0, 30), "022025/06/3023:59:021150050200");
  EXPECT_EQ(closing[0].substr(70, 10), "   2600.00");

  // The stock on hand is now the closing stock, and the sheet balances.
  ASSERT_EQ(run(3), 0);
  const std::string bal = readFile("B04_2025.BAL");
  EXPECT_EQ(trimmed(valueAt(lineOf(bal, "Stock on Hand"), 1)), "2,600");
  EXPECT_EQ(trimmed(valueAt(lineOf(bal, "DIFFERENCE"), 3)), "0");
}

TEST_F(Statements, ClosingStockOfANewValueReplacesTheEarlierOne) {
  openYear();
  coretest::chooseCompany(2);
  ASSERT_EQ(run(2, "2025/06/30", "S", "2600"), 0);
  ASSERT_EQ(run(2, "2025/06/30", "S", "3100.50"), 0);
  const std::vector<std::string> closing = entriesWith("Closing Stock to Stock on Hand");
  ASSERT_EQ(closing.size(), 1u);
  EXPECT_EQ(closing[0].substr(70, 10), "   3100.50");
  // The opening stock is still the stock bought, not the earlier closing.
  const std::vector<std::string> opening = entriesWith("Stock on Hand to Opening Stock");
  ASSERT_EQ(opening.size(), 1u);
  EXPECT_EQ(opening[0].substr(70, 10), "   2000.00");
}

TEST_F(Statements, StockEntriesNextToEachOtherAreAllReplaced) {
  // Two entries into opening stock in a row: each is replaced, and neither
  // counts in the stock on hand, also the one that moves into the row of the
  // first when that is removed.
  openYear(entry(2, "2024/07/01", "09:02:00", 50000, 11500, "Old opening A", "300.00") +
           entry(2, "2024/07/01", "09:03:00", 50000, 11500, "Old opening B", "200.00"));
  coretest::chooseCompany(2);
  ASSERT_EQ(run(2, "2025/06/30", "S", "2600"), 0);
  EXPECT_EQ(entriesWith("Old opening").size(), 0u);
  const std::vector<std::string> opening = entriesWith("Stock on Hand to Opening Stock");
  ASSERT_EQ(opening.size(), 1u);
  EXPECT_EQ(opening[0].substr(70, 10), "   2000.00");
}

TEST_F(Statements, GroupStatementSumsItsMembersAndPostsNothing) {
  openYear();
  coretest::chooseCompany(10);
  const std::string before = journal();
  ASSERT_EQ(run(1), 0);
  const std::string pl = readFile("B04_2025.P&L");
  EXPECT_EQ(pl, coretest::golden("stmts", "group10.P&L", pl));
  // Sales 4,500 + fees 700; the line takes the last member's description.
  EXPECT_EQ(trimmed(valueAt(lineOf(pl, "Fees and Sales"), 1)), "5,200");
  EXPECT_EQ(lineOf(pl, "  Sales ").size(), 0u);
  EXPECT_EQ(trimmed(valueAt(lineOf(pl, "Wages"), 1)), "1,500");
  EXPECT_EQ(trimmed(valueAt(lineOf(pl, "Purchases"), 1)), "2,500");
  EXPECT_EQ(trimmed(valueAt(lineOf(pl, "NET PROFIT"), 2)), "1,200");
  EXPECT_EQ(pl.substr(81, 48), "[B0400001-P/L] 10 Brantwick Group               ");

  ASSERT_EQ(run(3), 0);
  const std::string bal = readFile("B04_2025.BAL");
  EXPECT_EQ(bal, coretest::golden("stmts", "group10.BAL", bal));
  EXPECT_EQ(trimmed(valueAt(lineOf(bal, "Cash at Bank"), 1)), "13,200");
  EXPECT_EQ(trimmed(valueAt(lineOf(bal, "Share Capital"), 1)), "15,000");
  // A group's result is not closed into its members' retained profits: the
  // sheet is out by exactly the group's profit.
  EXPECT_EQ(trimmed(valueAt(lineOf(bal, "DIFFERENCE"), 3)), "1,200");
  EXPECT_EQ(journal(), before);
}

TEST_F(Statements, SingleCompanyGroupMakesNoPostings) {
  openYear();
  coretest::chooseCompany(11);
  const std::string before = journal();
  ASSERT_EQ(run(1), 0);
  ASSERT_EQ(run(2, "2025/06/30", "S", "2600"), 0);
  EXPECT_EQ(journal(), before);
  EXPECT_EQ(trimmed(valueAt(lineOf(readFile("B04_2025.TRD"), "NET PROFIT"), 2)), "800");
}

TEST_F(Statements, GroupThatNamesAMemberTwiceCountsItsEntriesTwice) {
  openYear();
  // Group 10 of companies 2 and 3, with 2 again in its third place.
  std::string parameters = fixtureFile("A01_2025.CSV");
  const size_t members = parameters.find("02,03,00", parameters.find("Brantwick Group"));
  ASSERT_NE(members, std::string::npos);
  parameters.replace(members, 8, "02,03,02");
  writeFile("A01_2025.CSV", parameters);
  ASSERT_EQ(coretest::loadYear(2025), 0);
  coretest::chooseCompany(10);
  const std::string before = journal();
  ASSERT_EQ(run(1), 0);
  const std::string pl = readFile("B04_2025.P&L");
  // Company 2's sales 4,500 twice and company 3's fees 700; its wages 1,200
  // twice and 300; its purchases 2,500 twice.
  EXPECT_EQ(trimmed(valueAt(lineOf(pl, "Fees and Sales"), 1)), "9,700");
  EXPECT_EQ(trimmed(valueAt(lineOf(pl, "Wages"), 1)), "2,700");
  EXPECT_EQ(trimmed(valueAt(lineOf(pl, "Purchases"), 1)), "5,000");
  EXPECT_EQ(trimmed(valueAt(lineOf(pl, "NET PROFIT"), 2)), "2,000");
  ASSERT_EQ(run(3), 0);
  const std::string bal = readFile("B04_2025.BAL");
  // 7,800.25 twice and 5,400: 21,000.50, half up.
  EXPECT_EQ(trimmed(valueAt(lineOf(bal, "Cash at Bank"), 1)), "21,001");
  EXPECT_EQ(trimmed(valueAt(lineOf(bal, "Share Capital"), 1)), "25,000");
  EXPECT_EQ(journal(), before);
}

// A group prints each account number once, laid out by its last member's
// row: members whose rows of one number are laid out differently would
// have their figures placed or signed as none of them means, so the
// group's statement is refused, naming the account and how each member has
// it. A description of its own is no difference.
TEST(GroupStatements, MembersWhoseRowsOfAnAccountAreLaidOutDifferentlyAreRefused) {
  struct Case {
    const char* what;
    std::string row2;  // company 2's row of account 59000
    const char* how;   // what the refusal says of company 2's row; none when written
  };
  const Case cases[] = {
      {"the same row", account(2, 59000, "NET PROFIT", "PL", 1, 4, 3, "CR"), nullptr},
      {"a description of its own", account(2, 59000, "NET RESULT", "PL", 1, 4, 3, "CR"), nullptr},
      {"other layout flags", account(2, 59000, "NET PROFIT", "PL", 1, 3, 2, "CR"),
       "type \"PL\", flags 1,3,2, CR"},
      {"another type code", account(2, 59000, "NET PROFIT", "T", 1, 4, 3, "CR"),
       "type \"T\", flags 1,4,3, CR"},
      {"the other balance side", account(2, 59000, "NET PROFIT", "PL", 1, 4, 3, "DR"),
       "type \"PL\", flags 1,4,3, DR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir dir;
    const std::string sample = GL_EXAMPLES_DIR;
    // Group 10 of companies 1 and 2.
    std::string parameters = readFile(sample + "/A01_2025.CSV");
    const size_t members = parameters.find("02,03,00", parameters.find("Brantwick Group"));
    ASSERT_NE(members, std::string::npos);
    parameters.replace(members, 8, "01,02,00");
    writeFile("A01_2025.CSV", parameters);
    std::string chart = readFile(sample + "/B01_2025.CSV");
    const size_t row = chart.find("02,59000,");
    ASSERT_NE(row, std::string::npos);
    chart.replace(row, c.row2.size(), c.row2);
    writeFile("B01_2025.CSV", chart);
    writeFile("B02_2025.CSV", readFile(sample + "/B02_2025.CSV"));
    ASSERT_EQ(coretest::loadYear(2025), 0);
    coretest::chooseCompany(10);
    const std::string before = readFile(sample + "/B02_2025.CSV");
    writeFile("B04_2025.P&L", "the statement before\n");
    state().w_Date.assign("2025/06/30");
    state().w_Sub.assign("S");
    MQ_PROCESS(mq::core::c_B04, mq::core::c_Print, mq::core::kProfitAndLoss, 0, 0);
    // The whole units of the "PL" line of the statement just written, from
    // the description its last company gives it.
    auto netProfit = [](std::string_view description) {
      const std::string line = lineOf(readFile("B04_2025.P&L"), pad(description, 30));
      EXPECT_EQ(line.find('('), std::string::npos) << line;
      std::string figure = trimmed(valueAt(line, 4));
      figure.erase(std::remove(figure.begin(), figure.end(), ','), figure.end());
      return figure.empty() ? int64_t{-1} : int64_t{std::stoll(figure)};
    };
    auto profitAndLoss = [] {
      MQ_PROCESS(mq::core::c_B04, mq::core::c_Print, mq::core::kProfitAndLoss, 0, 0);
      return mq::returnCode();
    };
    if (c.how != nullptr) {
      EXPECT_EQ(mq::returnCode(), mq::core::code::statements::kMembersDiffer);
      EXPECT_EQ(mq::core::lastMessage(),
                "The statement of group 10 was not written: account 59000 differs between the "
                "members' charts, company 01 (type \"PL\", flags 1,4,3, CR), company 02 (" +
                    std::string(c.how) +
                    "); give it the same type code, layout flags and balance side in each of "
                    "them");
      EXPECT_EQ(readFile("B04_2025.P&L"), "the statement before\n");
      // Nothing was posted, and the balance sheet, where no account is laid
      // out differently, is written.
      EXPECT_EQ(coretest::commitYear(), 0);
      EXPECT_EQ(readFile("B02_2025.CSV"), before);
      coretest::chooseCompany(10);
      MQ_PROCESS(mq::core::c_B04, mq::core::c_Print, mq::core::kBalanceSheet, 0, 0);
      EXPECT_EQ(mq::returnCode(), 0) << mq::core::lastMessage();
      continue;
    }
    ASSERT_EQ(mq::returnCode(), 0) << mq::core::lastMessage();
    const int64_t group = netProfit(c.row2.substr(10, 30));
    // The group's result is its members' own results added, but for the
    // rounding: a statement rounds each account's balance to whole units,
    // the group's once the members' balances are added.
    coretest::chooseCompany(1);
    ASSERT_EQ(profitAndLoss(), 0);
    const int64_t first = netProfit("NET PROFIT");
    coretest::chooseCompany(2);
    ASSERT_EQ(profitAndLoss(), 0);
    const int64_t second = netProfit(c.row2.substr(10, 30));
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_NEAR(group, first + second, 5);
  }
}

// A journal row whose number fields do not stand as plain digits counts by
// the values it reads as, like the same row written plainly: the statements
// of the company and of the group, and the postings they make, are the same
// byte for byte.
TEST_F(Statements, RowWhoseNumbersAreNotPlainDigitsCountsAsTheValuesItReadsAs) {
  struct Case {
    const char* what;
    size_t column;      // where the change goes in the first row's image
    const char* odd;    // as the row stands
    const char* plain;  // the same values written plainly
  };
  // The first entry: company 02, debit account 11000.
  const size_t debit = state().B02_Record.column(4);
  const Case cases[] = {
      {"a company of a blank and a digit", 0, " 2", "02"},
      {"a debit account with a blank among its digits", debit, "11 00", "01100"},
  };
  auto statements = [&](size_t column, const char* text) {
    openYear();
    mq::Table& table = state().B02_Table;
    std::string image(table.rowImage(1));
    image.replace(column, std::string_view(text).size(), text);
    table.putImage(1, image);
    std::string printed;
    for (int64_t company : {2, 10}) {
      coretest::chooseCompany(company);
      for (const char* file : {"B04_2025.P&L", "B04_2025.TRD", "B04_2025.BAL"}) {
        const int64_t report = file[9] == 'P' ? 1 : file[9] == 'T' ? 2 : 3;
        EXPECT_EQ(run(report, "2025/06/30", "S", "2600"), 0);
        printed += readFile(file);
      }
    }
    // The postings, without the row changed.
    const std::string rows = journal();
    return printed + rows.substr(rows.find('\n') + 1);
  };
  for (const Case& c : cases) {
    EXPECT_EQ(statements(c.column, c.odd), statements(c.column, c.plain)) << c.what;
  }
}

// The balance of `acct` as a statement counts it, walked as written: every
// row of the journal, read in turn, once for every member place of
// n_Companies (from n_CpyIdx to 12) that holds its company; an account
// within n_StartAcctNo to n_EndAcctNo takes the value of a debit dated (as a
// text) on or before w_Date and gives up that of such a credit.
int64_t walkedBalance(int64_t acct) {
  mq::core::CoreState& s = state();
  if (acct < s.n_StartAcctNo.value() || acct > s.n_EndAcctNo.value()) return 0;
  int64_t balance = 0;
  for (int64_t row = 1; row <= s.B02_Table.ubound(); ++row) {
    if (s.B02_Table.rget(row) != mq::tab::OK) continue;
    const bool counted = mq::compareText(s.B02_TranDate.view(), s.w_Date.view()) <= 0;
    for (int64_t place = s.n_CpyIdx.value(); place <= mq::core::kMemberPlaces; ++place) {
      if (s.n_Companies[static_cast<size_t>(place)] != s.B02_Company.value() || !counted) continue;
      if (s.B02_DRAcctNo.value() == acct) balance += s.B02_Value.value();
      if (s.B02_CRAcctNo.value() == acct) balance -= s.B02_Value.value();
    }
  }
  return balance;
}

// Where the balances the statements print (cached from one to the next, and
// each worked out afresh) part from the walk, for every account of the
// chart in the range n_StartAcctNo to n_EndAcctNo, over the companies of the
// current system-parameter row and up to w_Date; "" where they do not.
std::string balancesApartFromTheWalk() {
  mq::core::CoreState& s = state();
  mq::core::X_LoadCompany_Array();
  std::set<int64_t> accounts;
  for (int64_t row = 1; row <= s.B01_Table.ubound(); ++row) {
    if (s.B01_Table.rget(row) == mq::tab::OK) accounts.insert(s.B01_AcctNo.value());
  }
  std::ostringstream apart;
  for (bool cached : {true, false}) {
    state().B04_Balances.options().cached = cached;
    for (int64_t acct : accounts) {
      const int64_t counted = s.B04_Balances.of(acct);
      const int64_t walked = walkedBalance(acct);
      if (counted != walked) {
        apart << (cached ? "cached" : "afresh") << " account " << acct << ": " << counted
              << " where the walk gives " << walked << "\n";
      }
    }
  }
  state().B04_Balances.options().cached = true;
  return apart.str();
}

// After a change of anything the balances depend on between a balance
// sheet and the next statement, that statement prints what a statement
// with nothing cached prints, and every balance cached is the walk's.
TEST_F(Statements, CachedBalancesAreThoseOfTheWalkOverTheJournal) {
  struct Case {
    const char* what;
    void (*between)();
    int64_t number;  // the company or group of the second statement
    const char* date;
    int64_t report;
  };
  const Case cases[] = {
      {"an entry saved",
       [] {
         auto& s = state();
         mq::core::freshEntry();
         s.B02_Company.setValue(2);
         s.B02_TranDate.assign("2025/03/01");
         s.B02_TranTime.assign("09:30:00");
         s.B02_DRAcctNo.setValue(11000);
         s.B02_CRAcctNo.setValue(30000);
         s.B02_Description.assign("More shares");
         s.w_B02_Value.assign("500.00");
         s.w_B02_FrankedAmt.assign("0");
         s.w_B02_ImputedCredit.assign("0");
         s.w_B02_SUnitPrice.assign("0");
         MQ_PROCESS(mq::core::c_B02, mq::core::c_Write, 0, 0, 0);
         ASSERT_EQ(mq::returnCode(), 0);
       },
       2, "2025/06/30", 3},
      {"an entry's value changed in its row",
       [] {
         MQ_PROCESS(mq::core::c_B02, mq::core::c_Read, 1, 0, 0);
         state().w_B02_Value.assign("12000.00");
         MQ_PROCESS(mq::core::c_B02, mq::core::c_Write, 1, 0, 0);
         ASSERT_EQ(mq::returnCode(), 0);
       },
       2, "2025/06/30", 3},
      {"an earlier date", [] {}, 2, "2024/08/01", 3},
      {"the group of both companies", [] {}, 10, "2025/06/30", 3},
      {"the other range", [] {}, 2, "2025/06/30", 1},
  };
  for (const Case& c : cases) {
    std::string printed[2];
    for (bool cached : {true, false}) {
      openYear();
      state().B04_Balances.options().cached = cached;
      coretest::chooseCompany(2);
      EXPECT_EQ(run(3), 0) << c.what;
      c.between();
      coretest::chooseCompany(c.number);
      EXPECT_EQ(run(c.report, c.date), 0) << c.what;
      printed[cached] = readFile(c.report == 3 ? "B04_2025.BAL" : "B04_2025.P&L");
      if (cached) {
        EXPECT_EQ(balancesApartFromTheWalk(), "") << c.what;
      }
    }
    state().B04_Balances.options().cached = true;
    EXPECT_EQ(printed[true], printed[false]) << c.what;
  }
}

// The journal of a year whose dates hold bytes above 0x7F (and 0x7F itself,
// the last byte below them): in every fifth line, one byte of the date, in
// the year, the month or the day, in turn. Such a byte orders before every
// digit, 0x7F after them.
std::string withOddDates(const std::string& journal) {
  struct Odd {
    size_t at;  // within the date
    char byte;
  };
  const Odd odds[] = {{5, '\xE9'}, {8, '\x80'}, {0, '\xFF'}, {6, '\x7F'}, {9, '\x81'}};
  std::string out;
  size_t n = 0;
  for (std::string line : coretest::linesOf(journal)) {
    // The date stands quoted after the company: columns 5 to 14.
    if (n % 5 == 0 && line.size() > 14) {
      const Odd& odd = odds[(n / 5) % std::size(odds)];
      line[4 + odd.at] = odd.byte;
    }
    ++n;
    out += line + "\n";
  }
  return out;
}

// Over every fixture year and the sample year, their dates made odd in
// places: for each company and group row, each statement's range and a few
// dates, the balances the statements print are those of the walk.
TEST(StatementBalances, AreThoseOfTheWalkWhereDatesHoldBytesAbove0x7F) {
  const std::string fixtures = GL_FIXTURES_DIR;
  const std::string years[] = {fixtures + "/core",    fixtures + "/eoy",   fixtures + "/maint",
                               fixtures + "/reports", fixtures + "/stmts", GL_EXAMPLES_DIR};
  for (const std::string& year : years) {
    SCOPED_TRACE(year);
    WorkDir dir;
    writeFile("A01_2025.CSV", readFile(year + "/A01_2025.CSV"));
    writeFile("B01_2025.CSV", readFile(year + "/B01_2025.CSV"));
    const std::string journal = readFile(year + "/B02_2025.CSV");
    const std::string odd = withOddDates(journal);
    ASSERT_NE(odd, journal);
    writeFile("B02_2025.CSV", odd);
    ASSERT_EQ(coretest::loadYear(2025), 0);
    mq::core::CoreState& s = state();
    std::vector<std::pair<int64_t, int64_t>> rows;  // kind and number
    for (int64_t row = 1; row <= s.A01_Table.ubound(); ++row) {
      s.A01_Table.rget(row);
      const int64_t kind = s.A01_ParameterNo.value();
      if (kind == mq::core::kCompanyRow || kind == mq::core::kGroupRow) {
        rows.push_back({kind, s.A01_Parameter.value()});
      }
    }
    ASSERT_FALSE(rows.empty());
    for (const auto& [kind, number] : rows) {
      ASSERT_NE(mq::core::mq_findParameters(kind, number), 0);
      for (const auto& [first, last] : {std::pair{10000, 39999}, std::pair{40000, 59999}}) {
        for (const char* date : {"2025/06/30", "2024/12/31", "2025/01/15"}) {
          s.n_StartAcctNo.setValue(first);
          s.n_EndAcctNo.setValue(last);
          s.w_Date.assign(date);
          EXPECT_EQ(balancesApartFromTheWalk(), "")
              << "row " << kind << "/" << number << ", accounts " << first << " to " << last
              << ", up to " << date;
        }
      }
    }
  }
}

TEST_F(Statements, RollUpPrintsControlAccountsWithTheirSubAccounts) {
  openYear();
  coretest::chooseCompany(2);
  ASSERT_EQ(run(3, "2025/06/30", "C"), 0);
  const std::string bal = readFile("B04_2025.BAL");
  EXPECT_EQ(bal, coretest::golden("stmts", "company2_rolled.BAL", bal));
  // 1,999.75 owed by Harlow and 1,500 by Quinn.
  EXPECT_EQ(trimmed(valueAt(lineOf(bal, "Trade Debtors"), 1)), "3,500");
  EXPECT_EQ(lineOf(bal, "Debtor - "), "");
  // Printed each by itself, the sub accounts show and the control account,
  // which has no entries of its own, does not.
  ASSERT_EQ(run(3, "2025/06/30", "S"), 0);
  const std::string separate = readFile("B04_2025.BAL");
  EXPECT_EQ(trimmed(valueAt(lineOf(separate, "Debtor - Harlow"), 1)), "2,000");
  EXPECT_EQ(lineOf(separate, "Trade Debtors"), "");
}

TEST_F(Statements, RollUpGoesToTheNextControlAccountInAccountOrder) {
  // A control account numbered before its sub accounts prints what is
  // waiting (nothing); the subs' sum goes to the next control account.
  const std::string chart = account(2, 10000, "Early control", "A ", 1, 1, 1, "DR", 99999) +
                            account(2, 10100, "Sub one", "A ", 1, 1, 1, "DR", 10000) +
                            account(2, 10200, "Sub two", "A ", 1, 1, 1, "DR", 10000) +
                            account(2, 10300, "Plain", "A ", 1, 1, 1, "DR") +
                            account(2, 10400, "Later control", "A ", 1, 1, 1, "DR", 99999) +
                            account(2, 10500, "Sub three", "A ", 1, 1, 1, "DR", 10400) +
                            account(2, 10800, "Other side", "Z ", 1, 1, 1, "DR");
  writeFile("A01_2025.CSV", fixtureFile("A01_2025.CSV"));
  writeFile("B01_2025.CSV", chart);
  writeFile("B02_2025.CSV", entry(2, "2024/08/01", "10:00:00", 10100, 10800, "a", "100.00") +
                                entry(2, "2024/08/01", "10:01:00", 10200, 10800, "b", "50.00") +
                                entry(2, "2024/08/01", "10:02:00", 10300, 10800, "c", "7.00") +
                                entry(2, "2024/08/01", "10:03:00", 10500, 10800, "d", "9.00"));
  ASSERT_EQ(coretest::loadYear(2025), 0);
  coretest::chooseCompany(2);
  ASSERT_EQ(run(3, "2025/06/30", "C"), 0);
  const std::string bal = readFile("B04_2025.BAL");
  EXPECT_EQ(lineOf(bal, "Early control"), "");
  EXPECT_EQ(lineOf(bal, "Sub "), "");
  EXPECT_EQ(trimmed(valueAt(lineOf(bal, "Plain"), 1)), "7");
  EXPECT_EQ(trimmed(valueAt(lineOf(bal, "Later control"), 1)), "150");
  // Sub three waits for a control account that never comes.
  EXPECT_EQ(coretest::linesOf(bal).size(), 5u);
}

TEST_F(Statements, MissingSpecialAccountsRefuseBeforeAnythingIsWritten) {
  struct Case {
    std::vector<int> removed;
    int64_t report;
    int64_t code;
  };
  const Case cases[] = {
      {{31000}, 1, 1}, {{31000}, 2, 1},        {{59000}, 1, 1},
      {{11500}, 1, 0}, {{11500}, 2, 2},        {{50000}, 2, 2},
      {{50200}, 2, 2}, {{31000, 11500}, 2, 1}, {{31000, 59000}, 3, 0},
  };
  for (const Case& c : cases) {
    WorkDir dir;
    std::string chart;
    for (const std::string& line : coretest::linesOf(fixtureFile("B01_2025.CSV"))) {
      bool drop = false;
      for (int acct : c.removed) drop = drop || line.rfind("02," + digits(acct, 5), 0) == 0;
      if (!drop) chart += line + "\n";
    }
    openYear("", &chart);
    coretest::chooseCompany(2);
    const std::string before = journal();
    EXPECT_EQ(run(c.report, "2025/06/30", "S", "2600"), c.code)
        << "report " << c.report << " without " << c.removed[0];
    if (c.code != 0) {
      EXPECT_FALSE(fileExists("B04_2025.P&L") || fileExists("B04_2025.TRD"));
      EXPECT_EQ(journal(), before);
    }
  }
}

TEST_F(Statements, WorkingDateThatIsNotADateAnswers99AndPostsNothing) {
  for (std::string_view date : {"2025/02/29", "20250630", "2025/13/01", ""}) {
    WorkDir dir;
    openYear();
    coretest::chooseCompany(2);
    const std::string before = journal();
    EXPECT_EQ(run(2, date, "S", "2600"), mq::core::code::statements::kInvalidDate) << date;
    EXPECT_EQ(run(1, date), mq::core::code::statements::kInvalidDate) << date;
    EXPECT_EQ(journal(), before);
    EXPECT_FALSE(fileExists("B04_2025.TRD"));
    EXPECT_FALSE(fileExists("B04_2025.P&L"));
  }
}

TEST_F(Statements, AnyOtherReportNumberIsTheBalanceSheet) {
  openYear();
  coretest::chooseCompany(2);
  ASSERT_EQ(run(3), 0);
  const std::string expected = readFile("B04_2025.BAL");
  for (int64_t report : {0, 7, -1}) {
    std::remove("B04_2025.BAL");
    ASSERT_EQ(run(report), 0);
    EXPECT_EQ(readFile("B04_2025.BAL"), expected) << report;
  }
  EXPECT_EQ(expected.substr(81, 14), "[B0400001-BAL]");
}

TEST_F(Statements, ProfitPostingReplacesItselfAndLeavesTheUsersEntries) {
  // A dividend the user paid out of retained profits at the same time of
  // day, and an entry of the system's own at another time.
  const std::string user =
      entry(2, "2025/06/30", "23:59:03", 31000, 11000, "Dividend paid", "100.00") +
      entry(2, "2025/06/30", "12:00:01", 31000, 11000, "Opening adjustment", "1.00", "System");
  openYear(user);
  coretest::chooseCompany(2);
  ASSERT_EQ(run(1), 0);
  ASSERT_EQ(run(1), 0);
  ASSERT_EQ(run(2, "2025/06/30", "S", "2600"), 0);
  EXPECT_EQ(entriesWith("Profit   ").size(), 1u);
  EXPECT_EQ(entriesWith("Dividend paid").size(), 1u);
  EXPECT_EQ(entriesWith("Opening adjustment").size(), 1u);
  EXPECT_EQ(entriesWith("Profit   ")[0].substr(70, 10), "   1400.00");
}

TEST_F(Statements, LossIsPostedToTheDebitOfRetainedProfits) {
  openYear(entry(2, "2025/03/01", "10:00:00", 51000, 11000, "Bonus", "1000.00"));
  coretest::chooseCompany(2);
  ASSERT_EQ(run(1), 0);
  const std::string pl = readFile("B04_2025.P&L");
  // A debit result on a credit line is bracketed.
  EXPECT_EQ(lineOf(pl, "NET PROFIT").substr(48, 11), "(      200)");
  const std::vector<std::string> loss = entriesWith("Loss    ");
  ASSERT_EQ(loss.size(), 1u);
  EXPECT_EQ(loss[0].substr(0, 30), "022025/06/3023:59:033100059000");
  EXPECT_EQ(loss[0].substr(70, 10), "    200.00");
}

TEST_F(Statements, ProfitOfZeroPostsNothingButRemovesTheEarlierPosting) {
  openYear();
  coretest::chooseCompany(2);
  ASSERT_EQ(run(1), 0);
  ASSERT_EQ(entriesWith("Profit   ").size(), 1u);
  // Taken at the start of the year, the result is nil.
  ASSERT_EQ(run(1, "2024/07/01"), 0);
  EXPECT_EQ(entriesWith("Profit   ").size(), 0u);
  EXPECT_EQ(entriesWith("Loss    ").size(), 0u);
}

// A balance sheet of one value account 10000 whose balance is `value`
// (negative: a credit), on the side `indicator`.
std::string oneAccountChart(std::string_view indicator) {
  return account(2, 10000, "Tested", "A ", 1, 1, 1, indicator) +
         account(2, 10001, "Other side", "Z ", 1, 1, 1, "DR") +
         account(2, 31000, "Retained", "PA", 1, 1, 1, "CR") +
         account(2, 59000, "Result", "PL", 1, 1, 1, "CR");
}

TEST_F(Statements, ValuesRoundToWholeUnitsAndBracketTheUnexpectedSide) {
  struct Case {
    std::string_view indicator;
    std::string_view amount;
    bool credit;
    std::string_view columns39to49;  // empty: no line
  };
  const Case cases[] = {
      {"DR", "1234.50", true, "(    1,235)"},
      {"DR", "1234.49", false, "     1,234 "},
      {"DR", "0.40", false, "         0 "},
      {"DR", "0.50", false, "         1 "},
      {"CR", "500.00", true, "       500 "},
      {"CR", "500.00", false, "(      500)"},
      // Ten million has no room in the nine columns: the leading digits go.
      {"DR", "9999999.99", false, "         0 "},
      {"DR", "0.00", false, ""},
  };
  for (const Case& c : cases) {
    WorkDir dir;
    const std::string chart = oneAccountChart(c.indicator);
    const std::string e = c.credit
                              ? entry(2, "2024/08/01", "10:00:00", 10001, 10000, "Test", c.amount)
                              : entry(2, "2024/08/01", "10:00:00", 10000, 10001, "Test", c.amount);
    writeFile("A01_2025.CSV", fixtureFile("A01_2025.CSV"));
    writeFile("B01_2025.CSV", chart);
    writeFile("B02_2025.CSV", e);
    ASSERT_EQ(coretest::loadYear(2025), 0);
    coretest::chooseCompany(2);
    ASSERT_EQ(run(3), 0);
    const std::string line = lineOf(readFile("B04_2025.BAL"), "Tested");
    if (c.columns39to49.empty()) {
      EXPECT_EQ(line, "") << c.amount;
    } else {
      ASSERT_EQ(line.size(), 80u);
      EXPECT_EQ(line.substr(38, 11), c.columns39to49) << c.indicator << " " << c.amount;
    }
  }
}

TEST_F(Statements, TotalsFeedTheNextLevelUntilAResetOfTheirOwnLevel) {
  const std::string chart = account(2, 10000, "Plant", "A ", 2, 1, 1, "DR") +
                            account(2, 10100, "Vehicles", "A ", 2, 1, 1, "DR") +
                            account(2, 10200, "Fixed assets", "T ", 1, 2, 1, "DR") +
                            account(2, 10300, "Same total, credit side", "T ", 1, 2, 1, "CR") +
                            account(2, 10400, "Reset", "C ", 1, 1, 1, "DR") +
                            account(2, 10500, "Stock", "A ", 2, 1, 1, "DR") +
                            account(2, 10600, "Current assets", "T ", 1, 2, 1, "DR") +
                            account(2, 10700, "All assets", "T ", 1, 3, 2, "DR") +
                            account(2, 10800, "Other side", "Z ", 1, 1, 1, "DR") +
                            account(2, 10900, "Level 0 total", "T ", 1, 4, 0, "DR");
  writeFile("A01_2025.CSV", fixtureFile("A01_2025.CSV"));
  writeFile("B01_2025.CSV", chart);
  writeFile("B02_2025.CSV", entry(2, "2024/08/01", "10:00:00", 10000, 10800, "a", "400.00") +
                                entry(2, "2024/08/01", "10:01:00", 10100, 10800, "b", "300.00") +
                                entry(2, "2024/08/01", "10:02:00", 10500, 10800, "c", "50.00"));
  ASSERT_EQ(coretest::loadYear(2025), 0);
  coretest::chooseCompany(2);
  ASSERT_EQ(run(3), 0);
  const std::vector<std::string> lines = coretest::linesOf(readFile("B04_2025.BAL"));
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[5], std::string(39, ' ') + "---------" + std::string(32, ' '));
  EXPECT_EQ(lines[6], pad("Fixed assets", 49) + "      700" + std::string(22, ' '));
  EXPECT_EQ(lines[8].substr(0, 23), "Same total, credit side");
  EXPECT_EQ(lines[8].substr(48, 11), "(      700)");
  // After the reset level 1 holds the stock alone; level 2 has taken both
  // printings of the first total and the current assets.
  EXPECT_EQ(valueAt(lines[11], 2), "       50");
  EXPECT_EQ(valueAt(lines[13], 3), "    1,450");
  EXPECT_EQ(lines[14], std::string(29, ' ') + "---------" + std::string(42, ' '));
  EXPECT_EQ(valueAt(lines[15], 4), "        0");
}

TEST_F(Statements, LayoutCodesOutOfRangeStayInsideTheLineAndTheTotals) {
  const std::string chart = account(2, 10000, "Normal", "A ", 1, 1, 1, "DR") +
                            account(2, 10100, "Far right value", "A ", 1, 9, 1, "DR") +
                            account(2, 10200, "Column zero", "A ", 0, 0, 1, "DR") +
                            account(2, 10300, "Odd level", "T ", 9, 2, 7, "DR") +
                            account(2, 10400, "Odd reset", "C ", 1, 1, 9, "DR") +
                            account(2, 10500, "Total", "T ", 1, 2, 1, "DR") +
                            account(2, 10600, "Top level", "T ", 1, 3, 4, "DR") +
                            account(2, 10800, "Other side", "Z ", 1, 1, 1, "DR");
  writeFile("A01_2025.CSV", fixtureFile("A01_2025.CSV"));
  writeFile("B01_2025.CSV", chart);
  writeFile("B02_2025.CSV", entry(2, "2024/08/01", "10:00:00", 10000, 10800, "a", "50.00") +
                                entry(2, "2024/08/01", "10:01:00", 10100, 10800, "b", "70.00") +
                                entry(2, "2024/08/01", "10:02:00", 10200, 10800, "c", "90.00"));
  ASSERT_EQ(coretest::loadYear(2025), 0);
  coretest::chooseCompany(2);
  ASSERT_EQ(run(3), 0);
  const std::string bal = readFile("B04_2025.BAL");
  for (const std::string& line : coretest::linesOf(bal)) EXPECT_EQ(line.size(), 80u) << line;
  // The values outside the four value columns print what fits and add to no
  // total; the odd level prints nothing of its own.
  EXPECT_EQ(lineOf(bal, "Far right value").substr(0, 15), "Far right value");
  EXPECT_EQ(lineOf(bal, "lumn zero").substr(0, 40),
            "lumn zero" + std::string(20, ' ') + "       90  ");
  EXPECT_EQ(lineOf(bal, "Odd level").substr(16, 9), "Odd level");
  EXPECT_EQ(trimmed(valueAt(lineOf(bal, "Odd level"), 2)), "0");
  EXPECT_EQ(trimmed(valueAt(lineOf(bal, "Total"), 2)), "50");
  EXPECT_EQ(trimmed(valueAt(lineOf(bal, "Top level"), 3)), "0");
}

TEST_F(Statements, NoAccountInRangeGivesOneHeadingBlock) {
  openYear();
  coretest::chooseCompany(2);
  // The run before leaves a pending totals line behind; it must not print.
  ASSERT_EQ(run(1), 0);
  // The module row covers no company, so nothing is in range.
  ASSERT_GT(mq::core::mq_findParameters(mq::core::kModuleRow, 2), 0);
  ASSERT_EQ(run(3), 0);
  const std::vector<std::string> lines = coretest::linesOf(readFile("B04_2025.BAL"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::string(80, '-'));
  EXPECT_EQ(lines[1], pad("[B0400001-BAL] 02 General Ledger", 71) + "PAGE 0001");
  EXPECT_EQ(lines[2], std::string(80, '-'));
}

TEST_F(Statements, LongStatementStartsNewPagesWithoutFormFeeds) {
  std::string chart;
  for (int i = 0; i < 60; ++i) chart += account(2, 10000 + i, "Heading", "X ", 1, 1, 1, "DR");
  chart += account(2, 31000, "Retained", "PA", 1, 1, 1, "CR") +
           account(2, 59000, "Result", "PL", 1, 1, 1, "CR");
  openYear("", &chart);
  coretest::chooseCompany(2);
  ASSERT_EQ(run(3), 0);
  const std::vector<std::string> lines = coretest::linesOf(readFile("B04_2025.BAL"));
  // 52 lines under the first heading, the other 8 under the second.
  ASSERT_EQ(lines.size(), 66u);
  EXPECT_EQ(lines[55], std::string(80, '-'));
  EXPECT_EQ(lines[56].substr(71), "PAGE 0002");
  for (const std::string& line : lines) EXPECT_EQ(line.find('\f'), std::string::npos);
}

TEST_F(Statements, FullJournalRefusesTheStatementAndChangesNothing) {
  // Company 3's entries fill the journal to `total` entries.
  auto filled = [](int total) {
    std::string extra;
    const int existing = static_cast<int>(coretest::linesOf(fixtureFile("B02_2025.CSV")).size());
    for (int i = existing; i < total; ++i) {
      char time[32];
      std::snprintf(time, sizeof time, "%02d:%02d:%02d", 10 + i / 3600, i / 60 % 60, i % 60);
      extra += entry(3, "2025/01/01", time, 11000, 40000, "Fill", "1.00");
    }
    return extra;
  };
  {
    openYear(filled(4095));
    coretest::chooseCompany(2);
    const std::string before = journal();
    EXPECT_EQ(run(1), 1);
    EXPECT_EQ(mq::core::lastMessage(),
              "B02_Table size has been exceeded: the statement posts its entries into the general "
              "journal, which holds at most 4,095 entries of all companies; nothing was posted or "
              "printed");
    EXPECT_EQ(run(2, "2025/06/30", "S", "2600"), 1);
    EXPECT_EQ(journal(), before);
    EXPECT_FALSE(fileExists("B04_2025.P&L"));
    EXPECT_FALSE(fileExists("B04_2025.TRD"));
  }
  {
    WorkDir dir;
    // Room for the profit entry, not for the two stock entries as well.
    openYear(filled(4094));
    coretest::chooseCompany(2);
    EXPECT_EQ(run(2, "2025/06/30", "S", "2600"), 1);
    EXPECT_EQ(run(1), 0);
    // The profit entry replaces itself, so it still fits a second time.
    EXPECT_EQ(run(1), 0);
    EXPECT_EQ(state().B02_Table.ubound(), 4095);
  }
}

// A statement whose file cannot be written answers 5, names the file and
// the reason, keeps the earlier statement and takes its own postings back:
// running it again once the fault is gone gives the same journal as a run
// that never failed.
TEST_F(Statements, StatementThatCannotBeWrittenAnswersFiveAndTakesItsPostingsBack) {
  openYear();
  coretest::chooseCompany(2);
  ASSERT_EQ(run(2, "2025/06/30", "S", "2600"), 0);
  const std::string trading = readFile("B04_2025.TRD");
  const std::string before = journal();
  // The profit and loss statement drawn up a day earlier replaces the
  // profit entry with one of that day: both statements change the journal.
  struct Case {
    int64_t report;
    const char* file;
    const char* date;
  } cases[] = {{1, "B04_2025.P&L", "2025/06/29"}, {2, "B04_2025.TRD", "2025/06/30"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A folder stands where the statement goes (the trading statement's
    // earlier file moved aside for it).
    ::rename(c.file, "kept");
    ASSERT_EQ(::mkdir(c.file, 0755), 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(run(c.report, c.date, "S", "2700"), 5);
    const std::string message = "The report was not written: cannot write ./" +
                                std::string(c.file) + ": it is not a regular file; ./" + c.file +
                                " is as it was";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), message + "\n");
    EXPECT_EQ(mq::core::lastMessage(), message);
    EXPECT_EQ(journal(), before);
    ::rmdir(c.file);
    ::rename("kept", c.file);
  }
  EXPECT_EQ(readFile("B04_2025.TRD"), trading);
  // The program goes on: with the folder gone the statement is written.
  ASSERT_EQ(run(1), 0);
  EXPECT_NE(readFile("B04_2025.P&L").find("NET PROFIT"), std::string::npos);
  EXPECT_EQ(entriesWith("Profit   ").size(), 1u);
}

}  // namespace
