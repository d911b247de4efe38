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

#include <algorithm>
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
struct MaintainedTable {
  Table& table;
  Record& record;
  Number& recordNo;
  int64_t keyLength;
  // The message a save writes when the table has no room for its row: the
  // table's own, then how many rows it holds and that nothing was saved.
  std::string (*fullMessage)();
};

// The three maintained tables.
MaintainedTable parameterTable();
MaintainedTable chartTable();
MaintainedTable journalTable();

// A qualifying rule of a walk, asked about the row just read into the record.
using RowTest = bool (*)();

// Whether a walk over a table leaves its record number item on each row it
// reads. Several walks of the programs do (their callers see where they
// stopped), others only read rows into the record.
enum class RecordNo { moves, stays };

// Reads rows `from` to UBOUND in order into the record until `stop` answers
// true for the row just read; answers that row, or 0 when the walk reaches
// the end (the record then holds the last row read, or what it held before
// when there was none).
template <class Stop>
int64_t findRow(const MaintainedTable& t, RecordNo mode, Stop stop, int64_t from = 1) {
  for (int64_t row = from < 1 ? 1 : from; row <= t.table.ubound(); ++row) {
    if (mode == RecordNo::moves) t.recordNo.setValue(row);
    t.table.rget(row);
    if (stop()) return row;
  }
  return 0;
}

// True for rows 1 to UBOUND.
bool rowInUse(const MaintainedTable& t, int64_t row);

// Reads row `row` into the record with the record number item on it; the
// table's STATUS answers (0, or 23 for a row never written or outside).
int64_t readRow(const MaintainedTable& t, int64_t row);

// ---- A company's rows.
//
// The chart and the journal stand in company order (their keys begin with
// the company), and every walk over the rows of one company finds them the
// one way written here: from the company's first row, found by halving on
// the table's range by key, in row order, each row as a read would leave
// the record (Table::scan), a row's company being the value its company
// field reads as.

// The row a walk over company `company`'s rows of `t` begins at, its
// company field being `field` (of two digits at most): where the rows in
// use stand in order on the field's text, the first row whose text there
// is the company's digits (Table::rowsWithKey). No row before it reads as
// the company: a text that reads as the company other than by its own
// digits begins below the digits (" 3", "+3") and so comes first, or with
// a digit and so after the company's rows ("3 "). Row 1 where the first
// row's text begins below the digits (such a text, or a row never written),
// where the rows are not in order, and for a company the field cannot hold.
int64_t firstRowOf(const MaintainedTable& t, const Number& field, int64_t company);

// Walks company `company`'s rows of `t` from row `from` on (from its first
// row where `from` is before it): rows of lower companies are passed over,
// and the first row of a higher company ends the walk, as does `visit`
// (bool visit(const Table::RowView&)) answering true for a row of the
// company. Answers the row the walk ended on, 0 when it went past the
// rows in use; it leaves the record as the walk that reads every row from
// the first to that one does (Table::scan).
template <class Visit>
int64_t walkCompanyRows(const MaintainedTable& t, const Number& field, int64_t company,
                        int64_t from, Visit visit) {
  const Table::NumberField at = t.table.numberField(field);
  // Past the rows in use only where `from` is: a walk that sets out ends
  // with a read of the row it ends on.
  const int64_t first = std::max(from, std::min(firstRowOf(t, field, company), t.table.ubound()));
  return t.table.scan(first, t.table.ubound(), [&](const Table::RowView& row) {
    const int64_t rowCompany = row[at];
    if (rowCompany != company) return rowCompany > company;
    return visit(row);
  });
}

// Request 1: the record number item := x_RecNo; beyond UBOUND 10 with the
// record unchanged; otherwise the row is read and ERROR_CODE := its status
// (23 for row 0 or a negative row, the record unchanged). True when the row
// was read, so that the caller fills its mirrors.
bool readRequest(const MaintainedTable& t);

// Request 3: visits rows 1 to UBOUND; at the first row that passes
// `qualifies`, `startRecNo` := that row, the record number item stays on it
// (x_RecNo not 0) or one before it (x_RecNo 0), ERROR_CODE 0, true. None:
// ERROR_CODE 10, `startRecNo` unchanged, the record number item one past the
// last row, false.
//
// `company`, when given, is the record's company field, of which a row
// that qualifies holds the current company (A01_Parameter): the walk
// begins at the company's first row (firstRowOf) and passes a row that
// reads as another company without reading it. It reads the others and the
// last row, whatever it holds, which leaves the record as the walk that
// reads every row.
bool startRequest(const MaintainedTable& t, Number& startRecNo, RowTest qualifies,
                  const Number* company = nullptr);

