// The table package: binding, row and field transfers, sort and search.
#include "runtime/tables/tables.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>

#include "runtime/common/common.h"
#include "runtime/common/picture.h"
#include "runtime/common/quicksort.h"
#include "runtime/common/row.h"

namespace mq {

namespace {
// Generations are counted over every table of the process, so that no two
// states of any table, nor of a table built again in the same place, share
// one.
uint64_t nextGeneration() {
  static uint64_t last = 0;
  return ++last;
}
}  // namespace

Table::Table(int64_t rows) : Item(0, 0) {
  declare({rows});
}

Table::Table(std::initializer_list<int64_t> sizes) : Item(0, 0) {
  declare(sizes);
}

Table::Table(int64_t rows, Record& record) : Table(rows) {
  bind(record);
}

// The declaration as program code writes it: the sizes, then 1, then 0.
void Table::declare(std::initializer_list<int64_t> sizes) {
  int i = 0;
  for (int64_t size : sizes) {
    if (i >= kTableEntries - 2) break;
    declared_[i++] = size;
  }
  declared_[i] = 1;
}

void Table::requireBound() const {
  if (!isBound()) _SYSERROR(msg::err09);
}

void Table::requireOneDimension() const {
  if (isMultiDimensional()) _SYSERROR(msg::err10);
}

void Table::bind(Record& record) {
  header.type = kTypeTable;
  // The header items as binding writes them: value 0, scale 1, no places.
  UBOUND.setValue(0);
  UBOUND.header.NoOfDigits = 6;
  UBOUND.header.NoOfPlaces = 0;
  UBOUND.header.Scale = 1;
  STATUS.setValue(0);
  STATUS.header.NoOfDigits = 2;
  STATUS.header.NoOfPlaces = 0;
  STATUS.header.Scale = 1;
  // Rows that a sort has moved out of their own slots go back to them when
  // the rows take another length: a rebind keeps the bytes in row order.
  const size_t oldRowLength = rowLength_;
  if (oldRowLength != record.length()) putRowsInOrder();
  record_ = &record;
  rowLength_ = record.length();

  // Capacity: the product of the declared sizes up to the first 0 (the
  // closing 1 included). Each entry's stride is the product of the entries
  // after it, so the closing 1 stays 1 and the zeros stay 0. The strides are
  // kept apart from the declaration, so binding again gives the same table.
  capacity_ = 1;
  int end = 0;
  while (end < kTableEntries && declared_[end] != 0) {
    if (declared_[end] < 1 || __builtin_mul_overflow(capacity_, declared_[end], &capacity_)) {
      capacity_ = 0;
    }
    ++end;
  }
  if (capacity_ == 0) end = 0;
  std::fill(std::begin(strides_), std::end(strides_), 0);
  for (int i = 0; i < end; ++i) {
    int64_t stride = 1;
    for (int j = i + 1; j < end; ++j) stride *= declared_[j];
    strides_[i] = stride;
  }

  // A rebind keeps the bytes already stored, up to the new size; storage
  // never written reads as zeros. Only the rows written so far are copied
  // into new storage: the others are zeros in both.
  const size_t bytes = rowLength_ * static_cast<size_t>(capacity_);
  if (rows_.size() != bytes) {
    ZeroBlock fresh(bytes);
    const size_t kept = std::min(bytes, static_cast<size_t>(touched_) * oldRowLength);
    if (kept > 0) std::memcpy(fresh.data(), rows_.data(), kept);
    rows_.swap(fresh);
    touched_ = rowLength_ == 0 ? 0 : static_cast<int64_t>((kept + rowLength_ - 1) / rowLength_);
  }
  header.length = bytes;
  keyArea_.assign(std::max<size_t>(rowLength_, 1), 0);
  keySort_.reserve(static_cast<size_t>(capacity_));
  if (static_cast<int64_t>(slots_.size()) != capacity_) {
    slots_.resize(static_cast<size_t>(capacity_));
    std::iota(slots_.begin(), slots_.end(), 0);
  }
  generation_ = nextGeneration();
  numberFields_.clear();
  readFields_.clear();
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
    if (f.number || field->isWord()) readFields_.push_back(f);
  }
  // The values beside a row count only once its read code is known, and
  // binding forgets every code: storage of the right size is kept as it is.
  const size_t valueBytes = static_cast<size_t>(capacity_) * numberFields_.size() * sizeof(int64_t);
  if (values_.size() != valueBytes) values_ = ZeroBlock(valueBytes);
  readCode_.assign(static_cast<size_t>(capacity_), kUnknown);
  forgetSorted();
}

