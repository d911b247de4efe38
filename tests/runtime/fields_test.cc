// Lines built and read field by field, and records packed into the record
// buffer.
#include "runtime/files/fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/common/common.h"
#include "runtime/files/files.h"

namespace mq {
namespace {

std::string bufferLine() {
  return std::string(w_RecordBuffer.view());
}

// Puts `line` in the buffer as a line read would leave it.
void asReadLine(FileControlBlock& f, const std::string& line) {
  _CLEARRECORDBUFFER();
  line.copy(w_RecordBuffer.data(), line.size());
  f.READLENGTH.setValue(static_cast<int64_t>(line.size()));
}

// The record of the comma-separated example: 7 in "99", ABC in five
// characters, 12.50 in "######9.99".
struct Example {
  Number code{"99", 7};
  Word name{5, "ABC"};
  Number amount{"######9.99", 1250};
};

TEST(CsvLine, ExampleRecordGivesTheTwentyOneCharacterLine) {
  Example e;
  FileControlBlock f(c_CSV, "x.csv");
  LineCursor c = 0;
  _FIELDS(1, f, e.code, c);
  _FIELDS(1, f, e.name, c);
  _FIELDS(1, f, e.amount, c);
  _DELIMITER(f, c);
  EXPECT_EQ(bufferLine(), "07,\"ABC  \",     12.50\n");
  EXPECT_EQ(w_RecordBuffer.length(), 22u);
}

TEST(CsvLine, ExampleLineReadsBackIntoTheSameItems) {
  FileControlBlock f(c_CSV, "x.csv");
  asReadLine(f, "07,\"ABC  \",     12.50");
  Example e;
  e.code.setValue(0);
  e.name = "zzzzz";
  e.amount.setValue(0);
  LineCursor c = 0;
  EXPECT_TRUE(_FIELDS(0, f, e.code, c));
  EXPECT_TRUE(_FIELDS(0, f, e.name, c));
  EXPECT_TRUE(_FIELDS(0, f, e.amount, c));
  EXPECT_EQ(e.code.value(), 7);
  EXPECT_EQ(e.name.str(), "ABC  ");
  EXPECT_EQ(e.amount.value(), 1250);
  EXPECT_EQ(c, 21u);
}

TEST(CsvLine, LineEndsFollowTheFileType) {
  struct Case {
    uint8_t type;
    bool wordsOnly;
    std::string line;
  };
  const std::vector<Case> cases = {
      {c_CSV, true, "\"A\",\"B\"\n"},  // Words only: ends with a quote and the line end
      {c_CSV, false, "1,2\n"},         // numbers only: ends with the last number's text
      {c_LF, true, "AB\n"},            // a print line: texts alone
      {c_NULL, true, std::string("AB") + '\0'},
      {0x7c, true, "AB|"},  // any other type ends with its own byte
  };
  for (const Case& k : cases) {
    FileControlBlock f(k.type, "x");
    Word a(1, "A"), b(1, "B");
    Number one("9", 1), two("9", 2);
    LineCursor c = 0;
    if (k.wordsOnly) {
      _FROMFIELDS(f, a, c);
      _FROMFIELDS(f, b, c);
    } else {
      _FROMFIELDS(f, one, c);
      _FROMFIELDS(f, two, c);
    }
    _DELIMITER(f, c);
    EXPECT_EQ(bufferLine(), k.line) << "type " << int(k.type);
  }
}

TEST(CsvLine, SlicesOverridesAndEmptyItems) {
  FileControlBlock f(c_CSV, "x.csv");
  Word text(10, "ABCDEFGHIJ");
  Word empty(0);
  Number n("999999-", 123);
  LineCursor c = 0;
  _FROMFIELDS(f, Slice(text, 3, 4), c);   // only the slice is written
  _FROMFIELDS(f, empty, c);               // nothing at all, not even a comma
  _FROMFIELDS(f, NumRef(n, "#,##9"), c);  // the override's width
  _FROMFIELDS(f, n, c);
  _DELIMITER(f, c);
  EXPECT_EQ(bufferLine(), "\"CDEF\",  123,000123+\n");

  asReadLine(f, "\"CDEF\",  123,000123+");
  Word back(10, "..........");
  Number viaOverride("999999-"), own("999999-");
  c = 0;
  EXPECT_TRUE(_TOFIELDS(f, Slice(back, 2, 4), c));
  EXPECT_TRUE(_TOFIELDS(f, empty, c));
  EXPECT_TRUE(_TOFIELDS(f, NumRef(viaOverride, "#,##9"), c));
  EXPECT_TRUE(_TOFIELDS(f, own, c));
  EXPECT_EQ(back.str(), ".CDEF.....");
  EXPECT_EQ(viaOverride.value(), 123);
  EXPECT_EQ(own.value(), 123);
}

// Quotes and commas inside a text are the text's own characters: the line
// reads back field for field, and the fields after it do not move.
TEST(CsvLine, TextHoldingQuotesAndCommasReadsBackAsWritten) {
  FileControlBlock f(c_CSV, "x.csv");
  for (std::string text : {"\"Q,uo", ",lead", "tail,", "a\"\"b,"}) {
    Word w(5, text);
    Number after("9999", 42);
    LineCursor c = 0;
    _FROMFIELDS(f, w, c);
    _FROMFIELDS(f, after, c);
    _DELIMITER(f, c);
    std::string line = bufferLine();
    line.pop_back();
    asReadLine(f, line);
    Word w2(5);
    Number after2("9999");
    c = 0;
    EXPECT_TRUE(_TOFIELDS(f, w2, c)) << text;
    EXPECT_TRUE(_TOFIELDS(f, after2, c)) << text;
    EXPECT_EQ(w2.str(), w.str());
    EXPECT_EQ(after2.value(), 42) << text;
  }
}

TEST(CsvLine, ShortLineReadsBlanksAndZeroAndSaysSo) {
  FileControlBlock f(c_CSV, "x.csv");
  asReadLine(f, "07");
  Example e;
  LineCursor c = 0;
  EXPECT_TRUE(_TOFIELDS(f, e.code, c));
  EXPECT_FALSE(_TOFIELDS(f, e.name, c));
  EXPECT_FALSE(_TOFIELDS(f, e.amount, c));
  EXPECT_EQ(e.name.str(), "     ");
  EXPECT_EQ(e.amount.value(), 0);
  EXPECT_EQ(returnCode(), 9);
}

// What the reader answers about lines that are not as this system writes them.
TEST(CsvLine, MisshapenFieldsAreReported) {
  struct Case {
    std::string line;
    int badField;  // 0-based field that must be reported; -1 none
  };
  const std::vector<Case> cases = {
      {"07,\"ABC  \",     12.50", -1}, {"07 \"ABC  \",     12.50", 1},  // separator missing
      {"07,ABC   ,      12.50", 1},                                     // quotes missing
      {"07,\"ABC  \"      12.50", 2},  // separator missing after the text
      {"07,\"ABC  \",12.50     ", 2},  // number not as its picture formats it
      {"7 ,\"ABC  \",     12.50", 0},  // number not as its picture formats it
      {"07,\"ABC  \",     12.5", 2},   // line too short
  };
  FileControlBlock f(c_CSV, "x.csv");
  for (const Case& k : cases) {
    asReadLine(f, k.line);
    Example e;
    LineCursor c = 0;
    bool shaped[3];
    shaped[0] = _TOFIELDS(f, e.code, c);
    shaped[1] = _TOFIELDS(f, e.name, c);
    shaped[2] = _TOFIELDS(f, e.amount, c);
    for (int i = 0; i < 3; ++i) {
      if (i == k.badField) {
        EXPECT_FALSE(shaped[i]) << k.line << " field " << i;
      } else if (k.badField < 0 || i < k.badField) {
        EXPECT_TRUE(shaped[i]) << k.line << " field " << i;
      }
    }
  }
}

TEST(PrintLine, ReadsByWidthWithoutSeparators) {
  FileControlBlock f(c_LF, "x.prt");
  asReadLine(f, "AB,  12");
  Word w(3);
  Number n("###9");
  LineCursor c = 0;
  EXPECT_TRUE(_TOFIELDS(f, w, c));
  EXPECT_TRUE(_TOFIELDS(f, n, c));
  EXPECT_EQ(w.str(), "AB,");
  EXPECT_EQ(n.value(), 12);
}

// A line longer than the buffer keeps to the buffer and still ends with its
// line end.
TEST(CsvLine, OverlongLineStaysInsideTheBuffer) {
  FileControlBlock f(c_CSV, "x.csv");
  Word big(30000, std::string(30000, 'x'));
  LineCursor c = 0;
  for (int i = 0; i < 3; ++i) _FROMFIELDS(f, big, c);
  EXPECT_EQ(c, kRecordBufferSize);
  _DELIMITER(f, c);
  EXPECT_EQ(w_RecordBuffer.length(), kRecordBufferSize);
  EXPECT_EQ(w_RecordBuffer.at(kRecordBufferSize), '\n');
}

TEST(RecordBuffer, ClearKeepsTheLength) {
  w_RecordBuffer.setLength(7);
  w_RecordBuffer.data()[0] = 'x';
  w_RecordBuffer.data()[kRecordBufferSize - 1] = 'y';
  _CLEARRECORDBUFFER();
  EXPECT_EQ(w_RecordBuffer.length(), 7u);
  EXPECT_EQ(w_RecordBuffer.data()[0], ' ');
  EXPECT_EQ(w_RecordBuffer.data()[kRecordBufferSize - 1], ' ');
}

TEST(PackedRecord, PrefixFollowsTypeAndRecordNumber) {
  struct Case {
    uint8_t type;
    int64_t recNo;
    std::string prefix;
    RecordLayout layout;
  };
  const std::string row = "07ABC       12.50";
  const std::vector<Case> cases = {
      {c_RANDOM, 3, std::string(1, '\1'), {18, 0, true}},
      {c_INDEXED, 3, std::string(8, '\0') + '\1', {26, 8, true}},
      {c_RANDOM, 0, "", {18, 0, true}},  // record number 0: the row image alone
      {c_CSV, 0, "", {17, 0, false}},
      // A sequential record file keeps the row image alone whatever the
      // record number, so that its records read back whole.
      {c_RECORD, 5, "", {17, 0, false}},
  };
  for (const Case& k : cases) {
    Example e;
    Record rec{&e.code, &e.name, &e.amount};
    rec.RecNo.setValue(k.recNo);
    FileControlBlock f(k.type, "x");
    _CLEARRECORDBUFFER();
    _RECORD(1, f, rec);
    EXPECT_EQ(std::string(w_RecordBuffer.data(), k.prefix.size() + row.size()), k.prefix + row)
        << "type " << int(k.type);
    RecordLayout l = _Z_INITIAL(f, rec);
    EXPECT_EQ(l.size, k.layout.size);
    EXPECT_EQ(l.flagOffset, k.layout.flagOffset);
    EXPECT_EQ(l.hasFlag, k.layout.hasFlag);

    Example back;
    back.code.setValue(0);
    back.name = "";
    back.amount.setValue(0);
    Record rec2{&back.code, &back.name, &back.amount};
    rec2.RecNo.setValue(k.recNo);
    _RECORD(0, f, rec2);
    EXPECT_EQ(back.code.value(), 7);
    EXPECT_EQ(back.name.str(), "ABC  ");
    EXPECT_EQ(back.amount.value(), 1250);
  }
}

}  // namespace
}  // namespace mq
