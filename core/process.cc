// The core's entry, the field-address request and the core's messages.
#include "core/process.h"

#include "core/state.h"
#include "core/yearfiles.h"
#include "runtime/common/common.h"
#include "runtime/stdio/stdio.h"

namespace mq::core {

void* MQ_PROCESS(int64_t TableNo, int64_t Request, int64_t RecNo, int64_t AcctNo, int64_t Accts) {
  CoreState& s = state();
  s.x_TableNo.setValue(TableNo);
  s.x_Request.setValue(Request);
  s.x_RecNo.setValue(RecNo);
  s.x_AcctNo.setValue(AcctNo);
  s.x_Accts.setValue(Accts);

  // The request code decides before the table number: the field-address
  // request, the load and the commit are the same for every table number.
  if (Request == c_Interface) return MQ_INTERFACE();
  // Every request starts without a message: the one it leaves is its own.
  s.message.clear();
  if (Request != c_Initial && TableNo != c_B99 && !s.yearLoaded) {
    // Without a whole year the tables are not the year's (or not bound at
    // all): nothing may read or change them.
    coreMessage("No financial year is loaded whole: the request was refused");
    setErrorCode(code::kNoYear);
  } else if (Request == c_Initial) {
    mq_loadTables();
  } else if (Request == c_Commit) {
    Z_1_Finalise();
  } else if (ProgramEntry program = programFor(TableNo)) {
    program();
  }
  // A request that sets no code leaves the previous request's code here.
  setReturnCode(errorCode());
  return nullptr;
}

void* MQ_INTERFACE() {
  CoreState& s = state();
  int64_t field = s.x_RecNo.value();
  if (s.x_TableNo.value() == c_A01) {
    if (field == 1) return &s.A01_Record_NO;
    // Fields 2 to 21 are the twenty fields of the system-parameter record.
    const std::vector<Item*>& fields = s.A01_Record.fields();
    if (field >= 2 && field <= 21) return fields[field - 2];
    return nullptr;
  }
  return field == 1 ? &s.w_Date : nullptr;
}

void EndInstructions() {
  _ENDPROGRAM();
}

void coreMessage(std::string_view text) {
  CoreState& s = state();
  s.message.assign(text);
  _DISPLAY(text);
  _DISPLAY(Operand(LF));
  flushConsole();
}

const std::string& lastMessage() {
  return state().message;
}

void tableFull(std::string_view message) {
  coreMessage(message);
  setErrorCode(1);
}

}  // namespace mq::core
