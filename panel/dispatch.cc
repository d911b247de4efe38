// The key dispatch and the exit table of the window states.
#include "panel/dispatch.h"

#include "core/contract.h"
#include "frontend/session.h"
#include "panel/messages.h"
#include "panel/msgwin/message_window.h"
#include "panel/panel.h"
#include "panel/panes.h"

namespace mq::panel {

namespace {

// The data windows that F3 and F5 serve, by the state they give.
struct DataWindow {
  int64_t state;
  PaneId window;
  PaneId print;
};
constexpr DataWindow kDataWindows[] = {
    {kParamsState, PaneId::params, PaneId::paramsPrint},
    {kChartState, PaneId::chart, PaneId::chartPrint},
    {kJournalState, PaneId::journal, PaneId::journalPrint},
    {kEnquiryState, PaneId::enquiry, PaneId::listingPrint},
};

bool isCompanyRow() {
  return core::state().A01_ParameterNo.value() == core::kCompanyRow;
}

// The window that receives a key is the pane's window: no message, dialog
// or other window stands over it.
bool receives(PaneId id, const ui::Window* receiver) {
  return receiver != nullptr && pane(id).window == receiver;
}

void printKey(const ui::Window* receiver) {
  PanelState& p = panel();
  for (const DataWindow& d : kDataWindows) {
    if (d.state != p.window_state || !receives(d.window, receiver)) continue;
    if (!pane(d.print).exists()) return;
    // In details mode the record on the window is being changed: a listing
    // now would move the core's current record under it.
    const Pane& data = pane(d.window);
    if (data.in_key_mode && !data.in_key_mode()) return;
    // The listing is offered for a company only, not for a group.
    if (d.state == kEnquiryState && !isCompanyRow()) return;
    p.window_substate = d.state;
    open_pane(d.print);
    return;
  }
}

void acceptKey(const ui::Window* receiver) {
  for (const DataWindow& d : kDataWindows) {
    const Pane& data = pane(d.window);
    if (!receives(d.window, receiver) || !data.accept) continue;
    // In details mode the key fields are not in use: F5 accepts nothing.
    if (data.in_key_mode && !data.in_key_mode()) return;
    data.accept();
    return;
  }
}

// Leaving the Systems Menu ends the program: hiding it ends the event loop.
void endProgram() {
  hide_pane(PaneId::systemsMenu);
}

void askToCommit() {
  ask("Commit changes to database ?", [](ui::Answer answer) {
    switch (answer) {
      case ui::Answer::yes: {
        const core::Outcome committed = frontend::commit();
        if (committed.ok()) {
          endProgram();
        } else {
          // Nothing is lost: the tables stay as they are and the user can
          // try again, or leave without committing.
          tell(committed.message);
        }
        break;
      }
      case ui::Answer::no:
        endProgram();
        break;
      default:
        break;
    }
  });
}

}  // namespace

int64_t state_of_lookup_kind(int64_t kind) {
  if (kind == 5) return kEnquiryState;
  if (kind >= 2 && kind <= 4) return kJournalState;
  return kChartState;
}

bool dispatch_event(const ui::KeyEvent& key, ui::Window* receiver) {
  // Escape closes no window; in the message window it is one of the keys
  // that close a message that only informs.
  if (key.key == ui::Key::escape) return receiver != &message_window().window();
  if (key.released) return false;
  if (key.key == ui::Key::F3) {
    printKey(receiver);
  } else if (key.key == ui::Key::F5) {
    acceptKey(receiver);
  }
  // F3 and F5 go on to the window as every other key does.
  return false;
}

void exit_window_cb() {
  PanelState& p = panel();
  switch (p.window_state) {
    case kSystemsMenuState:
      askToCommit();
      break;
    case kLedgerMenuState:
      hide_pane(PaneId::ledgerMenu);
      p.window_state = kSystemsMenuState;
      break;
    case kParamsState:
      if (p.window_substate == kParamsState) {
        hide_pane(PaneId::paramsPrint);
        p.window_substate = kNothingOpen;
      } else {
        hide_pane(PaneId::params);
        p.window_substate = 0;
        p.window_state = kSystemsMenuState;
      }
      break;
    case kChartState:
      if (p.window_substate == kChartState) {
        hide_pane(PaneId::chartPrint);
        p.window_substate = kLedgerWindowOpen;
      } else {
        // A group has no chart window of its own: its print window alone.
        hide_pane(frontend::groupIsCurrent() ? PaneId::chartPrint : PaneId::chart);
        p.window_substate = kNothingOpen;
        p.window_state = kLedgerMenuState;
      }
      break;
    case kJournalState:
      if (p.window_substate == kJournalState) {
        hide_pane(PaneId::journalPrint);
        p.window_substate = p.journal_over_enquiry ? kJournalOverEnquiry : kLedgerWindowOpen;
      } else if (p.window_substate == kJournalOverEnquiry) {
        hide_pane(PaneId::journal);
        p.journal_over_enquiry = false;
        // The enquiry runs again from its inputs, so that the entry's
        // changes show and the chart record is the enquired account again.
        if (pane(PaneId::enquiry).refresh) pane(PaneId::enquiry).refresh();
        p.window_substate = kLedgerWindowOpen;
        p.window_state = kEnquiryState;
      } else {
        hide_pane(PaneId::journal);
        p.window_substate = kNothingOpen;
        p.window_state = kLedgerMenuState;
      }
      break;
    case kEnquiryState:
      if (p.window_substate == kEnquiryState) {
        hide_pane(PaneId::listingPrint);
        p.window_substate = kLedgerWindowOpen;
      } else {
        hide_pane(PaneId::enquiry);
        p.window_substate = kNothingOpen;
        p.window_state = kLedgerMenuState;
      }
      break;
    case kReportsState:
      hide_pane(PaneId::reports);
      p.window_substate = kNothingOpen;
      p.window_state = kLedgerMenuState;
      break;
    case kLookupState:
      hide_pane(PaneId::lookup);
      p.window_state = state_of_lookup_kind(p.lookup_kind);
      break;
    default:
      // Before the Systems Menu is up nothing has the user.
      break;
  }
}

}  // namespace mq::panel
