// A statement's account balances worked out in one pass over the journal.
//
// The statement as written works out each value account's balance with a
// walk over every journal row. What such a walk leaves is the balance, and
// in the journal's record the journal's last row (its last read); so the
// balances of every account can be summed in one pass over the covered
// companies' rows, kept while the journal, the date and the companies
// covered stay as they are, and each account's walk replaced by a look-up
// and a read of the last row.
#ifndef CORE_B04_B04_QUICK_H_
#define CORE_B04_B04_QUICK_H_

#include <cstdint>
#include <optional>

namespace mq::core {

// The balance the walk over the journal would work out for `acct` (debits
// minus credits of the entries dated up to w_Date of the companies in
// n_Companies from n_CpyIdx, each as often as it stands there); nothing
// where it cannot be told without the walk: the speed paths off, a row
// whose keys or values need reading, a sum beyond the range.
std::optional<int64_t> balanceFromIndex(int64_t acct);

}  // namespace mq::core

#endif  // CORE_B04_B04_QUICK_H_
