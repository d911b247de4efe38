// The General Ledger menu.
#include "panel/ledger_menu.h"

#include "panel/dispatch.h"
#include "panel/layout.h"
#include "panel/panel.h"
#include "panel/panes.h"

namespace mq::panel {

namespace {

// Each place's name is what the code below looks its widget up by. The entries are 20 apart, with
// a gap of 40 before End Of Year.
const ui::Place kLedgerMenu[] = {
    {"frame", ui::Kind::box, "", 20, 20, 260, 210, {}, {}, ui::Frame::engraved},
    {"heading", ui::Kind::output, "", 25, 10, 100, 20, {}, {}, ui::Frame::flat},
    {"chart", ui::Kind::radioButton, "Chart Of Accounts", 35, 40, 70, 15},
    {"journal", ui::Kind::radioButton, "General Journal", 35, 60, 70, 15},
    {"enquiry", ui::Kind::radioButton, "Account Enquiry", 35, 80, 70, 15},
    {"reports", ui::Kind::radioButton, "Reports", 35, 100, 70, 15},
    {"depreciation", ui::Kind::radioButton, "Generate Depreciation", 35, 120, 70, 15},
    {"endOfYear", ui::Kind::radioButton, "End Of Year", 35, 160, 70, 15},
    {"exit", ui::Kind::button, "Exit", 110, 195, 50, 20, {}, {}, ui::Frame::thinUp},
};

// There is one form for the program. build_ledger_menu must run before the form from ledger_menu()
// or show_ledger_entries is used.
ui::Form form;

struct Opener {
  const char* entry;
  PaneId window;
};
// Only these four entries are switched on or off by whether their pane exists. Depreciation and
// End Of Year are not listed, so their active state stays as built.
constexpr Opener kOpeners[] = {
    {"chart", PaneId::chart},
    {"journal", PaneId::journal},
    {"enquiry", PaneId::enquiry},
    {"reports", PaneId::reports},
};

// The window opened from this menu is then the user's, with the menu under
// it.
void openFromMenu(PaneId window, int64_t state) {
  // Both states are written before open_pane runs. Each callback passes the state that belongs to
  // its window.
  panel().window_substate = kLedgerWindowOpen;
  panel().window_state = state;
  open_pane(window);
}

}  // namespace

ui::Form& ledger_menu() {
  return form;
}

void build_ledger_menu() {
  form.create({40, 80, 300, 250}, "General Ledger", {.doubleBuffered = true, .modal = true},
              kLedgerMenu);
  // Of::company: each time the menu is shown, its title gets the current company appended.
  title_window(form.window(), "General Ledger", Of::company);
  form.window().onCloseBox(exit_window_cb);
  // The frame box and the heading output share the panel grey.
  form.box("frame").setColor(kPanelGrey);
  ui::Output& heading = form.output("heading");
  heading.setColor(kPanelGrey);
  heading.setValue("General Ledger");

  menu_entry(form.radioButton("chart"), chart_button_cb);
  menu_entry(form.radioButton("journal"), journal_button_cb);
  menu_entry(form.radioButton("enquiry"), enquiry_button_cb);
  menu_entry(form.radioButton("reports"), reports_button_cb);
  // Depreciation and the end of year are not offered here: no action.
  menu_entry(form.radioButton("depreciation"), {});
  menu_entry(form.radioButton("endOfYear"), {});
  exit_button(form.button("exit"));

  // The pane now knows this menu's window.
  pane(PaneId::ledgerMenu).window = &form.window();
}

void show_ledger_entries(bool company) {
  for (const char* entry : {"journal", "depreciation", "endOfYear"}) {
    ui::RadioButton& shown = form.radioButton(entry);
    // Only these three entries depend on `company`; Chart Of Accounts, Account Enquiry and Reports
    // are always shown.
    company ? shown.show() : shown.hide();
  }
  // A window that the program does not have yet is not offered.
  for (const Opener& o : kOpeners) form.radioButton(o.entry).setActive(pane(o.window).exists());
}

void chart_button_cb() {
  openFromMenu(PaneId::chart, kChartState);
}
void journal_button_cb() {
  openFromMenu(PaneId::journal, kJournalState);
}
void enquiry_button_cb() {
  openFromMenu(PaneId::enquiry, kEnquiryState);
}
void reports_button_cb() {
  openFromMenu(PaneId::reports, kReportsState);
}

}  // namespace mq::panel
