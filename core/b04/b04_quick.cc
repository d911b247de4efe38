// A statement's passes over the journal, worked out from the rows as they
// stand.
#include "core/b04/b04_quick.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/journal_index.h"
#include "core/journal_scan.h"
#include "core/state.h"
#include "runtime/common/speed.h"

namespace mq::core {

namespace {

// Companies are numbered as two digits, accounts as five.
constexpr int64_t kCompanies = 100;
constexpr int64_t kAccounts = 100000;

// How often each company stands among the covered places.
using Coverage = std::array<int64_t, kCompanies>;

Coverage coverage() {
  const CoreState& s = state();
  Coverage times{};
  for (int64_t place = s.n_CpyIdx.value(); place <= kMemberPlaces; ++place) {
    const int64_t c = s.n_Companies[static_cast<size_t>(place)];
    if (c >= 0 && c < kCompanies) ++times[static_cast<size_t>(c)];
  }
  return times;
}

// The balances of every account over one state of the journal, one date
// and one coverage.
class Balances {
 public:
  // False when the walk has to work the balances out itself.
  bool current() {
    const CoreState& s = state();
    const Coverage times = coverage();
    const std::string_view upTo = s.w_Date.view();
    if (generation_ != s.B02_Table.generation() || rows_ != s.B02_Table.ubound() || upTo_ != upTo ||
        times_ != times) {
      build(upTo, times);
    }
    return usable_;
  }

  // The balance of `acct`, or nothing when its sum went beyond the range
  // (the walk then reports that itself).
  std::optional<int64_t> of(int64_t acct) const {
    if (acct < 0 || acct >= kAccounts) return std::nullopt;
    const size_t a = static_cast<size_t>(acct);
    if (beyond_[a]) return std::nullopt;
    return balance_[a];
  }

 private:
  void build(std::string_view upTo, const Coverage& times) {
    CoreState& s = state();
    generation_ = s.B02_Table.generation();
    rows_ = s.B02_Table.ubound();
    upTo_.assign(upTo);
    times_ = times;
    for (int32_t a : touched_) {
      balance_[static_cast<size_t>(a)] = 0;
      beyond_[static_cast<size_t>(a)] = false;
    }
    touched_.clear();
    balance_.resize(kAccounts);
    beyond_.resize(kAccounts);
    // In row order, each covered row once per place, debit before credit:
    // every account's sum takes its amounts in the walk's own order.
    usable_ = true;
    JournalKeys k;
    for (int64_t row = 1; row <= rows_; ++row) {
      // A row whose keys do not read as numbers is read by every walk.
      if (!journalKeys(row, k)) {
        usable_ = false;
        break;
      }
      const int64_t n = times[static_cast<size_t>(k.company)];
      if (n == 0 || k.date > upTo) continue;
      const int64_t* v = s.B02_Table.peekValues(row);
      if (v == nullptr || v[entry::kCompany] != k.company || v[entry::kDebitAccount] != k.drAcct ||
          v[entry::kCreditAccount] != k.crAcct) {
        usable_ = false;
        break;
      }
      for (int64_t i = 0; i < n; ++i) {
        take(k.drAcct, v[entry::kValue], true);
        take(k.crAcct, v[entry::kValue], false);
      }
    }
  }

  void take(int64_t acct, int64_t value, bool debit) {
    const size_t a = static_cast<size_t>(acct);
    if (beyond_[a]) return;
    if (balance_[a] == 0) touched_.push_back(static_cast<int32_t>(acct));
    int64_t& b = balance_[a];
    const bool over =
        debit ? __builtin_add_overflow(b, value, &b) : __builtin_sub_overflow(b, value, &b);
    if (over) beyond_[a] = true;
  }

  uint64_t generation_ = 0;
  int64_t rows_ = -1;
  std::string upTo_;
  Coverage times_{};
  bool usable_ = false;
  std::vector<int64_t> balance_;
  std::vector<bool> beyond_;
  // Accounts whose balance or mark may be set, to clear on the next build.
  std::vector<int32_t> touched_;
};

}  // namespace

std::optional<int64_t> quickBalance(int64_t acct) {
  static Balances balances;
  if (!speedPaths().on || !state().B02_Table.isBound() || !balances.current()) return std::nullopt;
  return balances.of(acct);
}

std::string_view EntryAt::text(const Word& field) const {
  const Record& record = state().B02_Record;
  const std::vector<Item*>& fields = record.fields();
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i] == &field) return image.substr(record.column(i + 1), field.length());
  }
  return {};
}

void passOverEntries(const std::function<bool(const EntryAt&)>& passOver) {
  CoreState& s = state();
  if (!speedPaths().on || !s.B02_Table.isBound()) return;
  Table& journal = s.B02_Table;
  const int64_t company = s.A01_Parameter.value();
  const int64_t last = journal.ubound();
  const int64_t from = s.B02_Record_NO.value();
  // A row of the block the walk steps through: the company's, and read
  // without conversion (so also read without fail).
  auto entry = [&](int64_t row) -> const int64_t* {
    const int64_t* v = journal.peekValues(row);
    return v != nullptr && v[entry::kCompany] == company ? v : nullptr;
  };
  int64_t to = from;
  const int64_t* next = from >= 0 && from < last ? entry(from + 1) : nullptr;
  for (int64_t row = from + 1; next != nullptr && row < last; ++row) {
    const int64_t* v = next;
    next = entry(row + 1);
    if (next == nullptr || !passOver(EntryAt{v, journal.rowImage(row)})) break;
    to = row;
  }
  if (to != from) s.B02_Record_NO.setValue(to);
}

}  // namespace mq::core
