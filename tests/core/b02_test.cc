// The general journal program: reads and walks over a company's entries,
// saves with the GST split and the control-account fields, deletes, and the
// requests that must be refused without changing anything.
#include <gtest/gtest.h>

#include "core/process.h"
#include "core/state.h"
#include "tests/core/maint_support.h"

namespace {

using mainttest::call;
using mainttest::Entry;
using mainttest::fillEntry;
using mq::core::c_B02;
using mq::core::c_Delete;
using mq::core::c_PreviousNext;
using mq::core::c_Read;
using mq::core::c_Start;
using mq::core::c_Write;
using mq::core::state;

class JournalTest : public ::testing::Test {
 protected:
  void SetUp() override { coretest::chooseCompany(2); }
  mainttest::FixtureYear year;
};

// Saves `e` as a new entry and answers RETURN_CODE.
int64_t saveNew(const Entry& e, int64_t gst = 0) {
  fillEntry(e);
  // Record number 0 asks for a new row; the fourth argument is the GST flag, which splits a new
  // entry into a main row and a GST row.
  return call(c_B02, c_Write, 0, gst);
}

// The entries of the current company in walk order, as (debit, credit,
// value text, description).
struct Walked {
  // The defaulted equality lets EXPECT_EQ compare whole walks element by element and print where
  // they differ.
  int64_t dr, cr;
  std::string value, description;
  bool operator==(const Walked&) const = default;
};
std::vector<Walked> walkCompany() {
  std::vector<Walked> out;
  // A start with step 0 leaves the record number one before the company's first entry (0 for
  // company 2), so the first next request below reads that entry. A company without entries
  // answers 10 and gives an empty walk.
  if (call(c_B02, c_Start, 0) != 0) return out;
  // Each next request answers 0 while it lands on one of the current company's entries and 10 once
  // it leaves them.
  while (call(c_B02, c_PreviousNext, 1) == 0) {
    mq::core::CoreState& s = state();
    out.push_back({s.B02_DRAcctNo.value(), s.B02_CRAcctNo.value(), s.w_B02_Value.str(),
                   std::string(s.B02_Description.trimmed())});
  }
  return out;
}

TEST_F(JournalTest, ReadFillsTheRecordAndTheMirrors) {
  // The text mirrors keep the field widths even for zero: the franked amount shows as "    .00" in
  // 7 columns and the unit price as "    .0000" in 9.
  ASSERT_EQ(call(c_B02, c_Read, 3), 0);
  mq::core::CoreState& s = state();
  EXPECT_EQ(s.B02_Record_NO.value(), 3);
  EXPECT_EQ(s.B02_DRAcctNo.value(), 12100);
  EXPECT_EQ(s.w_B02_Value.str(), "     55.00");
  EXPECT_EQ(s.w_B02_FrankedAmt.str(), "    .00");
  EXPECT_EQ(s.w_B02_SUnitPrice.str(), "    .0000");
}

// Rows 5 and 4096 lie past the 4 rows in use and answer 10; rows 0 and -1 answer 23. Either way
// the record number takes the requested row, while the other fields keep row 2's entry, whose
// debit is 51000.
TEST_F(JournalTest, ReadOutsideTheRowsInUseLeavesTheRecord) {
  struct Case {
    int64_t row, code;
  } cases[] = {{5, 10}, {4096, 10}, {0, 23}, {-1, 23}};
  ASSERT_EQ(call(c_B02, c_Read, 2), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(call(c_B02, c_Read, c.row), c.code);
    EXPECT_EQ(state().B02_Record_NO.value(), c.row);
    EXPECT_EQ(state().B02_DRAcctNo.value(), 51000);
  }
}

TEST_F(JournalTest, StartAndNextWalkTheCompanysEntriesInKeyOrder) {
  std::vector<Walked> expected = {{10000, 41000, "    100.00", "Opening sale"},
                                  {51000, 21000, "    250.00", "Stock purchase"},
                                  {12100, 41000, "     55.00", "Credit sale"}};
  EXPECT_EQ(walkCompany(), expected);
  // Company 2's entries begin in row 1, so the start remembers 1.
  EXPECT_EQ(state().B02_StartRecNo.value(), 1);
}

TEST_F(JournalTest, WalkEndsAtEitherEndAndAtAnotherCompany) {
  mq::core::CoreState& s = state();
  // Company 2's first entry is row 1: start before it leaves row 0.
  ASSERT_EQ(call(c_B02, c_Start, 0), 0);
  EXPECT_EQ(s.B02_Record_NO.value(), 0);
  // A previous request from row 0 steps to -1 and answers 10.
  EXPECT_EQ(call(c_B02, c_PreviousNext, -1), 10);
  EXPECT_EQ(s.B02_Record_NO.value(), -1);
  // From company 2's last entry the next row is company 3's: back on row 3.
  ASSERT_EQ(call(c_B02, c_Read, 3), 0);
  // Row 4 belongs to company 3, so the request answers 10 and puts the record number back on row 3
  // with that entry still in the record.
  EXPECT_EQ(call(c_B02, c_PreviousNext, 1), 10);
  EXPECT_EQ(s.B02_Record_NO.value(), 3);
  EXPECT_EQ(s.B02_Description.trimmed(), "Credit sale");
  // Company 3's entry stands in the table's last row: next goes one past it
  // and the previous request returns the same entry.
  coretest::chooseCompany(3);
  ASSERT_EQ(call(c_B02, c_Start, 1), 0);
  // A start with step 1 reads the first entry itself, here row 4, which is also the last row in
  // use.
  EXPECT_EQ(s.B02_Record_NO.value(), 4);
  EXPECT_EQ(call(c_B02, c_PreviousNext, 1), 10);
  EXPECT_EQ(s.B02_Record_NO.value(), 5);
  EXPECT_EQ(call(c_B02, c_PreviousNext, -1), 0);
  EXPECT_EQ(s.B02_Record_NO.value(), 4);
  // Step 0 moves nowhere and answers 10.
  EXPECT_EQ(call(c_B02, c_PreviousNext, 0), 10);
}

TEST_F(JournalTest, StartFindsNothingForACompanyWithoutEntries) {
  coretest::chooseCompany(5);
  // The preset 7 shows that a failed start leaves the remembered start row alone.
  state().B02_StartRecNo.setValue(7);
  EXPECT_EQ(call(c_B02, c_Start, 0), 10);
  EXPECT_EQ(state().B02_StartRecNo.value(), 7);
}

TEST_F(JournalTest, NewEntryIsInsertedInKeyOrderForTheCurrentCompany) {
  Entry e;
  e.date = "2024/07/10";
  // The row key below still begins "02": the company field is overwritten from the current
  // company. The date 2024/07/10 sorts after company 2's first entry, so the new row lands second
  // and the table grows from 4 to 5 rows.
  state().B02_Company.setValue(5);  // the save takes the current company
  ASSERT_EQ(saveNew(e), 0);
  EXPECT_EQ(state().B02_Table.ubound(), 5);
  std::vector<std::string> rows = mainttest::rowsInUse(c_B02);
  EXPECT_EQ(rows[1].substr(0, 20), "022024/07/1010:00:00");
  EXPECT_EQ(rows[1].substr(70, 10), "    100.00");
  // Rows stay in key order.
  for (size_t i = 1; i < rows.size(); ++i)
    EXPECT_LT(rows[i - 1].substr(0, 20), rows[i].substr(0, 20));
}

TEST_F(JournalTest, OverwriteStaysInPlaceWithoutSorting) {
  ASSERT_EQ(call(c_B02, c_Read, 1), 0);
  // The row keeps its place in row 1 even though its date now sorts after the rest of company 2's
  // entries.
  state().B02_TranDate = "2024/12/31";  // a changed key is not re-sorted
  // "75.5" is stored right-aligned in 10 columns with two places.
  state().w_B02_Value = "75.5";
  ASSERT_EQ(call(c_B02, c_Write, 1), 0);
  std::vector<std::string> rows = mainttest::rowsInUse(c_B02);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].substr(0, 12), "022024/12/31");
  EXPECT_EQ(rows[0].substr(70, 10), "     75.50");
  EXPECT_EQ(state().B02_Record_NO.value(), 1);
}