void Table::putRowsInOrder() {
  if (slotsInOrder_) return;
  const size_t numbers = numberFields_.size();
  ZeroBlock rows(rows_.size()), values(values_.size());
  std::vector<int16_t> codes(readCode_.size(), kUnknown);
  for (int64_t index = 0; index < touched_; ++index) {
    std::memcpy(rows.data() + index * rowLength_, rowAt(index), rowLength_);
    if (numbers > 0) {
      std::memcpy(values.data() + index * numbers * sizeof(int64_t), valuesAt(index),
                  numbers * sizeof(int64_t));
    }
    codes[static_cast<size_t>(index)] = readCodeAt(index);
  }
  rows_.swap(rows);
  values_.swap(values);
  readCode_.swap(codes);
  std::iota(slots_.begin(), slots_.end(), 0);
  slotsInOrder_ = true;
}

int64_t Table::takeSubscripts() {
  int64_t index = 0;
  bool outside = false;
  for (int i = 0; i < kTableEntries && subscripts[i] != 0; ++i) {
    int64_t part = 0;
    int64_t offset = 0;
    if (__builtin_sub_overflow(subscripts[i], 1, &offset) ||
        __builtin_mul_overflow(offset, strides_[i], &part) ||
        __builtin_add_overflow(index, part, &index)) {
      outside = true;
    }
  }
  std::fill(std::begin(subscripts), std::end(subscripts), 0);
  if (outside || index < 0 || index >= capacity_) return -1;
  return index;
}

int64_t Table::rowIndex(int64_t row) const {
  return row >= 1 && row <= capacity_ ? row - 1 : -1;
}

std::string_view Table::rowImage(int64_t row) const {
  int64_t index = rowIndex(row);
  if (index < 0) return {};
  return std::string_view(rowAt(index), rowLength_);
}

int64_t Table::transfer(int64_t code, int64_t index, int64_t f, const Operand* item) {
  requireBound();
  STATUS.setValue(tab::OK);
  if (index < 0) {
    STATUS.setValue(tab::INVALIDKEY);
    return tab::INVALIDKEY;
  }
  char* row = rowAt(index);
  if (code == tab::rput || code == tab::fput) {
    generation_ = nextGeneration();
    readCodeAt(index) = kUnknown;
  }
  if (code == tab::rget) {
    // A row never written starts with a zero byte and leaves the record as it was.
    if (row[0] == 0) {
      STATUS.setValue(tab::INVALIDKEY);
    } else if (!readKnownValues(index)) {
      unpackRow(*record_, row);
      learnRead(index);
    }
  } else if (code == tab::rput) {
    packRow(*record_, row);
    learnWrite(index);
    noteWrite(index);
  } else if (code == tab::fget || code == tab::fput) {
    if (f < 1 || static_cast<size_t>(f) > record_->fields().size() || item == nullptr) {
      STATUS.setValue(tab::INVALIDKEY);
    } else if (code == tab::fget) {
      getRowField(*record_, row, f, *item->item);
    } else {
      putRowField(*record_, row, f, *item);
      noteWrite(index);
    }
  }
  return STATUS.value();
}

