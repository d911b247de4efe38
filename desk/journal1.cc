// The general journal form: its two modes, the list of the company's
// entries, reading an entry, starting a new one, the checks and the save,
// the delete, and the opening from the enquiry.
#include "desk/journal1.h"

#include <algorithm>
#include <array>

#include "core/contract.h"
#include "desk/account_edit.h"
#include "desk/forms.h"
#include "desk/messages.h"
#include "desk/period.h"
#include "desk/unit0.h"
#include "frontend/fields.h"
#include "frontend/session.h"
#include "runtime/common/typed.h"

namespace mq::desk {

namespace {

using ui::Kind;

// An account edit of the journal: its caption, the edit of five digits, the
// up-down that steps through the company's value accounts and the label of
// the account's description, in a row at `y` on a page.
struct AccountPlaces {
  int64_t id;  // the search's (search1.h)
  std::string_view label, caption, edit, spinner, description;
  int y;
  std::string_view page;
};
constexpr AccountPlaces kDebit{1,          "lDebit",           "Debit Account",
                               "dracctno", "dracctno_spinner", "dracctno_description",
                               80,         "TabSheet1"};
constexpr AccountPlaces kCredit{2,          "lCredit",          "Credit Account",
                                "cracctno", "cracctno_spinner", "cracctno_description",
                                110,        "TabSheet1"};
constexpr AccountPlaces kInvestment{3,           "lInvAcct",          "Invest. Account",
                                    "invacctno", "invacctno_spinner", "invacctno_description",
                                    110,         "TabSheet2"};
constexpr AccountPlaces kAccountEdits[] = {kDebit, kCredit, kInvestment};

constexpr std::array<ui::Place, 4> placesOf(const AccountPlaces& a) {
  return {{
      {a.label, Kind::label, a.caption, 20, a.y, 110, 24, a.page},
      {a.edit, Kind::input, "", 135, a.y, 60, 24, a.page, digitEdit(5, a.caption)},
      {a.spinner, Kind::upDown, "", 195, a.y, 16, 24, a.page},
      {a.description, Kind::label, "", 220, a.y, 300, 24, a.page},
  }};
}

// The rows of the layout's parts, one after another.
template <size_t... N>
constexpr std::array<ui::Place, (N + ...)> joined(const std::array<ui::Place, N>&... parts) {
  std::array<ui::Place, (N + ...)> all{};
  size_t at = 0;
  ((std::copy(parts.begin(), parts.end(), all.begin() + at), at += N), ...);
  return all;
}

constexpr auto kJrn1 = joined(
    std::to_array<ui::Place>({
        {"lDate", Kind::label, "Date", 10, 10, 40, 24},
        {"key_dd", Kind::input, "", 55, 10, 30, 24, {}, digitEdit(2, "Date")},
        {"key_mm", Kind::input, "", 90, 10, 30, 24, {}, digitEdit(2, "Date")},
        {"key_ccyy", Kind::input, "", 125, 10, 50, 24, {}, digitEdit(4, "Date")},
        {"lTime", Kind::label, "Time", 195, 10, 40, 24},
        {"key_time", Kind::input, "", 240, 10, 80, 24, {}, {.maxBytes = 8}},
        {"PageControl1", Kind::tabs, "", 10, 44, 595, 232},
        {"TabSheet1", Kind::page, "Transaction", 10, 68, 595, 208, "PageControl1"},
    }),
    placesOf(kDebit), placesOf(kCredit),
    std::to_array<ui::Place>({
        {"lDescription", Kind::label, "Description", 20, 140, 110, 24, "TabSheet1"},
        {"description", Kind::input, "", 135, 140, 300, 24, "TabSheet1",
         textEdit(30, "Description")},
        {"lValue", Kind::label, "Value", 20, 170, 110, 24, "TabSheet1"},
        {"value", Kind::input, "", 135, 170, 100, 24, "TabSheet1", amountEdit(10, "Value")},
        {"lUnits", Kind::label, "No Of Units", 20, 200, 110, 24, "TabSheet1"},
        {"noofunits", Kind::input, "", 135, 200, 70, 24, "TabSheet1", digitEdit(6, "No Of Units")},
        {"lReference", Kind::label, "Reference", 20, 230, 110, 24, "TabSheet1"},
        {"reference", Kind::input, "", 135, 230, 100, 24, "TabSheet1", textEdit(10, "Reference")},
        {"TabSheet2", Kind::page, "Investment", 10, 68, 595, 208, "PageControl1"},
        {"lTranType", Kind::label, "Tran Type", 20, 80, 110, 24, "TabSheet2"},
        {"invtrantype", Kind::input, "", 135, 80, 40, 24, "TabSheet2", digitEdit(3, "Tran Type")},
        {"invtrantype_spinner", Kind::upDown, "", 175, 80, 16, 24, "TabSheet2"},
        {"invtrantype_description", Kind::label, "", 200, 80, 300, 24, "TabSheet2"},
    }),
    placesOf(kInvestment),
    std::to_array<ui::Place>({
        {"lParcel", Kind::label, "Parcel No", 20, 140, 110, 24, "TabSheet2"},
        {"invparcelno", Kind::input, "", 135, 140, 50, 24, "TabSheet2", digitEdit(3, "Parcel No")},
        {"lGrouping", Kind::label, "Grouping", 20, 170, 110, 24, "TabSheet2"},
        {"invgrouping", Kind::input, "", 135, 170, 50, 24, "TabSheet2", digitEdit(3, "Grouping")},
        {"TabSheet3", Kind::page, "Dividends", 10, 68, 595, 208, "PageControl1"},
        {"lFranked", Kind::label, "Franked Amount", 20, 80, 110, 24, "TabSheet3"},
        {"invfrankedamt", Kind::input, "", 135, 80, 80, 24, "TabSheet3",
         amountEdit(7, "Franked Amount")},
        {"lImputed", Kind::label, "Imputed Credit", 20, 110, 110, 24, "TabSheet3"},
        {"invimputedcredit", Kind::input, "", 135, 110, 80, 24, "TabSheet3",
         amountEdit(7, "Imputed Credit")},
        {"bSave", Kind::button, "Save", 10, 286, 80, 25},
        {"bDelete", Kind::button, "Delete", 100, 286, 80, 25},
        {"bCancel", Kind::button, "Cancel", 190, 286, 80, 25},
        {"calc1", Kind::input, "", 300, 286, 80, 25},
        {"calcWhat", Kind::button, "", 385, 286, 25, 25},
        {"calc2", Kind::input, "", 415, 286, 80, 25},
        {"result", Kind::button, "", 500, 286, 105, 25},
        {"ListView", Kind::reportList, "", 10, 320, 595, 280},
        {"pfKey",
         Kind::box,
         "(PF5)Enter; (PF3)Print",
         10,
         608,
         595,
         24,
         {},
         {},
         ui::Frame::thinDown},
    }));

constexpr std::array<InvestmentType, 8> kInvestmentTypes = {{
    {"Purchase", "100"},
    {"ReInvested Income", "200"},
    {"Revaluation", "300"},
    {"Sale", "400"},
    {"Income", "500"},
    {"Expense", "600"},
    {"Capital Gain/Loss", "700"},
    {"Tax", "800"},
}};
constexpr int64_t kLastType = 8;

// The question before a new entry of a company with a GST account is
// saved, which says what each answer does.
constexpr std::string_view kSplitQuestion =
    "Split for GST\nYes: save it with the GST split off. No: save it without a split.\n"
    "Cancel: save nothing.";

// The delete question's place while the journal shows an entry opened from
// the enquiry.
constexpr MessagePlace kFromEnquiryMessages{200, 200};

// An account's name beside its number, every account of the company
// qualifying, as the save checks them.
std::string accountName(int64_t account) {
  return frontend::accountName(account);
}

// The edits that show a text field drop its padding: the save pads again.
std::string trimmed(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? "" : text.substr(0, end + 1));
}

// An amount edit, the field the save converts it into, and the mirror it
// goes through.
struct AmountEdit {
  std::string_view edit;
  std::string_view name;
  Number core::CoreState::*field;
  Word core::CoreState::*mirror;
};
constexpr AmountEdit kAmounts[] = {
    {"value", "Value", &core::CoreState::B02_Value, &core::CoreState::w_B02_Value},
    {"invfrankedamt", "Franked Amount", &core::CoreState::B02_FrankedAmt,
     &core::CoreState::w_B02_FrankedAmt},
    {"invimputedcredit", "Imputed Credit", &core::CoreState::B02_ImputedCredit,
     &core::CoreState::w_B02_ImputedCredit},
};

// What a refused delete says (a refused save says what both programs say).
constexpr frontend::CodeText kDeleteRefusals[] = {
    {core::code::journal::kNoDebitAccount, "Debit Account does not exist"},
    {core::code::journal::kNoCreditAccount, "Credit Account does not exist"},
    {core::code::journal::kNoInvestmentAccount, "Investment Account does not exist"},
    frontend::words::kValueCannotBeZero,
};

// The delete's question about the entry of row `row`, as it is stored: its
// date and time, description and value. A new entry has no row yet.
std::string entryDeleteQuestion(int64_t row) {
  if (row == 0) return deleteQuestion("this new entry, which is not saved yet", "");
  const core::CoreState& s = core::state();
  mq_Call(TableNo::journal, RequestCode::read, row);
  std::string about(s.B02_Description.trimmed());
  if (!about.empty()) about += ", ";
  about += typed::grouped(s.B02_Value.value(), 2);
  return deleteQuestion("the entry of " + s.B02_TranDate.str() + " at " + s.B02_TranTime.str(),
                        about);
}

}  // namespace

