// The system parameters program: reads, the walk over company and group
// rows, saves and deletes with their checks, and the requests that must be
// refused without changing anything.
#include <gtest/gtest.h>

#include "core/process.h"
#include "core/state.h"
#include "tests/core/maint_support.h"

namespace {

using mainttest::call;
using mq::core::c_A01;
using mq::core::c_Delete;
using mq::core::c_PreviousNext;
using mq::core::c_Read;
using mq::core::c_Start;
using mq::core::c_Write;
using mq::core::state;

// Tests the system parameters program through `mainttest::call`, each on the fixture year: reads,
// the start-and-step walk, saves, deletes and the return code of each request. Rows are checked by
// their four-character keys, two digits of kind then two of number, so "0205" is company 5 and
// "0307" group 7. Every refused request is checked against a full image of the tables taken before
// it, so any change, even a partial one, fails the test. Cases that change the tables each build a
// fresh fixture year, while refused saves share one, since none of them may change it.
class ParametersTest : public ::testing::Test {
 protected:
  mainttest::FixtureYear year;
};

// Fills A01_Record with a row of `kind` and `number` and the given members.
void fillRow(int64_t kind, int64_t number, std::vector<int64_t> members = {}, int64_t gst = 0,
             const char* price = "") {
  mq::core::CoreState& s = state();
  s.A01_ParameterNo.setValue(kind);
  s.A01_Parameter.setValue(number);
  s.A01_Description = "Row " + std::to_string(number);
  s.A01_GSTAccount.setValue(gst);
  s.w_A01_UnitPrice = price;
  const std::vector<mq::Item*>& fields = s.A01_Record.fields();
  // The twelve member numbers start at the record's ninth field; members past those given become
  // 0, so a shorter list clears what an earlier row left.
  for (size_t i = 0; i < 12; ++i) {
    static_cast<mq::Number*>(fields[8 + i])->setValue(i < members.size() ? members[i] : 0);
  }
}

// The keys (kind and number) of the rows in use, as their row images begin.
std::vector<std::string> keys() {
  std::vector<std::string> out;
  // A row image begins with kind and number, two digits each, so its first four characters are the
  // row's key.
  for (const std::string& row : mainttest::rowsInUse(c_A01)) out.push_back(row.substr(0, 4));
  return out;
}

TEST_F(ParametersTest, ReadFillsTheRecordAndTheMirror) {
  ASSERT_EQ(call(c_A01, c_Read, 3), 0);
  mq::core::CoreState& s = state();
  EXPECT_EQ(s.A01_Record_NO.value(), 3);
  EXPECT_EQ(s.A01_Description.trimmed(), "Alpha Trading");
  EXPECT_EQ(s.A01_GSTAccount.value(), 21500);
  EXPECT_EQ(s.w_A01_UnitPrice.str(), "0012.5000");
}

TEST_F(ParametersTest, ReadOutsideTheRowsInUseLeavesTheRecord) {
  struct Case {
    int64_t row, code;
  } cases[] = {{7, 10}, {99, 10}, {0, 23}, {-2, 23}};
  ASSERT_EQ(call(c_A01, c_Read, 4), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(call(c_A01, c_Read, c.row), c.code);
    EXPECT_EQ(state().A01_Record_NO.value(), c.row);
    EXPECT_EQ(state().A01_Description.trimmed(), "Beta Holdings");
  }
}

TEST_F(ParametersTest, WalkVisitsCompanyAndGroupRowsInKeyOrder) {
  mq::core::CoreState& s = state();
  ASSERT_EQ(call(c_A01, c_Start, 0), 0);
  // The first company row is row 3, after the two module rows; the record number stops one short,
  // so that step 1 reads row 3 first.
  EXPECT_EQ(s.A01_StartRecNo.value(), 3);
  EXPECT_EQ(s.A01_Record_NO.value(), 2);
  std::vector<int64_t> numbers;
  while (call(c_A01, c_PreviousNext, 1) == 0) numbers.push_back(s.A01_Parameter.value());
  EXPECT_EQ(numbers, (std::vector<int64_t>{2, 3, 5, 7}));
  // After the last read, row 6, the failing step still moved the record number on to 7.
  EXPECT_EQ(s.A01_Record_NO.value(), 7);
  // Previous from the first company row passes the module rows and stops at
  // row 0 with the module row read last.
  ASSERT_EQ(call(c_A01, c_Start, 1), 0);
  EXPECT_EQ(s.A01_Record_NO.value(), 3);
  EXPECT_EQ(call(c_A01, c_PreviousNext, -1), 10);
  EXPECT_EQ(s.A01_Record_NO.value(), 0);
  EXPECT_EQ(s.A01_Description.trimmed(), "System");
  EXPECT_EQ(call(c_A01, c_PreviousNext, 0), 10);
}

TEST_F(ParametersTest, StartWithoutCompanyRows) {
  coretest::writeFile("A01_2025.CSV", "");
  coretest::loadYear(2025);
  mq::core::CoreState& s = state();
  s.A01_StartRecNo.setValue(4);
  EXPECT_EQ(call(c_A01, c_Start, 0), 10);
  // With no company rows Start answers 10 and keeps the earlier start row.
  EXPECT_EQ(s.A01_StartRecNo.value(), 4);
  EXPECT_EQ(s.A01_Record_NO.value(), 1);
  EXPECT_EQ(call(c_A01, c_PreviousNext, 1), 10);
}

TEST_F(ParametersTest, SavesThatAreTaken) {
  struct Case {
    const char* what;
    int64_t kind, number;
    std::vector<int64_t> members;
    int64_t gst;
    std::vector<std::string> keys;
  } cases[] = {
      {"module row", 1, 3, {}, 0, {"0101", "0102", "0103", "0202", "0203", "0205", "0307"}},
      {"company without GST account",
       2,
       4,
       {4},
       0,
       {"0101", "0102", "0202", "0203", "0204", "0205", "0307"}},
      {"GST account of another company",
       2,
       4,
       {4},
       41000,
       {"0101", "0102", "0202", "0203", "0204", "0205", "0307"}},
      {"GST account from 59999 up is not looked up",
       2,
       9,
       {9},
       60000,
       {"0101", "0102", "0202", "0203", "0205", "0209", "0307"}},
      {"group of existing companies",
       3,
       8,
       {2, 0, 5},
       0,
       {"0101", "0102", "0202", "0203", "0205", "0307", "0308"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mainttest::FixtureYear fresh;
    fillRow(c.kind, c.number, c.members, c.gst, "3.5");
    ASSERT_EQ(call(c_A01, c_Write, 0), 0);
    EXPECT_EQ(keys(), c.keys);
  }
}

TEST_F(ParametersTest, NewRowTakesItsUnitPriceAndNoStoredPassword) {
  // Company 4 sorts after 0202 and 0203, so the new row is row 5; "3.5" comes back in the price's
  // picture as 0003.5000.
  fillRow(2, 4, {4}, 0, "3.5");
  // The stored password of a new row is never taken from the record.
  state().A01_StoredForm = "$y$stale";
  ASSERT_EQ(call(c_A01, c_Write, 0), 0);
  ASSERT_EQ(call(c_A01, c_Read, 5), 0);
  EXPECT_EQ(state().A01_Parameter.value(), 4);
  EXPECT_EQ(state().w_A01_UnitPrice.str(), "0003.5000");
  EXPECT_EQ(state().A01_StoredForm.trimmed(), "");
}

TEST_F(ParametersTest, OverwriteStaysInPlace) {
  ASSERT_EQ(call(c_A01, c_Read, 4), 0);
  state().A01_Description = "Beta Renamed";
  state().w_A01_UnitPrice = "7.25";
  ASSERT_EQ(call(c_A01, c_Write, 4), 0);
  EXPECT_EQ(state().A01_Record_NO.value(), 4);
  ASSERT_EQ(call(c_A01, c_Read, 4), 0);
  EXPECT_EQ(state().A01_Description.trimmed(), "Beta Renamed");
  EXPECT_EQ(state().w_A01_UnitPrice.str(), "0007.2500");
}

TEST_F(ParametersTest, OverwriteKeepsTheRowsStoredPassword) {
  const std::string stored = "$y$j9T$abcdefgh$ijklmnopqrstuvwxyz";
  coretest::writeFile("A01_2025.CSV", coretest::parameterLine(1, 2, "General Ledger", stored));
  ASSERT_EQ(coretest::loadYear(2025), 0);
  ASSERT_EQ(call(c_A01, c_Read, 1), 0);
  // An empty stored form in the record must not clear the row's own.
  state().A01_StoredForm = "";  // whatever the record holds, the row keeps its own
  state().A01_Description = "Ledger";
  ASSERT_EQ(call(c_A01, c_Write, 1), 0);
  // The row image holds the description from byte 4 and the stored password from byte 94.
  const std::string row(state().A01_Table.rowImage(1));
  EXPECT_EQ(row.substr(4, 6), "Ledger");
  EXPECT_EQ(row.substr(94, stored.size()), stored);
}

TEST_F(ParametersTest, RefusedSavesChangeNothing) {
  struct Case {
    const char* what;
    int64_t kind, number;
    std::vector<int64_t> members;
    int64_t gst;
    const char* price;
    int64_t recNo, code;
  } cases[] = {
      {"GST account that no chart holds", 2, 4, {4}, 30000, "", 0, 32},
      {"GST account that is a control account", 2, 4, {4}, 12000, "", 0, 32},
      {"group member without company row", 3, 8, {3, 4}, 0, "", 0, 33},
      {"group without members", 3, 8, {}, 0, "", 0, 33},
      {"group numbered as a company", 3, 5, {3}, 0, "", 0, 34},
      {"unit price with too many digits", 2, 4, {4}, 0, "12345.0", 0, 56},
      {"unit price with too many places", 2, 4, {4}, 0, "1.23456", 0, 56},
      {"overwrite of a row never saved", 2, 4, {4}, 0, "", -1, 23},
      {"overwrite past the rows in use", 2, 4, {4}, 0, "", 7, 23},
  };
  const std::string before = mainttest::tablesImage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fillRow(c.kind, c.number, c.members, c.gst, c.price);
    EXPECT_EQ(call(c_A01, c_Write, c.recNo), c.code);
    EXPECT_EQ(mainttest::tablesImage(), before);
  }
}

TEST_F(ParametersTest, RefusedSaveGivesTheRecordBackAsGiven) {
  fillRow(3, 8, {3, 4});
  state().A01_Description = "New group";
  // A refused save leaves the record as it was given, members too.
  ASSERT_EQ(call(c_A01, c_Write, 0), 33);
  EXPECT_EQ(state().A01_ParameterNo.value(), 3);
  EXPECT_EQ(state().A01_Parameter.value(), 8);
  EXPECT_EQ(state().A01_Description.trimmed(), "New group");
  EXPECT_EQ(state().A01_Company02.value(), 4);
}

TEST_F(ParametersTest, Deletes) {
  struct Case {
    const char* what;
    int64_t row, code;
    std::vector<std::string> keys;
  } cases[] = {
      {"module row", 1, 0, {"0102", "0202", "0203", "0205", "0307"}},
      {"group row", 6, 0, {"0101", "0102", "0202", "0203", "0205"}},
      {"company with accounts", 3, 30, {"0101", "0102", "0202", "0203", "0205", "0307"}},
      {"company with accounts in a group", 4, 30, {"0101", "0102", "0202", "0203", "0205", "0307"}},
      {"row never saved", 0, 23, {"0101", "0102", "0202", "0203", "0205", "0307"}},
      {"past the rows in use", 7, 23, {"0101", "0102", "0202", "0203", "0205", "0307"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mainttest::FixtureYear fresh;
    const std::string before = mainttest::tablesImage();
    // The row is read first, as a delete follows a read; a failing read leaves the record as it
    // was.
    call(c_A01, c_Read, c.row);
    EXPECT_EQ(call(c_A01, c_Delete, c.row), c.code);
    EXPECT_EQ(keys(), c.keys);
    if (c.code != 0) {
      EXPECT_EQ(mainttest::tablesImage(), before);
    }
  }
}

TEST_F(ParametersTest, DeleteOfACompanyThatAGroupListsGives31) {
  // Company 5 without accounts, still a member of group 7.
  coretest::writeFile("B01_2025.CSV", "");
  coretest::loadYear(2025);
  const std::string before = mainttest::tablesImage();
  ASSERT_EQ(call(c_A01, c_Read, 5), 0);
  EXPECT_EQ(call(c_A01, c_Delete, 5), 31);
  EXPECT_EQ(mainttest::tablesImage(), before);
  EXPECT_EQ(state().A01_Parameter.value(), 5);
  // Company 2 belongs to no group.
  ASSERT_EQ(call(c_A01, c_Read, 3), 0);
  EXPECT_EQ(call(c_A01, c_Delete, 3), 0);
  EXPECT_EQ(keys(), (std::vector<std::string>{"0101", "0102", "0203", "0205", "0307"}));
  // The deleted row's image stays just past the rows in use, and the next
  // insert takes its place.
  EXPECT_EQ(state().A01_Table.rowImage(6).substr(0, 4), "9999");
  fillRow(2, 4, {4});
  ASSERT_EQ(call(c_A01, c_Write, 0), 0);
  // The insert of company 4 takes row 6 back and the keys stay in order.
  EXPECT_EQ(keys(), (std::vector<std::string>{"0101", "0102", "0203", "0204", "0205", "0307"}));
}

TEST_F(ParametersTest, FullTableRefusesTheSaveAndGoesOn) {
  std::string file;
  // 98 company rows fill the table, whose capacity is 98 rows.
  for (int64_t n = 1; n <= 98; ++n) {
    file +=
        coretest::parameterLine(2, n, "Company " + std::to_string(n), "", {static_cast<int>(n)});
  }
  coretest::writeFile("A01_2025.CSV", file);
  ASSERT_EQ(coretest::loadYear(2025), 0);
  ASSERT_EQ(state().A01_Table.ubound(), 98);
  fillRow(1, 1);
  state().A01_Record_NO.setValue(42);
  const std::string before = mainttest::tablesImage();
  testing::internal::CaptureStdout();
  // Code 1 means the save was refused because the table is full; the message goes to standard
  // output, and the tables and record are left as they were.
  EXPECT_EQ(call(c_A01, c_Write, 0), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "A01_Table size has been exceeded: the system parameters hold at most 98 rows; this "
            "row was not saved\n");
  EXPECT_EQ(mainttest::tablesImage(), before);
  EXPECT_EQ(state().A01_ParameterNo.value(), 1);
  EXPECT_EQ(state().A01_Record_NO.value(), 42);
  // With one row fewer the same save is taken.
  ASSERT_EQ(call(c_A01, c_Read, 98), 0);
  // Deleting row 98 frees one row, so the same save fits again and the table is back at 98 rows.
  ASSERT_EQ(call(c_A01, c_Delete, 98), 0);
  fillRow(1, 1);
  EXPECT_EQ(call(c_A01, c_Write, 0), 0);
  EXPECT_EQ(state().A01_Table.ubound(), 98);
}

}  // namespace
