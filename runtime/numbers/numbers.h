// The NUMBERS package: fixed-point decimal arithmetic on number items, with
// every result rounded half up into its target's places.
#ifndef RUNTIME_NUMBERS_NUMBERS_H_
#define RUNTIME_NUMBERS_NUMBERS_H_

#include <cstdint>

#include "runtime/common/item.h"

namespace mq {

// Number function codes.
namespace num {
inline constexpr int format = 0;
inline constexpr int add = 1;
inline constexpr int subtract = 2;
inline constexpr int multiply = 4;
inline constexpr int divide = 8;
inline constexpr int equals = 0x10;
}  // namespace num

// target := target op operand. Code 0 formats the target into the Word operand.
// A Word operand is allowed only with `equals` (text to number).
void _NUMBERS(int code, Operand target, Operand operand);

// Set when the last multiplication went through the decimal fallback.
extern bool b_BCD_Flag;

// Convenience forms for program code.
inline void numAdd(Number& t, Number& o, std::string_view pic = {}) {
  _NUMBERS(num::add, Operand(t), Operand(o, pic));
}
inline void numSubtract(Number& t, Number& o, std::string_view pic = {}) {
  _NUMBERS(num::subtract, Operand(t), Operand(o, pic));
}
inline void numMultiply(Number& t, Number& o, std::string_view pic = {}) {
  _NUMBERS(num::multiply, Operand(t), Operand(o, pic));
}
inline void numDivide(Number& t, Number& o, std::string_view pic = {}) {
  _NUMBERS(num::divide, Operand(t), Operand(o, pic));
}
inline void numEquals(Number& t, Number& o, std::string_view pic = {}) {
  _NUMBERS(num::equals, Operand(t), Operand(o, pic));
}
inline void numEquals(Number& t, const Slice& text) {
  _NUMBERS(num::equals, Operand(t), Operand(text));
}

}  // namespace mq

#endif  // RUNTIME_NUMBERS_NUMBERS_H_