const InvestmentType* investmentType(int64_t type) {
  if (type < 1 || type > kLastType) return nullptr;
  return &kInvestmentTypes[static_cast<size_t>(type - 1)];
}

void TJrn1::create() {
  form_.create(kBounds, "", {.modal = true}, kJrn1);
  // Shown, never typed into: the time of the entry, and the investment type
  // and grouping, which only the type's up-down changes.
  for (const char* shownOnly : {"key_time", "invtrantype", "invgrouping"}) {
    form_.input(shownOnly).deactivate();
  }
  ui::ReportList& list = form_.reportList("ListView");
  list.setColumns({{50, ui::Align::left, ""},
                   {90, ui::Align::left, "Date"},
                   {310, ui::Align::left, "Description"},
                   {0, ui::Align::right, "Value"}});
  list.onPick([this](int line) { ListViewClick(line); });

  modes_ = FormModes{
      .keys = {&form_.input("key_dd"), &form_.input("key_mm"), &form_.input("key_ccyy")},
      .details = {&form_.tabs("PageControl1")},
      .save = &form_.button("bSave"),
      .remove = &form_.button("bDelete"),
      .cancel = &form_.button("bCancel"),
      .list = &list,
  };
  form_.button("bSave").onClick([this] { bSaveClick(); });
  form_.button("bDelete").onClick([this] { bDeleteClick(); });
  form_.button("bCancel").onClick([this] { bCancelClick(); });
  form_.upDown("invtrantype_spinner").onStep([this](int d) { invtrantype_spinnerClick(d); });
  form_.tabs("PageControl1").onSelect([this](ui::Group& page) {
    if (&page == &form_.page("TabSheet3")) TabSheet3Show();
  });

  calc_.bind(form_);
  calc_.addKeys(keys_);
  // The result goes into the value as a paste of it would: a negative one,
  // or one wider than the value, is refused with a message.
  form_.button("result").onClick([this] { form_.input("value").enter(calc_.result()); });
  keys_.on(ui::Key::F3, [this](const ui::KeyEvent&) {
    if (!form_.input("key_dd").active()) return false;
    Jrn2().window().showModal();
    return true;
  });
  keys_.on(ui::Key::F5, [this](const ui::KeyEvent&) {
    if (!form_.input("key_dd").active()) return false;
    unit0().b02_recNo = 0;
    if (GET_TRAN()) Details_Enable();
    return true;
  });
  for (const AccountPlaces& a : kAccountEdits) {
    accounts_.push_back(AccountEdit{a.id, &form_.input(a.edit), &form_.label(a.description),
                                    &form_.upDown(a.spinner), a.caption});
  }
  plugAccountEdits(keys_, accounts_, accountName);
  keys_.install(window());
  window().onShow([this] { FormShow(); });
}

