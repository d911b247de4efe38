// The reports form: the period end checked by the core, the roll-up choice
// and the closing stock moved in, the statement printed and shown.
#include "desk/report1.h"

#include <string>

#include "core/contract.h"
#include "desk/form_behaviour.h"
#include "desk/messages.h"
#include "desk/print_flow.h"
#include "desk/unit0.h"
#include "frontend/fields.h"

namespace mq::desk {

namespace {

const ui::Place kRpt1[] = {
    {"eop_dd", ui::Kind::input, "End Of Period Date", 150, 15, 30, 24, {}, {.maxBytes = 2}},
    {"eop_mm",
     ui::Kind::input,
     "",
     185,
     15,
     30,
     24,
     {},
     {.maxBytes = 2, .name = "End Of Period Date"}},
    {"eop_ccyy",
     ui::Kind::input,
     "",
     220,
     15,
     50,
     24,
     {},
     {.maxBytes = 4, .name = "End Of Period Date"}},
    {"sub_Combo", ui::Kind::choice, "(S)ub or (C)ontrol Accounts", 220, 55, 50, 24},
    {"closing",
     ui::Kind::input,
     "Closing Stock",
     150,
     95,
     100,
     24,
     {},
     {.maxBytes = 10, .number = true}},
    {"bProfit", ui::Kind::button, "Profit/Loss", 10, 180, 95, 25},
    {"bTrading", ui::Kind::button, "Trading Statement", 110, 180, 125, 25},
    {"bBalance", ui::Kind::button, "Balance Sheet", 240, 180, 95, 25},
};

}  // namespace

void TRpt1::create() {
  form_.create(kBounds, "", {.modal = true}, kRpt1);
  form_.button("bProfit").onClick([this] { PRINT(core::kProfitAndLoss); });
  form_.button("bTrading").onClick([this] { PRINT(core::kTrading); });
  form_.button("bBalance").onClick([this] { PRINT(core::kBalanceSheet); });
  window().onShow([this] { FormShow(); });
}

void TRpt1::FormShow() {
  window().setTitle(companyCaption(" Print Reports"));
  form_.input("eop_dd").setValue("30");
  form_.input("eop_mm").setValue("06");
  form_.input("eop_ccyy").setValue(std::to_string(unit0().nFinancialYear));
  ui::Choice& sub = form_.choice("sub_Combo");
  sub.clear();
  sub.add("S");
  sub.add("C");
  sub.setValue(0);
  form_.input("closing").setValue("0.0");
}

void TRpt1::PRINT(int64_t option) {
  core::CoreState& s = core::state();
  frontend::putDate(s.w_Date, form_.input("eop_dd").value(), form_.input("eop_mm").value(),
                    form_.input("eop_ccyy").value());
  if (!mq_Call(TableNo::date, RequestCode::checkDate).ok()) {
    inform(frontend::words::kInvalidDate, kFormMessages);
    return;
  }
  ui::Choice& sub = form_.choice("sub_Combo");
  frontend::putText(s.w_Sub, sub.text(sub.value()));
  // The trading statement posts the closing stock as a journal entry: an
  // amount its value field cannot hold is refused here, not left out of
  // the statement. A blank closing stock is none.
  const std::string closing = form_.input("closing").value();
  if (option == core::kTrading && !frontend::isBlank(closing)) {
    if (!takeAmount(s.w_Closing, s.B02_Value, closing, "Closing Stock", kFormMessages)) return;
  } else {
    frontend::putText(s.w_Closing, closing);
  }
  const core::Outcome printed = printAndShow(window(), TableNo::statements, option, s.B04_PRINT);
  // printAndShow has shown the core's own message, when the core left one.
  if (printed.message.empty()) tellOutcome(printed, frontend::words::kStatements, kFormMessages);
}

}  // namespace mq::desk
