// The Account Enquiry.
#include "panel/enquiry_window.h"

#include <string_view>

#include "core/contract.h"
#include "frontend/fields.h"
#include "frontend/session.h"
#include "panel/dispatch.h"
#include "panel/layout.h"
#include "panel/messages.h"
#include "panel/panel.h"
#include "panel/panes.h"

namespace mq::panel {

namespace {

using core::RequestCode;
using core::TableNo;

const ui::Place kEnquiry[] = {
    {"keyGroup", ui::Kind::group, "", 0, 0, 650, 110},
    {"keyFrame", ui::Kind::box, "", 25, 15, 610, 90, "keyGroup", {}, ui::Frame::thinUp},
    {"account", ui::Kind::intInput, "Account No...", 125, 25, 45, 20, "keyGroup"},
    {"next", ui::Kind::button, "", 170, 25, 13, 10, "keyGroup"},
    {"previous", ui::Kind::button, "", 170, 35, 13, 10, "keyGroup"},
    {"lookup", ui::Kind::button, "?", 185, 25, 13, 20, "keyGroup"},
    {"name", ui::Kind::output, "", 200, 25, 300, 20, "keyGroup"},
    {"startDay", ui::Kind::input, "Start Date...", 125, 50, 25, 20, "keyGroup"},
    {"startMonth", ui::Kind::input, "", 150, 50, 20, 20, "keyGroup"},
    {"startYear", ui::Kind::input, "", 175, 50, 40, 20, "keyGroup"},
    {"endDay", ui::Kind::input, "End Date.....", 125, 75, 20, 20, "keyGroup"},
    {"endMonth", ui::Kind::input, "", 150, 75, 20, 20, "keyGroup"},
    {"endYear", ui::Kind::input, "", 175, 75, 40, 20, "keyGroup"},
    {"exit", ui::Kind::button, "Exit", 565, 75, 50, 20, "keyGroup"},
    {"listGroup", ui::Kind::group, "", 0, 120, 660, 450},
    {"dateHeading", ui::Kind::box, "Date", 25, 120, 85, 15, "listGroup"},
    // Over the list's columns (kEnquiryColumns).
    {"descriptionHeading", ui::Kind::box, "Description", 110, 120, 232, 15, "listGroup"},
    {"debitHeading", ui::Kind::box, "Debit", 342, 120, 80, 15, "listGroup"},
    {"creditHeading", ui::Kind::box, "Credit", 422, 120, 80, 15, "listGroup"},
    {"balanceHeading", ui::Kind::box, "Balance", 502, 120, 133, 15, "listGroup"},
    {"list", ui::Kind::list, "", 25, 137, 610, 375, "listGroup"},
    {"footer", ui::Kind::box, "(F5) Accept", 25, 520, 610, 25, "listGroup"},
};

// Date, description, debit, credit, a blank column, balance.
constexpr ui::Align kEnquiryAligns[] = {ui::Align::left,  ui::Align::left, ui::Align::right,
                                        ui::Align::right, ui::Align::left, ui::Align::right};

// The description of the enquiry's opening line.
constexpr std::string_view kOpeningBalance = "Opening Balance";
// An amount column left empty.
const std::string kNoAmount(30, ' ');

ui::Form form;
AccountField account;

ui::Input& input(std::string_view name) {
  return form.input(name);
}
ui::List& list() {
  return form.list("list");
}

bool groupCurrent() {
  return frontend::groupIsCurrent();
}

// The enquired account into the core's chart record, where the build takes
// its number and its balance side from: the company's account, or the
// first member of the group that has it (value accounts only, as the
// field's arrows offer them).
bool lookUpAccount(int64_t number) {
  if (groupCurrent()) return core::mq_findConsAcct(number, 0) != 0;
  return core::mq_findAcct(number, 0) != 0;
}

std::string twoDigits(int64_t n) {
  const std::string digits = std::to_string(n);
  return digits.size() < 2 ? "0" + digits : digits;
}

// A line of a group's enquiry picked: its entry is not opened here, and
// the user is told why and where it is opened.
void tell_group_entry(int64_t row) {
  call_core(TableNo::journal, RequestCode::read, row);
  const int64_t company = core::state().B02_Company.value();
  tell("An entry of a group is opened from its company: this is an entry of company " +
       twoDigits(company) + ". Choose company " + std::to_string(company) +
       " on the Systems Menu, then its Account Enquiry.");
}

}  // namespace

ui::Form& enquiry_window() {
  return form;
}

const AccountField& enquiry_account_field() {
  return account;
}

void build_enquiry_window() {
  form.create({60, 120, 660, 555}, "", {.doubleBuffered = true, .modal = true}, kEnquiry);
  title_window(form.window(), "Account Enquiry", Of::company);
  form.window().onCloseBox(exit_window_cb);
  exit_button(form.button("exit"));

  account = AccountField{kEnquiryAccount,      &form.window(),           &form.intInput("account"),
                         &form.button("next"), &form.button("previous"), &form.button("lookup"),
                         &form.output("name")};
  // The account is named as it is enquired.
  account.find = lookUpAccount;
  set_up_account_field(account);
  set_up_date_inputs(input("startDay"), input("startMonth"), input("startYear"));
  set_up_date_inputs(input("endDay"), input("endMonth"), input("endYear"));

  set_up_heading(form.box("dateHeading"), ui::Align::center);
  set_up_heading(form.box("descriptionHeading"), ui::Align::left);
  for (const char* amount : {"debitHeading", "creditHeading", "balanceHeading"}) {
    set_up_heading(form.box(amount), ui::Align::right);
  }
  set_up_list(list(), kEnquiryColumns, kEnquiryAligns);
  on_pick_row(list(), enquiry_list_cb);
  set_up_footer(form.box("footer"));

  Pane& p = pane(PaneId::enquiry);
  p.window = &form.window();
}

void open_enquiry() {
  account.number->setValue(0);
  account.name->setValue("");
  list().clear();
  show_account_helpers(account, !groupCurrent());
  input("startDay").setValue("01");
  input("startMonth").setValue("07");
  input("startYear").setValue("1970");
  show_today(input("endDay"), input("endMonth"), input("endYear"));
  form.group("keyGroup").activate();
  form.group("listGroup").activate();
  form.window().show();
}

bool check_enquiry_dates() {
  PanelState& p = panel();
  core::CoreState& s = core::state();
  p.enquiry_account_no = account.number->value();
  if (!date_is_valid(input("startDay"), input("startMonth"), input("startYear"), s.w_StartDate)) {
    tell("Invalid Start Date");
    return false;
  }
  if (!date_is_valid(input("endDay"), input("endMonth"), input("endYear"), s.w_EndDate)) {
    tell("Invalid End Date");
    return false;
  }
  if (!frontend::periodInOrder()) {
    tell("End Date cannot be less than Start Date");
    return false;
  }
  return true;
}

void run_enquiry() {
  show_name_of_number(account);
  if (!check_enquiry_dates()) return;
  const int64_t number = panel().enquiry_account_no;
  // An account the company (or group) does not have has no lines; a build
  // over another account's chart record would give that account's sides.
  if (!lookUpAccount(number)) {
    list().clear();
    form.window().redraw();
    return;
  }
  // A build that the enquiry table cannot hold answers 1, and the bridge
  // shows the core's message; no line of it is listed.
  if (!call_core(TableNo::enquiry, RequestCode::enquire, 0, number, 0).ok()) {
    list().clear();
    form.window().redraw();
    return;
  }
  fill_enquiry_list();
}

std::vector<std::string> enquiry_line_cells() {
  const core::CoreState& s = core::state();
  const std::string date(s.B03_TranDate.view());
  std::string description(s.B03_Description.view());
  if (description.starts_with(kOpeningBalance)) {
    description = kOpeningBalance;
  } else {
    description = twoDigits(s.B03_Company.value()) + " " + description;
  }

  std::string amount = format_amount(s.w_B03_Value.view());
  if (amount == "       .00") amount = kNoAmount;
  // The side of the enquired account the entry stands on.
  const int64_t enquired = s.B01_AcctNo.value();
  const bool debit = s.B01_BalanceIndicator.view() == core::kCredit
                         ? s.B03_DRAcctNo.value() == enquired
                         : s.B03_CRAcctNo.value() != enquired;

  const std::string_view running = s.w_B03_RunningBalance.view();
  const std::string magnitude = format_amount(running.substr(0, 10));
  const bool negative = running.size() > 10 && running[10] == '-';
  const std::string balance = negative ? "(" + magnitude + ")" : " " + magnitude + " ";

  return {" " + date,
          " " + description,
          " " + (debit ? amount : kNoAmount),
          " " + (debit ? kNoAmount : amount),
          "  ",
          " " + balance};
}

void fill_enquiry_list() {
  list().clear();
  frontend::readRows(TableNo::enquiry, [](int64_t) {
    const std::vector<std::string> cells = enquiry_line_cells();
    list().addRow({cells.begin(), cells.end()}, core::state().B03_TranRecNo.value());
  });
  list().showLine(1);
  form.window().redraw();
}

void enquiry_list_cb(int64_t row) {
  Pane& journal = pane(PaneId::journal);
  if (row == 0 || !journal.open_row) return;
  if (groupCurrent()) {
    tell_group_entry(row);
    return;
  }
  PanelState& p = panel();
  p.journal_record_no = row;
  p.journal_over_enquiry = true;
  p.window_substate = kJournalOverEnquiry;
  p.window_state = kJournalState;
  journal.open_row(row);
}

}  // namespace mq::panel
