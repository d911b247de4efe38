// The system parameters program.
#include "core/a01/a01.h"

#include "core/b99/b99.h"
#include "core/frame.h"
#include "core/process.h"
#include "core/state.h"
#include "core/yearfiles.h"

namespace mq::core {

namespace {

using namespace code::parameters;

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
    takeFromScratch(parameterTable());
  }
}

// The checks' scans leave B01_Record_NO and A01_Record_NO on the last row
// they read.
template <class Match>
bool findChartRow(Match match) {
  return findRow(chartTable(), RecordNo::moves, match) != 0;
}

template <class Match>
bool findParameterRow(Match match) {
  return findRow(parameterTable(), RecordNo::moves, match) != 0;
}

// Some account of the chart belongs to `company`.
bool companyHasAccounts(int64_t company) {
  return findChartRow([&] { return state().B01_Company.value() == company; });
}

// Some group row lists `company` among its members. The company row is read
// back after each group's members are taken; A01_Record_NO stays.
bool groupListsCompany(int64_t company) {
  CoreState& s = state();
  return findRow(parameterTable(), RecordNo::stays, [&] {
           if (s.A01_ParameterNo.value() != kGroupRow) return false;
           X_LoadCompany_Array();
           readCandidate();
           return timesCovered(company) > 0;
         }) != 0;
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
  if (kind == kCompanyRow && !deleting) {
    if (!gstAccountAccepted()) return refuseWith(kNoGSTAccount);
  } else if (kind == kCompanyRow) {
    if (companyHasAccounts(number)) return refuseWith(kCompanyHasAccounts);
    if (groupListsCompany(number)) return refuseWith(kCompanyInGroup);
  } else if (kind == kGroupRow) {
    if (!membersHaveCompanyRows()) return refuseWith(kGroupMemberMissing);
    readCandidate();
    if (companyRowNumbered(number)) return refuseWith(kGroupNumberTaken);
  }
  return true;
}

void markDeleted() {
  CoreState& s = state();
  s.A01_ParameterNo.setValue(kDeletedParameterKey);
  s.A01_Parameter.setValue(kDeletedParameterKey);
}

void startCompanies() {
  startRequest(parameterTable(), state().A01_StartRecNo, isCompanyRow);
}

void stepCompaniesAndGroups() {
  stepRequest(parameterTable(), always, isCompanyOrGroupRow);
}

const Maintenance& parameters() {
  static const Maintenance program{
      .table = parameterTable,
      .mirrors = {{&CoreState::w_A01_UnitPrice, &CoreState::A01_UnitPrice}},
      .validate = f_A01_Valid_Record,
      .start = startCompanies,
      .step = stepCompaniesAndGroups,
      .print = A01_Process_Print,
      .markDeleted = markDeleted,
      .setBySave = {},
      // The stored password belongs to the row saved over, whatever row the
      // record was read from; a new row starts without one. The caller
      // finds a new row with mq_findParameters, so A01_Record_NO stays where
      // the checks left it.
      .beforeStore = keepStoredForm,
  };
  return program;
}

}  // namespace

void f_A01_Valid_Record() {
  setReturnCode(0);
  if (validRecord()) setReturnCode(1);
}

void A01_Process() {
  maintenanceRequest(parameters());
}

}  // namespace mq::core
