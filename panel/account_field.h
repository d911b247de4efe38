// The account fields of the panel's windows: a number input with two arrow
// buttons stacked at its right edge ("@-38>" the next account above
// "@-38<" the previous one), a "?" button that opens the account look-up
// (panel/lookup_window.h), and the account's name beside them.
//
// Each field has a code, which also says whether its arrows and look-up
// offer every account (the chart's two fields) or value accounts only
// (the journal's and the enquiry's): 41 the chart's key account, 42 the
// chart's control account, 51, 52 and 53 the journal's debit, credit and
// investment accounts, 61 the enquiry's account. The look-up knows the
// field by its kind: 1 the chart's control account, 2 to 4 the journal's
// three, 5 the enquiry's; the chart's key account has no look-up.
//
// A window builds the widgets of its fields (usually as rows of its form)
// and hands them to set_up_account_field once; the field it keeps must
// live as long as the window (a static of the window's file does).
#ifndef PANEL_ACCOUNT_FIELD_H_
#define PANEL_ACCOUNT_FIELD_H_

#include <cstdint>
#include <functional>

#include "ui/ui.h"

namespace mq::panel {

inline constexpr int64_t kChartKeyAccount = 41;
inline constexpr int64_t kChartControlAccount = 42;
inline constexpr int64_t kJournalDebitAccount = 51;
inline constexpr int64_t kJournalCreditAccount = 52;
inline constexpr int64_t kJournalInvestmentAccount = 53;
inline constexpr int64_t kEnquiryAccount = 61;

struct AccountField {
  int64_t code = 0;
  // The window the field is in (redrawn when the field changes).
  ui::Window* window = nullptr;
  ui::IntInput* number = nullptr;
  ui::Button* next = nullptr;
  ui::Button* previous = nullptr;
  ui::Button* lookup = nullptr;  // none for the chart's key account
  ui::Output* name = nullptr;
  // Finds the account whose name stands beside a number, into the core's
  // chart record; false when there is none. Unset: any account of the
  // current company.
  std::function<bool(int64_t number)> find = {};
};

// The accounts flag of a field's chart requests: 1 every account (the
// chart's fields), 0 value accounts only.
int64_t accounts_flag_of(int64_t code);
// The look-up kind of a field (1 to 5); 0 for a field without look-up.
int64_t lookup_kind_of(int64_t code);

// Lets the number take five digits and no sign, gives the arrows their
// symbols and the "?" its look (thin frame, white, blue label), makes the
// name output inactive, and connects the buttons: the arrows to
// account_step_cb, the "?" to lookup_open_cb.
void set_up_account_field(AccountField& field);

// Shows or hides the arrows and the "?" of a field (a group's enquiry has
// none).
void show_account_helpers(const AccountField& field, bool shown);

// The account in B01_Record shown in the field: its number, and its
// 30-character description beside it; the field's window redrawn.
void show_account(const AccountField& field);

// The name beside the field's number looked up again (the field's find):
// the 30-character description of that account, or empty when there is no
// such account. The core's chart record is left on the account found. The
// fields do it themselves each time the user leaves the number; a window
// does it where it puts a number into a field.
void show_name_of_number(const AccountField& field);

// The arrows: +1 the next qualifying account of the current company, -1
// the previous one. A field holding 0 shows the company's first qualifying
// account (either arrow). An account the company does not have, or a step
// beyond the first or last qualifying account, changes nothing.
void account_step_cb(const AccountField& field, int direction);

}  // namespace mq::panel

#endif  // PANEL_ACCOUNT_FIELD_H_
