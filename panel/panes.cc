// The panes of the program: which windows it has, in the order start-up
// builds them.
#include "panel/panes.h"

#include <array>
#include <utility>

#include "panel/chart_print_window.h"
#include "panel/chart_window.h"
#include "panel/enquiry_window.h"
#include "panel/journal_print_window.h"
#include "panel/journal_window.h"
#include "panel/ledger_menu.h"
#include "panel/listing_print_window.h"
#include "panel/lookup_window.h"
#include "panel/panel.h"
#include "panel/params_window.h"
#include "panel/reports_window.h"
#include "panel/systems_menu.h"

namespace mq::panel {

namespace {

std::array<Pane, kPaneCount> panes;

// Fills a pane that nothing has filled yet with what `filled` names: a
// test may have put a window of its own in its place. The pane keeps its
// window.
void fill(PaneId id, Pane filled) {
  Pane& p = pane(id);
  if (p.exists()) return;
  filled.window = p.window;
  p = std::move(filled);
}

// A window that its menu entry only shows.
void showOnly(PaneId id) {
  pane(id).open = [id] { pane(id).window->show(); };
}

}  // namespace

Pane& pane(PaneId id) {
  return panes[static_cast<size_t>(id)];
}

bool pane_shown(PaneId id) {
  const Pane& p = pane(id);
  return p.window != nullptr && p.window->visible();
}

void hide_pane(PaneId id) {
  if (pane(id).window) pane(id).window->hide();
}

void open_pane(PaneId id) {
  if (pane(id).open) pane(id).open();
}

void install_panes() {
  pane(PaneId::systemsMenu).build = build_systems_menu;
  pane(PaneId::systemsMenu).open = open_systems_menu;
  pane(PaneId::ledgerMenu).build = build_ledger_menu;
  showOnly(PaneId::ledgerMenu);
  // The data windows and their print windows fill their panes here as
  // they come.
  fill(PaneId::params, {.build = build_params_window,
                        .open = open_params,
                        .accept = params_f5,
                        .in_key_mode = params_in_key_mode});
  fill(PaneId::paramsPrint, {.build = build_params_print_window, .open = open_params_print});
  fill(PaneId::enquiry, {.build = build_enquiry_window,
                         .open = open_enquiry,
                         .accept = run_enquiry,
                         .refresh = run_enquiry});
  fill(PaneId::listingPrint, {.build = build_listing_print_window, .open = open_listing_print});
  fill(PaneId::reports, {.build = build_reports_window, .open = open_reports});
  fill(PaneId::lookup, {.build = build_lookup_window});

  fill(PaneId::chart, {.build = build_chart_window,
                       .open = open_chart_window,
                       .accept =
                           [] {
                             panel().chart_record_no = 0;
                             if (chart_accept(true)) chart_details_mode();
                           },
                       .in_key_mode = chart_in_key_mode});
  fill(PaneId::chartPrint, {.build = build_chart_print_window, .open = open_chart_print_window});
  fill(PaneId::journal, {.build = build_journal_window,
                         .open = open_journal_window,
                         .accept =
                             [] {
                               panel().journal_record_no = 0;
                               if (journal_accept(false)) journal_details_mode();
                             },
                         .in_key_mode = journal_in_key_mode,
                         .open_row = open_journal_from_enquiry});
  fill(PaneId::journalPrint,
       {.build = build_journal_print_window, .open = open_journal_print_window});
}

void build_panes() {
  for (Pane& p : panes) {
    if (p.build && !p.window) p.build();
  }
}

}  // namespace mq::panel
