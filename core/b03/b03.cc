// The account enquiry.
#include "core/b03/b03.h"

#include "core/b03/b03_print.h"
#include "core/b03/b03_quick.h"
#include "core/b99/b99.h"
#include "core/frame.h"
#include "core/journal_scan.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "runtime/common/picture.h"
#include "runtime/decisions/decisions.h"
#include "runtime/numbers/numbers.h"
#include "runtime/words/words.h"

namespace mq::core {

namespace {

bool isDebitSide(const Word& indicator) {
  return indicator.view() == kDebit;
}

bool isOpeningPosting() {
  Word opening = Word::literal("Opening Balance");
  return compareWords(Slice(state().B02_Description), Slice(opening)) == 0;
}

// The line of the entry in B02_Record (row `row` of the journal): the other
// account's number and the narration in its description.
void fillEntryLine(int64_t row) {
  CoreState& s = state();
  s.B03_TranRecNo.setValue(row);
  s.B03_TranDate.assign(s.B02_TranDate.view());
  s.B03_Company.setValue(s.B02_Company.value());
  s.B03_DRAcctNo.setValue(s.B02_DRAcctNo.value());
  s.B03_CRAcctNo.setValue(s.B02_CRAcctNo.value());
  const Number& other =
      s.B02_DRAcctNo.value() == s.B01_AcctNo.value() ? s.B02_CRAcctNo : s.B02_DRAcctNo;
  s.B03_Description.fill(' ');
  _TOALPHA(other, {}, s.B03_Description, 1);
  _WORDS(wrd::copy, Operand(s.B02_Description), Operand(s.B03_Description, 7));
  numEquals(s.B03_Value, s.B02_Value);
  numEquals(s.B03_NoOfUnits, s.B02_NoOfUnits);
}

// One examination of the entry in B02_Record. False when the table ran
// full.
bool examine(int64_t row) {
  CoreState& s = state();
  if (compareWords(Slice(s.B02_TranDate), Slice(s.w_StartDate)) < 0) {
    B03_1_1_RunningBalance();
    return true;
  }
  // An entry after the range gets no line. The entries of one company
  // stand in date order, so the rest of this company's entries are after
  // it too; those of the group's later members still have to be seen.
  if (compareWords(Slice(s.B02_TranDate), Slice(s.w_EndDate)) > 0) return true;
  const int64_t acct = s.x_AcctNo.value();
  if (s.B02_DRAcctNo.value() != acct && s.B02_CRAcctNo.value() != acct) return true;
  if (s.b_Start.value() == 1) {
    s.b_Start.setValue(0);
    B03_1_2_OpeningBalance();
  }
  fillEntryLine(row);
  B03_1_1_RunningBalance();
  if (s.B03_Table.ubound() >= s.B03_Table.capacity()) return false;
  s.B03_Table.setUbound(s.B03_Table.ubound() + 1);
  s.B03_Table.rput(s.B03_Table.ubound());
  return true;
}

// Whether row `row` can change what the enquiry builds: an entry of a
// covered company that names the enquiry's account or the account whose
// balance runs. A covered entry before the range that is passed over sets
// `skippedEarly`.
bool concernsEnquiry(int64_t row, bool& skippedEarly) {
  const CoreState& s = state();
  JournalKeys keys;
  if (!journalKeys(row, keys)) return true;
  if (timesCovered(keys.company) == 0) return false;
  const int64_t acct = s.x_AcctNo.value();
  const int64_t balanced = s.B01_AcctNo.value();
  if (keys.drAcct == acct || keys.crAcct == acct || keys.drAcct == balanced ||
      keys.crAcct == balanced)
    return true;
  if (compareText(keys.date, s.w_StartDate.view()) < 0) skippedEarly = true;
  return false;
}

void readLine() {
  CoreState& s = state();
  const int64_t line = s.x_RecNo.value();
  s.B03_Record_NO.setValue(line);
  if (line > s.B03_Table.ubound()) {
    setErrorCode(code::rows::kNoFurtherRow);
    return;
  }
  setErrorCode(s.B03_Table.rget(line));
  fillMirror(s.w_B03_Value, s.B03_Value);
  fillMirror(s.w_B03_RunningBalance, s.B03_RunningBalance);
}

}  // namespace

void B03_1_1_RunningBalance() {
  CoreState& s = state();
  const int64_t acct = s.B01_AcctNo.value();
  const bool debitSide = isDebitSide(s.B01_BalanceIndicator);
  const bool onRising = (debitSide ? s.B02_DRAcctNo : s.B02_CRAcctNo).value() == acct;
  const bool onFalling = (debitSide ? s.B02_CRAcctNo : s.B02_DRAcctNo).value() == acct;
  if (onRising) numAdd(s.n_RunningBalance, s.B02_Value);
  if (onFalling) numSubtract(s.n_RunningBalance, s.B02_Value);
  numEquals(s.B03_RunningBalance, s.n_RunningBalance);
  s.B03_BalanceIndicator.assign(s.B01_BalanceIndicator.view());
}

void B03_1_2_OpeningBalance() {
  CoreState& s = state();
  // The end of year posts an account's balance brought forward as its first
  // entry, "Opening Balance"; that entry then opens the lines itself.
  if (isOpeningPosting()) return;
  s.B03_TranRecNo.setValue(0);
  s.B03_TranDate.assign(s.w_StartDate.view());
  s.B03_Company.setValue(s.B02_Company.value());
  s.B03_DRAcctNo.setValue(0);
  s.B03_CRAcctNo.setValue(0);
  s.B03_Description.assign("Opening Balance");
  s.B03_Value.setValue(0);
  numEquals(s.B03_RunningBalance, s.n_RunningBalance);
  s.B03_Table.rput(1);
  s.B03_Table.setUbound(1);
}

namespace {

// One row of the walk: read, and examined once for each place that covers
// its company. False when the table ran full; no part of an enquiry that
// does not fit is shown.
bool examineRow(int64_t row) {
  CoreState& s = state();
  s.B02_Record_NO.setValue(row);
  s.B02_Table.rget(row);
  for (int64_t n = timesCovered(s.B02_Company.value()); n > 0; --n) {
    if (examine(row)) continue;
    s.B03_Table.setUbound(0);
    tableFull(kB03Full);
    return false;
  }
  return true;
}

// The end of the walk over rows 1 to `last`.
void finishWalk(bool skippedEarly, bool lastRead, int64_t last) {
  CoreState& s = state();
  // An entry before the range that names neither account only repeats the
  // running balance into the line's items; the last such repetition is the
  // final balance.
  if (skippedEarly) {
    numEquals(s.B03_RunningBalance, s.n_RunningBalance);
    s.B03_BalanceIndicator.assign(s.B01_BalanceIndicator.view());
  }
  if (!lastRead) restoreLastRow(last);
}

}  // namespace

bool B03_1_BuildTable() {
  CoreState& s = state();
  setErrorCode(0);
  s.B03_Table.setUbound(0);
  s.n_RunningBalance.setValue(0);
  s.w_B03_Value.fill(' ');
  s.w_B03_RunningBalance.fill(' ');
  s.b_Start.setValue(1);
  X_LoadCompany_Array();
  const int64_t last = s.B02_Table.ubound();
  // The lines up to the last one from the journal's index, the rest of the
  // walk as written.
  EnquiryTail tail;
  if (enquiryFromIndex(tail)) {
    // The whole walk worked out: its last line into the table, to be read
    // back, and the journal's record left as the walk leaves it.
    if (tail.whole) {
      settleDeferredLines(s.B03_Table.ubound(), s.B03_Table.ubound());
      finishWalk(tail.skippedEarly, false, last);
      return true;
    }
    // The lines the walk adds from here on replace any kept for their rows
    // (all of them to the table's end when it runs full); the last line is
    // in the table when the build ends.
    const int64_t worked = s.B03_Table.ubound();
    for (int32_t row : tail.rows) {
      if (!examineRow(row)) {
        forgetDeferredLines(worked + 1, s.B03_Table.capacity());
        return false;
      }
    }
    forgetDeferredLines(worked + 1, s.B03_Table.ubound());
    settleDeferredLines(s.B03_Table.ubound(), s.B03_Table.ubound());
    finishWalk(tail.skippedEarly, tail.lastRead, last);
    return true;
  }
  // The walk as written reads nothing of the table, but leaves every row
  // it writes as its own.
  settleDeferredLines(1, s.B03_Table.capacity());
  bool lastRead = true;
  bool skippedEarly = false;
  for (int64_t row = 1; row <= last; ++row) {
    lastRead = concernsEnquiry(row, skippedEarly);
    if (lastRead && !examineRow(row)) return false;
  }
  finishWalk(skippedEarly, lastRead, last);
  return true;
}

void B03_Process() {
  switch (state().x_Request.value()) {
    case c_Enquire:
      B03_1_BuildTable();
      break;
    case c_Read:
      readLine();
      break;
    case c_Print:
      B03_Process_Print();
      break;
    default:
      break;
  }
}

}  // namespace mq::core