TEST_F(JournalTest, GSTSplitMakesTwoEntries) {
  struct Case {
    const char* value;
    int64_t dr, cr;
    const char* mainValue;
    const char* gstValue;
    int64_t gstDr, gstCr;
  } cases[] = {
      {"100.00", 10000, 41000, "     90.91", "      9.09", 10000, 21500},
      {"110.00", 10000, 41000, "    100.00", "     10.00", 10000, 21500},
      {"0.06", 10000, 41000, "       .05", "       .01", 10000, 21500},
      // A signed amount is stored without its sign, its GST share too.
      {"-100.00", 10000, 41000, "     90.91", "      9.09", 10000, 21500},
      // Expenses and liabilities debited, income credited go to GST.
      {"100.00", 51000, 21000, "     90.91", "      9.09", 21500, 21000},
      {"100.00", 21000, 41000, "     90.91", "      9.09", 21500, 21500},
      {"100.00", 10000, 31000, "     90.91", "      9.09", 10000, 31000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " " + std::to_string(c.dr) + "/" + std::to_string(c.cr));
    mainttest::FixtureYear fresh;
    coretest::chooseCompany(2);
    Entry e;
    e.value = c.value;
    e.dr = c.dr;
    e.cr = c.cr;
    e.description = "Counter sale";
    ASSERT_EQ(saveNew(e, 1), 0);
    // The fixture's 4 rows plus the main row and the GST row.
    ASSERT_EQ(state().B02_Table.ubound(), 6);
    // Both entries share the key; the main entry keeps the description.
    std::string mainRow, gstRow;
    for (const std::string& row : mainttest::rowsInUse(c_B02)) {
      if (row.substr(0, 12) != "022024/09/01") continue;
      (row.substr(40, 5) == "GST-:" ? gstRow : mainRow) = row;
    }
    ASSERT_FALSE(mainRow.empty());
    ASSERT_FALSE(gstRow.empty());
    EXPECT_EQ(mainRow.substr(70, 10), c.mainValue);
    // Columns 20 to 29 hold the debit and credit account numbers, 5 digits each.
    EXPECT_EQ(mainRow.substr(20, 10), coretest::digits(c.dr, 5) + coretest::digits(c.cr, 5));
    EXPECT_EQ(mainRow.substr(40, 30), coretest::pad("Counter sale", 30));
    EXPECT_EQ(gstRow.substr(70, 10), c.gstValue);
    EXPECT_EQ(gstRow.substr(20, 10), coretest::digits(c.gstDr, 5) + coretest::digits(c.gstCr, 5));
    EXPECT_EQ(gstRow.substr(40, 30), coretest::pad("GST-:Counter sale", 30));
  }
}

