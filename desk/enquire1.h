// The account enquiry Enq1: the entries of one account between two dates
// with a running balance, for the company chosen on the main window or,
// through the consolidated lookup, for a group. A click on a line of a
// company's enquiry opens that entry in the journal; when the journal
// closes the enquiry is listed again, so that changes show at once.
#ifndef DESK_ENQUIRE1_H_
#define DESK_ENQUIRE1_H_

#include <cstdint>
#include <string>

#include "desk/calculator.h"
#include "desk/form_behaviour.h"
#include "ui/form.h"
#include "ui/widget.h"

namespace mq::desk {

// A running balance as the enquiry shows it: its magnitude grouped with two
// places, between brackets when it is negative and between blanks when not
// ("(1,234.00)", " 0.00 ").
std::string balanceText(int64_t hundredths);

class TEnq1 {
 public:
  static constexpr ui::Bounds kBounds{100, 100, 615, 640};

  void create();
  ui::Form& form() { return form_; }
  ui::Window& window() { return form_.window(); }

 private:
  void FormShow();
  void TRAN_LISTVIEW();
  void ListViewClick(int line);
  // One enquiry line (in B03_Record) as a row of the list.
  void addLine(bool group);
  ui::Form form_;
  FunctionKeys keys_;
  Calculator calc_;
};

}  // namespace mq::desk

#endif  // DESK_ENQUIRE1_H_
