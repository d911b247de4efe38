// The direct lookups.
#include "core/lookups.h"

#include "core/a01/a01.h"
#include "core/b01/b01.h"
#include "core/b99/b99.h"
#include "core/checks.h"
#include "core/frame.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"

namespace mq::core {

namespace {

// Sets the request block for one request of a program and runs it.
void runRequest(void (*program)(), int64_t request, int64_t recNo) {
  // The called program takes its request and record number from the request block, not from
  // arguments, so both are stored before it runs.
  CoreState& s = state();
  s.x_Request.setValue(request);
  s.x_RecNo.setValue(recNo);
  program();
}

// Sets RETURN_CODE and hands back the lookup's number, so each answer and its code leave together.
int64_t answer(int64_t result, int64_t code) {
  setReturnCode(code);
  return result;
}

}  // namespace

int64_t mq_findParameters(int64_t ParameterNo, int64_t Parameter) {
  CoreState& s = state();
  s.n_StartParmNo.setValue(ParameterNo);
  s.n_StartParm.setValue(Parameter);
  // The sought kind and number are kept in n_StartParmNo and n_StartParm; the found row number is
  // both the answer and RETURN_CODE.
  const int64_t result = findRow(parameterTable(), RecordNo::moves, [&] {
    return s.A01_ParameterNo.value() == s.n_StartParmNo.value() &&
           s.A01_Parameter.value() == s.n_StartParm.value();
  });
  return answer(result, result);
}

int64_t mq_findCompany(int64_t CompanyNo) {
  CoreState& s = state();
  s.n_CompanyNo.setValue(CompanyNo);
  s.x_Accts.setValue(1);
  // The start request positions the walk; each step request then reads the next row into
  // A01_Record until kNoFurtherRow.
  runRequest(A01_Process, c_Start, 0);
  int64_t result = 0;
  for (;;) {
    runRequest(A01_Process, c_PreviousNext, 1);
    if (errorCode() == code::rows::kNoFurtherRow) break;
    // Company rows come before group rows, both in number order: the walk
    // ends at the first number above the one sought.
    if (s.A01_Parameter.value() > s.n_CompanyNo.value()) break;
    if (s.A01_Parameter.value() == s.n_CompanyNo.value()) {
      // The answer is the number sought: CompanyNo 2 found answers 2.
      result = s.n_CompanyNo.value();
      break;
    }
  }
  return answer(result, result);
}

int64_t mq_findAcct(int64_t AcctNo, int64_t Accts) {
  CoreState& s = state();
  s.x_AcctNo.setValue(AcctNo);
  s.x_Accts.setValue(Accts);
  runRequest(B01_Process, c_Start, 0);
  for (;;) {
    runRequest(B01_Process, c_PreviousNext, 1);
    if (errorCode() == code::rows::kNoFurtherRow) return answer(0, code::rows::kNoFurtherRow);
    // Rows come in account order, so a higher account means AcctNo is absent; that higher row
    // stays in B01_Record.
    if (s.B01_AcctNo.value() > s.x_AcctNo.value()) return answer(0, code::rows::kRowNotInUse);
    if (s.B01_AcctNo.value() == s.x_AcctNo.value()) return answer(s.B01_Record_NO.value(), 0);
  }
}

int64_t mq_findConsAcct(int64_t AcctNo, int64_t Accts) {
  CoreState& s = state();
  s.x_AcctNo.setValue(AcctNo);
  s.x_Accts.setValue(Accts);
  // The company array is loaded before the search, whose match asks timesCovered about each row's
  // company.
  X_LoadCompany_Array();
  const int64_t row = findRow(chartTable(), RecordNo::moves, [&] {
    return s.B01_AcctNo.value() == s.x_AcctNo.value() && checkAnswer(f_ValueAcct) &&
           timesCovered(s.B01_Company.value()) > 0;
  });
  // No matching row answers 0 with code kNoFurtherRow.
  return row != 0 ? answer(row, 0) : answer(0, code::rows::kNoFurtherRow);
}

}  // namespace mq::core
