// The common frame of the maintenance programs.
#include "core/frame.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/process.h"
#include "core/state.h"
#include "core/yearfiles.h"
#include "runtime/common/picture.h"
#include "runtime/common/row.h"
#include "runtime/common/typed.h"

namespace mq::core {

namespace {

// "A01_Table size has been exceeded: the system parameters hold at most 98
// rows; this row was not saved": the last row of a maintained table is the
// scratch row of a save, and holds none.
std::string noRoomFor(std::string_view full, const Table& table, std::string_view holds,
                      std::string_view rows, std::string_view row) {
  // The count is capacity() minus one because the table's last row is the scratch row of a save; a
  // table of capacity 99 reports at most 98 rows.
  return std::string(full) + ": " + std::string(holds) + " at most " +
         typed::grouped(table.capacity() - 1, 0) + " " + std::string(rows) + "; this " +
         std::string(row) + " was not saved";
}

}  // namespace

// Keys: the system parameters on kind and number (columns 1 to 4), the
// chart on company and account (1 to 7), the journal on company, date and
// time (1 to 20).
MaintainedTable parameterTable() {
  CoreState& s = state();
  // The message is built by a lambda that calls state() again when the table is full, rather than
  // using the reference taken here; 4 is the key length that insertRecord and removeRecord sort
  // on.
  return MaintainedTable{s.A01_Table, s.A01_Record, s.A01_Record_NO, 4, [] {
                           return noRoomFor(kA01Full, state().A01_Table,
                                            "the system parameters hold", "rows", "row");
                         }};
}

MaintainedTable chartTable() {
  CoreState& s = state();
  return MaintainedTable{s.B01_Table, s.B01_Record, s.B01_Record_NO, 7, [] {
                           return noRoomFor(kB01Full, state().B01_Table,
                                            "the chart of accounts holds",
                                            "accounts of all companies", "account");
                         }};
}

MaintainedTable journalTable() {
  CoreState& s = state();
  return MaintainedTable{s.B02_Table, s.B02_Record, s.B02_Record_NO, 20, [] {
                           return noRoomFor(kB02Full, state().B02_Table,
                                            "the general journal holds", "entries of all companies",
                                            "entry");
                         }};
}

bool rowInUse(const MaintainedTable& t, int64_t row) {
  // Only rows 1 to ubound() count, so row 0 and negative rows are never in use.
  return row >= 1 && row <= t.table.ubound();
}

int64_t readRow(const MaintainedTable& t, int64_t row) {
  // The record number is set before the read, so it names the requested row even when rget answers
  // with a failure code, which is returned unchanged.
  t.recordNo.setValue(row);
  return t.table.rget(row);
}

bool readRequest(const MaintainedTable& t) {
  int64_t row = state().x_RecNo.value();
  t.recordNo.setValue(row);
  // The record number keeps the requested row even past the end. Rows of 0 or below are not
  // refused here: they go to rget, whose code becomes the error code, and true is still returned.
  if (row > t.table.ubound()) {
    setErrorCode(code::rows::kNoFurtherRow);
    return false;
  }
  setErrorCode(readRow(t, row));
  return true;
}

int64_t firstRowOf(const MaintainedTable& t, const Number& field, int64_t company) {
  Table& table = t.table;
  const size_t column = t.record.column(t.record.place(field));
  const size_t width = field.header.length;
  const int64_t c = static_cast<int64_t>(column) + 1;
  // The search falls back to row 1 in several cases: a field wider than two digits, a company
  // outside 1..9 or 1..99, an empty table, rows not in key order on that column, or a first row
  // whose character there is below '0' (a blank, for instance).
  if (width == 0 || width > 2 || company < 1 || company >= (width == 1 ? 10 : 100) ||
      table.ubound() < 1 || !table.inKeyOrder(c, static_cast<int64_t>(width)) ||
      table.rowImage(1)[column] < '0') {
    return 1;
  }
  std::string key(width, '0');
  // Builds the key as zero-padded digits from the right: company 7 in a two-digit field gives
  // "07".
  for (size_t i = width; i-- > 0; company /= 10) key[i] = static_cast<char>('0' + company % 10);
  return table.rowsWithKey(c, key).first;
}

bool startRequest(const MaintainedTable& t, Number& startRecNo, RowTest qualifies,
                  const Number* company) {
  const int64_t current = state().A01_Parameter.value();
  const int64_t last = t.table.ubound();
  const Table::NumberField at =
      company == nullptr ? Table::NumberField{} : t.table.numberField(*company);
  // With no company, or at most one row, the walk starts at row 1; otherwise it starts at the
  // company's first row, but never past the last row.
  const int64_t first =
      company == nullptr || last <= 1 ? 1 : std::min(firstRowOf(t, *company, current), last);
  // A read leaves nothing that the next one does not set again, and the
  // last row is read whatever it holds: the walk ends as the one that reads
  // every row.
  for (int64_t row = first; row <= last; ++row) {
    // Written rows of another company are skipped without being read into the record. The last row
    // is always read, so the record ends as a full walk would leave it.
    if (company != nullptr && row < last) {
      const Table::RowView seen = t.table.view(row);
      if (seen.written() && seen[at] != current) continue;
    }
    setErrorCode(readRow(t, row));
    if (!qualifies()) continue;
    startRecNo.setValue(row);
    // With x_RecNo 0, the record number is left one before the found row, so that stepRequest,
    // which adds x_RecNo to it, lands on the found row when the step is 1.
    if (state().x_RecNo.value() == 0) t.recordNo.setValue(row - 1);
    setErrorCode(0);
    return true;
  }
  // When nothing qualifies, the record number is left past the end. For an empty table, last is 0
  // and first is 1, which gives 1.
  t.recordNo.setValue(std::max<int64_t>(last + 1, first));
  setErrorCode(code::rows::kNoFurtherRow);
  return false;
}

bool stepRequest(const MaintainedTable& t, RowTest sameBlock, RowTest qualifies) {
  // The step is added to the record number each turn and may be negative, so the walk can go back.
  const int64_t step = state().x_RecNo.value();
  // A step of 0 would look at the same row for ever.
  if (step == 0) {
    setErrorCode(code::rows::kNoFurtherRow);
    return false;
  }
  for (;;) {
    int64_t row = 0;
    // A sum that would overflow ends the walk, just as a row out of range does.
    if (__builtin_add_overflow(t.recordNo.value(), step, &row)) {
      setErrorCode(code::rows::kNoFurtherRow);
      return false;
    }
    t.recordNo.setValue(row);
    // Here the record number is left on the out-of-range row and the record is not read again.
    if (row <= 0 || row > t.table.ubound()) {
      setErrorCode(code::rows::kNoFurtherRow);
      return false;
    }
    // A failed read or a change of block ends the walk. Reading row - step puts both the record
    // and the record number back on the last row looked at.
    if (t.table.rget(row) != tab::OK || !sameBlock()) {
      // Back on the row visited just before, which may be one that the walk
      // passed over.
      readRow(t, row - step);
      setErrorCode(code::rows::kNoFurtherRow);
      return false;
    }
    if (qualifies()) {
      setErrorCode(0);
      return true;
    }
  }
}

void parkInScratch(const MaintainedTable& t) {
  // The caller's record is parked in the scratch row at capacity(), because validation may read
  // other rows into the record; takeFromScratch reads it back.
  t.table.rput(t.table.capacity());
}

void takeFromScratch(const MaintainedTable& t) {
  t.table.rget(t.table.capacity());
}

bool hasRoomFor(const MaintainedTable& t, int64_t rows) {
  // The comparison is strict because the row at capacity() is the scratch row. With capacity 100
  // and ubound 98, one row fits; with ubound 99, none does.
  return t.table.ubound() + rows < t.table.capacity();
}

void appendRecord(const MaintainedTable& t) {
  int64_t row = t.table.ubound() + 1;
  t.table.setUbound(row);
  t.table.rput(row);
}

void insertRecord(const MaintainedTable& t) {
  appendRecord(t);
  // Because of the sort, the new row takes its place in key order on the first keyLength columns
  // and may not stay at the end.
  t.table.sort(1, t.keyLength);
}

void overwriteRecord(const MaintainedTable& t, int64_t row) {
  t.recordNo.setValue(row);
  t.table.rput(row);
}

void removeRecord(const MaintainedTable& t, int64_t row) {
  // The row is overwritten with the current record and sorted, then the last row is dropped. This
  // removes the right row only if the record written here sorts after every other row.
  t.table.rput(row);
  t.table.sort(1, t.keyLength);
  t.table.setUbound(t.table.ubound() - 1);
}

RecordSnapshot::RecordSnapshot(Record& record) : record_(record), recNo_(record.RecNo.value()) {
  // Every field gets a slot, even one that is neither a number nor a word, so the slots line up
  // index by index with fields() in restore.
  for (Item* field : record.fields()) {
    Value v;
    if (field->isNumber()) {
      v.held = static_cast<Number*>(field)->value();
    } else if (field->isWord()) {
      v.text = static_cast<Word*>(field)->str();
    }
    values_.push_back(std::move(v));
  }
}

void RecordSnapshot::restore() const {
  record_.RecNo.setValue(recNo_);
  const std::vector<Item*>& fields = record_.fields();
  // This assumes the record's fields are the same, and in the same order, as when the snapshot was
  // taken.
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i]->isNumber()) {
      static_cast<Number*>(fields[i])->setValue(values_[i].held);
    } else if (fields[i]->isWord()) {
      static_cast<Word*>(fields[i])->assign(values_[i].text);
    }
  }
}

