// Extensible tables: binding, entry transfers, delete, sort and search.
#include "runtime/xtables/xtables.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "runtime/common/common.h"
#include "runtime/common/picture.h"
#include "runtime/common/quicksort.h"
#include "runtime/common/row.h"
#include "runtime/words/words.h"

namespace mq {

XTable::XTable() : Item(0, 0) {}

void XTable::requireBound() const {
  if (!isBound()) _SYSERROR(msg::err09);
}

int64_t XTable::setStatus(int64_t s) {
  STATUS.setValue(s);
  return s;
}

void XTable::bind(Record& record, int64_t bytes) {
  header.type = kTypeXTable;
  // The header items as binding writes them: value 0, scale 1, no places.
  COUNT.setValue(0);
  COUNT.header.NoOfDigits = 9;
  COUNT.header.NoOfPlaces = 0;
  COUNT.header.Scale = 1;
  STATUS.setValue(0);
  STATUS.header.NoOfDigits = 2;
  STATUS.header.NoOfPlaces = 0;
  STATUS.header.Scale = 1;
  record_ = &record;
  slotSize_ = record.length() + xtab::kSlotPrefix;
  size_t size = bytes > 0 ? static_cast<size_t>(bytes) : 0;
  // Fresh memory on every binding; what cannot be reserved ends the program
  // with the system's out-of-memory text.
  try {
    std::vector<char> fresh(size, 0);
    memory_.swap(fresh);
    keyArea_.assign(std::max<size_t>(record.length(), 1), 0);
  } catch (const std::bad_alloc&) {
    _SYSERROR_SYSTEM(ENOMEM);
  }
  capacity_ = static_cast<int64_t>(size / slotSize_);
  header.length = size;
}

uint64_t XTable::linkAt(int64_t slot) const {
  uint64_t link;
  std::memcpy(&link, slotAt(slot), sizeof link);
  return link;
}

void XTable::setLink(int64_t slot, uint64_t link) {
  std::memcpy(slotAt(slot), &link, sizeof link);
}

int64_t XTable::slotOf(int64_t n) const {
  if (n < 1 || n > capacity_) return 0;
  uint64_t link = linkAt(n);
  if (link == 0) return n;
  return link <= static_cast<uint64_t>(capacity_) ? static_cast<int64_t>(link) : 0;
}

int64_t XTable::slotOf(int64_t n, bool settle) {
  int64_t slot = slotOf(n);
  if (settle && slot != 0 && linkAt(n) == 0) setLink(n, static_cast<uint64_t>(n));
  return slot;
}

int64_t XTable::positionsInUse() const {
  return std::clamp<int64_t>(COUNT.value(), 0, capacity_);
}

int64_t XTable::address(int64_t n, int64_t& slot) {
  requireBound();
  slot = 0;
  if (n > COUNT.value()) return setStatus(xtab::NOMORE);
  slot = slotOf(n);
  return setStatus(slot == 0 ? xtab::INVALIDKEY : xtab::OK);
}

int64_t XTable::rput(int64_t n) {
  int64_t slot;
  if (address(n, slot) != xtab::OK) return status();
  slotOf(n, true);
  char* s = slotAt(slot);
  s[8] = 1;
  packRow(*record_, s + xtab::kSlotPrefix);
  return status();
}

int64_t XTable::rget(int64_t n) {
  int64_t slot;
  if (address(n, slot) != xtab::OK) return status();
  const char* s = slotAt(slot);
  // A deleted entry still fills the record; the status tells the caller.
  if (s[8] != 1) setStatus(xtab::INVALIDKEY);
  unpackRow(*record_, s + xtab::kSlotPrefix);
  return status();
}

int64_t XTable::fget(int64_t n, int64_t f, Item& dst) {
  int64_t slot;
  if (address(n, slot) != xtab::OK) return status();
  if (f < 1 || static_cast<size_t>(f) > record_->fields().size()) {
    return setStatus(xtab::INVALIDKEY);
  }
  const char* s = slotAt(slot);
  if (s[8] != 1) setStatus(xtab::INVALIDKEY);
  getRowField(*record_, s + xtab::kSlotPrefix, f, dst);
  return status();
}

int64_t XTable::fput(int64_t n, int64_t f, const Operand& src) {
  int64_t slot;
  if (address(n, slot) != xtab::OK) return status();
  if (f < 1 || static_cast<size_t>(f) > record_->fields().size()) {
    return setStatus(xtab::INVALIDKEY);
  }
  slotOf(n, true);
  char* s = slotAt(slot);
  s[8] = 1;
  putRowField(*record_, s + xtab::kSlotPrefix, f, src);
  return status();
}

int64_t XTable::del(int64_t n, int64_t clear) {
  int64_t slot;
  if (address(n, slot) != xtab::OK) return status();
  char* s = slotAt(slot);
  s[8] = 0;
  if (clear == 1) std::memset(s + xtab::kSlotPrefix, 0, record_->length());
  return status();
}

bool XTable::isLive(int64_t n) const {
  int64_t slot = slotOf(n);
  return slot != 0 && slotAt(slot)[8] == 1;
}

std::string_view XTable::rowImage(int64_t n) const {
  int64_t slot = slotOf(n);
  if (slot == 0) return {};
  return std::string_view(slotAt(slot) + xtab::kSlotPrefix, record_->length());
}

namespace {

// The quicksort's view of an extensible table: positions are 0-based, keys
// are read through each position's link, and a swap exchanges two links.
struct LinkSorter {
  char* memory;
  size_t slotSize;
  size_t column;  // within the slot
  size_t keyLength;
  char* pivot;

