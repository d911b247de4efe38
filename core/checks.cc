// Account checks over the chart of accounts.
#include "core/checks.h"

#include <algorithm>

#include "core/contract.h"
#include "core/frame.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "runtime/tables/tables.h"

namespace mq::core {

// B01_StartRecNo may be 0, hence the clamp to 1. The walk returns the row it stopped on, or 0 when
// it ran out of the company's rows. B01_Record_NO then takes that row, or the last row when it ran
// out, and is untouched for an empty chart.
void scanCurrentCompany(const std::function<bool(const ChartRow&)>& visit) {
  CoreState& s = state();
  const MaintainedTable chart = chartTable();
  const Table::NumberField accountAt = chart.table.numberField(s.B01_AcctNo);
  const Table::NumberField controlAt = chart.table.numberField(s.B01_CntlAcctNo);
  const int64_t first = std::max<int64_t>(s.B01_StartRecNo.value(), 1);
  const int64_t last = chart.table.ubound();
  const int64_t stop = walkCompanyRows(chart, s.B01_Company, s.A01_Parameter.value(), first,
                                       [&](const Table::RowView& row) {
                                         return visit(ChartRow{row[accountAt], row[controlAt]});
                                       });
  if (first <= last) s.B01_Record_NO.setValue(stop != 0 ? stop : last);
}

void f_ValueAcct() {
  CoreState& s = state();
  setReturnCode(0);
  if (s.x_Accts.value() == 1) {
    setReturnCode(1);
    return;
  }
  if (isOneOf(s.B01_Flag1.view(), kValueTypes) && s.B01_CntlAcctNo.value() != kControlAccount)
    setReturnCode(1);
}

void f_AcctExists(const Number& acct) {
  CoreState& s = state();
  setReturnCode(0);
  s.n1_Acct.setValue(acct.value());
  bool found = false;
  scanCurrentCompany([&](const ChartRow& row) {
    // found is overwritten on each row, so only the row where the walk stops counts. Seeking 150
    // over accounts 100 and 200, the walk stops at 200 and found is false.
    found = row.account == s.n1_Acct.value();
    return row.account >= s.n1_Acct.value();
  });
  if (found) setReturnCode(1);
}

void f_CntlAcctChildren(const Number& acct) {
  CoreState& s = state();
  setReturnCode(0);
  s.n2_Acct.setValue(acct.value());
  bool found = false;
  scanCurrentCompany([&](const ChartRow& row) {
    // The walk stops at the first account that names acct as its control account; one match is
    // enough.
    found = row.controlAccount == s.n2_Acct.value();
    return found;
  });
  if (found) setReturnCode(1);
}

}  // namespace mq::core
