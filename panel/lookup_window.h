// The account look-up: a list of the current company's accounts, opened
// by the "?" of an account field (panel/account_field.h) over the field's
// window. It lists the accounts from the field's number on (every account
// for the chart's control account, value accounts only for the others),
// grows with its lines up to 25 of them, then scrolls; a pick puts the
// account into the field and hands the user back to the field's window.
#ifndef PANEL_LOOKUP_WINDOW_H_
#define PANEL_LOOKUP_WINDOW_H_

#include "panel/account_field.h"
#include "ui/ui.h"

namespace mq::panel {

// The window at 60, 100, 365 x (lookup_list_height + 75), no title, modal.
void build_lookup_window();
ui::Form& lookup_window();

// The "?" of a field: the look-up of the field's kind from its number on.
// A company without qualifying accounts gets no look-up.
void lookup_open_cb(const AccountField& field);

// Fills the list (from lookup_start_account on, by accounts_filter), sizes
// and places the window for lookup_kind, and shows it in state 99; false,
// with nothing shown, when the company has no qualifying account.
bool fill_lookup_list();

// A pick: the account into the calling field, the look-up hidden, the
// user back in the field's window.
void lookup_pick_cb(int64_t row);

// The highest the list grows to (25 lines), and the height of a line.
inline constexpr int kLookupListHighest = 375;
inline constexpr int kLookupLineHeight = 15;

}  // namespace mq::panel

#endif  // PANEL_LOOKUP_WINDOW_H_
