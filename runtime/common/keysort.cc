// The quicksort's order worked out on keys.
#include "runtime/common/keysort.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace mq {

static_assert(std::endian::native == std::endian::little, "keys are read as big-endian words");

void KeySort::reserve(size_t n) {
  keys_.reserve(n);
  order_.reserve(n);
  equals_.reserve(n);
}

KeySort::Key KeySort::keyOf(const char* element) const {
  // Big-endian words compare as the bytes do; the bytes past the key are
  // zero in every key alike.
  unsigned char bytes[kMaxKey] = {};
  std::memcpy(bytes, element, keptLength_);
  Key k;
  for (int w = 0; w < 3; ++w) {
    uint64_t word;
    std::memcpy(&word, bytes + 8 * w, 8);
    k.w[w] = __builtin_bswap64(word);
  }
  return k;
}

int KeySort::compare(const Key& a, const Key& b) {
  for (int k = 0; k < 3; ++k) {
    if (a.w[k] != b.w[k]) return a.w[k] < b.w[k] ? -1 : 1;
  }
  return 0;
}

void KeySort::keep(const Keys& keys, size_t length, int64_t n) {
  kept_ = true;
  keptBase_ = keys.base;
  keptStride_ = keys.stride;
  keptLength_ = length;
  keptN_ = n;
}

void KeySort::sort(const Keys& keys, size_t length, int64_t n) {
  keys_.resize(static_cast<size_t>(n));
  order_.resize(static_cast<size_t>(n));
  kept_ = false;
  keptLength_ = length;
  for (int64_t i = 0; i < n; ++i) {
    keys_[static_cast<size_t>(i)] = keyOf(keys.of(i));
    order_[static_cast<size_t>(i)] = static_cast<int32_t>(i);
  }
  Displaced displaced;
  if (findDisplaced(n, displaced)) {
    displacedPartitions(0, n - 1, displaced);
  } else {
    partitions(0, n - 1);
  }
  keep(keys, length, n);
}

// The keys the last sort left stand where it left them, in ascending order;
// only those of the changed positions are read, and they are the displaced
// ones.
bool KeySort::sortAgain(const Keys& keys, size_t length, int64_t n, const int64_t* changed,
                        int count) {
  if (!kept_ || keys.base != keptBase_ || keys.stride != keptStride_ || length != keptLength_ ||
      n < 2 || count > kMostChanged) {
    return false;
  }
  Displaced displaced;
  for (int k = 0; k < count; ++k) {
    if (changed[k] >= 0 && changed[k] < n) displaced.add(changed[k]);
  }
  // Elements added behind the last sort's must be among the changed ones.
  int64_t added = 0;
  for (int k = 0; k < displaced.n; ++k) added += displaced.at[k] >= keptN_;
  if (n - keptN_ > added) return false;
  keys_.resize(static_cast<size_t>(n));
  order_.resize(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) order_[static_cast<size_t>(i)] = static_cast<int32_t>(i);
  for (int k = 0; k < displaced.n; ++k) {
    keys_[static_cast<size_t>(displaced.at[k])] = keyOf(keys.of(displaced.at[k]));
  }
  displacedPartitions(0, n - 1, displaced);
  keep(keys, length, n);
  return true;
}

// ---- The quicksort, key by key.

bool KeySort::ascending(int64_t low, int64_t high) const {
  for (int64_t e = low; e < high; ++e) {
    if (compareAt(e, e + 1) > 0) return false;
  }
  return true;
}

// Step for step the partitions of quicksort(): the pivot copied from the
// middle, both scans stopping at keys equal to it, and the left part sorted
// before the right.
void KeySort::partitions(int64_t low, int64_t high) {
  while (low < high) {
    if (high - low >= kShortStretch && ascending(low, high)) {
      ascendingPartitions(low, high);
      return;
    }
    const Key pivot = keys_[(low + high) / 2];
    int64_t i = low;
    int64_t j = high;
    while (i <= j) {
      while (compare(keys_[i], pivot) < 0) ++i;
      if (i > j) break;
      while (compare(keys_[j], pivot) > 0) --j;
      if (i > j) break;
      if (i == j) {
        ++i;
        break;
      }
      swapAt(i, j);
      ++i;
      --j;
    }
    partitions(low, i - 1);
    low = i;
  }
}

