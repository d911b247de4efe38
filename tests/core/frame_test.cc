// What the three maintenance programs share: inserting up to the row before
// the scratch row, and the requests that none of them knows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/contract.h"
#include "core/frame.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "tests/core/core_test_util.h"
#include "tests/core/maint_support.h"

namespace {

using mq::core::state;

// An insert keeps the rows in key order, up to the row before the scratch
// row: a save checks the room first, and a full table has none. (The
// program's refusal of a save that finds no room: a01_test.)
TEST(TableInsert, KeepsKeyOrderUpToTheRowBeforeTheScratchRow) {
  coretest::WorkDir dir;
  std::string parms;
  for (int n = 1; n <= 97; ++n) parms += coretest::parameterLine(2, n, "Company", "", {n});
  coretest::writeFile("A01_2025.CSV", parms);
  ASSERT_EQ(coretest::loadYear(2025), 0);
  auto& s = state();
  // Row 98 is the last that holds data: a module row sorts to the front.
  ASSERT_TRUE(mq::core::hasRoomFor(mq::core::parameterTable(), 1));
  s.A01_ParameterNo.setValue(1);
  s.A01_Parameter.setValue(2);
  s.A01_Description.assign("General Ledger");
  mq::core::insertRecord(mq::core::parameterTable());
  EXPECT_EQ(s.A01_Table.ubound(), 98);
  s.A01_Table.rget(1);
  EXPECT_EQ(s.A01_Description.trimmed(), "General Ledger");
  s.A01_Table.rget(98);
  EXPECT_EQ(s.A01_Parameter.value(), 97);
  // A 99th row would take the scratch row.
  EXPECT_FALSE(mq::core::hasRoomFor(mq::core::parameterTable(), 1));
}

TEST(TableInsert, RoomCountsTheRowsOfOneSave) {
  coretest::WorkDir dir;
  ASSERT_EQ(coretest::loadYear(2025), 0);
  auto& s = state();
  s.B02_Table.setUbound(4094);
  // A journal save with its GST entry needs two rows: at 4094 only one fits.
  EXPECT_TRUE(mq::core::hasRoomFor(mq::core::journalTable(), 1));
  EXPECT_FALSE(mq::core::hasRoomFor(mq::core::journalTable(), 2));
  s.B02_Table.setUbound(4093);
  EXPECT_TRUE(mq::core::hasRoomFor(mq::core::journalTable(), 2));
}

// A number field whose value its picture cannot write would be stored as
// another number (1234567 into "999999" as 234567, -5 into "99999" as 5):
// the save refuses it with 56 before anything changes.
// A walk over one company's chart rows sees what the walk that reads every
// row from its first on sees: the company's rows in order as each read
// leaves the record, rows of lower companies passed over, the first row of
// a higher one ending it; and it leaves the record where that walk does.
// Over the rows as saved, over rows whose company text reads as a company
// other than by its digits (which put the rows out of order, or not), and
// over a row never written, which reads as the row before it.
TEST(CompanyRows, AreWalkedAsTheWalkThatReadsEveryRow) {
  struct Layout {
    const char* what;
    int64_t row;  // 0: the rows as saved
    const char* text;
  };
  const Layout layouts[] = {
      {"rows as saved", 0, ""},
      {"a first row reading as company 3", 1, " 3"},
      {"company 2's last row reading as company 3", 9, "3 "},
      {"company 3's first row never written", 10, nullptr},
  };
  for (const Layout& layout : layouts) {
    mainttest::FixtureYear year;
    auto& s = state();
    mq::Table& chart = s.B01_Table;
    if (layout.row != 0) {
      std::string image(chart.rowImage(layout.row));
      if (layout.text == nullptr) {
        image.assign(image.size(), '\0');
      } else {
        image.replace(0, 2, layout.text);
      }
      chart.putImage(layout.row, image);
    }
    const int64_t last = chart.ubound();
    auto record = [&] {
      std::string held;
      for (const mq::Item* f : s.B01_Record.fields()) {
        held += f->isNumber() ? std::to_string(static_cast<const mq::Number*>(f)->value())
                              : std::string(static_cast<const mq::Word*>(f)->view());
        held += "|";
      }
      return held;
    };
    for (int64_t company : {1, 2, 3, 4, 5, 6}) {
      for (int64_t from : {int64_t{1}, int64_t{3}, int64_t{10}, int64_t{11}, last, last + 1}) {
        for (int64_t stopAt : {int64_t{0}, int64_t{11}}) {
          SCOPED_TRACE(std::string(layout.what) + ": company " + std::to_string(company) +
                       " from " + std::to_string(from) + " stop " + std::to_string(stopAt));
          std::string seen[2], left[2];
          int64_t ended[2] = {0, 0};
          for (int way = 0; way < 2; ++way) {
            chart.rget(5);  // the record before the walk
            if (way == 0) {
              for (int64_t row = from; row <= last; ++row) {
                chart.rget(row);
                const int64_t c = s.B01_Company.value();
                if (c < company) continue;
                if (c == company) seen[way] += std::to_string(s.B01_AcctNo.value()) + ";";
                if (c > company || row == stopAt) {
                  ended[way] = row;
                  break;
                }
              }
            } else {
              const mq::Table::NumberField acct = chart.numberField(s.B01_AcctNo);
              ended[way] = mq::core::walkCompanyRows(mq::core::chartTable(), s.B01_Company, company,
                                                     from, [&](const mq::Table::RowView& row) {
                                                       seen[way] += std::to_string(row[acct]) + ";";
                                                       return row.row() == stopAt;
                                                     });
            }
            left[way] = record();
          }
          EXPECT_EQ(seen[1], seen[0]);
          EXPECT_EQ(ended[1], ended[0]);
          EXPECT_EQ(left[1], left[0]);
        }
      }
    }
  }
}

TEST(MaintenancePrograms, ASaveRefusesANumberItsFieldCannotHold) {
  mainttest::FixtureYear year;
  coretest::chooseCompany(2);
  mq::core::CoreState& s = state();
  struct Case {
    const char* what;
    int64_t table;
    mq::Number* field;
    int64_t value;
    int64_t row;  // the row read before the save; 0 a new row
  } cases[] = {
      {"units", mq::core::c_B02, &s.B02_NoOfUnits, 1234567, 0},
      {"debit account", mq::core::c_B02, &s.B02_DRAcctNo, -10000, 0},
      {"parcel", mq::core::c_B02, &s.B02_INVParcelNo, 1000, 1},
      {"depreciation", mq::core::c_B01, &s.B01_Depreciation, 1000, 1},
      {"control account", mq::core::c_B01, &s.B01_CntlAcctNo, 100000, 0},
      {"layout code", mq::core::c_B01, &s.B01_Flag2, 10, 2},
      {"member", mq::core::c_A01, &s.A01_Company03, 100, 3},
      {"GST account", mq::core::c_A01, &s.A01_GSTAccount, -1, 3},
      {"start year", mq::core::c_A01, &s.A01_StartYear, 20250, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.table == mq::core::c_B02) mainttest::fillEntry({});
    if (c.row != 0) {
      ASSERT_EQ(mainttest::call(c.table, mq::core::c_Read, c.row), 0);
    }
    c.field->setValue(c.value);
    const std::string before = mainttest::tablesImage();
    EXPECT_EQ(mainttest::call(c.table, mq::core::c_Write, c.row), 56);
    EXPECT_EQ(mainttest::tablesImage(), before);
    EXPECT_EQ(c.field->value(), c.value);
  }
}

// Every text field of the three tables, through a save over a row, a
// commit and a load: a text that a line of a data file cannot hold (a line
// end) is refused with 56 and a message that names the field, before
// anything changes; any other reads back exactly as it was saved.
TEST(MaintenancePrograms, ASaveRefusesATextItsDataFileCannotHoldAndKeepsEveryOther) {
  mq::core::CoreState& s = state();
  struct Field {
    const char* name;
    int64_t table;
    mq::Word* word;
    int64_t row;  // the row of company 2 saved over
  } fields[] = {
      {"A01_Description", mq::core::c_A01, &s.A01_Description, 3},
      {"A01_Password", mq::core::c_A01, &s.A01_Password, 1},
      {"A01_LastReference", mq::core::c_A01, &s.A01_LastReference, 3},
      {"B01_Description", mq::core::c_B01, &s.B01_Description, 1},
      {"B01_Flag1", mq::core::c_B01, &s.B01_Flag1, 1},
      {"B01_BalanceIndicator", mq::core::c_B01, &s.B01_BalanceIndicator, 1},
      {"B02_TranDate", mq::core::c_B02, &s.B02_TranDate, 1},
      {"B02_TranTime", mq::core::c_B02, &s.B02_TranTime, 1},
      {"B02_Description", mq::core::c_B02, &s.B02_Description, 1},
      {"B02_Reference", mq::core::c_B02, &s.B02_Reference, 1},
      {"B02_SReference", mq::core::c_B02, &s.B02_SReference, 1},
  };
  struct Text {
    const char* what;
    std::string (*of)(size_t width);  // the text for a field of that width
    bool held;
  } texts[] = {
      {"a line feed", [](size_t) { return std::string("L\nF"); }, false},
      {"a carriage return", [](size_t) { return std::string("C\rR"); }, false},
      {"a line feed in its last place",
       [](size_t width) { return std::string(width - 1, 'x') + "\n"; }, false},
      {"a zero byte", [](size_t) { return std::string("N\0L", 3); }, true},
      {"an escape sequence", [](size_t) { return std::string("\x1b[31m"); }, true},
      {"a two-byte character cut by the field's width",
       [](size_t width) { return std::string(width - 1, 'a') + "\xc3\xa9"; }, true},
      {"a quote and a comma", [](size_t) { return std::string("\",\""); }, true},
  };
  for (const Field& f : fields) {
    for (const Text& t : texts) {
      SCOPED_TRACE(std::string(f.name) + ", " + t.what);
      mainttest::FixtureYear year;
      coretest::chooseCompany(2);
      ASSERT_EQ(mainttest::call(f.table, mq::core::c_Read, f.row), 0);
      f.word->assign(t.of(f.word->length()));
      const std::string saved(f.word->view());
      const std::string before = mainttest::tablesImage();
      const std::string files = coretest::readFile("B02_2025.CSV") +
                                coretest::readFile("B01_2025.CSV") +
                                coretest::readFile("A01_2025.CSV");
      const int64_t code = mainttest::call(f.table, mq::core::c_Write, f.row);
      if (!t.held) {
        EXPECT_EQ(code, 56);
        EXPECT_THAT(mq::core::lastMessage(), testing::HasSubstr(f.name));
        EXPECT_TRUE(mainttest::tablesImage() == before);
        EXPECT_EQ(std::string(f.word->view()), saved);
        EXPECT_EQ(coretest::commitYear(), 0);
        EXPECT_TRUE(coretest::readFile("B02_2025.CSV") + coretest::readFile("B01_2025.CSV") +
                        coretest::readFile("A01_2025.CSV") ==
                    files);
        continue;
      }
      ASSERT_EQ(code, 0) << mq::core::lastMessage();
      ASSERT_EQ(coretest::commitYear(), 0);
      ASSERT_EQ(coretest::loadYear(2025), 0) << mq::core::lastMessage();
      // The password goes to the file in its stored form alone.
      if (f.word == &s.A01_Password) continue;
      ASSERT_EQ(mainttest::call(f.table, mq::core::c_Read, f.row), 0);
      EXPECT_EQ(std::string(f.word->view()), saved);
    }
  }
}

TEST(MaintenancePrograms, RequestsTheyDoNotKnowChangeNothingAndAnswer0) {
  mainttest::FixtureYear year;
  coretest::chooseCompany(2);
  const std::string before = mainttest::tablesImage();
  for (int64_t table : {mq::core::c_A01, mq::core::c_B01, mq::core::c_B02}) {
    // Request 7 is known to all three: it prints their listings.
    for (int64_t request : {8, 11, 99}) {
      SCOPED_TRACE(std::to_string(table) + "/" + std::to_string(request));
      mq::setErrorCode(10);
      EXPECT_EQ(mainttest::call(table, request, 1), 0);
      EXPECT_EQ(mainttest::tablesImage(), before);
    }
  }
}

}  // namespace
