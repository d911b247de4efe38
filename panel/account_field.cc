// The account fields: their arrows and their "?".
#include "panel/account_field.h"

#include <string>

#include "core/contract.h"
#include "frontend/session.h"
#include "panel/lookup_window.h"
#include "panel/panel.h"

namespace mq::panel {

namespace {

using core::RequestCode;
using core::TableNo;

// The largest five-digit account number.
constexpr int64_t kHighestAccount = 99999;

}  // namespace

int64_t accounts_flag_of(int64_t code) {
  // Key and control account fields walk every account (1); all other fields walk value accounts
  // only (0).
  return code == kChartKeyAccount || code == kChartControlAccount ? 1 : 0;
}

int64_t lookup_kind_of(int64_t code) {
  // Each listed account field has its own kind; any other code gets 0.
  switch (code) {
    case kChartControlAccount:
      return 1;
    case kJournalDebitAccount:
      return 2;
    case kJournalCreditAccount:
      return 3;
    case kJournalInvestmentAccount:
      return 4;
    case kEnquiryAccount:
      return 5;
    default:
      return 0;
  }
}

void set_up_account_field(AccountField& field) {
  // An account number is five digits (B01_AcctNo "99999"), never negative.
  field.number->setRange(0, kHighestAccount);
  field.number->setMaxBytes(5);
  field.next->setSymbol("@-38>");
  field.previous->setSymbol("@-38<");
  // The callbacks keep this address, so the AccountField must outlive its buttons and its number
  // input.
  const AccountField* f = &field;
  field.next->onClick([f] { account_step_cb(*f, 1); });
  field.previous->onClick([f] { account_step_cb(*f, -1); });
  if (field.lookup) {
    field.lookup->setFrame(ui::Frame::thinUp);
    field.lookup->setColor(ui::Color::white());
    field.lookup->setLabelColor(ui::Color::blue());
    field.lookup->onClick([f] { lookup_open_cb(*f); });
  }
  // The name is only shown; it changes through show_account and show_name_of_number.
  field.name->deactivate();
  field.number->onLeave([f] { show_name_of_number(*f); });
}

void show_account_helpers(const AccountField& field, bool shown) {
  for (ui::Button* b : {field.next, field.previous, field.lookup}) {
    // A field may have no lookup button, and a null helper is skipped.
    if (b) shown ? b->show() : b->hide();
  }
}

void show_account(const AccountField& field) {
  const core::CoreState& s = core::state();
  // Shows the current account record, wherever the last walk or look-up left it.
  field.number->setValue(s.B01_AcctNo.value());
  field.name->setValue(s.B01_Description.view());
  if (field.window) field.window->redraw();
}

void show_name_of_number(const AccountField& field) {
  const int64_t number = field.number->value();
  std::string name;
  // Without its own find, the name comes from accountName over every account; with one, a positive
  // number that find accepts has its description read from the current account record.
  if (!field.find) {
    name = frontend::accountName(number);
  } else if (number > 0 && field.find(number)) {
    name = core::state().B01_Description.str();
  }
  field.name->setValue(name);
  if (field.window) field.window->redraw();
}

void account_step_cb(const AccountField& field, int direction) {
  PanelState& p = panel();
  // A direction of 0 or less steps back.
  p.step_direction = direction <= 0 ? -1 : 1;
  p.accounts_filter = accounts_flag_of(field.code);
  const int64_t shown = field.number->value();
  if (shown == 0) {
    // The company's first qualifying account; a company without one keeps
    // the field as it is.
    if (!call_core(TableNo::chart, RequestCode::start, 1, 0, p.accounts_filter).ok()) return;
  } else {
    // The shown account is found among every account first, so the step begins from it; an unknown
    // number, or a step that finds no account, leaves the field unchanged.
    if (core::mq_findAcct(shown, 1) == 0) return;
    if (!call_core(TableNo::chart, RequestCode::step, p.step_direction, 0, p.accounts_filter)
             .ok()) {
      return;
    }
  }
  show_account(field);
}

}  // namespace mq::panel
