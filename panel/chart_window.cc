// The Chart of Accounts window.
#include "panel/chart_window.h"

#include <array>
#include <string>

#include "core/contract.h"
#include "frontend/fields.h"
#include "frontend/session.h"
#include "panel/account_field.h"
#include "panel/chart_print_window.h"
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

constexpr ui::Edit kAccountEdit{.maxBytes = 5, .filter = ui::KeyFilter::digits};

const ui::Place kChartWindow[] = {
    {"key", ui::Kind::group, "", 0, 0, 625, 70},
    {"keyFrame", ui::Kind::box, "", 25, 15, 575, 40, "key", {}, ui::Frame::thinUp},
    {"account", ui::Kind::intInput, "Account No...", 125, 25, 45, 20, "key", kAccountEdit},
    {"accountNext", ui::Kind::button, "", 170, 25, 13, 10, "key"},
    {"accountPrevious", ui::Kind::button, "", 170, 35, 13, 10, "key"},
    {"accountName", ui::Kind::output, "", 185, 25, 300, 20, "key"},
    {"exit", ui::Kind::button, "Exit", 540, 25, 50, 20, "key"},
    // The details reach to the window's right edge, so that every button
    // of theirs takes its clicks.
    {"detail", ui::Kind::group, "", 0, 55, 625, 190},
    {"detailFrame", ui::Kind::box, "", 25, 70, 575, 175, "detail", {}, ui::Frame::thinUp},
    {"description", ui::Kind::input, "Description..:", 125, 80, 300, 20, "detail"},
    {"flag1", ui::Kind::choice, "Flag1..:", 125, 105, 45, 20, "detail"},
    {"flag2", ui::Kind::spinner, "Flag2..:", 220, 105, 35, 20, "detail"},
    {"flag3", ui::Kind::spinner, "Flag3..:", 305, 105, 35, 20, "detail"},
    {"flag4", ui::Kind::spinner, "Flag4..:", 390, 105, 35, 20, "detail"},
    {"side", ui::Kind::choice, "Debit/Credit..:", 125, 130, 45, 20, "detail"},
    {"control", ui::Kind::intInput, "Cntrl Acct..:", 125, 155, 45, 20, "detail", kAccountEdit},
    {"controlNext", ui::Kind::button, "", 170, 155, 13, 10, "detail"},
    {"controlPrevious", ui::Kind::button, "", 170, 165, 13, 10, "detail"},
    {"controlLookup", ui::Kind::button, "?", 185, 155, 13, 20, "detail"},
    {"controlName", ui::Kind::output, "", 200, 155, 300, 20, "detail"},
    {"depreciation",
     ui::Kind::input,
     "Depreciation..:",
     125,
     180,
     55,
     20,
     "detail",
     {.maxBytes = 3, .filter = ui::KeyFilter::digits}},
    {"unitPrice",
     ui::Kind::input,
     "Unit Price..:",
     125,
     205,
     100,
     20,
     "detail",
     {.maxBytes = 9, .number = true}},
    {"cancel", ui::Kind::button, "Cancel", 415, 205, 50, 20, "detail"},
    {"delete", ui::Kind::button, "Delete", 475, 205, 50, 20, "detail"},
    {"okay", ui::Kind::button, "Okay", 535, 205, 50, 20, "detail"},
    {"listGroup", ui::Kind::group, "", 0, 255, 625, 325},
    {"numberHeading", ui::Kind::box, "Acct No", 25, 255, 70, 15, "listGroup"},
    {"descriptionHeading", ui::Kind::box, "Description", 95, 255, 510, 15, "listGroup"},
    {"list", ui::Kind::list, "", 25, 272, 575, 265, "listGroup"},
    {"footer", ui::Kind::box, "(F5) Accept; (F3) Print", 25, 545, 575, 25, "listGroup"},
};

constexpr std::array<ui::Align, 2> kChartAligns = {ui::Align::right, ui::Align::left};

ui::Form form;
DataGroups groups;
// The key account (arrows, no look-up) and the control account.
AccountField key_field;
AccountField control_field;

core::CoreState& s() {
  return core::state();
}

// Every chart request of this window lets every account qualify.
core::Outcome chart_request(RequestCode request, int64_t record) {
  return call_core(TableNo::chart, request, record, 0, 1);
}

ui::IntInput& key() {
  return form.intInput("account");
}

// The account in the record, shown in the key group.
void show_key_account() {
  show_account(key_field);
}

