// The Reports window: the profit and loss statement, the trading statement
// (with the closing stock typed here) and the balance sheet of the current
// company or group as of a period-end date, written by the core to their
// report files.
#ifndef PANEL_REPORTS_WINDOW_H_
#define PANEL_REPORTS_WINDOW_H_

#include <cstdint>

#include "ui/ui.h"

namespace mq::panel {

// The window at 60, 120, 450 x 150, no title, modal; the choice on "S".
void build_reports_window();
ui::Form& reports_window();

// "Reports": today's date in the date inputs (the choice and the closing
// stock keep what they held), shown.
void open_reports();

// A report button: 1 profit and loss, 2 trading statement, 3 balance
// sheet. The date and the closing stock are checked before the core is
// asked; a statement written closes the window, a refused one says why and
// keeps it up.
void report_cb(int64_t report);

}  // namespace mq::panel

#endif  // PANEL_REPORTS_WINDOW_H_
