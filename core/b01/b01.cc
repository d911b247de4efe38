// The chart of accounts program.
#include "core/b01/b01.h"

#include "core/b01/b01_print.h"
#include "core/b01/b01_walk.h"
#include "core/checks.h"
#include "core/frame.h"
#include "core/process.h"
#include "core/state.h"

namespace mq::core {

namespace {

using namespace code::chart;

// Some journal entry of the current company debits or credits `acct`. The
// scan reads the entries into B02_Record.
bool journalUsesAccount(int64_t acct) {
  CoreState& s = state();
  const int64_t company = s.A01_Parameter.value();
  for (int64_t row = 1; row <= s.B02_Table.ubound(); ++row) {
    s.B02_Record_NO.setValue(row);
    s.B02_Table.rget(row);
    if (s.B02_Company.value() != company) continue;
    if (s.B02_DRAcctNo.value() == acct || s.B02_CRAcctNo.value() == acct) return true;
  }
  return false;
}

// The checks of f_B01_Valid_Record. Only the control-account fields are
// tested: an account with sub accounts may itself be a sub account.
bool validRecord() {
  CoreState& s = state();
  s.n_AcctNo.setValue(s.B01_AcctNo.value());
  s.n_CntlAcctNo.setValue(s.B01_CntlAcctNo.value());
  const int64_t cntl = s.n_CntlAcctNo.value();
  if (s.x_Request.value() == c_Delete) {
    if (journalUsesAccount(s.n_AcctNo.value())) return refuseWith(kAccountInJournal);
    if (cntl == kControlAccount && checkAnswer([&] { f_CntlAcctChildren(s.n_AcctNo); }))
      return refuseWith(kControlHasSubAccounts);
    return true;
  }
  if (cntl == 0) {
    // An account that other accounts name as their control account must
    // stay a control account.
    if (checkAnswer([&] { f_CntlAcctChildren(s.n_AcctNo); })) return refuseWith(kSubAccountsNameIt);
    return true;
  }
  if (cntl >= 1 && cntl <= kHighestControlOfSubAccount) {
    // A sub account names a control account of its own company.
    if (!checkAnswer([&] { f_AcctExists(s.n_CntlAcctNo); }))
      return refuseWith(kNoSuchControlAccount);
    if (s.B01_CntlAcctNo.value() != kControlAccount) return refuseWith(kNoSuchControlAccount);
  }
  return true;
}

void B01_Read() {
  if (readRequest(chartTable())) fillMirror(state().w_B01_UnitPrice, state().B01_UnitPrice);
}

void B01_Save() {
  CoreState& s = state();
  const KeptTable t = chartTable();
  const int64_t row = s.x_RecNo.value();
  if (row != 0 && !rowInUse(t, row)) {
    setErrorCode(code::rows::kRowNotInUse);
    return;
  }
  if (!mirrorFits(s.w_B01_UnitPrice, s.B01_UnitPrice)) {
    setErrorCode(code::rows::kDoesNotFit);
    return;
  }
  const RecordSnapshot before(s.B01_Record);
  // An account is always saved for the current company.
  s.B01_Company.setValue(s.A01_Parameter.value());
  takeMirror(s.B01_UnitPrice, s.w_B01_UnitPrice);
  parkInScratch(t);
  const bool valid = checkAnswer(f_B01_Valid_Record);
  takeFromScratch(t);
  if (!valid) return;
  if (row == 0) {
    if (!hasRoomFor(t, 1)) {
      before.restore();
      tableFull(t.fullMessage);
      return;
    }
    insertRecord(t);
  } else {
    overwriteRecord(t, row);
  }
}

void B01_Delete() {
  CoreState& s = state();
  const KeptTable t = chartTable();
  const int64_t row = s.x_RecNo.value();
  if (!rowInUse(t, row)) {
    setErrorCode(code::rows::kRowNotInUse);
    return;
  }
  if (!checkAnswer(f_B01_Valid_Record)) return;
  s.B01_Company.setValue(kDeletedCompany);
  s.B01_AcctNo.setValue(kDeletedAccount);
  removeRecord(t, row);
}

}  // namespace

void f_B01_Valid_Record() {
  setReturnCode(0);
  if (validRecord()) setReturnCode(1);
}

void B01_Process() {
  setErrorCode(0);
  switch (state().x_Request.value()) {
    case c_Read:
      B01_Read();
      break;
    case c_Write:
      B01_Save();
      break;
    case c_Start:
      B01_Start();
      break;
    case c_PreviousNext:
      B01_PreviousNext();
      break;
    case c_Delete:
      B01_Delete();
      break;
    case c_Print:
      B01_Process_Print();
      break;
    default:
      break;
  }
}

}  // namespace mq::core
