// The rows of a generated year.
#include "examples/yeargen.h"

#include <sys/random.h>

#include <cstdio>
#include <cstdlib>

#include "core/b02/b02.h"
#include "core/frame.h"
#include "runtime/common/typed.h"

namespace mq::yeargen {

using core::CoreState;
using core::state;

// Each of eight random bytes picks one of the 33 characters by its remainder. A short read from
// getrandom ends the process with status 1 instead of returning a password.
std::string randomPassword() {
  constexpr std::string_view kLetters = "abcdefghijkmnopqrstuvwxyz23456789";
  unsigned char bytes[8];
  if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    std::fprintf(stderr, "no random source for a password\n");
    std::exit(1);
  }
  std::string password;
  for (unsigned char b : bytes) password += kLetters[b % kLetters.size()];
  return password;
}

// For example, (2025, 6, 30) gives "2025/06/30", the ccyy/mm/dd form the entries' dates use.
std::string dateText(int year, int month, int day) {
  char text[48];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", year, month, day);
  return text;
}

namespace {

// An amount into its number and its text mirror, which a save converts.
void putAmount(Number& field, Word& mirror, int64_t held) {
  // The number and its text mirror are set together, and the text uses as many decimal places as
  // the field's picture holds, so both carry the same amount when the save converts the mirror.
  field.setValue(held);
  mirror.assign(typed::plain(held, typed::roomOf(field.picture()).places));
}

}  // namespace

void putParameterRow(const ParameterRow& row) {
  CoreState& s = state();
  // Called before any item is set, so every item below is written over a fresh parameter row.
  core::freshParameterRow();
  s.A01_ParameterNo.setValue(row.kind);
  s.A01_Parameter.setValue(row.number);
  s.A01_Description.assign(row.description);
  s.A01_Password.assign(row.password);
  s.A01_LastReference.assign(row.lastReference);
  s.A01_GSTAccount.setValue(row.gstAccount);
  s.A01_StartYear.setValue(row.startYear);
  putAmount(s.A01_UnitPrice, s.w_A01_UnitPrice, row.unitPrice);
  // Member places are numbered from 1, so members[0] goes to place 1. Members beyond kMemberPlaces
  // are dropped.
  for (size_t place = 0; place < row.members.size() && place < core::kMemberPlaces; ++place) {
    core::memberPlace(static_cast<int>(place) + 1).setValue(row.members[place]);
  }
}

void putAccountRow(const AccountRow& row, int64_t company) {
  CoreState& s = state();
  core::freshAccount();
  s.B01_Company.setValue(company);
  s.B01_AcctNo.setValue(row.number);
  s.B01_Description.assign(row.description);
  s.B01_Flag1.assign(row.type);
  s.B01_Flag2.setValue(row.flag2);
  s.B01_Flag3.setValue(row.flag3);
  s.B01_Flag4.setValue(row.flag4);
  s.B01_BalanceIndicator.assign(row.indicator);
  s.B01_CntlAcctNo.setValue(row.control);
  s.B01_Depreciation.setValue(row.depreciation);
  putAmount(s.B01_UnitPrice, s.w_B01_UnitPrice, row.unitPrice);
}

// The date must already be in the ccyy/mm/dd text form, because it is assigned as it stands.
void putEntryRow(const EntryRow& row, int64_t company) {
  CoreState& s = state();
  core::freshEntry();
  s.B02_Company.setValue(company);
  s.B02_TranDate.assign(row.date);
  s.B02_TranTime.assign(row.time);
  s.B02_DRAcctNo.setValue(row.dr);
  s.B02_CRAcctNo.setValue(row.cr);
  s.B02_Description.assign(row.description);
  putAmount(s.B02_Value, s.w_B02_Value, row.value);
  s.B02_NoOfUnits.setValue(row.units);
  s.B02_Reference.assign(row.reference);
  s.B02_INVTranType.setValue(row.tranType);
  s.B02_INVAcctNo.setValue(row.invAcct);
  s.B02_INVParcelNo.setValue(row.parcel);
  s.B02_INVGrouping.setValue(row.grouping);
  putAmount(s.B02_FrankedAmt, s.w_B02_FrankedAmt, row.franked);
  putAmount(s.B02_ImputedCredit, s.w_B02_ImputedCredit, row.imputed);
  putAmount(s.B02_SUnitPrice, s.w_B02_SUnitPrice, row.unitPrice);
  s.B02_SReference.assign(row.sReference);
}

void saveNewRow(core::TableNo table, std::string_view what, bool gst) {
  // The record number is 0 for a new row, and the account slot carries the GST answer as 1 or 0.
  // Any refusal prints the row's description and the code, then ends the process with status 1, so
  // no later request runs.
  const core::Outcome saved = core::request(table, core::RequestCode::save, 0, gst ? 1 : 0);
  if (saved.ok()) return;
  std::fprintf(stderr, "%.*s refused with code %lld\n", static_cast<int>(what.size()), what.data(),
               static_cast<long long>(saved.code));
  std::exit(1);
}

void appendAccount() {
  core::appendRecord(core::chartTable());
}

// When the entry is split for GST, the split runs before the two control account numbers are set
// and the record is appended.
void appendEntry(bool gst, int64_t drControl, int64_t crControl) {
  CoreState& s = state();
  if (gst) core::B02_SplitGST();
  s.B02_DRCntlAcctNo.setValue(drControl);
  s.B02_CRCntlAcctNo.setValue(crControl);
  core::appendRecord(core::journalTable());
}

}  // namespace mq::yeargen
