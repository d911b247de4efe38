// The chart print window.
#include "panel/chart_print_window.h"

#include "core/contract.h"
#include "frontend/session.h"
#include "panel/dispatch.h"
#include "panel/inputs.h"
#include "panel/layout.h"
#include "panel/messages.h"
#include "panel/panel.h"
#include "panel/panes.h"

namespace mq::panel {

namespace {

constexpr ui::Edit kAccountEdit{.maxBytes = 5, .filter = ui::KeyFilter::digits};

const ui::Place kChartPrintWindow[] = {
    {"start", ui::Kind::intInput, "Start Account No..:", 135, 15, 45, 20, {}, kAccountEdit},
    {"end", ui::Kind::intInput, "End Account No..:", 135, 40, 45, 20, {}, kAccountEdit},
    {"print", ui::Kind::button, "Print", 235, 15, 50, 20},
    {"exit", ui::Kind::button, "Exit", 235, 40, 50, 20},
};

ui::Form form;

}  // namespace

ui::Form& chart_print_window() {
  return form;
}

void build_chart_print_window() {
  // The window is modal, and registering it as the chartPrint pane is what lets F3 and
  // exit_window_cb find it.
  form.create({80, 140, 300, 80}, "", {.doubleBuffered = true, .modal = true}, kChartPrintWindow);
  title_window(form.window(), "Print Chart of Accounts", Of::company);
  form.window().onCloseBox(exit_window_cb);
  form.intInput("start").setRange(0, core::kDeletedAccount);
  form.intInput("end").setRange(0, core::kDeletedAccount);
  form.button("print").onClick(chart_print_cb);
  exit_button(form.button("exit"));
  pane(PaneId::chartPrint).window = &form.window();
}

void open_chart_print_window() {
  // Each opening resets the range to 1 up to kDeletedAccount, the widest range the inputs allow.
  form.intInput("start").setValue(1);
  form.intInput("end").setValue(core::kDeletedAccount);
  form.window().show();
}

void chart_print_cb() {
  core::CoreState& s = core::state();
  // Both numbers go into the core's state before they are compared; if either cannot be taken,
  // nothing is printed.
  if (!put_number(s.n_StartAcctNo, form.intInput("start").text(), "Start Account No") ||
      !put_number(s.n_EndAcctNo, form.intInput("end").text(), "End Account No")) {
    return;
  }
  // Equal numbers pass: for example, 100 to 100 prints the one account numbered 100.
  if (s.n_EndAcctNo.value() < s.n_StartAcctNo.value()) {
    tell("Starrt Acct cannot be larger than end account");
    return;
  }
  const core::Outcome printed = call_core(core::TableNo::chart, core::RequestCode::print, 0, 0, 0);
  if (!printed.message.empty()) {
    // The listing could not be written: the window stays for another try.
    tell(printed.message);
    return;
  }
  PanelState& p = panel();
  // The states set here match what exit_window_cb sets when it closes this window from
  // kChartState: the General Ledger menu for a group, the Chart of Accounts window for a company.
  if (frontend::groupIsCurrent()) {
    // A group's print window stands alone over the General Ledger menu,
    // which then has the user again.
    p.window_substate = kNothingOpen;
    p.window_state = kLedgerMenuState;
  } else {
    p.window_substate = kLedgerWindowOpen;
    p.window_state = kChartState;
  }
  // The window hides only after the states are set, so the window under it has the user again.
  form.window().hide();
}

}  // namespace mq::panel
