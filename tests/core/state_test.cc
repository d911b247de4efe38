// The core state: record layouts, initial values and the reset.
#include "core/state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/common/picture.h"
#include "runtime/common/row.h"
#include "tests/core/core_test_util.h"

namespace {

using mq::core::state;

TEST(CoreRecords, RowImagesHaveTheirRecordWidths) {
  auto& s = state();
  // The system-parameter row image is its 94 columns and then the stored
  // form of the row's password.
  EXPECT_EQ(s.A01_Record.column(21), 94u);
  EXPECT_EQ(s.A01_Record.length(), 94u + mq::core::kStoredFormWidth);
  EXPECT_EQ(s.B01_Record.length(), 61u);
  EXPECT_EQ(s.B01_AltIdx_Record.length(), 12u);
  EXPECT_EQ(s.B02_Record.length(), 143u);
  EXPECT_EQ(s.B03_Record.length(), 92u);
  // Key columns: A01 1-4, B01 1-7, B02 1-20.
  EXPECT_EQ(s.A01_Record.column(3), 4u);
  EXPECT_EQ(s.B01_Record.column(3), 7u);
  EXPECT_EQ(s.B02_Record.column(4), 20u);
  EXPECT_EQ(s.A01_Record_NO.picture(), "999999999");
}

TEST(CoreRecords, TablesHaveTheirCapacities) {
  coretest::WorkDir dir;
  ASSERT_EQ(coretest::loadYear(2025), 0);
  auto& s = state();
  EXPECT_EQ(s.A01_Table.capacity(), 99);
  EXPECT_EQ(s.B01_Table.capacity(), 1024);
  EXPECT_EQ(s.B01_AltIdx_Table.capacity(), 1024);
  EXPECT_EQ(s.B02_Table.capacity(), 4096);
  EXPECT_EQ(s.B03_Table.capacity(), 1024);
}

TEST(CoreState, StartsFromTheInitialValues) {
  mq::core::resetState();
  auto& s = state();
  EXPECT_EQ(s.w_PrintDetails.view(), "Y");
  EXPECT_EQ(s.w_PrintTrans.view(), "Y");
  EXPECT_EQ(s.w_PrintZero.view(), "Y");
  EXPECT_EQ(s.w_PrintNewPage.view(), "Y");
  EXPECT_EQ(s.w_Sub.view(), " ");
  EXPECT_EQ(s.x_NewPage.view(), "\f");
  EXPECT_EQ(s.x_OpenBracket.view(), "(");
  EXPECT_EQ(s.x_CloseBracket.view(), ")");
  EXPECT_EQ(s.B01_Flag2.value(), 1);
  EXPECT_EQ(s.B01_Flag3.value(), 1);
  EXPECT_EQ(s.B01_Flag4.value(), 1);
  EXPECT_EQ(s.b_Start.value(), 1);
  EXPECT_EQ(s.B01_StartRecNo.value(), 0);
  EXPECT_EQ(s.w_Date.view(), std::string(10, ' '));
  EXPECT_EQ(s.A01_FILE.path(), "./A01_9999.CSV");
  EXPECT_EQ(s.B04_PRINT.path(), "./B04_9999.PRT");
  EXPECT_EQ(s.RSP1_FILE.path(), "pipe");
  EXPECT_EQ(s.A01_FILE.DELIMITER, mq::c_CSV);
  EXPECT_EQ(s.A01_PRINT.DELIMITER, mq::c_LF);
  EXPECT_FALSE(s.B01_Table.isBound());
  // The row image of the initial chart record: layout codes 1, the rest blank or 0.
  std::string image(s.B01_Record.length(), '?');
  mq::packRow(s.B01_Record, image.data());
  EXPECT_EQ(image, "0000000" + std::string(32, ' ') + "111" + "  " + "00000000" + "0000.0000");
}

TEST(CoreState, ResetPutsEveryItemBackInPlace) {
  auto& s = state();
  mq::Word* date = &s.w_Date;
  s.w_Date.assign("2025/06/30");
  s.B01_Flag2.setValue(4);
  s.n_Companies[5] = 9;
  s.B01_StartRecNo.setValue(17);
  s.B02_Table.bind(s.B02_Record);
  s.B02_Table.setUbound(3);
  mq::core::resetState();
  EXPECT_EQ(&state(), &s);
  EXPECT_EQ(&s.w_Date, date);
  EXPECT_EQ(s.w_Date.view(), std::string(10, ' '));
  EXPECT_EQ(s.B01_Flag2.value(), 1);
  EXPECT_EQ(s.n_Companies[5], 0);
  EXPECT_EQ(s.B01_StartRecNo.value(), 0);
  EXPECT_FALSE(s.B02_Table.isBound());
  // The records name the fields of the state object they belong to.
  EXPECT_EQ(s.B02_Record.fields()[0], &s.B02_Company);
  EXPECT_EQ(&s.B02_Record_NO, &s.B02_Record.RecNo);
}

// The state's list of its items (forEachItem) holds every item it has:
// built in storage filled with one pattern and then another, every byte
// that its construction writes lies in a listed item, or in a word that
// holds the address of one (a reference or a pointer naming it).
TEST(CoreState, ListsEveryItemItHolds) {
  using mq::core::CoreState;
  alignas(CoreState) static unsigned char first[sizeof(CoreState)];
  alignas(CoreState) static unsigned char second[sizeof(CoreState)];
  std::memset(first, 0xA5, sizeof first);
  std::memset(second, 0x5A, sizeof second);
  CoreState* a = new (first) CoreState();
  CoreState* b = new (second) CoreState();

  // Each listed item's bytes: where it begins and ends, and its name.
  struct Listed {
    size_t begin;
    size_t end;
    std::string name;
  };
  std::vector<Listed> items;
  std::set<uintptr_t> addresses;
  auto add = [&](const void* item, size_t size, std::string name) {
    const size_t at = static_cast<size_t>(static_cast<const unsigned char*>(item) - first);
    items.push_back({at, at + size, std::move(name)});
    addresses.insert(reinterpret_cast<uintptr_t>(item));
  };
  size_t listed = 0;
  mq::core::forEachItem(*a, [&](std::string_view name, auto& item) {
    ++listed;
    add(&item, sizeof item, std::string(name));
    if constexpr (std::is_same_v<std::decay_t<decltype(item)>, mq::Record>) {
      for (size_t f = 1; f <= item.fields().size(); ++f) {
        mq::Item* field = item.fields()[f - 1];
        EXPECT_FALSE(item.name(f).empty()) << name << " field " << f;
        add(field, field->isNumber() ? sizeof(mq::Number) : sizeof(mq::Word),
            std::string(item.name(f)));
      }
      add(&item.RecNo, sizeof item.RecNo, std::string(name) + "_NO");
    }
  });
  EXPECT_GT(listed, 100u);

  auto covered = [&](size_t at) {
    for (const Listed& l : items) {
      if (at >= l.begin && at < l.end) return true;
    }
    return false;
  };
  auto namesAnItem = [&](size_t at) {
    const size_t word = at & ~(sizeof(uintptr_t) - 1);
    if (word + sizeof(uintptr_t) > sizeof(CoreState)) return false;
    uintptr_t value;
    std::memcpy(&value, first + word, sizeof value);
    return addresses.count(value) > 0;
  };
  // The item that ends last before `at`, to say where an unlisted one is.
  auto after = [&](size_t at) {
    const Listed* best = nullptr;
    for (const Listed& l : items) {
      if (l.end <= at && (best == nullptr || l.end > best->end)) best = &l;
    }
    return best == nullptr ? std::string(" before every item") : " after " + best->name;
  };
  std::string unlisted;
  for (size_t at = 0; at < sizeof(CoreState); ++at) {
    const bool written = first[at] != 0xA5 || second[at] != 0x5A;
    if (!written || covered(at) || namesAnItem(at)) continue;
    unlisted = "byte " + std::to_string(at) + after(at);
    break;
  }
  EXPECT_EQ(unlisted, "") << "an item of CoreState that forEachItem does not list";
  a->~CoreState();
  b->~CoreState();
}

}  // namespace
