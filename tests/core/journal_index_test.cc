// The journal's index against its oracle, the walk over every row of the
// journal, each read into the record: over the sample year, every fixture
// year and the benchmarks' full year, and after saves, deletes and rows
// whose keys do not read as plain digits or read below 0, every list the
// index answers is the one the walk finds, and the walks for one account's
// entries take from it what they take from every row.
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

// What the walk finds: each row read, under its company and each of its
// accounts.
struct Walked {
  std::map<std::pair<int64_t, int64_t>, std::vector<int32_t>> naming;
};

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
      int64_t last[2];
      for (bool used : {true, false}) {
        s.B02_Index.options().used = used;
        last[used] = mq::core::rowsToVisit(of, acct, *accounts.begin(), rows[used]);
      }
      s.B02_Index.options().used = true;
      EXPECT_EQ(naming(rows[true], of, acct, *accounts.begin()),
                naming(rows[false], of, acct, *accounts.begin()))
          << "account " << acct;
      // The walk ends on the journal's last row, whichever rows it is given.
      EXPECT_EQ(last[true], last[false]) << "account " << acct;
      EXPECT_EQ(last[true], s.B02_Table.ubound()) << "account " << acct;
    }
    for (const char* date : {"0001/01/01", "2000/01/01", "2024/07/01", "2024/07/02", "2024/12/31",
                             "2025/06/30", "9999/12/31"}) {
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

// The index lists every row in use under its company and each of its
// accounts as a read of it gives them; a row whose company or account reads
// as no company or account (below 0) is one it leaves to be read, and as
// loaded there is none.
void expectIndexIsTheWalk(const std::string& what, bool asLoaded) {
  SCOPED_TRACE(what);
  auto& s = state();
  const JournalIndex* index = s.B02_Index.current();
  ASSERT_NE(index, nullptr);
  ASSERT_EQ(index->rows(), s.B02_Table.ubound());
  std::set<int32_t> odd(index->oddRows().begin(), index->oddRows().end());
  if (asLoaded) {
    EXPECT_TRUE(odd.empty());
  }
  Walked walked;
  for (int64_t row = 1; row <= s.B02_Table.ubound(); ++row) {
    s.B02_Table.rget(row);
    const int64_t c = s.B02_Company.value();
    const int64_t debit = s.B02_DRAcctNo.value();
    const int64_t credit = s.B02_CRAcctNo.value();
    const auto r = static_cast<int32_t>(row);
    const bool keyed = c >= 0 && c < 100 && debit >= 0 && credit >= 0;
    EXPECT_EQ(odd.count(r) == 0, keyed) << "row " << row;
    if (!keyed) continue;
    walked.naming[{c, debit}].push_back(r);
    if (credit != debit) walked.naming[{c, credit}].push_back(r);
  }
  for (const auto& [key, rows] : walked.naming) {
    std::vector<int32_t> listed;
    index->rowsNaming(key.first, key.second, listed);
    EXPECT_EQ(listed, rows) << "company " << key.first << ", account " << key.second;
  }
  // An account that no entry names.
  std::vector<int32_t> none;
  index->rowsNaming(2, 99998, none);
  EXPECT_TRUE(none.empty());
  expectWalksAreTheWalkOverEveryRow();
}

void expectEveryYear(const std::string& year) {
  auto& s = state();
  ASSERT_EQ(coretest::loadYear(2025), 0) << year;
  expectIndexIsTheWalk(year + ", as loaded", true);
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
  expectIndexIsTheWalk(year + ", after a save", true);
  mq::core::MQ_PROCESS(mq::core::c_B02, mq::core::c_Delete, row, 0, 0);
  expectIndexIsTheWalk(year + ", after a delete", true);
  // Rows whose company and debit account do not read as plain digits, one
  // whose company reads below 0, and one dated before every other of its
  // company.
  for (int64_t r : {int64_t{1}, s.B02_Table.ubound()}) {
    std::string image(s.B02_Table.rowImage(r));
    image[r == 1 ? 0 : s.B02_Record.column(4) + 1] = ' ';
    s.B02_Table.putImage(r, image);
  }
  std::string image(s.B02_Table.rowImage(2));
  image.replace(s.B02_Record.column(2), 10, "1999/01/01");
  s.B02_Table.putImage(2, image);
  image = s.B02_Table.rowImage(3);
  image[0] = '-';
  s.B02_Table.putImage(3, image);
  expectIndexIsTheWalk(year + ", with odd rows", false);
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
