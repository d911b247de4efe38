// The DECISIONS package: one comparison for numbers and Words whose outcome,
// b_Result, drives every IF and loop of program code.
#ifndef RUNTIME_DECISIONS_DECISIONS_H_
#define RUNTIME_DECISIONS_DECISIONS_H_

#include <cstdint>
#include <cstring>
#include <string_view>

#include "runtime/common/item.h"

namespace mq {

// Relation codes; bits combine and the outcome is true when any set bit matches.
inline constexpr int _EQ = 1;
inline constexpr int _NEQ = 2;
inline constexpr int _LT = 4;
inline constexpr int _NLT = 8;
inline constexpr int _GT = 0x10;
inline constexpr int _NGT = 0x20;
inline constexpr int _IN = 0x40;   // never true
inline constexpr int _NIN = 0x80;  // never true

// True when the outcome (-1 less, 0 equal, 1 greater) satisfies a set bit.
bool relationHolds(int relation, int outcome);

// The general comparison: sets b_Result (1 true, 0 false) and returns it.
// (Its historical name, _COMPARE, is the standard library's <compare> header
// guard, a macro, so the routine carries this one.)
int64_t _COMPARE_ITEMS(int relation, Operand first, Operand second);
// -1, 0 or 1: the two numbers aligned to a common scale.
int _COMPARE_NO(NumRef first, NumRef second);

// ---- The order of texts.
//
// Every text of the system (a Word, a date, a time, a description) is
// ordered one way, here: character by character as signed bytes, so that
// the bytes from 0x80 up come before every ASCII character, the first
// difference deciding, with trailing blanks never mattering ('AB' equals
// 'AB' followed by blanks; an all-blank text counts as one blank). Whatever
// orders texts, a comparison of program code, a date against the end of a
// period, a walk's look for the first entry before a date, asks compareText
// or DateBound; nothing else compares texts for order.

// Below 0, 0 or above 0 (-1, 0, 1) as the first text is less than, equal to
// or greater than the second.
int compareText(std::string_view first, std::string_view second);
// The same over two Word slices.
int compareWords(const Slice& first, const Slice& second);

// A bound that many texts (a period's first or last day, a date that a
// walk looks for entries before) are compared with, in the order of
// compareText. A date of ten characters without trailing blanks is
// compared with such a bound as two numbers, which is what makes a walk
// over thousands of entries' dates cheap; any other pair goes to
// compareText. The bound's text must outlive it.
class DateBound {
 public:
  explicit DateBound(std::string_view bound) : bound_(bound) {
    plain_ = isPlainDate(bound);
    if (plain_) {
      high_ = high(bound.data());
      low_ = low(bound.data());
    }
  }
  // Below 0, 0 or above 0 as compareText(date, bound).
  int compare(std::string_view date) const {
    if (!plain_ || !isPlainDate(date)) return compareText(date, bound_);
    const uint64_t h = high(date.data());
    if (h != high_) return h < high_ ? -1 : 1;
    const uint32_t l = low(date.data());
    return l == low_ ? 0 : l < low_ ? -1 : 1;
  }

 private:
  static constexpr size_t kDate = 10;
  static bool isPlainDate(std::string_view text) {
    return text.size() == kDate && text[kDate - 1] != ' ';
  }
  // The first eight and the last two characters as numbers whose order is
  // compareText's: each byte with its top bit turned over, so that the
  // unsigned order of the numbers is the signed order of the bytes.
  static uint64_t high(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return __builtin_bswap64(v) ^ 0x8080808080808080ULL;
  }
  static uint32_t low(const char* p) {
    uint16_t v;
    std::memcpy(&v, p + 8, 2);
    return static_cast<uint32_t>(__builtin_bswap16(v) ^ 0x8080U);
  }

  std::string_view bound_;
  bool plain_ = false;
  uint64_t high_ = 0;
  uint32_t low_ = 0;
};

}  // namespace mq

#endif  // RUNTIME_DECISIONS_DECISIONS_H_
