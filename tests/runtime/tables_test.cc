// Tables: binding, row addressing, transfers, sort order and search answers.
#include "runtime/tables/tables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "runtime/common/common.h"
#include "runtime/common/row.h"

namespace mq {
namespace {

// A small record: a two-digit company, a five-character name and an amount.
// Its row image is 15 characters: "07" "ABC  " "   12.50".
struct Fixture {
  Number company{"99"};
  Word name{5};
  Number amount{"####9.99"};
  Record record{&company, &name, &amount};

  void set(int64_t c, std::string_view n, int64_t a) {
    company.setValue(c);
    name = n;
    amount.setValue(a);
  }
  std::string fields() const {
    return std::to_string(company.value()) + "|" + name.str() + "|" +
           std::to_string(amount.value());
  }
};

std::string allRows(const Table& t) {
  std::string s;
  for (int64_t r = 1; r <= t.capacity(); ++r) s += t.rowImage(r);
  return s;
}

// Fills rows 1..keys.size() with one row per key (company = the key, the name
// numbering the rows so their order can be followed).
void fill(Table& t, Fixture& f, const std::vector<int64_t>& keys) {
  for (size_t i = 0; i < keys.size(); ++i) {
    f.set(keys[i], "r" + std::to_string(i + 1), 0);
    t.rput(static_cast<int64_t>(i) + 1);
  }
  t.setUbound(static_cast<int64_t>(keys.size()));
}

std::vector<std::string> names(Table& t, Fixture& f, int64_t rows) {
  std::vector<std::string> out;
  for (int64_t r = 1; r <= rows; ++r) {
    if (t.rget(r) == tab::OK) {
      out.push_back(std::string(f.name.trimmed()));
    } else {
      out.push_back("-");
    }
  }
  return out;
}

TEST(TableBind, HeaderSizeAndZeroFilledRows) {
  Fixture f;
  Table t(99);
  EXPECT_FALSE(t.isBound());
  t.UBOUND.setValue(5);
  t.bind(f.record);
  EXPECT_EQ(t.type(), kTypeTable);
  EXPECT_EQ(t.capacity(), 99);
  EXPECT_EQ(t.header.length, 99u * 15u);
  EXPECT_EQ(t.ubound(), 0);
  EXPECT_EQ(t.status(), 0);
  EXPECT_EQ(t.UBOUND.header.Scale, 1);
  EXPECT_EQ(t.STATUS.header.Scale, 1);
  EXPECT_EQ(t.UBOUND.picture(), "999999");
  EXPECT_EQ(t.STATUS.picture(), "99");
  EXPECT_EQ(allRows(t), std::string(99 * 15, '\0'));
  EXPECT_THAT(std::vector<int64_t>(t.strides(), t.strides() + 3), ::testing::ElementsAre(1, 1, 0));
  EXPECT_FALSE(t.isMultiDimensional());
}

TEST(TableBind, TwoDimensionsTurnIntoStrides) {
  Fixture f;
  Table t({12, 5});
  t.bind(f.record);
  EXPECT_EQ(t.capacity(), 60);
  EXPECT_EQ(t.header.length, 60u * 15u);
  EXPECT_THAT(std::vector<int64_t>(t.strides(), t.strides() + 4),
              ::testing::ElementsAre(5, 1, 1, 0));
  EXPECT_TRUE(t.isMultiDimensional());
}

// The year load binds every table again for another year: the table must keep
// its capacity and the rows already stored, with only UBOUND back at 0.
TEST(TableBind, RebindKeepsCapacityAndRows) {
  Fixture f;
  Table t(99, f.record);
  f.set(7, "ABC", 1250);
  t.rput(3);
  t.setUbound(3);
  t.bind(f.record);
  EXPECT_EQ(t.capacity(), 99);
  EXPECT_EQ(t.ubound(), 0);
  EXPECT_EQ(t.rowImage(3), "07ABC     12.50");
}

TEST(TableTransfer, RowImageRoundTrip) {
  Fixture f;
  Table t(99, f.record);
  f.set(7, "ABC", 1250);
  EXPECT_EQ(t.rput(1), tab::OK);
  EXPECT_EQ(t.rowImage(1), "07ABC     12.50");
  EXPECT_EQ(t.rowImage(2), std::string(15, '\0'));
  f.set(0, "", 0);
  EXPECT_EQ(t.rget(1), tab::OK);
  EXPECT_EQ(f.fields(), "7|ABC  |1250");
  EXPECT_EQ(t.status(), tab::OK);
}

TEST(TableTransfer, NeverWrittenRowLeavesRecordAsItWas) {
  Fixture f;
  Table t(99, f.record);
  f.set(7, "ABC", 1250);
  EXPECT_EQ(t.rget(2), tab::INVALIDKEY);
  EXPECT_EQ(t.status(), tab::INVALIDKEY);
  EXPECT_EQ(f.fields(), "7|ABC  |1250");
  // The next good transfer clears the status again.
  EXPECT_EQ(t.rput(2), tab::OK);
  EXPECT_EQ(t.status(), tab::OK);
}

// Row addressing through the subscripts, as program code sets them.
struct SubscriptCase {
  std::vector<int64_t> subs;
  int64_t row;  // row addressed, 0 = outside the table
};

TEST(TableAddressing, SubscriptsOfAOneDimensionalTable) {
  const SubscriptCase cases[] = {
      {{1}, 1}, {{0}, 1},  // a first subscript 0 addresses the first row
      {{2}, 2}, {{99}, 99}, {{100}, 0}, {{-1}, 0}, {{-98}, 0}, {{INT64_MIN}, 0}, {{INT64_MAX}, 0},
  };
  for (const SubscriptCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.subs));
    Fixture f;
    Table t(99, f.record);
    for (int64_t r = 1; r <= 99; ++r) {
      f.set(r % 100, "row", r);
      t.rput(r);
    }
    std::string before = allRows(t);
    f.set(55, "NEW", 1);
    for (size_t i = 0; i < c.subs.size(); ++i) t.subscripts[i] = c.subs[i];
    _TABLES(tab::rput, t);
    EXPECT_THAT(t.subscripts, ::testing::Each(0));  // used up by the call
    if (c.row == 0) {
      EXPECT_EQ(t.status(), tab::INVALIDKEY);
      EXPECT_EQ(allRows(t), before);
    } else {
      EXPECT_EQ(t.status(), tab::OK);
      EXPECT_EQ(t.rowImage(c.row), "55NEW       .01");
    }
    for (size_t i = 0; i < c.subs.size(); ++i) t.subscripts[i] = c.subs[i];
    f.set(1, "KEEP", 2);
    _TABLES(tab::rget, t);
    if (c.row == 0) {
      EXPECT_EQ(t.status(), tab::INVALIDKEY);
      EXPECT_EQ(f.fields(), "1|KEEP |2");
    } else {
      EXPECT_EQ(f.fields(), "55|NEW  |1");
    }
  }
}

