// Where a table's rows are known to stand in order on a key, against a look
// at every row: over rows of random keys (bytes above 0x7F and zeros among
// them) in slots of random places, in order and not, with the rows changed
// between the looks, the order answers as the look does, and the rows of a
// key are the range that holds exactly the rows of that key.
#include "runtime/tables/key_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace mq {
namespace {

constexpr size_t kRow = 6;     // a row image: a byte, then its key of three
constexpr size_t kColumn = 1;  // from here
constexpr size_t kKey = 3;

struct Rows {
  std::string images;  // kSlots rows, one after the other
  std::vector<int32_t> slots;
  int64_t n = 0;
  uint64_t generation = 1;
  KeyOrder::Rows view() const {
    return KeyOrder::Rows{images.data(), kRow, slots.data(), n, generation};
  }
  std::string key(int64_t i, size_t length = kKey) const {
    return images.substr(static_cast<size_t>(slots[static_cast<size_t>(i)]) * kRow + kColumn,
                         length);
  }
};

bool lookedInOrder(const Rows& r, size_t length) {
  for (int64_t i = 1; i < r.n; ++i) {
    if (std::memcmp(r.key(i - 1, length).data(), r.key(i, length).data(), length) > 0) {
      return false;
    }
  }
  return true;
}

TEST(KeyOrder, AnswersAsALookAtEveryRow) {
  std::mt19937_64 random(1216);
  auto pick = [&](int64_t n) { return static_cast<int64_t>(random() % static_cast<uint64_t>(n)); };
  const char bytes[] = {'\0', '0', '1', '2', 'A', '\x7F', '\x80', '\xE9'};
  constexpr int64_t kSlots = 40;
  KeyOrder order;
  Rows r;
  r.images.assign(kSlots * kRow, ' ');
  r.slots.resize(kSlots);
  int64_t ordered = 0;
  for (int round = 0; round < 3000 && !HasFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // New keys, a change of a few rows, or the rows sorted, each a new
    // state of the table; sometimes the same state is asked again.
    const int64_t what = pick(4);
    if (what == 0 || round == 0) {
      r.n = pick(kSlots + 1);
      std::iota(r.slots.begin(), r.slots.end(), 0);
      std::shuffle(r.slots.begin(), r.slots.end(), random);
      for (char& c : r.images) c = bytes[pick(8)];
      ++r.generation;
    } else if (what == 1 && r.n > 0) {
      for (int64_t k = pick(3) + 1; k > 0; --k) {
        r.images[static_cast<size_t>(r.slots[static_cast<size_t>(pick(r.n))]) * kRow + kColumn +
                 static_cast<size_t>(pick(kKey))] = bytes[pick(8)];
      }
      ++r.generation;
    } else if (what == 2) {
      std::stable_sort(r.slots.begin(), r.slots.begin() + r.n, [&](int32_t a, int32_t b) {
        return std::memcmp(&r.images[static_cast<size_t>(a) * kRow + kColumn],
                           &r.images[static_cast<size_t>(b) * kRow + kColumn], kKey) < 0;
      });
      ++r.generation;
      order.sorted(r.view(), kColumn, kKey);
    }
    for (size_t length : {size_t{1}, kKey, size_t{2}}) {
      const bool inOrder = lookedInOrder(r, length);
      ASSERT_EQ(order.inOrder(r.view(), kColumn, length), inOrder) << "key of " << length;
      if (!inOrder) continue;
      ++ordered;
      // Every key that stands there, and some that do not.
      for (int k = 0; k < 6; ++k) {
        std::string key = r.n > 0 && k < 3 ? r.key(pick(r.n), length) : std::string(length, ' ');
        if (k >= 3) {
          for (char& c : key) c = bytes[pick(8)];
        }
        int64_t below = 0, equal = 0;
        for (int64_t i = 0; i < r.n; ++i) {
          const int c = std::memcmp(r.key(i, length).data(), key.data(), length);
          below += c < 0;
          equal += c == 0;
        }
        const KeyOrder::Range range = KeyOrder::rowsWithKey(r.view(), kColumn, key);
        EXPECT_EQ(range.first, below + 1) << "key '" << key << "'";
        EXPECT_EQ(range.last, below + equal) << "key '" << key << "'";
      }
    }
  }
  // Rows in order are met often enough to find the ranges in.
  EXPECT_GT(ordered, 1000);
}

}  // namespace
}  // namespace mq
