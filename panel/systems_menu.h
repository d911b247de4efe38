// The Systems Menu, the panel's main window: the company shown (typed, or
// stepped with its arrows), "SYSTEM" for the system parameters, "General
// Ledger" for the general-ledger menu of the company typed, and "Exit",
// which asks whether to commit and ends the program.
#ifndef PANEL_SYSTEMS_MENU_H_
#define PANEL_SYSTEMS_MENU_H_

#include "ui/ui.h"

namespace mq::panel {

// The window at 20, 40, 300 x 250, "Systems Menu", not modal.
void build_systems_menu();
ui::Form& systems_menu();
// Shows it with the current system-parameter row as the company.
void open_systems_menu();

// Shows the current system-parameter row: its number in "Company", its
// description beside it, and its row as company_record_no.
void show_company();

// The arrows: +1 next row, -1 previous (any step of 0 or less is -1). A
// step the core refuses (before the first company, after the last) keeps
// the company shown.
void company_step_cb(int step);
void system_button_cb();
void ledger_button_cb();

}  // namespace mq::panel

#endif  // PANEL_SYSTEMS_MENU_H_
