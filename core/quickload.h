// The rows of a data file as the load keeps them, and the quick way to them.
//
// The load reads each line into the record field by field, converting every
// number from its text and checking that the text is the one its picture
// writes, packs the record into a row image, and later reads that image
// again into the record to write the table's row. A line that stands
// exactly as the commit writes it needs none of this: its row image is its
// fields' texts without the commas and quotes, and the values its numbers
// read as are those the conversion gives. `QuickLines` takes such lines
// straight into row images, with those values; any other line it leaves to
// the load as written, which checks it and says what is wrong with it.
#ifndef CORE_QUICKLOAD_H_
#define CORE_QUICKLOAD_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/common/item.h"

namespace mq::core {

// Row images in table order, with what is known of their reads.
struct LoadedRows {
  size_t rowLength = 0;
  size_t numbers = 0;  // number fields of the record
  std::string images;
  std::vector<int64_t> values;  // `numbers` per row
  std::vector<int16_t> codes;   // per row: the read's RETURN_CODE, -1 if not known

  explicit LoadedRows(const Record& rec);
  // No rows, for the lines of `rec`'s file; the storage is kept.
  void reset(const Record& rec);
  int64_t count() const { return static_cast<int64_t>(codes.size()); }
  // The image of the record as it stands, its read not known.
  void addRecord(const Record& rec);
};

class QuickLines {
 public:
  // For the lines of `rec`'s file, each field a column; a record with a
  // field this cannot read takes no line at all.
  explicit QuickLines(const Record& rec);
  // Adds the row of `line` to `rows` when the line stands exactly as the
  // commit writes a row; false, and `rows` as it was, otherwise.
  bool take(std::string_view line, LoadedRows& rows);

 private:
  struct Column {
    const Number* number;  // null for a text
    size_t width;
    bool digitsOnly;  // a picture of 9s only: the text is its digits
  };
  std::vector<Column> columns_;
  size_t lineLength_ = 0;
  Number scratch_;
  std::string shaped_;
};

}  // namespace mq::core

#endif  // CORE_QUICKLOAD_H_