void TJrn1::FormShow() {
  // A group keeps no journal of its own.
  if (frontend::groupIsCurrent()) {
    window().hide();
    return;
  }
  window().setTitle(companyCaption(" General Journal"));
  if (bFromEnquiry) {
    // The entry FROM_ENQUIRY read stays in the detail fields.
    Details_Enable();
    TRAN_LISTVIEW();
    return;
  }
  mq_Call(TableNo::date, RequestCode::today);
  const frontend::DateParts today = frontend::dateParts(core::state().w_Date);
  dateEdits(form_, "key").show(today.day, today.month, today.year);
  // No entry yet: the time shows when one is read or started.
  form_.input("key_time").setValue("00");
  Key_Enable();
  TRAN_LISTVIEW();
}

void TJrn1::Key_Enable() {
  modes_.keyMode();
}

void TJrn1::Details_Enable() {
  form_.tabs("PageControl1").select(form_.page("TabSheet1"));
  // Only an entry that exists can be deleted.
  modes_.detailsMode(!unit0().newRecord, &form_.input("dracctno"));
}

void TJrn1::TRAN_LISTVIEW() {
  core::CoreState& s = core::state();
  ui::ReportList& list = form_.reportList("ListView");
  list.clear();
  const int64_t rows = frontend::fillList(TableNo::journal, 0, [&](int64_t recNo) {
    const frontend::DateParts date = frontend::dateParts(s.B02_TranDate);
    addRecordRow(list, recNo,
                 {date.year + "/" + date.month + "/" + date.day, s.B02_Description.view(),
                  typed::grouped(s.B02_Value.value(), 2)});
  });
  if (rows == 0) {
    inform("No transactions for this account as yet", kFormMessages);
    return;
  }
  mq_Call(TableNo::journal, RequestCode::start, 0);
  showFirstRow(list);
}