// Row numbers of the typed calls: only 1 to the capacity address a row.
TEST(TableAddressing, TypedRowsOutsideTheTableChangeNothing) {
  for (int64_t row : {int64_t{0}, int64_t{-1}, int64_t{100}, INT64_MIN, INT64_MAX}) {
    SCOPED_TRACE(row);
    Fixture f;
    Table t(99, f.record);
    f.set(1, "ONE", 100);
    t.rput(1);
    std::string before = allRows(t);
    f.set(2, "TWO", 200);
    EXPECT_EQ(t.rput(row), tab::INVALIDKEY);
    EXPECT_EQ(t.fput(row, 2, Operand(f.name)), tab::INVALIDKEY);
    EXPECT_EQ(allRows(t), before);
    EXPECT_EQ(t.rget(row), tab::INVALIDKEY);
    EXPECT_EQ(t.fget(row, 2, f.name), tab::INVALIDKEY);
    EXPECT_EQ(f.fields(), "2|TWO  |200");
  }
}

TEST(TableAddressing, TwoDimensionsTakeTwoSubscripts) {
  Fixture f;
  Table t({12, 5});
  _TABLES(tab::bind, t, f.record);
  f.set(3, "G2R3", 0);
  t.subscripts[0] = 2;
  t.subscripts[1] = 3;
  _TABLES(tab::rput, t);
  EXPECT_EQ(t.status(), tab::OK);
  EXPECT_EQ(t.rowImage(8), "03G2R3      .00");
  f.set(0, "", 0);
  t.subscripts[0] = 2;
  t.subscripts[1] = 3;
  _TABLES(tab::rget, t);
  EXPECT_EQ(f.fields(), "3|G2R3 |0");
  // The last row of the last group, and one past it.
  t.subscripts[0] = 12;
  t.subscripts[1] = 5;
  _TABLES(tab::rput, t);
  EXPECT_EQ(t.status(), tab::OK);
  EXPECT_EQ(t.rowImage(60).substr(0, 6), "03G2R3");
  t.subscripts[0] = 12;
  t.subscripts[1] = 6;
  _TABLES(tab::rput, t);
  EXPECT_EQ(t.status(), tab::INVALIDKEY);
}

TEST(TableFields, GetAndPutSingleFields) {
  Fixture f;
  Table t(10, f.record);
  f.set(7, "ABC", 1250);
  t.rput(1);

  // Into the row: a Word slice, a number by its own picture and by an override.
  Word src(8, "XYZWVUTS");
  EXPECT_EQ(t.fput(1, 2, Operand(src, 2, 3)), tab::OK);
  EXPECT_EQ(t.rowImage(1), "07YZW     12.50");
  Number code("99", 42);
  t.fput(1, 1, Operand(code));
  Number price("9999.999", 1234567);
  t.fput(1, 3, Operand(price, "99999.99"));
  EXPECT_EQ(t.rowImage(1), "42YZW  12345.67");
  // A source wider than its field stops at the field's end.
  Word wide(9, "LONGERTXT");
  t.fput(1, 2, Operand(wide));
  EXPECT_EQ(t.rowImage(1), "42LONGE12345.67");

  // Out of the row: a Word narrower and wider than the field, a number.
  Word two(2), seven(7);
  Number amount("####9.99");
  EXPECT_EQ(t.fget(1, 2, two), tab::OK);
  EXPECT_EQ(two.view(), "LO");
  t.fget(1, 2, seven);
  EXPECT_EQ(seven.view(), "LONGE  ");
  t.fget(1, 3, amount);
  EXPECT_EQ(amount.value(), 1234567);

  // The same through the subscripts.
  t.subscripts[0] = 1;
  _TABLES(tab::fget, t, 1, Operand(code));
  EXPECT_EQ(code.value(), 42);
}

TEST(TableFields, FieldNumbersOutsideTheRecordChangeNothing) {
  Fixture f;
  Table t(10, f.record);
  f.set(7, "ABC", 1250);
  t.rput(1);
  Word w(5, "QQQQQ");
  for (int64_t field : {0, -1, 4}) {
    EXPECT_EQ(t.fput(1, field, Operand(w)), tab::INVALIDKEY);
    EXPECT_EQ(t.fget(1, field, w), tab::INVALIDKEY);
  }
  EXPECT_EQ(t.rowImage(1), "07ABC     12.50");
  EXPECT_EQ(w.view(), "QQQQQ");
}

TEST(TableFields, GetDoesNotTestForAnEmptyRow) {
  Fixture f;
  Table t(10, f.record);
  Number n("99", 5);
  EXPECT_EQ(t.fget(4, 1, n), tab::OK);
  EXPECT_EQ(n.value(), 0);
  EXPECT_EQ(returnCode(), 9);
}

TEST(TableSort, RowsInUseOnlyAndWholeRowsMove) {
  Fixture f;
  Table t(10, f.record);
  fill(t, f, {30, 10, 20, 5, 1});
  t.setUbound(3);
  t.sort(1, 2);
  EXPECT_THAT(names(t, f, 6), ::testing::ElementsAre("r2", "r3", "r1", "r4", "r5", "-"));
  EXPECT_EQ(t.rowImage(1), "10r2        .00");
}

TEST(TableSort, WithoutRowsInUseSortsTheWholeTableZeroRowsFirst) {
  Fixture f;
  Table t(6, f.record);
  fill(t, f, {30, 10, 20});
  t.setUbound(0);
  t.sort(1, 2);
  EXPECT_THAT(names(t, f, 6), ::testing::ElementsAre("-", "-", "-", "r2", "r3", "r1"));
}

