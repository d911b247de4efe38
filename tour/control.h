// The statements of the tour's program code that are not calls of a runtime
// package: integer statements on the counters, conditions of comparisons
// joined by AND and OR, and counted loops.
#ifndef TOUR_CONTROL_H_
#define TOUR_CONTROL_H_

#include <cstdint>
#include <functional>
#include <initializer_list>

#include "runtime/common/item.h"

namespace mq::tour {

// Integer statements: plain signed 64-bit arithmetic on an item's value. A
// result outside the 64-bit range, and a division by zero, are the range
// error; a quotient truncates toward zero.
void setInt(Number& target, int64_t value);
void addInt(Number& target, int64_t value);
void subtractInt(Number& target, int64_t value);
void multiplyInt(Number& target, int64_t value);
void divideInt(Number& target, int64_t value);

// One comparison of a condition; it calls _COMPARE_ITEMS and answers b_Result.
using Comparison = std::function<int64_t()>;
enum class Join { kOr, kAnd };
struct Term {
  Join join;
  Comparison compare;
};

// A condition evaluated strictly from left to right, with no precedence of AND
// over OR: the first comparison gives the result; an OR skips its comparison
// while the result is true, an AND while it is false; a comparison that runs
// replaces the result.
bool condition(const Comparison& first, std::initializer_list<Term> rest);

// The body of a counted loop answers false to leave the loop.
using LoopBody = std::function<bool()>;

// For counter, first, last, step: the counter starts at first and the first
// pass runs without a test. Counting upward (first below last) adds the step
// after every pass and ends once the counter is greater than last; counting
// downward subtracts it and ends once the counter is less than last; equal
// bounds run the body once. A loop that is left keeps the counter of the pass
// that left.
void forLoop(Number& counter, Number& first, Number& last, int64_t step, const LoopBody& body);

}  // namespace mq::tour

#endif  // TOUR_CONTROL_H_
