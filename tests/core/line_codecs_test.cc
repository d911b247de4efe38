// The two codecs of the year's data-file lines against their plain forms:
// a line that the load takes straight into a row image (QuickLines) gives
// the row and the values that reading it field by field gives, and a line
// built straight from a row image (RowLines) is the line that the commit
// builds from the row read into the record. A line or row either one does
// not take is left to the plain form, which the load and the commit then
// run; those of the commit's own form it always takes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/password.h"
#include "core/quickload.h"
#include "core/rowlines.h"
#include "core/state.h"
#include "core/yearfiles.h"
#include "runtime/common/common.h"
#include "runtime/common/row.h"
#include "tests/core/core_test_util.h"

namespace {

using mq::core::QuickLines;
using mq::core::RowLines;
using mq::core::state;
using mq::core::YearFile;

struct Kind {
  YearFile kind;
  mq::Record* record;
  mq::FileControlBlock* file;
};

// The line read field by field into the record: its row image and the
// values of its numbers, or nothing when the load refuses it.
bool readPlainly(const Kind& k, std::string_view line, std::string& image,
                 std::vector<int64_t>& values) {
  std::memcpy(mq::w_RecordBuffer.data(), line.data(), line.size());
  std::memset(mq::w_RecordBuffer.data() + line.size(), ' ', 512);
  k.file->READLENGTH.setValue(static_cast<int64_t>(line.size()));
  if (!mq::core::takeYearLine(k.kind, *k.file)) return false;
  image.assign(k.record->length(), ' ');
  mq::packRow(*k.record, image.data());
  values.clear();
  for (const mq::Item* f : k.record->fields()) {
    if (f->isNumber()) values.push_back(static_cast<const mq::Number*>(f)->value());
  }
  return true;
}

// Whether QuickLines takes the line, and if so, that it gives what the
// plain read gives.
bool takenAsThePlainReadTakesIt(const Kind& k, std::string_view line) {
  auto& s = state();
  const bool a01 = k.kind == YearFile::A01;
  QuickLines quick =
      a01 ? QuickLines(*k.record, k.record->place(s.A01_Password) - 1, mq::core::isStoredFormText)
          : QuickLines(*k.record);
  mq::TableRows rows;
  rows.reset(*k.record, 4);
  if (!quick.take(line, rows)) return false;
  std::string image;
  std::vector<int64_t> values;
  EXPECT_TRUE(readPlainly(k, line, image, values)) << line;
  EXPECT_EQ(std::string(rows.image(0), rows.rowLength()), image) << line;
  EXPECT_EQ(std::vector<int64_t>(rows.values(0), rows.values(0) + rows.numbers()), values) << line;
  return true;
}

TEST(LineCodecs, TheLoadTakesALineStraightOnlyAsReadingItGives) {
  coretest::WorkDir dir;
  ASSERT_EQ(coretest::loadYear(2025), 0);
  auto& s = state();
  const Kind chart{YearFile::B01, &s.B01_Record, &s.B01_FILE};
  const Kind journal{YearFile::B02, &s.B02_Record, &s.B02_FILE};
  const std::string account = coretest::chartLine(2, 41000, "Sales", "A ", 0, "CR");
  const std::string entry =
      coretest::journalLine(2, "2024/08/01", "09:00:00", 10000, 41000, "Sale", "   1234.50");
  auto line = [](std::string text) {
    text.pop_back();  // the LF
    return text;
  };
  struct Case {
    const char* what;
    const Kind* kind;
    std::string line;
    bool taken;
  };
  std::string blankAmount = line(entry);
  blankAmount.replace(blankAmount.find("   1234.50"), 10, "      1234");
  std::string zeros = line(entry);
  zeros.replace(zeros.find("   1234.50"), 10, "0001234.50");
  std::string letter = line(account);
  letter[3] = 'x';
  std::string noQuote = line(account);
  noQuote[9] = ' ';
  const Case cases[] = {
      {"an account as the commit writes it", &chart, line(account), true},
      {"an entry as the commit writes it", &journal, line(entry), true},
      {"an amount without its places", &journal, blankAmount, false},
      {"an amount with leading zeros", &journal, zeros, false},
      {"a letter in an account number", &chart, letter, false},
      {"a text without its quote", &chart, noQuote, false},
      {"a line ended by CR", &chart, line(account) + "\r", false},
      {"a line one short", &chart, line(account).substr(0, 76), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(takenAsThePlainReadTakesIt(*c.kind, c.line), c.taken) << c.what;
  }
}

// Every row of a loaded year's chart and journal gives the line that the
// commit builds from it read into the record; a row whose amount text is
// not the one its picture writes is left to the commit, which writes it as
// the picture does.
TEST(LineCodecs, TheCommitBuildsALineStraightOnlyAsReadingTheRowGives) {
  coretest::FixtureDir dir("reports");
  ASSERT_EQ(coretest::loadYear(2025), 0);
  auto& s = state();
  struct Case {
    Kind kind;
    mq::Table* table;
    const mq::Number* field;
    const char* odd;  // a text of the field that its picture does not write
  };
  const Case cases[] = {
      {{YearFile::B01, &s.B01_Record, &s.B01_FILE}, &s.B01_Table, &s.B01_UnitPrice, " 012.5000"},
      {{YearFile::B02, &s.B02_Record, &s.B02_FILE}, &s.B02_Table, &s.B02_Value, "0000012.50"},
  };
  for (const Case& c : cases) {
    mq::Table& table = *c.table;
    ASSERT_GT(table.ubound(), 2);
    std::string odd(table.rowImage(2));
    odd.replace(c.kind.record->column(c.kind.record->place(*c.field)), c.field->header.length,
                c.odd);
    table.putImage(2, odd);
    RowLines lines(table, *c.kind.record);
    for (int64_t row = 1; row <= table.ubound(); ++row) {
      std::string straight;
      const bool taken = lines.append(row, straight);
      table.rget(row);
      ASSERT_TRUE(mq::core::buildYearLine(c.kind.kind, *c.kind.file));
      const std::string built(mq::w_RecordBuffer.data(), mq::w_RecordBuffer.length());
      EXPECT_EQ(taken, row != 2) << "row " << row;
      if (taken) {
        EXPECT_EQ(straight, built) << "row " << row;
      }
    }
  }
}

}  // namespace
