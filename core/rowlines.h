// Data-file lines built straight from row images.
//
// The commit reads each row into the record and writes the record's fields
// into a line: texts in double quotes at their full width, numbers as their
// pictures write them, a comma between two columns, LF at the end. A row
// image already holds the texts at their widths, and its numbers as texts of
// their pictures' widths; where each of those is the text its picture writes
// for the value it reads as, the row's line is its image with the quotes
// and commas put in, and nothing needs to be read or converted. `RowLines`
// builds such lines and leaves any other row to the caller.
#ifndef CORE_ROWLINES_H_
#define CORE_ROWLINES_H_

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/common/item.h"
#include "runtime/tables/tables.h"

namespace mq::core {

class RowLines {
 public:
  // For the rows of `table`, whose record `rec` is, each field a column of
  // the line; a record with a field this cannot write takes no row at all.
  RowLines(Table& table, const Record& rec);
  // The length of every line it builds, its line end included; 0 when it
  // builds none.
  size_t lineLength() const { return columns_.empty() ? 0 : lineLength_; }
  // Appends the line of row `row` (in use) to `content`, as the commit would
  // write it; false, and `content` as it was, where the row's image does not
  // tell it.
  bool append(int64_t row, std::string& content);

 private:
  struct Column {
    size_t at;        // in the row image
    size_t width;     // in the row image, and in the line but for the quotes
    int number;       // the field's place among the record's numbers; -1 for a text
    bool digitsOnly;  // a picture of 9s only: the text is its digits
    const Number* field;
    // The last value checked and the text its picture writes for it: most
    // columns hold the same value row after row.
    bool shapedOnce = false;
    int64_t shapedValue = 0;
    std::string shaped;
  };
  Table& table_;
  std::vector<Column> columns_;
  size_t lineLength_ = 0;
  bool needsValues_ = false;
  Number scratch_;
};

}  // namespace mq::core

#endif  // CORE_ROWLINES_H_
