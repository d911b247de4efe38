// The general journal listing.
#include "core/b02/b02.h"

#include "core/checks.h"
#include "core/frame.h"
#include "core/process.h"
#include "core/report.h"
#include "core/state.h"
#include "runtime/decisions/decisions.h"

namespace mq::core {

namespace {

// The line of one of the entry's accounts, when the current company's chart
// holds it (the look-up leaves the account in B01_Record).
void accountLine(std::string_view caption, const Number& account) {
  const CoreState& s = state();
  if (!checkAnswer([&] { f_AcctExists(account); })) return;
  const int64_t numberColumn = 12 + static_cast<int64_t>(caption.size());
  clearLine();
  putText(12, caption);
  putNumber(numberColumn, account);
  putWord(numberColumn + 6, s.B01_Description);
  writeCountedLine();
}

// The line of a reference of the entry.
void referenceLine(const Word& reference) {
  clearLine();
  putText(12, "Reference=");
  putWord(22, reference);
  writeCountedLine();
}

bool qualifies() {
  CoreState& s = state();
  if (compareWords(Slice(s.B02_TranDate), Slice(s.w_StartDate)) < 0) return false;
  if (s.w_Reference.trimmed().empty()) return true;
  return compareWords(Slice(s.B02_Reference), Slice(s.w_Reference)) == 0;
}

// The page heading, when a new page is due.
void B02_Process_Print_Headings() {
  pageHeading(
      {.title = {{1, "[B0200001-GJ]"}},
       .numberColumn = 15,
       .nameColumn = 18,
       .columns = {{4, "Date"}, {12, "Description"}, {50, "No Of Units"}, {70, "Value"}},
       .underlines = {{4, "----"}, {12, "-----------"}, {50, "-----------"}, {70, "-----"}}});
}

// The lines of the entry in B02_Record: eight in the full form, four in the
// short form (w_PrintDetails "N"), one less for each of its accounts that
// the company's chart does not hold.
void B02_Process_Print_Details() {
  const CoreState& s = state();
  clearLine();
  putWord(1, s.B02_TranDate);
  putWord(12, s.B02_Description);
  if (s.B02_NoOfUnits.value() > 0) putNumber(55, s.B02_NoOfUnits);
  putWord(65, s.w_B02_Value);
  // The walk counted the main line before the heading.
  writeLine();
  accountLine("Debit=", s.B02_DRAcctNo);
  accountLine("Credit=", s.B02_CRAcctNo);
  // The short form leaves out the references and the investment lines.
  if (s.w_PrintDetails.view() != "N") {
    referenceLine(s.B02_Reference);

    clearLine();
    putText(12, "Tran Type=");
    putNumber(22, s.B02_INVTranType);
    putText(26, "Acct=");
    putNumber(31, s.B02_INVAcctNo);
    putText(37, "Parcel=");
    putNumber(44, s.B02_INVParcelNo);
    putText(48, "Grouping=");
    putNumber(57, s.B02_INVGrouping);
    writeCountedLine();

    clearLine();
    putText(12, "Franked Amt=");
    putWord(24, s.w_B02_FrankedAmt);
    putText(32, "ImputedCredit=");
    putWord(46, s.w_B02_ImputedCredit);
    putText(54, "UnitPrice=");
    putWord(64, s.w_B02_SUnitPrice);
    writeCountedLine();

    referenceLine(s.B02_SReference);
  }
  writeBlankLine();
  countLine();
}

}  // namespace

void B02_Process_Print() {
  CoreState& s = state();
  s.x_Request.setValue(c_Start);
  s.x_RecNo.setValue(1);
  B02_Process();
  const bool found = errorCode() == 0;
  s.x_Request.setValue(c_PreviousNext);
  openListing(s.B02_PRINT);
  while (found) {
    if (compareWords(Slice(s.B02_TranDate), Slice(s.w_EndDate)) > 0) break;
    if (qualifies()) {
      countLine();
      B02_Process_Print_Headings();
      B02_Process_Print_Details();
    }
    B02_Process();
    if (errorCode() != 0) break;
  }
  closeListing();
}

}  // namespace mq::core