// The position of a stored code among a choice's codes; -1 (no choice)
// for a code that is none of them, which a save then keeps as it is.
template <size_t N>
int position_of(std::string_view code, const std::array<std::string_view, N>& codes) {
  for (size_t i = 0; i < N; i++) {
    if (codes[i] == code) return static_cast<int>(i);
  }
  return -1;
}

void fill_details() {
  const core::CoreState& c = s();
  form.input("description").setValue(c.B01_Description.view());
  form.choice("flag1").setValue(position_of(c.B01_Flag1.view(), account_type_codes));
  form.spinner("flag2").setValue(static_cast<int>(c.B01_Flag2.value()));
  form.spinner("flag3").setValue(static_cast<int>(c.B01_Flag3.value()));
  form.spinner("flag4").setValue(static_cast<int>(c.B01_Flag4.value()));
  form.choice("side").setValue(position_of(c.B01_BalanceIndicator.view(), debit_credit_codes));
  form.input("depreciation").setValue(std::to_string(c.B01_Depreciation.value()));
  form.input("unitPrice").setValue(c.w_B01_UnitPrice.view());
  // The control account with its own name; looked up last, since the
  // look-up reads that account into the record (a save reads the row
  // again).
  form.intInput("control").setValue(c.B01_CntlAcctNo.value());
  show_name_of_number(control_field);
}

// The details typed into the record, in the order of their checks; false
// after the first message.
bool take_details(int64_t account) {
  core::CoreState& c = s();
  const int type = form.choice("flag1").value();
  if (type >= 0) frontend::putText(c.B01_Flag1, account_type_codes[static_cast<size_t>(type)]);
  const std::string description = form.input("description").value();
  const std::string_view code = c.B01_Flag1.view();
  // A heading ("X ") or a total ("C ") may go without a description.
  if (code != "X " && code != "C " && is_blank(description)) {
    tell(frontend::words::kEnterDescription);
    return false;
  }
  frontend::putText(c.B01_Description, description);
  c.B01_Flag2.setValue(form.spinner("flag2").value());
  c.B01_Flag3.setValue(form.spinner("flag3").value());
  c.B01_Flag4.setValue(form.spinner("flag4").value());
  const int side = form.choice("side").value();
  if (side >= 0)
    frontend::putText(c.B01_BalanceIndicator, debit_credit_codes[static_cast<size_t>(side)]);
  if (!put_number(c.B01_CntlAcctNo, form.intInput("control").text(), "Cntrl Acct")) return false;
  if (c.B01_CntlAcctNo.value() == account) {
    tell("Control account cannot refer to itself");
    return false;
  }
  // A blank depreciation keeps the stored one.
  const std::string depreciation = form.input("depreciation").value();
  if (!is_blank(depreciation) && !put_number(c.B01_Depreciation, depreciation, "Depreciation")) {
    return false;
  }
  return put_amount(c.w_B01_UnitPrice, c.B01_UnitPrice, form.input("unitPrice").value(),
                    "Unit Price");
}

// What a refused save or delete says.
constexpr CodeText kRefusals[] = {
    frontend::words::kAccountHasTransactions,
    {core::code::chart::kControlHasSubAccounts,
     "Cannot delete a controlling account with children"},
    {core::code::chart::kSubAccountsNameIt, "Sub Accounts still atached to this Control Account"},
    {core::code::chart::kNoSuchControlAccount, "Invalid Control Account"},
};

void after_change(const core::Outcome& outcome) {
  if (!outcome.ok()) {
    tell_refused(outcome, kRefusals);
    return;
  }
  fill_chart_list();
  chart_key_mode();
}

}  // namespace

ui::Form& chart_window() {
  return form;
}

void build_chart_window() {
  form.create({60, 120, 625, 580}, "", {.doubleBuffered = true, .modal = true}, kChartWindow);
  title_window(form.window(), "Chart of Accounts", Of::company);

  key().setRange(0, core::kDeletedAccount);
  form.intInput("control").setRange(0, core::kControlAccount);
  key_field = AccountField{kChartKeyAccount,
                           &form.window(),
                           &key(),
                           &form.button("accountNext"),
                           &form.button("accountPrevious"),
                           nullptr,
                           &form.output("accountName")};
  control_field = AccountField{kChartControlAccount,
                               &form.window(),
                               &form.intInput("control"),
                               &form.button("controlNext"),
                               &form.button("controlPrevious"),
                               &form.button("controlLookup"),
                               &form.output("controlName")};
  set_up_account_field(key_field);
  set_up_account_field(control_field);

  ui::Choice& type = form.choice("flag1");
  for (std::string_view code : account_type_codes) type.add(code);
  ui::Choice& side = form.choice("side");
  for (std::string_view code : debit_credit_codes) side.add(code);
  form.spinner("flag2").setRange(1, 4);
  form.spinner("flag3").setRange(1, 4);
  form.spinner("flag4").setRange(0, 4);

  static constexpr DataWindow::Heading kHeadings[] = {{"numberHeading", ui::Align::center},
                                                      {"descriptionHeading", ui::Align::left}};
  groups = build_data_window(
      form, {PaneId::chart, "key", "detail", kHeadings, kChartColumns, kChartAligns, chart_key_mode,
             chart_delete_cb, chart_okay_cb, [](int64_t row) {
               panel().chart_record_no = row;
               if (chart_accept(true)) chart_details_mode();
             }});
}