// A destination narrower than the field takes its first characters; a wider
// one takes the whole field (a Word is blank padded after it), so a transfer
// never reads into the next field.
void getRowField(const Record& record, const char* row, int64_t f, Item& dst) {
  size_t column = record.column(static_cast<size_t>(f));
  size_t width = Record::fieldWidth(*record.fields()[f - 1]);
  const char* src = row + column;
  if (dst.isWord()) {
    Word& w = static_cast<Word&>(dst);
    size_t n = std::min(w.length(), width);
    std::memcpy(w.data(), src, n);
    std::fill(w.data() + n, w.data() + w.length(), ' ');
  } else if (dst.isNumber()) {
    Number& n = static_cast<Number&>(dst);
    fromAlpha(n, std::string_view(src, std::min<size_t>(n.header.length, width)));
  }
}

// The source's text (a Word's slice, a number formatted by its override or
// its own picture) goes into the field from its first column; text beyond
// the field's width is dropped rather than written over the next field.
void putRowField(const Record& record, char* row, int64_t f, const Operand& src) {
  size_t column = record.column(static_cast<size_t>(f));
  size_t width = Record::fieldWidth(*record.fields()[f - 1]);
  char* dst = row + column;
  if (src.item->isWord()) {
    std::string_view text = sliceText(Slice(src.word(), src.start, src.count));
    std::memcpy(dst, text.data(), std::min(text.size(), width));
  } else if (src.item->isNumber()) {
    std::string text = formatNumber(src.number(), src.picture);
    std::memcpy(dst, text.data(), std::min(text.size(), width));
  }
}

int64_t Table::rget(int64_t row) {
  return transfer(tab::rget, rowIndex(row), 0, nullptr);
}

int64_t Table::rput(int64_t row) {
  return transfer(tab::rput, rowIndex(row), 0, nullptr);
}

int64_t Table::fget(int64_t row, int64_t f, Item& dst) {
  Operand op(dst);
  return transfer(tab::fget, rowIndex(row), f, &op);
}

int64_t Table::fput(int64_t row, int64_t f, const Operand& src) {
  return transfer(tab::fput, rowIndex(row), f, &src);
}

namespace {

// The quicksort's view of a table: rows swapped in place by their slots,
// the pivot key held in the table's key area.
struct RowSorter {
  const char* rows;
  size_t rowLength;
  size_t column;
  size_t keyLength;
  char* pivot;
  int32_t* slots;

  const char* key(int64_t i) const { return rows + slots[i] * rowLength + column; }
  void setPivot(int64_t i) { std::memcpy(pivot, key(i), keyLength); }
  int comparePivot(int64_t i) const { return std::memcmp(key(i), pivot, keyLength); }
  void swap(int64_t i, int64_t j) { std::swap(slots[i], slots[j]); }
};

}  // namespace

void Table::sort(int64_t c, int64_t k) {
  requireBound();
  requireOneDimension();
  int64_t used = UBOUND.value();
  int64_t n = used == 0 ? capacity_ : std::clamp<int64_t>(used, 0, capacity_);
  // The key lies within the row: columns before the first or past the last
  // are not part of any row image.
  int64_t first = std::max<int64_t>(c, 1) - 1;
  int64_t last = std::min<int64_t>(c - 1 + std::max<int64_t>(k, 0), rowLength_);
  if (n < 2 || first >= last) return;
  generation_ = nextGeneration();
  // Rows written anywhere among the n sorted may end anywhere among them.
  touched_ = std::max(touched_, n);
  slotsInOrder_ = false;
  if (options_.keySort && static_cast<size_t>(last - first) <= KeySort::kMaxKey) {
    sortByKeys(static_cast<size_t>(first), static_cast<size_t>(last - first), n);
  } else {
    RowSorter sorter{rows_.data(),
                     rowLength_,
                     static_cast<size_t>(first),
                     static_cast<size_t>(last - first),
                     keyArea_.data(),
                     slots_.data()};
    quicksort(0, n - 1, sorter);
    forgetSorted();
  }
  if (n == used) {
    ordered_ =
        Ordered{generation_, n, static_cast<size_t>(first), static_cast<size_t>(last - first)};
  }
}

