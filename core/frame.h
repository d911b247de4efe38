// The common frame of the maintenance programs (system parameters, chart of
// accounts, general journal): reading a row, the start and next/previous
// walks, the scratch row of a save, inserting, overwriting and deleting rows,
// and the text mirrors through which the front ends edit amounts.
//
// Each program's own file gives its qualifying rules, its fields and its
// validation; everything that the three do alike is written once here.
//
// Rows in use are rows 1 to UBOUND, in key order. The table's last row is the
// scratch row: a save parks the record there while it is validated (the
// checks read other rows into the record) and takes it back from there, so a
// table holds one row less than its capacity. A request that would change a
// row outside the rows in use, or insert into a table with no room left, is
// refused before anything changes.
#ifndef CORE_FRAME_H_
#define CORE_FRAME_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/contract.h"
#include "runtime/common/common.h"
#include "runtime/common/item.h"
#include "runtime/tables/tables.h"

namespace mq::core {

// One maintained table: the table, its record and record number item, and
// the width of its key (columns 1 to keyLength of the row image).
struct KeptTable {
  Table& table;
  Record& record;
  Number& recordNo;
  int64_t keyLength;
  // The message a save writes when the table has no room for its row.
  std::string_view fullMessage;
};

// A qualifying rule of a walk, asked about the row just read into the record.
using RowTest = bool (*)();

// True for rows 1 to UBOUND.
bool rowInUse(const KeptTable& t, int64_t row);

// Reads row `row` into the record with the record number item on it; the
// table's STATUS answers (0, or 23 for a row never written or outside).
int64_t readRow(const KeptTable& t, int64_t row);

// Request 1: the record number item := x_RecNo; beyond UBOUND 10 with the
// record unchanged; otherwise the row is read and ERROR_CODE := its status
// (23 for row 0 or a negative row, the record unchanged). True when the row
// was read, so that the caller fills its mirrors.
bool readRequest(const KeptTable& t);

// Request 3: visits rows 1 to UBOUND; at the first row that passes
// `qualifies`, `startRecNo` := that row, the record number item stays on it
// (x_RecNo not 0) or one before it (x_RecNo 0), ERROR_CODE 0, true. None:
// ERROR_CODE 10, `startRecNo` unchanged, the record number item one past the
// last row, false.
bool startRequest(const KeptTable& t, Number& startRecNo, RowTest qualifies);

// Request 4: steps the record number item by x_RecNo until a row passes
// `qualifies` (ERROR_CODE 0, true). Stepping onto row 0 or past UBOUND ends
// the walk with 10 and the item on that position; a row that cannot be read
// or fails `sameBlock` (another company) ends it with 10 and the record back
// on the row visited just before. A step of 0 answers 10 at once.
bool stepRequest(const KeptTable& t, RowTest sameBlock, RowTest qualifies);

// The scratch row of a save: the record parked there and taken back.
void parkInScratch(const KeptTable& t);
void takeFromScratch(const KeptTable& t);

// True when `rows` more rows fit below the scratch row.
bool hasRoomFor(const KeptTable& t, int64_t rows);
// Writes the record into the row after the rows in use (UBOUND + 1), which
// joins them; the caller has checked the room. No sort.
void appendRecord(const KeptTable& t);
// Appends the record and sorts the rows in use on the key.
void insertRecord(const KeptTable& t);
// Writes the record over row `row` in use, the record number item on it; the
// table keeps its order (the caller keeps the key as it was read).
void overwriteRecord(const KeptTable& t, int64_t row);
// Writes the record, whose key the caller has set to nines, over row `row`,
// sorts it behind the rows in use and lowers UBOUND: the row leaves the rows
// in use and its image stays just past them.
void removeRecord(const KeptTable& t, int64_t row);

// The values of a record's fields and record number item, taken before a
// request changes anything, so that a refused request can give every record
// back as it was.
class RecordSnapshot {
 public:
  explicit RecordSnapshot(Record& record);
  void restore() const;

 private:
  struct Value {
    int64_t held = 0;
    std::string text;
  };
  Record& record_;
  int64_t recNo_;
  std::vector<Value> values_;
};

// Text mirrors of amounts. fillMirror blanks the mirror and formats the
// number into it by its picture. takeMirror converts the text back by the
// text-to-number rule (characters other than digits, sign and point are
// skipped). mirrorFits tells whether the field's picture can hold the text's
// amount exactly: no more digits before the point than the picture has, and
// no non-zero digit beyond its places; anything else would store another
// amount than the one typed.
void fillMirror(Word& mirror, const Number& field);
void takeMirror(Number& field, const Word& mirror);
bool mirrorFits(const Word& mirror, const Number& field);

// A validation check that fails: its reason into ERROR_CODE, answer false.
inline bool refuseWith(int64_t code) {
  setErrorCode(code);
  return false;
}

// Runs one of the core's check functions, which answer 1 or 0 in
// RETURN_CODE, and hands back its answer the way the core's programs take
// it: copied into b_Result, the caller's RETURN_CODE put back.
template <class Check>
bool checkAnswer(Check&& check) {
  int64_t saved = returnCode();
  check();
  b_Result = returnCode();
  setReturnCode(saved);
  return b_Result == 1;
}

}  // namespace mq::core

#endif  // CORE_FRAME_H_
