// The listing print window of the Account Enquiry (F3, for a company
// only): the account listing or the trial balance of a range of accounts
// over a range of dates, written by the core to its report file.
#ifndef PANEL_LISTING_PRINT_WINDOW_H_
#define PANEL_LISTING_PRINT_WINDOW_H_

#include "ui/ui.h"

namespace mq::panel {

// The window at 80, 140, 500 x 150, no title, modal.
void build_listing_print_window();
ui::Form& listing_print_window();

// F3: accounts 1 to 59999, 01/01/1900 to 31/12/2999, every choice on "N".
void open_listing_print();

// "Print": the selection into the core and the listing written; the window
// closes back to the enquiry. A range in the wrong order says so and
// writes nothing; a report that could not be written says why.
void listing_print_cb();

}  // namespace mq::panel

#endif  // PANEL_LISTING_PRINT_WINDOW_H_