// Request 4: steps the record number item by x_RecNo until a row passes
// `qualifies` (ERROR_CODE 0, true). Stepping onto row 0 or past UBOUND ends
// the walk with 10 and the item on that position; a row that cannot be read
// or fails `sameBlock` (another company) ends it with 10 and the record back
// on the row visited just before. A step of 0 answers 10 at once.
bool stepRequest(const MaintainedTable& t, RowTest sameBlock, RowTest qualifies);

// The scratch row of a save: the record parked there and taken back.
void parkInScratch(const MaintainedTable& t);
void takeFromScratch(const MaintainedTable& t);

// True when `rows` more rows fit below the scratch row.
bool hasRoomFor(const MaintainedTable& t, int64_t rows);
// Writes the record into the row after the rows in use (UBOUND + 1), which
// joins them; the caller has checked the room. No sort.
void appendRecord(const MaintainedTable& t);
// Appends the record and sorts the rows in use on the key.
void insertRecord(const MaintainedTable& t);
// Writes the record over row `row` in use, the record number item on it; the
// table keeps its order (the caller keeps the key as it was read).
void overwriteRecord(const MaintainedTable& t, int64_t row);
// Writes the record, whose key the caller has set to nines, over row `row`,
// sorts it behind the rows in use and lowers UBOUND: the row leaves the rows
// in use and its image stays just past them.
void removeRecord(const MaintainedTable& t, int64_t row);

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

// The rows in use of a table as they stand, to be put back when a request
// fails after it has changed them (the end of year's moved entries, a
// statement's postings whose file could not be written).
class TableSnapshot {
 public:
  explicit TableSnapshot(Table& table);
  void restore() const;

 private:
  Table& table_;
  int64_t ubound_;
  std::string rows_;  // the row images one after the other
};

// Text mirrors of amounts. fillMirror blanks the mirror and formats the
// number into it by its picture. takeMirror converts the text back by the
// text-to-number rule (characters other than digits, sign and point are
// skipped).
void fillMirror(Word& mirror, const Number& field);
void takeMirror(Number& field, const Word& mirror);

// Whether a save may convert the record: every text mirror keeps the digits
// typed (typed::amountKeepsDigits) and every other number field of the
// record holds a value its picture can write (typed::valueFits), but for
// the fields the save sets itself. Otherwise the save is refused with
// code::rows::kDoesNotFit before anything changes.
struct Mirror {
  Word CoreState::*text;
  Number CoreState::*field;
};
bool saveFits(const Record& record, const std::vector<Mirror>& mirrors,
              const std::vector<const Number*>& setBySave);

// What one maintenance program brings to the common frame of its requests.
// Read, save, start, next or previous, delete and print run the same way in
// all three; each hook below is where one of them differs, and says why.
struct Maintenance {
  MaintainedTable (*table)();
  // The text mirrors of the record's decimal fields: filled by a read,
  // converted by a save.
  std::vector<Mirror> mirrors;
  // The validation of a save or a delete (f_A01_Valid_Record ...).
  void (*validate)();
  // Requests 3 and 4: each program has its own qualifying rows.
  void (*start)();
  void (*step)();
  // Request 7: the program's listing.
  void (*print)();
  // Sets the key of the record being deleted to the nines that sort it
  // behind the rows in use.
  void (*markDeleted)();
  // The number fields the save sets itself before validating (the chart's
  // and the journal's company: a row is saved for the current company,
  // whatever the caller's record named).
  std::vector<Number CoreState::*> setBySave;
  // Rows a new row takes: the journal's GST split adds an entry of its own.
  int64_t (*rowsOfNewRow)() = nullptr;
  // After the accepted record is back from the scratch row, before it is
  // stored as row `row` (0 new): the system parameters give it its row's
  // stored password; the journal splits the GST share off and fills the
  // control accounts.
  void (*beforeStore)(int64_t row) = nullptr;
};

// Runs request x_Request of a maintenance program; ERROR_CODE := 0 first.
// Any request the program does not know does nothing.
void maintenanceRequest(const Maintenance& program);

// The text mirrors of the current record filled from their numbers.
void fillMirrors(const std::vector<Mirror>& mirrors);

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
