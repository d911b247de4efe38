// The end of year's opening balances worked out from the journal's index.
//
// The run builds the enquiry of each balance-sheet account up to 30 June,
// one after the other, and posts the balance each leaves. Of all those
// builds only a few leave anything behind: the last one (the enquiry's
// items, its table's rows in use), and those whose lines reach further down
// the enquiry table than any later build's (the rows past the later builds'
// lines). Every other build only gives its balance, the units of its last
// entry and its account's balance indicator, which the index tells: the
// account's rows, the values their reads give, their dates. So the quick
// way runs the builds that leave something as always, and for the others
// posts what the index tells and leaves in the enquiry's items what those
// builds would have left for the next one to find.
#ifndef CORE_B07_B07_QUICK_H_
#define CORE_B07_B07_QUICK_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/common/item.h"

namespace mq::core {

// One balance-sheet account of the run, in the order of its chart rows.
struct OpeningAccount {
  int64_t row = 0;    // its chart row
  int64_t acct = 0;   // its number
  bool build = true;  // its enquiry has to be built as always
  // What its build gives, when it is not built: the balance, whether it
  // examined an entry (and so set the line items), the units of the last
  // one, and the account's balance indicator (the chart row's text).
  int64_t balance = 0;
  bool examined = false;
  int64_t units = 0;
  std::string_view indicator;
};

// The accounts whose opening entries the run posts, from the chart rows
// `rows` (the company's balance-sheet accounts, in order), for the company
// in n_CompanyNo over w_StartDate to w_EndDate. False, with nothing
// changed, where the index cannot tell: the speed paths off, a row whose
// values need reading, a company its row covers more than once, an entry
// before the range, a build that would not fit the enquiry table, an
// amount beyond the range, an item whose header is not its picture's.
bool planOpeningBalances(const std::vector<int64_t>& rows, std::vector<OpeningAccount>& plan);

}  // namespace mq::core

#endif  // CORE_B07_B07_QUICK_H_