bool TJrn1::GET_TRAN() {
  Unit0& g = unit0();
  core::CoreState& s = core::state();
  if (g.b02_recNo != 0) {
    g.newRecord = false;
    if (!mq_Call(TableNo::journal, RequestCode::read, g.b02_recNo).ok()) return false;
    showEntry();
    return true;
  }
  frontend::putText(s.w_Date, dateEdits(form_, "key").typed());
  if (!mq_Call(TableNo::date, RequestCode::checkDate).ok()) {
    inform(frontend::words::kInvalidDate, kFormMessages);
    return false;
  }
  g.newRecord = true;
  s.B02_TranDate.assign(s.w_Date.view());
  newDate_ = s.B02_TranDate.view();
  init_trans();
  return true;
}

void TJrn1::showEntry() {
  const core::CoreState& s = core::state();
  const frontend::DateParts date = frontend::dateParts(s.B02_TranDate);
  dateEdits(form_, "key").show(date.day, date.month, date.year);
  form_.input("key_time").setValue(s.B02_TranTime.view());
  const std::pair<const char*, const Number*> wholes[] = {
      {"dracctno", &s.B02_DRAcctNo},       {"cracctno", &s.B02_CRAcctNo},
      {"noofunits", &s.B02_NoOfUnits},     {"invacctno", &s.B02_INVAcctNo},
      {"invparcelno", &s.B02_INVParcelNo}, {"invgrouping", &s.B02_INVGrouping},
  };
  for (const auto& [edit, field] : wholes)
    form_.input(edit).setValue(std::to_string(field->value()));
  showAccountNames();
  form_.input("description").setValue(trimmed(s.B02_Description.view()));
  form_.input("reference").setValue(trimmed(s.B02_Reference.view()));
  for (const AmountEdit& a : kAmounts) {
    form_.input(a.edit).setValue(frontend::numberText(s.*a.field));
  }
  const int64_t type = s.B02_INVTranType.value();
  form_.input("invtrantype").setValue(std::to_string(type));
  // The label of a type outside the table stays as it was.
  if (const InvestmentType* t = investmentType(type)) {
    form_.label("invtrantype_description").setLabel(t->description);
  }
}

void TJrn1::init_trans() {
  core::state().B02_TranTime.assign(frontend::timeOfDay());
  newTime_ = core::state().B02_TranTime.view();
  form_.input("key_time").setValue(newTime_);
  for (const char* edit : {"dracctno", "cracctno", "noofunits", "invtrantype", "invacctno",
                           "invparcelno", "invgrouping"}) {
    form_.input(edit).setValue("0");
  }
  showAccountNames();
  form_.input("description").setValue("");
  form_.input("reference").setValue("");
  for (const AmountEdit& a : kAmounts) form_.input(a.edit).setValue("0.00");
}

void TJrn1::showAccountNames() {
  for (const AccountEdit& a : accounts_) showAccountName(a, accountName);
}