void Table::forgetSorted() {
  sorted_ = Sorted{};
  keySort_.forget();
}

// A row written at or before the end of the rows the last sort left joins
// the rows written since; past a few, the sort is forgotten.
void Table::noteWrite(int64_t index) {
  touched_ = std::max(touched_, index + 1);
  Sorted& s = sorted_;
  if (!s.valid || index > s.rows) return;
  for (int k = 0; k < s.written; ++k) {
    if (s.at[k] == index) return;
  }
  if (s.written == kMostWritten) {
    forgetSorted();
    return;
  }
  s.at[s.written++] = index;
  if (index == s.rows) ++s.rows;
}

// The quicksort's order, worked out on the keys, then each row's slot moved
// to where the quicksort would have swapped the row, cycle by cycle.
void Table::sortByKeys(size_t column, size_t length, int64_t n) {
  const KeySort::Keys keys{rows_.data() + column, rowLength_, slots_.data()};
  Sorted& s = sorted_;
  int64_t written[kMostWritten];
  int count = 0;
  for (int k = 0; k < s.written; ++k) {
    if (s.at[k] < n) written[count++] = s.at[k];
  }
  if (!s.valid || s.column != column || s.length != length || n > s.rows ||
      !keySort_.sortAgain(keys, length, n, written, count)) {
    keySort_.sort(keys, length, n);
  }
  s = Sorted{true, column, length, n};
  std::vector<int32_t>& order = keySort_.order();
  for (int64_t start = 0; start < n; ++start) {
    if (order[start] == start) continue;
    const int32_t held = slots_[start];
    for (int64_t at = start;;) {
      const int64_t from = order[at];
      order[at] = static_cast<int32_t>(at);
      if (from == start) {
        slots_[at] = held;
        break;
      }
      slots_[at] = slots_[from];
      at = from;
    }
  }
}

// ---- The values read from each row.
//
// Reading a row converts each of its number fields from its text, which is
// most of what a read costs. The table keeps beside each row, once they are
// known, the values that conversion gives (exactly: they are taken from a
// read of the row, or from a write whose every number reads back as
// itself) and the RETURN_CODE the read leaves, and a later read of the row
// sets the fields from them as the conversion would have: value, then the
// header that the picture gives. The values that come with an image are
// kept as given and checked, as a write's are, when a read or a peek first
// needs them. A write of the row or of a field forgets them; a sort moves
// them with their rows.

bool Table::readKnownValues(int64_t index) {
  if (!options_.keptValues) return false;
  int16_t code = readCodeAt(index);
  if (code == kGiven) code = settle(index);
  if (code == kUnknown) return false;
  const char* row = rowAt(index);
  const int64_t* value = valuesAt(index);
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
  if (!numberFields_.empty()) setReturnCode(code);
  return true;
}

void Table::learnRead(int64_t index) {
  const std::vector<Item*>& fields = record_->fields();
  int64_t* values = valuesAt(index);
  for (size_t k = 0; k < numberFields_.size(); ++k) {
    values[k] = static_cast<const Number&>(*fields[numberFields_[k]]).value();
  }
  readCodeAt(index) = static_cast<int16_t>(returnCode());
}

const int64_t* Table::tellValues(int64_t row) {
  const int64_t index = rowIndex(row);
  if (index < 0 || !isBound() || rowAt(index)[0] == 0) return nullptr;
  int64_t* values = valuesAt(index);
  if (settle(index) != kUnknown) return values;
  const std::vector<Item*>& fields = record_->fields();
  int64_t code = 0;
  for (size_t k = 0; k < numberFields_.size(); ++k) {
    const size_t f = numberFields_[k];
    const Number& n = static_cast<const Number&>(*fields[f]);
    const std::string_view text(rowAt(index) + record_->column(f + 1), n.header.length);
    if (!textValue(text, n, values[k], code)) return nullptr;
  }
  readCodeAt(index) = static_cast<int16_t>(code);
  return values;
}

