// The DECISIONS package: one comparison for numbers and Words whose outcome,
// b_Result, drives every IF and loop of program code.
#ifndef RUNTIME_DECISIONS_DECISIONS_H_
#define RUNTIME_DECISIONS_DECISIONS_H_

#include <cstdint>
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
// -1, 0 or 1: two Word slices, trailing blanks ignored, bytes signed.
int compareWords(const Slice& first, const Slice& second);
// The same comparison over plain texts.
int compareText(std::string_view first, std::string_view second);

}  // namespace mq

#endif  // RUNTIME_DECISIONS_DECISIONS_H_
