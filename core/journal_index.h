// An index of the journal's rows in use, worked out from the table as it
// stands and cached while the table does not change: which rows of which
// company name which account, and which rows come before every earlier row
// of their company by date.
//
// The walks that look for one account's entries (an enquiry, and one for
// every account a listing prints) visit every row of the journal. With the
// index they go straight to the rows that can concern them; every row they
// leave out is one that the walk as written passes over without changing
// anything.
//
// Rows are 1-based, as in the table. The index takes a row's company and
// accounts from the values a read of it would give (Table::peekValues); a
// row whose values cannot be told without reading it is left to every walk
// to read as written. It is built again whenever the journal's generation
// or its rows in use differ from those it was built from. The core keeps
// its one index with its state (B02_Index).
#ifndef CORE_JOURNAL_INDEX_H_
#define CORE_JOURNAL_INDEX_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/decisions/decisions.h"
#include "runtime/tables/tables.h"

namespace mq::core {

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

  // The rows whose values cannot be told without reading them: every walk
  // reads them as written.
  const std::vector<int32_t>& oddRows() const { return odd_; }
  // The rows of `company` whose debit or credit account is `acct`, in row
  // order (a row naming it on both sides once), added to the end of `rows`.
  void rowsNaming(int64_t company, int64_t acct, std::vector<int32_t>& rows) const;
  // The first row of `company` dated before `date`; 0 when there is none.
  int64_t firstDatedBefore(int64_t company, const DateBound& date) const;
  // The rows in use it was built over.
  int64_t rows() const { return rows_; }

 private:
  void build();

  Options options_;
  Table* table_ = nullptr;
  uint64_t generation_ = 0;
  int64_t rows_ = -1;
  // Where a row's date stands in its image, and the date of a row.
  size_t dateColumn_ = 0;
  size_t dateWidth_ = 0;
  std::string_view date(int64_t row) const;
  std::vector<int32_t> odd_;
  // By company, the rows dated before every earlier row of the company, in
  // row order: their dates fall, and the first row dated before any date
  // is one of them.
  std::vector<std::vector<int32_t>> lows_;
  // The company and account of every row and side, each with its row,
  // sorted; sorting_ is the sort's second buffer.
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
// order: with the index, the rows it lists for them and those whose values
// it cannot tell; without it, every row in use. A row's own values say
// whether it is one. Answers the row that the walk over every row in use
// ends on, its last (0 when there is none): without the index, the last of
// `rows`; with it, the last row of the rows in use it was built over.
int64_t rowsToVisit(const std::vector<int64_t>& companies, int64_t acct, int64_t other,
                    std::vector<int32_t>& rows);

// The first row in use of one of `companies` dated before `date` (in the
// order of compareText); 0 when there is none.
int64_t firstRowDatedBefore(const std::vector<int64_t>& companies, std::string_view date);

}  // namespace mq::core

#endif  // CORE_JOURNAL_INDEX_H_
