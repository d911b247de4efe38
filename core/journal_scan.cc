// The keys of a journal row read straight from its row image.
#include "core/journal_scan.h"

#include "core/state.h"

namespace mq::core {
namespace {

// The digits of a number field as its picture "99" or "99999" writes them.
bool digitsAt(std::string_view image, size_t column, size_t width, int64_t& value) {
  // A field that would run past the end of the image answers false, so a short image is never read
  // beyond its end.
  if (column + width > image.size()) return false;
  int64_t v = 0;
  for (size_t i = column; i < column + width; ++i) {
    char c = image[i];
    // Any blank, sign or point makes the field unreadable: "07" reads as 7, while " 7" answers
    // false.
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  // `value` is written only when every character was a digit.
  value = v;
  return true;
}

}  // namespace

JournalFields::JournalFields() {
  const CoreState& s = state();
  const Table& journal = s.B02_Table;
  company = journal.numberField(s.B02_Company);
  debit = journal.numberField(s.B02_DRAcctNo);
  credit = journal.numberField(s.B02_CRAcctNo);
  value = journal.numberField(s.B02_Value);
  units = journal.numberField(s.B02_NoOfUnits);
  date = journal.textField(s.B02_TranDate);
  time = journal.textField(s.B02_TranTime);
  narration = journal.textField(s.B02_Description);
  reference = journal.textField(s.B02_Reference);
}

// Each key's start column and width in the record image; the number keys take their width from the
// item's header.
JournalKeyReader::JournalKeyReader() {
  const CoreState& s = state();
  const Record& rec = s.B02_Record;
  date_ = {rec.column(rec.place(s.B02_TranDate)), s.B02_TranDate.length()};
  company_ = {rec.column(rec.place(s.B02_Company)), s.B02_Company.header.length};
  debit_ = {rec.column(rec.place(s.B02_DRAcctNo)), s.B02_DRAcctNo.header.length};
  credit_ = {rec.column(rec.place(s.B02_CRAcctNo)), s.B02_CRAcctNo.header.length};
}

// The date is taken as it stands; the company and both accounts must be plain digits. The chain
// stops at the first that is not, so some keys may already be filled when the answer is false.
bool JournalKeyReader::read(std::string_view image, JournalKeys& keys) const {
  if (image.empty()) return false;
  if (date_.column + date_.width > image.size()) return false;
  keys.date = image.substr(date_.column, date_.width);
  return digitsAt(image, company_.column, company_.width, keys.company) &&
         digitsAt(image, debit_.column, debit_.width, keys.drAcct) &&
         digitsAt(image, credit_.column, credit_.width, keys.crAcct);
}

// False for a row whose image is empty or whose keys are not all digits.
bool journalKeys(int64_t row, JournalKeys& keys) {
  return JournalKeyReader().read(state().B02_Table.rowImage(row), keys);
}

}  // namespace mq::core
