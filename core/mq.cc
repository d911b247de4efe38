// The core's own start routine.
#include "core/mq.h"

#include "core/b04/b04.h"
#include "core/process.h"
#include "core/state.h"
#include "core/yearfiles.h"
#include "runtime/common/common.h"
#include "runtime/stdio/stdio.h"

namespace mq::core {

void _mq(int argc, const char* const* argv) {
  _getSTDIOhandles();
  _getCommandLine(argc, argv);

  CoreState& s = state();
  s.x_RecNo.setValue(2025);
  mq_loadTables();
  // A year that did not load whole has nothing to report on; its code (the
  // load has already told the user why) is the exit status.
  if (errorCode() != 0) EndInstructions();

  s.A01_ParameterNo.setValue(2);
  s.A01_Parameter.setValue(2);
  s.B01_Company.setValue(2);
  s.A01_Record_NO.setValue(5);
  s.A01_Table.rget(5);
  // The end of the 2025 financial year, in the date form that the
  // statements take.
  s.w_Date.assign("2025/06/30");
  s.x_RecNo.setValue(kProfitAndLoss);
  s.x_TableNo.setValue(c_B04);
  s.x_Request.setValue(c_EOY);
  B04_Process();
  EndInstructions();
}

}  // namespace mq::core