TEST_F(JournalTest, GSTSplitReachesTheDataFileWithTheCommit) {
  Entry e;
  e.description = "Counter sale";
  ASSERT_EQ(saveNew(e, 1), 0);
  coretest::commitYear();
  // The blank and zero fields shared by both new lines, down to the newline.
  const std::string tail =
      ",000000,\"          \",000,00000,000,000,    .00,    .00,    .0000,\"          \"\n";
  const std::string mainLine =
      "02,\"2024/09/01\",\"10:00:00\",10000,41000,00000,00000,"
      "\"Counter sale                  \",     90.91" +
      tail;
  const std::string gstLine =
      "02,\"2024/09/01\",\"10:00:00\",10000,21500,00000,00000,"
      "\"GST-:Counter sale             \",      9.09" +
      tail;
  const std::string fixture =
      coretest::readFile(std::string(GL_FIXTURES_DIR) + "/maint/B02_2025.CSV");
  // The "+ 1" skips the newline, so the split falls at the start of company 3's first line. Both
  // new lines belong just before it, but their order in the file is not fixed, so either order is
  // accepted.
  const size_t companyThree = fixture.find("\n03,") + 1;
  const std::string before = fixture.substr(0, companyThree);
  const std::string after = fixture.substr(companyThree);
  const std::string file = coretest::readFile("B02_2025.CSV");
  EXPECT_TRUE(file == before + mainLine + gstLine + after ||
              file == before + gstLine + mainLine + after)
      << file;
}

