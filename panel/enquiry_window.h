// The Account Enquiry: the entries of one account of the current company
// or group between two dates, with the running balance, and the journal
// entry behind a line opened over it.
//
// Every enquiry runs the whole way from the window's inputs (F5, and again
// when the user comes back from a journal entry opened from a line): the
// dates are checked, the account shown is looked up in the company (or in
// the group's members), so that the core's chart record is that account,
// then the core builds the lines and the list is filled from them. The
// balance and the column of each amount are therefore always those of the
// account the window shows.
#ifndef PANEL_ENQUIRY_WINDOW_H_
#define PANEL_ENQUIRY_WINDOW_H_

#include <cstdint>
#include <string>
#include <vector>

#include "panel/account_field.h"
#include "ui/ui.h"

namespace mq::panel {

// The window at 60, 120, 660 x 555, no title, modal.
void build_enquiry_window();
ui::Form& enquiry_window();
const AccountField& enquiry_account_field();

// "Account Enquiry" on the General Ledger menu: account 0 and no name, an
// empty list, 01/07/1970 to today, the arrows and "?" for a company only.
void open_enquiry();

// The first half of F5: the enquiry's account and dates into the core,
// the dates checked ("Invalid Start Date", "Invalid End Date", "End Date
// cannot be less than Start Date").
bool check_enquiry_dates();

// F5, and the refresh after a journal entry opened from a line is closed:
// the account's name beside it looked up again, the dates checked, the
// account looked up, the lines built and listed. An account that the
// company (or no member of the group) has gives an empty list.
void run_enquiry();

// The lines the core built, into the list.
void fill_enquiry_list();

// The columns of the enquiry line in the core's enquiry record, for the
// account in its chart record: date, description, debit, credit, the
// blank fifth column, balance (each as the list shows it after its
// alignment).
std::vector<std::string> enquiry_line_cells();

// A pick of a line: the journal entry behind it opened over the enquiry.
// The opening line has no entry; a group's lines are not opened (the
// journal works on the current company, and a group is not one).
void enquiry_list_cb(int64_t row);

}  // namespace mq::panel

#endif  // PANEL_ENQUIRY_WINDOW_H_
