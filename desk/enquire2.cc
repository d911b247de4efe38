// The listing dialog: the account range, the dates and the three options.
#include "desk/enquire2.h"

#include "core/contract.h"
#include "desk/account_edit.h"
#include "desk/messages.h"
#include "desk/period.h"
#include "desk/print_flow.h"
#include "desk/unit0.h"
#include "frontend/fields.h"

namespace mq::desk {

namespace {

using ui::Kind;

// The account edits take five digits and the date parts two or four through digitEdit; the three
// Y/N choices start empty and are filled on each showing.
const ui::Place kEnq2[] = {
    {"lStartAcct", Kind::label, "Start Account", 10, 10, 110, 24},
    {"start_acctno", Kind::input, "", 125, 10, 60, 24, {}, digitEdit(5, "Start Account")},
    {"start_acctno_spinner", Kind::upDown, "", 185, 10, 16, 24},
    {"lEndAcct", Kind::label, "End Account", 270, 10, 100, 24},
    {"end_acctno", Kind::input, "", 375, 10, 60, 24, {}, digitEdit(5, "End Account")},
    {"end_acctno_spinner", Kind::upDown, "", 435, 10, 16, 24},
    {"lStartDate", Kind::label, "Start Date", 10, 40, 110, 24},
    {"start_dd", Kind::input, "", 125, 40, 30, 24, {}, digitEdit(2, "Start Date")},
    {"start_mm", Kind::input, "", 160, 40, 30, 24, {}, digitEdit(2, "Start Date")},
    {"start_ccyy", Kind::input, "", 195, 40, 50, 24, {}, digitEdit(4, "Start Date")},
    {"lEndDate", Kind::label, "End Date", 270, 40, 100, 24},
    {"end_dd", Kind::input, "", 375, 40, 30, 24, {}, digitEdit(2, "End Date")},
    {"end_mm", Kind::input, "", 410, 40, 30, 24, {}, digitEdit(2, "End Date")},
    {"end_ccyy", Kind::input, "", 445, 40, 50, 24, {}, digitEdit(4, "End Date")},
    {"lPrintTrans", Kind::label, "Print Transactions", 10, 75, 250, 24},
    {"printtrans_Combo", Kind::choice, "", 270, 75, 50, 24},
    {"lPrintZero", Kind::label, "Print Accounts with zero balance", 10, 105, 250, 24},
    {"printzero_Combo", Kind::choice, "", 270, 105, 50, 24},
    {"lPrintNewPage", Kind::label, "New page for each Account", 10, 135, 250, 24},
    {"printnewpage_Combo", Kind::choice, "", 270, 135, 50, 24},
    {"bPrint", Kind::button, "Print", 430, 165, 85, 25},
};

}  // namespace

// Both account edits get spinners but no description label (nullptr), so no account name is shown
// beside either number.
void TEnq2::create() {
  build(kBounds, "", kEnq2);
  plugAccountEdits(keys_,
                   {{5, &form_.input("start_acctno"), nullptr,
                     &form_.upDown("start_acctno_spinner"), "Start Account"},
                    {6, &form_.input("end_acctno"), nullptr, &form_.upDown("end_acctno_spinner"),
                     "End Account"}},
                   {});
  keys_.install(window());
}

void TEnq2::FormShow() {
  window().setTitle(companyCaption(" Print Accounts"));
  // Asking the chart to start leaves its first account as the current record, which is where the
  // start account is read from.
  mq_Call(TableNo::chart, RequestCode::start, 1);
  form_.input("start_acctno").setValue(std::to_string(core::state().B01_AcctNo.value()));
  form_.input("end_acctno").setValue("59999");
  showFinancialYear(form_);
  // fillYesNo clears each choice first, so showing the dialog again does not add the items twice
  // and resets every option to its default.
  fillYesNo(form_.choice("printtrans_Combo"), true);
  fillYesNo(form_.choice("printzero_Combo"), false);
  fillYesNo(form_.choice("printnewpage_Combo"), false);
}

// Checks run in order and each failure returns before printing: both accounts as whole numbers,
// then their order, then the period, and only then are the options stored and the listing printed.
void TEnq2::bPrintClick() {
  core::CoreState& s = core::state();
  const std::optional<std::vector<int64_t>> range =
      wholeNumbers({{"start_acctno", "Start Account"}, {"end_acctno", "End Account"}});
  if (!range) return;
  const int64_t start = (*range)[0], end = (*range)[1];
  // The range stays in the core even when it is refused.
  s.n_StartAcctNo.setValue(start);
  s.n_EndAcctNo.setValue(end);
  if (!inOrder(start, end, "End Parameter No cannot be less then Start Parameter No")) return;
  if (!putPeriodInOrder(form_)) return;
  // "N" transactions: the trial balance.
  frontend::putText(s.w_PrintTrans, yesNo(form_.choice("printtrans_Combo")));
  frontend::putText(s.w_PrintZero, yesNo(form_.choice("printzero_Combo")));
  frontend::putText(s.w_PrintNewPage, yesNo(form_.choice("printnewpage_Combo")));
  printAndShow(window(), TableNo::enquiry, 0, s.B03_PRINT);
}

}  // namespace mq::desk
