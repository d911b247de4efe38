// Fixed-capacity tables of row images bound to a record.
//
// A table holds its rows as the bound record's row images (Words as stored,
// numbers formatted by their own pictures), each in a slot of storage that
// starts zero-filled, so a row never written holds zero bytes; a sort moves
// the rows' slots, not their bytes. Rows are read into the record and
// written from it by row number, single fields are read and written in
// place, the rows in use are sorted on a key column range and a key is found
// by halving. The ledger core keeps all its year data in tables.
//
// Program code reaches a table through the one entry `_TABLES` with a table
// function code and the row address in the table's subscripts; the typed
// methods of `Table` do the same work for callers that know their row number.
//
// Invariants, kept by this package:
//  - `UBOUND` (rows in use) is maintained by the program, never by the table;
//  - a transfer addressed outside the table (a negative row, a row beyond the
//    capacity, and for the typed calls row 0) answers 23 and changes neither
//    a row nor the record; through the subscripts a first subscript 0 still
//    addresses row 1, as program code has always relied on;
//  - a field transfer never reaches past its field, whatever the width of
//    the item on the other side;
//  - sort and search allocate nothing: the pivot and key areas are reserved
//    once, when the table is bound;
//  - beside each row the table caches, once a read or a write has told
//    them, the values its number fields read as and the RETURN_CODE its
//    read leaves (value_cache.h); a read of the row then sets the fields
//    from them, exactly as converting the row's text would
//    (Options::cachedValues);
//  - a sort on a key of at most 24 bytes works the quicksort's order out on
//    the keys (keysort.h) and moves each row's slot once; rows with equal
//    keys end exactly where the row-by-row quicksort leaves them. A sort on
//    the key of the last one, with a few rows written since (a save, a
//    delete), starts from what that sort left (Options::keySort);
//  - a scan of rows `first` to `last` shows each row to its visitor as the
//    values and texts a read of it would give, without reading it, and ends
//    where the visitor stops it or at `last` with a read of that row: the
//    record, STATUS and RETURN_CODE are then as the walk that reads every
//    row from `first` to there leaves them, whatever the rows in between
//    held;
//  - the rows of one key (a company's) are found as one range by halving
//    when the rows in use stand in ascending order on the key's columns,
//    which the table knows after a sort on them or tells once by looking
//    (key_order.h); otherwise the range is every row in use, so that a walk
//    over it meets every row of the key as a walk over all of them does.
#ifndef RUNTIME_TABLES_TABLES_H_
#define RUNTIME_TABLES_TABLES_H_

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/common/item.h"
#include "runtime/common/keysort.h"
#include "runtime/tables/key_order.h"
#include "runtime/tables/storage.h"
#include "runtime/tables/value_cache.h"

namespace mq {

// Table function codes (the first argument of _TABLES). The extensible
// tables use the same values and add their own.
namespace tab {
inline constexpr int64_t bind = 1;
inline constexpr int64_t rget = 2;
inline constexpr int64_t fget = 3;
inline constexpr int64_t rput = 4;
inline constexpr int64_t fput = 5;
inline constexpr int64_t sort = 8;
inline constexpr int64_t search = 0x10;

// Table status codes.
inline constexpr int64_t OK = 0;
inline constexpr int64_t DUPLICATES = 22;  // the key stands in more than one row
inline constexpr int64_t INVALIDKEY = 23;  // row outside the table, never written, or key not found
}  // namespace tab

// Entries of the dimension and subscript lists.
inline constexpr int kTableEntries = 8;

// Rows written apart from a table, for a table to take whole (takeRows):
// row images of one record, one after the other from the first row, with
// the values that each one's number fields read as and the RETURN_CODE its
// read leaves, where they are known. A loader fills them while it checks
// its input, and a table takes them only once all of it is good.
class TableRows {
 public:
  // No rows, for at most `capacity` rows of `record`. Storage of the same
  // size is kept.
  void reset(const Record& record, int64_t capacity);
  int64_t count() const { return count_; }
  size_t rowLength() const { return rowLength_; }
  // Number fields of the record: the values of each row.
  size_t numbers() const { return numbers_; }
  // Room for the next row's image and values, for the caller to write and
  // then add; null once `capacity` rows are in.
  char* nextImage();
  int64_t* nextValues();
  // The row just written into the room is in, with its read's code (-1
  // where its values are not known).
  void add(int16_t code);
  // The image of the record as it stands, its values not known.
  void addRecord(const Record& record);
  // The image of row k (0-based), and the values of its numbers.
  const char* image(int64_t k) const { return rows_.data() + static_cast<size_t>(k) * rowLength_; }
  const int64_t* values(int64_t k) const {
    return reinterpret_cast<const int64_t*>(values_.data()) + static_cast<size_t>(k) * numbers_;
  }

