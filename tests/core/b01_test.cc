// The chart of accounts program: reads, the walks over a company's
// accounts, saves and deletes with the control-account rules, and the
// requests that must be refused without changing anything.
#include <gtest/gtest.h>

#include "core/process.h"
#include "core/state.h"
#include "tests/core/maint_support.h"

namespace {

using mainttest::call;
using mq::core::c_B01;
using mq::core::c_Delete;
using mq::core::c_PreviousNext;
using mq::core::c_Read;
using mq::core::c_Start;
using mq::core::c_Write;
using mq::core::state;

class ChartTest : public ::testing::Test {
 protected:
  void SetUp() override { coretest::chooseCompany(2); }
  mainttest::FixtureYear year;
};

// Fills B01_Record with an account.
void fillAccount(int64_t acct, int64_t cntl, const char* type = "A ", const char* price = "") {
  mq::core::CoreState& s = state();
  s.B01_AcctNo.setValue(acct);
  s.B01_Description = "Account " + std::to_string(acct);
  s.B01_Flag1 = type;
  s.B01_BalanceIndicator = "DR";
  s.B01_CntlAcctNo.setValue(cntl);
  s.w_B01_UnitPrice = price;
}

// The accounts that a start and next requests with `accts` visit.
std::vector<int64_t> walk(int64_t accts) {
  std::vector<int64_t> out;
  if (call(c_B01, c_Start, 0, 0, accts) != 0) return out;
  while (call(c_B01, c_PreviousNext, 1, 0, accts) == 0) out.push_back(state().B01_AcctNo.value());
  return out;
}

// The (company, account) keys of the rows in use.
std::vector<std::string> keys() {
  std::vector<std::string> out;
  for (const std::string& row : mainttest::rowsInUse(c_B01)) out.push_back(row.substr(0, 7));
  return out;
}

TEST_F(ChartTest, ReadFillsTheRecordAndTheMirror) {
  ASSERT_EQ(call(c_B01, c_Read, 15), 0);
  EXPECT_EQ(state().B01_AcctNo.value(), 45000);
  EXPECT_EQ(state().w_B01_UnitPrice.str(), "0002.5000");
  EXPECT_EQ(call(c_B01, c_Read, 16), 10);
  EXPECT_EQ(call(c_B01, c_Read, 0), 23);
  EXPECT_EQ(state().B01_AcctNo.value(), 45000);
}

TEST_F(ChartTest, WalksVisitTheCompanysQualifyingAccounts) {
  EXPECT_EQ(walk(1),
            (std::vector<int64_t>{10000, 12000, 12100, 20000, 21000, 21500, 31000, 41000, 51000}));
  // Value accounts only: the control account and the heading are passed over.
  EXPECT_EQ(walk(0), (std::vector<int64_t>{10000, 12100, 21000, 21500, 31000, 41000, 51000}));
  // The walk ended on company 3's first row and came back to 51000.
  EXPECT_EQ(state().B01_Record_NO.value(), 9);
  EXPECT_EQ(state().B01_AcctNo.value(), 51000);
}

TEST_F(ChartTest, StartRowDependsOnTheAccountsFlag) {
  coretest::chooseCompany(3);
  EXPECT_EQ(state().B01_StartRecNo.value(), 10);  // the heading 10000
  ASSERT_EQ(call(c_B01, c_Start, 1, 0, 0), 0);
  EXPECT_EQ(state().B01_StartRecNo.value(), 11);  // the first value account
  EXPECT_EQ(state().B01_Record_NO.value(), 11);
  coretest::chooseCompany(7);  // a group has no accounts of its own
  EXPECT_EQ(call(c_B01, c_Start, 0, 0, 1), 10);
  EXPECT_EQ(state().B01_StartRecNo.value(), 11);
}

// The start passes over the rows of the companies before the current one,
// but reads every row whose company text is not plain digits: one that
// reads as the current company is its first row, wherever it stands.
TEST_F(ChartTest, StartReadsEveryRowThatMayBeTheCompanys) {
  mq::Table& chart = state().B01_Table;
  const std::string company3(chart.rowImage(10));
  ASSERT_EQ(company3.substr(0, 2), "03");
  struct Case {
    const char* name;
    int64_t row;  // the row given company text `text`
    const char* text;
    int64_t start;  // where the start then finds company 3
  };
  const Case cases[] = {
      {"rows as saved", 0, "", 10},
      {"a row before every other reading as company 3", 1, " 3", 1},
      {"a row before every other reading as company 0", 1, " 0", 10},
      {"company 2's last row reading as company 3", 9, "3 ", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string saved;
    if (c.row > 0) {
      saved = chart.rowImage(c.row);
      std::string image = saved;
      image.replace(0, 2, c.text);
      chart.putImage(c.row, image);
    }
    coretest::chooseCompany(3);
    EXPECT_EQ(state().B01_StartRecNo.value(), c.start);
    EXPECT_EQ(state().B01_Record_NO.value(), c.start - 1);  // a start with step 0
    EXPECT_EQ(state().B01_Company.value(), 3);
    if (c.row > 0) chart.putImage(c.row, saved);
  }
}

TEST_F(ChartTest, SavesThatAreTaken) {
  struct Case {
    const char* what;
    int64_t acct, cntl, recNo;
  } cases[] = {
      {"ordinary account", 11000, 0, 0},
      {"sub account of a control account", 12200, 12000, 0},
      {"control account", 13000, 99999, 0},
      {"control-account field from 59999 up", 14000, 60000, 0},
      {"control account kept as one", 12000, 99999, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mainttest::FixtureYear fresh;
    coretest::chooseCompany(2);
    if (c.recNo != 0) call(c_B01, c_Read, c.recNo);
    fillAccount(c.acct, c.cntl, "A ", "1.5");
    state().B01_Company.setValue(3);  // the save takes the current company
    ASSERT_EQ(call(c_B01, c_Write, c.recNo), 0);
    std::vector<std::string> k = keys();
    EXPECT_EQ(k.size(), c.recNo == 0 ? 16u : 15u);
    EXPECT_TRUE(std::is_sorted(k.begin(), k.end()));
    bool found = false;
    for (const std::string& row : mainttest::rowsInUse(c_B01)) {
      if (row.substr(0, 7) != "02" + std::to_string(c.acct)) continue;
      found = true;
      EXPECT_EQ(row.substr(44, 5), coretest::digits(c.cntl, 5));
      EXPECT_EQ(row.substr(52, 9), "0001.5000");
    }
    EXPECT_TRUE(found);
  }
}

TEST_F(ChartTest, RefusedSavesChangeNothing) {
  struct Case {
    const char* what;
    int64_t row;  // read before the save, and saved over (0: new)
    int64_t acct, cntl;
    const char* price;
    int64_t code;
  } cases[] = {
      {"control account with sub accounts made ordinary", 2, 12000, 0, "", 42},
      {"sub account of an ordinary account", 0, 12300, 10000, "", 43},
      {"sub account of a missing account", 0, 12300, 19000, "", 43},
      {"sub account of another company's control account", 0, 12300, 11000, "", 43},
      {"unit price with too many digits", 0, 12300, 0, "10000", 56},
      {"unit price with too many places", 0, 12300, 0, ".00001", 56},
      {"overwrite past the rows in use", 16, 12300, 0, "", 23},
      {"overwrite of a negative row", -1, 12300, 0, "", 23},
  };
  const std::string before = mainttest::tablesImage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.row > 0) call(c_B01, c_Read, c.row);
    fillAccount(c.acct, c.cntl, "A ", c.price);
    EXPECT_EQ(call(c_B01, c_Write, c.row), c.code);
    EXPECT_EQ(mainttest::tablesImage(), before);
    // The caller's record comes back as it was given.
    EXPECT_EQ(state().B01_AcctNo.value(), c.acct);
    EXPECT_EQ(state().B01_CntlAcctNo.value(), c.cntl);
  }
}

TEST_F(ChartTest, Deletes) {
  struct Case {
    const char* what;
    int64_t row, code;
    int64_t acctAfter;  // B01_AcctNo after the request
  } cases[] = {
      {"account without entries", 6, 0, 99999},
      {"account used by an entry's debit", 3, 40, 12100},
      {"account used by an entry's credit", 8, 40, 41000},
      {"control account with a sub account", 2, 41, 12100},
      {"row never saved", 0, 23, 99999},
      {"past the rows in use", 16, 23, 99999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mainttest::FixtureYear fresh;
    coretest::chooseCompany(2);
    const std::string before = mainttest::tablesImage();
    if (c.row > 0 && c.row <= 15) {
      ASSERT_EQ(call(c_B01, c_Read, c.row), 0);
    } else {
      state().B01_AcctNo.setValue(99999);
    }
    EXPECT_EQ(call(c_B01, c_Delete, c.row), c.code);
    EXPECT_EQ(state().B01_AcctNo.value(), c.acctAfter);
    if (c.code == 0) {
      EXPECT_EQ(state().B01_Table.ubound(), 14);
      EXPECT_EQ(state().B01_Table.rowImage(15).substr(0, 7), "9999999");
      std::vector<std::string> k = keys();
      EXPECT_TRUE(std::is_sorted(k.begin(), k.end()));
    } else {
      EXPECT_EQ(mainttest::tablesImage(), before);
    }
  }
}

TEST_F(ChartTest, AccountUsedOnlyByAnotherCompanysEntriesCanGo) {
  coretest::chooseCompany(5);
  ASSERT_EQ(call(c_B01, c_Read, 14), 0);  // company 5's 40000; company 3 posts to its own
  EXPECT_EQ(call(c_B01, c_Delete, 14), 0);
}

TEST_F(ChartTest, FullChartRefusesTheSaveAndGoesOn) {
  std::string file;
  for (int n = 0; n < 1023; ++n) file += coretest::chartLine(2, 10000 + n, "Filler", "A ");
  coretest::writeFile("B01_2025.CSV", file);
  ASSERT_EQ(coretest::loadYear(2025), 0);
  coretest::chooseCompany(2);
  ASSERT_EQ(state().B01_Table.ubound(), 1023);
  fillAccount(50000, 0);
  const std::string before = mainttest::tablesImage();
  testing::internal::CaptureStdout();
  EXPECT_EQ(call(c_B01, c_Write, 0), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "B01_Table size has been exceeded: the chart of accounts holds at most 1,023 accounts "
            "of all companies; this account was not saved\n");
  EXPECT_EQ(mainttest::tablesImage(), before);
  EXPECT_EQ(state().B01_AcctNo.value(), 50000);
  // Once a row is free the same account is taken.
  ASSERT_EQ(call(c_B01, c_Read, 1023), 0);
  ASSERT_EQ(call(c_B01, c_Delete, 1023), 0);
  fillAccount(50000, 0);
  EXPECT_EQ(call(c_B01, c_Write, 0), 0);
  EXPECT_EQ(state().B01_Table.ubound(), 1023);
}

}  // namespace
