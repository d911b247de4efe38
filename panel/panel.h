// ledgerpanel: what all of the panel's windows share. The program-wide
// state (which window has the user, the rows the windows show), the one
// bridge through which every window calls the core, and the small text
// helpers that move texts between the windows and the core's fields.
//
// The core's records and work items belong to the core (core/contract.h);
// the windows read and write them by name between calls. The panel owns
// only its widgets and the items below.
#ifndef PANEL_PANEL_H_
#define PANEL_PANEL_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/contract.h"

namespace mq::panel {

// ---- Which window has the user (window_state).
inline constexpr int64_t kNoWindow = 0;  // before start-up ends, or a failed load
inline constexpr int64_t kSystemsMenuState = 1;
inline constexpr int64_t kLedgerMenuState = 2;
inline constexpr int64_t kParamsState = 3;
inline constexpr int64_t kChartState = 4;
inline constexpr int64_t kJournalState = 5;
inline constexpr int64_t kEnquiryState = 6;
inline constexpr int64_t kReportsState = 7;
inline constexpr int64_t kLookupState = 99;

// What is open under it (window_substate): 0 or 1 nothing of the General
// Ledger menu, 2 a window opened from that menu, and the number of a data
// window's state while its print window is up. 6 together with state 5
// means that the General Journal was opened from the Account Enquiry.
inline constexpr int64_t kNothingOpen = 1;
inline constexpr int64_t kLedgerWindowOpen = 2;
inline constexpr int64_t kJournalOverEnquiry = 6;

// The row number that marks a new record in the data windows.
inline constexpr int64_t kNewRecord = 99999;

// The program's name: the title of its messages, which belong to no window
// of their own.
inline constexpr std::string_view kProgramName = "ledgerpanel";

// How messages and questions are shown.
enum class MessageMode {
  toolkit,  // the window layer's own dialogs, which wait for the answer
  window,   // the panel's own Yes/No/Cancel window, which answers later
};

// The program-wide items, alive for the whole process.
struct PanelState {
  // The financial year as given (or the one today falls in), its value,
  // and the Systems Menu's heading ("2025 System").
  std::string year_text;
  int64_t year_number = 0;
  std::string system_heading;

  int64_t window_state = kNoWindow;
  int64_t window_substate = 0;

  // The core row of the company shown on the Systems Menu.
  int64_t company_record_no = 0;
  // The row shown in the System Parameters, Chart of Accounts and General
  // Journal windows: 0 means that the next accept finds it from the key
  // fields, kNewRecord a new record.
  int64_t params_record_no = 0;
  int64_t chart_record_no = 0;
  int64_t journal_record_no = 0;
  // The account of the last accepted enquiry.
  int64_t enquiry_account_no = 0;
  // While the General Journal is up over the Account Enquiry (its print
  // window too): leaving the journal goes back to the enquiry.
  bool journal_over_enquiry = false;

  // The accounts flag of the chart requests of the chart window, the
  // account arrows and the look-up: 1 every account, 0 value accounts only.
  int64_t accounts_filter = 1;
  // The account arrows and the account look-up.
  int64_t lookup_kind = 0;
  int64_t lookup_start_account = 0;
  int64_t step_direction = 1;
  int64_t lookup_list_height = 375;

  MessageMode message_mode = MessageMode::toolkit;
};

PanelState& panel();
// Everything back as before start-up (tests start each case from here).
void resetPanelState();

// The items of every Debit/Credit choice and of the account-type choice.
inline constexpr const auto& debit_credit_codes = core::kSideCodes;
inline constexpr const auto& account_type_codes = core::kTypeCodes;

// Column widths of the panel's lists, in pixels. The enquiry's fill the
// 590 pixels of its list inside the frame and beside the scroll bar (the
// last column's width is that of its text), so that the widest balance
// still stands inside and the list never scrolls sideways.
inline constexpr std::array<int, 2> kJournalColumns = {85, 300};
inline constexpr std::array<int, 6> kEnquiryColumns = {80, 235, 80, 80, 15, 100};
inline constexpr std::array<int, 2> kChartColumns = {65, 300};
inline constexpr std::array<int, 3> kParamsColumns = {85, 65, 200};
inline constexpr std::array<int, 2> kLookupColumns = {65, 300};

// ---- The bridge to the core

// Every core request of the panel: the five values go to the core's entry
// unchanged and in this order. The answer is RETURN_CODE and the message
// the request left; the core's records hold the rest. A save or an enquiry
// refused because its table is full shows the core's message here, once
// for every window, and the program goes on.
core::Outcome call_core(core::TableNo table, core::RequestCode request, int64_t record = 0,
                        int64_t account = 0, int64_t accounts = 0);

// ---- Text helpers (typed texts go into the core's fields through
// frontend/fields.h: cut or padded to the field's width, numbers refused
// when their field cannot hold them, dates joined from their parts)

// True when every character is white space (blank, tab, line feed,
// vertical tab, form feed, carriage return), and for an empty text. Every
// required-field check uses it: the rule of both programs,
// frontend::isBlank.
bool is_blank(std::string_view text);

// A 10-character amount field of the core as display text: its leading
// zeros blanked (a point passed over), then a comma after positions 1 and 4
// where they hold a digit; empty when the field ends in a blank.
// "1234567.89" gives "1,234,567.89"; leading blanks stay.
std::string format_amount(std::string_view field);

}  // namespace mq::panel

#endif  // PANEL_PANEL_H_