 private:
  friend class Table;
  ZeroBlock rows_;
  ZeroBlock values_;
  std::vector<int16_t> codes_;
  size_t rowLength_ = 0;
  size_t numbers_ = 0;
  int64_t capacity_ = 0;
  int64_t count_ = 0;
  // Rows of the storage that may hold bytes other than zeros.
  int64_t touched_ = 0;
};

class Table : public Item {
 public:
  // Declares a one-dimensional table of `rows` rows (99, 1, 0).
  explicit Table(int64_t rows);
  // Declares a table with the size of each dimension, outermost first (at
  // most six); {12, 5} is twelve groups of five rows.
  explicit Table(std::initializer_list<int64_t> sizes);
  // Declares a one-dimensional table and binds it to `record` at once.
  Table(int64_t rows, Record& record);

  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // The table header as program code reads and writes it.
  Number UBOUND{"999999"};  // rows in use; 0 after binding, kept by the program
  Number STATUS{"99"};      // outcome of the last operation: 0, 22 or 23
  // Row address of the next _TABLES call, 1-based, closed by a 0 entry. A
  // call uses its subscripts up: they are 0 again after every call.
  int64_t subscripts[kTableEntries] = {};

  // The table's faster ways to its results, each of which leaves exactly
  // what the plain way leaves; all on unless a test turns one off to compare
  // the two. They survive binding.
  struct Options {
    // A read sets the fields from the values cached beside the row, where
    // they are known; off, every read converts the row's text.
    bool cachedValues = true;
    // A sort on a key of at most 24 bytes works the order out on the keys;
    // off, the rows are sorted row by row.
    bool keySort = true;
  };
  Options& options() { return options_; }

  // Binds the table to `record`: type 't', UBOUND 0 and STATUS 0, storage of
  // record length x the declared sizes. Rebinding keeps every row image that
  // is already stored (a reload only lowers UBOUND).
  void bind(Record& record);
  bool isBound() const { return header.type == kTypeTable; }

  Record* record() const { return record_; }
  // Rows the table can hold: the product of the declared sizes.
  int64_t capacity() const { return capacity_; }
  int64_t ubound() const { return UBOUND.value(); }
  void setUbound(int64_t rows) { UBOUND.setValue(rows); }
  int64_t status() const { return STATUS.value(); }
  // The stride of each dimension in rows, then the closing 1 and zeros.
  const int64_t* strides() const { return strides_; }
  bool isMultiDimensional() const { return strides_[2] != 0; }

  // Typed transfers by row number, 1 to capacity(); any other row answers 23
  // and moves nothing. Each returns the new STATUS.
  int64_t rget(int64_t row);
  int64_t rput(int64_t row);
  // Field f (1-based) of a row into `dst`, and `src` (a Word slice or a
  // number with its picture override) into field f of a row.
  int64_t fget(int64_t row, int64_t f, Item& dst);
  int64_t fput(int64_t row, int64_t f, const Operand& src);
  // Orders the rows in use (every row when UBOUND is 0) ascending on the k
  // characters from column c (1-based).
  void sort(int64_t c, int64_t k);
  // Finds `key` in columns a to b over the whole capacity, which must be in
  // ascending order there. Found: the first of the equal rows goes into
  // `result` and the record, STATUS 0, or 22 when the key stands in more than
  // one row. Not found: 23, `result` and the record unchanged.
  int64_t search(int64_t a, int64_t b, std::string_view key, Number& result);

  // The row image of row `row` (1-based, within the capacity).
  std::string_view rowImage(int64_t row) const;
  // The values that reading row `row` would give the record's number fields
  // (in field order, numbers only), without reading it; null for a row
  // outside the table, never written, or whose values cannot be told
  // without converting it the usual way.
  const int64_t* peekValues(int64_t row) {
    const int64_t* known = knownValues(row);
    return known != nullptr ? known : tellValues(row);
  }
  // Where field `field` of the bound record stands among the values that
  // peekValues answers; -1 for a field that is not one of its numbers.
  int64_t valueIndex(const Item& field) const;
  // Writes `image` (the record's length) as row `row`, as rput writes the
  // record whose row image it is. `values`, where given, are the values of
  // that record's number fields (in field order): the table caches them, as
  // rput caches those of the record, where each reads back from the image
  // (which it looks at only when a read or a peek of the row needs them).
  void putImage(int64_t row, std::string_view image, const int64_t* values = nullptr);
  // Writes rows 1 to n from the n rows of `rows`, as rput writes the
  // records whose row images they are, and caches beside each the values and
  // the read code that `rows` holds for it; the rows past n stay as they
  // are. Rows of the record's length for this table's capacity are taken
  // without a copy: `rows` gets this table's storage in exchange, and is
  // empty afterwards.
  void takeRows(TableRows& rows);

