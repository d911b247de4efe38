// The system-parameters listing.
#include "core/a01/a01.h"

#include "core/report.h"
#include "core/state.h"
#include "runtime/common/common.h"

namespace mq::core {

namespace {

bool selected() {
  const CoreState& s = state();
  const int64_t kind = s.A01_ParameterNo.value();
  const int64_t number = s.A01_Parameter.value();
  return s.n_StartParmNo.value() <= kind && kind <= s.n_EndParmNo.value() &&
         s.n_StartParm.value() <= number && number <= s.n_EndParm.value();
}

// A row has a password when one was entered (or read in clear from a file
// of the earlier format) since the load, or when it carries a stored form.
bool hasPassword() {
  const CoreState& s = state();
  return !s.A01_Password.trimmed().empty() || !s.A01_StoredForm.trimmed().empty();
}

void moduleLine() {
  putText(15, "Password=");
  if (hasPassword()) putText(24, "********");
}

void companyLine() {
  const CoreState& s = state();
  putText(15, "Ref=");
  putWord(19, s.A01_LastReference);
  putText(30, "GST Acct=");
  putNumber(39, s.A01_GSTAccount);
  putText(45, "StartYear=");
  putNumber(55, s.A01_StartYear);
  putText(60, "UnitPrice=");
  putNumber(70, s.A01_UnitPrice);
}

void groupLine() {
  const CoreState& s = state();
  putText(15, "Companies=");
  for (int m = 0; m < kMemberPlaces; ++m) putNumber(25 + 3 * m, *s.A01_Members[m]);
}

// The page heading, when a new page is due.
void A01_Process_Print_Headings() {
  pageHeading({.title = {{1, "A0100001"}, {11, "SYSTEM PARAMETRS"}},
               .numberColumn = 0,
               .nameColumn = 0,
               .columns = {{1, "ParamNo"}, {9, "Param"}, {15, "Description"}},
               .underlines = {{1, "-------"}, {9, "------"}, {15, "-----------"}}});
}

// The lines of the parameter in A01_Record. A module password is never
// printed: the listing shows a mask of eight asterisks when the row has one.
void A01_Process_Print_Details() {
  const CoreState& s = state();
  const int64_t kind = s.A01_ParameterNo.value();
  if (kind > kModuleRow) writeBlankLine();
  clearLine();
  putNumber(6, s.A01_ParameterNo);
  putNumber(12, s.A01_Parameter);
  putWord(15, s.A01_Description);
  writeLine();
  clearLine();
  switch (kind) {
    case kModuleRow:
      moduleLine();
      break;
    case kCompanyRow:
      companyLine();
      break;
    case kGroupRow:
      groupLine();
      break;
    default:
      // Rows of any other kind have no second line.
      return;
  }
  writeLine();
}

}  // namespace

void A01_Process_Print() {
  CoreState& s = state();
  openListing(s.A01_PRINT);
  // Only the rows in use are parameters: the rows past them hold the images
  // that deletes leave behind, rows of a year loaded earlier and the scratch
  // copy of the last save, none of which may be listed.
  int64_t row = 1;
  for (; row <= s.A01_Table.ubound(); ++row) {
    s.A01_Record_NO.setValue(row);
    if (s.A01_Table.rget(row) != 0) break;
    if (!selected()) continue;
    countLine();
    A01_Process_Print_Headings();
    A01_Process_Print_Details();
  }
  s.A01_Record_NO.setValue(row);
  if (closeListing()) setErrorCode(0);
}

}  // namespace mq::core
