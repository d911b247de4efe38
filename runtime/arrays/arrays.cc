// Sorting and comparing plain arrays of 64-bit integers.
#include "runtime/arrays/arrays.h"

#include "runtime/common/common.h"
#include "runtime/common/quicksort.h"
#include "runtime/decisions/decisions.h"

namespace mq {
namespace {

struct ArrayOps {
  int64_t* a;
  int64_t pivot = 0;
  void setPivot(int64_t i) { pivot = a[i]; }
  int comparePivot(int64_t i) const { return a[i] < pivot ? -1 : a[i] > pivot ? 1 : 0; }
  void swap(int64_t i, int64_t j) {
    int64_t t = a[i];
    a[i] = a[j];
    a[j] = t;
  }
};

}  // namespace

// Arrays this short are put in order by insertion: equal integers cannot
// be told apart, so any order that ascends is the one the quicksort leaves,
// and insertion is the faster way to it on a few.
constexpr int64_t kInsertionMost = 32;

void _SORT(int64_t* array, int64_t lastIndex) {
  if (lastIndex >= 0 && lastIndex < kInsertionMost) {
    for (int64_t i = 1; i <= lastIndex; ++i) {
      const int64_t v = array[i];
      int64_t j = i;
      for (; j > 0 && array[j - 1] > v; --j) array[j] = array[j - 1];
      array[j] = v;
    }
    return;
  }
  ArrayOps ops{array};
  quicksort(0, lastIndex, ops);
}

void _ARRAYS(int code, int64_t* array, int64_t lastIndex) {
  if (code == kArraySort) _SORT(array, lastIndex);
}

void _ARRAYCOMPARE(int relation, int64_t a, int64_t b) {
  int outcome = a < b ? -1 : a > b ? 1 : 0;
  setReturnCode(relationHolds(relation, outcome) ? 1 : 0);
}

}  // namespace mq
