// The chart of accounts listing.
#include "core/b01/b01_print.h"

#include "core/b99/b99.h"
#include "core/process.h"
#include "core/report.h"
#include "core/state.h"
#include "runtime/common/common.h"

namespace mq::core {

namespace {

// The page heading, when a new page is due.
void B01_Process_Print_Headings() {
  pageHeading({.title = {{1, "[B0100001-COA]"}},
               .numberColumn = 16,
               .nameColumn = 19,
               .columns = {{1, "Co"},
                           {4, "AcctNo"},
                           {11, "Description"},
                           {40, "F1"},
                           {43, "F2"},
                           {46, "F3"},
                           {49, "F4"},
                           {52, "IN"},
                           {56, "CntlAcct"},
                           {65, "Deprec"},
                           {72, "UnitPrice"}},
               .underlines = {{1, "--"},
                              {4, "------"},
                              {11, "-----------"},
                              {40, "--"},
                              {43, "--"},
                              {46, "--"},
                              {49, "--"},
                              {52, "--"},
                              {56, "--------"},
                              {65, "------"},
                              {72, "---------"}}});
}

// The line of the account in B01_Record.
void B01_Process_Print_Details() {
  const CoreState& s = state();
  clearLine();
  putNumber(1, s.B01_Company);
  putNumber(5, s.B01_AcctNo);
  putWord(11, s.B01_Description);
  // The type code stands over the description's thirtieth character.
  putWord(40, s.B01_Flag1);
  putNumber(44, s.B01_Flag2);
  putNumber(47, s.B01_Flag3);
  putNumber(50, s.B01_Flag4);
  putWord(52, s.B01_BalanceIndicator);
  putNumber(59, s.B01_CntlAcctNo);
  putNumber(68, s.B01_Depreciation);
  putNumber(72, s.B01_UnitPrice);
  writeLine();
}

}  // namespace

// Sets ERROR_CODE to 0 first, so a listing that gets through is reported as 0. The company array
// is loaded before the index is rebuilt, so the rebuild sees each company that the current company
// or group covers.
void B01_Process_Print() {
  CoreState& s = state();
  setErrorCode(0);
  X_LoadCompany_Array();
  // When the accounts in range do not fit the index, it returns before the listing is opened, so
  // the print file keeps what it held.
  if (!B99_AltIndex()) {
    tableFull(kAltIdxFull);
    return;
  }
  openListing(s.B01_PRINT);
  // Goes through the index in its order (account, then company) and reads each chart row it points
  // to, which leaves B01_Record on the last account listed.
  for (int64_t entry = 1; entry <= s.B01_AltIdx_Table.ubound(); ++entry) {
    s.B01_AltIdx_Table.rget(entry);
    s.B01_Table.rget(s.B01_AltIdx_RecNo.value());
    // Called before every line; it prints only when the line counter says a new page is due.
    B01_Process_Print_Headings();
    B01_Process_Print_Details();
    // The count is kept here, after the line is written, and checkedAdd guards it against
    // overflow.
    s.n_LineCtr.setValue(checkedAdd(s.n_LineCtr.value(), 1));
  }
  closeListing();
}

}  // namespace mq::core
