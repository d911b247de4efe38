// The index of the journal's rows.
#include "core/journal_index.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "core/journal_fields.h"
#include "core/state.h"
#include "runtime/decisions/decisions.h"

namespace mq::core {

namespace {
// Companies are numbered as two digits, accounts as five.
constexpr int64_t kCompanies = 100;
constexpr int kAccountBits = 17;
constexpr int64_t kAccounts = int64_t{1} << kAccountBits;
constexpr int kRowShift = 20;
constexpr uint64_t kRowMask = (uint64_t{1} << kRowShift) - 1;
// What the index's entries are sorted on: the company and an account.
uint64_t namingKey(int64_t company, int64_t acct) {
  return static_cast<uint64_t>(company) << kAccountBits | static_cast<uint64_t>(acct);
}

// Sorts `entries` (namingKey << 20 | row) by key, keeping the rows of one
// key in the order they went in (ascending): two radix passes of twelve
// bits, their counts taken in one go; `other` is the second buffer.
void sortNaming(std::vector<uint64_t>& entries, std::vector<uint64_t>& other) {
  constexpr int kDigit = 12;
  constexpr uint64_t kMask = (uint64_t{1} << kDigit) - 1;
  static_assert(kCompanies << kAccountBits <= int64_t{1} << (2 * kDigit));
  auto digit = [](uint64_t e, int pass) { return (e >> (kRowShift + pass * kDigit)) & kMask; };
  std::vector<size_t> at(2 * (kMask + 1));
  for (uint64_t e : entries) {
    ++at[digit(e, 0)];
    ++at[kMask + 1 + digit(e, 1)];
  }
  other.resize(entries.size());
  for (int pass = 0; pass < 2; ++pass) {
    size_t* start = at.data() + pass * (kMask + 1);
    for (size_t d = 0, sum = 0; d <= kMask; ++d) sum += std::exchange(start[d], sum);
    for (uint64_t e : entries) other[start[digit(e, pass)]++] = e;
    entries.swap(other);
  }
}
}  // namespace

void JournalIndex::rowsNaming(int64_t company, int64_t acct, std::vector<int32_t>& rows) const {
  if (company < 0 || company >= kCompanies || acct < 0 || acct >= kAccounts) return;
  const size_t first = rows.size();
  const uint64_t from = namingKey(company, acct) << kRowShift;
  const uint64_t to = from + (uint64_t{1} << kRowShift);
  for (auto it = std::lower_bound(naming_.begin(), naming_.end(), from);
       it != naming_.end() && *it < to; ++it) {
    const auto row = static_cast<int32_t>(*it & kRowMask);
    // A row that names the account on both sides is listed once.
    if (rows.size() == first || rows.back() != row) rows.push_back(row);
  }
}

std::string_view JournalIndex::date(int64_t row) const {
  return table_->rowImage(row).substr(dateColumn_, dateWidth_);
}

int64_t JournalIndex::firstDatedBefore(int64_t company, const DateBound& date) const {
  if (company < 0 || company >= kCompanies) return 0;
  for (int32_t row : lows_[static_cast<size_t>(company)]) {
    if (date.compare(this->date(row)) < 0) return row;
  }
  return 0;
}

void JournalIndex::build() {
  Table& table = state().B02_Table;
  table_ = &table;
  generation_ = table.generation();
  rows_ = table.ubound();
  const JournalFields f;
  dateColumn_ = f.date.column;
  dateWidth_ = f.date.width;
  odd_.clear();
  lows_.resize(kCompanies);
  for (std::vector<int32_t>& lows : lows_) lows.clear();
  naming_.clear();
  naming_.reserve(static_cast<size_t>(rows_) * 2);
  // The date of the last of each company's rows in lows_.
  std::vector<DateBound> lowest(kCompanies, DateBound(""));
  for (int64_t row = 1; row <= rows_; ++row) {
    const std::string_view image = table.rowImage(row);
    // A row never written is passed over by every walk.
    if (image.empty() || image[0] == 0) continue;
    const int64_t* values = table.peekValues(row);
    const int64_t company = values == nullptr ? -1 : values[f.company.place];
    const int64_t debit = values == nullptr ? -1 : values[f.debit.place];
    const int64_t credit = values == nullptr ? -1 : values[f.credit.place];
    // A row whose values are not told, or whose company or accounts the
    // index's entries cannot hold, is read as written.
    if (company < 0 || company >= kCompanies || std::min(debit, credit) < 0 ||
        std::max(debit, credit) >= kAccounts || static_cast<uint64_t>(row) > kRowMask) {
      odd_.push_back(static_cast<int32_t>(row));
      continue;
    }
    std::vector<int32_t>& lows = lows_[static_cast<size_t>(company)];
    const std::string_view date = image.substr(dateColumn_, dateWidth_);
    DateBound& low = lowest[static_cast<size_t>(company)];
    if (lows.empty() || low.compare(date) < 0) {
      lows.push_back(static_cast<int32_t>(row));
      low = DateBound(date);
    }
    const auto r = static_cast<uint64_t>(row);
    naming_.push_back(namingKey(company, debit) << kRowShift | r);
    naming_.push_back(namingKey(company, credit) << kRowShift | r);
  }
  sortNaming(naming_, sorting_);
}

const JournalIndex* JournalIndex::current() {
  const Table& table = state().B02_Table;
  if (!options_.used || !table.isBound()) return nullptr;
  if (table_ != &table || generation_ != table.generation() || rows_ != table.ubound()) build();
  return this;
}

const JournalIndex* journalIndex() {
  return state().B02_Index.current();
}

int64_t rowsToVisit(const std::vector<int64_t>& companies, int64_t acct, int64_t other,
                    std::vector<int32_t>& rows) {
  rows.clear();
  const JournalIndex* index = journalIndex();
  if (index == nullptr) {
    const Table& journal = state().B02_Table;
    const int64_t last = journal.isBound() ? journal.ubound() : 0;
    for (int64_t row = 1; row <= last; ++row) rows.push_back(static_cast<int32_t>(row));
    return rows.empty() ? 0 : rows.back();
  }
  rows.assign(index->oddRows().begin(), index->oddRows().end());
  for (int64_t c : companies) {
    index->rowsNaming(c, acct, rows);
    if (other != acct) index->rowsNaming(c, other, rows);
  }
  // One list of one company, without rows that need reading, comes in
  // order as it is.
  if (std::adjacent_find(rows.begin(), rows.end(), std::greater_equal<>()) != rows.end()) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  }
  return index->rows();
}

int64_t firstRowDatedBefore(const std::vector<int64_t>& companies, std::string_view date) {
  CoreState& s = state();
  Table& journal = s.B02_Table;
  if (!journal.isBound()) return 0;
  const JournalFields f;
  auto early = [&](int64_t row) {
    const Table::RowView v = journal.view(row);
    return v.written() &&
           std::find(companies.begin(), companies.end(), v[f.company]) != companies.end() &&
           compareText(v[f.date], date) < 0;
  };
  const JournalIndex* index = journalIndex();
  if (index == nullptr) {
    for (int64_t row = 1; row <= journal.ubound(); ++row) {
      if (early(row)) return row;
    }
    return 0;
  }
  int64_t first = 0;
  auto take = [&](int64_t row) {
    if (row != 0 && (first == 0 || row < first)) first = row;
  };
  const DateBound bound(date);
  for (int64_t c : companies) take(index->firstDatedBefore(c, bound));
  for (int32_t row : index->oddRows()) {
    if (early(row)) {
      take(row);
      break;
    }
  }
  return first;
}

}  // namespace mq::core
