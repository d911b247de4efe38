// The keys of a journal row read straight from its row image.
//
// Reading a row into B02_Record converts every one of its fields from text;
// the walks that look for one account's entries (an enquiry, a statement's
// balance) visit every row of the journal once per account, so they first
// look at the company, date and account numbers in the row image itself and
// read only the rows that can concern them. What a walk leaves behind is the
// same as if it had read every row (see restoreLastRow).
#ifndef CORE_JOURNAL_SCAN_H_
#define CORE_JOURNAL_SCAN_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mq::core {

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

// True when the row's debit or credit account is `acct`; rows whose image
// cannot be read that way count as naming it.
bool journalRowNames(int64_t row, int64_t acct);

// Leaves B02_Record and B02_Record_NO as a walk over rows 1 to `last` that
// read every row would have left them.
void restoreLastRow(int64_t last);

}  // namespace mq::core

#endif  // CORE_JOURNAL_SCAN_H_
