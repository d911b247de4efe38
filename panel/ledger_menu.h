// The General Ledger menu of the company or group chosen on the Systems
// Menu: the chart of accounts, the general journal, the account enquiry and
// the reports. A group has no journal of its own and is not depreciated or
// rolled over: those entries are hidden for it.
#ifndef PANEL_LEDGER_MENU_H_
#define PANEL_LEDGER_MENU_H_

#include "ui/ui.h"

namespace mq::panel {

// The window at 40, 80, 300 x 250, "General Ledger", modal.
void build_ledger_menu();
ui::Form& ledger_menu();

// Shows or hides "General Journal", "Generate Depreciation" and "End Of
// Year" (shown for a company, hidden for a group).
void show_ledger_entries(bool company);

void chart_button_cb();
void journal_button_cb();
void enquiry_button_cb();
void reports_button_cb();

}  // namespace mq::panel

#endif  // PANEL_LEDGER_MENU_H_
