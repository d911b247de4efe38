// The General Journal window.
#include "panel/journal_window.h"

#include <array>
#include <string>
#include <utility>

#include "core/contract.h"
#include "frontend/fields.h"
#include "frontend/session.h"
#include "panel/account_field.h"
#include "panel/dispatch.h"
#include "panel/inputs.h"
#include "panel/layout.h"
#include "panel/messages.h"
#include "panel/panel.h"
#include "panel/panes.h"

namespace mq::panel {

namespace {

using core::RequestCode;
using core::TableNo;

// Account numbers of up to five digits; build_journal_window also limits their range to 0 through
// kDeletedAccount.
constexpr ui::Edit kAccountEdit{.maxBytes = 5, .filter = ui::KeyFilter::digits};
// Up to six digits, matching the range 0 to 999999 set on "units".
constexpr ui::Edit kUnitsEdit{.maxBytes = 6, .filter = ui::KeyFilter::digits};
// Three-digit codes for the transaction type, parcel and group, matching their range of 0 to 999.
constexpr ui::Edit kCodeEdit{.maxBytes = 3, .filter = ui::KeyFilter::digits};
// An amount: typed as the user likes (grouping commas are left out at the
// save), but a number all the same.
constexpr ui::Edit kAmountEdit(int bytes) {
  // No key filter is set, so signs, points and commas can be typed. The widths used are 10 for the
  // value, 7 for the franked amount and the imputed credit, and 9 for the unit price.
  return {.maxBytes = bytes, .number = true};
}

// The code finds every element by these names. build_data_window takes the "header" and "detail"
// groups and the heading boxes, and each account field needs its prefix plus "Next", "Previous",
// "Lookup" and "Name".
const ui::Place kJournalWindow[] = {
    {"header", ui::Kind::group, "", 0, 0, 625, 70},
    {"headerFrame", ui::Kind::box, "", 25, 15, 575, 40, "header", {}, ui::Frame::thinUp},
    {"day", ui::Kind::input, "Date...", 125, 25, 20, 20, "header"},
    {"month", ui::Kind::input, "", 150, 25, 20, 20, "header"},
    {"year", ui::Kind::input, "", 175, 25, 40, 20, "header"},
    {"time", ui::Kind::output, "", 225, 25, 60, 20, "header"},
    {"exit", ui::Kind::button, "Exit", 540, 25, 50, 20, "header"},
    {"detail", ui::Kind::group, "", 0, 55, 575, 250},
    {"detailFrame", ui::Kind::box, "", 25, 70, 575, 235, "detail", {}, ui::Frame::thinUp},
    {"tabs", ui::Kind::tabs, "", 35, 85, 550, 205, "detail"},
    {"transaction", ui::Kind::page, "Transaction", 40, 110, 400, 200, "tabs"},
    {"debit", ui::Kind::intInput, "Debit Acct.:", 120, 130, 45, 20, "transaction", kAccountEdit},
    {"debitNext", ui::Kind::button, "", 165, 130, 13, 10, "transaction"},
    {"debitPrevious", ui::Kind::button, "", 165, 140, 13, 10, "transaction"},
    {"debitLookup", ui::Kind::button, "?", 180, 130, 13, 20, "transaction"},
    {"debitName", ui::Kind::output, "", 195, 130, 300, 20, "transaction"},
    {"credit", ui::Kind::intInput, "Credit Acct.:", 120, 155, 45, 20, "transaction", kAccountEdit},
    {"creditNext", ui::Kind::button, "", 165, 155, 13, 10, "transaction"},
    {"creditPrevious", ui::Kind::button, "", 165, 165, 13, 10, "transaction"},
    {"creditLookup", ui::Kind::button, "?", 180, 155, 13, 20, "transaction"},
    {"creditName", ui::Kind::output, "", 195, 155, 300, 20, "transaction"},
    {"description", ui::Kind::input, "Description.:", 120, 180, 300, 20, "transaction"},
    {"value", ui::Kind::input, "Value.:", 120, 205, 75, 20, "transaction", kAmountEdit(10)},
    {"units", ui::Kind::intInput, "No Of Units.:", 120, 230, 60, 20, "transaction", kUnitsEdit},
    {"reference", ui::Kind::input, "Reference.:", 120, 255, 80, 20, "transaction"},
    {"investment", ui::Kind::page, "Investment", 120, 110, 100, 200, "tabs"},
    {"tranType", ui::Kind::intInput, "Tran Type.:", 120, 130, 40, 20, "investment", kCodeEdit},
    {"investAccount", ui::Kind::intInput, "Account No.:", 120, 155, 45, 20, "investment",
     kAccountEdit},
    {"investNext", ui::Kind::button, "", 165, 155, 13, 10, "investment"},
    {"investPrevious", ui::Kind::button, "", 165, 165, 13, 10, "investment"},
    {"investLookup", ui::Kind::button, "?", 180, 155, 13, 20, "investment"},
    {"investName", ui::Kind::output, "", 195, 155, 300, 20, "investment"},
    {"parcel", ui::Kind::intInput, "Parcel No.:", 120, 180, 40, 20, "investment", kCodeEdit},
    {"grouping", ui::Kind::intInput, "Group.:", 120, 205, 40, 20, "investment", kCodeEdit},
    {"dividend", ui::Kind::page, "Dividend", 120, 110, 100, 200, "tabs"},
    {"franked", ui::Kind::input, "Franked Amt.:", 140, 130, 60, 20, "dividend", kAmountEdit(7)},
    {"imputed", ui::Kind::input, "Imputed Credit.:", 140, 155, 60, 20, "dividend", kAmountEdit(7)},
    {"unitPrice", ui::Kind::input, "Unit Price.:", 140, 180, 60, 20, "dividend", kAmountEdit(9)},
    {"dividendReference", ui::Kind::input, "Reference.:", 140, 205, 80, 20, "dividend"},
    {"cancel", ui::Kind::button, "Cancel", 400, 255, 50, 20, "detail"},
    {"delete", ui::Kind::button, "Delete", 460, 255, 50, 20, "detail"},
    {"okay", ui::Kind::button, "Okay", 520, 255, 50, 20, "detail"},
    {"listGroup", ui::Kind::group, "", 0, 310, 625, 250},
    {"dateHeading", ui::Kind::box, "Date", 25, 310, 100, 15, "listGroup"},
    {"descriptionHeading", ui::Kind::box, "Description", 115, 310, 490, 15, "listGroup"},
    {"list", ui::Kind::list, "", 25, 327, 575, 225, "listGroup"},
    {"footer", ui::Kind::box, "(F5) Accept; (F3) Print", 25, 560, 575, 25, "listGroup"},
};

// One alignment for each list column, in the order fill_journal_list adds its cells: the date to
// the right, the description to the left.
constexpr std::array<ui::Align, 2> kJournalAligns = {ui::Align::right, ui::Align::left};

// Where the window stands, opened from the menu and over the enquiry.
constexpr ui::Bounds kOwnPlace{60, 120, 625, 595};
// This is 20 across and 40 down from kOwnPlace, with the same size. open_journal_window puts the
// window back at kOwnPlace.
constexpr ui::Bounds kOverEnquiry{80, 160, 625, 595};

ui::Form form;
// Holds what build_data_window returns; switching between key and details mode goes through it.
DataGroups groups;
// The debit, credit and investment accounts.
AccountField debit_field;
// These are only assigned in build_journal_window. Until then they are default-constructed and
// must not be used.
AccountField credit_field;
AccountField invest_field;

core::CoreState& s() {
  return core::state();
}

// Journal-table requests that carry only a record number; the other two arguments are 0.
core::Outcome journal_request(RequestCode request, int64_t record) {
  return call_core(TableNo::journal, request, record, 0, 0);
}

void show_entry_date(const Word& date) {
  show_date(date, form.input("day"), form.input("month"), form.input("year"));
}

void fill_details() {
  const core::CoreState& c = s();
  // Each account with its own name beside it; an account that the company
  // does not have (0 among them) shows none.
  for (auto [field, account] :
       {std::pair{&debit_field, &c.B02_DRAcctNo}, std::pair{&credit_field, &c.B02_CRAcctNo},
        std::pair{&invest_field, &c.B02_INVAcctNo}}) {
    // The stored account number is put into the input first, because show_name_of_number looks up
    // the name from the field's own input.
    field->number->setValue(account->value());
    show_name_of_number(*field);
  }
  form.input("description").setValue(c.B02_Description.view());
  // Amounts are shown from their text mirrors (w_B02_...), not from the numeric fields.
  form.input("value").setValue(c.w_B02_Value.view());
  form.intInput("units").setValue(c.B02_NoOfUnits.value());
  form.input("reference").setValue(c.B02_Reference.view());
  form.intInput("tranType").setValue(c.B02_INVTranType.value());
  form.intInput("parcel").setValue(c.B02_INVParcelNo.value());
  form.intInput("grouping").setValue(c.B02_INVGrouping.value());
  form.input("franked").setValue(c.w_B02_FrankedAmt.view());
  form.input("imputed").setValue(c.w_B02_ImputedCredit.view());
  form.input("unitPrice").setValue(c.w_B02_SUnitPrice.view());
  form.input("dividendReference").setValue(c.B02_SReference.view());
}

// An account input into its field; false after a message.
bool take_account(Number& field, const char* input, std::string_view name) {
  // The input's text is taken rather than its value, so a blank box reaches put_number and goes in
  // as 0.
  return put_number(field, form.intInput(input).text(), name);
}

// The details typed into the record, in the order of their checks; false
// after the first message.
bool take_details() {
  core::CoreState& c = s();
  // A debit or credit account of 0 is refused here, even though the input's range allows 0.
  if (!take_account(c.B02_DRAcctNo, "debit", "Debit Acct")) return false;
  if (c.B02_DRAcctNo.value() == 0) {
    tell(frontend::words::kEnterDebitAccount);
    return false;
  }
  if (!take_account(c.B02_CRAcctNo, "credit", "Credit Acct")) return false;
  if (c.B02_CRAcctNo.value() == 0) {
    tell(frontend::words::kEnterCreditAccount);
    return false;
  }
  const std::string description = form.input("description").value();
  if (is_blank(description)) {
    tell(frontend::words::kEnterDescription);
    return false;
  }
  // The description is only stored after the blank check has passed.
  frontend::putText(c.B02_Description, description);
  // The checks short-circuit at the first failure. Fields taken before it stay in the core record,
  // but journal_okay_cb re-reads or refreshes the record before the next attempt.
  if (!put_amount(c.w_B02_Value, c.B02_Value, form.input("value").value(), "Value") ||
      !put_number(c.B02_NoOfUnits, form.intInput("units").text(), "No Of Units")) {
    return false;
  }
  frontend::putText(c.B02_Reference, form.input("reference").value());
  // Investment fields may all stay 0; unlike the debit and credit accounts, nothing requires them.
  if (!put_number(c.B02_INVTranType, form.intInput("tranType").text(), "Tran Type") ||
      !take_account(c.B02_INVAcctNo, "investAccount", "Account No") ||
      !put_number(c.B02_INVParcelNo, form.intInput("parcel").text(), "Parcel No") ||
      !put_number(c.B02_INVGrouping, form.intInput("grouping").text(), "Group")) {
    return false;
  }
  if (!put_amount(c.w_B02_FrankedAmt, c.B02_FrankedAmt, form.input("franked").value(),
                  "Franked Amt") ||
      !put_amount(c.w_B02_ImputedCredit, c.B02_ImputedCredit, form.input("imputed").value(),
                  "Imputed Credit") ||
      !put_amount(c.w_B02_SUnitPrice, c.B02_SUnitPrice, form.input("unitPrice").value(),
                  "Unit Price")) {
    return false;
  }
  frontend::putText(c.B02_SReference, form.input("dividendReference").value());
  return true;
}

// After a refused save or delete, the window keeps what was typed, under the message. A successful
// one relists the entries and goes back to key mode.
void after_change(const core::Outcome& outcome) {
  if (!outcome.ok()) {
    tell_refused(outcome, frontend::words::kJournalSave);
    return;
  }
  fill_journal_list();
  journal_key_mode();
}

}  // namespace

ui::Form& journal_window() {
  return form;
}

void build_journal_window() {
  form.create(kOwnPlace, "", {.doubleBuffered = true, .modal = true}, kJournalWindow);
  title_window(form.window(), "General Journal", Of::company);
  set_up_date_inputs(form.input("day"), form.input("month"), form.input("year"));
  // The time is shown but cannot be edited; journal_accept and fill_journal_list set it.
  form.output("time").deactivate();
  for (const char* field : {"debit", "credit", "investAccount"}) {
    form.intInput(field).setRange(0, core::kDeletedAccount);
  }
  form.intInput("units").setRange(0, 999999);
  for (const char* field : {"tranType", "parcel", "grouping"}) {
    form.intInput(field).setRange(0, 999);
  }
  // Builds an AccountField from an input name and a prefix for its buttons and name output. For
  // example, "debit" with prefix "debit" gives debitNext, debitPrevious, debitLookup and
  // debitName; the investment account pairs input "investAccount" with prefix "invest".
  const auto field = [](int64_t code, const char* input, const std::string& a) {
    return AccountField{code,
                        &form.window(),
                        &form.intInput(input),
                        &form.button(a + "Next"),
                        &form.button(a + "Previous"),
                        &form.button(a + "Lookup"),
                        &form.output(a + "Name")};
  };
  debit_field = field(kJournalDebitAccount, "debit", "debit");
  credit_field = field(kJournalCreditAccount, "credit", "credit");
  invest_field = field(kJournalInvestmentAccount, "investAccount", "invest");
  // Set up only after all three fields are assigned.
  for (AccountField* f : {&debit_field, &credit_field, &invest_field}) set_up_account_field(*f);

  static constexpr DataWindow::Heading kHeadings[] = {{"dateHeading", ui::Align::center},
                                                      {"descriptionHeading", ui::Align::left}};
  groups = build_data_window(
      form, {PaneId::journal, "header", "detail", kHeadings, kJournalColumns, kJournalAligns,
             journal_key_mode, journal_delete_cb, journal_okay_cb, [](int64_t row) {
               // The picked row goes into journal_record_no, which journal_accept then reads;
               // details mode follows only if that read succeeds.
               panel().journal_record_no = row;
               if (journal_accept(true)) journal_details_mode();
             }});
}

void open_journal_window() {
  // The refill leaves the last entry's date in the date inputs; the today request and
  // show_entry_date then overwrite it, while the time output keeps what the refill showed.
  fill_journal_list();
  call_core(TableNo::date, RequestCode::today);
  show_entry_date(s().w_Date);
  journal_key_mode();
  // The enquiry may have put the window elsewhere.
  form.window().setBounds(kOwnPlace);
  form.window().show();
}

void open_journal_from_enquiry(int64_t row) {
  PanelState& p = panel();
  // journal_record_no is set after the refill and before journal_accept, which reads the row
  // through it.
  fill_journal_list();
  p.journal_record_no = row;
  // A group's enquiry lists the entries of several companies, and a group
  // keeps no journal: no entry opens, and the user stays in the enquiry.
  if (frontend::groupIsCurrent() || !journal_accept(true)) {
    p.journal_over_enquiry = false;
    p.window_substate = kLedgerWindowOpen;
    p.window_state = kEnquiryState;
    return;
  }
  journal_details_mode();
  form.window().setBounds(kOverEnquiry);
  p.window_substate = kJournalOverEnquiry;
  p.window_state = kJournalState;
  // journal_print_cb reads this flag to return to kJournalOverEnquiry after a listing.
  p.journal_over_enquiry = true;
  form.window().show();
}

void fill_journal_list() {
  panel().accounts_filter = 0;
  ui::List& list = form.list("list");
  list.clear();
  // Each row's date is copied out as it is listed, so after the loop it holds the last one. The
  // start request below can change the record.
  Word last_date{10};
  const int64_t n = frontend::fillList(TableNo::journal, 0, [&](int64_t row) {
    const std::string date = " " + s().B02_TranDate.str();
    const std::string description = " " + s().B02_Description.str();
    // The row passed here is what the pick callback later stores as journal_record_no.
    list.addRow({date, description}, row);
    last_date.assign(s().B02_TranDate.view());
  });
  // With no entries, no start request is made, so the date inputs and the time keep what they
  // showed.
  if (n == 0) return;
  journal_request(RequestCode::start, 1);
  show_entry_date(last_date);
  // The time comes from the record left after the start request, while the date is the last one
  // listed.
  form.output("time").setValue(s().B02_TranTime.view());
}

void journal_key_mode() {
  groups.key_mode();
}

bool journal_in_key_mode() {
  return groups.in_key_mode();
}

void journal_details_mode() {
  groups.details_mode(panel().journal_record_no == kNewRecord);
  // All three pages are activated every time, and Transaction is selected, so the details always
  // open on the first tab.
  for (const char* page : {"transaction", "investment", "dividend"}) form.page(page).activate();
  form.tabs("tabs").select(form.page("transaction"));
}

bool journal_accept(bool with_details) {
  PanelState& p = panel();
  core::CoreState& c = s();
  // A nonzero journal_record_no is read as a row; 0 means F5 and a new entry for the typed date.
  if (p.journal_record_no != 0) {
    if (!journal_request(RequestCode::read, p.journal_record_no).ok()) return false;
    show_entry_date(c.B02_TranDate);
    form.output("time").setValue(c.B02_TranTime.view());
    // From here on, Okay and Delete use the record's own number rather than the list row.
    p.journal_record_no = c.B02_Record_NO.value();
    if (with_details) fill_details();
    return true;
  }
  // The typed date goes into w_Date, and the date table checks it there before any entry is
  // started.
  frontend::putDate(c.w_Date, form.input("day").value(), form.input("month").value(),
                    form.input("year").value());
  if (!call_core(TableNo::date, RequestCode::checkDate).ok()) {
    tell(frontend::words::kInvalidDate);
    return false;
  }
  core::freshEntry();
  c.B02_TranDate.assign(c.w_Date.view());
  // This time of day becomes part of the new entry's key; journal_okay_cb reads it back from the
  // time output.
  c.B02_TranTime.assign(frontend::timeOfDay());
  form.output("time").setValue(c.B02_TranTime.view());
  p.journal_record_no = kNewRecord;
  // Only the detail inputs are cleared; the date and time in the header stay as set above.
  clear_journal_details();
  return true;
}

void clear_journal_details() {
  for (const char* account : {"debit", "credit", "investAccount"})
    form.intInput(account).setValue(0);
  for (const char* name : {"debitName", "creditName", "investName"}) form.output(name).setValue("");
  for (const char* number : {"units", "tranType", "parcel", "grouping"}) {
    form.intInput(number).setValue(0);
  }
  for (const char* text : {"description", "value", "reference", "franked", "imputed", "unitPrice",
                           "dividendReference"}) {
    form.input(text).setValue("");
  }
}

void journal_okay_cb() {
  PanelState& p = panel();
  core::CoreState& c = s();
  const bool is_new = p.journal_record_no == kNewRecord;
  // An existing entry is read again, so that what the window does not show
  // keeps its stored value; a new one starts from a fresh record.
  if (is_new) {
    core::freshEntry();
  } else {
    // The result of the read is not checked; take_details then overwrites every field the window
    // shows.
    journal_request(RequestCode::read, p.journal_record_no);
  }
  // On a refusal nothing is saved, and the window keeps the mode it was in.
  if (!take_details()) return;
  if (is_new) {
    // The date and time the window shows are the new entry's key, whatever
    // a listing printed meanwhile left in the record.
    frontend::putDate(c.B02_TranDate, form.input("day").value(), form.input("month").value(),
                      form.input("year").value());
    frontend::putText(c.B02_TranTime, form.output("time").value());
  }
  // Record number 0 asks for a new entry; an existing entry is saved under its own number.
  after_change(frontend::saveEntry(is_new ? 0 : p.journal_record_no, 0, call_core));
}

void journal_delete_cb() {
  // This deletes the entry in journal_record_no; after_change then relists the entries and returns
  // to key mode.
  after_change(frontend::deleteEntry(panel().journal_record_no, call_core));
}

}  // namespace mq::panel
