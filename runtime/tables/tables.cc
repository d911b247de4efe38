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
  cache_.bind(record, capacity_);
  forgetSorted();
}

void Table::putRowsInOrder() {
  if (slotsInOrder_) return;
  ZeroBlock rows(rows_.size());
  for (int64_t index = 0; index < touched_; ++index) {
    std::memcpy(rows.data() + index * rowLength_, rowAt(index), rowLength_);
  }
  rows_.swap(rows);
  cache_.reorder(slots_.data(), touched_);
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
  const int32_t slot = slots_[index];
  if (code == tab::rput || code == tab::fput) {
    generation_ = nextGeneration();
    cache_.forget(slot);
  }
  if (code == tab::rget) {
    // A row never written starts with a zero byte and leaves the record as it was.
    if (row[0] == 0) {
      STATUS.setValue(tab::INVALIDKEY);
    } else if (!options_.cachedValues || !cache_.read(slot, row)) {
      unpackRow(*record_, row);
      cache_.learnRead(slot);
    }
  } else if (code == tab::rput) {
    packRow(*record_, row);
    cache_.learnWrite(slot, row);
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
    order_.sorted(orderRows(), static_cast<size_t>(first), static_cast<size_t>(last - first));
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

const int64_t* Table::tellValues(int64_t row) {
  const int64_t index = rowIndex(row);
  if (index < 0 || !isBound() || rowAt(index)[0] == 0) return nullptr;
  return cache_.tell(slots_[index], rowAt(index));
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
  if (options_.cachedValues) v.values_ = peekValues(row);
  if (v.values_ == nullptr) {
    // Read as a read reads it (converting its text); the read keeps the
    // values it gives.
    rget(row);
    v.values_ = cache_.values(slots_[index]);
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
  for (const Item* field : record_->fields()) {
    if (field->isNumber()) recordValues_.push_back(static_cast<const Number*>(field)->value());
  }
  RowView v;
  v.values_ = recordValues_.data();
  v.image_ = recordImage_;
  return v;
}

KeyOrder::Rows Table::orderRows() const {
  return KeyOrder::Rows{rows_.data(), rowLength_, slots_.data(),
                        std::clamp<int64_t>(ubound(), 0, capacity_), generation_};
}

bool Table::inKeyOrder(int64_t c, int64_t k) {
  requireBound();
  if (c < 1 || k < 0 || static_cast<size_t>(c - 1 + k) > rowLength_) return false;
  return order_.inOrder(orderRows(), static_cast<size_t>(c - 1), static_cast<size_t>(k));
}

Table::Rows Table::rowsWithKey(int64_t c, std::string_view key) {
  requireBound();
  const KeyOrder::Rows rows = orderRows();
  if (key.empty() || !inKeyOrder(c, static_cast<int64_t>(key.size()))) return Rows{1, rows.n};
  const KeyOrder::Range range = KeyOrder::rowsWithKey(rows, static_cast<size_t>(c - 1), key);
  return Rows{range.first, range.last};
}

int64_t Table::valueIndex(const Item& field) const {
  return record_ == nullptr ? -1 : record_->numberPlace(field);
}

void Table::putImage(int64_t row, std::string_view image, const int64_t* values) {
  const int64_t index = rowIndex(row);
  if (index < 0 || image.size() != rowLength_) return;
  generation_ = nextGeneration();
  cache_.forget(slots_[index]);
  std::memcpy(rowAt(index), image.data(), rowLength_);
  if (values != nullptr) cache_.give(slots_[index], values);
  noteWrite(index);
}

void Table::takeRows(TableRows& rows) {
  if (!isBound() || rowLength_ == 0) return;
  const int64_t n = std::min(rows.count_, capacity_);
  if (n <= 0 || rows.rowLength_ != rowLength_) return;
  generation_ = nextGeneration();
  forgetSorted();
  putRowsInOrder();
  if (rows.numbers_ != cache_.numbers()) return;
  const int64_t before = touched_;
  if (rows.capacity_ == capacity_ && rows.rows_.size() == rows_.size()) {
    // The rows past n as they are here, then the storage exchanged.
    const int64_t kept = std::max(touched_, n);
    if (touched_ > n) {
      const size_t from = static_cast<size_t>(n);
      const size_t count = static_cast<size_t>(touched_ - n);
      std::memcpy(rows.rows_.data() + from * rowLength_, rows_.data() + from * rowLength_,
                  count * rowLength_);
    }
    // What an earlier use of the storage left past them goes back to zeros.
    if (rows.touched_ > kept) {
      std::memset(rows.rows_.data() + static_cast<size_t>(kept) * rowLength_, 0,
                  static_cast<size_t>(rows.touched_ - kept) * rowLength_);
    }
    rows_.swap(rows.rows_);
    rows.touched_ = touched_;
    touched_ = kept;
  } else {
    std::memcpy(rows_.data(), rows.rows_.data(), static_cast<size_t>(n) * rowLength_);
    touched_ = std::max(touched_, n);
  }
  cache_.take(rows.values_, rows.codes_.data(), n, before);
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
