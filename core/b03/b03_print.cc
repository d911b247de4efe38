// The account listing and the trial balance.
#include "core/b03/b03_print.h"

#include "core/b01/b01.h"
#include "core/b03/b03.h"
#include "core/checks.h"
#include "core/process.h"
#include "core/report.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "runtime/numbers/numbers.h"

namespace mq::core {

namespace {

constexpr int64_t kDebitColumn = 45;
constexpr int64_t kCreditColumn = 56;
constexpr std::string_view kTotalRule = "==========";

bool transactions() {
  return state().w_PrintTrans.view() == "Y";
}
bool trialBalance() {
  return state().w_PrintTrans.view() == "N";
}

void addLines(int64_t n) {
  CoreState& s = state();
  s.n_LineCtr.setValue(checkedAdd(s.n_LineCtr.value(), n));
}

// Places n_RunningBalance, the amount being printed, in the debit or the
// credit column, and adds it to that column's total.
void putColumnAmount(int64_t column) {
  CoreState& s = state();
  putNumber(column, s.n_RunningBalance);
  numAdd(column == kDebitColumn ? s.n_TotalDebits : s.n_TotalCredits, s.n_RunningBalance);
}

// The rule under both columns and the line of their totals.
void writeTotals() {
  CoreState& s = state();
  clearLine();
  putText(kDebitColumn, kTotalRule);
  putText(kCreditColumn, kTotalRule);
  writeLine();
  clearLine();
  putNumber(kDebitColumn, s.n_TotalDebits);
  putNumber(kCreditColumn, s.n_TotalCredits);
  writeLine();
}

// The trial balance line of the account: its closing balance, as a
// magnitude, in the column of its side (a balance below 0 lies on the other
// side).
void trialBalanceLine() {
  CoreState& s = state();
  const int64_t closing = s.B03_RunningBalance.value();
  const bool debitSide = s.B03_BalanceIndicator.view() == kDebit;
  const bool onDebit = (closing >= 0) == debitSide;
  s.n_RunningBalance.setValue(0);
  numEquals(s.n_RunningBalance, s.B03_RunningBalance);
  if (closing < 0) s.n_RunningBalance.setValue(-s.n_RunningBalance.value());
  clearLine();
  putNumber(7, s.x_AcctNo);
  putWord(14, s.B01_Description);
  putColumnAmount(onDebit ? kDebitColumn : kCreditColumn);
  writeLine();
  addLines(1);
}

// One enquiry line: a value in the column of the side it is posted on, and
// the running balance, a negative one as its magnitude in brackets.
void transactionLine() {
  CoreState& s = state();
  clearLine();
  putWord(2, s.B03_TranDate);
  putWord(14, s.B03_Description);
  if (s.B03_Value.value() > 0) {
    numEquals(s.n_RunningBalance, s.B03_Value);
    putColumnAmount(s.B03_DRAcctNo.value() == s.x_AcctNo.value() ? kDebitColumn : kCreditColumn);
  }
  if (s.B03_RunningBalance.value() < 0) {
    s.B03_RunningBalance.setValue(-s.B03_RunningBalance.value());
    putWord(67, s.x_OpenBracket);
    putWord(79, s.x_CloseBracket);
  }
  numEquals(s.n_RunningBalance, s.B03_RunningBalance);
  putNumber(69, s.n_RunningBalance);
  writeLine();
  addLines(1);
}

}  // namespace

void B03_Process_Print_Headings() {
  // Within a page the heading writes nothing: it is not even put together.
  if (state().n_LineCtr.value() < kPageLines) return;
  const bool trans = transactions();
  PageHeading heading{.title = {{1, "[B0300001-?????]"}, {11, trans ? "TRANS" : "TRIAL"}},
                      .numberColumn = 18,
                      .nameColumn = 21,
                      .columns = {{14, "Description"}, {50, "Debit"}, {60, "Credit"}},
                      .underlines = {{14, "==========="}, {50, "====="}, {60, "======"}}};
  if (trans) {
    heading.columns.insert(heading.columns.end(), {{5, "Date"}, {72, "Balance"}});
    heading.underlines.insert(heading.underlines.end(), {{5, "===="}, {72, "======="}});
  }
  pageHeading(heading);
}

void B03_Process_Print_Details() {
  CoreState& s = state();
  if (s.w_PrintNewPage.view() == "Y") s.n_LineCtr.setValue(99);
  B03_Process_Print_Headings();
  const int64_t lines = s.B03_Table.ubound();
  if (lines == 0) return;
  // The last line's running balance is the account's closing balance.
  s.B03_Record_NO.setValue(lines);
  s.B03_Table.rget(lines);
  if (s.w_PrintZero.view() == "N" && s.B03_RunningBalance.value() == 0) return;
  if (trialBalance()) {
    trialBalanceLine();
    return;
  }
  if (transactions()) {
    writeBlankLine();
    clearLine();
    putNumber(5, s.x_AcctNo);
    putWord(14, s.B01_Description);
    writeLine();
    writeBlankLine();
    addLines(3);
    for (int64_t line = 1; line <= lines; ++line) {
      s.B03_Record_NO.setValue(line);
      s.B03_Table.rget(line);
      transactionLine();
    }
  }
  writeTotals();
  addLines(2);
}

void B03_Process_Print() {
  CoreState& s = state();
  // A trial balance reads each account's last line alone: the builds write
  // no other, but for the last account's, which the table keeps afterwards
  // as every build leaves it.
  const Written written = trialBalance() ? Written::last : Written::every;
  s.x_Request.setValue(c_Start);
  s.x_RecNo.setValue(1);
  B01_Process();
  const bool found = errorCode() == 0;
  s.x_Request.setValue(c_PreviousNext);
  openListing(s.B03_PRINT);
  s.n_TotalDebits.setValue(0);
  s.n_TotalCredits.setValue(0);
  while (found) {
    if (s.B01_AcctNo.value() > s.n_EndAcctNo.value()) break;
    if (s.B01_AcctNo.value() >= s.n_StartAcctNo.value()) {
      // From here on the walk visits value accounts only, whatever the
      // caller's flag, and only value accounts are listed.
      s.x_Accts.setValue(0);
      f_ValueAcct();
      if (returnCode() == 1) {
        s.x_AcctNo.setValue(s.B01_AcctNo.value());
        if (!B03_1_BuildTable(written, BuiltFor::listing)) {
          abandonListing();
          return;
        }
        B03_Process_Print_Details();
      }
    }
    B01_Process();
    if (errorCode() != 0) break;
  }
  if (trialBalance()) writeTotals();
  if (written == Written::last) B03_1_WriteEveryLine();
  closeListing();
}

}  // namespace mq::core
