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
  allEquals_.reserve(n);
  swapped_.reserve(n);
  merged_.reserve(n);
  mergedKeys_.reserve(n);
  keptEquals_.reserve(n);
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

void KeySort::keep(const Keys& keys, size_t length, int64_t n) {
  kept_ = true;
  keptBase_ = keys.base;
  keptStride_ = keys.stride;
  keptLength_ = length;
  keptN_ = n;
  keptEquals_.clear();
  for (int64_t e = 0; e + 1 < n; ++e) {
    if (compareAt(e, e + 1) == 0) keptEquals_.push_back(static_cast<int32_t>(e));
  }
}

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
  // The equal neighbours as they stand: those the last sort left, but
  // beside a changed element, where they are looked at again.
  allEquals_.clear();
  for (const int32_t e : keptEquals_) {
    if (e + 1 >= n) break;
    if (!displaced.has(e) && !displaced.has(e + 1)) allEquals_.push_back(e);
  }
  const size_t given = allEquals_.size();
  for (int k = 0; k < displaced.n; ++k) {
    for (int64_t e = displaced.at[k] - 1; e <= displaced.at[k]; ++e) {
      if (e >= 0 && e + 1 < n && compareAt(e, e + 1) == 0)
        allEquals_.push_back(static_cast<int32_t>(e));
    }
  }
  std::sort(allEquals_.begin() + static_cast<int64_t>(given), allEquals_.end());
  allEquals_.erase(std::unique(allEquals_.begin() + static_cast<int64_t>(given), allEquals_.end()),
                   allEquals_.end());
  std::inplace_merge(allEquals_.begin(), allEquals_.begin() + static_cast<int64_t>(given),
                     allEquals_.end());
  swapped_.assign(static_cast<size_t>(n), 0);
  if (displaced.n == 0) {
    ascendingStretch(0, n - 1, displaced);
  } else {
    displacedPartitions(0, n - 1, displaced);
  }
  keep(keys, length, n);
  return true;
}

int KeySort::compare(const Key& a, const Key& b) {
  for (int k = 0; k < 3; ++k) {
    if (a.w[k] != b.w[k]) return a.w[k] < b.w[k] ? -1 : 1;
  }
  return 0;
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
  sortKeys(n);
  keep(keys, length, n);
}

void KeySort::sortKeys(int64_t n) {
  if (n < 2) return;
  allEquals_.clear();
  int64_t descents = 0;
  for (int64_t e = 0; e + 1 < n; ++e) {
    const int c = compareAt(e, e + 1);
    if (c == 0) allEquals_.push_back(static_cast<int32_t>(e));
    if (c > 0) ++descents;
  }
  swapped_.assign(static_cast<size_t>(n), 0);
  if (descents == 0) {
    ascendingStretch(0, n - 1, Displaced{});
    return;
  }
  Displaced displaced;
  if (descents <= kMostDisplaced / 4 && findDisplaced(n, displaced)) {
    displacedPartitions(0, n - 1, displaced);
    return;
  }
  partitions(0, n - 1);
}

// ---- The quicksort, key by key.

bool KeySort::ascending(int64_t low, int64_t high) {
  equals_.clear();
  for (int64_t e = low; e < high; ++e) {
    const int c = compareAt(e, e + 1);
    if (c > 0) return false;
    if (c == 0) equals_.push_back(static_cast<int32_t>(e));
  }
  return true;
}

// Step for step the partitions of quicksort(): the pivot copied from the
// middle, both scans stopping at keys equal to it, and the left part sorted
// before the right.
void KeySort::partitions(int64_t low, int64_t high) {
  while (low < high) {
    if (high - low >= kShortStretch && ascending(low, high)) {
      ascendingPartitions(low, high, 0, equals_.size());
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
      std::swap(keys_[i], keys_[j]);
      std::swap(order_[i], order_[j]);
      swapped_[i] = swapped_[j] = 1;
      ++i;
      --j;
    }
    partitions(low, i - 1);
    low = i;
  }
}

// ---- Stretches in ascending order.

bool KeySort::onlyPairs(size_t first, size_t last) const {
  for (size_t k = first; k + 1 < last; ++k) {
    if (equals_[k + 1] == equals_[k] + 1) return false;
  }
  return true;
}

