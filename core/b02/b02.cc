// The general journal program.
#include "core/b02/b02.h"

#include "core/b02/b02_print.h"
#include "core/checks.h"
#include "core/frame.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/numbers/numbers.h"
#include "runtime/words/words.h"

namespace mq::core {

namespace {

using namespace code::journal;

KeptTable kept() {
  CoreState& s = state();
  return KeptTable{s.B02_Table, s.B02_Record, s.B02_Record_NO, 20, kB02Full};
}

bool always() {
  return true;
}
bool ofCurrentCompany() {
  return state().B02_Company.value() == state().A01_Parameter.value();
}

// The four amounts that the front ends edit as text.
struct Amount {
  Word CoreState::*mirror;
  Number CoreState::*field;
};
constexpr Amount kAmounts[] = {
    {&CoreState::w_B02_Value, &CoreState::B02_Value},
    {&CoreState::w_B02_FrankedAmt, &CoreState::B02_FrankedAmt},
    {&CoreState::w_B02_ImputedCredit, &CoreState::B02_ImputedCredit},
    {&CoreState::w_B02_SUnitPrice, &CoreState::B02_SUnitPrice},
};

void fillMirrors() {
  CoreState& s = state();
  for (const Amount& a : kAmounts) fillMirror(s.*a.mirror, s.*a.field);
}

bool mirrorsFit() {
  CoreState& s = state();
  for (const Amount& a : kAmounts) {
    if (!mirrorFits(s.*a.mirror, s.*a.field)) return false;
  }
  return true;
}

void takeMirrors() {
  CoreState& s = state();
  for (const Amount& a : kAmounts) takeMirror(s.*a.field, s.*a.mirror);
}

bool accountExists(const Number& acct) {
  return checkAnswer([&] { f_AcctExists(acct); });
}

bool validRecord() {
  CoreState& s = state();
  if (!accountExists(s.B02_DRAcctNo)) return refuseWith(kNoDebitAccount);
  if (!accountExists(s.B02_CRAcctNo)) return refuseWith(kNoCreditAccount);
  if (s.B02_INVAcctNo.value() > 0 && !accountExists(s.B02_INVAcctNo))
    return refuseWith(kNoInvestmentAccount);
  if (s.B02_Value.value() == 0) return refuseWith(kNoValue);
  return true;
}

void B02_Read() {
  if (readRequest(kept())) fillMirrors();
}

void B02_Start() {
  if (startRequest(kept(), state().B02_StartRecNo, ofCurrentCompany)) fillMirrors();
}

void B02_PreviousNext() {
  if (stepRequest(kept(), ofCurrentCompany, always)) fillMirrors();
}

void B02_Save() {
  CoreState& s = state();
  const KeptTable t = kept();
  const int64_t row = s.x_RecNo.value();
  if (row != 0 && !rowInUse(t, row)) {
    setErrorCode(code::rows::kRowNotInUse);
    return;
  }
  if (!mirrorsFit()) {
    setErrorCode(code::rows::kDoesNotFit);
    return;
  }
  const RecordSnapshot entry(s.B02_Record), account(s.B01_Record);
  s.B02_Company.setValue(s.A01_Parameter.value());
  takeMirrors();
  parkInScratch(t);
  const bool valid = checkAnswer(f_B02_Valid_Record);
  if (!valid) {
    takeFromScratch(t);
    return;
  }
  const bool split = row == 0 && s.x_AcctNo.value() == 1;
  if (row == 0 && !hasRoomFor(t, split ? 2 : 1)) {
    entry.restore();
    account.restore();
    tableFull(t.fullMessage);
    return;
  }
  if (split) {
    // The share is taken from the entry as it is stored: an amount typed
    // with a sign is stored without it, and so is its GST entry.
    takeFromScratch(t);
    B02_Process_GST();
  }
  takeFromScratch(t);
  if (split) numSubtract(s.B02_Value, s.n_GST);
  B02_Process_CntlAccts();
  if (row == 0) {
    insertRecord(t);
  } else {
    overwriteRecord(t, row);
  }
}

void B02_Delete() {
  CoreState& s = state();
  const KeptTable t = kept();
  const int64_t row = s.x_RecNo.value();
  if (!rowInUse(t, row)) {
    setErrorCode(code::rows::kRowNotInUse);
    return;
  }
  if (!checkAnswer(f_B02_Valid_Record)) return;
  s.B02_Company.setValue(kDeletedCompany);
  s.B02_TranDate.assign(kDeletedDate);
  s.B02_TranTime.assign(kDeletedTime);
  removeRecord(t, row);
}

}  // namespace

void f_B02_Valid_Record() {
  setReturnCode(0);
  if (validRecord()) setReturnCode(1);
}

void B02_Process_GST() {
  CoreState& s = state();
  Number eleven = Number::literal(11);
  numEquals(s.n_GST, s.B02_Value);
  numDivide(s.n_GST, eleven);
  numEquals(s.B02_Value, s.n_GST);
  // "GST-:" before the description, whose last five characters are lost.
  Word tag = Word::literal("GST-:");
  _WORDS(wrd::insert, Operand(tag), Operand(s.B02_Description, 1));
  // The GST entry posts to the company's GST account in place of a credit
  // to an account from 40000 to 49999, and of a debit to one from 20000 to
  // 29999 or from 50000 up; its other accounts stay.
  const int64_t cr = s.B02_CRAcctNo.value();
  if (cr > 39999 && cr < 50000) s.B02_CRAcctNo.setValue(s.A01_GSTAccount.value());
  const int64_t dr = s.B02_DRAcctNo.value();
  if (dr > 49999 || (dr > 19999 && dr < 30000)) s.B02_DRAcctNo.setValue(s.A01_GSTAccount.value());
  appendRecord(kept());
}

void B02_Process_CntlAccts() {
  CoreState& s = state();
  scanCurrentCompany([&] {
    if (s.B01_AcctNo.value() == s.B02_DRAcctNo.value())
      s.B02_DRCntlAcctNo.setValue(s.B01_CntlAcctNo.value());
    if (s.B01_AcctNo.value() == s.B02_CRAcctNo.value())
      s.B02_CRCntlAcctNo.setValue(s.B01_CntlAcctNo.value());
    return false;
  });
}

void B02_Process() {
  setErrorCode(0);
  switch (state().x_Request.value()) {
    case c_Read:
      B02_Read();
      break;
    case c_Write:
      B02_Save();
      break;
    case c_Start:
      B02_Start();
      break;
    case c_PreviousNext:
      B02_PreviousNext();
      break;
    case c_Delete:
      B02_Delete();
      break;
    case c_Print:
      B02_Process_Print();
      break;
    default:
      break;
  }
}

}  // namespace mq::core
