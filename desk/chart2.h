// The print dialog Coa2 of the chart of accounts: the chart listing of the
// company or group chosen, over a range of account numbers, shown in the
// report display once written. It keeps its range between openings.
#ifndef DESK_CHART2_H_
#define DESK_CHART2_H_

#include "desk/print_flow.h"
#include "ui/widget.h"

namespace mq::desk {

class TCoa2 : public PrintDialog {
 public:
  static constexpr ui::Bounds kBounds{150, 150, 295, 80};

  void create();

 private:
  void FormShow() override;
  void bPrintClick() override;
};

}  // namespace mq::desk

#endif  // DESK_CHART2_H_
