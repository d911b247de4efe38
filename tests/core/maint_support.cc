/*
 * Helpers for the maintenance tests, all acting on the one shared core state. They load the
 * "maint" fixture for each test, pass requests to MQ_PROCESS and read back its return code, and
 * render table rows as text so a test can compare the tables before and after a request. They can
 * also write a generated journal and reload the year, or fill the journal record.
 */
#include "tests/core/maint_support.h"

#include "core/lookups.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"

namespace mainttest {

namespace {
constexpr int64_t kYear = 2025;

// Any table number other than A01 or B01 falls through to the B02 table.
mq::Table& tableOf(int64_t table) {
  mq::core::CoreState& s = mq::core::state();
  if (table == mq::core::c_A01) return s.A01_Table;
  if (table == mq::core::c_B01) return s.B01_Table;
  return s.B02_Table;
}
}  // namespace

FixtureYear::FixtureYear() {
  coretest::loadFixture("maint");
}

int64_t call(int64_t table, int64_t request, int64_t recNo, int64_t acctNo, int64_t accts) {
  mq::core::MQ_PROCESS(table, request, recNo, acctNo, accts);
  return mq::returnCode();
}

std::string tablesImage() {
  std::string image;
  for (int64_t table : {mq::core::c_A01, mq::core::c_B01, mq::core::c_B02}) {
    mq::Table& t = tableOf(table);
    image += std::to_string(t.ubound()) + "\n";
    // This covers rows 1 to capacity minus one, whether in use or not, so a change past UBOUND
    // also alters the image.
    for (int64_t row = 1; row < t.capacity(); ++row) image += t.rowImage(row);
  }
  return image;
}

std::vector<std::string> rowsInUse(int64_t table) {
  mq::Table& t = tableOf(table);
  std::vector<std::string> rows;
  for (int64_t row = 1; row <= t.ubound(); ++row) rows.emplace_back(t.rowImage(row));
  return rows;
}

void loadJournalOf(int64_t entries) {
  std::string file;
  for (int64_t i = 0; i < entries; ++i) {
    // One entry a second from midnight, so that the keys are distinct and
    // already in order.
    std::string time = coretest::digits(i / 3600, 2) + ":" + coretest::digits(i / 60 % 60, 2) +
                       ":" + coretest::digits(i % 60, 2);
    file += coretest::journalLine(2, "2024/07/01", time, 10000, 41000, "Filler", "1.00");
  }
  coretest::writeFile("B02_2025.CSV", file);
  coretest::loadYear(kYear);
}

void fillEntry(const Entry& e) {
  mq::core::CoreState& s = mq::core::state();
  s.B02_TranDate = e.date;
  s.B02_TranTime = e.time;
  s.B02_DRAcctNo.setValue(e.dr);
  s.B02_CRAcctNo.setValue(e.cr);
  // The entry carries no control accounts, so these are zeroed so that nothing from an earlier
  // record stays in them.
  s.B02_DRCntlAcctNo.setValue(0);
  s.B02_CRCntlAcctNo.setValue(0);
  s.B02_Description = e.description;
  s.B02_INVAcctNo.setValue(e.invAcct);
  s.w_B02_Value = e.value;
  s.w_B02_FrankedAmt = "";
  s.w_B02_ImputedCredit = "";
  s.w_B02_SUnitPrice = "";
}

}  // namespace mainttest