TableSnapshot::TableSnapshot(Table& table) : table_(table), ubound_(table.ubound()) {
  if (ubound_ < 1) return;
  // Rows are stored back to back, using the length of row 1 for every row.
  const size_t length = table.rowImage(1).size();
  rows_.reserve(static_cast<size_t>(ubound_) * length);
  for (int64_t row = 1; row <= ubound_; ++row) rows_.append(table.rowImage(row));
}

void TableSnapshot::restore() const {
  Record& rec = *table_.record();
  // The row length is recovered by division. Rows above the saved ubound are not cleared;
  // resetting ubound only hides them.
  const size_t length = ubound_ < 1 ? 0 : rows_.size() / static_cast<size_t>(ubound_);
  for (int64_t row = 1; row <= ubound_; ++row) {
    unpackRow(rec, rows_.data() + static_cast<size_t>(row - 1) * length);
    table_.rput(row);
  }
  table_.setUbound(ubound_);
}

bool saveFits(const Record& record, const std::vector<Mirror>& mirrors,
              const std::vector<const Number*>& setBySave) {
  CoreState& s = state();
  std::vector<const Item*> converted;
  for (const Mirror& m : mirrors) {
    // A mirrored field is checked through its text against the field's picture. That field is then
    // left out of the value check below, and so are the fields the save sets itself.
    if (!typed::amountKeepsDigits((s.*m.text).view(), (s.*m.field).picture())) return false;
    converted.push_back(&(s.*m.field));
  }
  for (const Item* field : record.fields()) {
    if (!field->isNumber()) continue;
    if (std::find(converted.begin(), converted.end(), field) != converted.end()) continue;
    if (std::find(setBySave.begin(), setBySave.end(), field) != setBySave.end()) continue;
    if (!typed::valueFits(*static_cast<const Number*>(field))) return false;
  }
  return true;
}

