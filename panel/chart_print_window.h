// The chart print window: the range of account numbers whose accounts the
// chart of accounts listing prints ("./B01_YEAR.PRT"), for the company or
// group that is current.
#ifndef PANEL_CHART_PRINT_WINDOW_H_
#define PANEL_CHART_PRINT_WINDOW_H_

#include "ui/ui.h"

namespace mq::panel {

// The window at 80, 140, 300 x 80, no title, modal.
void build_chart_print_window();
ui::Form& chart_print_window();

// F3 in the Chart of Accounts, and "Chart Of Accounts" for a group: the
// window with accounts 1 to 99999.
void open_chart_print_window();

// "Print": the listing of the accounts in the range, then back to the
// window under it.
void chart_print_cb();

}  // namespace mq::panel

#endif  // PANEL_CHART_PRINT_WINDOW_H_