// The order that equal keys are left in reaches the data files, so it is the
// runtime quicksort's own order, not a stable one.
TEST(TableSort, EqualKeysKeepTheRuntimeOrder) {
  struct Case {
    std::vector<int64_t> keys;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {{1, 1, 1}, {"r2", "r3", "r1"}},
      {{2, 1, 2, 1}, {"r2", "r4", "r1", "r3"}},
      {{2, 1, 1}, {"r2", "r3", "r1"}},
      {{1, 2, 3, 4, 5}, {"r1", "r2", "r3", "r4", "r5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    Fixture f;
    Table t(10, f.record);
    fill(t, f, c.keys);
    t.sort(1, 2);
    EXPECT_EQ(names(t, f, static_cast<int64_t>(c.keys.size())), c.order);
  }
}

TEST(TableSort, KeyColumnsInsideTheRowAndBytesAsUnsigned) {
  Fixture f;
  Table t(10, f.record);
  // Keys on the name (columns 3 to 7); a byte from 0x80 up orders after ASCII.
  const char* keys[] = {"b", "\xe9t", "a", "Z"};
  for (int i = 0; i < 4; ++i) {
    f.set(i + 1, keys[i], 0);
    t.rput(i + 1);
  }
  t.setUbound(4);
  _TABLES(tab::sort, t, 3, 5);
  std::vector<int64_t> order;
  for (int64_t r = 1; r <= 4; ++r) {
    t.rget(r);
    order.push_back(f.company.value());
  }
  EXPECT_THAT(order, ::testing::ElementsAre(4, 3, 1, 2));
}

TEST(TableSort, RowsInUseBeyondTheCapacityStopAtTheLastRow) {
  Fixture f;
  Table t(4, f.record);
  fill(t, f, {4, 3, 2, 1});
  t.setUbound(50);
  t.sort(1, 2);
  t.sort(1, 500);
  EXPECT_THAT(names(t, f, 4), ::testing::ElementsAre("r4", "r3", "r2", "r1"));
}

// A table filled over its whole capacity, keyed on the company.
struct SearchCase {
  std::vector<int64_t> keys;
  int64_t key;
  int64_t status;
  int64_t row;  // 0: not found, result unchanged
};

// The sort worked out on the keys leaves every row where the row-by-row
// quicksort leaves it, equal keys included, for rows in order with one
// changed or added (what a save or a delete sorts), for runs of equal keys,
// and for rows in no order at all, with keys of every length it takes.
TEST(TableSort, KeyOrderLeavesEveryRowWhereTheQuicksortDoes) {
  struct Shape {
    const char* name;
    int64_t rows;
    int distinctKeys;  // keys drawn from this many values
    bool ordered;      // rows start in key order ...
    int changed;       // ... but for this many rows given the key of digit
    char to;           // `to` (the nines of a deleted row, the zeros below all)
    int appended;      // and as many last rows given one key (a save, with GST two)
  };
  const Shape shapes[] = {
      {"ordered, unique", 300, 100000, true, 0, '9', 0},
      {"ordered, pairs", 300, 150, true, 0, '9', 0},
      {"ordered, runs of three and more", 257, 60, true, 0, '9', 0},
      {"ordered, one added", 301, 200, true, 0, '9', 1},
      {"ordered, two added", 302, 200, true, 0, '9', 2},
      {"ordered, one added, unique", 301, 100000, true, 0, '9', 1},
      {"ordered, one deleted", 400, 200, true, 1, '9', 0},
      {"ordered, one deleted, unique", 400, 100000, true, 1, '9', 0},
      {"ordered, two deleted", 400, 200, true, 2, '9', 0},
      {"ordered, one set to the lowest", 400, 200, true, 1, '0', 0},
      {"ordered, long runs, changed", 257, 9, true, 3, '5', 2},
      {"a full journal, one deleted", 4095, 3300, true, 1, '9', 0},
      {"a full journal, two added", 4095, 3300, true, 0, '9', 2},
      {"all equal", 64, 1, true, 0, '9', 0},
      {"random", 500, 40, false, 0, '9', 0},
      {"random, unique", 200, 100000, false, 0, '9', 0},
      {"two rows", 2, 3, false, 0, '9', 0},
  };
  uint64_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return seed >> 33;
  };
  for (size_t keyLength : {1, 2, 7, 8, 9, 20, 24, 25}) {
    for (const Shape& shape : shapes) {
      SCOPED_TRACE(std::string(shape.name) + ", key of " + std::to_string(keyLength));
      Word key(25);
      Word payload(6);
      Record record{&key, &payload};
      std::vector<std::string> keys;
      for (int64_t i = 0; i < shape.rows; ++i) {
        std::string k = std::to_string(next() % shape.distinctKeys);
        keys.push_back(std::string(keyLength - std::min(keyLength, k.size()), '0') + k);
      }
      if (shape.ordered) std::sort(keys.begin(), keys.end());
      for (int c = 0; c < shape.changed; ++c) {
        keys[next() % keys.size()] = std::string(keyLength, shape.to);
      }
      const std::string added = keys[next() % keys.size()];
      for (int c = 1; c <= shape.appended; ++c) keys[keys.size() - c] = added;
      std::string sorted[2];
      for (bool fast : {false, true}) {
        Table table(shape.rows + 3, record);
        for (int64_t i = 0; i < shape.rows; ++i) {
          key = keys[static_cast<size_t>(i)];
          payload = std::to_string(i);
          table.rput(i + 1);
        }
        table.setUbound(shape.rows);
        table.options().keySort = fast;
        table.sort(1, static_cast<int64_t>(keyLength));
        sorted[fast] = allRows(table);
      }
      EXPECT_EQ(sorted[1], sorted[0]);
    }
  }
}

// A sort on the key of the last sort, with a few rows written since, starts
// from what that sort left; rounds of saves and deletes (rows added behind
// the rows in use, rows given the key of a deleted row, keys overwritten)
// end every row where the row-by-row quicksort leaves it, round after round.
TEST(TableSort, SortsAfterAFewWritesLeaveEveryRowWhereTheQuicksortDoes) {
  // One step of a round: what is written before the sort.
  enum class Step {
    newKey,        // a row added behind, with a key that no row has
    keyOfOne,      // a row added behind, with the key of one row
    keyOfRun,      // a row added behind, with the key of a run of rows
    lowest,        // a row added behind, its key below every other
    highest,       // a row added behind, its key above every other
    twoOfOneKey,   // two rows added behind, of one new key (a split save)
    deleteRow,     // a row given the key behind every other, then one row less
    deleteFirst,   // the same of the first row
    deleteLast,    // ... and of the last row in use
    overwriteKey,  // a row in use given another key, and a row added behind
    rewriteSame,   // a row in use written again as it stands, and one added
  };
  struct Case {
    const char* name;
    int64_t rows;
    int runEvery;  // a run of equal keys every this many rows (0 none)
    int runLength;
    std::vector<Step> rounds;
    int longEvery = 0;  // and a run of 39 every this many keys (0 none)
  };
  using enum Step;
  const std::vector<Step> all = {newKey,     keyOfOne,     keyOfRun,   lowest,
                                 highest,    twoOfOneKey,  deleteRow,  deleteFirst,
                                 deleteLast, overwriteKey, rewriteSame};
  const Case cases[] = {
      {"unique keys", 300, 0, 0, all},
      {"pairs", 300, 3, 2, all},
      {"pairs and long runs, as a journal", 1200, 5, 2, all},
      {"runs of nine", 400, 20, 9, all},
      {"saves and deletes in turn",
       600,
       4,
       2,
       {newKey, deleteRow, twoOfOneKey, deleteRow, deleteRow, keyOfOne, deleteLast}},
      {"a short table", 12, 3, 2, all},
      // Pairs everywhere and long runs among them, as a journal whose
      // entries were split for GST, saved into with the split and deleted
      // from in turn.
      {"pairs everywhere and runs of 39",
       2400,
       2,
       2,
       {twoOfOneKey, deleteRow, deleteRow, twoOfOneKey, deleteLast, deleteRow, twoOfOneKey,
        keyOfRun, twoOfOneKey, deleteFirst, twoOfOneKey, lowest, twoOfOneKey},
       97},
  };
  uint64_t seed = 777;
  auto next = [&seed] {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return seed >> 33;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Keys of 8 characters in key order, with the runs asked for, and a
    // long run at the start like a year's opening balances.
    std::vector<std::string> keys;
    char text[32];
    for (int64_t i = 0; static_cast<int64_t>(keys.size()) < c.rows; ++i) {
      const int times = i == 3                                    ? 21
                        : c.longEvery > 0 && i % c.longEvery == 0 ? 39
                        : c.runEvery > 0 && i % c.runEvery == 0   ? c.runLength
                                                                  : 1;
      std::snprintf(text, sizeof text, "%08lld", static_cast<long long>(i * 10 + 5));
      for (int t = 0; t < times; ++t) keys.push_back(text);
    }
    keys.resize(static_cast<size_t>(c.rows));
    Word key(8);
    Word payload(6);
    Record record{&key, &payload};
    Table plain(c.rows + 40, record), fast(c.rows + 40, record);
    plain.options().keySort = false;
    auto write = [&](int64_t row, const std::string& k, const std::string& p) {
      for (Table* t : {&plain, &fast}) {
        key = k;
        payload = p;
        t->rput(row);
      }
    };
    auto sortBoth = [&] {
      for (Table* t : {&plain, &fast}) t->sort(1, 8);
    };
    for (size_t i = 0; i < keys.size(); ++i) {
      write(static_cast<int64_t>(i) + 1, keys[i], std::to_string(i));
    }
    plain.setUbound(c.rows);
    fast.setUbound(c.rows);
    sortBoth();
    int serial = 0;
    for (size_t round = 0; round < c.rounds.size(); ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      const int64_t used = fast.ubound();
      auto keyOfRow = [&](int64_t row) { return std::string(fast.rowImage(row).substr(0, 8)); };
      auto add = [&](const std::string& k) {
        const int64_t row = fast.ubound() + 1;
        for (Table* t : {&plain, &fast}) t->setUbound(row);
        write(row, k, "n" + std::to_string(serial++));
      };
      bool deleting = false;
      auto remove = [&](int64_t row) {
        write(row, "99999999", "d" + std::to_string(serial++));
        deleting = true;
      };
      // A row of a run of equal keys, and one whose key no other row has.
      int64_t inRun = 1 + static_cast<int64_t>(next() % used), single = inRun;
      for (int64_t r = 1; r < used && keyOfRow(r) != keyOfRow(r + 1); ++r) inRun = r + 1;
      for (int64_t r = 2; r < used; ++r) {
        if (keyOfRow(r) != keyOfRow(r - 1) && keyOfRow(r) != keyOfRow(r + 1)) {
          single = r;
          if (next() % 4 == 0) break;
        }
      }
      const std::string between = keyOfRow(single).substr(0, 7) + "7";
      const int64_t row = 1 + static_cast<int64_t>(next() % used);
      switch (c.rounds[round]) {
        case newKey:
          add(between);
          break;
        case keyOfOne:
          add(keyOfRow(single));
          break;
        case keyOfRun:
          add(keyOfRow(inRun));
          break;
        case lowest:
          add("00000000");
          break;
        case highest:
          add("99999990");
          break;
        case twoOfOneKey:
          add(between);
          add(between);
          break;
        case deleteRow:
          remove(row);
          break;
        case deleteFirst:
          remove(1);
          break;
        case deleteLast:
          remove(used);
          break;
        case overwriteKey:
          write(row, between, "o" + std::to_string(serial++));
          add(between);
          break;
        case rewriteSame:
          write(row, keyOfRow(row), std::string(fast.rowImage(row).substr(8)));
          add(between);
          break;
      }
      sortBoth();
      if (deleting) {
        for (Table* t : {&plain, &fast}) t->setUbound(used - 1);
      }
      ASSERT_EQ(allRows(fast), allRows(plain));
    }
    EXPECT_EQ(allRows(fast), allRows(plain));
  }
}

// Long series of random saves, deletes and overwrites on a table sorted on
// its key, whose runs of equal keys are of every length and move as rows
// come in before them: every sort leaves every row where the row-by-row
// quicksort leaves it.
TEST(TableSort, RandomWritesBetweenSortsLeaveEveryRowWhereTheQuicksortDoes) {
  uint64_t seed = 4242;
  auto next = [&seed](uint64_t n) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return (seed >> 33) % n;
  };
  for (const int64_t rows : {40, 700}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    Word key(8);
    Word payload(6);
    Record record{&key, &payload};
    Table plain(rows + 60, record), fast(rows + 60, record);
    plain.options().keySort = false;
    char text[16];
    auto keyText = [&text](uint64_t k) {
      std::snprintf(text, sizeof text, "%08llu", static_cast<unsigned long long>(k));
      return std::string(text);
    };
    int serial = 0;
    auto write = [&](int64_t row, const std::string& k) {
      for (Table* t : {&plain, &fast}) {
        key = k;
        payload = std::to_string(serial);
        t->rput(row);
      }
      ++serial;
    };
    // Runs of one key, mostly single rows and pairs, some of three to 40.
    int64_t used = 0;
    for (uint64_t k = 10; used < rows; k += 10) {
      const uint64_t pick = next(20);
      const int64_t times = pick < 11 ? 1 : pick < 18 ? 2 : 3 + static_cast<int64_t>(next(38));
      for (int64_t t = 0; t < times && used < rows; ++t) write(++used, keyText(k));
    }
    for (Table* t : {&plain, &fast}) {
      t->setUbound(used);
      t->sort(1, 8);
    }
    auto keyOfRow = [&](int64_t row) { return std::string(fast.rowImage(row).substr(0, 8)); };
    // The key of a row in use, one between two of them, the lowest or the
    // highest.
    auto someKey = [&] {
      const uint64_t pick = next(10);
      const std::string near = keyOfRow(1 + static_cast<int64_t>(next(used)));
      if (pick < 5) return near;
      if (pick < 8) return near.substr(0, 7) + std::to_string(next(10));
      return std::string(pick == 8 ? "00000000" : "99999990");
    };
    for (int round = 0; round < 400; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      const uint64_t step = next(6);
      bool deleting = false;
      if (step < 2 && used + 2 < rows + 60) {
        // A save: one row, or two of one key, added behind.
        const std::string k = someKey();
        for (uint64_t n = 0; n <= step; ++n) {
          ++used;
          for (Table* t : {&plain, &fast}) t->setUbound(used);
          write(used, k);
        }
      } else if (step < 4) {
        write(1 + static_cast<int64_t>(next(used)), "99999999");
        deleting = true;
      } else {
        // Rows in use given other keys: a few, or more than a sort after
        // a few writes starts from.
        const uint64_t count = step == 4 ? 1 + next(3) : 5 + next(6);
        for (uint64_t n = 0; n < count; ++n) write(1 + static_cast<int64_t>(next(used)), someKey());
      }
      for (Table* t : {&plain, &fast}) t->sort(1, 8);
      if (deleting) {
        --used;
        for (Table* t : {&plain, &fast}) t->setUbound(used);
      }
      ASSERT_EQ(allRows(fast), allRows(plain));
    }
  }
}