TEST_F(JournalTest, GSTDescriptionKeepsTheFirst25Characters) {
  Entry e;
  // The 30-character description field leaves 25 characters after the 5-character "GST-:" prefix,
  // so "Z0123" is dropped.
  e.description = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
  ASSERT_EQ(saveNew(e, 1), 0);
  bool found = false;
  for (const std::string& row : mainttest::rowsInUse(c_B02)) {
    if (row.substr(40, 5) != "GST-:") continue;
    found = true;
    EXPECT_EQ(row.substr(40, 30), "GST-:ABCDEFGHIJKLMNOPQRSTUVWXY");
  }
  EXPECT_TRUE(found);
}

TEST_F(JournalTest, GSTFlagOnAnOverwriteSplitsNothing) {
  ASSERT_EQ(call(c_B02, c_Read, 1), 0);
  // An overwrite ignores the GST flag: the table keeps 4 rows and the value stays 100.00.
  ASSERT_EQ(call(c_B02, c_Write, 1, 1), 0);
  EXPECT_EQ(state().B02_Table.ubound(), 4);
  EXPECT_EQ(mainttest::rowsInUse(c_B02)[0].substr(70, 10), "    100.00");
}

TEST_F(JournalTest, SaveRecordsTheControlAccountsOfBothAccounts) {
  struct Case {
    int64_t dr, cr;
    int64_t drCntl, crCntl;
  } cases[] = {
      {12100, 41000, 12000, 0},  // a sub account records its control account
      {10000, 12000, 0, 99999},  // a control account records 99999
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dr);
    Entry e;
    e.dr = c.dr;
    e.cr = c.cr;
    fillEntry(e);
    // Both fields are preset to 55555 to show that the save sets them from the chart. 12100
    // records its control account 12000, 12000 is itself a control account and records 99999, and
    // ordinary accounts record 0.
    state().B02_DRCntlAcctNo.setValue(55555);
    state().B02_CRCntlAcctNo.setValue(55555);
    ASSERT_EQ(call(c_B02, c_Write, 0), 0);
    EXPECT_EQ(state().B02_DRCntlAcctNo.value(), c.drCntl);
    EXPECT_EQ(state().B02_CRCntlAcctNo.value(), c.crCntl);
  }
}

TEST_F(JournalTest, AmountsAreSavedAsTyped) {
  struct Case {
    const char* text;
    const char* stored;
  } cases[] = {
      {"-100.00", "    100.00"},  // the field has no sign position
      {"1,234.5", "   1234.50"},  // separators and blanks are skipped
      {"9999999.99", "9999999.99"},
      {"12.500", "     12.50"},  // zeros beyond the places change nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Entry e;
    e.value = c.text;
    ASSERT_EQ(saveNew(e), 0);
    // A start with step 1 still answers 0 after the save.
    ASSERT_EQ(call(c_B02, c_Start, 1), 0);
    bool found = false;
    for (const std::string& row : mainttest::rowsInUse(c_B02)) {
      // found keeps the result of the last row with this date; the delete loop below leaves only
      // one such row per case.
      if (row.substr(2, 10) == "2024/09/01") found = row.substr(70, 10) == c.stored;
    }
    EXPECT_TRUE(found);
    // Remove it again for the next case.
    for (int64_t row = 1; row <= state().B02_Table.ubound(); ++row) {
      call(c_B02, c_Read, row);
      if (state().B02_TranDate.view() == "2024/09/01") {
        ASSERT_EQ(call(c_B02, c_Delete, row), 0);
      }
    }
  }
}