  char* slot(int64_t slotNo) const { return memory + (slotNo - 1) * slotSize; }
  const char* key(int64_t i) const {
    uint64_t link;
    std::memcpy(&link, slot(i + 1), sizeof link);
    return slot(static_cast<int64_t>(link)) + column;
  }
  void setPivot(int64_t i) { std::memcpy(pivot, key(i), keyLength); }
  int comparePivot(int64_t i) const { return _CMPSTR(keyLength, key(i), pivot); }
  void swap(int64_t i, int64_t j) { std::swap_ranges(slot(i + 1), slot(i + 1) + 8, slot(j + 1)); }
};

}  // namespace

void XTable::sort(int64_t c, int64_t k) {
  requireBound();
  int64_t n = positionsInUse();
  for (int64_t i = 1; i <= n; ++i) slotOf(i, true);
  // The key lies within the row image.
  int64_t first = std::max<int64_t>(c, 1) - 1;
  int64_t last =
      std::min<int64_t>(c - 1 + std::max<int64_t>(k, 0), static_cast<int64_t>(record_->length()));
  if (n < 2 || first >= last) return;
  LinkSorter sorter{memory_.data(), slotSize_, xtab::kSlotPrefix + static_cast<size_t>(first),
                    static_cast<size_t>(last - first), keyArea_.data()};
  quicksort(0, n - 1, sorter);
}

// Answers, with the entries in ascending key order:
//  - not found: 23, result 0;
//  - found, but no entry with the key is live: 23, result the first position
//    with the key;
//  - found: result the lowest-numbered live position with the key, its entry
//    unpacked into the record; status 0 for one live entry, 22 for more.
// Keys compare as the sort orders them, so that every sorted table finds
// each of its keys, however few entries it has.
int64_t XTable::search(int64_t a, int64_t b, std::string_view key, Number& result) {
  requireBound();
  int64_t n = positionsInUse();
  if (a < 1 || b < a || b > static_cast<int64_t>(record_->length()) || n == 0) {
    result.setValue(0);
    return setStatus(xtab::INVALIDKEY);
  }
  size_t column = xtab::kSlotPrefix + static_cast<size_t>(a - 1);
  size_t length = static_cast<size_t>(b - a + 1);
  // The key as a Word would hold it: cut or blank padded to the key's width.
  char* want = keyArea_.data();
  size_t given = std::min(key.size(), length);
  std::memcpy(want, key.data(), given);
  std::memset(want + given, ' ', length - given);
  for (int64_t i = 1; i <= n; ++i) slotOf(i, true);
  auto entry = [&](int64_t position) { return slotAt(slotOf(position)); };
  auto compare = [&](int64_t position) { return _CMPSTR(length, entry(position) + column, want); };

  // Halving for the first position whose key is not below the wanted one.
  int64_t lo = 1;
  int64_t hi = n + 1;
  while (lo < hi) {
    int64_t mid = lo + (hi - lo) / 2;
    if (compare(mid) < 0) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  if (lo > n || compare(lo) != 0) {
    result.setValue(0);
    return setStatus(xtab::INVALIDKEY);
  }
  int64_t firstLive = 0;
  int64_t live = 0;
  for (int64_t p = lo; p <= n && compare(p) == 0; ++p) {
    if (entry(p)[8] != 1) continue;
    if (firstLive == 0) firstLive = p;
    ++live;
  }
  if (live == 0) {
    result.setValue(lo);
    return setStatus(xtab::INVALIDKEY);
  }
  result.setValue(firstLive);
  setStatus(live == 1 ? xtab::OK : xtab::DUPLICATES);
  unpackRow(*record_, entry(firstLive) + xtab::kSlotPrefix);
  return status();
}

namespace {

XTable& asXTable(Item& item) {
  if (item.type() != kTypeXTable) _SYSERROR(msg::err09);
  return static_cast<XTable&>(item);
}

}  // namespace

void _XTABLES(int64_t code, Item& table, Record& record, int64_t bytes) {
  XTable* t = dynamic_cast<XTable*>(&table);
  if (t == nullptr) _SYSERROR(msg::err09);
  if (code == tab::bind) t->bind(record, bytes);
}

void _XTABLES(int64_t code, Item& table, int64_t n) {
  XTable& t = asXTable(table);
  if (code == tab::rget) t.rget(n);
  if (code == tab::rput) t.rput(n);
}

void _XTABLES(int64_t code, Item& table, int64_t a, int64_t b) {
  XTable& t = asXTable(table);
  if (code == tab::sort) t.sort(a, b);
  if (code == xtab::del) t.del(a, b);
}

void _XTABLES(int64_t code, Item& table, int64_t n, int64_t f, const Operand& item) {
  XTable& t = asXTable(table);
  if (code == tab::fget) t.fget(n, f, *item.item);
  if (code == tab::fput) t.fput(n, f, item);
}

void _XTABLES(int64_t code, Item& table, int64_t a, int64_t b, const Slice& key, Number& result) {
  XTable& t = asXTable(table);
  if (code == tab::search) t.search(a, b, sliceText(key), result);
}

}  // namespace mq