// A field's place among the record's fields and among its numbers, which
// is where the table keeps its value: a word has no number place, nor has
// an item outside the record or a table that is not bound.
TEST(TableValues, AFieldsPlaceAmongTheNumbersIsWhereItsValueIs) {
  Word text{3};
  Number company{"99", 7};
  Word flag{1};
  Number account{"99999", 41090};
  Number amount{"######9.99", -2500};
  Number outside{"9"};
  Record record{&text, &company, &flag, &account, &amount};
  Table table(4, record);
  text = "abc";
  flag = "Y";
  table.rput(1);
  table.rget(1);
  const int64_t* values = table.peekValues(1);
  ASSERT_NE(values, nullptr);
  struct Case {
    const Item* field;
    size_t place;
    int64_t numberPlace;
  };
  const Case cases[] = {{&text, 1, -1},   {&company, 2, 0}, {&flag, 3, -1},
                        {&account, 4, 1}, {&amount, 5, 2},  {&outside, 6, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(record.place(*c.field), c.place);
    EXPECT_EQ(record.numberPlace(*c.field), c.numberPlace);
    EXPECT_EQ(table.valueIndex(*c.field), c.numberPlace);
    if (c.numberPlace >= 0) {
      EXPECT_EQ(values[c.numberPlace], static_cast<const Number*>(c.field)->value());
    }
  }
  EXPECT_EQ(Table(4).valueIndex(company), -1);
}

// A read of a row whose values the table already knows (from an earlier
// read, or from a write whose numbers all read back, by rput or as an image
// with its values) leaves the record, the numbers' headers and RETURN_CODE
// as converting the row's text does, and a peek tells the same values: for
// values the picture writes whole, for those it cannot (a sign it has no
// place for, too many digits), after field writes and after sorts.
TEST(TableTransfer, KnownValuesReadAsTheRowsText) {
  Number key{"99"};
  Number amount{"######9.99"};
  Number signedAmount{"#,###,##9-"};
  Word text{4};
  Number last{"##9"};
  Record record{&key, &amount, &signedAmount, &text, &last};
  auto state = [&] {
    std::string out;
    for (const Number* n : {&key, &amount, &signedAmount, &last}) {
      out += std::to_string(n->value()) + "/" + std::to_string(n->header.Scale) + "/" +
             std::to_string(n->header.NoOfPlaces) + "/" + std::to_string(n->header.NoOfDigits) +
             " ";
    }
    return out + text.str() + " rc " + std::to_string(returnCode());
  };
  const int64_t values[][4] = {{3, 12345, -500, 7},      {1, -250, 999999999, 0},
                               {2, 100000000000, 0, 42}, {0, 0, -12345678, 999},
                               {9, 99, 5, 1000},         {4, 1, 1, -3},
                               {5, 7, -10000000, 12},    {6, 7, -9999999, 345}};
  enum Way { converted, written, imaged };
  std::vector<std::string> seenBy[3];
  for (Way way : {converted, written, imaged}) {
    Table table(10, record);
    std::vector<std::string>& seen = seenBy[way];
    int64_t row = 0;
    for (const auto& v : values) {
      key.setValue(v[0]);
      amount.setValue(v[1]);
      signedAmount.setValue(v[2]);
      last.setValue(v[3]);
      text = "t" + std::to_string(row);
      table.rput(++row);
    }
    if (way == imaged) {
      // Each image again, with the values it was written from, while the
      // record holds those of the last row.
      for (int64_t r = 1; r <= row; ++r) {
        const std::string image(table.rowImage(r));
        table.putImage(r, std::string(image.size(), 'x'));
        table.putImage(r, image, values[r - 1]);
      }
    }
    table.setUbound(row);
    table.options().cachedValues = way != converted;
    // What a peek tells of each row before any read.
    for (int64_t r = 1; r <= row; ++r) {
      const int64_t* peeked = table.peekValues(r);
      std::string told = "peek";
      for (int k = 0; peeked != nullptr && k < 4; ++k) told += " " + std::to_string(peeked[k]);
      seen.push_back(told);
    }
    for (int pass = 0; pass < 2; ++pass) {
      for (int64_t r = 1; r <= row; ++r) {
        key.header = ItemHeader{};
        key.header.type = kTypeNumber;
        key.header.length = 2;
        setReturnCode(77);
        table.rget(r);
        seen.push_back(state());
      }
    }
    table.fput(2, 2, Operand(text));
    table.fput(3, 5, Operand(text));
    table.sort(1, 2);
    for (int64_t r = 1; r <= row; ++r) {
      table.rget(r);
      seen.push_back(state());
    }
  }
  EXPECT_EQ(seenBy[written], seenBy[converted]);
  EXPECT_EQ(seenBy[imaged], seenBy[converted]);
}

// A scan shows each row as a read would leave the record (a row never
// written as the row read before it, or as the record stood before the
// scan) and ends with the record, STATUS and RETURN_CODE as the walk that
// reads every row from its first to where it stops leaves them: over rows
// whose numbers read plainly, whose text holds a blank (RETURN_CODE 9),
// rows never written, stops anywhere, with the values cached or not, and over
// a record whose numbers the table cannot tell without converting them.
TEST(TableScan, EndsAsTheWalkThatReadsEveryRow) {
  Number company{"99"};
  Word name{4};
  Number amount{"####9.99-"};
  Number wide{"#,###,###,###,##9.99"};  // too wide to be told without converting it
  struct Case {
    int64_t first;
    int64_t last;
    int64_t stopAt;  // 0: never
  };
  const Case cases[] = {{1, 8, 0}, {1, 8, 3}, {2, 5, 5}, {3, 8, 6}, {1, 6, 0},
                        {5, 7, 0}, {6, 6, 0}, {4, 3, 0}, {7, 9, 0}, {1, 1, 1}};
  for (bool withWide : {false, true}) {
    Record plainRecord{&company, &name, &amount};
    Record wideRecord{&company, &name, &amount, &wide};
    Record& record = withWide ? wideRecord : plainRecord;
    auto leftBy = [&] {
      return std::to_string(company.value()) + "|" + name.str() + "|" +
             std::to_string(amount.value()) + "|" + std::to_string(wide.value()) + " rc " +
             std::to_string(returnCode());
    };
    for (bool cached : {true, false}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + "-" + std::to_string(c.last) + " stop " +
                     std::to_string(c.stopAt) + (cached ? " cached" : " converted") +
                     (withWide ? " wide" : ""));
        // Rows 1 to 4 and 7 written (row 3's amount text with a blank in
        // it), 5, 6, 8 and 9 never.
        std::string seen[2], left[2];
        for (int way = 0; way < 2; ++way) {
          Table table(9, record);
          table.options().cachedValues = cached;
          for (int64_t row : {1, 2, 3, 4, 7}) {
            company.setValue(row);
            name = "n" + std::to_string(row);
            amount.setValue(row * 125 - 400);
            wide.setValue(row * 1000);
            table.rput(row);
          }
          std::string image(table.rowImage(3));
          image[7] = ' ';
          table.putImage(3, image);
          table.setUbound(7);
          table.rget(2);  // the record before the walk
          setReturnCode(55);
          if (way == 0) {
            // The walk: every row read, up to where it stops.
            for (int64_t row = c.first; row <= c.last; ++row) {
              const bool written = table.rget(row) == tab::OK;
              seen[way] += std::string(written ? "" : "unwritten ") +
                           std::to_string(company.value()) + "|" + name.str() + "|" +
                           std::to_string(amount.value()) + ";";
              if (row == c.stopAt) break;
            }
          } else {
            const Table::NumberField companyField = table.numberField(company);
            const Table::NumberField amountField = table.numberField(amount);
            const Table::TextField nameField = table.textField(name);
            const int64_t stopped = table.scan(c.first, c.last, [&](const Table::RowView& v) {
              seen[way] += std::string(v.written() ? "" : "unwritten ") +
                           std::to_string(v[companyField]) + "|" + std::string(v[nameField]) + "|" +
                           std::to_string(v[amountField]) + ";";
              return v.row() == c.stopAt;
            });
            EXPECT_EQ(stopped, c.stopAt >= c.first && c.stopAt <= c.last ? c.stopAt : 0);
          }
          left[way] = leftBy() + " " + std::to_string(table.status());
        }
        EXPECT_EQ(seen[1], seen[0]);
        EXPECT_EQ(left[1], left[0]);
      }
    }
  }
}