// In an ascending stretch the left scan stops at the first key equal to the
// pivot's and the right scan at the last; the partition then swaps those
// rows pairwise from the outside in (it reverses the run of equal keys) and
// splits behind the first half of the run. Both parts are ascending again,
// and since a run of equal keys stays a run, the positions of equal
// neighbours stay where they were.
//
// When every run is a pair, a split falls between a pair's rows only where
// the pair is the pivot's run, which it reverses; and every pair is split
// in the end. So each pair is reversed once, and that is all.
void KeySort::ascendingPartitions(int64_t low, int64_t high, size_t first, size_t last) {
  while (low < high) {
    if (first == last) return;
    if (onlyPairs(first, last)) {
      for (size_t k = first; k < last; ++k) std::swap(order_[equals_[k]], order_[equals_[k] + 1]);
      return;
    }
    const int64_t mid = (low + high) / 2;
    int64_t f = mid;
    while (f > low && compareAt(f - 1, mid) == 0) --f;
    int64_t l = mid;
    while (l < high && compareAt(l + 1, mid) == 0) ++l;
    std::reverse(order_.begin() + f, order_.begin() + l + 1);
    const int64_t i = f + (l - f + 2) / 2;
    // Left part low .. i-1 keeps the pairs e <= i-2, the right part i ..
    // high those from i on.
    const auto begin = equals_.begin();
    const size_t leftEnd =
        static_cast<size_t>(std::lower_bound(begin + first, begin + last, i - 1) - begin);
    const size_t rightBegin =
        static_cast<size_t>(std::lower_bound(begin + leftEnd, begin + last, i) - begin);
    ascendingPartitions(low, i - 1, first, leftEnd);
    low = i;
    first = rightBegin;
  }
}

// Equal neighbours among rows that no swap has moved are those of the rows
// as given; beside a row that a swap has moved they are looked at again.
void KeySort::gatherEquals(int64_t low, int64_t high, const int32_t* moved, int moves) {
  equals_.clear();
  for (auto e = std::lower_bound(allEquals_.begin(), allEquals_.end(), low);
       e != allEquals_.end() && *e < high; ++e) {
    if (!swapped_[*e] && !swapped_[*e + 1]) equals_.push_back(*e);
  }
  const size_t given = equals_.size();
  for (int k = 0; k < moves; ++k) {
    for (int64_t e = moved[k] - 1; e <= moved[k]; ++e) {
      if (e >= low && e < high && compareAt(e, e + 1) == 0)
        equals_.push_back(static_cast<int32_t>(e));
    }
  }
  std::sort(equals_.begin() + static_cast<int64_t>(given), equals_.end());
  equals_.erase(std::unique(equals_.begin() + static_cast<int64_t>(given), equals_.end()),
                equals_.end());
  std::inplace_merge(equals_.begin(), equals_.begin() + static_cast<int64_t>(given), equals_.end());
}

