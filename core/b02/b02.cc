// The general journal program.
#include "core/b02/b02.h"

#include "core/checks.h"
#include "core/frame.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/numbers/numbers.h"
#include "runtime/words/words.h"

namespace mq::core {

namespace {

using namespace code::journal;

bool always() {
  return true;
}
bool ofCurrentCompany() {
  return state().B02_Company.value() == state().A01_Parameter.value();
}

// The four amounts that the front ends edit as text.
const std::vector<Mirror> kAmounts = {
    {&CoreState::w_B02_Value, &CoreState::B02_Value},
    {&CoreState::w_B02_FrankedAmt, &CoreState::B02_FrankedAmt},
    {&CoreState::w_B02_ImputedCredit, &CoreState::B02_ImputedCredit},
    {&CoreState::w_B02_SUnitPrice, &CoreState::B02_SUnitPrice},
};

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

// The validation of the current record: 1 or 0 in RETURN_CODE, the reason
// (52 to 55) in ERROR_CODE. Its account look-ups read chart rows into
// B01_Record.
void f_B02_Valid_Record() {
  setReturnCode(0);
  if (validRecord()) setReturnCode(1);
}

void B02_Start() {
  if (startRequest(journalTable(), state().B02_StartRecNo, ofCurrentCompany, &state().B02_Company))
    fillMirrors(kAmounts);
}

void B02_PreviousNext() {
  if (stepRequest(journalTable(), ofCurrentCompany, always)) fillMirrors(kAmounts);
}

// The GST share of the entry in the record: n_GST := the amount divided by
// 11 (two places, rounded half up); the record becomes the GST entry and is
// appended to the rows in use, unsorted. The caller has made room for it.
void B02_Process_GST() {
  CoreState& s = state();
  Number eleven = Number::literal(11);
  numEquals(s.n_GST, s.B02_Value);
  numDivide(s.n_GST, eleven);
  numEquals(s.B02_Value, s.n_GST);
  // "GST-:" before the description, whose last five characters are lost.
  Word tag = Word::literal("GST-:");
  _WORDS(wrd::insert, Operand(tag), Operand(s.B02_Description, 1));
  const GSTSides sides =
      gstSides(s.B02_DRAcctNo.value(), s.B02_CRAcctNo.value(), s.A01_GSTAccount.value());
  s.B02_DRAcctNo.setValue(sides.dr);
  s.B02_CRAcctNo.setValue(sides.cr);
  appendRecord(journalTable());
}

// B02_DRCntlAcctNo and B02_CRCntlAcctNo := the control-account fields of the
// entry's two accounts, as the current company's chart holds them; a field
// whose account is not found keeps its value.
void B02_Process_CntlAccts() {
  CoreState& s = state();
  // The scan looks at the company's every row; the control accounts of the
  // last rows that name the entry's accounts are those it leaves.
  int64_t dr = s.B02_DRCntlAcctNo.value(), cr = s.B02_CRCntlAcctNo.value();
  scanCurrentCompany([&](const ChartRow& row) {
    if (row.account == s.B02_DRAcctNo.value()) dr = row.controlAccount;
    if (row.account == s.B02_CRAcctNo.value()) cr = row.controlAccount;
    return false;
  });
  s.B02_DRCntlAcctNo.setValue(dr);
  s.B02_CRCntlAcctNo.setValue(cr);
}

// x_AcctNo 1 on a new entry asks for the GST split.
bool splitsGST(int64_t row) {
  return row == 0 && state().x_AcctNo.value() == 1;
}

int64_t rowsOfNewEntry() {
  return splitsGST(0) ? 2 : 1;
}

// The entry as the save stores it. The GST share is taken from the entry as
// it is stored: an amount typed with a sign is stored without it, and so is
// its GST entry.
void completeEntry(int64_t row) {
  if (splitsGST(row)) B02_SplitGST();
  B02_Process_CntlAccts();
}

const Maintenance& entries() {
  static const Maintenance program{
      .table = journalTable,
      .mirrors = kAmounts,
      .validate = f_B02_Valid_Record,
      .start = B02_Start,
      .step = B02_PreviousNext,
      .print = B02_Process_Print,
      .markDeleted = B02_DeletedKey,
      .setBySave = {&CoreState::B02_Company},
      .rowsOfNewRow = rowsOfNewEntry,
      .beforeStore = completeEntry,
  };
  return program;
}

}  // namespace

void B02_DeletedKey() {
  CoreState& s = state();
  s.B02_Company.setValue(kDeletedCompany);
  s.B02_TranDate.assign(kDeletedDate);
  s.B02_TranTime.assign(kDeletedTime);
}

GSTSides gstSides(int64_t dr, int64_t cr, int64_t gstAccount) {
  if (cr > 39999 && cr < 50000) cr = gstAccount;
  if (dr > 49999 || (dr > 19999 && dr < 30000)) dr = gstAccount;
  return {dr, cr};
}

void B02_SplitGST() {
  CoreState& s = state();
  const MaintainedTable t = journalTable();
  parkInScratch(t);
  B02_Process_GST();
  takeFromScratch(t);
  numSubtract(s.B02_Value, s.n_GST);
}

void B02_Process() {
  maintenanceRequest(entries());
}

}  // namespace mq::core
