// The panel's program-wide state, its bridge to the core and its text
// helpers.
#include "panel/panel.h"

#include "frontend/fields.h"
#include "panel/messages.h"

namespace mq::panel {

PanelState& panel() {
  static PanelState state;
  return state;
}

void resetPanelState() {
  panel() = PanelState{};
}

namespace {

// The requests that add a row to a table or lines to the enquiry: the ones
// a full table refuses with code 1.
bool fillsATable(core::TableNo table, core::RequestCode request) {
  using core::RequestCode;
  using core::TableNo;
  switch (table) {
    case TableNo::parameters:
    case TableNo::chart:
    case TableNo::journal:
      return request == RequestCode::save;
    case TableNo::enquiry:
      return request == RequestCode::enquire || request == RequestCode::print;
    default:
      return false;
  }
}

}  // namespace

core::Outcome call_core(core::TableNo table, core::RequestCode request, int64_t record,
                        int64_t account, int64_t accounts) {
  core::Outcome outcome = core::request(table, request, record, account, accounts);
  if (outcome.code == core::code::rows::kTableFull && fillsATable(table, request) &&
      !outcome.message.empty()) {
    tell(outcome.message);
  }
  return outcome;
}

bool is_blank(std::string_view text) {
  return frontend::isBlank(text);
}

std::string format_amount(std::string_view field) {
  std::string f(field);
  for (char& c : f) {
    if (c == '0') {
      c = ' ';
    } else if (c != '.') {
      break;
    }
  }
  if (f.empty() || f.back() == ' ') return "";
  std::string shown;
  for (size_t i = 0; i < f.size(); i++) {
    shown += f[i];
    // Positions 1 and 4 are the millions and the thousands.
    if ((i == 0 || i == 3) && f[i] != ' ') shown += ',';
  }
  return shown;
}

}  // namespace mq::panel
