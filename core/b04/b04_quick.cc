// A statement's passes over the journal, worked out from the rows as they
// stand.
#include "core/b04/b04_quick.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/journal_index.h"
#include "core/state.h"
#include "runtime/common/speed.h"

namespace mq::core {

namespace {

// Companies are numbered as two digits, accounts as five.
constexpr int64_t kCompanies = 100;
constexpr int64_t kAccounts = 100000;

// How often each company stands among the covered places.
using Coverage = std::array<int64_t, kCompanies>;

// The company number of a row image, -1 when its two characters are not
// digits.
int64_t twoDigits(std::string_view image, size_t at) {
  if (at + 2 > image.size()) return -1;
  const char tens = image[at], ones = image[at + 1];
  if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return -1;
  return (tens - '0') * 10 + (ones - '0');
}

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
    const size_t companyAt = s.B02_Record.column(1);
    const size_t dateAt = s.B02_Record.column(s.B02_Record.place(s.B02_TranDate));
    const size_t dateLength = s.B02_TranDate.length();
    for (int64_t row = 1; row <= rows_; ++row) {
      // The walk reads a row whose keys do not read as numbers for every
      // account, the others for the accounts they name; either way what a
      // row adds to an account is what its values name it for. The rows of
      // companies not covered add nothing.
      const std::string_view image = s.B02_Table.rowImage(row);
      const int64_t company = twoDigits(image, companyAt);
      if (company < 0) {
        usable_ = false;
        break;
      }
      const int64_t n = times[static_cast<size_t>(company)];
      if (n == 0 || image.substr(dateAt, dateLength) > upTo) continue;
      const int64_t* v = s.B02_Table.peekValues(row);
      if (v == nullptr || v[entry::kCompany] != company) {
        usable_ = false;
        break;
      }
      const int64_t dr = v[entry::kDebitAccount], cr = v[entry::kCreditAccount];
      if (dr < 0 || dr >= kAccounts || cr < 0 || cr >= kAccounts) {
        usable_ = false;
        break;
      }
      for (int64_t i = 0; i < n; ++i) {
        take(dr, v[entry::kValue], true);
        take(cr, v[entry::kValue], false);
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
  return image.substr(state().B02_Record.column(state().B02_Record.place(field)), field.length());
}

std::optional<int64_t> quickProfitLines() {
  CoreState& s = state();
  Table& chart = s.B01_Table;
  if (!speedPaths().on || !chart.isBound()) return std::nullopt;
  const Record& record = s.B01_Record;
  const int64_t companyAt = record.numberPlace(s.B01_Company);
  const int64_t acctAt = record.numberPlace(s.B01_AcctNo);
  if (companyAt < 0 || acctAt < 0) return std::nullopt;
  const size_t flagAt = record.column(record.place(s.B01_Flag1));
  const int64_t company = s.A01_Parameter.value();
  const int64_t last = chart.ubound();
  int64_t lines = 0;
  for (int64_t row = 1; row <= last; ++row) {
    const int64_t* v = chart.peekValues(row);
    if (v == nullptr) return std::nullopt;
    if (v[companyAt] != company || v[acctAt] < s.n_StartAcctNo.value() ||
        v[acctAt] > s.n_EndAcctNo.value()) {
      continue;
    }
    if (chart.rowImage(row).substr(flagAt, s.B01_Flag1.length()) == "PL") ++lines;
  }
  if (last >= 1) chart.rget(last);
  return lines;
}

const int64_t* companyEntry(int64_t row) {
  CoreState& s = state();
  const int64_t* v = s.B02_Table.peekValues(row);
  return v != nullptr && v[entry::kCompany] == s.A01_Parameter.value() ? v : nullptr;
}

}  // namespace mq::core