// ---- Stretches in ascending order.

// A run of three equal keys seen before, whose keys still stand there, is
// found again without a look at the whole stretch.
bool KeySort::gatherPairs(int64_t low, int64_t high) {
  for (const int32_t t : triples_) {
    if (t > low && t < high && compareAt(t - 1, t) == 0 && compareAt(t, t + 1) == 0) return false;
  }
  equals_.clear();
  for (int64_t e = low; e < high; ++e) {
    if (compareAt(e, e + 1) != 0) continue;
    if (!equals_.empty() && equals_.back() == e - 1) {
      triples_[nextTriple_++ % kTriples] = static_cast<int32_t>(e);
      return false;
    }
    equals_.push_back(static_cast<int32_t>(e));
  }
  return true;
}

void KeySort::reversePairs() {
  for (const int32_t e : equals_) std::swap(order_[e], order_[e + 1]);
}

// In an ascending stretch the left scan stops at the first key equal to the
// pivot's and the right scan at the last; the partition then swaps those
// rows pairwise from the outside in (it reverses the run of equal keys) and
// splits behind the first half of the run. Both parts are ascending again.
//
// When every run is a pair, a split falls between a pair's rows only where
// the pair is the pivot's run, which it reverses; and every pair is split
// in the end. So each pair is reversed once, and that is all.
void KeySort::ascendingPartitions(int64_t low, int64_t high) {
  while (low < high) {
    if (gatherPairs(low, high)) {
      reversePairs();
      return;
    }
    const int64_t mid = (low + high) / 2;
    int64_t f = mid;
    while (f > low && compareAt(f - 1, mid) == 0) --f;
    int64_t l = mid;
    while (l < high && compareAt(l + 1, mid) == 0) ++l;
    std::reverse(order_.begin() + f, order_.begin() + l + 1);
    const int64_t i = f + (l - f + 2) / 2;
    ascendingPartitions(low, i - 1);
    low = i;
  }
}

// ---- Stretches with a few displaced rows.

bool KeySort::Displaced::has(int64_t q) const {
  for (int k = 0; k < n; ++k) {
    if (at[k] == q) return true;
  }
  return false;
}

void KeySort::Displaced::add(int64_t q) {
  if (has(q)) return;
  int k = n++;
  while (k > 0 && at[k - 1] > q) {
    at[k] = at[k - 1];
    --k;
  }
  at[k] = static_cast<int32_t>(q);
}

void KeySort::Displaced::remove(int i) {
  for (int k = i; k + 1 < n; ++k) at[k] = at[k + 1];
  --n;
}

KeySort::Displaced KeySort::Displaced::within(int64_t low, int64_t high) const {
  Displaced d;
  for (int k = 0; k < n; ++k) {
    if (at[k] >= low && at[k] <= high) d.at[d.n++] = at[k];
  }
  return d;
}

// A greedy walk from the left takes every row that is not below the rows
// taken so far, one from the right every row that is not above them; the
// rows either leaves out are displaced, and the fewer are taken.
bool KeySort::findDisplaced(int64_t n, Displaced& displaced) {
  Displaced fromLeft, fromRight;
  bool leftFits = true, rightFits = true;
  int64_t top = 0;
  for (int64_t q = 1; q < n && leftFits; ++q) {
    if (compareAt(q, top) < 0) {
      leftFits = fromLeft.n < kMostDisplaced / 2;
      if (leftFits) fromLeft.at[fromLeft.n++] = static_cast<int32_t>(q);
    } else {
      top = q;
    }
  }
  // Rows added behind a sorted table are found from the left alone.
  if (leftFits && fromLeft.n <= 2) {
    displaced = fromLeft;
    return true;
  }
  int64_t bottom = n - 1;
  for (int64_t q = n - 2; q >= 0 && rightFits; --q) {
    if (compareAt(q, bottom) > 0) {
      rightFits = fromRight.n < kMostDisplaced / 2;
      if (rightFits) fromRight.add(q);
    } else {
      bottom = q;
    }
  }
  if (!leftFits && !rightFits) return false;
  displaced = !rightFits || (leftFits && fromLeft.n <= fromRight.n) ? fromLeft : fromRight;
  return true;
}

int64_t KeySort::nextInOrder(int64_t q, int64_t high, const Displaced& d) const {
  while (q <= high && d.has(q)) ++q;
  return q;
}

