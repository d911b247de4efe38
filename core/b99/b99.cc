// System date, company list, account index and special accounts.
#include "core/b99/b99.h"

#include <string_view>

#include "core/b01/b01.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/arrays/arrays.h"
#include "runtime/common/common.h"
#include "runtime/common/date.h"

namespace mq::core {

// ERROR_CODE is cleared first, so after request 1 or 2 it is 0 or 99, and any other request leaves
// it 0 and changes nothing.
void B99_Process() {
  CoreState& s = state();
  setErrorCode(0);
  switch (s.x_Request.value()) {
    case c_B99_GetDate:
      _DATE(date::today, s.I, mq::Slice(s.w_Date));
      // Any failure the date routine leaves in ERROR_CODE is reported as 99, the one code for a
      // date that is not valid.
      if (errorCode() != 0) setErrorCode(99);
      break;
    case c_B99_ValidDate:
      _DATE(date::toDays, s.I, mq::Slice(s.w_Date));
      if (errorCode() != 0) setErrorCode(99);
      break;
    default:
      break;
  }
}

void X_LoadCompany_Array() {
  CoreState& s = state();
  s.n_Companies[0] = 0;
  for (int place = 1; place <= kMemberPlaces; ++place) {
    s.n_Companies[place] = memberPlace(place).value();
  }
  _ARRAYS(kArraySort, s.n_Companies.data(), kMemberPlaces);
  int64_t first = 1;
  while (first <= kMemberPlaces && s.n_Companies[first] == 0) ++first;
  s.n_CpyIdx.setValue(first);
}

int64_t timesCovered(int64_t company) {
  const CoreState& s = state();
  int64_t times = 0;
  // Starting at n_CpyIdx passes over the empty places, so company 0 counts 0. A group that lists
  // company 5 in places 11 and 12 gives 2.
  for (int64_t place = s.n_CpyIdx.value(); place <= kMemberPlaces; ++place) {
    if (s.n_Companies[place] == company) ++times;
  }
  return times;
}

bool B99_AltIndex() {
  CoreState& s = state();
  Table& chart = s.B01_Table;
  Table& index = s.B01_AltIdx_Table;
  // The index is rebuilt from nothing on every call, so entries from an earlier company set never
  // remain.
  index.setUbound(0);
  bool complete = true;
  const int64_t from = s.n_CpyIdx.value();
  const Table::NumberField companyAt = chart.numberField(s.B01_Company);
  const Table::NumberField acctAt = chart.numberField(s.B01_AcctNo);
  const int64_t last = chart.ubound();
  chart.scan(1, last, [&](const Table::RowView& row) {
    const int64_t company = row[companyAt];
    const int64_t acct = row[acctAt];
    if (acct < s.n_StartAcctNo.value() || acct > s.n_EndAcctNo.value()) return false;
    // One entry is added for each place that holds the row's company, which is how a company
    // listed twice gets every account twice.
    for (int64_t place = from; place <= kMemberPlaces; ++place) {
      if (s.n_Companies[place] != company) continue;
      // A full index stops taking entries, but the scan goes on to the end. The entries already
      // written stay, and the false result tells the caller the index is incomplete.
      if (index.ubound() == index.capacity()) {
        complete = false;
        continue;
      }
      // The fields are filled and UBOUND raised before rput, so the row written is the new last
      // one.
      s.B01_AltIdx_AcctNo.setValue(acct);
      s.B01_AltIdx_Company.setValue(company);
      s.B01_AltIdx_RecNo.setValue(row.row());
      index.setUbound(index.ubound() + 1);
      index.rput(index.ubound());
    }
    return false;
  });
  // An empty index is not sorted: with no rows in use a sort would reorder
  // the whole table.
  if (index.ubound() > 0) index.sort(1, 7);
  return complete;
}

void X_GetSpecialAccts() {
  CoreState& s = state();
  Number* special[] = {&s.n_CAAcctNo, &s.n_PAAcctNo, &s.n_PLAcctNo,
                       &s.n_ASAcctNo, &s.n_TOAcctNo, &s.n_TCAcctNo};
  constexpr std::string_view kCodes[] = {"CA", "PA", "PL", "AS", "TO", "TC"};
  // Every special account is zeroed first, so a type the company lacks is left at 0.
  for (Number* n : special) n->setValue(0);
  s.x_Request.setValue(c_Start);
  s.x_RecNo.setValue(1);
  s.x_Accts.setValue(1);
  B01_Start();
  s.x_Request.setValue(c_PreviousNext);
  while (errorCode() != 10) {
    for (int i = 0; i < 6; ++i) {
      // Each chart row read is checked against all six codes. A later row of the same type
      // overwrites an earlier one, so the last match the walk reads is kept.
      if (s.B01_Flag1.view() == kCodes[i]) special[i]->setValue(s.B01_AcctNo.value());
    }
    B01_PreviousNext();
  }
}

}  // namespace mq::core
