// The lines of the year's data files and the row images they stand for.
//
// A data file's line holds a record's fields in order, a comma between two
// of them: a text in double quotes at its full width, a number as its
// picture writes it. A row image holds the same texts without the quotes
// and commas, so a line that stands exactly so is its row's image with the
// quotes and commas put in, and reading it is copying its texts, checking
// that each number's text is the one its picture writes for the value it
// reads as. That is also all the load accepts: any other line is no line
// of the record, and the codec says where and why.
//
// A system-parameter line has one more column, the stored form of its
// row's password in quotes (blank when it has none), and its clear
// password column is written blank. A line of the earlier format ends
// before that column: it reads with its clear password and no stored form.
//
// The codec of a record knows only the widths and pictures of its fields;
// it reads and writes texts, never the record itself.
#ifndef CORE_LINECODEC_H_
#define CORE_LINECODEC_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/common/item.h"
#include "runtime/common/picture.h"

namespace mq::core {

class LineCodec {
 public:
  // The lines of `record`: each field a column.
  explicit LineCodec(const Record& record);
  // The system-parameter lines: the fields of `record` but its last are the
  // columns, the column of `blank` always written blank, and the last field
  // is the stored form's column.
  LineCodec(const Record& record, const Word& blank);

  // The width of a row image, and the number fields of the record, whose
  // values go with each row in field order.
  size_t rowLength() const { return rowLength_; }
  size_t numbers() const { return numbers_; }
  // The length of the longest line, its LF included.
  size_t lineLength() const { return lineLength_ + 1 + (storedWidth_ > 0 ? storedWidth_ + 3 : 0); }

  // A row image (rowLength() bytes) and the values of its numbers: one to
  // fill, and one held.
  struct Row {
    char* image = nullptr;
    int64_t* values = nullptr;
  };
  struct Held {
    const char* image = nullptr;
    const int64_t* values = nullptr;
    // The line it was read from, when it was.
    const char* line = nullptr;
  };

  // Reads `line` (without its LF; a CR that ends it is not part of it).
  // True when it is a line of the record: its row image is then at
  // `row.image`, the values of its numbers at `row.values`, and `code` is
  // the RETURN_CODE that reading the row leaves (that of its last number:
  // 9 when the number's text holds a blank; -1 for a record without
  // numbers). False otherwise, with `fault` saying where and what is wrong:
  // "column 2 (B01_AcctNo): no comma before it", "the line goes on after
  // column 11 (B01_UnitPrice)"; `row` then holds whatever the columns
  // before it gave. `before`, when its line is given, is the row this codec
  // read from that earlier line (`row` itself, or a row it does not
  // overlap): a column whose bytes stand as they stand there reads as it
  // read there.
  bool read(std::string_view line, const Row& row, const Held& before, int16_t& code,
            std::string& fault) const;

  // Appends the line of `row`, LF included: each text in quotes at its
  // width, each number as its picture writes its value. `before`, when its
  // image is given, is the row whose line this codec appended last, at
  // `beforeAt` in `out`: a number whose text and value are those it has
  // there is written as it was written there.
  void write(const Held& row, std::string& out) const { write(row, out, Held(), 0); }
  void write(const Held& row, std::string& out, const Held& before, size_t beforeAt) const;

 private:
  // A column of the line, as its checks and copies need it: a text, in
  // quotes, or an amount, whose picture is of blanking digits, plain digits
  // and places ("######9.99", "99999").
  struct Column {
    uint32_t line = 0;    // where it begins in the line, its comma included
    uint32_t span = 0;    // its bytes in the line, comma and quotes included
    uint32_t text = 0;    // where its text begins in the line
    uint32_t at = 0;      // where its text stands in the row image
    uint32_t width = 0;   // of its text
    int32_t number = -1;  // its place among the values; -1 for a text
    // An amount's leading positions that stand blank while only zeros stand
    // before them, and where its point stands (its width when it has none).
    uint32_t blanks = 0;
    uint32_t point = 0;
  };
  void addColumns(const Record& record, size_t count);
  // The value of number column `c`'s text, when the text is the one the
  // picture writes for that value.
  bool readNumber(const Column& c, const char* text, int64_t& value) const;
  // Reads the columns of a line that holds them whole and no CR in them;
  // false where a comma or a quote is not in its place or a number is not as
  // its picture writes it.
  bool readColumns(const char* line, const Row& row, const Held& before) const;
  // Why column `i` of `line` is not as the commit writes it; "" when it is.
  std::string columnFault(size_t i, std::string_view line) const;

  std::vector<Column> columns_;
  std::vector<std::string> names_;
  std::vector<std::string> pictures_;
  std::vector<PictureText> writers_;
  size_t rowLength_ = 0;
  size_t numbers_ = 0;
  size_t lineLength_ = 0;  // of the columns, without a stored form or the line end
  // The column of the last number (-1: none), whose text gives a read its
  // RETURN_CODE.
  int32_t lastNumber_ = -1;
  // The columns' bytes 16 at a time: where the word begins in the line, its
  // commas and quotes in their places (the other bytes zero), 0xff where
  // they stand, and the columns it holds a part of (a bit each).
  using Word16 = uint64_t __attribute__((vector_size(16)));
  struct Chunk {
    Word16 shape{};
    Word16 mask{};
    size_t at = 0;
    uint64_t columns = 0;
  };
  std::vector<Chunk> chunks_;
  // Columns read from every line, even where it is the line before's.
  uint64_t alwaysRead_ = 0;
  // The system-parameter lines: the clear password's column, and the stored
  // form's place in the row image and its width (0: no such column).
  size_t blank_ = 0;
  size_t storedAt_ = 0;
  size_t storedWidth_ = 0;
  std::string storedName_;
};

}  // namespace mq::core

#endif  // CORE_LINECODEC_H_
