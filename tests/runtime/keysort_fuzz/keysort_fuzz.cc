// The key sort against the quicksort whose order it works out: rows whose
// keys come from a small set that the input gives (so that many are alike,
// in runs of every length, with bytes of every value), sorted, then written
// a few at a time between sorts as a table's saves and deletes write them,
// rows added behind and the rows in use cut back. After every sort each row
// stands exactly where the quicksort of the same rows leaves it; anything
// else traps.
//
// The input: the key's length, the size of the set, whether the rows stand
// in order before the first sort; the set's keys; the rows, in runs of one
// key; then rounds of writes, each sorted again from what the last sort
// left where the sort can, afresh otherwise.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "runtime/common/keysort.h"
#include "runtime/common/quicksort.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "keysort_fuzz: %s\n", what);
    __builtin_trap();
  }
}

// The input a byte at a time; zeros once it is used up.
struct Input {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool more() const { return at < size; }
  unsigned byte() { return at < size ? data[at++] : 0; }
  unsigned word() { return byte() << 8 | byte(); }
};

constexpr int64_t kRows = 1024;
// A row's key stands between other bytes, which no sort may look at.
constexpr size_t kColumn = 3;
constexpr size_t kStride = kColumn + mq::KeySort::kMaxKey + 5;

struct Rows {
  std::vector<char> bytes = std::vector<char>(kRows * kStride);
  size_t length = 1;
  char* at(int32_t slot) { return bytes.data() + static_cast<size_t>(slot) * kStride; }
};

// The order of the rows, by their slots: one the key sort moves, one the
// quicksort sorts.
struct Arrangement {
  Rows& rows;
  std::vector<int32_t> slots;
  char pivot[mq::KeySort::kMaxKey] = {};

  const char* key(int64_t i) { return rows.at(slots[static_cast<size_t>(i)]) + kColumn; }
  // The quicksort's operations.
  void setPivot(int64_t i) { std::memcpy(pivot, key(i), rows.length); }
  int comparePivot(int64_t i) { return std::memcmp(key(i), pivot, rows.length); }
  void swap(int64_t i, int64_t j) {
    std::swap(slots[static_cast<size_t>(i)], slots[static_cast<size_t>(j)]);
  }
};

// What the table does with the key sort's order: each position takes the
// row the order names, and the order is used up.
void move(Arrangement& a, std::vector<int32_t>& order, int64_t n) {
  check(order.size() == static_cast<size_t>(n), "an order of another length");
  std::vector<int32_t> moved(static_cast<size_t>(n));
  std::vector<bool> taken(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) {
    const int32_t from = order[static_cast<size_t>(i)];
    check(from >= 0 && from < n && !taken[static_cast<size_t>(from)], "not an order of the rows");
    taken[static_cast<size_t>(from)] = true;
    moved[static_cast<size_t>(i)] = a.slots[static_cast<size_t>(from)];
  }
  std::copy(moved.begin(), moved.end(), a.slots.begin());
  std::fill(order.begin(), order.end(), -1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in{data, size};
  Rows rows;
  rows.length = 1 + in.byte() % mq::KeySort::kMaxKey;
  const size_t kinds = 1 + in.byte() % 32;
  const unsigned flags = in.byte();
  std::vector<std::vector<char>> keys(kinds, std::vector<char>(rows.length));
  for (std::vector<char>& key : keys) {
    for (char& c : key) c = static_cast<char>(in.byte());
  }
  // Every row's bytes around its key are its own.
  for (int32_t slot = 0; slot < kRows; ++slot) {
    for (size_t b = 0; b < kStride; ++b) rows.at(slot)[b] = static_cast<char>(slot * 31 + b);
  }
  auto write = [&](int32_t slot, unsigned kind) {
    const std::vector<char>& key = keys[kind % kinds];
    std::memcpy(rows.at(slot) + kColumn, key.data(), key.size());
  };

  // The rows in use: runs of one key, each byte a key and the run's length.
  int64_t n = static_cast<int64_t>(in.word() % (kRows + 1));
  for (int64_t row = 0; row < n;) {
    const unsigned b = in.byte();
    for (unsigned k = 0; k <= b >> 5 && row < n; ++k) write(static_cast<int32_t>(row++), b);
  }
  Arrangement fast{rows, {}}, plain{rows, {}};
  fast.slots.resize(kRows);
  for (int32_t slot = 0; slot < kRows; ++slot) fast.slots[static_cast<size_t>(slot)] = slot;
  if (flags & 1) {
    std::stable_sort(fast.slots.begin(), fast.slots.begin() + n, [&](int32_t a, int32_t b) {
      return std::memcmp(rows.at(a) + kColumn, rows.at(b) + kColumn, rows.length) < 0;
    });
  }
  plain.slots = fast.slots;

  mq::KeySort sort;
  sort.reserve(kRows);
  const mq::KeySort::Keys keysOfRows{rows.bytes.data() + kColumn, kStride, fast.slots.data()};
  // The positions written since the last sort, as a table notes them.
  std::vector<int64_t> changed;
  bool fresh = true;
  for (int round = 0;; ++round) {
    // A table sorts two rows or more; fewer are left as they stand.
    if (n >= 2) {
      const bool again = !fresh && changed.size() <= 8 &&
                         sort.sortAgain(keysOfRows, rows.length, n, changed.data(),
                                        static_cast<int>(changed.size()));
      if (!again) sort.sort(keysOfRows, rows.length, n);
      move(fast, sort.order(), n);
      mq::quicksort(0, n - 1, plain);
      check(std::equal(fast.slots.begin(), fast.slots.begin() + n, plain.slots.begin()),
            again ? "a sort again leaves a row elsewhere than the quicksort"
                  : "a sort leaves a row elsewhere than the quicksort");
      changed.clear();
      fresh = false;
    }
    if (!in.more() || round == 32) break;
    // A round: up to seven writes, each of a row in use or of one added
    // behind them; then up to three of the last rows in use left out, and
    // maybe a sort that starts afresh, as after a table forgot its last.
    const unsigned op = in.byte();
    for (unsigned w = 0; w < (op & 7); ++w) {
      int64_t at = static_cast<int64_t>(in.word()) % (n + 1);
      if (at == kRows) at = n - 1;
      if (at == n) ++n;
      write(fast.slots[static_cast<size_t>(at)], in.byte());
      if (std::find(changed.begin(), changed.end(), at) == changed.end()) changed.push_back(at);
    }
    if (op & 8) fresh = true;
    for (unsigned cut = (op >> 4) & 3; cut > 0 && n > 0; --cut) {
      --n;
      changed.erase(std::remove(changed.begin(), changed.end(), n), changed.end());
    }
  }
  return 0;
}
