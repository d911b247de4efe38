// Account checks over the chart of accounts.
#include "core/checks.h"

#include <algorithm>
#include <string_view>

#include "core/contract.h"
#include "runtime/common/common.h"
#include "runtime/common/speed.h"

namespace mq::core {

// Visits the rows from B01_StartRecNo to B01_Table_UBOUND with B01_Record_NO
// until `visit` answers true (stop) for a row of the current company. Rows
// of an earlier company are passed over; a later company ends the scan.
void scanCurrentCompany(const std::function<bool()>& visit) {
  CoreState& s = state();
  int64_t company = s.A01_Parameter.value();
  for (int64_t row = s.B01_StartRecNo.value(); row <= s.B01_Table.ubound(); ++row) {
    if (row < 1) continue;
    s.B01_Record_NO.setValue(row);
    s.B01_Table.rget(row);
    int64_t rowCompany = s.B01_Company.value();
    if (rowCompany > company) return;
    if (rowCompany < company) continue;
    if (visit()) return;
  }
}

bool scanCurrentCompanyQuickly(const std::function<bool(const ChartRow&)>& visit) {
  if (!speedPaths().on) return false;
  CoreState& s = state();
  Table& chart = s.B01_Table;
  const int64_t company = s.A01_Parameter.value();
  const int64_t companyAt = chart.valueIndex(s.B01_Company);
  const int64_t accountAt = chart.valueIndex(s.B01_AcctNo);
  const int64_t controlAt = chart.valueIndex(s.B01_CntlAcctNo);
  if (companyAt < 0 || accountAt < 0 || controlAt < 0) return false;
  int64_t last = 0;
  for (int64_t row = std::max<int64_t>(s.B01_StartRecNo.value(), 1); row <= chart.ubound(); ++row) {
    const int64_t* values = chart.peekValues(row);
    if (values == nullptr) return false;
    last = row;
    const int64_t rowCompany = values[companyAt];
    if (rowCompany > company) break;
    if (rowCompany < company) continue;
    if (visit(ChartRow{values[accountAt], values[controlAt]})) break;
  }
  // Each read sets every field of the record, so the scan leaves what its
  // last read leaves.
  if (last > 0) {
    s.B01_Record_NO.setValue(last);
    chart.rget(last);
  }
  return true;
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
  if (scanCurrentCompanyQuickly([&](const ChartRow& row) {
        found = row.account == s.n1_Acct.value();
        return row.account >= s.n1_Acct.value();
      })) {
    if (found) setReturnCode(1);
    return;
  }
  scanCurrentCompany([&] {
    if (s.B01_AcctNo.value() > s.n1_Acct.value()) return true;
    if (s.B01_AcctNo.value() == s.n1_Acct.value()) {
      setReturnCode(1);
      return true;
    }
    return false;
  });
}

void f_CntlAcctChildren(const Number& acct) {
  CoreState& s = state();
  setReturnCode(0);
  s.n2_Acct.setValue(acct.value());
  scanCurrentCompany([&] {
    if (s.B01_CntlAcctNo.value() != s.n2_Acct.value()) return false;
    setReturnCode(1);
    return true;
  });
}

}  // namespace mq::core