// The rows of one key are one range, found by halving, while the rows in
// use stand in order on the key's columns (after a sort, or as written in
// order); otherwise the range is every row in use.
TEST(TableKeys, TheRowsOfAKeyAreOneRangeInKeyOrder) {
  Fixture f;
  Table table(12, f.record);
  fill(table, f, {1, 1, 2, 2, 2, 5, 7, 7});
  EXPECT_TRUE(table.inKeyOrder(1, 2));
  struct Case {
    const char* key;
    int64_t first;
    int64_t last;
  };
  const Case ordered[] = {{"01", 1, 2}, {"02", 3, 5}, {"05", 6, 6}, {"07", 7, 8},
                          {"00", 1, 0}, {"03", 6, 5}, {"99", 9, 8}, {"0", 1, 8}};
  for (const Case& c : ordered) {
    const Table::Rows rows = table.rowsWithKey(1, c.key);
    EXPECT_EQ(rows.first, c.first) << c.key;
    EXPECT_EQ(rows.last, c.last) << c.key;
  }
  // A row written out of order: every row in use, until a sort.
  f.set(9, "late", 0);
  table.rput(2);
  EXPECT_FALSE(table.inKeyOrder(1, 2));
  EXPECT_EQ(table.rowsWithKey(1, "02").first, 1);
  EXPECT_EQ(table.rowsWithKey(1, "02").last, 8);
  table.sort(1, 2);
  EXPECT_EQ(table.rowsWithKey(1, "02").first, 2);
  EXPECT_EQ(table.rowsWithKey(1, "02").last, 4);
  EXPECT_EQ(table.rowsWithKey(1, "09").first, 8);
  // Ordered on the first column is not ordered on a longer key.
  EXPECT_TRUE(table.inKeyOrder(1, 1));
  EXPECT_FALSE(table.inKeyOrder(3, 5));
  // A key past the row: every row in use. No rows in use: none.
  EXPECT_EQ(table.rowsWithKey(14, "123").last, 8);
  table.setUbound(0);
  EXPECT_TRUE(table.rowsWithKey(1, "02").empty());
}

