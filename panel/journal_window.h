// The General Journal window: the entries of the current company in a
// list, and one entry at a time, keyed by its date and time, with its
// transaction, investment and dividend details on three tabs, to add,
// change and delete. The panel never splits off GST: every save sends the
// GST flag 0.
//
//   header group  "Date..." (day, month, year), the entry's time, "Exit";
//   detail group  the tabs "Transaction" (debit and credit account with
//                 their arrows and look-ups, description, value, units,
//                 reference), "Investment" (transaction type, account,
//                 parcel, group) and "Dividend" (franked amount, imputed
//                 credit, unit price, reference); "Cancel", "Delete",
//                 "Okay";
//   list group    "Date", "Description", the list, "(F5) Accept; (F3)
//                 Print".
//
// journal_record_no holds the entry shown: its row, 0 before an F5 accept,
// kNewRecord for a new entry.
#ifndef PANEL_JOURNAL_WINDOW_H_
#define PANEL_JOURNAL_WINDOW_H_

#include <cstdint>

#include "ui/ui.h"

namespace mq::panel {

// The window at 60, 120, 625 x 595, no title, modal, in key mode.
void build_journal_window();
ui::Form& journal_window();

// What "General Journal" opens: the list filled, today's date in the date
// inputs, key mode, the window back at its own place.
void open_journal_window();

// A pick in the Account Enquiry: the journal entry in row `row` in details
// mode, the list refilled, the window over the enquiry at 80, 160; leaving
// the journal goes back to the enquiry. A group's enquiry opens no entry:
// its lines are the entries of several companies, and a group has no
// journal window.
void open_journal_from_enquiry(int64_t row);

// Fills the list with the company's entries; the date inputs then show the
// date of the last entry listed. A company without entries leaves the list
// empty and the window as it was.
void fill_journal_list();

void journal_key_mode();
void journal_details_mode();
// Whether the key fields are in use (F5 accepts only then).
bool journal_in_key_mode();

// A pick (journal_record_no the row): the entry into the window. F5
// (journal_record_no 0): a new entry for the typed date at the time of day;
// false, after "Invalid Date", for a date the calendar does not have.
bool journal_accept(bool with_details);
void clear_journal_details();

// "Okay", "Delete".
void journal_okay_cb();
void journal_delete_cb();

}  // namespace mq::panel

#endif  // PANEL_JOURNAL_WINDOW_H_
