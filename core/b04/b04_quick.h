// A statement's passes over the journal, worked out from the rows as they
// stand.
//
// The statement as written works out each value account's balance with a
// walk over every journal row. What such a walk leaves is the balance, and
// in the journal's record the journal's last row (its last read); so the
// balances of every account are summed in one pass over the covered
// companies' rows, kept while the journal, the date and the companies
// covered stay as they are, and each account's walk becomes a look-up and
// a read of the last row.
//
// Its walks over the company's entries (the stock scan, the search for an
// earlier profit entry, the removals) step through the journal's requests
// row by row. A step over a row overwrites what the step before it left;
// so the rows a walk only looks at can be taken from their images and
// passed over, and the walk's own steps read the rows where it acts and
// the last of the company's rows, where it ends.
#ifndef CORE_B04_B04_QUICK_H_
#define CORE_B04_B04_QUICK_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/state.h"
#include "runtime/common/item.h"
#include "runtime/common/speed.h"

namespace mq::core {

// The balance the walk over the journal would work out for `acct` (debits
// minus credits of the entries dated up to w_Date of the companies in
// n_Companies from n_CpyIdx, each as often as it stands there); nothing
// where it cannot be told without the walk: the speed paths off, a row
// whose company does not read as plain digits or whose values need
// converting, a sum beyond the range.
std::optional<int64_t> quickBalance(int64_t acct);

// The count of the walk over the chart that counts the current company's
// "PL" accounts from n_StartAcctNo to n_EndAcctNo, with the chart's record
// left as the walk leaves it (its last row read); nothing, with nothing
// changed, where a row's values cannot be told without reading it.
std::optional<int64_t> quickProfitLines();

// A journal row as a read would leave B02_Record.
struct EntryAt {
  // The values of the record's number fields (entry::kValue ...).
  const int64_t* values;
  std::string_view image;
  // Field `field` of B02_Record as the read leaves it.
  std::string_view text(const Word& field) const;
};

// The walk's block: the values a read of row `row` gives when the row is
// one of the current company's and they are known without converting it
// (so it also reads without fail); null otherwise.
const int64_t* companyEntry(int64_t row);

// Before the journal walk's next step from the row it stands at
// (B02_Record_NO): moves B02_Record_NO on past the rows after it that
// `passOver` takes (bool passOver(const EntryAt&)), so that the step reads
// the first row it did not take. Only rows of the current company whose
// values a read gives without converting them are offered, and never the
// last of the company's rows (the walk ends on it). Nothing when the speed
// paths are off.
template <class PassOver>
void passOverEntries(PassOver passOver) {
  CoreState& s = state();
  if (!speedPaths().on || !s.B02_Table.isBound()) return;
  const int64_t last = s.B02_Table.ubound();
  const int64_t from = s.B02_Record_NO.value();
  int64_t to = from;
  const int64_t* next = from >= 0 && from < last ? companyEntry(from + 1) : nullptr;
  for (int64_t row = from + 1; next != nullptr && row < last; ++row) {
    const int64_t* v = next;
    next = companyEntry(row + 1);
    if (next == nullptr || !passOver(EntryAt{v, s.B02_Table.rowImage(row)})) break;
    to = row;
  }
  if (to != from) s.B02_Record_NO.setValue(to);
}

}  // namespace mq::core

#endif  // CORE_B04_B04_QUICK_H_