  // ---- Scans and ranges over the rows in use.

  // Where a field of the bound record stands in what a scan shows of a row:
  // a number's place among the values cached beside the row, a text's column
  // and width in the row image. The field must be one of the record's.
  struct NumberField {
    int64_t place = -1;
  };
  struct TextField {
    size_t column = 0;
    size_t width = 0;
  };
  NumberField numberField(const Number& field) const;
  TextField textField(const Word& field) const;

  // A row as a read would leave the record, seen without reading it.
  class RowView {
   public:
    int64_t row() const { return row_; }
    // False for a row never written: a read of it gives 23 and leaves the
    // record as it was, and it has no values.
    bool written() const { return written_; }
    // The value a read gives the number field, the text it gives the word.
    int64_t operator[](NumberField f) const { return values_[f.place]; }
    std::string_view operator[](TextField f) const { return image_.substr(f.column, f.width); }
    std::string_view image() const { return image_; }

   private:
    friend class Table;
    int64_t row_ = 0;
    bool written_ = false;
    const int64_t* values_ = nullptr;
    std::string_view image_;
  };
  // Row `row` (1 to capacity()) as a read would leave the record. Where its
  // values are not known and its text does not tell them plainly, the row
  // is read into the record to know them (a text that cannot be read ends
  // the program, as a read does).
  RowView view(int64_t row) {
    const int64_t* known = options_.cachedValues ? knownValues(row) : nullptr;
    if (known == nullptr) return readView(row);
    RowView v;
    v.row_ = row;
    v.written_ = true;
    v.values_ = known;
    v.image_ = std::string_view(rowAt(row - 1), rowLength_);
    return v;
  }

  // Visits rows `first` to `last` in order, each as view() shows it, until
  // `visit` (bool visit(const RowView&)) answers true; then reads the row it
  // stopped on, or `last`, into the record: the record, STATUS and
  // RETURN_CODE are afterwards as the walk that reads every row from
  // `first` to there leaves them. A row never written shows, as that walk
  // sees it, the row read before it: the last row of the scan that was
  // written, or the record as it stood when the scan began (written() is
  // false). Answers the row visit stopped on, 0 when it never did. Visits
  // nothing and reads nothing when `first` > `last`. `visit` writes no row
  // of the table.
  template <class Visit>
  int64_t scan(int64_t first, int64_t last, Visit visit) {
    if (first < 1) first = 1;
    if (last > capacity_) last = capacity_;
    if (first > last) return 0;
    RowView before;
    for (int64_t row = first; row <= last; ++row) {
      RowView seen = view(row);
      if (seen.written()) {
        before = seen;
      } else {
        if (before.values_ == nullptr) before = recordView();
        seen.values_ = before.values_;
        seen.image_ = before.image_;
      }
      if (visit(seen)) {
        endScan(first, row);
        return row;
      }
    }
    endScan(first, last);
    return 0;
  }

  // Rows `first` to `last` (1-based); none when `first` > `last`.
  struct Rows {
    int64_t first = 1;
    int64_t last = 0;
    bool empty() const { return first > last; }
  };
  // A range of the rows in use that holds every row in use whose image
  // holds `key` from column c (1-based). When the rows in use stand in
  // ascending order on those columns it is exactly those rows (found by
  // halving; an empty range stands where they would), otherwise it is every
  // row in use.
  Rows rowsWithKey(int64_t c, std::string_view key);
  // Whether the rows in use stand in ascending order on the k characters
  // from column c (1-based), as a sort on them leaves them.
  bool inKeyOrder(int64_t c, int64_t k);

  // Changes with every change of the table's rows (binding, a row or field
  // written, a sort), and is never the same for two states of any tables:
  // what a reader worked out from the rows holds as long as the generation
  // (and UBOUND) are what they were.
  uint64_t generation() const { return generation_; }

 private:
  friend void _TABLES(int64_t, Item&);
  friend void _TABLES(int64_t, Item&, int64_t, const Operand&);