void KeySort::ascendingStretch(int64_t low, int64_t high, const Displaced& d) {
  gatherEquals(low, high, d.moved, d.moves);
  ascendingPartitions(low, high, 0, equals_.size());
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
  for (int k = 0; k < moves; ++k) {
    if (moved[k] >= low && moved[k] <= high) d.moved[d.moves++] = moved[k];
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
//  - the first row displaced, its key above every other's, or equal to the
//    highest where that stands alone at the end: the first row goes to the
//    end, every other row keeps its order;
//  - the last row displaced, its key below every other's: it goes to the
//    front, and each pair of the others is reversed;
//  - the row before the last displaced, its key below every other's, the
//    last row's above every other's: it goes to the front, each pair of the
//    rows before it is reversed, the last row stays last.
bool KeySort::settles(int64_t low, int64_t high, const Displaced& d) {
  const int64_t displaced = d.at[0];
  if (displaced == low) {
    const int c = compareAt(low, high);
    if (c < 0 || (c == 0 && high - 1 > low && compareAt(high - 1, high) == 0)) return false;
    gatherEquals(low + 1, high, d.moved, d.moves);
    if (!onlyPairs(0, equals_.size())) return false;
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
  if (compareAt(displaced, low) >= 0) return false;
  gatherEquals(low, end - 1, d.moved, d.moves);
  if (!onlyPairs(0, equals_.size())) return false;
  for (const int32_t e : equals_) std::swap(order_[e], order_[e + 1]);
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
void KeySort::tailPartitions(int64_t low, int64_t high, const Displaced& outer) {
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
      // The rows this stretch's swaps have moved are its last two, beside
      // those that the swaps before it moved.
      Displaced d;
      d.add(high - 1);
      d.add(high);
      bool fits = true;
      for (int k = 0; k < outer.moves && fits; ++k) {
        const int32_t q = outer.moved[k];
        if (q < low || q >= high - 1) continue;
        fits = d.moves < kMostMoved - 2;
        if (fits) d.moved[d.moves++] = q;
      }
      if (!fits) {
        partitions(low, high);
        return;
      }
      d.moved[d.moves++] = static_cast<int32_t>(high - 1);
      d.moved[d.moves++] = static_cast<int32_t>(high);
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
    tailPartitions(low, f + 1, outer);
    low = f + 2;
  }
}

// Whether no two rows of the stretch have equal keys: then the partitions
// can only end with the rows in key order, and nothing else matters.
bool KeySort::distinctKeys(int64_t low, int64_t high, const Displaced& d) const {
  // Neighbours in order that were equal as given, or beside a moved row.
  for (auto e = std::lower_bound(allEquals_.begin(), allEquals_.end(), low);
       e != allEquals_.end() && *e < high; ++e) {
    if (!d.has(*e) && !d.has(*e + 1) && compareAt(*e, *e + 1) == 0) return false;
  }
  for (int k = 0; k < d.moves; ++k) {
    for (int64_t e = d.moved[k] - 1; e <= d.moved[k]; ++e) {
      if (e >= low && e < high && !d.has(e) && !d.has(e + 1) && compareAt(e, e + 1) == 0)
        return false;
    }
  }
  for (int k = 0; k < d.n; ++k) {
    const int64_t q = d.at[k];
    // Neighbours in order across a displaced row; and the displaced row
    // against the row in order where its key would stand, and against the
    // other displaced rows.
    const int64_t before = previousInOrder(q - 1, low, d);
    const int64_t after = nextInOrder(q + 1, high, d);
    if (before >= low && after <= high && compareAt(before, after) == 0) return false;
    const int64_t at = firstInOrderFrom(low, high, d, keys_[q], false);
    if (at <= high && compareAt(at, q) == 0) return false;
    for (int m = k + 1; m < d.n; ++m) {
      if (compareAt(q, d.at[m]) == 0) return false;
    }
  }
  return true;
}

// The rows of a stretch without equal keys in key order: the rows in order
// as they stand, the displaced ones merged in where their keys belong.
void KeySort::putInOrder(int64_t low, int64_t high, const Displaced& d) {
  int32_t displaced[kMostDisplaced];
  for (int k = 0; k < d.n; ++k) displaced[k] = d.at[k];
  for (int k = 1; k < d.n; ++k) {
    for (int m = k; m > 0 && compare(keys_[displaced[m]], keys_[displaced[m - 1]]) < 0; --m) {
      std::swap(displaced[m], displaced[m - 1]);
    }
  }
  merged_.clear();
  mergedKeys_.clear();
  int next = 0;
  auto take = [&](int64_t q) {
    merged_.push_back(order_[q]);
    mergedKeys_.push_back(keys_[q]);
  };
  for (int64_t q = low; q <= high; ++q) {
    if (d.has(q)) continue;
    while (next < d.n && compare(keys_[displaced[next]], keys_[q]) < 0) take(displaced[next++]);
    take(q);
  }
  while (next < d.n) take(displaced[next++]);
  std::copy(merged_.begin(), merged_.end(), order_.begin() + low);
  std::copy(mergedKeys_.begin(), mergedKeys_.end(), keys_.begin() + low);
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
      ascendingStretch(low, high, d);
      return;
    }
    if (d.n == 1 && settles(low, high, d)) return;
    if (tail && d.n == 2 && d.at[0] == high - 1 && d.at[1] == high &&
        compareAt(high - 1, low) <= 0 && compareAt(high, low) <= 0) {
      tailPartitions(low, high, d);
      return;
    }
    if (distinctKeys(low, high, d)) {
      putInOrder(low, high, d);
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
    const int64_t swaps = d.n;
    if (d.n + 2 * swaps > kMostDisplaced || d.moves + 2 * swaps > kMostMoved) {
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
      // nothing is displaced or moved.
      if (compare(keys_[i], keys_[j]) != 0) {
        std::swap(keys_[i], keys_[j]);
        swapped_[i] = swapped_[j] = 1;
        now.add(i);
        now.add(j);
        now.moved[now.moves++] = static_cast<int32_t>(i);
        now.moved[now.moves++] = static_cast<int32_t>(j);
      }
      std::swap(order_[i], order_[j]);
      ++i;
      --j;
    }
    displacedPartitions(low, i - 1, now.within(low, i - 1));
    d = now.within(i, high);
    low = i;
  }
}

}  // namespace mq