// Every refused save answers its code and changes no table.
TEST_F(JournalTest, RefusedSavesChangeNothing) {
  struct Case {
    const char* what;
    Entry entry;
    int64_t recNo, code;
    const char* franked = "";
  };
  // The investment account defaults to 0, which no case treats as missing.
  auto entry = [](int64_t dr, int64_t cr, const char* value, int64_t inv = 0) {
    Entry e;
    e.dr = dr;
    e.cr = cr;
    e.value = value;
    e.invAcct = inv;
    return e;
  };
  // Codes, as the cases show: 52 for a debit account missing or of another company (checked before
  // the credit, so both missing gives 52), 53 for the credit, 54 for the investment account, 55
  // for a zero or blank amount, 56 for a value that does not fit (more than 7 integer digits, more
  // than 2 places, or a franked amount over its 4 digits), and 23 for a row outside 1 to 4.
  Case cases[] = {
      {"both accounts missing", entry(99000, 98000, "10.00"), 0, 52},
      {"debit of another company", entry(11000, 41000, "10.00"), 0, 52},
      {"credit missing", entry(10000, 98000, "10.00"), 0, 53},
      {"investment account missing", entry(10000, 41000, "10.00", 33333), 0, 54},
      {"zero amount", entry(10000, 41000, "0.00"), 0, 55},
      {"blank amount", entry(10000, 41000, ""), 0, 55},
      {"too many digits", entry(10000, 41000, "10000000.0"), 0, 56},
      {"too many places", entry(10000, 41000, "1.234"), 0, 56},
      {"franked amount too large", entry(10000, 41000, "1.00"), 0, 56, "12345"},
      {"overwrite of a row never saved", entry(10000, 41000, "1.00"), -1, 23},
      {"overwrite past the rows in use", entry(10000, 41000, "1.00"), 5, 23},
      {"overwrite of the scratch row", entry(10000, 41000, "1.00"), 4096, 23},
  };
  const std::string before = mainttest::tablesImage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fillEntry(c.entry);
    state().w_B02_FrankedAmt = c.franked;
    // The GST flag is set in every case, so a save that got through would add two rows.
    EXPECT_EQ(call(c_B02, c_Write, c.recNo, 1), c.code);
    EXPECT_EQ(mainttest::tablesImage(), before);
  }
}

TEST_F(JournalTest, RefusedSaveGivesTheRecordBackConverted) {
  mq::core::CoreState& s = state();
  Entry e;
  e.cr = 98000;
  e.value = "-12.5";
  fillEntry(e);
  s.B02_Company.setValue(9);
  // The credit account 98000 is missing, so the save is refused with 53 after the record has been
  // converted.
  ASSERT_EQ(call(c_B02, c_Write, 0), 53);
  // The company is replaced by the current one, and "-12.5" comes back as 1250 cents with its sign
  // dropped.
  EXPECT_EQ(s.B02_Company.value(), 2);
  EXPECT_EQ(s.B02_CRAcctNo.value(), 98000);
  EXPECT_EQ(s.B02_Value.value(), 1250);
  EXPECT_EQ(s.B02_Description.trimmed(), "Test entry");
}

TEST_F(JournalTest, AmountThatDoesNotFitLeavesTheRecordAsGiven) {
  mq::core::CoreState& s = state();
  Entry e;
  e.value = "10000000";
  fillEntry(e);
  s.B02_Company.setValue(9);
  s.B02_Value.setValue(-5);
  // "10000000" has 8 integer digits, so the request stops before any conversion: the company stays
  // 9 and the value stays -5, unlike the case above.
  ASSERT_EQ(call(c_B02, c_Write, 0), 56);
  EXPECT_EQ(s.B02_Company.value(), 9);
  EXPECT_EQ(s.B02_Value.value(), -5);
}

TEST_F(JournalTest, DeleteRemovesTheRowAndKeepsItsImagePastTheRowsInUse) {
  mq::core::CoreState& s = state();
  ASSERT_EQ(call(c_B02, c_Read, 2), 0);
  // Later rows move up one: row 2 now holds what was row 3, and ubound drops to 3.
  ASSERT_EQ(call(c_B02, c_Delete, 2), 0);
  EXPECT_EQ(s.B02_Table.ubound(), 3);
  // The record number stays on the deleted row.
  EXPECT_EQ(s.B02_Record_NO.value(), 2);
  EXPECT_EQ(s.B02_Table.rowImage(2).substr(40, 12), "Credit sale ");
  // Row 4, now past the rows in use, holds a key of nines.
  EXPECT_EQ(s.B02_Table.rowImage(4).substr(0, 20), "999999/99/9999:99:99");
  // The row that followed the deleted one is read from its number now.
  ASSERT_EQ(call(c_B02, c_Read, 2), 0);
  EXPECT_EQ(s.B02_Description.trimmed(), "Credit sale");
}