void open_chart_window() {
  if (frontend::groupIsCurrent()) {
    // A group's chart is only printed.
    open_chart_print_window();
    return;
  }
  fill_chart_list();
  chart_key_mode();
  form.window().show();
}

void fill_chart_list() {
  panel().accounts_filter = 1;
  ui::List& list = form.list("list");
  list.clear();
  int64_t n = frontend::fillList(TableNo::chart, 1, [&](int64_t row) {
    const std::string number = " " + std::to_string(s().B01_AcctNo.value());
    const std::string description = " " + s().B01_Description.str();
    list.addRow({number, description}, row);
  });
  if (n == 0) return;
  // The company's first account in the key group.
  chart_request(RequestCode::start, 1);
  show_key_account();
}

void chart_key_mode() {
  groups.key_mode();
}

bool chart_in_key_mode() {
  return groups.in_key_mode();
}

void chart_details_mode() {
  groups.details_mode(panel().chart_record_no == kNewRecord);
  form.input("description").setInsertionPoint(0);
}

bool chart_accept(bool with_details) {
  PanelState& p = panel();
  if (p.chart_record_no != 0) {
    if (!chart_request(RequestCode::read, p.chart_record_no).ok()) return false;
    // The name beside the number is the account's own, not the one shown
    // before.
    show_key_account();
  } else {
    const int64_t typed = key().value();
    if (typed > core::kHighestControlOfSubAccount) {
      tell("Account No must be less than 59999");
      return false;
    }
    if (typed < 1) {
      tell("Please enter an Account No");
      return false;
    }
    const int64_t row = core::mq_findAcct(typed, 1);
    if (row == 0) {
      p.chart_record_no = kNewRecord;
      clear_chart_details();
      return true;
    }
    // The look-up finds the row but leaves the unit price's text mirror as
    // the last read left it: the row is read, so that the window shows
    // (and a save keeps) the account's own unit price.
    p.chart_record_no = row;
    if (!chart_request(RequestCode::read, row).ok()) return false;
    show_key_account();
  }
  p.chart_record_no = s().B01_Record_NO.value();
  if (with_details) fill_details();
  return true;
}

void clear_chart_details() {
  core::freshAccount();
  s().B01_AcctNo.setValue(key().value());
  // A new account has no name yet: none of the account shown before.
  form.output("accountName").setValue("");
  form.input("description").setValue("");
  form.choice("flag1").setValue(0);
  form.spinner("flag2").setValue(1);
  form.spinner("flag3").setValue(1);
  form.spinner("flag4").setValue(0);
  form.choice("side").setValue(0);
  form.intInput("control").setValue(0);
  form.output("controlName").setValue("");
  form.input("depreciation").setValue("");
  form.input("unitPrice").setValue("");
}

void chart_okay_cb() {
  PanelState& p = panel();
  const bool is_new = p.chart_record_no == kNewRecord;
  // An existing account is read again, so that what the window does not
  // show keeps its stored value; a new one starts from a fresh record.
  if (is_new) {
    core::freshAccount();
  } else {
    chart_request(RequestCode::read, p.chart_record_no);
  }
  const int64_t account = key().value();
  if (!take_details(account)) return;
  // The account arrows and the look-up read other accounts into the
  // record: the number saved is the one the key shows, so a new account
  // can never take another's number.
  s().B01_AcctNo.setValue(account);
  after_change(chart_request(RequestCode::save, is_new ? 0 : p.chart_record_no));
}

void chart_delete_cb() {
  const int64_t row = panel().chart_record_no;
  chart_request(RequestCode::read, row);
  after_change(chart_request(RequestCode::remove, row));
}

}  // namespace mq::panel
