// The Systems Menu.
#include "panel/systems_menu.h"

#include "core/contract.h"
#include "frontend/session.h"
#include "panel/dispatch.h"
#include "panel/layout.h"
#include "panel/ledger_menu.h"
#include "panel/messages.h"
#include "panel/panel.h"
#include "panel/panes.h"

namespace mq::panel {

namespace {

using core::RequestCode;
using core::TableNo;

const ui::Place kSystemsMenu[] = {
    {"company", ui::Kind::intInput, "Company", 70, 10, 30, 20},
    {"next", ui::Kind::button, "", 100, 10, 13, 10},
    {"previous", ui::Kind::button, "", 100, 20, 13, 10},
    {"name", ui::Kind::output, "", 120, 10, 160, 20},
    {"frame", ui::Kind::box, "", 20, 50, 260, 150, {}, {}, ui::Frame::engraved},
    {"heading", ui::Kind::output, "", 25, 40, 80, 20, {}, {}, ui::Frame::flat},
    {"system", ui::Kind::radioButton, "SYSTEM", 35, 70, 70, 15},
    {"ledger", ui::Kind::radioButton, "General Ledger", 35, 110, 70, 15},
    {"assets", ui::Kind::radioButton, "Asset/Investment", 35, 130, 70, 15},
    {"exit", ui::Kind::button, "Exit", 110, 170, 50, 20, {}, {}, ui::Frame::thinUp},
};

// Company numbers are two digits (A01_Parameter "99").
constexpr int64_t kHighestCompany = 99;

ui::Form form;

void readShownCompany() {
  call_core(TableNo::parameters, RequestCode::read, panel().company_record_no);
}

}  // namespace

ui::Form& systems_menu() {
  return form;
}

void build_systems_menu() {
  form.create({20, 40, 300, 250}, "Systems Menu", {.doubleBuffered = true}, kSystemsMenu);
  form.window().onCloseBox(exit_window_cb);

  ui::Button& next = form.button("next");
  next.setSymbol("@-38>");
  next.onClick([] { company_step_cb(1); });
  ui::Button& previous = form.button("previous");
  previous.setSymbol("@-38<");
  previous.onClick([] { company_step_cb(-1); });
  form.output("name").deactivate();

  form.box("frame").setColor(kPanelGrey);
  form.output("heading").setColor(kPanelGrey);

  menu_entry(form.radioButton("system"), system_button_cb);
  menu_entry(form.radioButton("ledger"), ledger_button_cb);
  form.radioButton("ledger").setLabelColor(ui::Color::blue());
  // Asset management is not part of this program: the entry does nothing.
  menu_entry(form.radioButton("assets"), {});
  exit_button(form.button("exit"));

  pane(PaneId::systemsMenu).window = &form.window();
}

void open_systems_menu() {
  // The System Parameters window is offered once the program has it.
  form.radioButton("system").setActive(pane(PaneId::params).exists());
  form.output("heading").setValue(panel().system_heading);
  show_company();
  form.window().show();
}

void show_company() {
  const core::CoreState& s = core::state();
  panel().company_record_no = s.A01_Record_NO.value();
  form.intInput("company").setValue(s.A01_Parameter.value());
  form.output("name").setValue(s.A01_Description.view());
}

void company_step_cb(int step) {
  PanelState& p = panel();
  p.step_direction = step <= 0 ? -1 : 1;
  readShownCompany();
  if (!call_core(TableNo::parameters, RequestCode::step, p.step_direction).ok()) {
    // No row that way: the walk may have left a module row in the record.
    readShownCompany();
  }
  show_company();
}

void system_button_cb() {
  PanelState& p = panel();
  p.window_substate = kNothingOpen;
  p.window_state = kParamsState;
  open_pane(PaneId::params);
}

void ledger_button_cb() {
  PanelState& p = panel();
  readShownCompany();
  const int64_t typed = form.intInput("company").value();
  // A number the company field cannot hold names no company.
  const bool found = typed >= 0 && typed <= kHighestCompany && frontend::chooseCompany(typed);
  if (!found) {
    if (p.message_mode == MessageMode::window) {
      // On this menu the message window's Yes and No answer the question
      // of leaving; this message keeps to a dialog so that it never looks
      // like that question.
      tell_in_dialog("Unknown Comapny No - Press any key to continue");
    } else {
      tell("Unknown Comapny No");
    }
    return;
  }
  show_ledger_entries(!frontend::groupIsCurrent());
  p.window_substate = kNothingOpen;
  p.window_state = kLedgerMenuState;
  open_pane(PaneId::ledgerMenu);
}

}  // namespace mq::panel
