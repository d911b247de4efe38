// The print dialog Sys2 of the system parameters: the listing of the rows
// whose parameter number and parameter lie in two ranges, shown in the
// report display once written. It keeps its ranges between openings.
#ifndef DESK_SYSTEM2_H_
#define DESK_SYSTEM2_H_

#include "desk/print_flow.h"
#include "ui/widget.h"

namespace mq::desk {

class TSys2 : public PrintDialog {
 public:
  static constexpr ui::Bounds kBounds{150, 150, 400, 80};

  void create();

 private:
  void bPrintClick() override;
};

}  // namespace mq::desk

#endif  // DESK_SYSTEM2_H_