void fillMirrors(const std::vector<Mirror>& mirrors) {
  CoreState& s = state();
  for (const Mirror& m : mirrors) fillMirror(s.*m.text, s.*m.field);
}

namespace {

void takeMirrors(const std::vector<Mirror>& mirrors) {
  CoreState& s = state();
  for (const Mirror& m : mirrors) takeMirror(s.*m.field, s.*m.text);
}

// Request 2. A refused save gives the caller's record back from the
// scratch row; a save that finds no room gives every record back as it was,
// since the validation's scans read other rows into them.
void saveRequest(const Maintenance& p) {
  CoreState& s = state();
  const MaintainedTable t = p.table();
  const int64_t row = s.x_RecNo.value();
  // Row 0 asks for a new row; any other row must already be in use.
  if (row != 0 && !rowInUse(t, row)) {
    setErrorCode(code::rows::kRowNotInUse);
    return;
  }
  std::vector<const Number*> setBySave;
  for (Number CoreState::*field : p.setBySave) setBySave.push_back(&(s.*field));
  if (!saveFits(t.record, p.mirrors, setBySave)) {
    setErrorCode(code::rows::kDoesNotFit);
    return;
  }
  // A text that no line of the data file can hold would be committed and
  // then refuse the whole year at its next load.
  if (std::string why; !lineHoldsTexts(t.record, why)) {
    coreMessage(why);
    setErrorCode(code::rows::kDoesNotFit);
    return;
  }
  // The records are snapshotted only after the fit checks, since both checks return before
  // anything is changed.
  const RecordSnapshot parameters(s.A01_Record), accounts(s.B01_Record), entry(s.B02_Record);
  // Fields set by the save take the current A01_Parameter value before validation sees them.
  for (Number CoreState::*field : p.setBySave) (s.*field).setValue(s.A01_Parameter.value());
  takeMirrors(p.mirrors);
  parkInScratch(t);
  const bool valid = checkAnswer(p.validate);
  takeFromScratch(t);
  // A refused save returns here with the caller's record already read back from the scratch row.
  if (!valid) return;
  const int64_t rows = p.rowsOfNewRow == nullptr ? 1 : p.rowsOfNewRow();
  // Only a new row needs room; rowsOfNewRow may ask for more than one row.
  if (row == 0 && !hasRoomFor(t, rows)) {
    parameters.restore();
    accounts.restore();
    entry.restore();
    tableFull(t.fullMessage());
    return;
  }
  if (p.beforeStore != nullptr) p.beforeStore(row);
  if (row == 0) {
    insertRecord(t);
  } else {
    overwriteRecord(t, row);
  }
}

// Request 5: a row in use, validated, leaves the rows in use.
void deleteRequest(const Maintenance& p) {
  const MaintainedTable t = p.table();
  const int64_t row = state().x_RecNo.value();
  if (!rowInUse(t, row)) {
    setErrorCode(code::rows::kRowNotInUse);
    return;
  }
  // Validation runs before markDeleted, so a refused delete leaves the row as it was.
  if (!checkAnswer(p.validate)) return;
  p.markDeleted();
  removeRecord(t, row);
}

}  // namespace

void maintenanceRequest(const Maintenance& p) {
  // The error code is cleared first, so an unknown request ends with 0.
  setErrorCode(0);
  switch (state().x_Request.value()) {
    case c_Read:
      if (readRequest(p.table())) fillMirrors(p.mirrors);
      break;
    case c_Write:
      saveRequest(p);
      break;
    case c_Start:
      p.start();
      break;
    case c_PreviousNext:
      p.step();
      break;
    case c_Delete:
      deleteRequest(p);
      break;
    case c_Print:
      p.print();
      break;
    default:
      break;
  }
}

void fillMirror(Word& mirror, const Number& field) {
  // The mirror is blanked before the number is written into it.
  mirror.fill(' ');
  _TOALPHA(field, {}, mirror, 1);
}

void takeMirror(Number& field, const Word& mirror) {
  fromAlpha(field, mirror.view());
}

}  // namespace mq::core