Table::NumberField Table::numberField(const Number& field) const {
  return NumberField{record_ == nullptr ? -1 : record_->numberPlace(field)};
}

Table::TextField Table::textField(const Word& field) const {
  if (record_ == nullptr) return {};
  return TextField{record_->column(record_->place(field)), field.length()};
}

Table::RowView Table::readView(int64_t row) {
  requireBound();
  RowView v;
  v.row_ = row;
  const int64_t index = rowIndex(row);
  if (index < 0) return v;
  v.image_ = std::string_view(rowAt(index), rowLength_);
  if (rowAt(index)[0] == 0) return v;
  v.written_ = true;
  if (options_.keptValues) v.values_ = peekValues(row);
  if (v.values_ == nullptr) {
    // Read as a read reads it (converting its text); the read keeps the
    // values it gives.
    rget(row);
    v.values_ = valuesAt(index);
  }
  return v;
}

void Table::endScan(int64_t first, int64_t end) {
  const int64_t index = rowIndex(end);
  if (index >= 0 && rowAt(index)[0] == 0) {
    // A row never written leaves the record as the last read before it
    // left it, and its own read answers 23.
    for (int64_t row = end - 1; row >= first; --row) {
      if (rowAt(row - 1)[0] != 0) {
        rget(row);
        break;
      }
    }
  }
  rget(end);
}

Table::RowView Table::recordView() {
  recordImage_.assign(rowLength_, ' ');
  packRow(*record_, recordImage_.data());
  recordValues_.clear();
  for (size_t f : numberFields_) {
    recordValues_.push_back(static_cast<const Number&>(*record_->fields()[f]).value());
  }
  RowView v;
  v.values_ = recordValues_.data();
  v.image_ = recordImage_;
  return v;
}

bool Table::inKeyOrder(int64_t c, int64_t k) {
  requireBound();
  const int64_t rows = std::clamp<int64_t>(ubound(), 0, capacity_);
  if (c < 1 || k < 0 || static_cast<size_t>(c - 1 + k) > rowLength_) return false;
  const size_t column = static_cast<size_t>(c - 1);
  const size_t length = static_cast<size_t>(k);
  const Ordered& o = ordered_;
  if (o.generation == generation_ && o.rows == rows && o.column == column && length <= o.length) {
    return true;
  }
  for (int64_t i = 1; i < rows; ++i) {
    if (std::memcmp(rowAt(i - 1) + column, rowAt(i) + column, length) > 0) return false;
  }
  ordered_ = Ordered{generation_, rows, column, length};
  return true;
}

