// Extensible tables: the heap-backed companion of the fixed tables. Binding
// reserves a table's memory once, as a run of entry slots; each entry carries
// a live flag, sorting moves 8-byte links instead of rows, a search reports
// duplicates among live entries only, and the whole table can be loaded from
// a file and written back to one.
//
// Slot layout (record length + 9 bytes each):
//   link       8 bytes: 0 while not yet set, else the slot (1-based) whose
//              entry stands at this position;
//   live flag  1 byte: 1 live, 0 deleted;
//   row image  the bound record's fields (Words as stored, numbers in their
//              pictures).
// Entry n is found through slot n: the slot its link names, or slot n itself
// while the link is 0. The links of positions 1 to the entry count are a
// permutation of their slots, since a sort only ever exchanges links.
//
// Statuses: 0 done; 10 entry number beyond the entry count; 22 two or more
// live entries carry the key; 23 an entry outside the memory (or below 1), an
// entry that is not live, a key that is not found, or a file that does not
// fit. Statuses are never errors; a call on an unbound table is (err09), and
// so are memory that cannot be reserved and files that cannot be opened, read
// or written.
#ifndef RUNTIME_XTABLES_XTABLES_H_
#define RUNTIME_XTABLES_XTABLES_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/common/item.h"
#include "runtime/tables/tables.h"

namespace mq {

// The function codes of the fixed tables (tab::bind ... tab::search) and
// three more.
namespace xtab {
inline constexpr int64_t del = 0x20;     // delete an entry
inline constexpr int64_t load = 0x40;    // fill from a file
inline constexpr int64_t unload = 0x80;  // write to a file

inline constexpr int64_t OK = 0;
inline constexpr int64_t NOMORE = 10;  // entry number beyond the entry count
inline constexpr int64_t DUPLICATES = 22;
inline constexpr int64_t INVALIDKEY = 23;

// Bytes of a slot before its row image: the link and the live flag.
inline constexpr size_t kSlotPrefix = 9;
}  // namespace xtab

struct FileControlBlock;

class XTable : public Item {
 public:
  XTable();
  XTable(const XTable&) = delete;
  XTable& operator=(const XTable&) = delete;

  // The table header as program code reads and writes it.
  Number COUNT{"999999999"};  // entries in use: set by bind (0), load and the program
  Number STATUS{"99"};        // outcome of the last operation

  // Binds the table to `record` and reserves `bytes` of zero-filled memory
  // (new memory on every binding); the entry count and status become 0.
  void bind(Record& record, int64_t bytes);
  bool isBound() const { return header.type == kTypeXTable; }

  Record* record() const { return record_; }
  size_t slotSize() const { return slotSize_; }
  // Whole slots in the memory.
  int64_t capacity() const { return capacity_; }
  int64_t count() const { return COUNT.value(); }
  void setCount(int64_t entries) { COUNT.setValue(entries); }
  int64_t status() const { return STATUS.value(); }

  // Transfers by entry number; each returns the new status.
  int64_t rput(int64_t n);
  int64_t rget(int64_t n);
  int64_t fget(int64_t n, int64_t f, Item& dst);
  int64_t fput(int64_t n, int64_t f, const Operand& src);
  // Live flag 0; with `clear` 1 the flag and the row image become zero bytes.
  int64_t del(int64_t n, int64_t clear);

  // Orders entries 1 to the entry count ascending on the k characters from
  // column c (1-based) by exchanging links.
  void sort(int64_t c, int64_t k);
  // Finds `key` in columns a to b of entries 1 to the entry count, which
  // must be in ascending order. See xtables.cc for the answers.
  int64_t search(int64_t a, int64_t b, std::string_view key, Number& result);

  // Fills the table from the file of `f` (an indexed file holds whole slots,
  // any other file live flags and row images); with `all` 1 deleted entries
  // are loaded too. A file holding more entries than the memory loads
  // nothing and answers 23.
  int64_t load(FileControlBlock& f, int64_t all);
  // Writes entries 1 to the entry count in their sorted order to the file of
  // `f`, created or truncated; with `all` 1 deleted entries are written too.
  int64_t unload(FileControlBlock& f, int64_t all);

  // Whether entry n is live, and its row image; for inspection by tests and
  // tools. An entry outside the table is neither.
  bool isLive(int64_t n) const;
  std::string_view rowImage(int64_t n) const;

 private:
  void requireBound() const;
  // Slot number (1-based) of the entry at position n, setting a link that is
  // still 0 to the slot itself when `settle`; 0 when the position or its
  // slot lies outside the memory.
  int64_t slotOf(int64_t n, bool settle);
  int64_t slotOf(int64_t n) const;
  // Addresses entry n for a transfer: status 0, 10 or 23 and its slot.
  int64_t address(int64_t n, int64_t& slot);
  char* slotAt(int64_t slot) { return memory_.data() + (slot - 1) * slotSize_; }
  const char* slotAt(int64_t slot) const { return memory_.data() + (slot - 1) * slotSize_; }
  uint64_t linkAt(int64_t slot) const;
  void setLink(int64_t slot, uint64_t link);
  // Entries 1 to the entry count that lie in the memory.
  int64_t positionsInUse() const;
  int64_t setStatus(int64_t s);

  Record* record_ = nullptr;
  size_t slotSize_ = 0;
  int64_t capacity_ = 0;
  std::vector<char> memory_;
  std::vector<char> keyArea_;  // pivot of a sort, padded key of a search
};

// The one entry of the package. Any code but bind on an item that is not a
// bound extensible table ends the program (err09).
//   bind:             _XTABLES(tab::bind, table, record, bytes)
//   rget, rput:       _XTABLES(code, table, n)
//   sort:             _XTABLES(tab::sort, table, c, k)
//   del:              _XTABLES(xtab::del, table, n, clear)
//   fget, fput:       _XTABLES(code, table, n, f, item)
//   search:           _XTABLES(tab::search, table, a, b, key, result)
//   load, unload:     _XTABLES(code, table, file, all)
void _XTABLES(int64_t code, Item& table, Record& record, int64_t bytes);
void _XTABLES(int64_t code, Item& table, int64_t n);
void _XTABLES(int64_t code, Item& table, int64_t a, int64_t b);
void _XTABLES(int64_t code, Item& table, int64_t n, int64_t f, const Operand& item);
void _XTABLES(int64_t code, Item& table, int64_t a, int64_t b, const Slice& key, Number& result);
void _XTABLES(int64_t code, Item& table, FileControlBlock& file, int64_t all);

}  // namespace mq

#endif  // RUNTIME_XTABLES_XTABLES_H_
