// Integer statements, AND/OR conditions and counted loops of the tour.
#include "tour/control.h"

#include "runtime/common/common.h"
#include "runtime/decisions/decisions.h"

namespace mq::tour {

void setInt(Number& target, int64_t value) {
  target.setValue(value);
}

void addInt(Number& target, int64_t value) {
  target.setValue(checkedAdd(target.value(), value));
}

void subtractInt(Number& target, int64_t value) {
  target.setValue(checkedSub(target.value(), value));
}

void multiplyInt(Number& target, int64_t value) {
  target.setValue(checkedMul(target.value(), value));
}

void divideInt(Number& target, int64_t value) {
  // The one quotient that leaves the range (-2^63 / -1) and a zero divisor
  // are refused like every other result that cannot be held.
  if (value == 0 || (value == -1 && target.value() == INT64_MIN)) _SYSERROR(msg::err02);
  target.setValue(target.value() / value);
}

bool condition(const Comparison& first, std::initializer_list<Term> rest) {
  bool result = first() != 0;
  for (const Term& term : rest) {
    if (term.join == Join::kOr && result) continue;
    if (term.join == Join::kAnd && !result) continue;
    result = term.compare() != 0;
  }
  return result;
}

void forLoop(Number& counter, Number& first, Number& last, int64_t step, const LoopBody& body) {
  setInt(counter, first.value());
  const bool upward = _COMPARE_ITEMS(_LT, Operand(first), Operand(last)) != 0;
  const bool downward = !upward && _COMPARE_ITEMS(_GT, Operand(first), Operand(last)) != 0;
  while (true) {
    if (!body()) return;
    if (upward) {
      addInt(counter, step);
      if (_COMPARE_ITEMS(_GT, Operand(counter), Operand(last))) return;
    } else if (downward) {
      subtractInt(counter, step);
      if (_COMPARE_ITEMS(_LT, Operand(counter), Operand(last))) return;
    } else {
      return;
    }
  }
}

}  // namespace mq::tour
