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
#include <functional>
#include <optional>
#include <string_view>

#include "runtime/common/item.h"

namespace mq::core {

// The balance the walk over the journal would work out for `acct` (debits
// minus credits of the entries dated up to w_Date of the companies in
// n_Companies from n_CpyIdx, each as often as it stands there); nothing
// where it cannot be told without the walk: the speed paths off, a row
// whose keys or values need reading, a sum beyond the range.
std::optional<int64_t> quickBalance(int64_t acct);

// A journal row as a read would leave B02_Record.
struct EntryAt {
  // The values of the record's number fields (entry::kValue ...).
  const int64_t* values;
  std::string_view image;
  // Field `field` of B02_Record as the read leaves it.
  std::string_view text(const Word& field) const;
};

// Before the journal walk's next step from the row it stands at
// (B02_Record_NO): moves B02_Record_NO on past the rows after it that
// `passOver` takes, so that the step reads the first row it did not take.
// Only rows of the current company whose values a read gives without
// converting them are offered, and never the last of the company's rows
// (the walk ends on it). Nothing when the speed paths are off.
void passOverEntries(const std::function<bool(const EntryAt&)>& passOver);

}  // namespace mq::core

#endif  // CORE_B04_B04_QUICK_H_
