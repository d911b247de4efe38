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
#include "runtime/tables/tables.h"

namespace mq::core {

class QuickLines {
 public:
  // For the lines of `rec`'s file, each field a column; a record with a
  // field this cannot read takes no line at all.
  explicit QuickLines(const Record& rec);
  // For the system-parameter lines: the record's fields but its last are
  // the first columns, the text of field `blank` always blank, and the line
  // ends with one more column, a text in double quotes at most as wide as
  // the last field, which takes it padded with blanks when `tailTaken`
  // accepts it.
  QuickLines(const Record& rec, size_t blank, bool (*tailTaken)(std::string_view));
  // Adds the row of `line` to `rows` when the line stands exactly as the
  // commit writes a row; false, and no row added, otherwise.
  bool take(std::string_view line, TableRows& rows);

 private:
  // The first `count` fields of `rec` as the first columns.
  void addColumns(const Record& rec, size_t count);
  struct Column {
    const Number* number;  // null for a text
    size_t width;
    bool digitsOnly;  // a picture of 9s only: the text is its digits
  };
  std::vector<Column> columns_;
  size_t lineLength_ = 0;  // without the tail
  // The system-parameter lines' text that is always blank (its offset in
  // the line, its width) and their last column.
  size_t blankAt_ = 0;
  size_t blankWidth_ = 0;
  bool (*tailTaken_)(std::string_view) = nullptr;
  size_t tailWidth_ = 0;
  Number scratch_;
  std::string shaped_;
};

}  // namespace mq::core

#endif  // CORE_QUICKLOAD_H_
