// Comparisons of numbers and of Words.
#include "runtime/decisions/decisions.h"

#include "runtime/common/common.h"
#include "runtime/common/picture.h"

namespace mq {
namespace {

struct Aligned {
  int64_t value;
  int64_t scale;
};

// An override picture in the reference takes the place of the item's own picture, and the scale is
// read from the item's header after _GETSCALE.
Aligned scaled(NumRef r) {
  Number& n = *r.number;
  _GETSCALE(n, r.picture.empty() ? n.picture() : r.picture);
  return Aligned{n.value(), n.header.Scale};
}

// The last position that is not a blank; an all-blank slice counts as its
// first character alone.
size_t significantLength(std::string_view s) {
  // For example, "AB  " has length 2, "   " has length 1 and "" has length 0.
  size_t end = s.find_last_not_of(' ');
  if (end == std::string_view::npos) return s.empty() ? 0 : 1;
  return end + 1;
}

}  // namespace

// Equal satisfies _EQ, _NLT and _NGT, greater satisfies _GT, _NEQ and _NLT, and less satisfies
// _LT, _NEQ and _NGT. _IN and _NIN are never in these sets. For example, _LT|_EQ with outcome 0
// holds.
bool relationHolds(int relation, int outcome) {
  int satisfied = outcome == 0  ? (_EQ | _NLT | _NGT)
                  : outcome > 0 ? (_GT | _NEQ | _NLT)
                                : (_LT | _NEQ | _NGT);
  return (relation & satisfied) != 0;
}

// The value with the smaller scale is multiplied by the ratio of the scales, and a scale of 0 is
// taken as 1 in the division. For example, 1.5 held as 15 with scale 10 against 1.50 held as 150
// with scale 100 becomes 150 against 150, which is equal.
int _COMPARE_NO(NumRef first, NumRef second) {
  Aligned a = scaled(first);
  Aligned b = scaled(second);
  if (a.scale < b.scale) {
    a.value = checkedMul(a.value, b.scale / (a.scale == 0 ? 1 : a.scale));
  } else if (b.scale < a.scale) {
    b.value = checkedMul(b.value, a.scale / (b.scale == 0 ? 1 : b.scale));
  }
  return a.value < b.value ? -1 : a.value > b.value ? 1 : 0;
}

int compareWords(const Slice& first, const Slice& second) {
  return compareText(sliceText(first), sliceText(second));
}

int compareText(std::string_view a, std::string_view b) {
  size_t la = significantLength(a);
  size_t lb = significantLength(b);
  size_t n = la < lb ? la : lb;
  for (size_t i = 0; i < n; ++i) {
    auto ca = static_cast<signed char>(a[i]);
    auto cb = static_cast<signed char>(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // When the common part matches, the shorter significant text is the smaller: "AB" against "ABC"
  // gives -1.
  return la == lb ? 0 : la < lb ? -1 : 1;
}

int64_t _COMPARE_ITEMS(int relation, Operand first, Operand second) {
  int outcome;
  if (first.item->isNumber()) {
    // Comparing a number with anything that is not a number, or a Word with anything that is not a
    // Word, is a system error.
    if (!second.item->isNumber()) _SYSERROR(msg::err08);
    outcome =
        _COMPARE_NO(NumRef(first.number(), first.picture), NumRef(second.number(), second.picture));
  } else {
    if (!first.item->isWord() || !second.item->isWord()) _SYSERROR(msg::err08);
    outcome = compareWords(Slice(first.word(), first.start, first.count),
                           Slice(second.word(), second.start, second.count));
  }
  // The outcome is kept in b_Result as well as returned, because program code reads it from there.
  b_Result = relationHolds(relation, outcome) ? 1 : 0;
  return b_Result;
}

}  // namespace mq