// Storage for rows reads as zeros until written, whatever earlier blocks
// held in the same place: over blocks small and large (past the size of a
// chunk), given back in another order than taken, each new block holds only
// zeros and no two live blocks share a byte.
TEST(ZeroStorage, EveryBlockReadsAsZerosAndBlocksNeverOverlap) {
  const size_t sizes[] = {1,
                          100,
                          ZeroBlock::kMappedFrom - 1,
                          ZeroBlock::kMappedFrom,
                          100000,
                          585728,
                          size_t{3} << 20,
                          62464};
  std::vector<ZeroBlock> live;
  auto zeros = [](const ZeroBlock& b) {
    for (size_t i = 0; i < b.size(); ++i) {
      if (b.data()[i] != 0) return false;
    }
    return true;
  };
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    for (size_t size : sizes) {
      live.emplace_back(size);
      ASSERT_EQ(live.back().size(), size);
      EXPECT_TRUE(zeros(live.back())) << size << " bytes";
    }
    for (size_t k = 0; k < live.size(); ++k) {
      std::memset(live[k].data(), static_cast<int>(k % 250) + 1, live[k].size());
    }
    for (size_t k = 0; k < live.size(); ++k) {
      const std::string want(live[k].size(), static_cast<char>(k % 250 + 1));
      EXPECT_EQ(std::string(live[k].data(), live[k].size()), want) << "block " << k;
    }
    // Every other block given back, then the oldest half; after the second
    // round, every block.
    for (size_t k = 1; k < live.size(); k += 2) live[k] = ZeroBlock();
    live.erase(std::remove_if(live.begin(), live.end(),
                              [](const ZeroBlock& b) { return b.data() == nullptr; }),
               live.end());
    live.erase(live.begin(), live.begin() + static_cast<std::ptrdiff_t>(live.size() / 2));
    if (round == 1) live.clear();
  }
  ZeroBlock from(100000);
  const char* at = from.data();
  ZeroBlock moved(std::move(from));
  EXPECT_EQ(moved.data(), at);
  EXPECT_EQ(moved.size(), 100000u);
  EXPECT_EQ(from.data(), nullptr);
  EXPECT_EQ(from.size(), 0u);
}