int64_t KeySort::previousInOrder(int64_t q, int64_t low, const Displaced& d) const {
  while (q >= low && d.has(q)) --q;
  return q;
}

// Halving over the positions in order: those before the answer have keys
// below the pivot (or not above it), those from it on the others.
int64_t KeySort::firstInOrderFrom(int64_t low, int64_t high, const Displaced& d, const Key& pivot,
                                  bool above) const {
  int64_t lo = low;
  int64_t hi = high + 1;
  while (lo < hi) {
    const int64_t m = nextInOrder(lo + (hi - lo) / 2, high, d);
    if (m >= hi) {
      hi = lo + (hi - lo) / 2;
      continue;
    }
    const int c = compare(keys_[m], pivot);
    if (above ? c <= 0 : c < 0) {
      lo = m + 1;
    } else {
      hi = lo + (hi - lo) / 2;
    }
  }
  return nextInOrder(lo, high, d);
}

// A displaced row that sits in order between the rows in order beside it
// joins them.
void KeySort::prune(int64_t low, int64_t high, Displaced& d) const {
  for (int k = 0; k < d.n;) {
    const int64_t q = d.at[k];
    const int64_t before = previousInOrder(q - 1, low, d);
    const int64_t after = nextInOrder(q + 1, high, d);
    if ((before < low || compareAt(before, q) <= 0) && (after > high || compareAt(q, after) <= 0)) {
      d.remove(k);
    } else {
      ++k;
    }
  }
}

// The stretches whose partitions come down to a few moves. In each, one row
// is displaced and the others ascend with runs of equal keys no longer than
// pairs; the cases of the partitions (a pivot alone, or one of a pair, on
// either side of the displaced row) each lead to stretches of these same
// kinds, which is how the outcomes below follow, one from the other:
//  - the first row displaced, its key not below any other's: it goes to the
//    end, every other row keeps its order;
//  - the last row displaced, its key below every other's: it goes to the
//    front, and each pair of the others is reversed;
//  - the row before the last displaced, its key below every other's, the
//    last row's above every other's: it goes to the front, each pair of the
//    rows before it is reversed, the last row stays last.
bool KeySort::settles(int64_t low, int64_t high, int64_t displaced) {
  if (displaced == low) {
    if (compareAt(low, high) < 0 || !gatherPairs(low + 1, high)) return false;
    std::rotate(order_.begin() + low, order_.begin() + low + 1, order_.begin() + high + 1);
    std::rotate(keys_.begin() + low, keys_.begin() + low + 1, keys_.begin() + high + 1);
    return true;
  }
  int64_t end = high;  // the last of the rows that end behind the displaced one
  if (displaced == high - 1 && high - 2 >= low) {
    if (compareAt(high - 2, high) >= 0) return false;
    end = high - 1;
  } else if (displaced != high) {
    return false;
  }
  if (compareAt(displaced, low) >= 0 || !gatherPairs(low, end - 1)) return false;
  reversePairs();
  std::rotate(order_.begin() + low, order_.begin() + end, order_.begin() + end + 1);
  std::rotate(keys_.begin() + low, keys_.begin() + end, keys_.begin() + end + 1);
  return true;
}

// A stretch in ascending order but for its last two rows, whose keys are
// not above any other's (where a partition leaves the pivot's rows when two
// rows come in below it). With the pivot's run in order a pair at most, at
// positions f and f + 1, the left scan stops there and the right scan at
// the last two rows, which the partition swaps with the run; the scans then
// meet between f + 1 and f + 2. So the left part ends in the two rows from
// the end, the right part in the pivot's run, and both are stretches of
// this same kind. Where the pivot is the last row in order and alone, the
// last row takes its place and the scans meet on it: the rows before the
// pivot's place are again of this kind. A stretch of two or three rows
// comes out as the quicksort leaves it, worked out below; a run of three or
// more is partitioned the general way.
void KeySort::tailPartitions(int64_t low, int64_t high) {
  for (;;) {
    // Two rows change places unless the second is above the first. Of
    // three, the row in order goes behind the other two, which come in
    // their own order unless the last is below the one before it.
    if (high - low < 3) {
      if (high - low == 2 && compareAt(high, high - 1) < 0) {
        swapAt(low, high);
      } else if (high - low == 2) {
        swapAt(low, low + 1);
        swapAt(low + 1, high);
      } else if (high > low && compareAt(high, low) <= 0) {
        swapAt(low, high);
      }
      return;
    }
    const int64_t mid = (low + high) / 2;
    int64_t f = mid;
    if (f > low && compareAt(f - 1, mid) == 0) --f;
    if ((f > low && compareAt(f - 1, mid) == 0) ||
        (f + 2 <= high - 2 && compareAt(f + 2, mid) == 0)) {
      Displaced d;
      d.add(high - 1);
      d.add(high);
      displacedPartitions(low, high, d, false);
      return;
    }
    if (f == high - 2) {
      swapAt(f, high);
      --high;
      continue;
    }
    swapAt(f, high);
    swapAt(f + 1, high - 1);
    tailPartitions(low, f + 1);
    low = f + 2;
  }
}

