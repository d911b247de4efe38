// The account look-up.
#include "panel/lookup_window.h"

#include <string>

#include "core/contract.h"
#include "frontend/session.h"
#include "panel/dispatch.h"
#include "panel/layout.h"
#include "panel/panel.h"
#include "panel/panes.h"

namespace mq::panel {

namespace {

using core::RequestCode;
using core::TableNo;

const ui::Place kLookup[] = {
    {"exit", ui::Kind::button, "Exit", 300, 5, 50, 20},
    {"acctNoHeading", ui::Kind::box, "Acct No", 5, 30, 65, 15},
    {"descriptionHeading", ui::Kind::box, "Description", 70, 30, 290, 15},
    {"listGroup", ui::Kind::group, "", 5, 50, 355, kLookupListHighest},
    {"list", ui::Kind::list, "", 5, 50, 355, kLookupListHighest, "listGroup"},
};

ui::Form form;
// The field whose "?" opened the look-up.
const AccountField* calling = nullptr;

ui::List& list() {
  return form.list("list");
}

// Where the look-up comes up: near the field it serves.
int topOfKind(int64_t kind) {
  // Kind 2 comes up at 250 and kind 3 at 280; every other kind comes up at 270. The left edge is
  // 270 for every kind.
  if (kind == 2) return 250;
  if (kind == 3) return 280;
  return 270;
}

}  // namespace

ui::Form& lookup_window() {
  return form;
}

void build_lookup_window() {
  // The build uses lookup_list_height as it stands at that time; fill_lookup_list sets the size
  // again on each fill.
  const int height = static_cast<int>(panel().lookup_list_height);
  form.create({60, 100, 365, height + 75}, "", {.doubleBuffered = true, .modal = true}, kLookup);
  title_window(form.window(), "Account Look-up", Of::company);
  form.window().onCloseBox(exit_window_cb);
  exit_button(form.button("exit"));
  set_up_heading(form.box("acctNoHeading"), ui::Align::center);
  set_up_heading(form.box("descriptionHeading"), ui::Align::left);
  const ui::Align aligns[] = {ui::Align::right, ui::Align::left};
  set_up_list(list(), kLookupColumns, aligns);
  on_pick_row(list(), lookup_pick_cb);
  pane(PaneId::lookup).window = &form.window();
}

void lookup_open_cb(const AccountField& field) {
  PanelState& p = panel();
  // Only the field's address is kept. The field must outlive the look-up until a pick, which
  // writes back through it.
  calling = &field;
  p.lookup_kind = lookup_kind_of(field.code);
  // The list starts at whatever number the field holds now.
  p.lookup_start_account = field.number->value();
  p.accounts_filter = accounts_flag_of(field.code);
  fill_lookup_list();
}

bool fill_lookup_list() {
  PanelState& p = panel();
  const core::CoreState& s = core::state();
  // The list and its height are reset on every fill, so a second look-up does not keep the first
  // one's lines.
  list().clear();
  p.lookup_list_height = 0;
  const int64_t qualifying =
      frontend::fillList(TableNo::chart, p.accounts_filter, [&](int64_t row) {
        // Accounts below the start number get no line.
        if (s.B01_AcctNo.value() < p.lookup_start_account) return;
        const std::string number = " " + std::to_string(s.B01_AcctNo.value());
        list().addRow({number, s.B01_Description.view()}, row);
        // Each line adds 15 until the height reaches 375, then the list scrolls. For example, 4
        // lines give 60, and 30 lines give 375.
        if (p.lookup_list_height < kLookupListHighest) p.lookup_list_height += kLookupLineHeight;
      });
  // The start found no qualifying account: there is nothing to look up.
  if (qualifying == 0) return false;

  const int height = static_cast<int>(p.lookup_list_height);
  // The window is 75 taller than the list: the list starts at 50, which leaves 25 below it.
  form.window().setBounds({270, topOfKind(p.lookup_kind), 365, height + 75});
  form.group("listGroup").setBounds({5, 50, 355, height});
  list().setBounds({5, 50, 355, height});
  list().showLine(1);
  // The look-up state is set before the window is shown.
  p.window_state = kLookupState;
  form.window().show();
  return true;
}

void lookup_pick_cb(int64_t row) {
  PanelState& p = panel();
  // The picked row is read from the chart with the same filter the list was filled with, before
  // the calling field is shown again.
  call_core(TableNo::chart, RequestCode::read, row, 0, p.accounts_filter);
  if (calling) show_account(*calling);
  // The state goes back to the one of the field's kind, taken from lookup_kind.
  p.window_state = state_of_lookup_kind(p.lookup_kind);
  form.window().hide();
}

}  // namespace mq::panel
