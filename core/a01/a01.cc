// The system parameters program.
#include "core/a01/a01.h"

#include "core/a01/a01_print.h"
#include "core/b99/b99.h"
#include "core/frame.h"
#include "core/process.h"
#include "core/state.h"
#include "core/yearfiles.h"

namespace mq::core {

namespace {

using namespace code::parameters;

KeptTable kept() {
  CoreState& s = state();
  return KeptTable{s.A01_Table, s.A01_Record, s.A01_Record_NO, 4, kA01Full};
}

bool always() {
  return true;
}
bool isCompanyRow() {
  return state().A01_ParameterNo.value() == kCompanyRow;
}
// The walk passes over the module rows.
bool isCompanyOrGroupRow() {
  return state().A01_ParameterNo.value() > kModuleRow;
}

// The record being validated back in A01_Record: the parked record of a
// save, the row being deleted.
void readCandidate() {
  CoreState& s = state();
  if (s.x_Request.value() == c_Delete) {
    s.A01_Table.rget(s.x_RecNo.value());
  } else {
    takeFromScratch(kept());
  }
}

// Reads the chart's rows in order (B01_Record_NO on each) until one passes
// `match`; false at the end of the rows in use.
template <class Match>
bool findChartRow(Match match) {
  CoreState& s = state();
  for (int64_t row = 1; row <= s.B01_Table.ubound(); ++row) {
    s.B01_Record_NO.setValue(row);
    s.B01_Table.rget(row);
    if (match()) return true;
  }
  return false;
}

// Reads the system-parameter rows in order (A01_Record_NO on each) until one
// passes `match`; false at the end of the rows in use.
template <class Match>
bool findParameterRow(Match match) {
  CoreState& s = state();
  for (int64_t row = 1; row <= s.A01_Table.ubound(); ++row) {
    readRow(kept(), row);
    if (match()) return true;
  }
  return false;
}

// Some account of the chart belongs to `company`.
bool companyHasAccounts(int64_t company) {
  return findChartRow([&] { return state().B01_Company.value() == company; });
}

// Some group row lists `company` among its members. The company row is read
// back after each group's members are taken.
bool groupListsCompany(int64_t company) {
  CoreState& s = state();
  for (int64_t row = 1; row <= s.A01_Table.ubound(); ++row) {
    s.A01_Table.rget(row);
    if (s.A01_ParameterNo.value() != kGroupRow) continue;
    X_LoadCompany_Array();
    readCandidate();
    if (timesCovered(company) > 0) return true;
  }
  return false;
}

// A company's GST account must be an account of the chart (of any company:
// the first one of that number in table order) that is not a control
// account. Numbers from 59999 up, and 0, are taken without a look-up.
bool gstAccountAccepted() {
  CoreState& s = state();
  const int64_t gst = s.A01_GSTAccount.value();
  if (gst <= 0 || gst >= 59999) return true;
  return findChartRow([&] { return s.B01_AcctNo.value() == gst; }) &&
         s.B01_CntlAcctNo.value() != kControlAccount;
}

// Every member of the group (the candidate) has a company row, and the group
// has at least one member. A member is confirmed by the first company row of
// its number; the group rows after the company rows end the search.
bool membersHaveCompanyRows() {
  CoreState& s = state();
  X_LoadCompany_Array();
  if (s.n_CpyIdx.value() > kMemberPlaces) return false;
  for (int64_t place = s.n_CpyIdx.value(); place <= kMemberPlaces; ++place) {
    const int64_t member = s.n_Companies[place];
    bool reached = findParameterRow([&] {
      return s.A01_ParameterNo.value() > kCompanyRow ||
             (s.A01_ParameterNo.value() == kCompanyRow && s.A01_Parameter.value() == member);
    });
    if (!reached || s.A01_ParameterNo.value() != kCompanyRow) return false;
  }
  return true;
}

// A company row carries the number `group`.
bool companyRowNumbered(int64_t group) {
  CoreState& s = state();
  return findParameterRow(
      [&] { return s.A01_ParameterNo.value() == kCompanyRow && s.A01_Parameter.value() == group; });
}

// The checks of f_A01_Valid_Record; the first that fails decides.
bool validRecord() {
  CoreState& s = state();
  const bool deleting = s.x_Request.value() == c_Delete;
  readCandidate();
  const int64_t kind = s.A01_ParameterNo.value();
  const int64_t number = s.A01_Parameter.value();
  if (kind == kCompanyRow) {
    if (!deleting) {
      if (!gstAccountAccepted()) return refuseWith(kNoGSTAccount);
      return true;
    }
    if (companyHasAccounts(number)) return refuseWith(kCompanyHasAccounts);
    if (groupListsCompany(number)) return refuseWith(kCompanyInGroup);
    return true;
  }
  if (kind == kGroupRow) {
    if (!membersHaveCompanyRows()) return refuseWith(kGroupMemberMissing);
    readCandidate();
    if (companyRowNumbered(number)) return refuseWith(kGroupNumberTaken);
  }
  return true;
}

void A01_Read() {
  if (readRequest(kept())) fillMirror(state().w_A01_UnitPrice, state().A01_UnitPrice);
}

void A01_Save() {
  CoreState& s = state();
  const KeptTable t = kept();
  const int64_t row = s.x_RecNo.value();
  if (row != 0 && !rowInUse(t, row)) {
    setErrorCode(code::rows::kRowNotInUse);
    return;
  }
  if (!mirrorFits(s.w_A01_UnitPrice, s.A01_UnitPrice)) {
    setErrorCode(code::rows::kDoesNotFit);
    return;
  }
  const RecordSnapshot parameters(s.A01_Record), accounts(s.B01_Record);
  takeMirror(s.A01_UnitPrice, s.w_A01_UnitPrice);
  parkInScratch(t);
  const bool valid = checkAnswer(f_A01_Valid_Record);
  takeFromScratch(t);
  if (!valid) return;
  if (row == 0) {
    if (!hasRoomFor(t, 1)) {
      parameters.restore();
      accounts.restore();
      tableFull(t.fullMessage);
      return;
    }
    // A new row starts without a stored password; the caller finds it with
    // mq_findParameters, so A01_Record_NO stays where the checks left it.
    keepStoredForm(0);
    insertRecord(t);
  } else {
    // The stored password belongs to the row, whatever the record held.
    keepStoredForm(row);
    overwriteRecord(t, row);
  }
}

void A01_Delete() {
  CoreState& s = state();
  const KeptTable t = kept();
  const int64_t row = s.x_RecNo.value();
  if (!rowInUse(t, row)) {
    setErrorCode(code::rows::kRowNotInUse);
    return;
  }
  if (!checkAnswer(f_A01_Valid_Record)) return;
  s.A01_ParameterNo.setValue(kDeletedParameterKey);
  s.A01_Parameter.setValue(kDeletedParameterKey);
  removeRecord(t, row);
}

}  // namespace

void f_A01_Valid_Record() {
  setReturnCode(0);
  if (validRecord()) setReturnCode(1);
}

void A01_Process() {
  CoreState& s = state();
  setErrorCode(0);
  switch (s.x_Request.value()) {
    case c_Read:
      A01_Read();
      break;
    case c_Write:
      A01_Save();
      break;
    case c_Start:
      startRequest(kept(), s.A01_StartRecNo, isCompanyRow);
      break;
    case c_PreviousNext:
      stepRequest(kept(), always, isCompanyOrGroupRow);
      break;
    case c_Delete:
      A01_Delete();
      break;
    case c_Print:
      A01_Process_Print();
      break;
    default:
      break;
  }
}

}  // namespace mq::core
