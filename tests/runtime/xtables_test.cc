// Extensible tables in memory: entry addressing and its statuses, live
// flags, field transfers, sorting by links and the search among live
// entries.
#include "runtime/xtables/xtables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "runtime/common/common.h"
#include "runtime/tables/tables.h"

namespace mq {
namespace {

// An entry: a 4-character key, a 3-digit amount and a 6-character name;
// row images of 13 bytes, slots of 22.
struct Fixture {
  Word key{4};
  Number amount{"999"};
  Word name{6};
  Record record{&key, &amount, &name};
  XTable table;

  explicit Fixture(int64_t slots = 10) { table.bind(record, slots * 22); }

  void set(const std::string& k, int64_t a, const std::string& n) {
    key.assign(k);
    amount.setValue(a);
    name.assign(n);
  }
  // Adds an entry after those in use, as a program does: the count first.
  void add(const std::string& k, int64_t a, const std::string& n) {
    set(k, a, n);
    table.setCount(table.count() + 1);
    ASSERT_EQ(table.rput(table.count()), 0);
  }
  std::string keys() {
    std::string out;
    for (int64_t i = 1; i <= table.count(); ++i) out += std::string(table.rowImage(i).substr(0, 4));
    return out;
  }
};

TEST(XTable, BindingReservesZeroFilledSlots) {
  Word key(4);
  Record rec{&key};
  XTable t;
  t.STATUS.setValue(22);
  t.COUNT.setValue(7);
  t.bind(rec, 100);  // 13-byte slots: 7 of them and 9 bytes spare
  EXPECT_TRUE(t.isBound());
  EXPECT_EQ(t.type(), 'T');
  EXPECT_EQ(t.count(), 0);
  EXPECT_EQ(t.status(), 0);
  EXPECT_EQ(t.slotSize(), 13u);
  EXPECT_EQ(t.capacity(), 7);
  t.setCount(1);
  key.assign("abcd");
  // A slot never written is not live: 23, and its zero bytes fill the record.
  EXPECT_EQ(t.rget(1), 23);
  EXPECT_EQ(key.str(), std::string(4, '\0'));
}

TEST(XTable, EntryNumbersOutsideTheEntriesInUseChangeNothing) {
  Fixture fx(4);
  fx.add("AAAA", 1, "one");
  fx.add("BBBB", 2, "two");
  fx.add("CCCC", 3, "three");
  const std::string before = fx.keys();
  fx.set("ZZZZ", 9, "nine");
  Word w(4);
  struct Case {
    int64_t n;
    int64_t want;
  };
  // Beyond the count 10; below 1 23.
  for (Case c : {Case{5, 10}, Case{4, 10}, Case{0, 23}, Case{-1, 23}, Case{-9000000000, 23}}) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(fx.table.rput(c.n), c.want);
    EXPECT_EQ(fx.table.fput(c.n, 1, Operand(w)), c.want);
    EXPECT_EQ(fx.table.del(c.n, 1), c.want);
    EXPECT_EQ(fx.table.rget(c.n), c.want);
    EXPECT_EQ(fx.table.fget(c.n, 1, w), c.want);
    EXPECT_EQ(fx.table.status(), c.want);
  }
  EXPECT_EQ(fx.keys(), before);
  EXPECT_EQ(fx.key.str(), "ZZZZ");
  // A count the program raised beyond the memory reaches no slot past it.
  fx.table.setCount(6);
  EXPECT_EQ(fx.table.rput(5), 23);
  EXPECT_EQ(fx.table.rget(5), 23);
  EXPECT_EQ(fx.table.rput(4), 0);
}

TEST(XTable, PutBeyondTheCountNeedsTheCountRaisedFirst) {
  Fixture fx;
  fx.table.setCount(3);
  fx.set("KEY5", 5, "five");
  // The record's own number does not raise the count either.
  fx.record.RecNo.setValue(5);
  EXPECT_EQ(fx.table.rput(5), 10);
  EXPECT_EQ(fx.table.count(), 3);
  fx.table.setCount(5);
  EXPECT_EQ(fx.table.rput(5), 0);
  EXPECT_EQ(fx.table.rowImage(5), "KEY5005five  ");
  EXPECT_TRUE(fx.table.isLive(5));
  fx.set("", 0, "");
  EXPECT_EQ(fx.table.rget(5), 0);
  EXPECT_EQ(fx.key.str(), "KEY5");
  EXPECT_EQ(fx.amount.value(), 5);
  EXPECT_EQ(fx.name.str(), "five  ");
}

TEST(XTable, DeletedEntriesAnswer23AndStillFillTheRecord) {
  Fixture fx;
  fx.add("AAAA", 11, "alpha");
  fx.add("BBBB", 22, "beta");
  EXPECT_EQ(fx.table.del(1, 0), 0);
  EXPECT_FALSE(fx.table.isLive(1));
  fx.set("", 0, "");
  EXPECT_EQ(fx.table.rget(1), 23);
  EXPECT_EQ(fx.key.str(), "AAAA");
  EXPECT_EQ(fx.amount.value(), 11);
  Number got("999");
  EXPECT_EQ(fx.table.fget(1, 2, got), 23);
  EXPECT_EQ(got.value(), 11);

  // Deleting with the flag 1 clears the row image too.
  EXPECT_EQ(fx.table.del(2, 1), 0);
  EXPECT_EQ(fx.table.rowImage(2), std::string(13, '\0'));
  EXPECT_EQ(fx.table.rget(2), 23);
  EXPECT_EQ(fx.key.str(), std::string(4, '\0'));

  // A put makes an entry live again.
  fx.set("CCCC", 33, "gamma");
  EXPECT_EQ(fx.table.rput(2), 0);
  EXPECT_TRUE(fx.table.isLive(2));
}

TEST(XTable, FieldTransfersStayWithinTheirField) {
  Fixture fx;
  fx.add("AAAA", 7, "name");
  fx.table.del(1, 0);
  // A field put makes the entry live and writes only its field.
  Word longText = Word::literal("XYZXYZXYZ");
  EXPECT_EQ(fx.table.fput(1, 1, Operand(longText, 1, 9)), 0);
  EXPECT_TRUE(fx.table.isLive(1));
  EXPECT_EQ(fx.table.rowImage(1), "XYZX007name  ");
  Number amount("999", 42);
  EXPECT_EQ(fx.table.fput(1, 2, Operand(amount)), 0);
  EXPECT_EQ(fx.table.rowImage(1), "XYZX042name  ");
  Word wide(10, "##########");
  EXPECT_EQ(fx.table.fget(1, 3, wide), 0);
  EXPECT_EQ(wide.str(), "name      ");
  Number got("999");
  EXPECT_EQ(fx.table.fget(1, 2, got), 0);
  EXPECT_EQ(got.value(), 42);
  EXPECT_EQ(fx.table.fget(1, 4, got), 23);
  EXPECT_EQ(fx.table.fput(1, 0, Operand(amount)), 23);
  EXPECT_EQ(fx.table.rowImage(1), "XYZX042name  ");
}

TEST(XTable, SortOrdersByExchangingLinksAsTheFixedTablesDo) {
  // The same rows, equal keys included, sorted in a fixed table and in an
  // extensible one come out in the same order: one quicksort for both.
  const std::vector<std::pair<std::string, int64_t>> rows = {
      {"M", 1}, {"C", 2}, {"X", 3}, {"C", 4}, {"A", 5}, {"M", 6}, {"B", 7}, {"C", 8}, {"Z", 9}};
  Fixture fx(16);
  Table fixed(16, fx.record);
  for (const auto& [k, a] : rows) {
    fx.add(k, a, "n");
    fixed.setUbound(fixed.ubound() + 1);
    fixed.rput(fixed.ubound());
  }
  fx.table.sort(1, 4);
  fixed.sort(1, 4);
  for (int64_t i = 1; i <= fx.table.count(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(fx.table.rowImage(i), fixed.rowImage(i));
  }
  EXPECT_EQ(fx.keys(), "A   B   C   C   C   M   M   X   Z   ");
  // A search over the sorted links finds the first of the two Ms.
  Number pos("999");
  EXPECT_EQ(fx.table.search(1, 4, "M", pos), 22);
  EXPECT_EQ(pos.value(), 6);
}

TEST(XTable, SortOnlyTheEntriesInUse) {
  Fixture fx;
  fx.add("D", 1, "");
  fx.add("C", 2, "");
  fx.add("B", 3, "");
  fx.add("A", 4, "");
  fx.table.setCount(3);
  fx.table.sort(1, 1);
  fx.table.setCount(4);
  EXPECT_EQ(fx.keys(), "B   C   D   A   ");
}

TEST(XTable, SearchAnswersAmongLiveEntries) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // sorted; a trailing '-' marks a deleted entry
    std::string want;
    int64_t status;
    int64_t result;
  };
  const std::vector<Case> cases = {
      {"one live", {"A", "B", "C"}, "B", 0, 2},
      {"two live: the lower", {"A", "B", "B", "C"}, "B", 22, 2},
      {"first deleted", {"A", "B-", "B", "B", "C"}, "B", 22, 3},
      {"one of two live", {"B-", "B"}, "B", 0, 2},
      {"none live: the position", {"A", "B-", "B-"}, "B", 23, 2},
      {"not found", {"A", "C"}, "B", 23, 0},
      {"above all", {"A", "C"}, "D", 23, 0},
      {"below all", {"B", "C"}, "A", 23, 0},
      // Every entry of a two-entry table is found, the first one too.
      {"two entries, first", {"A", "B"}, "A", 0, 1},
      {"two entries, second", {"A", "B"}, "B", 0, 2},
      {"one entry", {"A"}, "A", 0, 1},
      {"empty", {}, "A", 23, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fx;
    for (size_t i = 0; i < c.keys.size(); ++i) {
      std::string k = c.keys[i];
      bool deleted = !k.empty() && k.back() == '-';
      if (deleted) k.pop_back();
      fx.add(k, static_cast<int64_t>(i + 1), "e");
      if (deleted) fx.table.del(fx.table.count(), 0);
    }
    fx.set("none", 999, "none");
    Number result("999", 77);
    EXPECT_EQ(fx.table.search(1, 4, c.want, result), c.status);
    EXPECT_EQ(fx.table.status(), c.status);
    EXPECT_EQ(result.value(), c.result);
    if (c.status != 23) {
      // The entry found is unpacked into the record.
      EXPECT_EQ(fx.key.str(), c.want + "   ");
      EXPECT_EQ(fx.amount.value(), c.result);
    } else {
      EXPECT_EQ(fx.key.str(), "none");
    }
  }
}

TEST(XTable, SearchOnPartOfTheRowThroughTheLinks) {
  Fixture fx;
  fx.add("K3", 300, "carol");
  fx.add("K1", 100, "alice");
  fx.add("K2", 200, "bob");
  fx.table.sort(5, 3);  // on the amount
  Number result("999");
  EXPECT_EQ(fx.table.search(5, 7, "200", result), 0);
  EXPECT_EQ(result.value(), 2);
  EXPECT_EQ(fx.name.str(), "bob   ");
  // Columns outside the row image find nothing.
  EXPECT_EQ(fx.table.search(12, 14, "x", result), 23);
  EXPECT_EQ(fx.table.search(0, 2, "K1", result), 23);
  EXPECT_EQ(fx.table.search(3, 2, "K1", result), 23);
}

TEST(XTable, EntryPointDispatchesByCode) {
  Fixture fx;
  fx.set("PPPP", 5, "put");
  _XTABLES(tab::rput, fx.table, 1);
  EXPECT_EQ(fx.table.status(), 10);
  fx.table.setCount(2);
  _XTABLES(tab::rput, fx.table, 1);
  fx.set("AAAA", 6, "put");
  _XTABLES(tab::rput, fx.table, 2);
  _XTABLES(tab::sort, fx.table, 1, 4);
  Number result("999");
  Word key = Word::literal("PPPP");
  _XTABLES(tab::search, fx.table, 1, 4, Slice(key), result);
  EXPECT_EQ(result.value(), 2);
  _XTABLES(xtab::del, fx.table, 2, 0);
  _XTABLES(tab::rget, fx.table, 2);
  EXPECT_EQ(fx.table.status(), 23);
  Word name(6);
  _XTABLES(tab::fget, fx.table, 1, 3, Operand(name));
  EXPECT_EQ(name.str(), "put   ");
  Word fresh(4, "NEW!");
  _XTABLES(tab::fput, fx.table, 2, 1, Operand(fresh));
  EXPECT_EQ(fx.table.rowImage(2), "NEW!005put   ");
  EXPECT_TRUE(fx.table.isLive(2));
}

TEST(XTableDeathTest, OnlyABoundExtensibleTableIsAccepted) {
  auto report = [] {
    setFatalHandler([](const FatalReport& r) {
      std::fprintf(stderr, "%s|%s\n", r.first.c_str(), r.second.c_str());
    });
  };
  Word notATable(10);
  XTable unbound;
  Word key(4);
  Record rec{&key};
  Table fixed(5, rec);
  const char* want =
      "000:Marrowquill error\\|TABLES\\[error\\]:- You have not passed a valid table";
  EXPECT_EXIT((report(), _XTABLES(tab::rget, notATable, 1)), ::testing::ExitedWithCode(1), want);
  EXPECT_EXIT((report(), _XTABLES(tab::sort, unbound, 1, 1)), ::testing::ExitedWithCode(1), want);
  EXPECT_EXIT((report(), _XTABLES(tab::rput, fixed, 1)), ::testing::ExitedWithCode(1), want);
  EXPECT_EXIT((report(), unbound.rget(1)), ::testing::ExitedWithCode(1), want);
  EXPECT_EXIT((report(), _XTABLES(tab::bind, fixed, rec, 100)), ::testing::ExitedWithCode(1), want);
}

}  // namespace
}  // namespace mq
