// The calculator panel of the journal and the enquiry: two operand edits
// (calc1, calc2), an operator button (calcWhat, "+" at first) and a result
// button (result, "0.00" at first).
//
// Each operand is the number its edit reads as, rounded to 2 places; a text
// that does not read cleanly as a number (empty, a lone ".", two points)
// counts as 0. Division happens only by a second operand above 0; else the
// result is "0.00". The result shows exactly 2 places.
//
// Keys, seen through the form's key preview at their release: any key
// released in calc2 recomputes; the keypad's * + - / anywhere on the form
// set the operator, recompute and put the focus into calc2 (their presses
// type nothing into the edit that has the focus); F1 moves the
// result into calc1, puts calc2 and the result back to "0.00" and focuses
// calc2, so that calculations chain.
#ifndef DESK_CALCULATOR_H_
#define DESK_CALCULATOR_H_

#include <string>
#include <string_view>

#include "desk/form_behaviour.h"
#include "ui/form.h"
#include "ui/widget.h"

namespace mq::desk {

// `first` `op` `second` as the result shows it ("3.75", "-8.00"); op is
// "+", "-", "*" or "/".
std::string calculate(std::string_view first, std::string_view op, std::string_view second);

class Calculator {
 public:
  // Takes the panel's widgets from the form by their names (calc1,
  // calcWhat, calc2, result), lets both edits take digits and the point,
  // and puts the panel at its first values.
  void bind(ui::Form& form);
  // The panel's keys on the form's function keys.
  void addKeys(FunctionKeys& keys);
  // The result of the operands and the operator now shown.
  void recompute();
  std::string result() const;

 private:
  void setOperator(std::string_view op);
  void chain();
  ui::Input* calc1_ = nullptr;
  ui::Button* calcWhat_ = nullptr;
  ui::Input* calc2_ = nullptr;
  ui::Button* result_ = nullptr;
};

}  // namespace mq::desk

#endif  // DESK_CALCULATOR_H_