bool TJrn1::DETAILS_OKAY() {
  Unit0& g = unit0();
  core::CoreState& s = core::state();
  // An edit into its field, refused (after the message) when it holds what
  // the field cannot take.
  const auto number = [&](const char* edit, std::string_view name, Number& field) {
    return takeNumber(field, form_.input(edit).value(), name, kFormMessages);
  };
  const auto amount = [&](const AmountEdit& a) {
    return takeAmount(s.*a.mirror, s.*a.field, form_.input(a.edit).value(), a.name, kFormMessages);
  };

  // The record the save writes: an existing entry read again, so that its
  // date, time and the fields not shown here keep their stored values (the
  // list's walk has left another entry in the record); a new entry starts
  // fresh but for the date and time it was started with (which a list
  // filled since, as on an opening from the enquiry, has overwritten in the
  // record), so that it takes nothing of the entry shown before it (not its
  // second reference or unit price, nor, for its GST entry, the control
  // accounts).
  if (g.b02_recNo != 0) {
    mq_Call(TableNo::journal, RequestCode::read, g.b02_recNo);
  } else {
    core::freshEntry();
    s.B02_TranDate.assign(newDate_);
    s.B02_TranTime.assign(newTime_);
    s.w_B02_SUnitPrice.assign("");
  }

  // What the core could not store as typed is refused before anything is
  // asked.
  const auto& [value, franked, imputed] = kAmounts;
  if (!amount(value) || !amount(franked) || !amount(imputed)) return false;

  // A split, once saved, cannot be taken back: only Yes splits and No
  // saves without one. Cancel (as Return, Escape and the close box answer)
  // is "not now": nothing is saved and the entry stays as typed.
  int64_t splitGST = mq_False;
  if (s.A01_GSTAccount.value() != 0 && g.b02_recNo == 0) {
    switch (ask(kSplitQuestion, kFormMessages)) {
      case ui::Answer::yes:
        splitGST = mq_True;
        break;
      case ui::Answer::no:
        break;
      default:
        return false;
    }
  }

  if (!number("dracctno", "Debit Account", s.B02_DRAcctNo)) return false;
  if (s.B02_DRAcctNo.value() == 0) {
    inform(frontend::words::kEnterDebitAccount, kFormMessages);
    return false;
  }
  if (!number("cracctno", "Credit Account", s.B02_CRAcctNo)) return false;
  if (s.B02_CRAcctNo.value() == 0) {
    inform(frontend::words::kEnterCreditAccount, kFormMessages);
    return false;
  }

  const std::string description = form_.input("description").value();
  if (frontend::isBlank(description)) {
    inform(frontend::words::kEnterDescription, kFormMessages);
    return false;
  }
  frontend::putText(s.B02_Description, description);

  if (!number("noofunits", "No Of Units", s.B02_NoOfUnits)) return false;
  frontend::putText(s.B02_Reference, form_.input("reference").value());

  if (!number("invtrantype", "Tran Type", s.B02_INVTranType)) return false;
  if (s.B02_INVTranType.value() > kLastType) {
    inform("If not zero, then Transaction Type must be 1 thru 9", kFormMessages);
    return false;
  }

  if (!number("invacctno", "Invest. Account", s.B02_INVAcctNo) ||
      !number("invparcelno", "Parcel No", s.B02_INVParcelNo) ||
      !number("invgrouping", "Grouping", s.B02_INVGrouping)) {
    return false;
  }

  const core::Outcome saved = frontend::saveEntry(g.b02_recNo, splitGST, mq_Call);
  if (saved.ok()) {
    TRAN_LISTVIEW();
    return true;
  }
  tellOutcome(saved, frontend::words::kJournalSave, kFormMessages);
  return false;
}

void TJrn1::bSaveClick() {
  if (DETAILS_OKAY()) Key_Enable();
}

void TJrn1::bDeleteClick() {
  if (!askYes(entryDeleteQuestion(unit0().b02_recNo), mess_)) return;
  // The list's walk (as on an opening from the enquiry) leaves another
  // entry in the record: the delete reads this one again.
  const core::Outcome removed = frontend::deleteEntry(unit0().b02_recNo, mq_Call);
  if (removed.ok()) {
    TRAN_LISTVIEW();
    Key_Enable();
    return;
  }
  tellOutcome(removed, kDeleteRefusals, mess_);
}

void TJrn1::bCancelClick() {
  Key_Enable();
}

void TJrn1::ListViewClick(int line) {
  const std::optional<int64_t> recNo = recordOfRow(form_.reportList("ListView"), line);
  if (!recNo) return;
  unit0().b02_recNo = *recNo;
  if (GET_TRAN()) Details_Enable();
}

void TJrn1::invtrantype_spinnerClick(int direction) {
  int64_t type = 0;
  typed::read(form_.input("invtrantype").value(), 0, type);
  showType(std::clamp<int64_t>(type + direction, 1, kLastType));
}

void TJrn1::showType(int64_t type) {
  const InvestmentType* t = investmentType(type);
  form_.input("invtrantype").setValue(std::to_string(type));
  form_.label("invtrantype_description").setLabel(t->description);
  form_.input("invgrouping").setValue(t->grouping);
}

void TJrn1::TabSheet3Show() {
  const std::string type = form_.input("invtrantype").value();
  ui::Input& franked = form_.input("invfrankedamt");
  if ((type == "2" || type == "5") && franked.value() == "0.00") {
    franked.setValue(form_.input("value").value());
  }
}

bool TJrn1::FROM_ENQUIRY() {
  if (!GET_TRAN()) return false;
  bFromEnquiry = true;
  window().setBounds(kFromEnquiryBounds);
  mess_ = kFromEnquiryMessages;
  window().showModal();
  window().setBounds(kBounds);
  mess_ = kFormMessages;
  bFromEnquiry = false;
  return true;
}

}  // namespace mq::desk
