// The balances the statements print, cached while what they depend on stays.
//
// A statement prints each value account's balance: the debits minus the
// credits of the journal's entries dated up to w_Date of the companies that
// n_Companies covers from n_CpyIdx, each entry as often as its company
// stands there. One pass over the journal gives the balance of every
// account of the statement's range (n_StartAcctNo to n_EndAcctNo). They are
// cached while the journal, the date, the companies covered and the range
// stay as they were, so that a statement drawn up again takes them without
// a pass; any change of the journal (a posting of the statement's own
// among them) has them worked out again when the next one is asked for.
#ifndef CORE_B04_BALANCES_H_
#define CORE_B04_BALANCES_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mq::core {

class StatementBalances {
 public:
  // Whether the balances are cached once worked out; off, each balance asked
  // for is worked out afresh by its own pass, as the tests that compare the
  // two turn it.
  struct Options {
    bool cached = true;
  };
  Options& options() { return options_; }

  // The balance of `acct` as the statement now asked for counts it; 0 for
  // an account outside its range.
  int64_t of(int64_t acct);

 private:
  // Companies are numbered with two digits.
  static constexpr int64_t kCompanies = 100;
  using Coverage = std::array<int64_t, kCompanies>;

  bool current(const Coverage& times) const;
  void build(const Coverage& times);

  Options options_;
  bool built_ = false;
  uint64_t generation_ = 0;
  int64_t rows_ = 0;
  int64_t first_ = 0;
  int64_t last_ = -1;
  std::string upTo_;
  Coverage times_{};
  // By account, from first_; only the places in touched_ can be other
  // than 0.
  std::vector<int64_t> sums_;
  std::vector<int32_t> touched_;
};

}  // namespace mq::core

#endif  // CORE_B04_BALANCES_H_
