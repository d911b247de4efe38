// The chart of accounts program.
#include "core/b01/b01.h"

#include "core/b01/b01_print.h"
#include "core/checks.h"
#include "core/frame.h"
#include "core/process.h"
#include "core/state.h"

namespace mq::core {

namespace {

using namespace code::chart;

bool ofCurrentCompany() {
  return state().B01_Company.value() == state().A01_Parameter.value();
}
// f_ValueAcct answers in RETURN_CODE; the request's own code is kept.
bool valueAccount() {
  return checkAnswer(f_ValueAcct);
}
bool qualifies() {
  return ofCurrentCompany() && valueAccount();
}

// Some journal entry of the current company debits or credits `acct`. The
// scan reads the entries into B02_Record, B02_Record_NO on each.
bool journalUsesAccount(int64_t acct) {
  CoreState& s = state();
  const int64_t company = s.A01_Parameter.value();
  return findRow(journalTable(), RecordNo::moves, [&] {
           return s.B02_Company.value() == company &&
                  (s.B02_DRAcctNo.value() == acct || s.B02_CRAcctNo.value() == acct);
         }) != 0;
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

void markDeleted() {
  CoreState& s = state();
  s.B01_Company.setValue(kDeletedCompany);
  s.B01_AcctNo.setValue(kDeletedAccount);
}

const Maintenance& accounts() {
  static const Maintenance program{
      .table = chartTable,
      .mirrors = {{&CoreState::w_B01_UnitPrice, &CoreState::B01_UnitPrice}},
      .validate = f_B01_Valid_Record,
      .start = B01_Start,
      .step = B01_PreviousNext,
      .print = B01_Process_Print,
      .markDeleted = markDeleted,
      .setBySave = {&CoreState::B01_Company},
  };
  return program;
}

}  // namespace

void f_B01_Valid_Record() {
  setReturnCode(0);
  if (validRecord()) setReturnCode(1);
}

void B01_Process() {
  maintenanceRequest(accounts());
}

void B01_Start() {
  startRequest(chartTable(), state().B01_StartRecNo, qualifies, &state().B01_Company);
}

void B01_PreviousNext() {
  stepRequest(chartTable(), ofCurrentCompany, valueAccount);
}

}  // namespace mq::core
