// The panel's keys and its one way back: the key hook that gives F3, F5
// and Escape their meaning, and the callback of every "Exit" button and
// every window's close box, which steps back through the window states.
#ifndef PANEL_DISPATCH_H_
#define PANEL_DISPATCH_H_

#include <cstdint>

#include "ui/ui.h"

namespace mq::panel {

// The program's key hook; true when it acted on the key (the key is then
// consumed). The keys act only in the window that has the user, never
// over a message or another window put over it:
//   F3  opens the print window of the data window of window_state, with
//       its defaults, in key mode (the Account Enquiry's only for a
//       company);
//   F5  runs the accept of the data window that receives it, in key mode;
//   Escape is swallowed, so that no window closes or reacts to it.
bool dispatch_event(const ui::KeyEvent& key, ui::Window* receiver);

// Every "Exit" button and close box: hides the window that has the user
// and hands the user back to the window under it. On the Systems Menu it
// asks "Commit changes to database ?": Yes commits and ends the program
// (a commit that fails says why and the program stays), No ends it without
// writing, Cancel (and Return) keeps it running.
void exit_window_cb();

// The state that the account look-up hands the user back to: the Chart of
// Accounts for kind 1, the General Journal for kinds 2 to 4, the Account
// Enquiry for kind 5.
int64_t state_of_lookup_kind(int64_t kind);

}  // namespace mq::panel

#endif  // PANEL_DISPATCH_H_