// Each partition as the quicksort makes it: the rows in order ascend, so the
// left scan stops at the first of them whose key is not below the pivot's
// (or at a displaced row that comes sooner), the right scan at the last
// whose key is not above it; a swap makes both its rows displaced.
void KeySort::displacedPartitions(int64_t low, int64_t high, Displaced d, bool tail) {
  for (;; tail = true) {
    if (low >= high) return;
    // A short stretch costs less to partition key by key.
    if (high - low < kShortStretch) {
      partitions(low, high);
      return;
    }
    prune(low, high, d);
    if (d.n == 0) {
      ascendingPartitions(low, high);
      return;
    }
    if (d.n == 1 && settles(low, high, d.at[0])) return;
    if (tail && d.n == 2 && d.at[0] == high - 1 && d.at[1] == high &&
        compareAt(high - 1, low) <= 0 && compareAt(high, low) <= 0) {
      tailPartitions(low, high);
      return;
    }
    const int64_t mid = (low + high) / 2;
    const Key pivot = keys_[mid];
    // The run of the pivot's key among the rows in order: around the pivot
    // when it is one of them, else found by halving.
    int64_t notBelow, lastNotAbove;
    if (!d.has(mid)) {
      notBelow = mid;
      for (int64_t q = previousInOrder(mid - 1, low, d); q >= low && compareAt(q, mid) == 0;
           q = previousInOrder(q - 1, low, d)) {
        notBelow = q;
      }
      lastNotAbove = mid;
      for (int64_t q = nextInOrder(mid + 1, high, d); q <= high && compareAt(q, mid) == 0;
           q = nextInOrder(q + 1, high, d)) {
        lastNotAbove = q;
      }
    } else {
      notBelow = firstInOrderFrom(low, high, d, pivot, false);
      lastNotAbove = previousInOrder(firstInOrderFrom(low, high, d, pivot, true) - 1, low, d);
    }
    // A swap of two rows in order falls within the pivot's run: it swaps
    // equal keys and changes no key at any position. Every other swap takes
    // a displaced row, each at most once, and the rows it displaces must
    // still fit.
    if (3 * d.n > kMostDisplaced) {
      partitions(low, high);
      return;
    }
    Displaced now = d;
    int64_t i = low;
    int64_t j = high;
    while (i <= j) {
      int64_t at = nextInOrder(std::max(i, notBelow), high, now);
      for (int k = 0; k < now.n; ++k) {
        const int64_t q = now.at[k];
        if (q >= i && q < at && compare(keys_[q], pivot) >= 0) at = q;
      }
      i = at;
      if (i > j) break;
      at = previousInOrder(std::min(j, lastNotAbove), low, now);
      for (int k = 0; k < now.n; ++k) {
        const int64_t q = now.at[k];
        if (q <= j && q > at && compare(keys_[q], pivot) <= 0) at = q;
      }
      j = at;
      if (i > j) break;
      if (i == j) {
        ++i;
        break;
      }
      // Rows of equal keys change places and the keys stand as they did:
      // nothing is displaced.
      if (compare(keys_[i], keys_[j]) != 0) {
        now.add(i);
        now.add(j);
      }
      swapAt(i, j);
      ++i;
      --j;
    }
    displacedPartitions(low, i - 1, now.within(low, i - 1));
    d = now.within(i, high);
    low = i;
  }
}

}  // namespace mq
