// The chart of accounts form: the company's accounts listed, the key range,
// the type and side combos, the layout flags' up-downs, save and delete.
#include "desk/chart1.h"

#include <array>
#include <span>
#include <string>

#include "core/contract.h"
#include "desk/forms.h"
#include "desk/messages.h"
#include "desk/unit0.h"
#include "frontend/fields.h"
#include "frontend/session.h"
#include "runtime/common/common.h"
#include "runtime/common/typed.h"

namespace mq::desk {

namespace {

// The five-digit, digits-only edit shared by the account number and the control account.
constexpr ui::Edit kDigits{.maxBytes = 5, .filter = ui::KeyFilter::digits};

// Each place gives the widget's name, kind, caption, position and size, then its edit rules; each
// up-down sits just right of its flag edit (flag2 at 110 and 30 wide, its up-down at 140).
const ui::Place kCoa1[] = {
    {"key_acctno", ui::Kind::input, "Account No", 110, 15, 60, 24, {}, kDigits},
    {"description", ui::Kind::input, "Description", 110, 50, 250, 24, {}, {.maxBytes = 30}},
    {"flag1_Combo", ui::Kind::choice, "Account Type", 110, 85, 60, 24},
    {"flag2", ui::Kind::input, "Flag 2", 110, 120, 30, 24, {}, {.maxBytes = 2}},
    {"flag2_spinner", ui::Kind::upDown, "", 140, 120, 16, 24},
    {"flag3", ui::Kind::input, "Flag 3", 230, 120, 30, 24, {}, {.maxBytes = 2}},
    {"flag3_spinner", ui::Kind::upDown, "", 260, 120, 16, 24},
    {"flag4", ui::Kind::input, "Flag 4", 350, 120, 30, 24, {}, {.maxBytes = 2}},
    {"flag4_spinner", ui::Kind::upDown, "", 380, 120, 16, 24},
    {"BalanceIndicator_Combo", ui::Kind::choice, "Balance", 110, 155, 60, 24},
    {"cntlacctno", ui::Kind::input, "Control Acct", 110, 190, 60, 24, {}, kDigits},
    {"depreciation",
     ui::Kind::input,
     "Depreciation",
     110,
     225,
     30,
     24,
     {},
     {.maxBytes = 2, .filter = ui::KeyFilter::digits}},
    {"unitprice",
     ui::Kind::input,
     "Unit Price",
     110,
     260,
     90,
     24,
     {},
     {.maxBytes = 9, .number = true}},
    {"bSave", ui::Kind::button, "Save", 110, 300, 75, 25},
    {"bDelete", ui::Kind::button, "Delete", 195, 300, 75, 25},
    {"bCancel", ui::Kind::button, "Cancel", 280, 300, 75, 25},
    {"ListView", ui::Kind::reportList, "", 10, 335, 595, 265},
    kRecordPrompt,
};

// The balance side a new account starts with, by its number.
std::string_view sideOfNewAccount(int64_t acctNo) {
  // For example 15000 starts on credit, 25000 on debit, 40000 on credit, and 50000, like anything
  // outside these ranges, on debit.
  if (acctNo >= 10000 && acctNo <= 19999) return core::kCredit;
  if (acctNo >= 20000 && acctNo <= 29999) return core::kDebit;
  if (acctNo >= 30000 && acctNo <= 49999) return core::kCredit;
  return core::kDebit;
}

// The position of `code` among `codes`, -1 when it is none of them.
template <size_t N>
int positionOf(std::string_view code, const std::array<std::string_view, N>& codes) {
  // Linear search; the index is the combo position, since the combos are filled from the same
  // arrays in the same order.
  for (size_t n = 0; n < N; ++n) {
    if (codes[n] == code) return static_cast<int>(n);
  }
  return -1;
}

void fill(ui::Choice& combo, std::span<const std::string_view> items) {
  // Cleared first, so that refilling on each show does not add the items twice.
  combo.clear();
  for (std::string_view item : items) combo.add(item);
}

void tell(std::string_view text) {
  inform(text, kFormMessages);
}

}  // namespace

void TCoa1::create() {
  form_.create(kBounds, "", {.modal = true}, kCoa1);
  form_.reportList("ListView")
      .setColumns({{50, ui::Align::left, ""},
                   {90, ui::Align::right, "Account No"},
                   {0, ui::Align::left, "Description"}});
  fill(form_.choice("flag1_Combo"), core::kTypeCodes);
  fill(form_.choice("BalanceIndicator_Combo"), core::kSideCodes);
  // The lowest value each flag's up-down steps down to; flag4 alone may be 0, and all stop at 4 in
  // flagSpinnerClick.
  const struct {
    const char* edit;
    const char* spinner;
    int64_t lowest;
  } flags[] = {
      {"flag2", "flag2_spinner", 1}, {"flag3", "flag3_spinner", 1}, {"flag4", "flag4_spinner", 0}};
  for (const auto& f : flags) {
    // Read-only, so a flag changes by its up-down; takeFlag still checks the value before a save.
    form_.input(f.edit).setReadOnly(true);
    form_.upDown(f.spinner).onStep(
        [this, f](int direction) { flagSpinnerClick(f.edit, direction, f.lowest); });
  }

  // The account number is the key widget and the listed widgets are the details that the two modes
  // switch between.
  modes_.keys = {&form_.widget("key_acctno")};
  for (const char* detail :
       {"description", "flag1_Combo", "flag2", "flag2_spinner", "flag3", "flag3_spinner", "flag4",
        "flag4_spinner", "BalanceIndicator_Combo", "cntlacctno", "depreciation", "unitprice"}) {
    modes_.details.push_back(&form_.widget(detail));
  }
  wireRecords();
  window().onShow([this] { FormShow(); });
}

void TCoa1::FormShow() {
  if (frontend::groupIsCurrent()) {
    // A group's chart is only printed: the dialog, and the form is done.
    Coa2().window().showModal();
    window().hide();
    return;
  }
  window().setTitle(companyCaption(" Chart Of Accounts"));
  Key_Enable();
  // The company's first account, as the main window's start position left
  // it; a company without accounts has none to show.
  if (unit0().b01_recNo != 0) {
    // A nonzero record number is read by number and fills the details; the list refill below then
    // puts the key edit at the account the start request leaves.
    GET_ACCT();
  } else {
    clearDetails();
  }
  COA_LISTVIEW();
  // Refilled, the combos show nothing until an account is read again.
  fill(form_.choice("flag1_Combo"), core::kTypeCodes);
  fill(form_.choice("BalanceIndicator_Combo"), core::kSideCodes);
}

bool TCoa1::inKeyMode() {
  // The form is in key mode exactly while the account-number edit is active.
  return form_.widget("key_acctno").active();
}

bool TCoa1::enter() {
  if (!inKeyMode()) return false;
  // For a group the key is taken but nothing is read.
  if (frontend::groupIsCurrent()) return true;
  // Cleared so that GET_ACCT looks up the number typed rather than re-reading the account picked
  // or shown before.
  unit0().b01_recNo = 0;
  if (GET_ACCT()) Details_Enable();
  return true;
}

bool TCoa1::print() {
  if (!inKeyMode()) return false;
  Coa2().window().showModal();
  return true;
}

void TCoa1::Key_Enable() {
  modes_.keyMode();
  form_.widget("key_acctno").focus();
}

void TCoa1::Details_Enable() {
  // Only an account that exists can be deleted.
  modes_.detailsMode(!unit0().newRecord, &form_.widget("description"));
}

void TCoa1::COA_LISTVIEW() {
  Unit0& g = unit0();
  core::CoreState& s = core::state();
  ui::ReportList& list = form_.reportList("ListView");
  list.clear();
  // From now on every chart request counts control accounts in.
  g.b01_AllAccts = mq_True;
  const int64_t rows = frontend::fillList(TableNo::chart, g.b01_AllAccts, [&](int64_t recNo) {
    addRecordRow(list, recNo, {whole(s.B01_AcctNo.value(), 5), s.B01_Description.view()});
  });
  if (rows == 0) {
    tell("No Account records exist as yet");
    return;
  }
  // After the walk the record is put back at the chart's start, and the key edit shows that
  // record's account number.
  mq_Call(TableNo::chart, RequestCode::start, 0, 0, g.b01_AllAccts);
  form_.input("key_acctno").setValue(std::to_string(s.B01_AcctNo.value()));
  showFirstRow(list);
}

bool TCoa1::GET_ACCT() {
  Unit0& g = unit0();
  core::CoreState& s = core::state();
  // A record number chosen from the list or left by the start position is read directly; otherwise
  // the typed number is checked and looked up.
  if (g.b01_recNo != 0) {
    g.newRecord = false;
    mq_Call(TableNo::chart, RequestCode::read, g.b01_recNo, 0, g.b01_AllAccts);
    form_.input("key_acctno").setValue(std::to_string(s.B01_AcctNo.value()));
    showAccount();
    return true;
  }
  const std::optional<int64_t> typed =
      wholeNumberOrZero(form_.input("key_acctno").value(), "Account No", kFormMessages);
  if (!typed) return false;
  // Only 10000 to 59998 are taken: 9999 and 59999 are refused with their messages, and the lookup
  // is not made.
  if (*typed > 59998) {
    tell("Account No must be less than 59999");
    return false;
  }
  if (*typed < 10000) {
    tell("Account No must be greater than 9999");
    return false;
  }
  // A return code of 0 means the account exists; otherwise the number starts a new account, and
  // b01_recNo stays 0, which the save then passes for it.
  const int64_t found = core::mq_findAcct(*typed, mq_True);
  if (returnCode() == 0) {
    g.b01_recNo = found;
    g.newRecord = false;
    showAccount();
  } else {
    g.newRecord = true;
    init_accts(*typed);
  }
  return true;
}

void TCoa1::showAccount() {
  core::CoreState& s = core::state();
  form_.input("description").setValue(s.B01_Description.trimmed());
  // A code or side not offered leaves its combo as it was.
  const int type = positionOf(s.B01_Flag1.view(), core::kTypeCodes);
  if (type >= 0) form_.choice("flag1_Combo").setValue(type);
  form_.input("flag2").setValue(std::to_string(s.B01_Flag2.value()));
  form_.input("flag3").setValue(std::to_string(s.B01_Flag3.value()));
  form_.input("flag4").setValue(std::to_string(s.B01_Flag4.value()));
  const int side = positionOf(s.B01_BalanceIndicator.view(), core::kSideCodes);
  if (side >= 0) form_.choice("BalanceIndicator_Combo").setValue(side);
  form_.input("cntlacctno").setValue(std::to_string(s.B01_CntlAcctNo.value()));
  form_.input("depreciation").setValue(std::to_string(s.B01_Depreciation.value()));
  // The unit price is shown from its text field, not from the number.
  form_.input("unitprice").setValue(s.w_B01_UnitPrice.view());
}

// The combos are not touched, so they keep what they showed.
void TCoa1::clearDetails() {
  for (const char* edit : {"key_acctno", "description", "flag2", "flag3", "flag4", "cntlacctno",
                           "depreciation", "unitprice"}) {
    form_.input(edit).setValue("");
  }
}

void TCoa1::init_accts(int64_t acctNo) {
  // The number goes into the core record now: DETAILS_OKAY compares the control account against
  // it, and the save takes it from there.
  core::state().B01_AcctNo.setValue(acctNo);
  form_.input("description").setValue("");
  form_.choice("flag1_Combo").setValue(positionOf("A ", core::kTypeCodes));
  form_.input("flag2").setValue("1");
  form_.input("flag3").setValue("1");
  form_.input("flag4").setValue("0");
  form_.input("cntlacctno").setValue("0");
  form_.input("depreciation").setValue("0");
  form_.input("unitprice").setValue("0000.0000");
  form_.choice("BalanceIndicator_Combo")
      .setValue(positionOf(sideOfNewAccount(acctNo), core::kSideCodes));
}

// n is 2, 3 or 4, mapped to fields[n - 2]; flag4 accepts 0 to 4, the others 1 to 4, so flag3 at
// "0" is refused.
bool TCoa1::takeFlag(int n) {
  core::CoreState& s = core::state();
  Number* fields[] = {&s.B01_Flag2, &s.B01_Flag3, &s.B01_Flag4};
  const int64_t lowest = n == 4 ? 0 : 1;
  const std::string edit = "flag" + std::to_string(n);
  const std::optional<int64_t> value =
      wholeNumber(form_.input(edit).value(), "Flag " + std::to_string(n), kFormMessages);
  if (!value) return false;
  if (*value < lowest || *value > 4) {
    tell("Flag" + std::to_string(n) + " must be between " + std::to_string(lowest) + " and 4");
    return false;
  }
  fields[n - 2]->setValue(*value);
  return true;
}

// Fields go into the core's record in form order and the first refusal stops with its message;
// fields already put stay in the record until an account is read again.
bool TCoa1::DETAILS_OKAY() {
  core::CoreState& s = core::state();
  const std::string description = form_.input("description").value();
  if (frontend::isBlank(description)) {
    tell("Please entera description");
    return false;
  }
  frontend::putText(s.B01_Description, description);
  const int type = form_.choice("flag1_Combo").value();
  // A combo with nothing selected (-1) leaves the record's code as it was read.
  if (type >= 0) s.B01_Flag1.assign(core::kTypeCodes[static_cast<size_t>(type)]);
  for (int n : {2, 3, 4}) {
    if (!takeFlag(n)) return false;
  }
  const int side = form_.choice("BalanceIndicator_Combo").value();
  if (side >= 0) s.B01_BalanceIndicator.assign(core::kSideCodes[static_cast<size_t>(side)]);
  const std::string control = form_.input("cntlacctno").value();
  // Read once to compare with the account's own number (account 20100 with control 20100 is
  // refused), then takeNumber stores it.
  const std::optional<int64_t> controlNo = wholeNumber(control, "Control Acct", kFormMessages);
  if (!controlNo) return false;
  if (*controlNo == s.B01_AcctNo.value()) {
    tell("Control Account cannot refer to itself");
    return false;
  }
  if (!takeNumber(s.B01_CntlAcctNo, control, "Control Acct", kFormMessages)) return false;
  const std::string depreciation = form_.input("depreciation").value();
  if (!takeNumber(s.B01_Depreciation, depreciation, "Depreciation", kFormMessages)) return false;
  // A blank unit price is saved as 0.
  const std::string price = form_.input("unitprice").value();
  if (frontend::isBlank(price)) {
    frontend::putText(s.w_B01_UnitPrice, "");
  } else if (!takeAmount(s.w_B01_UnitPrice, s.B01_UnitPrice, price, "Unit Price", kFormMessages)) {
    return false;
  }
  const Unit0& g = unit0();
  // Saved at b01_recNo, which is 0 for a new account.
  const core::Outcome saved =
      mq_Call(TableNo::chart, RequestCode::save, g.b01_recNo, 0, g.b01_AllAccts);
  if (!saved.ok()) {
    // Both sub-account codes show the same text.
    static constexpr frontend::CodeText kSaveCodes[] = {
        {core::code::chart::kControlHasSubAccounts, "Control Account has children"},
        {core::code::chart::kSubAccountsNameIt, "Control Account has children"},
        {core::code::chart::kNoSuchControlAccount, "Control Account does not exist"},
    };
    tellOutcome(saved, kSaveCodes, kFormMessages);
    return false;
  }
  // The list is rebuilt so that a new or renamed account shows, which also resets the key edit to
  // the start record.
  COA_LISTVIEW();
  return true;
}

void TCoa1::flagSpinnerClick(std::string_view edit, int direction, int64_t lowest) {
  ui::Input& flag = form_.input(edit);
  int64_t value = 0;
  // A value that does not read as a whole number starts at 0, so flag2 down stays 0 and up gives
  // 1; flag2 at 4 clicked up stays 4.
  typed::leadingWhole(flag.value(), value);
  if (direction > 0 && value < 4) ++value;
  if (direction < 0 && value > lowest) --value;
  flag.setValue(std::to_string(value));
  flag.focus();
}

void TCoa1::bSaveClick() {
  // Back to key mode only when the save succeeded; a refusal keeps the details open for
  // correction.
  if (DETAILS_OKAY()) Key_Enable();
}

void TCoa1::bDeleteClick() {
  const Unit0& g = unit0();
  // Only an account that exists can be deleted.
  if (g.newRecord || g.b01_recNo == 0) return;
  // The delete checks the account as it is stored, not as it was edited,
  // and the question names it so.
  core::CoreState& s = core::state();
  // This read replaces any unsaved edits in the core record with the stored account.
  mq_Call(TableNo::chart, RequestCode::read, g.b01_recNo, 0, g.b01_AllAccts);
  if (!askYes(deleteQuestion("account " + std::to_string(s.B01_AcctNo.value()),
                             s.B01_Description.view()),
              kFormMessages)) {
    return;
  }
  const core::Outcome deleted =
      mq_Call(TableNo::chart, RequestCode::remove, g.b01_recNo, 0, g.b01_AllAccts);
  if (deleted.ok()) {
    // After a delete the list is refilled and the form returns to key mode.
    COA_LISTVIEW();
    Key_Enable();
    return;
  }
  // Unlike a save, a delete can also be refused because the account has transactions.
  static constexpr frontend::CodeText kDeleteCodes[] = {
      frontend::words::kAccountHasTransactions,
      {core::code::chart::kControlHasSubAccounts, "Control Account has children"},
      {core::code::chart::kSubAccountsNameIt, "Control Account has children"},
      {core::code::chart::kNoSuchControlAccount, "Control Account does not exist"},
  };
  tellOutcome(deleted, kDeleteCodes, kFormMessages);
}

void TCoa1::ListViewClick(int line) {
  const std::optional<int64_t> recNo = recordOfRow(form_.reportList("ListView"), line);
  // A line with no record behind it does nothing; otherwise the account is read by number and,
  // once read, the details open.
  if (!recNo) return;
  unit0().b01_recNo = *recNo;
  if (GET_ACCT()) Details_Enable();
}

}  // namespace mq::desk
