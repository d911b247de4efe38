// The journal print window.
#include "panel/journal_print_window.h"

#include "core/contract.h"
#include "frontend/fields.h"
#include "panel/dispatch.h"
#include "panel/layout.h"
#include "panel/messages.h"
#include "panel/panel.h"
#include "panel/panes.h"

namespace mq::panel {

namespace {

// Each row gives an element's name, kind, label, x, y, width and height. The date inputs must stay
// named prefix plus "Day", "Month" and "Year", because set_date, take_date and
// build_journal_print_window find them by that pattern.
const ui::Place kJournalPrintWindow[] = {
    {"startDay", ui::Kind::input, "Start Date..:", 100, 15, 20, 20, {}},
    {"startMonth", ui::Kind::input, "", 125, 15, 20, 20, {}},
    {"startYear", ui::Kind::input, "", 150, 15, 40, 20, {}},
    {"endDay", ui::Kind::input, "End Date..:", 100, 40, 20, 20, {}},
    {"endMonth", ui::Kind::input, "", 125, 40, 20, 20, {}},
    {"endYear", ui::Kind::input, "", 150, 40, 40, 20, {}},
    {"reference", ui::Kind::input, "Reference..", 100, 65, 80, 20},
    {"details", ui::Kind::choice, "Print Details..:", 100, 90, 35, 20},
    {"print", ui::Kind::button, "Print", 250, 15, 50, 20},
    {"exit", ui::Kind::button, "Exit", 250, 40, 50, 20},
};

// The one form that every function here works on; build_journal_print_window must run before the
// window is opened or printed from.
ui::Form form;

// Fills the three inputs of one date; for example, prefix "start" with "01", "01", "1900" sets
// startDay, startMonth and startYear.
void set_date(const char* prefix, const char* day, const char* month, const char* year) {
  const std::string p(prefix);
  form.input(p + "Day").setValue(day);
  form.input(p + "Month").setValue(month);
  form.input(p + "Year").setValue(year);
}

// The day, month and year inputs are joined into the single date field by date_into_field.
void take_date(const char* prefix, Word& field) {
  const std::string p(prefix);
  date_into_field(form.input(p + "Day"), form.input(p + "Month"), form.input(p + "Year"), field);
}

}  // namespace

ui::Form& journal_print_window() {
  return form;
}

void build_journal_print_window() {
  form.create({80, 140, 350, 140}, "", {.doubleBuffered = true, .modal = true},
              kJournalPrintWindow);
  title_window(form.window(), "Print General Journal", Of::company);
  form.window().onCloseBox(exit_window_cb);
  for (const char* prefix : {"start", "end"}) {
    const std::string p(prefix);
    set_up_date_inputs(form.input(p + "Day"), form.input(p + "Month"), form.input(p + "Year"));
  }
  ui::Choice& details = form.choice("details");
  details.add("Y");
  details.add("N");
  // Index 0 is "Y", the first choice added, so a full listing is the default.
  details.setValue(0);
  form.button("print").onClick(journal_print_cb);
  exit_button(form.button("exit"));
  pane(PaneId::journalPrint).window = &form.window();
}

void open_journal_print_window() {
  set_date("start", "01", "01", "1900");
  set_date("end", "31", "12", "2999");
  form.choice("details").setValue(0);
  form.window().show();
}

void journal_print_cb() {
  core::CoreState& s = core::state();
  take_date("start", s.w_StartDate);
  take_date("end", s.w_EndDate);
  frontend::putText(s.w_Reference, form.input("reference").value());
  // The choice index maps back to the letter it was added with: 0 to "Y", anything else to "N".
  frontend::putText(s.w_PrintDetails, form.choice("details").value() == 0 ? "Y" : "N");
  // periodInOrder takes no arguments, so the start and end dates must already be in the core state
  // when it runs.
  if (!frontend::periodInOrder()) {
    tell("Invalid selection criteria");
    return;
  }
  const core::Outcome printed =
      call_core(core::TableNo::journal, core::RequestCode::print, 0, 0, 0);
  if (!printed.message.empty()) {
    // The listing could not be written: the window stays for another try.
    tell(printed.message);
    return;
  }
  PanelState& p = panel();
  // A journal opened over the enquiry goes back to that substate, so that leaving the journal
  // later still returns to the enquiry.
  p.window_substate = p.journal_over_enquiry ? kJournalOverEnquiry : kLedgerWindowOpen;
  p.window_state = kJournalState;
  form.window().hide();
}

}  // namespace mq::panel
