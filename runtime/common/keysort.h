// The order that the runtime's quicksort (quicksort.h) gives a run of rows,
// worked out on their keys alone.
//
// The quicksort's order of rows with equal keys reaches the data files, so a
// faster sort must leave every row exactly where the quicksort leaves it.
// KeySort runs the same partitions over a compact copy of the keys and moves
// nothing but row numbers, and where it can tell what a stretch of
// partitions will do it does that at once instead of running them:
//
//  - In a stretch in ascending order (equal keys side by side) a partition
//    only reverses the run of keys equal to the pivot's and splits behind
//    its first half. Where every run of equal keys is a pair, each pair is
//    thus reversed exactly once, when the split falls between its rows, and
//    nothing else moves.
//  - In a few kinds of stretch in ascending order but for one row (its
//    first row not below any other, its last or next-to-last below all
//    others), whose runs of equal keys are pairs, the outcome is known as
//    well (see settles()).
//  - A stretch in ascending order but for its last two rows, whose keys are
//    not above any other's, splits into two stretches of the same kind at
//    each partition while the pivot's run is a pair at most, in a few moves
//    (see tailPartitions()). A partition leaves this behind it wherever two
//    rows come in below its pivot, as the two rows of a split save do.
//  - A stretch that is in ascending order but for a few displaced rows (a
//    table that was sorted, with a row added or one given the key of a
//    deleted row) is partitioned step for step, but each scan is found by
//    halving over the rows in order and a look at the displaced ones. A
//    swap of two rows with equal keys displaces nothing.
// Anything else is partitioned exactly as the quicksort does, key by key.
//
// After a sort KeySort keeps the keys in the order it left them. A sort of
// the same rows with a few of them written since (sortAgain) starts from
// that: it reads only the keys that changed and knows the displaced rows
// without looking for them.
#ifndef RUNTIME_COMMON_KEYSORT_H_
#define RUNTIME_COMMON_KEYSORT_H_

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace mq {

class KeySort {
 public:
  // Keys up to this many bytes are sorted here; longer ones by the rows.
  static constexpr size_t kMaxKey = 24;

  // Room for `n` elements, so that a sort allocates nothing.
  void reserve(size_t n);

  // Where the keys of the elements stand: element i's key at
  // base + slots[i] * stride.
  struct Keys {
    const char* base;
    size_t stride;
    const int32_t* slots;
    const char* of(int64_t i) const { return base + static_cast<size_t>(slots[i]) * stride; }
  };

  // The order of `n` elements whose keys are the `length` bytes that `keys`
  // gives (compared as unsigned bytes). Afterwards order()[i] is the
  // element that quicksort(0, n - 1) leaves at position i; the caller may
  // use the order up as it moves its elements.
  void sort(const Keys& keys, size_t length, int64_t n);
  std::vector<int32_t>& order() { return order_; }

  // The order of `n` elements at the same place as those of the last sort
  // (or sortAgain), of which only those at the positions `changed` (a few,
  // in any order) were written since or added behind them; every other
  // position holds what the last sort left there, as the caller has moved
  // its elements by order(). False, with nothing done, when the last sort
  // was of other elements or leaves too little to go on: the caller then
  // calls sort().
  static constexpr int kMostChanged = 4;
  bool sortAgain(const Keys& keys, size_t length, int64_t n, const int64_t* changed, int count);
  // The caller changed its elements otherwise: the next sort starts afresh.
  void forget() { kept_ = false; }

 private:
  struct Key {
    uint64_t w[3];
  };
  // The displaced positions of a stretch, ascending, a few at most.
  static constexpr int kMostDisplaced = 12;
  static constexpr int64_t kShortStretch = 16;
  struct Displaced {
    int n = 0;
    int32_t at[kMostDisplaced];
    bool has(int64_t q) const;
    void add(int64_t q);
    void remove(int i);
    Displaced within(int64_t low, int64_t high) const;
  };

  static int compare(const Key& a, const Key& b);
  int compareAt(int64_t a, int64_t b) const { return compare(keys_[a], keys_[b]); }
  // The rows at a and b change places, keys and all.
  void swapAt(int64_t a, int64_t b) {
    std::swap(keys_[a], keys_[b]);
    std::swap(order_[a], order_[b]);
  }

  // Exactly the quicksort's partitions, key by key.
  void partitions(int64_t low, int64_t high);
  bool ascending(int64_t low, int64_t high) const;
  // An ascending stretch.
  void ascendingPartitions(int64_t low, int64_t high);
  // The equal neighbours e (e and e + 1 equal) of an ascending low..high
  // into equals_, while no three keys in a row are equal; false at three.
  bool gatherPairs(int64_t low, int64_t high);
  // Each pair of equals_ reversed.
  void reversePairs();

  // Positions not in ascending order with the others, when they are few.
  bool findDisplaced(int64_t n, Displaced& displaced);
  // A stretch in ascending order but for the displaced positions; without
  // `tail`, its first partition is not taken for one of tailPartitions().
  void displacedPartitions(int64_t low, int64_t high, Displaced displaced, bool tail = true);
  void prune(int64_t low, int64_t high, Displaced& displaced) const;
  // The stretches with one displaced row whose outcome is known: put in
  // that order, true; otherwise nothing moved, false.
  bool settles(int64_t low, int64_t high, int64_t displaced);
  // A stretch in ascending order but for its last two rows, whose keys are
  // not above any other's.
  void tailPartitions(int64_t low, int64_t high);
  int64_t nextInOrder(int64_t q, int64_t high, const Displaced& d) const;
  int64_t previousInOrder(int64_t q, int64_t low, const Displaced& d) const;
  // The first position in order within low..high whose key is not below
  // `pivot` (or, with `above`, is above it); high + 1 when there is none.
  int64_t firstInOrderFrom(int64_t low, int64_t high, const Displaced& d, const Key& pivot,
                           bool above) const;

  std::vector<Key> keys_;
  std::vector<int32_t> order_;
  std::vector<int32_t> equals_;
  // Where gatherPairs() last met runs of three equal keys (a hint: it looks
  // at the keys there again before it believes one).
  static constexpr int kTriples = 16;
  int32_t triples_[kTriples] = {};
  int nextTriple_ = 0;

  // The elements of the last sort, whose keys keys_ holds in the order it
  // left them.
  Key keyOf(const char* element) const;
  void keep(const Keys& keys, size_t length, int64_t n);
  bool kept_ = false;
  const char* keptBase_ = nullptr;
  size_t keptStride_ = 0;
  size_t keptLength_ = 0;
  int64_t keptN_ = 0;
};

}  // namespace mq

#endif  // RUNTIME_COMMON_KEYSORT_H_