// A load stages its rows apart and the table takes them whole, handing its
// own storage back for the next load: over rounds of fewer and more rows, a
// row written in between, the rows sorted in between and a row written into
// the room but never added, the table must hold exactly what writing rows 1
// to n one by one leaves, and its reads must give what converting the rows'
// text gives.
TEST(TableTake, RowsTakenWholeLeaveWhatWritingThemOneByOneLeaves) {
  struct Round {
    int64_t rows;     // rows staged and taken
    int64_t between;  // a row written by rput before the round, 0 for none
    int64_t refused;  // rows written into the room and never added
    bool sorted;      // the whole table sorted on its names before the round
  };
  const Round rounds[] = {{5, 0, true, false},  {3, 0, true, true},   {2, 0, false, false},
                          {1, 8, true, true},   {6, 0, false, false}, {0, 0, true, false},
                          {10, 0, false, true}, {4, 0, false, false}};
  Fixture f;
  Fixture g;
  Table taken(10, f.record);
  Table written(10, g.record);
  TableRows staged;
  int serial = 0;
  for (const Round& r : rounds) {
    SCOPED_TRACE("round of " + std::to_string(r.rows) + " rows");
    if (r.between > 0) {
      f.set(50, "w", 100);
      g.set(50, "w", 100);
      taken.rput(r.between);
      written.rput(r.between);
    }
    if (r.sorted) {
      taken.sort(3, 5);
      written.sort(3, 5);
    }
    staged.reset(f.record, taken.capacity());
    std::vector<int64_t> amounts;
    for (int64_t k = 0; k < r.rows; ++k) {
      ++serial;
      f.set(serial % 90, "s" + std::to_string(serial), serial * 125);
      if (k % 2 == 0) {
        staged.addRecord(f.record);
      } else {
        // The row with its values and read code known, as a loader that
        // checked its text stages it.
        char* image = staged.nextImage();
        ASSERT_NE(image, nullptr);
        packRow(f.record, image);
        int64_t* values = staged.nextValues();
        values[0] = f.company.value();
        values[1] = f.amount.value();
        staged.add(0);
      }
      g.set(f.company.value(), f.name.view(), f.amount.value());
      written.rput(k + 1);
    }
    if (char* image = staged.nextImage(); r.refused && image != nullptr) {
      std::memset(image, 'x', staged.rowLength());
    }
    taken.bind(f.record);
    written.bind(g.record);
    taken.takeRows(staged);
    EXPECT_EQ(allRows(taken), allRows(written));
    EXPECT_EQ(staged.count(), 0);
    for (int64_t row = 1; row <= taken.capacity(); ++row) {
      setReturnCode(77);
      g.set(0, "", 0);
      f.set(0, "", 0);
      EXPECT_EQ(taken.rget(row), written.rget(row));
      EXPECT_EQ(f.fields(), g.fields()) << "row " << row;
      EXPECT_EQ(f.amount.header.Scale, g.amount.header.Scale);
    }
  }
}

// A table bound again to a record of another length keeps the bytes it
// stored, in the order of its rows, up to its new size, and zeros after
// them.
TEST(TableBind, RebindToAnotherLengthKeepsTheBytesStored) {
  Fixture f;
  Word wide{20};
  Record longer{&wide};
  Table t(8, f.record);
  fill(t, f, {9, 7, 8});
  t.sort(1, 2);
  const std::string before = allRows(t);
  ASSERT_EQ(before.substr(0, 15), "07r2        .00");
  t.bind(longer);
  EXPECT_EQ(allRows(t), before + std::string(8 * 5, '\0'));
  t.bind(f.record);
  EXPECT_EQ(allRows(t), before);
}

