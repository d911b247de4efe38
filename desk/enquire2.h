// The listing dialog Enq2: the account listing or the trial balance of the
// company's value accounts in a range, over a date range, shown in the
// report display once written.
#ifndef DESK_ENQUIRE2_H_
#define DESK_ENQUIRE2_H_

#include "desk/form_behaviour.h"
#include "desk/print_flow.h"
#include "ui/widget.h"

namespace mq::desk {

class TEnq2 : public PrintDialog {
 public:
  static constexpr ui::Bounds kBounds{150, 150, 530, 200};

  void create();

 private:
  // Opens on the company's first account to 59999 over the financial year,
  // with transactions, without zero balances and without new pages.
  void FormShow() override;
  void bPrintClick() override;
  FunctionKeys keys_;
};

}  // namespace mq::desk

#endif  // DESK_ENQUIRE2_H_
