// The System Parameters window and its print window.
#include "panel/params_window.h"

#include <array>
#include <string>

#include "core/contract.h"
#include "frontend/fields.h"
#include "frontend/session.h"
#include "panel/dispatch.h"
#include "panel/layout.h"
#include "panel/messages.h"
#include "panel/panel.h"
#include "panel/panes.h"

namespace mq::panel {

namespace {

using core::RequestCode;
using core::TableNo;

// The twelve member inputs, "company01" to "company12", at x 125, 150 ...
constexpr std::array<std::string_view, core::kMemberPlaces> kMemberNames = {
    "company01", "company02", "company03", "company04", "company05", "company06",
    "company07", "company08", "company09", "company10", "company11", "company12"};

// An edit rule for the integer inputs: at most n characters, digits only. kDigits(2) takes "99"
// and refuses a third key, so each input's range set in build_params_window matches its width.
constexpr ui::Edit kDigits(int n) {
  return {.maxBytes = n, .filter = ui::KeyFilter::digits};
}

// The window's layout: the key group on top, the detail group with the description, the three tabs
// and the Cancel, Delete and Okay buttons, then the list group with its headings and footer. The
// names given here are the ones input(), number() and form.page() look up later, so a renamed
// place needs its lookups renamed too.
const ui::Place kParams[] = {
    {"keyGroup", ui::Kind::group, "", 0, 0, 625, 90},
    {"keyFrame", ui::Kind::box, "", 25, 10, 575, 70, "keyGroup", {}, ui::Frame::thinUp},
    {"parameterNo", ui::Kind::intInput, "Parameter No...:", 130, 20, 25, 20, "keyGroup",
     kDigits(2)},
    {"parameter", ui::Kind::intInput, "Parameter ...:", 130, 45, 25, 20, "keyGroup", kDigits(2)},
    {"exit", ui::Kind::button, "Exit", 535, 50, 50, 20, "keyGroup"},
    {"detailGroup", ui::Kind::group, "", 25, 90, 625, 190},
    {"detailFrame", ui::Kind::box, "", 25, 90, 575, 190, "detailGroup", {}, ui::Frame::up},
    {"description",
     ui::Kind::input,
     "Description..:",
     130,
     100,
     300,
     20,
     "detailGroup",
     {.maxBytes = 30}},
    {"tabs", ui::Kind::tabs, "", 35, 130, 555, 140, "detailGroup"},
    {"menuTab", ui::Kind::page, "Menu", 50, 155, 525, 175, "tabs"},
    {"menuName",
     ui::Kind::secretInput,
     "Menu Name..:",
     125,
     175,
     80,
     20,
     "menuTab",
     {.maxBytes = 8}},
    {"ledgerTab", ui::Kind::page, "General Ledger", 50, 155, 525, 175, "tabs"},
    {"lastReference",
     ui::Kind::input,
     "Last Reference..:",
     145,
     165,
     80,
     20,
     "ledgerTab",
     {.maxBytes = 10}},
    {"gstAccount", ui::Kind::intInput, "GST Account..:", 145, 190, 50, 20, "ledgerTab", kDigits(5)},
    {"startYear", ui::Kind::intInput, "Start Year..:", 145, 215, 40, 20, "ledgerTab", kDigits(4)},
    {"unitPrice",
     ui::Kind::input,
     "Unit Price..:",
     145,
     240,
     80,
     20,
     "ledgerTab",
     {.maxBytes = 9, .filter = ui::KeyFilter::digitsAndPoint}},
    {"companiesTab", ui::Kind::page, "Companies", 50, 155, 525, 175, "tabs"},
    {kMemberNames[0], ui::Kind::intInput, "Companies..:", 125, 175, 20, 20, "companiesTab",
     kDigits(2)},
    {kMemberNames[1], ui::Kind::intInput, "", 150, 175, 20, 20, "companiesTab", kDigits(2)},
    {kMemberNames[2], ui::Kind::intInput, "", 175, 175, 20, 20, "companiesTab", kDigits(2)},
    {kMemberNames[3], ui::Kind::intInput, "", 200, 175, 20, 20, "companiesTab", kDigits(2)},
    {kMemberNames[4], ui::Kind::intInput, "", 225, 175, 20, 20, "companiesTab", kDigits(2)},
    {kMemberNames[5], ui::Kind::intInput, "", 250, 175, 20, 20, "companiesTab", kDigits(2)},
    {kMemberNames[6], ui::Kind::intInput, "", 275, 175, 20, 20, "companiesTab", kDigits(2)},
    {kMemberNames[7], ui::Kind::intInput, "", 300, 175, 20, 20, "companiesTab", kDigits(2)},
    {kMemberNames[8], ui::Kind::intInput, "", 325, 175, 20, 20, "companiesTab", kDigits(2)},
    {kMemberNames[9], ui::Kind::intInput, "", 350, 175, 20, 20, "companiesTab", kDigits(2)},
    {kMemberNames[10], ui::Kind::intInput, "", 375, 175, 20, 20, "companiesTab", kDigits(2)},
    {kMemberNames[11], ui::Kind::intInput, "", 400, 175, 20, 20, "companiesTab", kDigits(2)},
    {"cancel", ui::Kind::button, "Cancel", 415, 240, 50, 20, "detailGroup", {}, ui::Frame::thinUp},
    {"delete", ui::Kind::button, "Delete", 470, 240, 50, 20, "detailGroup", {}, ui::Frame::thinUp},
    {"okay", ui::Kind::button, "Okay", 525, 240, 50, 20, "detailGroup", {}, ui::Frame::thinUp},
    {"listGroup", ui::Kind::group, "", 25, 280, 625, 300},
    {"numberHeading", ui::Kind::box, "Parameter No", 25, 290, 85, 15, "listGroup"},
    {"parameterHeading", ui::Kind::box, "Parameter", 110, 290, 70, 15, "listGroup"},
    {"descriptionHeading", ui::Kind::box, "Description", 180, 290, 425, 15, "listGroup"},
    {"list", ui::Kind::list, "", 25, 305, 575, 230, "listGroup"},
    {"footer", ui::Kind::box, "(F5) Accept; (F3) Print", 25, 545, 575, 25, "listGroup"},
};

// The print window's layout: the two ranges on two rows, with Print and Exit to their right. No
// place has a parent group.
const ui::Place kParamsPrint[] = {
    {"startParameterNo",
     ui::Kind::intInput,
     "Start Parameter No..:",
     135,
     15,
     20,
     20,
     {},
     kDigits(2)},
    {"endParameterNo", ui::Kind::intInput, "End Parameter No..:", 290, 15, 20, 20, {}, kDigits(2)},
    {"startParameter", ui::Kind::intInput, "Start Parameter..:", 135, 40, 20, 20, {}, kDigits(2)},
    {"endParameter", ui::Kind::intInput, "End Parameter..:", 290, 40, 20, 20, {}, kDigits(2)},
    {"print", ui::Kind::button, "Print", 335, 15, 50, 20},
    {"exit", ui::Kind::button, "Exit", 335, 40, 50, 20},
};

// One alignment per list column, three to match the three widths of kParamsColumns: both numbers
// right, the description left.
constexpr ui::Align kParamsAligns[] = {ui::Align::right, ui::Align::right, ui::Align::left};
// The highest parameter of a row, and the kinds of row a user keeps.
constexpr int64_t kHighestParameter = 99;

// The window, its print window and the key and detail groups that build_data_window returns. All
// three are built once and live for the whole process.
ui::Form form;
ui::Form printForm;
DataGroups groups;

// Each lookup goes by name in the main form only. The print window's inputs are reached through
// printForm directly.
ui::Input& input(std::string_view name) {
  return form.input(name);
}
ui::IntInput& number(std::string_view name) {
  return form.intInput(name);
}
ui::List& list() {
  return form.list("list");
}
// The kind comes from the core's record, not from the key input. windowIntoRecord and clearDetails
// therefore write the key into the record before any check that calls kind().
int64_t kind() {
  return core::state().A01_ParameterNo.value();
}

// The tab of each kind of row: 1 "Menu", 2 "General Ledger", 3 "Companies".
ui::Group* tabOf(int64_t rowKind) {
  // Any other kind gives nullptr, and params_details_mode then leaves the tabs as they stand.
  switch (rowKind) {
    case core::kModuleRow:
      return &form.page("menuTab");
    case core::kCompanyRow:
      return &form.page("ledgerTab");
    case core::kGroupRow:
      return &form.page("companiesTab");
    default:
      return nullptr;
  }
}

// Copies the core's current record into the detail inputs and leaves the key inputs alone. The row
// must already have been read, as params_accept does.
void showDetails() {
  const core::CoreState& s = core::state();
  input("description").setValue(s.A01_Description.view());
  // A password the core holds only in its stored form shows nothing.
  const std::string_view password = s.A01_Password.view();
  form.secretInput("menuName").setValue(is_blank(password) ? std::string_view() : password);
  input("lastReference").setValue(s.A01_LastReference.view());
  number("gstAccount").setValue(s.A01_GSTAccount.value());
  number("startYear").setValue(s.A01_StartYear.value());
  input("unitPrice").setValue(s.w_A01_UnitPrice.view());
  // Member input i shows member place i of the record. Both count core::kMemberPlaces.
  for (size_t i = 0; i < kMemberNames.size(); i++) {
    number(kMemberNames[i]).setValue(s.A01_Members[i]->value());
  }
}

// A new row: its key from the key inputs, every detail empty. A company
// row covers itself: its first member is its own number.
void clearDetails() {
  // The typed key goes into the record first, so kind() below reports the new row's kind.
  core::CoreState& s = core::state();
  s.A01_ParameterNo.setValue(number("parameterNo").value());
  s.A01_Parameter.setValue(number("parameter").value());
  for (const char* text : {"description", "lastReference", "unitPrice"}) input(text).setValue("");
  form.secretInput("menuName").setValue("");
  number("gstAccount").setValue(0);
  number("startYear").setValue(0);
  for (std::string_view member : kMemberNames) number(member).setValue(0);
  // A company row with parameter 7 starts with 7 in its first member input.
  if (kind() == core::kCompanyRow) number(kMemberNames[0]).setValue(s.A01_Parameter.value());
}

// The row whose key the key inputs hold, found as the rows are read in
// turn: its row number, or kNewRecord when no row has it.
int64_t rowOfKey(int64_t parameterNo, int64_t parameter) {
  // Reads rows 1 to 99 in turn, at most one core call each. The first failed read ends the search
  // as not found. The row number returned is the record's own A01_Record_NO. Each read replaces
  // the core's record, so after a miss it holds the last row read until clearDetails writes over
  // its key.
  const core::CoreState& s = core::state();
  for (int64_t row = 1; row <= kHighestParameter; row++) {
    if (!call_core(TableNo::parameters, RequestCode::read, row).ok()) return kNewRecord;
    if (s.A01_ParameterNo.value() == parameterNo && s.A01_Parameter.value() == parameter) {
      return s.A01_Record_NO.value();
    }
  }
  return kNewRecord;
}

// Every input of the window into the record, in the order of the checks;
// false at the first refusal, with its message.
bool windowIntoRecord() {
  // The fields are written as they pass, so those before a refusal stay changed in the record. The
  // window keeps every input as typed, so a second Okay writes them again.
  core::CoreState& s = core::state();
  // The key shown, whatever the record holds now.
  if (!number_into_field(number("parameterNo"), s.A01_ParameterNo) ||
      !number_into_field(number("parameter"), s.A01_Parameter)) {
    return false;
  }
  const std::string description = input("description").value();
  if (is_blank(description)) {
    tell(frontend::words::kEnterDescription);
    return false;
  }
  frontend::putText(s.A01_Description, description);

  const std::string menuName = form.secretInput("menuName").value();
  // Only a module row needs a menu name; other kinds store whatever was typed, a blank included.
  if (kind() == core::kModuleRow && is_blank(menuName)) {
    tell("Please enter a Menu Name");
    return false;
  }
  frontend::putText(s.A01_Password, menuName);

  const std::string lastReference = input("lastReference").value();
  if (kind() == core::kCompanyRow && is_blank(lastReference)) {
    tell("Please enter a Last Reference");
    return false;
  }
  frontend::putText(s.A01_LastReference, lastReference);

  if (!number_into_field(number("gstAccount"), s.A01_GSTAccount)) return false;
  // Start year 0 is refused only for a company row. The check reads the input itself, before
  // number_into_field.
  if (kind() == core::kCompanyRow && number("startYear").value() == 0) {
    tell("Please enter a Start Year");
    return false;
  }
  if (!number_into_field(number("startYear"), s.A01_StartYear)) return false;
  // The unit price text goes into both w_A01_UnitPrice and A01_UnitPrice through the amount
  // helper, which shows its own refusal.
  if (!amount_into_field(input("unitPrice"), s.w_A01_UnitPrice, s.A01_UnitPrice)) return false;
  for (size_t i = 0; i < kMemberNames.size(); i++) {
    if (!number_into_field(number(kMemberNames[i]), *s.A01_Members[i])) return false;
  }
  // Whatever was typed, a company row's first member is its own parameter, as in clearDetails.
  if (kind() == core::kCompanyRow) s.A01_Members[0]->setValue(s.A01_Parameter.value());
  return true;
}

// What a refused save or delete says, by its code; empty for none.
std::string_view refusalOf(int64_t code) {
  namespace p = core::code::parameters;
  // Maps the parameter table's refusal codes to their words. Any other code gives an empty view,
  // and afterChange then falls back to the core's message.
  switch (code) {
    case p::kCompanyHasAccounts:
      return frontend::words::kCompanyHasAccounts.text;
    case p::kCompanyInGroup:
      return "Company belong longs to consolidated group \n cannot be deleted";
    case p::kNoGSTAccount:
      return frontend::words::kInvalidGSTAccount.text;
    case p::kGroupMemberMissing:
      return "Invalid Company in Consolidated Group";
    case p::kGroupNumberTaken:
      return frontend::words::kGroupNumberTaken.text;
    default:
      return {};
  }
}

// The answer of a save or a delete: done, the list again and key mode;
// refused, the reason, and the window as it was.
void afterChange(const core::Outcome& outcome) {
  // The list is refilled, which also resets the key inputs to company row 1, and the window goes
  // back to key mode.
  if (outcome.ok()) {
    fill_params_list();
    params_key_mode();
    return;
  }
  // On a refusal the window stays in details mode with its inputs kept, so the user can correct
  // them and press Okay again.
  const std::string_view refusal = refusalOf(outcome.code);
  if (!refusal.empty()) {
    tell(refusal);
  } else if (outcome.code != core::code::rows::kTableFull && !outcome.message.empty()) {
    // A field the core's picture cannot hold (56) and the like; a full
    // table has been told by the bridge.
    tell(outcome.message);
  }
}

}  // namespace

ui::Form& params_window() {
  return form;
}

// The window stands at 40, 80 and is 625 x 580 and modal. Each range matches its input's width: 2
// digits give 99, 4 give 9999, 5 give 99999.
void build_params_window() {
  form.create({40, 80, 625, 580}, "", {.doubleBuffered = true, .modal = true}, kParams);
  title_window(form.window(), "System Parameters", Of::system);
  number("parameterNo").setRange(0, 99);
  number("parameter").setRange(0, kHighestParameter);
  number("gstAccount").setRange(0, 99999);
  number("startYear").setRange(0, 9999);
  for (std::string_view member : kMemberNames) number(member).setRange(0, 99);

  static constexpr DataWindow::Heading kHeadings[] = {{"numberHeading", ui::Align::center},
                                                      {"parameterHeading", ui::Align::center},
                                                      {"descriptionHeading", ui::Align::left}};
  // Picking a list row sets params_record_no to that row's number, so params_accept reads that row
  // instead of searching by key.
  groups = build_data_window(
      form, {PaneId::params, "keyGroup", "detailGroup", kHeadings, kParamsColumns, kParamsAligns,
             params_key_mode, params_delete_cb, params_okay_cb, [](int64_t row) {
               panel().params_record_no = row;
               if (params_accept()) params_details_mode();
             }});
}

// Filling the list comes first because it also sets the key inputs that key mode shows.
void open_params() {
  fill_params_list();
  params_key_mode();
  form.window().show();
}

// readRows leaves each row's values in the core's record for the callback. The row number kept
// with each list entry is what the pick callback later receives. The leading blanks pad the number
// and the description away from their column edges.
void fill_params_list() {
  const core::CoreState& s = core::state();
  list().clear();
  frontend::readRows(TableNo::parameters, [&](int64_t) {
    const std::string parameterNo = " " + std::to_string(s.A01_ParameterNo.value());
    const std::string parameter = std::to_string(s.A01_Parameter.value());
    const std::string description = " " + std::string(s.A01_Description.view());
    list().addRow({parameterNo, parameter, description}, s.A01_Record_NO.value());
  });
  // Reading row 1 leaves the core's record on the first row rather than on the last one the loop
  // read. The key inputs then offer company row 1 for the next F5.
  call_core(TableNo::parameters, RequestCode::read, 1);
  number("parameterNo").setValue(core::kCompanyRow);
  number("parameter").setValue(1);
  form.window().redraw();
}

void params_key_mode() {
  groups.key_mode();
}

// A new record is one whose row is kNewRecord. Only the tab of the record's kind stays active and
// is selected: a module row (1) shows Menu, a group row (3) Companies.
void params_details_mode() {
  groups.details_mode(panel().params_record_no == kNewRecord);
  if (ui::Group* shown = tabOf(kind())) {
    for (int64_t k : {core::kModuleRow, core::kCompanyRow, core::kGroupRow}) {
      tabOf(k)->setActive(tabOf(k) == shown);
    }
    form.tabs("tabs").select(*shown);
  }
  input("description").setInsertionPoint(0);
}

bool params_in_key_mode() {
  return groups.in_key_mode();
}

// There are two paths. A row picked from the list (a nonzero row) is read and its key copied into
// the key inputs. On F5 (row 0) the typed key is checked and searched for. Key 4 gets "ParameterNo
// must be 1,2 or 3"; key 2, 0 gets the parameter message. A key not found leaves kNewRecord and
// cleared details. Only these two checks return false.
bool params_accept() {
  PanelState& p = panel();
  const core::CoreState& s = core::state();
  if (p.params_record_no != 0) {
    call_core(TableNo::parameters, RequestCode::read, p.params_record_no);
    number("parameterNo").setValue(s.A01_ParameterNo.value());
    number("parameter").setValue(s.A01_Parameter.value());
  } else {
    const int64_t parameterNo = number("parameterNo").value();
    const int64_t parameter = number("parameter").value();
    if (parameterNo < core::kModuleRow || parameterNo > core::kGroupRow) {
      tell("ParameterNo must be 1,2 or 3");
      return false;
    }
    if (parameter < 1 || parameter > kHighestParameter) {
      tell("Parameter must be between 1 and 99");
      return false;
    }
    p.params_record_no = rowOfKey(parameterNo, parameter);
    if (p.params_record_no == kNewRecord) {
      clearDetails();
      return true;
    }
  }
  showDetails();
  return true;
}

// Zeroing the row makes params_accept search by the typed key rather than reuse the row shown.
void params_f5() {
  panel().params_record_no = 0;
  if (params_accept()) params_details_mode();
}

// A new record is saved as row 0; a known one under its own row. Row 99999 sends 0, row 12 sends
// 12.
void params_okay_cb() {
  if (!windowIntoRecord()) return;
  const int64_t row = panel().params_record_no;
  afterChange(call_core(TableNo::parameters, RequestCode::save, row == kNewRecord ? 0 : row));
}

// The row sent is the one params_accept settled on, unchanged.
void params_delete_cb() {
  afterChange(call_core(TableNo::parameters, RequestCode::remove, panel().params_record_no));
}

// ---- The print window

ui::Form& params_print_window() {
  return printForm;
}

// The print window stands at 60, 100 and is 400 x 80. It gets its close box, Exit and pane here,
// because it does not go through build_data_window.
void build_params_print_window() {
  printForm.create({60, 100, 400, 80}, "", {.doubleBuffered = true, .modal = true}, kParamsPrint);
  title_window(printForm.window(), "Print System Parameters", Of::system);
  printForm.window().onCloseBox(exit_window_cb);
  for (const char* n : {"startParameterNo", "endParameterNo", "startParameter", "endParameter"}) {
    printForm.intInput(n).setRange(0, 99);
  }
  printForm.button("print").onClick(params_print_cb);
  exit_button(printForm.button("exit"));
  pane(PaneId::paramsPrint).window = &printForm.window();
}

void open_params_print() {
  // The kinds of row a user keeps: module, company and group rows (kind
  // 99 is a deleted row's).
  printForm.intInput("startParameterNo").setValue(core::kModuleRow);
  // The defaults cover parameter numbers 1 to 3 and parameters 1 to 99.
  printForm.intInput("endParameterNo").setValue(core::kGroupRow);
  printForm.intInput("startParameter").setValue(1);
  printForm.intInput("endParameter").setValue(kHighestParameter);
  printForm.window().show();
}

// The four bounds go into the core's n_ fields; a refusal from number_into_field stops there with
// its own message. An end below its start is refused: start 3 with end 1 fails.
void params_print_cb() {
  core::CoreState& s = core::state();
  if (!number_into_field(printForm.intInput("startParameterNo"), s.n_StartParmNo) ||
      !number_into_field(printForm.intInput("endParameterNo"), s.n_EndParmNo) ||
      !number_into_field(printForm.intInput("startParameter"), s.n_StartParm) ||
      !number_into_field(printForm.intInput("endParameter"), s.n_EndParm)) {
    return;
  }
  if (s.n_EndParmNo.value() < s.n_StartParmNo.value() ||
      s.n_EndParm.value() < s.n_StartParm.value()) {
    tell("Invalid selection criteria");
    return;
  }
  // The print request takes no row; the core reads the ranges from the n_ fields.
  const core::Outcome printed = call_core(TableNo::parameters, RequestCode::print);
  if (!printed.ok()) {
    // A failed print keeps the window up. It shows the core's message when there is one; a full
    // table has already been told by the bridge.
    if (!printed.message.empty()) tell(printed.message);
    return;
  }
  PanelState& p = panel();
  // The states are set back to the parameters window with nothing open before the print window
  // hides, returning the user to the window beneath it.
  p.window_substate = kNothingOpen;
  p.window_state = kParamsState;
  printForm.window().hide();
}

}  // namespace mq::panel
