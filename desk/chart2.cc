// The chart's print dialog: the range checked, then the listing printed
// and shown.
#include "desk/chart2.h"

#include "core/contract.h"
#include "desk/form_behaviour.h"
#include "desk/messages.h"
#include "desk/print_flow.h"
#include "desk/unit0.h"

namespace mq::desk {

namespace {

// No key filter: what is not a whole number is refused at Print (but for a
// minus sign, which a number field never takes).
const ui::Place kCoa2[] = {
    {"start_acctno",
     ui::Kind::input,
     "Start Acct",
     90,
     10,
     60,
     24,
     {},
     {.maxBytes = 5, .number = true}},
    {"end_acctno",
     ui::Kind::input,
     "End Acct",
     90,
     45,
     60,
     24,
     {},
     {.maxBytes = 5, .number = true}},
    {"bPrint", ui::Kind::button, "Print", 200, 10, 75, 25},
};

}  // namespace

void TCoa2::create() {
  build(kBounds, "", kCoa2);
  form_.input("start_acctno").setValue("1");
  form_.input("end_acctno").setValue("99999");
}

void TCoa2::FormShow() {
  window().setTitle(companyCaption(" Print Chart Of Accounts"));
}

void TCoa2::bPrintClick() {
  core::CoreState& s = core::state();
  const std::optional<std::vector<int64_t>> range =
      wholeNumbers({{"start_acctno", "Start Acct"}, {"end_acctno", "End Acct"}});
  if (!range) return;
  const int64_t start = (*range)[0], end = (*range)[1];
  if (!inOrder(start, end, "End Parameter No cannot be less then Start Parameter No")) return;
  s.n_StartAcctNo.setValue(start);
  s.n_EndAcctNo.setValue(end);
  printAndShow(window(), TableNo::chart, 0, s.B01_PRINT);
}

}  // namespace mq::desk
