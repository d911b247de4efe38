// The listing print window.
#include "panel/listing_print_window.h"

#include "core/contract.h"
#include "frontend/fields.h"
#include "panel/dispatch.h"
#include "panel/layout.h"
#include "panel/messages.h"
#include "panel/panel.h"
#include "panel/panes.h"

namespace mq::panel {

namespace {

using core::RequestCode;
using core::TableNo;

// Only the day input of each date carries a label; set_up_date_inputs lends its name to the month
// and year inputs.
const ui::Place kListingPrint[] = {
    {"startAccount", ui::Kind::intInput, "Start Account No..:", 125, 15, 45, 20},
    {"endAccount", ui::Kind::intInput, "End Account No..:", 300, 15, 45, 20},
    {"startDay", ui::Kind::input, "Start Date..:", 125, 40, 20, 20},
    {"startMonth", ui::Kind::input, "", 150, 40, 20, 20},
    {"startYear", ui::Kind::input, "", 175, 40, 40, 20},
    {"endDay", ui::Kind::input, "End Date..:", 300, 40, 20, 20},
    {"endMonth", ui::Kind::input, "", 325, 40, 20, 20},
    {"endYear", ui::Kind::input, "", 350, 40, 40, 20},
    {"transactions", ui::Kind::choice, "Print Transactions..:", 250, 65, 35, 20},
    {"zero", ui::Kind::choice, "Print Accounts with zero balance..:", 250, 90, 35, 20},
    {"newPage", ui::Kind::choice, "New page for each account..:", 250, 115, 35, 20},
    {"print", ui::Kind::button, "Print", 425, 15, 50, 20},
    {"exit", ui::Kind::button, "Exit", 425, 40, 50, 20},
};

// The three Y/N choices. Each holds "N" at index 0 and "Y" at index 1, so resetting one to 0
// selects "N".
constexpr const char* kChoices[] = {"transactions", "zero", "newPage"};
// The highest number the account inputs accept, which fits their 5-byte limit.
constexpr int64_t kHighestAccount = 99999;

ui::Form form;

ui::Input& input(std::string_view name) {
  return form.input(name);
}

// "Y" when the choice is on "Y", else "N".
void choiceInto(const char* name, Word& field) {
  ui::Choice& c = form.choice(name);
  // The text at the selected index is compared, so anything other than exactly "Y" is stored as
  // "N".
  field.assign(c.text(c.value()) == "Y" ? "Y" : "N");
}

}  // namespace

ui::Form& listing_print_window() {
  return form;
}

void build_listing_print_window() {
  form.create({80, 140, 500, 150}, "", {.doubleBuffered = true, .modal = true}, kListingPrint);
  title_window(form.window(), "Print Account Listing", Of::company);
  form.window().onCloseBox(exit_window_cb);
  for (const char* account : {"startAccount", "endAccount"}) {
    // Both account inputs take 0 to 99999 and at most 5 characters.
    form.intInput(account).setRange(0, kHighestAccount);
    form.intInput(account).setMaxBytes(5);
  }
  set_up_date_inputs(input("startDay"), input("startMonth"), input("startYear"));
  set_up_date_inputs(input("endDay"), input("endMonth"), input("endYear"));
  for (const char* name : kChoices) {
    // "N" is added first so that it is index 0, the value that open_listing_print selects.
    form.choice(name).add("N");
    form.choice(name).add("Y");
  }
  form.button("print").onClick(listing_print_cb);
  exit_button(form.button("exit"));
  pane(PaneId::listingPrint).window = &form.window();
}

void open_listing_print() {
  // Every open resets all inputs and choices, so a selection from an earlier print is not kept.
  form.intInput("startAccount").setValue(1);
  form.intInput("endAccount").setValue(59999);
  input("startDay").setValue("01");
  input("startMonth").setValue("01");
  input("startYear").setValue("1900");
  input("endDay").setValue("31");
  input("endMonth").setValue("12");
  input("endYear").setValue("2999");
  for (const char* name : kChoices) form.choice(name).setValue(0);
  form.window().show();
}

void listing_print_cb() {
  core::CoreState& s = core::state();
  // A refused number has told the user already, and nothing further is written. The start is
  // stored before the end is tried, so a refused end leaves the new start in the core.
  if (!number_into_field(form.intInput("startAccount"), s.n_StartAcctNo) ||
      !number_into_field(form.intInput("endAccount"), s.n_EndAcctNo)) {
    return;
  }
  // The dates and choices are copied without checks; only the order of the two dates is checked
  // below.
  date_into_field(input("startDay"), input("startMonth"), input("startYear"), s.w_StartDate);
  date_into_field(input("endDay"), input("endMonth"), input("endYear"), s.w_EndDate);
  choiceInto("transactions", s.w_PrintTrans);
  choiceInto("zero", s.w_PrintZero);
  choiceInto("newPage", s.w_PrintNewPage);
  // This compares the values just stored: start 500 with end 100 is refused before the core is
  // asked to print.
  if (s.n_EndAcctNo.value() < s.n_StartAcctNo.value()) {
    tell("Start Acct cannot be larger than end account");
    return;
  }
  // This check runs after both dates are in w_StartDate and w_EndDate.
  if (!frontend::periodInOrder()) {
    tell("Start date cannot be greater than end date");
    return;
  }
  const core::Outcome printed = call_core(TableNo::enquiry, RequestCode::print);
  // The walk ends on an account past the range (0) or at the company's
  // last account (10): both are a listing written.
  if (printed.code != core::code::kDone && printed.code != core::code::rows::kNoFurtherRow) {
    // A listing whose enquiry table ran full has been told by the bridge;
    // a report that could not be written says why.
    if (printed.code != core::code::rows::kTableFull && !printed.message.empty()) {
      tell(printed.message);
    }
    return;
  }
  // Only a written listing moves the state back to the enquiry and hides the window. Every refusal
  // returns early, leaving the window open with its inputs as typed.
  PanelState& p = panel();
  p.window_substate = kLedgerWindowOpen;
  p.window_state = kEnquiryState;
  form.window().hide();
}

}  // namespace mq::panel