Table::Rows Table::rowsWithKey(int64_t c, std::string_view key) {
  requireBound();
  const int64_t rows = std::clamp<int64_t>(ubound(), 0, capacity_);
  const Rows all{1, rows};
  if (key.empty() || !inKeyOrder(c, static_cast<int64_t>(key.size()))) return all;
  const size_t column = static_cast<size_t>(c - 1);
  auto compare = [&](int64_t index) {
    return std::memcmp(rowAt(index) + column, key.data(), key.size());
  };
  int64_t lo = 0, hi = rows;
  while (lo < hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    if (compare(mid) < 0) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  const int64_t begin = lo;
  hi = rows;
  while (lo < hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    if (compare(mid) <= 0) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return Rows{begin + 1, lo};
}

int64_t Table::valueIndex(const Item& field) const {
  return record_ == nullptr ? -1 : record_->numberPlace(field);
}

void Table::putImage(int64_t row, std::string_view image, const int64_t* values) {
  const int64_t index = rowIndex(row);
  if (index < 0 || image.size() != rowLength_) return;
  generation_ = nextGeneration();
  readCodeAt(index) = kUnknown;
  std::memcpy(rowAt(index), image.data(), rowLength_);
  if (values != nullptr && !numberFields_.empty()) {
    std::memcpy(valuesAt(index), values, numberFields_.size() * sizeof(int64_t));
    readCodeAt(index) = kGiven;
  }
  noteWrite(index);
}

void Table::takeRows(TableRows& rows) {
  if (!isBound() || rowLength_ == 0) return;
  const int64_t n = std::min(rows.count_, capacity_);
  if (n <= 0 || rows.rowLength_ != rowLength_) return;
  generation_ = nextGeneration();
  forgetSorted();
  putRowsInOrder();
  const size_t numbers = numberFields_.size();
  if (rows.numbers_ == numbers && rows.capacity_ == capacity_ &&
      rows.rows_.size() == rows_.size() && rows.values_.size() == values_.size()) {
    // The rows past n as they are here, then the storage exchanged.
    const int64_t kept = std::max(touched_, n);
    if (touched_ > n) {
      const size_t from = static_cast<size_t>(n);
      const size_t count = static_cast<size_t>(touched_ - n);
      std::memcpy(rows.rows_.data() + from * rowLength_, rows_.data() + from * rowLength_,
                  count * rowLength_);
      std::memcpy(rows.values_.data() + from * numbers * sizeof(int64_t),
                  values_.data() + from * numbers * sizeof(int64_t),
                  count * numbers * sizeof(int64_t));
    }
    // What an earlier use of the storage left past them goes back to zeros.
    if (rows.touched_ > kept) {
      std::memset(rows.rows_.data() + static_cast<size_t>(kept) * rowLength_, 0,
                  static_cast<size_t>(rows.touched_ - kept) * rowLength_);
    }
    rows_.swap(rows.rows_);
    values_.swap(rows.values_);
    rows.touched_ = touched_;
    touched_ = kept;
  } else if (rows.numbers_ == numbers) {
    std::memcpy(rows_.data(), rows.rows_.data(), static_cast<size_t>(n) * rowLength_);
    std::memcpy(values_.data(), rows.values_.data(),
                static_cast<size_t>(n) * numbers * sizeof(int64_t));
    touched_ = std::max(touched_, n);
  } else {
    return;
  }
  for (int64_t k = 0; k < n; ++k) {
    const int16_t code = rows.codes_[static_cast<size_t>(k)];
    readCodeAt(k) = code < 0 ? kUnknown : code;
  }
  rows.count_ = 0;
  rows.codes_.clear();
}

void TableRows::reset(const Record& record, int64_t capacity) {
  rowLength_ = record.length();
  numbers_ = 0;
  for (const Item* f : record.fields()) numbers_ += f->isNumber() ? 1 : 0;
  capacity_ = std::max<int64_t>(capacity, 0);
  const size_t rows = static_cast<size_t>(capacity_);
  if (rows_.size() != rows * rowLength_) {
    rows_ = ZeroBlock(rows * rowLength_);
    touched_ = 0;
  }
  if (values_.size() != rows * numbers_ * sizeof(int64_t)) {
    values_ = ZeroBlock(rows * numbers_ * sizeof(int64_t));
  }
  codes_.clear();
  codes_.reserve(rows);
  count_ = 0;
}

char* TableRows::nextImage() {
  if (count_ >= capacity_) return nullptr;
  touched_ = std::max(touched_, count_ + 1);
  return rows_.data() + static_cast<size_t>(count_) * rowLength_;
}

int64_t* TableRows::nextValues() {
  if (count_ >= capacity_) return nullptr;
  return reinterpret_cast<int64_t*>(values_.data()) + static_cast<size_t>(count_) * numbers_;
}

void TableRows::add(int16_t code) {
  if (count_ >= capacity_) return;
  codes_.push_back(code);
  ++count_;
}

void TableRows::addRecord(const Record& record) {
  char* image = nextImage();
  if (image == nullptr) return;
  std::memset(image, ' ', rowLength_);
  packRow(record, image);
  add(-1);
}

int16_t Table::settle(int64_t index) {
  int16_t& code = readCodeAt(index);
  if (code == kGiven) {
    code = kUnknown;
    learnWrite(index, valuesAt(index));
  }
  return code;
}

void Table::learnWrite(int64_t index, const int64_t* written) {
  const std::vector<Item*>& fields = record_->fields();
  int64_t* values = valuesAt(index);
  int16_t code = 0;
  for (size_t k = 0; k < numberFields_.size(); ++k) {
    const Number& n = static_cast<const Number&>(*fields[numberFields_[k]]);
    const Number::PictureDigits& d = n.pictureDigits();
    const int64_t v = written == nullptr ? n.value() : written[k];
    if (!d.readsBack || !n.hasPicture() || (v < 0 && !d.hasSign) || v <= -d.bound || v >= d.bound) {
      return;
    }
    values[k] = v;
    if (k + 1 == numberFields_.size()) {
      // The read's code is that of its last number: 9 when its text holds
      // a blank or a plus sign.
      const char* text = rowAt(index) + record_->column(numberFields_[k] + 1);
      for (size_t c = 0; c < n.header.length; ++c) {
        if (text[c] == ' ' || text[c] == '+') code = 9;
      }
    }
  }
  readCodeAt(index) = code;
}

int64_t Table::search(int64_t a, int64_t b, std::string_view key, Number& result) {
  requireBound();
  requireOneDimension();
  if (a < 1 || b < a || b > static_cast<int64_t>(rowLength_) || capacity_ == 0) {
    STATUS.setValue(tab::INVALIDKEY);
    return tab::INVALIDKEY;
  }
  size_t column = static_cast<size_t>(a - 1);
  size_t length = static_cast<size_t>(b - a + 1);
  // The key as a Word would hold it: cut or blank padded to the key's width.
  char* want = keyArea_.data();
  size_t given = std::min(key.size(), length);
  std::memcpy(want, key.data(), given);
  std::memset(want + given, ' ', length - given);
  auto compare = [&](int64_t index) { return std::memcmp(rowAt(index) + column, want, length); };

  // Halving for the first row whose key is not below the wanted one: every
  // row of the capacity takes part, so a table of any size finds each of its
  // keys, and the first of several equal rows is found directly.
  int64_t lo = 0;
  int64_t hi = capacity_;
  while (lo < hi) {
    int64_t mid = lo + (hi - lo) / 2;
    if (compare(mid) < 0) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  if (lo == capacity_ || compare(lo) != 0) {
    STATUS.setValue(tab::INVALIDKEY);
    return tab::INVALIDKEY;
  }
  bool more = lo + 1 < capacity_ && compare(lo + 1) == 0;
  STATUS.setValue(more ? tab::DUPLICATES : tab::OK);
  result.setValue(lo + 1);
  char* row = rowAt(lo);
  if (row[0] == 0) {
    STATUS.setValue(tab::INVALIDKEY);
  } else {
    unpackRow(*record_, row);
  }
  return STATUS.value();
}

namespace {

Table& asTable(Item& item) {
  if (item.type() != kTypeTable) _SYSERROR(msg::err09);
  return static_cast<Table&>(item);
}

}  // namespace

void _TABLES(int64_t code, Item& table, Record& record) {
  Table* t = dynamic_cast<Table*>(&table);
  if (t == nullptr) _SYSERROR(msg::err09);
  if (code == tab::bind) t->bind(record);
}

void _TABLES(int64_t code, Item& table) {
  Table& t = asTable(table);
  if (code == tab::rget || code == tab::rput) t.transfer(code, t.takeSubscripts(), 0, nullptr);
}

void _TABLES(int64_t code, Item& table, int64_t f, const Operand& item) {
  Table& t = asTable(table);
  if (code == tab::fget || code == tab::fput) t.transfer(code, t.takeSubscripts(), f, &item);
}

void _TABLES(int64_t code, Item& table, int64_t c, int64_t k) {
  Table& t = asTable(table);
  if (code == tab::sort) t.sort(c, k);
}

void _TABLES(int64_t code, Item& table, int64_t a, int64_t b, const Slice& key, Number& result) {
  Table& t = asTable(table);
  if (code == tab::search) t.search(a, b, sliceText(key), result);
}

}  // namespace mq
