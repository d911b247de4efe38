// The System Parameters window: every row of the system-parameter table
// (module, company and group rows), added, changed and deleted by their
// key (kind and number), and its print window for the listing.
//
// A save writes the whole window into the core's record, the key shown
// included, just before it asks the core: whatever ran in between (a list
// filled, a row read) cannot make a save overwrite another row with this
// one's key or keep a field of another row.
#ifndef PANEL_PARAMS_WINDOW_H_
#define PANEL_PARAMS_WINDOW_H_

#include "ui/ui.h"

namespace mq::panel {

// The window at 40, 80, 625 x 580, no title, modal.
void build_params_window();
ui::Form& params_window();
// "SYSTEM": the list filled, key mode, shown.
void open_params();

// Every row of the table listed; row 1 current afterwards, and the key
// inputs on 2 and 1.
void fill_params_list();
void params_key_mode();
void params_details_mode();
bool params_in_key_mode();

// F5 (with params_record_no 0: the typed key) and a pick (the row picked):
// the row shown in details mode, or an empty new row for a key that no row
// has. False, with a message, for a key outside its range.
bool params_accept();
void params_f5();
void params_okay_cb();
void params_delete_cb();

// The print window at 60, 100, 400 x 80: kinds 1 to 3 and numbers 1 to 99
// by default.
void build_params_print_window();
ui::Form& params_print_window();
void open_params_print();
void params_print_cb();

}  // namespace mq::panel

#endif  // PANEL_PARAMS_WINDOW_H_
