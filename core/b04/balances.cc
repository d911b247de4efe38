// The balances the statements print.
#include "core/b04/balances.h"

#include "core/b99/b99.h"
#include "core/journal_fields.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "runtime/decisions/decisions.h"

namespace mq::core {

int64_t StatementBalances::of(int64_t acct) {
  // How often each company stands among the places covered.
  const CoreState& s = state();
  Coverage times{};
  for (int64_t place = s.n_CpyIdx.value(); place <= kMemberPlaces; ++place) {
    const int64_t c = s.n_Companies[static_cast<size_t>(place)];
    if (c >= 0 && c < kCompanies) times[static_cast<size_t>(c)] = timesCovered(c);
  }
  if (!options_.cached || !current(times)) build(times);
  if (acct < first_ || acct > last_) return 0;
  return sums_[static_cast<size_t>(acct - first_)];
}

bool StatementBalances::current(const Coverage& times) const {
  const CoreState& s = state();
  return built_ && generation_ == s.B02_Table.generation() && rows_ == s.B02_Table.ubound() &&
         first_ == s.n_StartAcctNo.value() && last_ == s.n_EndAcctNo.value() &&
         upTo_ == s.w_Date.view() && times_ == times;
}

void StatementBalances::build(const Coverage& times) {
  CoreState& s = state();
  Table& journal = s.B02_Table;
  for (int32_t at : touched_) sums_[static_cast<size_t>(at)] = 0;
  touched_.clear();
  built_ = true;
  generation_ = journal.generation();
  rows_ = journal.ubound();
  first_ = s.n_StartAcctNo.value();
  last_ = s.n_EndAcctNo.value();
  upTo_.assign(s.w_Date.view());
  times_ = times;
  if (last_ < first_) return;
  if (sums_.size() < static_cast<size_t>(last_ - first_ + 1)) {
    sums_.resize(static_cast<size_t>(last_ - first_ + 1));
  }
  const JournalFields f;
  // Dates in the order of texts: a date with a byte from 0x80 up comes
  // before every date of digits.
  const DateBound upTo(upTo_);
  auto take = [&](int64_t acct, int64_t amount, bool debited) {
    if (acct < first_ || acct > last_) return;
    const int32_t at = static_cast<int32_t>(acct - first_);
    int64_t& sum = sums_[static_cast<size_t>(at)];
    if (sum == 0) touched_.push_back(at);
    sum = debited ? checkedAdd(sum, amount) : checkedSub(sum, amount);
  };
  // In row order, each covered row once per place that covers it, debit
  // before credit.
  for (int64_t row = 1; row <= rows_; ++row) {
    const Table::RowView entry = journal.view(row);
    if (!entry.written()) continue;
    const int64_t c = entry[f.company];
    if (c < 0 || c >= kCompanies) continue;
    const int64_t covered = times[static_cast<size_t>(c)];
    if (covered == 0 || upTo.compare(entry[f.date]) > 0) continue;
    for (int64_t n = covered; n > 0; --n) {
      take(entry[f.debit], entry[f.value], true);
      take(entry[f.credit], entry[f.value], false);
    }
  }
}

}  // namespace mq::core
