// The print dialog Sys2 of the system parameters: the listing of the rows
// whose parameter number and parameter lie in two ranges, shown in the
// report display once written. It keeps its ranges between openings.
#ifndef DESK_SYSTEM2_H_
#define DESK_SYSTEM2_H_

#include "ui/form.h"
#include "ui/widget.h"

namespace mq::desk {

class TSys2 {
 public:
  static constexpr ui::Bounds kBounds{150, 150, 400, 80};

  void create();
  ui::Form& form() { return form_; }
  ui::Window& window() { return form_.window(); }

 private:
  void bPrintClick();
  ui::Form form_;
};

}  // namespace mq::desk

#endif  // DESK_SYSTEM2_H_