TEST_F(JournalTest, DeletingTheOnlyEntryEmptiesTheTable) {
  coretest::chooseCompany(3);
  mainttest::loadJournalOf(1);
  coretest::chooseCompany(2);
  ASSERT_EQ(call(c_B02, c_Read, 1), 0);
  // With a single entry in the journal, the delete leaves ubound 0 and a later start answers 10.
  ASSERT_EQ(call(c_B02, c_Delete, 1), 0);
  EXPECT_EQ(state().B02_Table.ubound(), 0);
  EXPECT_EQ(call(c_B02, c_Start, 0), 10);
}

TEST_F(JournalTest, RefusedDeletesChangeNothing) {
  struct Case {
    const char* what;
    int64_t row, code;
    // Only the last case changes the debit, after the read, so the delete checks the record's own
    // debit account and refuses with 52 when it is missing.
    int64_t dr = 10000;
  } cases[] = {
      {"an entry never saved", 0, 23},
      {"a negative row", -3, 23},
      {"past the rows in use", 5, 23},
      {"an entry whose debit account is gone", 1, 52, 99000},
  };
  const std::string before = mainttest::tablesImage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(call(c_B02, c_Read, 1), 0);
    state().B02_DRAcctNo.setValue(c.dr);
    EXPECT_EQ(call(c_B02, c_Delete, c.row), c.code);
    EXPECT_EQ(mainttest::tablesImage(), before);
  }
}

// A full journal refuses the save with code 1 and the message, keeps every
// table and record as it was, and the program goes on.
TEST_F(JournalTest, FullJournalRefusesTheSaveAndGoesOn) {
  struct Case {
    int64_t entries, gst;
  } cases[] = {{4095, 0}, {4094, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    mainttest::loadJournalOf(c.entries);
    coretest::chooseCompany(2);
    ASSERT_EQ(state().B02_Table.ubound(), c.entries);
    Entry e;
    e.date = "2024/06/30";
    fillEntry(e);
    // The value -7 and the date are set so the test can show that a refusal hands back the record
    // untouched.
    state().B02_Value.setValue(-7);
    const std::string before = mainttest::tablesImage();
    const std::string account = std::string(state().B01_Table.rowImage(1));
    // The save looks up accounts in the chart, but the chart's record number must come back
    // unchanged.
    const int64_t accountRow = state().B01_Record_NO.value();
    testing::internal::CaptureStdout();
    EXPECT_EQ(call(c_B02, c_Write, 0, c.gst), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "B02_Table size has been exceeded: the general journal holds at most 4,095 entries "
              "of all companies; this entry was not saved\n");
    EXPECT_EQ(mainttest::tablesImage(), before);
    // The records are as they were before the request.
    EXPECT_EQ(state().B02_Value.value(), -7);
    EXPECT_EQ(state().B02_TranDate.view(), "2024/06/30");
    EXPECT_EQ(state().B01_Record_NO.value(), accountRow);
    // The program goes on: after a delete the same save is taken.
    ASSERT_EQ(call(c_B02, c_Read, 1), 0);
    // One delete frees one row, so the save fits: 4094 + 1 and 4093 + 2 both end at 4095.
    ASSERT_EQ(call(c_B02, c_Delete, 1), 0);
    fillEntry(e);
    EXPECT_EQ(call(c_B02, c_Write, 0, c.gst), 0);
    EXPECT_EQ(state().B02_Table.ubound(), 4095);
  }
}

TEST_F(JournalTest, GSTSplitFitsWhenTwoRowsAreFree) {
  // 4093 entries leave exactly two free rows, enough for the main row and the GST row, which fill
  // the journal to 4095.
  mainttest::loadJournalOf(4093);
  coretest::chooseCompany(2);
  fillEntry(Entry{});
  EXPECT_EQ(call(c_B02, c_Write, 0, 1), 0);
  EXPECT_EQ(state().B02_Table.ubound(), 4095);
}

}  // namespace
