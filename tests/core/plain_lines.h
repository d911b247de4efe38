// The year's data-file lines read and built the plain way: field by field
// through the shared record buffer (_TOFIELDS, _FROMFIELDS), each number
// converted from its text and formatted back by its picture. The line
// codecs of the load and the commit are held against these.
#ifndef TESTS_CORE_PLAIN_LINES_H_
#define TESTS_CORE_PLAIN_LINES_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/yearfiles.h"
#include "runtime/common/item.h"

namespace plainlines {

// The kind's record in the core state.
mq::Record& recordOf(mq::core::YearFile kind);

// A line read into the kind's record field by field.
struct Read {
  bool taken = false;           // every column stood as the commit writes it
  std::string image;            // the record's row image afterwards
  std::vector<int64_t> values;  // its numbers' values, in field order
  int16_t code = -1;            // RETURN_CODE after the last number was read
};
// `line` is without its LF; a CR that ends it is not part of it. A
// system-parameter line may end before its stored form's column (the
// earlier format), and a stored form, once read, leaves no clear password.
Read readLine(mq::core::YearFile kind, std::string_view line);

// The line of the kind's record as it stands, LF included, built field by
// field: a system-parameter line with its clear password blank and its
// stored form in quotes after the other columns. The record is not changed.
std::string buildLine(mq::core::YearFile kind);

}  // namespace plainlines

#endif  // TESTS_CORE_PLAIN_LINES_H_
