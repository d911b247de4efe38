// An index of the journal's rows in use, worked out from the table as it
// stands and kept while the table does not change: which rows belong to
// which company, which rows name which account, and the values a read of
// each row would give its number fields.
//
// The walks that look for one account's entries (an enquiry, a statement's
// balance) visit every row of the journal once per account. With the index
// they go straight to the rows that can concern them; every row they leave
// out is one that the walk as written passes over without changing
// anything.
//
// Rows are 1-based, as in the table. An index is rebuilt whenever the
// journal's generation or its rows in use differ from those it was built
// from. The core keeps its one index with its state (B02_Index).
#ifndef CORE_JOURNAL_INDEX_H_
#define CORE_JOURNAL_INDEX_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/journal_scan.h"

namespace mq {
class Table;
}  // namespace mq

namespace mq::core {

// The values a read of a journal row gives, as its fields' positions among
// the record's number fields.
namespace entry {
inline constexpr int kCompany = 0;
inline constexpr int kDebitAccount = 1;
inline constexpr int kCreditAccount = 2;
inline constexpr int kValue = 5;
inline constexpr int kUnits = 6;
}  // namespace entry

class JournalIndex {
 public:
  // Whether the walks go by the index; off, they visit every row, as the
  // tests that compare the two turn it.
  struct Options {
    bool used = true;
  };
  Options& options() { return options_; }

  // The index of the journal as it stands now, built again where the
  // journal changed; null when the journal is not bound, or when the index
  // is not used.
  const JournalIndex* current();

  // The rows of `company` whose keys read as numbers, in row order.
  const std::vector<int32_t>& rowsOf(int64_t company) const;
  // The rows whose keys do not read as plain numbers: every walk reads
  // them as written.
  const std::vector<int32_t>& oddRows() const { return odd_; }
  // The rows of `company` whose debit or credit account is `acct`, in row
  // order (a row naming it on both sides once).
  std::vector<int32_t> rowsNaming(int64_t company, int64_t acct) const;
  // The same rows added to the end of `rows`.
  void rowsNaming(int64_t company, int64_t acct, std::vector<int32_t>& rows) const;
  // The keys of row `row` (one of those rowsOf or rowsNaming answer) as
  // journalKeys reads them.
  JournalKeys keys(int64_t row) const;
  // Its date alone.
  std::string_view date(int64_t row) const;
  // Whether the company's rows stand in date order, so that those dated
  // before a date come first.
  bool datesAscend(int64_t company) const;
  // The values a read of row `row` would give (entry::kValue ...); null when
  // they cannot be told without reading it.
  const int64_t* values(int64_t row) const;
  // The rows in use it was built over.
  int64_t rows() const { return rows_; }

 private:
  void build();

  Options options_;
  Table* table_ = nullptr;
  uint64_t generation_ = 0;
  int64_t rows_ = -1;
  // Where a row's date stands in its image: its column and width.
  size_t dateColumn_ = 0;
  size_t dateWidth_ = 0;
  // By row (keys_[0] unused): company << 40 | debit account << 20 | credit
  // account.
  std::vector<uint64_t> keys_;
  std::vector<std::vector<int32_t>> byCompany_;
  std::vector<bool> ascending_;
  std::vector<int32_t> odd_;
  // One above the widest account number.
  uint64_t accounts_ = 1;
  uint64_t namingKey(uint64_t company, uint64_t acct) const { return company * accounts_ + acct; }
  // namingKey(company, account) << 20 | row, for every row and side, sorted;
  // sorting_ is the sort's second buffer.
  std::vector<uint64_t> naming_;
  std::vector<uint64_t> sorting_;
};

// The core's index of the journal as it stands now (B02_Index.current()).
const JournalIndex* journalIndex();

// ---- The walks for one account's entries.
//
// A walk over the journal for the entries of some companies that name one
// of two accounts (the enquiry's) examines every row of those companies:
// only the rows that name one of the accounts change what it finds, and
// all it takes from the others is whether one is dated before a date.
// These two answer that from the index where it is used, and from every row
// as it stands where it is not; both ways answer alike.

// The rows that may be of `companies` and name `acct` or `other`, in row
// order: with the index, the rows it lists for them and those whose keys do
// not read as plain digits; without it, every row in use. A row's own
// values say whether it is one.
void rowsToVisit(const std::vector<int64_t>& companies, int64_t acct, int64_t other,
                 std::vector<int32_t>& rows);

// The first row in use of one of `companies` dated before `date` (in the
// order of compareText); 0 when there is none.
int64_t firstRowDatedBefore(const std::vector<int64_t>& companies, std::string_view date);

}  // namespace mq::core

#endif  // CORE_JOURNAL_INDEX_H_
