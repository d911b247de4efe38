// The reports form Rpt1: prints one of the three financial statements of
// the company or group chosen (profit and loss, trading statement, balance
// sheet) for a period end, and shows it in the report display once written.
// It keeps its period and choices until its next showing resets them.
#ifndef DESK_REPORT1_H_
#define DESK_REPORT1_H_

#include <cstdint>

#include "ui/form.h"
#include "ui/widget.h"

namespace mq::desk {

class TRpt1 {
 public:
  static constexpr ui::Bounds kBounds{100, 100, 340, 220};

  void create();
  ui::Form& form() { return form_; }
  ui::Window& window() { return form_.window(); }

 private:
  void FormShow();
  // Statement 1 profit and loss, 2 trading statement, 3 balance sheet.
  void PRINT(int64_t option);
  ui::Form form_;
};

}  // namespace mq::desk

#endif  // DESK_REPORT1_H_
