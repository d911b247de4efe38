// The values that a table's rows read as, cached beside them.
#include "runtime/tables/value_cache.h"

#include <cstring>
#include <string_view>

#include "runtime/common/common.h"
#include "runtime/common/picture.h"

namespace mq {

void ValueCache::bind(Record& record, int64_t slots) {
  record_ = &record;
  numberFields_.clear();
  readFields_.clear();
  // Both lists follow field order, so read() gives the number fields the slot's values in turn;
  // record.column counts fields from 1.
  for (size_t i = 0; i < record.fields().size(); ++i) {
    Item* field = record.fields()[i];
    ReadField f{field, record.column(i + 1), Record::fieldWidth(*field), field->isNumber(), {}};
    if (f.number) {
      numberFields_.push_back(i);
      // What the scale routine gives a number of this picture whose scale
      // is not yet known. A picture whose places it cannot scale keeps Scale
      // 0, so that each read runs the routine, which reports it.
      const Number::PictureDigits& d = static_cast<const Number*>(field)->pictureDigits();
      f.header.NoOfDigits = d.digits;
      f.header.NoOfPlaces = d.places;
      f.header.Scale = d.places == 0 ? 1 : d.placesScale;
    }
    // Only number and word fields are set by read(); fields of any other kind are left alone.
    if (f.number || field->isWord()) readFields_.push_back(f);
  }
  // Values count only once their code is known, and binding forgets every
  // code: storage of the right size is kept as it is.
  const size_t bytes = static_cast<size_t>(slots) * numbers() * sizeof(int64_t);
  // Reused storage keeps its old contents, which are never read because every code becomes
  // kUnknown.
  if (values_.size() != bytes) values_ = ZeroBlock(bytes);
  codes_.assign(static_cast<size_t>(slots), kUnknown);
}

bool ValueCache::read(int64_t slot, const char* row) {
  int16_t code = codes_[static_cast<size_t>(slot)];
  // Given values are checked on first need, and that check rewrites the slot's code.
  if (code == kGiven) code = settle(slot, row);
  if (code == kUnknown) return false;
  const int64_t* value = values(slot);
  for (const ReadField& f : readFields_) {
    if (!f.number) {
      copySmall(static_cast<Word*>(f.item)->data(), row + f.column, f.width);
      continue;
    }
    Number& n = *static_cast<Number*>(f.item);
    n.setValue(*value++);
    n.header.Scale = f.header.Scale;
    if (f.header.Scale == 0) {
      _GETSCALE(n, n.picture());
    } else {
      n.header.NoOfDigits = f.header.NoOfDigits;
      n.header.NoOfPlaces = f.header.NoOfPlaces;
    }
  }
  // With no number fields, RETURN_CODE is left as it was.
  if (numbers() > 0) setReturnCode(code);
  return true;
}

void ValueCache::learnRead(int64_t slot) {
  const std::vector<Item*>& fields = record_->fields();
  int64_t* held = values(slot);
  // Precondition: the record holds exactly what converting this slot's row produced.
  for (size_t k = 0; k < numbers(); ++k) {
    held[k] = static_cast<const Number&>(*fields[numberFields_[k]]).value();
  }
  codes_[static_cast<size_t>(slot)] = static_cast<int16_t>(returnCode());
}

const int64_t* ValueCache::tell(int64_t slot, const char* row) {
  int64_t* held = values(slot);
  // Otherwise each number field's text is parsed into the slot, and the fields' codes accumulate
  // in `code`.
  if (settle(slot, row) != kUnknown) return held;
  const std::vector<Item*>& fields = record_->fields();
  int64_t code = 0;
  for (size_t k = 0; k < numbers(); ++k) {
    const size_t f = numberFields_[k];
    const Number& n = static_cast<const Number&>(*fields[f]);
    const std::string_view text(row + record_->column(f + 1), n.header.length);
    // A failure may leave the slot's values partly overwritten, but its code stays kUnknown.
    if (!textValue(text, n, held[k], code)) return nullptr;
  }
  codes_[static_cast<size_t>(slot)] = static_cast<int16_t>(code);
  return held;
}

void ValueCache::give(int64_t slot, const int64_t* given) {
  // With no number fields, the slot's code is left untouched.
  if (numbers() == 0) return;
  std::memcpy(values(slot), given, numbers() * sizeof(int64_t));
  codes_[static_cast<size_t>(slot)] = kGiven;
}

int16_t ValueCache::settle(int64_t slot, const char* row) {
  // Passing the slot's own storage as `written` checks the given values in place.
  if (codes_[static_cast<size_t>(slot)] == kGiven) learn(slot, row, values(slot));
  return codes_[static_cast<size_t>(slot)];
}

void ValueCache::learn(int64_t slot, const char* row, const int64_t* written) {
  int16_t& code = codes_[static_cast<size_t>(slot)];
  // Set first, so that any early return below leaves the slot unknown.
  code = kUnknown;
  const std::vector<Item*>& fields = record_->fields();
  int64_t* held = values(slot);
  int16_t read = 0;
  for (size_t k = 0; k < numbers(); ++k) {
    const Number& n = static_cast<const Number&>(*fields[numberFields_[k]]);
    const Number::PictureDigits& d = n.pictureDigits();
    const int64_t v = written == nullptr ? n.value() : written[k];
    // With bound 1000, 999 and -999 pass while 1000 and -1000 fail; a negative value also fails
    // when the picture has no sign.
    if (!d.readsBack || !n.hasPicture() || (v < 0 && !d.hasSign) || v <= -d.bound || v >= d.bound) {
      return;
    }
    held[k] = v;
    if (k + 1 == numbers()) {
      // The read's code is that of its last number: 9 when its text holds
      // a blank or a plus sign.
      const char* text = row + record_->column(numberFields_[k] + 1);
      for (size_t c = 0; c < n.header.length; ++c) {
        if (text[c] == ' ' || text[c] == '+') read = 9;
      }
    }
  }
  // Reached only when every number passed, so the code is 0 or 9.
  code = read;
}

void ValueCache::reorder(const int32_t* from, int64_t n) {
  // Slots from n on end up zeroed and unknown; from[] indexes the old layout, which stays intact
  // until the swap.
  ZeroBlock moved(values_.size());
  std::vector<int16_t> codes(codes_.size(), kUnknown);
  const size_t bytes = numbers() * sizeof(int64_t);
  for (int64_t slot = 0; slot < n; ++slot) {
    if (bytes > 0) {
      std::memcpy(moved.data() + static_cast<size_t>(slot) * bytes, values(from[slot]), bytes);
    }
    codes[static_cast<size_t>(slot)] = codes_[static_cast<size_t>(from[slot])];
  }
  values_.swap(moved);
  codes_.swap(codes);
}

void ValueCache::take(ZeroBlock& values, const int16_t* codes, int64_t n, int64_t keep) {
  const size_t bytes = numbers() * sizeof(int64_t);
  if (values.size() == values_.size()) {
    // With two numbers (16 bytes a slot), n 3 and keep 5, bytes 48 to 79 of this storage go into
    // the incoming block, and the caller gets the old storage back.
    if (keep > n && bytes > 0) {
      std::memcpy(values.data() + static_cast<size_t>(n) * bytes,
                  values_.data() + static_cast<size_t>(n) * bytes,
                  static_cast<size_t>(keep - n) * bytes);
    }
    values_.swap(values);
  } else if (n > 0 && bytes > 0) {
    std::memcpy(values_.data(), values.data(), static_cast<size_t>(n) * bytes);
  }
  for (int64_t k = 0; k < n; ++k) {
    const int16_t code = codes[k];
    // Negative codes, kGiven included, become kUnknown; codes from slot n on are not touched.
    codes_[static_cast<size_t>(k)] = code < 0 ? kUnknown : code;
  }
}

}  // namespace mq
