// The core's own start routine.
#include "core/mq.h"

#include <string>

#include "core/b04/b04.h"
#include "core/process.h"
#include "core/state.h"
#include "core/yearfiles.h"
#include "runtime/common/common.h"
#include "runtime/common/picture.h"
#include "runtime/stdio/stdio.h"

namespace mq::core {

namespace {

// What a refused profit and loss statement means: the statements give no
// words of their own to a missing special account.
std::string refusal(int64_t code) {
  const std::string company = "Company " + formatNumber(state().A01_Parameter);
  if (code == code::statements::kNoProfitAccounts) {
    return company +
           " has no \"PA\" or no \"PL\" account: its profit and loss statement was "
           "not written";
  }
  return company + "'s profit and loss statement was not written (code " + std::to_string(code) +
         ")";
}

}  // namespace

void _mq(int argc, const char* const* argv) {
  _getSTDIOhandles();
  _getCommandLine(argc, argv);

  CoreState& s = state();
  s.x_RecNo.setValue(2025);
  mq_loadTables();
  // A year that did not load whole has nothing to report on; its code is
  // the exit status, and the load has said why.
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
  s.message.clear();
  B04_Process();
  // A refusal the statement gives no words of its own.
  if (errorCode() != 0 && lastMessage().empty()) coreMessage(refusal(errorCode()));
  EndInstructions();
}

}  // namespace mq::core
