// The keys of a journal row read straight from its row image.
#include "core/journal_scan.h"

#include "core/state.h"

namespace mq::core {
namespace {

// The digits of a number field as its picture "99" or "99999" writes them.
bool digitsAt(std::string_view image, size_t column, size_t width, int64_t& value) {
  if (column + width > image.size()) return false;
  int64_t v = 0;
  for (size_t i = column; i < column + width; ++i) {
    char c = image[i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  value = v;
  return true;
}

}  // namespace

bool journalKeys(int64_t row, JournalKeys& keys) {
  const CoreState& s = state();
  const Record& rec = s.B02_Record;
  std::string_view image = s.B02_Table.rowImage(row);
  if (image.empty()) return false;
  const size_t dateColumn = rec.column(2);
  const size_t dateWidth = s.B02_TranDate.length();
  if (dateColumn + dateWidth > image.size()) return false;
  keys.date = image.substr(dateColumn, dateWidth);
  return digitsAt(image, rec.column(1), s.B02_Company.header.length, keys.company) &&
         digitsAt(image, rec.column(4), s.B02_DRAcctNo.header.length, keys.drAcct) &&
         digitsAt(image, rec.column(5), s.B02_CRAcctNo.header.length, keys.crAcct);
}

bool journalRowNames(int64_t row, int64_t acct) {
  JournalKeys keys;
  if (!journalKeys(row, keys)) return true;
  return keys.drAcct == acct || keys.crAcct == acct;
}

void restoreLastRow(int64_t last) {
  CoreState& s = state();
  if (last < 1) return;
  s.B02_Record_NO.setValue(last);
  s.B02_Table.rget(last);
}

}  // namespace mq::core
