// Fixed-point decimal arithmetic. Every operation copies its target and
// operand into the work items Result and Operand, brings them to a common
// scale, works on the copies and stores Result back rounded half up.
#include "runtime/numbers/numbers.h"

#include <cstdint>

#include "runtime/common/common.h"
#include "runtime/common/picture.h"

namespace mq {

// Cleared at the start of every operation by _INITIAL and set by _ALIGN or _BCD_Mult; while set,
// _ROUND stores the result without rounding.
bool b_BCD_Flag = false;

namespace {

// The largest signed 64-bit value, as a 128-bit number, so that scale products and quotients can
// be checked before they are narrowed.
constexpr u128 kMax63 = static_cast<u128>(INT64_MAX);

// The work items: a copy of the header and value of target and operand.
struct Work {
  ItemHeader header;
  int64_t value = 0;
};
namespace work {
// Shared by _INITIAL, _ALIGN, the operation and _ROUND, so one operation's steps must run in that
// order, with no other operation in between.
Work Result;
Work Operand;
}  // namespace work

// Subtracting from zero in unsigned arithmetic gives INT64_MIN its magnitude 2^63 without signed
// overflow.
uint64_t magnitude(int64_t v) {
  return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

int64_t signedFrom(uint64_t mag, bool negative) {
  // A magnitude above INT64_MAX fails with err02, so -2^63 is never produced.
  if (mag > static_cast<uint64_t>(INT64_MAX)) _SYSERROR(msg::err02);
  return negative ? -static_cast<int64_t>(mag) : static_cast<int64_t>(mag);
}

void _ALIGN(int code) {
  // Division keeps both scales; _DIVIDE carries the operand's places into the quotient instead.
  if (code == num::divide) return;
  if (code == num::multiply) {
    u128 product = static_cast<u128>(static_cast<uint64_t>(work::Result.header.Scale)) *
                   static_cast<uint64_t>(work::Operand.header.Scale);
    // When the product of the scales passes 63 bits, Result keeps its own scale and the flag sends
    // the multiplication to _BCD_Mult.
    if (product > kMax63) {
      b_BCD_Flag = true;
    } else {
      // Example: scale 100 (2 places) times scale 10 (1 place) gives scale 1000 with 3 places.
      work::Result.header.Scale = static_cast<int64_t>(product);
      work::Result.header.NoOfPlaces =
          static_cast<uint8_t>(work::Result.header.NoOfPlaces + work::Operand.header.NoOfPlaces);
    }
    return;
  }
  if (work::Result.header.Scale == work::Operand.header.Scale) return;
  Work& smaller =
      work::Result.header.Scale < work::Operand.header.Scale ? work::Result : work::Operand;
  const Work& larger = &smaller == &work::Result ? work::Operand : work::Result;
  // The smaller-scale side is raised to the larger one. For example, 1.5 at scale 10 (value 15)
  // against scale 1000 gives a ratio of 100, so the value becomes 1500. A zero scale counts as 1.
  int64_t ratio = larger.header.Scale / (smaller.header.Scale == 0 ? 1 : smaller.header.Scale);
  smaller.value = checkedMul(smaller.value, ratio);
  smaller.header.Scale = larger.header.Scale;
  smaller.header.NoOfPlaces = larger.header.NoOfPlaces;
}

void _INITIAL(int code, Number& target, Number& operand, std::string_view overridePic) {
  // Either value at INT64_MIN fails with err05 before any work is done.
  if (target.value() == INT64_MIN || operand.value() == INT64_MIN) _SYSERROR(msg::err05);
  b_BCD_Flag = false;
  // NoOfDigits 0 means the header has not yet been taken from the picture; the operand's override
  // picture is used when one is given.
  if (target.header.NoOfDigits == 0) _GETSCALE(target, target.picture());
  work::Result.header = target.header;
  work::Result.value = target.value();
  if (operand.header.NoOfDigits == 0)
    _GETSCALE(operand, overridePic.empty() ? operand.picture() : overridePic);
  work::Operand.header = operand.header;
  work::Operand.value = operand.value();
  _ALIGN(code);
}

// The decimal fallback for products beyond 63 bits: digit by digit, keeping
// at most one digit more than the target's picture holds.
void _BCD_Mult() {
  b_BCD_Flag = true;
  uint8_t product[48] = {};
  uint8_t digitsA[20];
  int na = 0;
  // The digits are stored lowest first.
  for (uint64_t m = magnitude(work::Result.value); m != 0; m /= 10) digitsA[na++] = m % 10;
  int column = 0;
  for (uint64_t m = magnitude(work::Operand.value); m != 0; m /= 10, ++column) {
    unsigned multiplier = m % 10;
    unsigned carry = 0;
    for (int i = 0; i < na; ++i) {
      unsigned v = product[column + i] + digitsA[i] * multiplier + carry;
      product[column + i] = v % 10;
      carry = v / 10;
    }
    // The last carry goes into the column after the highest multiplicand digit.
    int k = column + na;
    while (carry != 0 && k < 48) {
      unsigned v = product[k] + carry;
      product[k] = v % 10;
      carry = v / 10;
      ++k;
    }
  }
  // Dropping the operand's places brings the value back to the target's own places. Example: 12
  // times 34, with 1 operand place, gives 408; the dropped 8 rounds up, so the result is 41.
  int dropped = work::Operand.header.NoOfPlaces;
  bool roundUp = dropped > 0 && product[dropped - 1] >= 5;
  if (roundUp) {
    for (int k = dropped; k < 48; ++k) {
      if (++product[k] < 10) break;
      product[k] = 0;
    }
  }
  // Keeping one digit more than the picture holds, and at most 19, keeps the value within a
  // uint64_t.
  int keep = work::Result.header.NoOfDigits + 1;
  if (keep > 19) keep = 19;
  uint64_t value = 0;
  for (int i = keep - 1; i >= 0; --i) {
    int idx = dropped + i;
    value = value * 10 + (idx < 48 ? product[idx] : 0);
  }
  // Nineteen digits can pass the signed range; a multiplication never fails,
  // so the highest digit goes the way of the others that did not fit.
  if (value > static_cast<uint64_t>(INT64_MAX)) value %= 1000000000000000000ULL;
  bool negative = (work::Result.value < 0) != (work::Operand.value < 0);
  work::Result.value = signedFrom(value, negative);
}

void _MULTIPLY() {
  bool negative = (work::Result.value < 0) != (work::Operand.value < 0);
  u128 product = static_cast<u128>(magnitude(work::Result.value)) * magnitude(work::Operand.value);
  // A flag already set by _ALIGN also forces the decimal fallback.
  if (b_BCD_Flag || product > kMax63) {
    _BCD_Mult();
    return;
  }
  work::Result.value = signedFrom(static_cast<uint64_t>(product), negative);
}

void _DIVIDE() {
  uint64_t divisor = magnitude(work::Operand.value);
  if (divisor == 0) _SYSERROR(msg::err02);
  bool negative = (work::Result.value < 0) != (work::Operand.value < 0);
  uint64_t dividend = magnitude(work::Result.value);
  u128 quotient = dividend / divisor;
  u128 rem = dividend % divisor;
  // One extra quotient digit per operand place keeps the quotient at Result's scale. Example: 7.5
  // / 2.0 is 75 / 20, which gives 3 remainder 15, then 37 remainder 10; the next digit, 5, rounds
  // this up to 38, that is 3.8.
  for (int i = 0; i < work::Operand.header.NoOfPlaces; ++i) {
    rem *= 10;
    quotient = quotient * 10 + rem / divisor;
    rem %= divisor;
    if (quotient > kMax63) _SYSERROR(msg::err02);
  }
  rem *= 10;
  if (rem / divisor >= 5) ++quotient;
  if (quotient > kMax63) _SYSERROR(msg::err02);
  work::Result.value = signedFrom(static_cast<uint64_t>(quotient), negative);
}

void _ROUND(int code, Number& target) {
  if (code == num::divide || b_BCD_Flag) {
    target.setValue(work::Result.value);
    return;
  }
  // Example: 12.345 (value 12345, 3 places) into 1 place gives extra 2. The first dropped digit is
  // 4, so the result is 123, that is 12.3. Working on the magnitude rounds negatives away from
  // zero.
  int extra = work::Result.header.NoOfPlaces - target.header.NoOfPlaces;
  if (extra <= 0) {
    target.setValue(work::Result.value);
    return;
  }
  bool negative = work::Result.value < 0;
  uint64_t mag = magnitude(work::Result.value);
  uint64_t divisor = 1;
  for (int i = 1; i < extra; ++i) divisor *= 10;
  // The first dropped digit decides: 5 or more rounds away from zero.
  uint64_t firstDropped = (mag / divisor) % 10;
  mag = mag / divisor / 10;
  if (firstDropped >= 5) ++mag;
  target.setValue(signedFrom(mag, negative));
}

}  // namespace

void _NUMBERS(int code, Operand target, Operand operand) {
  // Formatting writes the target's text into the operand's Word from operand.start.
  if (code == num::format) {
    Word& dst = operand.word();
    _TOALPHA(target.number(), target.picture, dst, operand.start);
    return;
  }
  if (!target.item->isNumber()) _SYSERROR(msg::err03);
  Number& t = target.number();
  // A non-number operand is accepted only as a Word with equals, and is then parsed into the
  // target.
  if (!operand.item->isNumber()) {
    if (code != num::equals || !operand.item->isWord()) _SYSERROR(msg::err04);
    _FROMALPHA(t, Slice(operand.word(), operand.start, operand.count));
    return;
  }
  if (!t.hasPicture()) _SYSERROR(msg::err06);
  Number& o = operand.number();
  _INITIAL(code, t, o, operand.picture);
  switch (code) {
    case num::equals:
      work::Result.value = work::Operand.value;
      break;
    case num::add:
      work::Result.value = checkedAdd(work::Result.value, work::Operand.value);
      break;
    case num::subtract:
      work::Result.value = checkedSub(work::Result.value, work::Operand.value);
      break;
    case num::multiply:
      _MULTIPLY();
      break;
    case num::divide:
      _DIVIDE();
      break;
    // An unknown code returns without storing anything.
    default:
      return;
  }
  _ROUND(code, t);
}

}  // namespace mq
