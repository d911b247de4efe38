// The runtime's one quicksort, shared by the table and array sorts. Its exact
// partition matters: the order it leaves rows with equal keys in reaches the
// data files, so it is kept step for step as it has always been.
#ifndef RUNTIME_COMMON_QUICKSORT_H_
#define RUNTIME_COMMON_QUICKSORT_H_

#include <cstdint>

namespace mq {

// Sorts positions low..high (0-based, inclusive). `ops` provides
//   void setPivot(int64_t i);          copy element i as the pivot
//   int comparePivot(int64_t i);        <0, 0, >0: element i against the pivot
//   void swap(int64_t i, int64_t j);
template <class Ops>
void quicksort(int64_t low, int64_t high, Ops& ops) {
  while (low < high) {
    ops.setPivot((low + high) / 2);
    int64_t i = low;
    int64_t j = high;
    while (i <= j) {
      while (ops.comparePivot(i) < 0) ++i;
      if (i > j) break;
      while (ops.comparePivot(j) > 0) --j;
      if (i > j) break;
      if (i == j) {
        ++i;
        break;
      }
      ops.swap(i, j);
      ++i;
      --j;
    }
    // Recurse on the left part, loop on the right: the same order of work
    // as two recursive calls, without the second frame.
    quicksort(low, i - 1, ops);
    low = i;
  }
}

}  // namespace mq

#endif  // RUNTIME_COMMON_QUICKSORT_H_
