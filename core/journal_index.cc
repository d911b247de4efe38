// The index of the journal's rows.
#include "core/journal_index.h"

#include <algorithm>

#include "core/state.h"
#include "runtime/common/speed.h"

namespace mq::core {

namespace {
// Companies are numbered as two digits.
constexpr int64_t kCompanies = 100;
constexpr int kAccountShift = 20;
constexpr int kCompanyShift = 40;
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
  if (company < 0 || company >= kCompanies || acct < 0 || acct >= (1 << kAccountShift)) return;
  const size_t first = rows.size();
  const uint64_t from = (static_cast<uint64_t>(company) << kCompanyShift) |
                        (static_cast<uint64_t>(acct) << kAccountShift);
  const uint64_t to = from + (uint64_t{1} << kAccountShift);
  for (auto it = std::lower_bound(naming_.begin(), naming_.end(), from);
       it != naming_.end() && *it < to; ++it) {
    const int32_t row = static_cast<int32_t>(*it & ((uint64_t{1} << kAccountShift) - 1));
    // A row that names the account on both sides is listed once.
    if (rows.size() == first || rows.back() != row) rows.push_back(row);
  }
}

const int64_t* JournalIndex::values(int64_t row) const {
  return state().B02_Table.peekValues(row);
}

void JournalIndex::build() {
  const Table& table = state().B02_Table;
  generation_ = table.generation();
  rows_ = table.ubound();
  keys_.assign(static_cast<size_t>(rows_) + 1, JournalKeys{});
  byCompany_.assign(kCompanies, {});
  ascending_.assign(kCompanies, true);
  odd_.clear();
  naming_.clear();
  naming_.reserve(static_cast<size_t>(rows_) * 2);
  for (int64_t row = 1; row <= rows_; ++row) {
    JournalKeys& k = keys_[static_cast<size_t>(row)];
    if (!journalKeys(row, k)) {
      odd_.push_back(static_cast<int32_t>(row));
      continue;
    }
    std::vector<int32_t>& rows = byCompany_[static_cast<size_t>(k.company)];
    if (!rows.empty() && keys_[static_cast<size_t>(rows.back())].date > k.date) {
      ascending_[static_cast<size_t>(k.company)] = false;
    }
    rows.push_back(static_cast<int32_t>(row));
    const uint64_t company = static_cast<uint64_t>(k.company) << kCompanyShift;
    for (int64_t acct : {k.drAcct, k.crAcct}) {
      naming_.push_back(company | (static_cast<uint64_t>(acct) << kAccountShift) |
                        static_cast<uint64_t>(row));
    }
  }
  std::sort(naming_.begin(), naming_.end());
}

const JournalIndex* journalIndex() {
  static JournalIndex index;
  const Table& table = state().B02_Table;
  if (!speedPaths().on || !table.isBound()) return nullptr;
  if (index.generation_ != table.generation() || index.rows_ != table.ubound()) index.build();
  return &index;
}

}  // namespace mq::core
