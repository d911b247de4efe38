// The journal's print dialog Jrn2: the journal listing of the company's
// entries in a date range, of one reference only when one is typed, in
// full or short, shown in the report display once written.
#ifndef DESK_JOURNAL2_H_
#define DESK_JOURNAL2_H_

#include "desk/print_flow.h"
#include "ui/widget.h"

namespace mq::desk {

class TJrn2 : public PrintDialog {
 public:
  static constexpr ui::Bounds kBounds{150, 150, 330, 140};

  void create();

 private:
  // The dates open on the financial year; the reference keeps what it held.
  void FormShow() override;
  void bPrintClick() override;
};

}  // namespace mq::desk

#endif  // DESK_JOURNAL2_H_
