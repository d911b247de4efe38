// Where a table's rows in use are known to stand in order on a key.
#include "runtime/tables/key_order.h"

#include <cstring>

namespace mq {

bool KeyOrder::inOrder(const Rows& rows, size_t column, size_t length) {
  // The remembered order still holds while generation, row count and column match, and for any key
  // no longer than the remembered one.
  if (generation_ == rows.generation && rows_ == rows.n && column_ == column && length <= length_) {
    return true;
  }
  // Otherwise each adjacent pair is compared; zero or one rows pass at once.
  for (int64_t i = 1; i < rows.n; ++i) {
    if (std::memcmp(rows.at(i - 1) + column, rows.at(i) + column, length) > 0) return false;
  }
  sorted(rows, column, length);
  return true;
}

void KeyOrder::sorted(const Rows& rows, size_t column, size_t length) {
  generation_ = rows.generation;
  rows_ = rows.n;
  column_ = column;
  length_ = length;
}

KeyOrder::Range KeyOrder::rowsWithKey(const Rows& rows, size_t column, std::string_view key) {
  auto compare = [&](int64_t i) {
    return std::memcmp(rows.at(i) + column, key.data(), key.size());
  };
  // The first halving finds the first 0-based row not below `key`, the second the first row above
  // it.
  int64_t lo = 0, hi = rows.n;
  while (lo < hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    if (compare(mid) < 0) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  const int64_t begin = lo;
  hi = rows.n;
  while (lo < hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    if (compare(mid) <= 0) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  // Keys a,b,b,c with key b give begin 1 and lo 3, so rows 2 to 3 (1-based); a missing key gives
  // first = last + 1.
  return Range{begin + 1, lo};
}

}  // namespace mq
