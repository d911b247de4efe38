// The Reports window.
#include "panel/reports_window.h"

#include <string_view>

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

const ui::Place kReports[] = {
    {"day", ui::Kind::input, "End of Period Date..:", 140, 15, 20, 20},
    {"month", ui::Kind::input, "", 165, 15, 20, 20},
    {"year", ui::Kind::input, "", 190, 15, 40, 20},
    {"sub", ui::Kind::choice, "(S)ub or (C)ontrol Account..:", 195, 40, 40, 20},
    {"profit", ui::Kind::button, "Profit/Loss", 125, 65, 125, 20, {}, {}, ui::Frame::thinUp},
    {"trading", ui::Kind::button, "Trading Statement", 125, 90, 125, 20, {}, {}, ui::Frame::thinUp},
    {"closing",
     ui::Kind::input,
     "Closing Stock..:",
     350,
     90,
     80,
     20,
     {},
     {.maxBytes = 10, .number = true}},
    {"balance", ui::Kind::button, "Balance Sheet", 125, 115, 125, 20, {}, {}, ui::Frame::thinUp},
    {"exit", ui::Kind::button, "Exit", 385, 15, 50, 20},
};

ui::Form form;

ui::Input& input(std::string_view name) {
  return form.input(name);
}

// What a refused statement says, by its code, when the core gave no words
// of its own.
std::string_view refusalOf(int64_t code) {
  if (code == core::code::statements::kInvalidDate) return "Invalid Report Date";
  return frontend::textOf(frontend::words::kStatements, code);
}

}  // namespace

ui::Form& reports_window() {
  return form;
}

void build_reports_window() {
  form.create({60, 120, 450, 150}, "", {.doubleBuffered = true, .modal = true}, kReports);
  title_window(form.window(), "Reports", Of::company);
  form.window().onCloseBox(exit_window_cb);
  set_up_date_inputs(input("day"), input("month"), input("year"));
  ui::Choice& sub = form.choice("sub");
  sub.add("S");
  sub.add("C");
  sub.setValue(0);
  form.button("profit").onClick([] { report_cb(core::kProfitAndLoss); });
  form.button("trading").onClick([] { report_cb(core::kTrading); });
  form.button("balance").onClick([] { report_cb(core::kBalanceSheet); });
  exit_button(form.button("exit"));
  pane(PaneId::reports).window = &form.window();
}

void open_reports() {
  show_today(input("day"), input("month"), input("year"));
  form.window().show();
}

void report_cb(int64_t report) {
  core::CoreState& s = core::state();
  if (!date_is_valid(input("day"), input("month"), input("year"), s.w_Date)) {
    tell("Invalid Report Date");
    return;
  }
  ui::Choice& sub = form.choice("sub");
  s.w_Sub.assign(sub.text(sub.value()) == "C" ? "C" : "S");
  // Whichever statement is asked for, the closing stock is the one typed
  // now (blank when nothing is), checked as an amount of the journal.
  if (!amount_into_field(input("closing"), s.w_Closing, s.B02_Value)) return;

  const core::Outcome outcome = call_core(TableNo::statements, RequestCode::print, report);
  if (outcome.ok()) {
    PanelState& p = panel();
    p.window_substate = kNothingOpen;
    p.window_state = kLedgerMenuState;
    form.window().hide();
    return;
  }
  // A file that could not be written, an index that ran full: the core
  // says why; a missing special account has the window's own words.
  if (!outcome.message.empty()) {
    tell(outcome.message);
  } else if (const std::string_view refusal = refusalOf(outcome.code); !refusal.empty()) {
    tell(refusal);
  }
}

}  // namespace mq::panel
