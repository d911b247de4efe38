// The values a table's rows read as, cached beside them, against what
// converting each row gives: whatever the cache answers for a slot (a read
// from it, the values it knows or tells) is what converting the slot's row
// image would give the record, over rows the record was written into
// (values its pictures hold and values they do not), images given with
// the values they were written from, rows written otherwise whose texts
// hold blanks, signs and other characters, and reads that converted them.
#include "runtime/tables/value_cache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "runtime/common/common.h"
#include "runtime/common/row.h"

namespace mq {
namespace {

struct Fields {
  explicit Fields(bool withWide) : record(withWide ? wideRecord : plainRecord) {
    if (withWide) numbers.push_back(&wide);
  }
  Number company{"99"};
  Word name{4};
  Number amount{"####9.99-"};
  Number units{"999999"};
  Number price{"9.9999"};
  Number wide{"#,###,###,###,##9.99"};  // too wide to be told from its text at once
  Record plainRecord{&company, &name, &amount, &units, &price};
  Record wideRecord{&company, &name, &amount, &units, &price, &wide};
  Record& record;
  std::vector<Number*> numbers{&company, &amount, &units, &price};

  // What the record holds as the cache sets it: every value with its
  // header, the texts, and RETURN_CODE.
  std::string held() const {
    std::string s = name.str() + " rc " + std::to_string(returnCode());
    for (const Number* n : numbers) {
      s += " " + std::to_string(n->value()) + "/" + std::to_string(n->header.NoOfDigits) + "/" +
           std::to_string(n->header.NoOfPlaces) + "/" + std::to_string(n->header.Scale);
    }
    return s;
  }
  std::vector<int64_t> values() const {
    std::vector<int64_t> v;
    for (const Number* n : numbers) v.push_back(n->value());
    return v;
  }
};

// The record as converting `row` leaves it.
std::string converted(Fields& f, const std::string& row, std::vector<int64_t>* values = nullptr) {
  setReturnCode(-7);
  unpackRow(f.record, row.data());
  if (values != nullptr) *values = f.values();
  return f.held();
}

TEST(ValueCache, AnswersWhatConvertingTheRowGives) {
  for (bool withWide : {false, true}) {
    SCOPED_TRACE(withWide ? "with a wide field" : "without");
    Fields f(withWide);
    const size_t numbers = f.numbers.size();
    constexpr int64_t kSlots = 6;
    ValueCache cache;
    cache.bind(f.record, kSlots);
    ASSERT_EQ(cache.numbers(), numbers);
    std::vector<std::string> rows(kSlots, std::string(f.record.length(), ' '));
    std::mt19937_64 random(20261216);
    auto pick = [&](int64_t n) {
      return static_cast<int64_t>(random() % static_cast<uint64_t>(n));
    };
    // Values for the record, some of them more than their pictures hold or
    // negative where they have no sign.
    auto newValues = [&] {
      f.company.setValue(pick(130) - 10);
      f.name.assign(std::string(1, static_cast<char>('A' + pick(26))));
      f.amount.setValue(pick(2000001) - 1000000);
      f.units.setValue(pick(1100000) - 50000);
      f.price.setValue(pick(110000));
      f.wide.setValue(pick(1000000000));
    };
    // A row image as the record writes it, with some of its characters
    // changed to a blank, a sign, a letter, a digit or a point.
    auto newRow = [&] {
      newValues();
      std::string row(f.record.length(), ' ');
      packRow(f.record, row.data());
      const char odd[] = {' ', '+', '-', 'x', '0', '.'};
      for (int64_t k = pick(3); k > 0; --k) {
        row[static_cast<size_t>(pick(static_cast<int64_t>(row.size())))] = odd[pick(6)];
      }
      return row;
    };
    int64_t fromCache = 0;
    for (int step = 0; step < 20000 && !HasFailure(); ++step) {
      const int64_t slot = pick(kSlots);
      std::string& row = rows[static_cast<size_t>(slot)];
      SCOPED_TRACE("step " + std::to_string(step) + " slot " + std::to_string(slot) + " '" + row +
                   "'");
      switch (pick(7)) {
        case 0:  // the record written into the row
          newValues();
          packRow(f.record, row.data());
          cache.forget(slot);
          cache.learnWrite(slot, row.data());
          break;
        case 1: {  // an image given with the values of the record written into it
          newValues();
          packRow(f.record, row.data());
          const std::vector<int64_t> values = f.values();
          cache.forget(slot);
          cache.give(slot, values.data());
          break;
        }
        case 6:  // a row written otherwise
          row = newRow();
          cache.forget(slot);
          break;
        case 2:  // a read that converted the row
          converted(f, row);
          cache.learnRead(slot);
          break;
        case 3:  // a read from the cache
          setReturnCode(-7);
          f.name.assign("????");
          if (cache.read(slot, row.data())) {
            ++fromCache;
            const std::string read = f.held();
            EXPECT_EQ(read, converted(f, row));
          }
          break;
        case 4:  // the values told without a read
          if (const int64_t* told = cache.tell(slot, row.data())) {
            std::vector<int64_t> values;
            converted(f, row, &values);
            EXPECT_EQ(std::vector<int64_t>(told, told + numbers), values);
          }
          break;
        case 5:  // the values known
          if (const int64_t* known = cache.known(slot)) {
            std::vector<int64_t> values;
            converted(f, row, &values);
            EXPECT_EQ(std::vector<int64_t>(known, known + numbers), values);
          }
          break;
      }
    }
    // The cache is of use: many reads were answered from it.
    EXPECT_GT(fromCache, 1000);
  }
}

// A slot's values move with it when the table puts its rows back into their
// own slots, and a bulk take gives the first slots their rows' values and
// codes, keeping the values of the slots after them.
TEST(ValueCache, ValuesMoveWithTheirSlots) {
  Fields f(false);
  ValueCache cache;
  cache.bind(f.record, 4);
  std::vector<std::string> rows(4, std::string(f.record.length(), ' '));
  for (int64_t slot = 0; slot < 4; ++slot) {
    f.company.setValue(slot + 10);
    f.amount.setValue(slot * 111);
    packRow(f.record, rows[static_cast<size_t>(slot)].data());
    cache.learnWrite(slot, rows[static_cast<size_t>(slot)].data());
    ASSERT_NE(cache.known(slot), nullptr);
  }
  cache.forget(2);
  const int32_t from[] = {3, 2, 0, 1};
  cache.reorder(from, 4);
  EXPECT_EQ(cache.known(0)[0], 13);
  EXPECT_EQ(cache.known(1), nullptr);
  EXPECT_EQ(cache.known(2)[0], 10);
  EXPECT_EQ(cache.known(3)[1], 111);

  ZeroBlock taken(4 * 4 * sizeof(int64_t));
  auto* values = reinterpret_cast<int64_t*>(taken.data());
  values[0] = 42;
  values[4] = 43;
  const int16_t codes[] = {0, -1};
  cache.take(taken, codes, 2, 4);
  EXPECT_EQ(cache.known(0)[0], 42);
  EXPECT_EQ(cache.known(1), nullptr);
  EXPECT_EQ(cache.known(2)[0], 10);
  EXPECT_EQ(cache.known(3)[1], 111);
}

}  // namespace
}  // namespace mq
