// The index of the journal's rows.
#include "core/journal_index.h"

#include <algorithm>
#include <array>
#include <functional>

#include "core/state.h"
#include "runtime/decisions/decisions.h"

namespace mq::core {

namespace {
// Companies are numbered as two digits.
constexpr int64_t kCompanies = 100;
constexpr int kAccountShift = 20;
constexpr int kCompanyShift = 40;
constexpr uint64_t kAccountMask = (uint64_t{1} << kAccountShift) - 1;
}  // namespace

const std::vector<int32_t>& JournalIndex::rowsOf(int64_t company) const {
  static const std::vector<int32_t> none;
  return company >= 0 && company < kCompanies ? byCompany_[static_cast<size_t>(company)] : none;
}

bool JournalIndex::datesAscend(int64_t company) const {
  return company >= 0 && company < kCompanies && ascending_[static_cast<size_t>(company)];
}

std::vector<int32_t> JournalIndex::rowsNaming(int64_t company, int64_t acct) const {
  std::vector<int32_t> rows;
  rowsNaming(company, acct, rows);
  return rows;
}

void JournalIndex::rowsNaming(int64_t company, int64_t acct, std::vector<int32_t>& rows) const {
  if (company < 0 || company >= kCompanies || acct < 0 || static_cast<uint64_t>(acct) >= accounts_)
    return;
  const size_t first = rows.size();
  const uint64_t from = namingKey(static_cast<uint64_t>(company), static_cast<uint64_t>(acct))
                        << kAccountShift;
  const uint64_t to = from + (uint64_t{1} << kAccountShift);
  for (auto it = std::lower_bound(naming_.begin(), naming_.end(), from);
       it != naming_.end() && *it < to; ++it) {
    const int32_t row = static_cast<int32_t>(*it & kAccountMask);
    // A row that names the account on both sides is listed once.
    if (rows.size() == first || rows.back() != row) rows.push_back(row);
  }
}

const int64_t* JournalIndex::values(int64_t row) const {
  return table_->peekValues(row);
}

JournalKeys JournalIndex::keys(int64_t row) const {
  const uint64_t k = keys_[static_cast<size_t>(row)];
  JournalKeys keys;
  keys.company = static_cast<int64_t>(k >> kCompanyShift);
  keys.drAcct = static_cast<int64_t>((k >> kAccountShift) & kAccountMask);
  keys.crAcct = static_cast<int64_t>(k & kAccountMask);
  keys.date = date(row);
  return keys;
}

std::string_view JournalIndex::date(int64_t row) const {
  return table_->rowImage(row).substr(dateColumn_, dateWidth_);
}

namespace {

// Sorts `entries` (key << 20 | row) as std::sort would: the rows of one key
// went in ascending, and a stable sort by key keeps them so. Radix passes of
// eight bits over keys below `keys`; `other` is the second buffer.
void sortNaming(std::vector<uint64_t>& entries, std::vector<uint64_t>& other, uint64_t keys) {
  other.resize(entries.size());
  for (int shift = kAccountShift; (keys - 1) >> (shift - kAccountShift) != 0; shift += 8) {
    size_t at[257] = {};
    for (uint64_t e : entries) ++at[((e >> shift) & 0xFF) + 1];
    for (size_t d = 1; d < 257; ++d) at[d] += at[d - 1];
    for (uint64_t e : entries) other[at[(e >> shift) & 0xFF]++] = e;
    entries.swap(other);
  }
}

}  // namespace

void JournalIndex::build() {
  Table& table = state().B02_Table;
  table_ = &table;
  generation_ = table.generation();
  rows_ = table.ubound();
  const JournalKeyReader reader;
  dateColumn_ = reader.dateColumn();
  dateWidth_ = reader.dateWidth();
  keys_.assign(static_cast<size_t>(rows_) + 1, 0);
  ascending_.assign(kCompanies, true);
  odd_.clear();
  // The keys of each row, and how many rows each company has.
  std::array<int32_t, kCompanies> count{};
  std::array<std::string_view, kCompanies> lastDate{};
  int64_t widest = 0;
  for (int64_t row = 1; row <= rows_; ++row) {
    JournalKeys k;
    // Keys too wide for the index's entries are read as written.
    if (!reader.read(table.rowImage(row), k) || k.company >= kCompanies ||
        static_cast<uint64_t>(std::max({k.drAcct, k.crAcct, row})) > kAccountMask) {
      odd_.push_back(static_cast<int32_t>(row));
      continue;
    }
    const auto c = static_cast<size_t>(k.company);
    keys_[static_cast<size_t>(row)] = static_cast<uint64_t>(k.company) << kCompanyShift |
                                      static_cast<uint64_t>(k.drAcct) << kAccountShift |
                                      static_cast<uint64_t>(k.crAcct);
    if (count[c]++ > 0 && lastDate[c] > k.date) ascending_[c] = false;
    lastDate[c] = k.date;
    widest = std::max({widest, k.drAcct, k.crAcct});
  }
  accounts_ = static_cast<uint64_t>(widest) + 1;
  byCompany_.resize(kCompanies);
  for (size_t c = 0; c < kCompanies; ++c) {
    byCompany_[c].clear();
    byCompany_[c].reserve(static_cast<size_t>(count[c]));
  }
  naming_.clear();
  naming_.reserve(static_cast<size_t>(rows_) * 2);
  size_t odd = 0;
  for (int64_t row = 1; row <= rows_; ++row) {
    if (odd < odd_.size() && odd_[odd] == row) {
      ++odd;
      continue;
    }
    const uint64_t k = keys_[static_cast<size_t>(row)];
    const uint64_t company = k >> kCompanyShift;
    byCompany_[static_cast<size_t>(company)].push_back(static_cast<int32_t>(row));
    const auto r = static_cast<uint64_t>(row);
    naming_.push_back(namingKey(company, (k >> kAccountShift) & kAccountMask) << kAccountShift | r);
    naming_.push_back(namingKey(company, k & kAccountMask) << kAccountShift | r);
  }
  sortNaming(naming_, sorting_, kCompanies * accounts_);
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

void rowsToVisit(const std::vector<int64_t>& companies, int64_t acct, int64_t other,
                 std::vector<int32_t>& rows) {
  rows.clear();
  const JournalIndex* index = journalIndex();
  if (index == nullptr) {
    const Table& journal = state().B02_Table;
    const int64_t last = journal.isBound() ? journal.ubound() : 0;
    for (int64_t row = 1; row <= last; ++row) rows.push_back(static_cast<int32_t>(row));
    return;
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
}

int64_t firstRowDatedBefore(const std::vector<int64_t>& companies, std::string_view date) {
  CoreState& s = state();
  Table& journal = s.B02_Table;
  if (!journal.isBound()) return 0;
  const Table::NumberField company = journal.numberField(s.B02_Company);
  const Table::TextField dated = journal.textField(s.B02_TranDate);
  auto early = [&](int64_t row) {
    const Table::RowView v = journal.view(row);
    return v.written() &&
           std::find(companies.begin(), companies.end(), v[company]) != companies.end() &&
           compareText(v[dated], date) < 0;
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
    if (first == 0 || row < first) first = row;
  };
  for (int64_t c : companies) {
    const std::vector<int32_t>& rows = index->rowsOf(c);
    // In date order the company's earliest entry is its first.
    const size_t look = index->datesAscend(c) ? std::min<size_t>(rows.size(), 1) : rows.size();
    for (size_t k = 0; k < look; ++k) {
      if (compareText(index->date(rows[k]), date) < 0) {
        take(rows[k]);
        break;
      }
    }
  }
  for (int32_t row : index->oddRows()) {
    if (early(row)) {
      take(row);
      break;
    }
  }
  return first;
}

}  // namespace mq::core
