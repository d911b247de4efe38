// The keys of a journal row read straight from its row image.
//
// The journal's index (journal_index.h) is worked out from the company,
// date and account numbers as a row image holds them; a row whose numbers
// do not stand there as plain digits is left to be read as usual.
#ifndef CORE_JOURNAL_SCAN_H_
#define CORE_JOURNAL_SCAN_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/tables/tables.h"

namespace mq::core {

// Where a view of a journal row shows the fields that the core's walks over
// the journal look at, worked out once for a walk.
struct JournalFields {
  Table::NumberField company, debit, credit, value, units;
  Table::TextField date, time, narration, reference;
  JournalFields();
};

struct JournalKeys {
  int64_t company = 0;
  std::string_view date;  // the 10-character transaction date
  int64_t drAcct = 0;
  int64_t crAcct = 0;
};

// The keys of journal row `row` (1-based, within the rows in use). False when
// the image does not hold plain digits where the numbers stand: the caller
// then reads the row as usual.
bool journalKeys(int64_t row, JournalKeys& keys);

// The same from row images, with the fields' places worked out once: for a
// walk that reads the keys of many rows.
class JournalKeyReader {
 public:
  JournalKeyReader();
  bool read(std::string_view image, JournalKeys& keys) const;
  // Where the date stands in a row image that reads.
  size_t dateColumn() const { return date_.column; }
  size_t dateWidth() const { return date_.width; }

 private:
  struct Field {
    size_t column;
    size_t width;
  };
  Field date_;
  Field company_;
  Field debit_;
  Field credit_;
};

}  // namespace mq::core

#endif  // CORE_JOURNAL_SCAN_H_
