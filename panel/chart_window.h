// The Chart of Accounts window: the accounts of the current company in a
// list, and one account at a time in its key and details groups, to add,
// change and delete. Every chart request of the window lets every account
// qualify (accounts flag 1).
//
//   key group     "Account No..." (the key, with the account arrows) and
//                 its name, "Exit";
//   detail group  description, type ("Flag1..:"), the three layout flags,
//                 the side ("Debit/Credit..:"), the control account (with
//                 the arrows and the look-up), depreciation and unit price;
//                 "Cancel", "Delete", "Okay";
//   list group    "Acct No", "Description", the list, "(F5) Accept; (F3)
//                 Print".
//
// chart_record_no holds the account shown: its row, 0 before an F5 accept,
// kNewRecord for a new account.
#ifndef PANEL_CHART_WINDOW_H_
#define PANEL_CHART_WINDOW_H_

#include "ui/ui.h"

namespace mq::panel {

// The window at 60, 120, 625 x 580, no title, modal, in key mode.
void build_chart_window();
ui::Form& chart_window();

// What "Chart Of Accounts" opens: the list filled, key mode, the window
// shown; for a group its print window alone.
void open_chart_window();

// Fills the list with the company's accounts, then shows its first account
// in the key group. A company without accounts leaves the list empty.
void fill_chart_list();

void chart_key_mode();
void chart_details_mode();
// Whether the key fields are in use (F5 accepts only then).
bool chart_in_key_mode();

// F5 (chart_record_no 0: the typed account) or a pick (the row picked):
// the account into the window. A typed number that the company does not
// have opens a new account. False, after its message, for a number that is
// no account number.
bool chart_accept(bool with_details);
void clear_chart_details();

// "Okay", "Delete".
void chart_okay_cb();
void chart_delete_cb();

}  // namespace mq::panel

#endif  // PANEL_CHART_WINDOW_H_
