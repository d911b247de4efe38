// The journal's index against its oracle, the walk over every row of the
// journal, each read into the record: over the sample year, every fixture
// year and the benchmarks' full year, and after saves, deletes and rows
// whose keys do not read as plain digits, every list the index answers is
// the one the walk finds, and the walks for one account's entries take
// from it what they take from every row.
#include "core/journal_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bench/full_year.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "tests/core/core_test_util.h"

namespace {

using mq::core::JournalIndex;
using mq::core::state;

// What the walk finds: each row read, its company, accounts, date and the
// values of its numbers.
struct Walked {
  std::map<int64_t, std::vector<int32_t>> byCompany;
  std::map<std::pair<int64_t, int64_t>, std::vector<int32_t>> naming;
};

// Whether the row's image holds plain digits where its company and its
// accounts stand: rows that do not are the index's odd rows, which every
// walk reads as written.
bool plainKeys(std::string_view image) {
  const auto& s = state();
  for (const mq::Number* n : {&s.B02_Company, &s.B02_DRAcctNo, &s.B02_CRAcctNo}) {
    const size_t at = s.B02_Record.column(s.B02_Record.place(*n));
    for (size_t i = at; i < at + n->header.length; ++i) {
      if (image[i] < '0' || image[i] > '9') return false;
    }
  }
  return true;
}

// What the walks for one account's entries take from the journal, with the
// index and without: the rows of the companies that name one of the two
// accounts among the rows to visit, and the first row dated before a date.
void expectWalksAreTheWalkOverEveryRow() {
  auto& s = state();
  const mq::Table::NumberField company = s.B02_Table.numberField(s.B02_Company);
  const mq::Table::NumberField debit = s.B02_Table.numberField(s.B02_DRAcctNo);
  const mq::Table::NumberField credit = s.B02_Table.numberField(s.B02_CRAcctNo);
  std::set<int64_t> companies, accounts;
  for (int64_t row = 1; row <= s.B02_Table.ubound(); ++row) {
    const mq::Table::RowView v = s.B02_Table.view(row);
    companies.insert(v[company]);
    accounts.insert(v[debit]);
  }
  auto naming = [&](const std::vector<int32_t>& rows, const std::vector<int64_t>& of, int64_t acct,
                    int64_t other) {
    std::vector<int32_t> found;
    for (int32_t row : rows) {
      const mq::Table::RowView v = s.B02_Table.view(row);
      if (std::find(of.begin(), of.end(), v[company]) == of.end()) continue;
      if (v[debit] == acct || v[credit] == acct || v[debit] == other || v[credit] == other) {
        found.push_back(row);
      }
    }
    return found;
  };
  // A sample of the accounts: every journal names some, the full year
  // hundreds.
  std::vector<int64_t> sample;
  size_t k = 0;
  for (int64_t acct : accounts) {
    if (k++ % (accounts.size() / 20 + 1) == 0) sample.push_back(acct);
  }
  sample.push_back(99998);
  std::vector<std::vector<int64_t>> groups;
  for (int64_t c : companies) groups.push_back({c});
  groups.push_back(std::vector<int64_t>(companies.begin(), companies.end()));
  for (const std::vector<int64_t>& of : groups) {
    for (int64_t acct : sample) {
      std::vector<int32_t> rows[2];
      for (bool used : {true, false}) {
        s.B02_Index.options().used = used;
        mq::core::rowsToVisit(of, acct, *accounts.begin(), rows[used]);
      }
      s.B02_Index.options().used = true;
      EXPECT_EQ(naming(rows[true], of, acct, *accounts.begin()),
                naming(rows[false], of, acct, *accounts.begin()))
          << "account " << acct;
    }
    for (const char* date :
         {"0001/01/01", "2024/07/01", "2024/12/31", "2025/06/30", "9999/12/31"}) {
      int64_t first[2];
      for (bool used : {true, false}) {
        s.B02_Index.options().used = used;
        first[used] = mq::core::firstRowDatedBefore(of, date);
      }
      s.B02_Index.options().used = true;
      EXPECT_EQ(first[true], first[false]) << date;
    }
  }
}

void expectIndexIsTheWalk(const std::string& what) {
  SCOPED_TRACE(what);
  auto& s = state();
  const JournalIndex* index = s.B02_Index.current();
  ASSERT_NE(index, nullptr);
  ASSERT_EQ(index->rows(), s.B02_Table.ubound());
  std::set<int32_t> odd(index->oddRows().begin(), index->oddRows().end());
  Walked walked;
  std::map<int64_t, std::vector<std::string>> dates;
  for (int64_t row = 1; row <= s.B02_Table.ubound(); ++row) {
    const bool plain = plainKeys(s.B02_Table.rowImage(row));
    EXPECT_EQ(odd.count(static_cast<int32_t>(row)) == 0, plain) << "row " << row;
    s.B02_Table.rget(row);
    if (!plain) continue;
    const int64_t c = s.B02_Company.value();
    const auto r = static_cast<int32_t>(row);
    walked.byCompany[c].push_back(r);
    walked.naming[{c, s.B02_DRAcctNo.value()}].push_back(r);
    if (s.B02_CRAcctNo.value() != s.B02_DRAcctNo.value()) {
      walked.naming[{c, s.B02_CRAcctNo.value()}].push_back(r);
    }
    dates[c].push_back(s.B02_TranDate.str());
    const mq::core::JournalKeys keys = index->keys(row);
    EXPECT_EQ(keys.company, c) << "row " << row;
    EXPECT_EQ(keys.drAcct, s.B02_DRAcctNo.value()) << "row " << row;
    EXPECT_EQ(keys.crAcct, s.B02_CRAcctNo.value()) << "row " << row;
    EXPECT_EQ(index->date(row), s.B02_TranDate.view()) << "row " << row;
    const int64_t* values = index->values(row);
    ASSERT_NE(values, nullptr) << "row " << row;
    EXPECT_EQ(values[mq::core::entry::kValue], s.B02_Value.value()) << "row " << row;
    EXPECT_EQ(values[mq::core::entry::kUnits], s.B02_NoOfUnits.value()) << "row " << row;
  }
  for (int64_t c = 0; c < 100; ++c) {
    EXPECT_EQ(index->rowsOf(c), walked.byCompany[c]) << "company " << c;
    const std::vector<std::string>& d = dates[c];
    EXPECT_EQ(index->datesAscend(c), std::is_sorted(d.begin(), d.end())) << "company " << c;
  }
  for (const auto& [key, rows] : walked.naming) {
    EXPECT_EQ(index->rowsNaming(key.first, key.second), rows)
        << "company " << key.first << ", account " << key.second;
  }
  // An account that no entry names.
  EXPECT_TRUE(index->rowsNaming(2, 99998).empty());
  expectWalksAreTheWalkOverEveryRow();
}

void expectEveryYear(const std::string& year) {
  auto& s = state();
  ASSERT_EQ(coretest::loadYear(2025), 0) << year;
  expectIndexIsTheWalk(year + ", as loaded");
  if (s.B02_Table.ubound() < 3) return;
  // A delete and a save of the first company's first entry, as the journal
  // program makes them.
  coretest::chooseCompany(s.B02_Table.rowImage(1)[1] - '0' +
                          10 * (s.B02_Table.rowImage(1)[0] - '0'));
  mq::core::MQ_PROCESS(mq::core::c_B02, mq::core::c_Start, 1, 0, 0);
  const int64_t row = s.B02_Record_NO.value();
  mq::core::MQ_PROCESS(mq::core::c_B02, mq::core::c_Read, row, 0, 0);
  s.B02_TranTime.assign("23:00:00");
  mq::core::MQ_PROCESS(mq::core::c_B02, mq::core::c_Write, 0, 0, 0);
  expectIndexIsTheWalk(year + ", after a save");
  mq::core::MQ_PROCESS(mq::core::c_B02, mq::core::c_Delete, row, 0, 0);
  expectIndexIsTheWalk(year + ", after a delete");
  // Rows whose company and debit account do not read as plain digits, and
  // one dated before every other of its company.
  for (int64_t r : {int64_t{1}, s.B02_Table.ubound()}) {
    std::string image(s.B02_Table.rowImage(r));
    image[r == 1 ? 0 : s.B02_Record.column(4) + 1] = ' ';
    s.B02_Table.putImage(r, image);
  }
  std::string image(s.B02_Table.rowImage(2));
  image.replace(s.B02_Record.column(2), 10, "1999/01/01");
  s.B02_Table.putImage(2, image);
  expectIndexIsTheWalk(year + ", with odd rows");
  // Turned off, there is none.
  s.B02_Index.options().used = false;
  EXPECT_EQ(s.B02_Index.current(), nullptr);
  EXPECT_EQ(mq::core::journalIndex(), nullptr);
  s.B02_Index.options().used = true;
}

TEST(JournalIndex, AnswersWhatTheWalkOverEveryRowFinds) {
  for (const char* year : {"core", "eoy", "maint", "reports", "stmts"}) {
    coretest::FixtureDir dir(year);
    expectEveryYear(year);
  }
  {
    coretest::WorkDir dir;
    for (const char* file : {"A01_2025.CSV", "B01_2025.CSV", "B02_2025.CSV"}) {
      coretest::writeFile(file, coretest::readFile(std::string(GL_EXAMPLES_DIR) + "/2025/" + file));
    }
    expectEveryYear("the sample year");
  }
  {
    coretest::WorkDir dir;
    std::string error;
    ASSERT_TRUE(mq::bench::writeFullYear(dir.path(), mq::bench::kBenchYear, error)) << error;
    mq::resetRuntimeItems();
    mq::core::resetState();
    expectEveryYear("the full year");
  }
}

}  // namespace
