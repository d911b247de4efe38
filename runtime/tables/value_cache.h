// The values that a table's rows read as, cached beside them.
//
// Invariant: for every slot whose read code is known (0 or above), the
// slot's values are exactly those that converting its row image by the
// bound record's pictures gives the record's number fields, in field
// order, and the code is the RETURN_CODE that the conversion leaves. A
// slot's values become known from a read that converted its row, or from
// a write (or values given with an image) only where every one of them
// reads back from the row's text as itself; a write of the row by any
// other way forgets them.
//
// Reading a row converts each of its number fields from its text, which is
// most of what a read costs: with the values cached, a read sets the
// fields from them instead, exactly as the conversion would have (value,
// then the header the picture gives). Values given with an image are kept
// as given and checked, as a write's are, only when a read or a peek first
// needs them, so that writing rows whose values are at hand costs no
// conversion at all.
//
// The cache works by storage slot: the table names the slot and hands it
// the slot's row image. A slot keeps its values while its row moves (a
// sort moves slots, not rows); the table says when it writes a row.
#ifndef RUNTIME_TABLES_VALUE_CACHE_H_
#define RUNTIME_TABLES_VALUE_CACHE_H_

#include <cstdint>
#include <vector>

#include "runtime/common/item.h"
#include "runtime/tables/storage.h"

namespace mq {

class ValueCache {
 public:
  // Read codes besides a read's RETURN_CODE (0 or above).
  static constexpr int16_t kUnknown = -1;  // the values are not known
  static constexpr int16_t kGiven = -2;    // given with the image, not yet checked

  // For `slots` slots of rows of `record`, every one unknown. Storage of the
  // right size is kept.
  void bind(Record& record, int64_t slots);
  // The record's number fields: the values of each slot.
  size_t numbers() const { return numberFields_.size(); }

  // The values of slot `slot`, where they are known.
  const int64_t* known(int64_t slot) const {
    return codes_[static_cast<size_t>(slot)] >= 0 ? values(slot) : nullptr;
  }
  // Sets the record's fields from the slot's values, as converting `row`
  // (the slot's row image) would, and RETURN_CODE to the code; false, with
  // nothing set, where the values are not known and those given do not
  // read back.
  bool read(int64_t slot, const char* row);
  // After `row` was read into the record by converting it: the record's
  // values and RETURN_CODE are the slot's.
  void learnRead(int64_t slot);
  // After the record was written into `row`: its values are the slot's
  // where each reads back from the row as itself.
  void learnWrite(int64_t slot, const char* row) { learn(slot, row, nullptr); }
  // The values of `row` without reading it: those known, those given once
  // checked, or those its text gives where every field reads plainly;
  // null where they cannot be told without converting it the usual way.
  const int64_t* tell(int64_t slot, const char* row);
  // The row was written otherwise: nothing is known of it.
  void forget(int64_t slot) { codes_[static_cast<size_t>(slot)] = kUnknown; }
  // `given` (numbers() values) come with the row's new image, to be checked
  // when a read or a peek first needs them.
  void give(int64_t slot, const int64_t* given);

  // Slot i takes what slot `from[i]` held, for the first `n` slots: the
  // table puts its rows back into their own slots.
  void reorder(const int32_t* from, int64_t n);
  // Slots 0 to n - 1 take the values in `values` (in slot order, numbers()
  // a slot) and the read codes in `codes` (below 0: not known). Storage of
  // this cache's size is taken in exchange for this cache's, which keeps
  // its values of slots n to `keep` - 1 for the slots to keep them.
  void take(ZeroBlock& values, const int16_t* codes, int64_t n, int64_t keep);

  int64_t* values(int64_t slot) {
    return reinterpret_cast<int64_t*>(values_.data()) + static_cast<size_t>(slot) * numbers();
  }
  const int64_t* values(int64_t slot) const {
    return reinterpret_cast<const int64_t*>(values_.data()) + static_cast<size_t>(slot) * numbers();
  }

 private:
  // The code of a slot whose values were given checked first: kUnknown
  // where they do not read back from `row`.
  int16_t settle(int64_t slot, const char* row);
  // The slot's values := `written` (the record's where null), where each
  // reads back from `row` as itself; otherwise unknown.
  void learn(int64_t slot, const char* row, const int64_t* written);

  Record* record_ = nullptr;
  std::vector<size_t> numberFields_;  // positions of the record's number fields
  // What a read from the cache sets, field by field: a text's bytes, or a
  // number's value and the header the scale routine gives it.
  struct ReadField {
    Item* item;
    size_t column;
    size_t width;
    bool number;
    ItemHeader header;
  };
  std::vector<ReadField> readFields_;
  ZeroBlock values_;  // slots x numbers() int64_t
  std::vector<int16_t> codes_;
};

}  // namespace mq

#endif  // RUNTIME_TABLES_VALUE_CACHE_H_
