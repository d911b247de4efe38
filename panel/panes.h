// The panel's windows as start-up, the menus, the key dispatch and the exit
// table see them: one pane per window, in the order in which start-up
// builds them. Each window's own file fills its pane (install_panes() in
// panes.cc lists them); everything else reaches a window only through it.
//
// Adding a window: write its builder (it builds the window once, with
// exit_window_cb as its close box and as the callback of its "Exit"
// button, and sets `window`), its opener (what its menu entry or F3 does
// after the states are set: fill, set its mode, show), and, for the four
// data windows, `accept` and `in_key_mode` (what F5 does, and whether it
// may now) and, for the Account Enquiry, `refresh` (what leaving a
// journal opened from it does). Then put the pane into install_panes().
// A pane without a builder is a window not built yet: its menu entry is
// offered inactive.
#ifndef PANEL_PANES_H_
#define PANEL_PANES_H_

#include <cstdint>
#include <functional>

#include "ui/ui.h"

namespace mq::panel {

enum class PaneId {
  systemsMenu,
  ledgerMenu,
  params,
  paramsPrint,
  chart,
  chartPrint,
  journal,
  journalPrint,
  enquiry,
  listingPrint,
  reports,
  lookup,
};
inline constexpr int kPaneCount = static_cast<int>(PaneId::lookup) + 1;

// Each member is empty unless a window fills it in (install_panes).
struct Pane {
  // Builds the window once, at start-up, and sets `window`.
  std::function<void()> build = {};
  ui::Window* window = nullptr;
  // Makes it ready and shows it (the menus and F3 set the states first).
  std::function<void()> open = {};
  // F5 in this window, and whether F5 may act now (key mode).
  std::function<void()> accept = {};
  std::function<bool()> in_key_mode = {};
  // Brings it up to date when the user comes back to it.
  std::function<void()> refresh = {};
  // Opens the record of a core row in this window, over the window the
  // user picked it in: the General Journal opening the entry behind a line
  // of the Account Enquiry. The enquiry sets the states first (state 5,
  // substate 6, journal_over_enquiry); the journal reads and shows the
  // entry in details mode, at its place over the enquiry.
  std::function<void(int64_t row)> open_row = {};

  // Whether the program has this window (it has a builder).
  bool exists() const { return static_cast<bool>(build); }
};

Pane& pane(PaneId id);
// Whether the pane's window is shown.
bool pane_shown(PaneId id);
void hide_pane(PaneId id);
void open_pane(PaneId id);

// Fills every pane that the program has, but for a pane filled before (a
// test's stand-in window); the windows are built later, by build_panes(),
// in pane order.
void install_panes();
void build_panes();

}  // namespace mq::panel

#endif  // PANEL_PANES_H_
