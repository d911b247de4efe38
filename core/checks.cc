// Account checks over the chart of accounts.
#include "core/checks.h"

#include <string_view>

#include "core/contract.h"
#include "runtime/common/common.h"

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