  void declare(std::initializer_list<int64_t> sizes);
  // Row index (0-based) that the subscripts address, or -1 outside the table;
  // clears the subscripts.
  int64_t takeSubscripts();
  // Index (0-based) of row number `row`, or -1 outside the table.
  int64_t rowIndex(int64_t row) const;
  // One row transfer (rget, rput, fget, fput) at a row index, -1 = outside.
  int64_t transfer(int64_t code, int64_t index, int64_t f, const Operand* item);
  char* rowAt(int64_t index) { return rows_.data() + slots_[index] * rowLength_; }
  const char* rowAt(int64_t index) const { return rows_.data() + slots_[index] * rowLength_; }
  void requireBound() const;
  void requireOneDimension() const;
  // The end of a scan over rows `first` to `end`: the reads that leave the
  // record as the walk's last read does.
  void endScan(int64_t first, int64_t end);
  // The record as it stands, as a scan shows a row: its image and the
  // values of its numbers (held in recordImage_ and recordValues_).
  RowView recordView();
  void sortByKeys(size_t column, size_t length, int64_t n);
  // After a write of the row at `index`.
  void noteWrite(int64_t index);
  void forgetSorted();
  // Every row's image back in its own slot.
  void putRowsInOrder();

  // The values cached beside row `row` of a bound table, where they are
  // known; null otherwise.
  const int64_t* knownValues(int64_t row) const {
    if (row < 1 || row > capacity_ || !isBound()) return nullptr;
    const int64_t index = row - 1;
    return rowAt(index)[0] != 0 ? cache_.known(slots_[index]) : nullptr;
  }
  // peekValues and view where the values are not known yet.
  const int64_t* tellValues(int64_t row);
  RowView readView(int64_t row);
  // The rows in use as the key order sees them.
  KeyOrder::Rows orderRows() const;

  int64_t declared_[kTableEntries] = {};  // sizes, closing 1, zeros; never changed
  int64_t strides_[kTableEntries] = {};   // strides after binding, closing 1, zeros
  Record* record_ = nullptr;
  size_t rowLength_ = 0;
  int64_t capacity_ = 0;
  // capacity x rowLength_ bytes in slots of one row; past the first
  // touched_ slots, every byte is zero (never written).
  ZeroBlock rows_;
  int64_t touched_ = 0;
  // The slot of each row (0-based), with the values and the read code cached
  // beside it: a sort moves the slots, not the rows. The first touched_
  // rows have the first touched_ slots among them; every later row has its
  // own.
  std::vector<int32_t> slots_;
  bool slotsInOrder_ = true;
  std::vector<char> keyArea_;  // pivot of a sort, padded key of a search
  KeySort keySort_;            // the order of a sort on short keys
  // The last sort by keys: its key, the rows it sorted, and the rows
  // written since (a few); any other change of the rows forgets it.
  static constexpr int kMostWritten = KeySort::kMostChanged + 2;
  struct Sorted {
    bool valid = false;
    size_t column = 0;
    size_t length = 0;
    int64_t rows = 0;
    int written = 0;
    int64_t at[kMostWritten] = {};
  };
  Sorted sorted_;
  uint64_t generation_ = 0;
  Options options_;
  // The values each slot's row reads as (value_cache.h), and where the rows
  // in use are known to stand in order on a key (key_order.h).
  ValueCache cache_;
  KeyOrder order_;
  std::string recordImage_;
  std::vector<int64_t> recordValues_;
};

// Field f (1-based, within the record's fields) of a row image of `record`
// into `dst`, and `src` into it; shared with the extensible tables, whose
// entries are row images too.
void getRowField(const Record& record, const char* row, int64_t f, Item& dst);
void putRowField(const Record& record, char* row, int64_t f, const Operand& src);

// The one entry of the package. Any code but bind on an item that is not a
// bound table ends the program (err09); sort and search of a table of more
// than one dimension too (err10).
//   bind:          _TABLES(tab::bind, table, record)
//   rget, rput:    _TABLES(code, table)                   subscripts set
//   fget, fput:    _TABLES(code, table, f, item)          subscripts set
//   sort:          _TABLES(tab::sort, table, c, k)
//   search:        _TABLES(tab::search, table, a, b, key, result)
void _TABLES(int64_t code, Item& table, Record& record);
void _TABLES(int64_t code, Item& table);
void _TABLES(int64_t code, Item& table, int64_t f, const Operand& item);
void _TABLES(int64_t code, Item& table, int64_t c, int64_t k);
void _TABLES(int64_t code, Item& table, int64_t a, int64_t b, const Slice& key, Number& result);

}  // namespace mq

#endif  // RUNTIME_TABLES_TABLES_H_
