// Where a table's rows in use are known to stand in order on a key, and
// the rows of one key found by halving there.
//
// Invariant: while the table's generation and its rows in use are those
// that the order was last found or left at, those rows stand in ascending
// order (bytes compared as unsigned) on the `length` bytes from `column`
// that it names, and so on any key that begins there and is no longer.
//
// A sort on a key leaves the rows in order on it, and says so; otherwise
// the order is told once by looking at every row's key, and remembered
// until the rows change. The rows of one key are then one range, found by
// halving; a table whose rows are not in order on the key has no such
// range, and its callers walk every row in use instead.
#ifndef RUNTIME_TABLES_KEY_ORDER_H_
#define RUNTIME_TABLES_KEY_ORDER_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mq {

class KeyOrder {
 public:
  // The rows in use as the order sees them: `n` rows, row i's (0-based)
  // image at base + slots[i] * stride, in the state `generation` of the
  // table.
  struct Rows {
    const char* base;
    size_t stride;
    const int32_t* slots;
    int64_t n;
    uint64_t generation;
    const char* at(int64_t i) const { return base + static_cast<size_t>(slots[i]) * stride; }
  };

  // Whether the rows stand in ascending order on the `length` bytes from
  // `column` of their images; remembered while they stay as they are.
  bool inOrder(const Rows& rows, size_t column, size_t length);
  // A sort has just left all of `rows` in order on those bytes.
  void sorted(const Rows& rows, size_t column, size_t length);

  // The rows (1-based, first to last) whose images hold `key` from
  // `column`, of rows that stand in order there (inOrder); an empty range
  // (first > last) stands where they would.
  struct Range {
    int64_t first;
    int64_t last;
  };
  static Range rowsWithKey(const Rows& rows, size_t column, std::string_view key);

 private:
  uint64_t generation_ = 0;
  int64_t rows_ = -1;
  size_t column_ = 0;
  size_t length_ = 0;
};

}  // namespace mq

#endif  // RUNTIME_TABLES_KEY_ORDER_H_
