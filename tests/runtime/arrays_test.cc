// Sorting plain integer arrays with the runtime's quicksort.
#include "runtime/arrays/arrays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "runtime/common/common.h"
#include "runtime/decisions/decisions.h"

namespace mq {
namespace {

TEST(Arrays, SortsAscendingUpToTheLastIndex) {
  struct Case {
    std::vector<int64_t> in;
    int64_t last;
    std::vector<int64_t> want;
  };
  const Case cases[] = {
      {{3, 1, 2}, 2, {1, 2, 3}},
      {{5, 4}, 0, {5, 4}},  // last index 0 sorts nothing
      {{7, 7, 7, 7}, 3, {7, 7, 7, 7}},
      {{2, 0, -1, 0, 5, -3}, 5, {-3, -1, 0, 0, 2, 5}},
      {{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 11, 12, 10}, 12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {{4, 3, 2, 1}, 1, {3, 4, 2, 1}},
  };
  for (auto c : cases) {
    _ARRAYS(kArraySort, c.in.data(), c.last);
    EXPECT_EQ(c.in, c.want);
  }
}

// Short arrays (a group's member places) are put in order by insertion,
// longer ones by the quicksort: either way in ascending order.
TEST(Arrays, SortsRandomArrays) {
  std::mt19937_64 rng(7);
  for (int round = 0; round < 160; ++round) {
    std::vector<int64_t> v(1 + rng() % (round % 2 == 0 ? 40 : 200));
    for (auto& x : v) x = static_cast<int64_t>(rng() % 21) - 10;
    auto want = v;
    std::sort(want.begin(), want.end());
    _SORT(v.data(), static_cast<int64_t>(v.size()) - 1);
    EXPECT_EQ(v, want) << v.size() << " integers";
  }
}

TEST(Arrays, OtherCodesChangeNothing) {
  std::vector<int64_t> v{3, 2, 1};
  _ARRAYS(4, v.data(), 2);
  EXPECT_EQ(v, (std::vector<int64_t>{3, 2, 1}));
}

TEST(Arrays, CompareAnswersInReturnCode) {
  _ARRAYCOMPARE(_LT, -1, 1);
  EXPECT_EQ(returnCode(), 1);
  _ARRAYCOMPARE(_NLT, -1, 1);
  EXPECT_EQ(returnCode(), 0);
  _ARRAYCOMPARE(_EQ | _GT, 4, 4);
  EXPECT_EQ(returnCode(), 1);
}

}  // namespace
}  // namespace mq