TEST(TableSearch, AnswersOverTheWholeCapacity) {
  const SearchCase cases[] = {
      {{10, 20}, 10, tab::OK, 1},  // both rows of a two-row table are found
      {{10, 20}, 20, tab::OK, 2},
      {{10, 20}, 15, tab::INVALIDKEY, 0},
      {{10}, 10, tab::OK, 1},
      {{10}, 11, tab::INVALIDKEY, 0},
      {{10, 20, 30}, 10, tab::OK, 1},
      {{10, 20, 30}, 30, tab::OK, 3},
      {{10, 20, 30}, 5, tab::INVALIDKEY, 0},
      {{10, 20, 30}, 35, tab::INVALIDKEY, 0},
      {{1, 2, 3, 4, 5, 6, 7, 7, 7, 8}, 7, tab::DUPLICATES, 7},
      {{1, 2, 3, 4, 5, 6, 7, 7, 7, 8}, 8, tab::OK, 10},
      {{1, 2, 3, 4, 5, 6, 7, 7, 7, 8}, 6, tab::OK, 6},
      {{3, 3}, 3, tab::DUPLICATES, 1},
      {{1, 3, 3}, 3, tab::DUPLICATES, 2},
      {{1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 3, tab::INVALIDKEY, 0},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys) + " key " + std::to_string(c.key));
    Fixture f;
    Table t(static_cast<int64_t>(c.keys.size()), f.record);
    fill(t, f, c.keys);
    f.set(99, "KEEP", 5);
    Number result("999999", 444);
    Word key(2, (c.key < 10 ? "0" : "") + std::to_string(c.key));
    _TABLES(tab::search, t, 1, 2, Slice(key), result);
    EXPECT_EQ(t.status(), c.status);
    if (c.row == 0) {
      EXPECT_EQ(result.value(), 444);
      EXPECT_EQ(f.fields(), "99|KEEP |5");
    } else {
      EXPECT_EQ(result.value(), c.row);
      EXPECT_EQ(f.company.value(), c.key);
      EXPECT_EQ(f.name.trimmed(), "r" + std::to_string(c.row));
    }
  }
}

TEST(TableSearch, EveryRowOfEverySizeIsFound) {
  for (int64_t n = 1; n <= 40; ++n) {
    Fixture f;
    Table t(n, f.record);
    std::vector<int64_t> keys;
    for (int64_t i = 1; i <= n; ++i) keys.push_back(2 * i);
    fill(t, f, keys);
    for (int64_t i = 1; i <= n; ++i) {
      Number result("999999");
      EXPECT_EQ(t.search(1, 2, (i < 5 ? "0" : "") + std::to_string(2 * i), result), tab::OK)
          << n << " rows, row " << i;
      EXPECT_EQ(result.value(), i);
    }
  }
}

TEST(TableSearch, UnorderedNeverWrittenRowsAndBadColumns) {
  Fixture f;
  Table t(6, f.record);
  fill(t, f, {10, 20, 30});
  Number result("999999", 7);
  // The zero rows after the rows in use order before every text.
  EXPECT_EQ(t.search(1, 2, "30", result), tab::INVALIDKEY);
  t.setUbound(0);
  t.sort(1, 2);
  EXPECT_EQ(t.search(1, 2, "30", result), tab::OK);
  EXPECT_EQ(result.value(), 6);
  // A key of zero bytes meets the never-written rows: found, but still 23.
  f.set(55, "KEEP", 1);
  EXPECT_EQ(t.search(1, 2, std::string(2, '\0'), result), tab::INVALIDKEY);
  EXPECT_EQ(result.value(), 1);
  EXPECT_EQ(f.fields(), "55|KEEP |1");
  // A short key is blank padded; key columns outside the row find nothing.
  EXPECT_EQ(t.search(3, 7, "r3", result), tab::OK);
  EXPECT_EQ(result.value(), 6);
  result.setValue(7);
  const std::pair<int64_t, int64_t> columns[] = {{0, 2}, {3, 2}, {1, 16}};
  for (auto [a, b] : columns) {
    EXPECT_EQ(t.search(a, b, "10", result), tab::INVALIDKEY);
    EXPECT_EQ(result.value(), 7);
  }
}

// A fatal error in a child process: the console shows the two lines of a
// package error and the process ends with status 1.
#define EXPECT_TABLE_FATAL(statement, message) \
  EXPECT_EXIT(                                 \
      {                                        \
        ::dup2(STDERR_FILENO, STDOUT_FILENO);  \
        statement;                             \
      },                                       \
      ::testing::ExitedWithCode(1), "000:Marrowquill error\n" message " *\n")

TEST(TableFatalDeathTest, NotABoundTable) {
  Fixture f;
  Table t(10);
  Word w(5);
  Number n("99");
#define ERR09 "TABLES\\[error\\]:- You have not passed a valid table"
  EXPECT_TABLE_FATAL(_TABLES(tab::rget, t), ERR09);
  EXPECT_TABLE_FATAL(_TABLES(tab::rput, t), ERR09);
  EXPECT_TABLE_FATAL(_TABLES(tab::fget, t, 1, Operand(n)), ERR09);
  EXPECT_TABLE_FATAL(_TABLES(tab::fput, t, 1, Operand(n)), ERR09);
  EXPECT_TABLE_FATAL(_TABLES(tab::sort, t, 1, 2), ERR09);
  EXPECT_TABLE_FATAL(_TABLES(tab::search, t, 1, 2, Slice(w), n), ERR09);
  EXPECT_TABLE_FATAL(t.rget(1), ERR09);
  EXPECT_TABLE_FATAL(t.sort(1, 2), ERR09);
  EXPECT_TABLE_FATAL(_TABLES(tab::rget, w), ERR09);
  EXPECT_TABLE_FATAL(_TABLES(tab::bind, w, f.record), ERR09);
#undef ERR09
}

TEST(TableFatalDeathTest, SortOrSearchOfTwoDimensions) {
  Fixture f;
  Table t({12, 5});
  t.bind(f.record);
  Word key(2, "01");
  Number result("999999");
#define ERR10 "TABLES\\[error\\]:- Cannot SORT/SEARCH a multiDimensional table"
  EXPECT_TABLE_FATAL(_TABLES(tab::sort, t, 1, 2), ERR10);
  EXPECT_TABLE_FATAL(_TABLES(tab::search, t, 1, 2, Slice(key), result), ERR10);
#undef ERR10
}

}  // namespace
}  // namespace mq
