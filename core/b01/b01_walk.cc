// The walk over a company's accounts.
#include "core/b01/b01_walk.h"

#include "core/checks.h"
#include "core/state.h"
#include "runtime/common/common.h"

namespace mq::core {

void B01_Start() {
  CoreState& s = state();
  // f_ValueAcct answers in RETURN_CODE; the request's own code is kept.
  int64_t saved = returnCode();
  int64_t company = s.A01_Parameter.value();
  int64_t row = 1;
  for (; row <= s.B01_Table.ubound(); ++row) {
    s.B01_Record_NO.setValue(row);
    s.B01_Table.rget(row);
    setErrorCode(s.B01_Table.status());
    if (s.B01_Company.value() != company) continue;
    f_ValueAcct();
    if (returnCode() != 1) continue;
    s.B01_StartRecNo.setValue(row);
    if (s.x_RecNo.value() == 0) s.B01_Record_NO.setValue(row - 1);
    setReturnCode(saved);
    setErrorCode(0);
    return;
  }
  s.B01_Record_NO.setValue(row);
  setReturnCode(saved);
  setErrorCode(10);
}

void B01_PreviousNext() {
  CoreState& s = state();
  int64_t saved = returnCode();
  int64_t step = s.x_RecNo.value();
  int64_t company = s.A01_Parameter.value();
  if (step == 0) {
    setErrorCode(10);
    return;
  }
  for (;;) {
    int64_t row = s.B01_Record_NO.value() + step;
    s.B01_Record_NO.setValue(row);
    if (row <= 0 || row > s.B01_Table.ubound()) {
      setErrorCode(10);
      break;
    }
    s.B01_Table.rget(row);
    if (s.B01_Table.status() != 0 || s.B01_Company.value() != company) {
      // Back on the row visited just before, which may be one the walk
      // passed over.
      s.B01_Record_NO.setValue(row - step);
      s.B01_Table.rget(row - step);
      setErrorCode(10);
      break;
    }
    f_ValueAcct();
    if (returnCode() == 1) {
      setErrorCode(0);
      break;
    }
  }
  setReturnCode(saved);
}

}  // namespace mq::core
