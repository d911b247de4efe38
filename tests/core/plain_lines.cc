/*
 * Reads one year data-file line into the core state's record and builds a line back from that
 * record, both through the shared record buffer `mq::w_RecordBuffer`. `readLine` loads the buffer
 * and blanks what follows the line. `readColumns` then converts each column in turn with one
 * cursor, and a system-parameter line may end with a quoted stored form. `buildLine` writes the
 * same columns with `_FROMFIELDS`, closes the line with `_DELIMITER` and adds the stored form.
 * `fileOf`, `recordOf` and `columnsOf` pick each kind's file control block, record and column
 * count.
 */
#include "tests/core/plain_lines.h"

#include <algorithm>
#include <cstring>

#include "core/password.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "runtime/common/row.h"
#include "runtime/files/fields.h"

namespace plainlines {

namespace {

using mq::core::YearFile;

// Any kind other than A01 and B01 gets B02's file control block.
mq::FileControlBlock& fileOf(YearFile kind) {
  mq::core::CoreState& s = mq::core::state();
  return kind == YearFile::A01 ? s.A01_FILE : kind == YearFile::B01 ? s.B01_FILE : s.B02_FILE;
}

// The fields that are columns of the line: all but a system-parameter
// record's stored form, which follows them in a column of its own.
size_t columnsOf(YearFile kind) {
  const size_t fields = recordOf(kind).fields().size();
  return kind == YearFile::A01 ? fields - 1 : fields;
}

// Stops with false at the first field that fails to convert or whose text `lineHoldsText` refuses.
// Fields read before that keep their new values.
bool readColumns(YearFile kind, size_t end, Read& read) {
  mq::core::CoreState& s = mq::core::state();
  mq::FileControlBlock& file = fileOf(kind);
  const std::vector<mq::Item*>& fields = recordOf(kind).fields();
  mq::LineCursor cursor = 0;
  for (size_t i = 0; i < columnsOf(kind); ++i) {
    mq::Item& f = *fields[i];
    if (f.isNumber()) {
      if (!mq::_TOFIELDS(file, mq::Operand(static_cast<mq::Number&>(f)), cursor)) return false;
      // Overwritten by each number, so only the last number's return code remains.
      read.code = static_cast<int16_t>(mq::returnCode());
    } else {
      mq::Word& w = static_cast<mq::Word&>(f);
      if (!mq::_TOFIELDS(file, mq::Operand(w), cursor)) return false;
      if (!mq::core::lineHoldsText(w.view())) return false;
    }
  }
  // A01 is the only kind that may have a column after the fields. Any other line is taken only if
  // its columns end exactly at the line's end.
  if (kind != YearFile::A01) return cursor == end;
  // A line ending before the stored form column blanks the stored form and leaves the clear
  // password as it was.
  if (cursor == end) {
    s.A01_StoredForm.assign("");
    return true;
  }
  const char* buffer = mq::w_RecordBuffer.data();
  // Example: a tail `,"abcd"` starting at cursor 40 ends at 47. The stored form then starts at 42
  // with length 47-40-3 = 4.
  if (end < cursor + 3 || buffer[cursor] != ',' || buffer[cursor + 1] != '"' ||
      buffer[end - 1] != '"') {
    return false;
  }
  const std::string_view stored(buffer + cursor + 2, end - cursor - 3);
  // A stored form longer than its field is refused, not cut short.
  if (stored.size() > s.A01_StoredForm.length() || !mq::core::isStoredFormText(stored)) {
    return false;
  }
  s.A01_StoredForm.assign(stored);
  s.A01_Password.assign("");
  return true;
}

}  // namespace

mq::Record& recordOf(YearFile kind) {
  mq::core::CoreState& s = mq::core::state();
  return kind == YearFile::A01 ? s.A01_Record : kind == YearFile::B01 ? s.B01_Record : s.B02_Record;
}

Read readLine(YearFile kind, std::string_view line) {
  // Drops only a single trailing CR.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  char* buffer = mq::w_RecordBuffer.data();
  std::memcpy(buffer, line.data(), line.size());
  // Past the line, blanks: no field reads what an earlier line left.
  std::memset(buffer + line.size(), ' ',
              std::min<size_t>(mq::w_RecordBuffer.capacity() - line.size(), 512));
  fileOf(kind).READLENGTH.setValue(static_cast<int64_t>(line.size()));
  Read read;
  // The image and values below are filled even when the line was refused, from whatever the fields
  // then hold.
  read.taken = readColumns(kind, line.size(), read);
  mq::Record& rec = recordOf(kind);
  read.image.assign(rec.length(), ' ');
  mq::packRow(rec, read.image.data());
  for (const mq::Item* f : rec.fields()) {
    if (f->isNumber()) read.values.push_back(static_cast<const mq::Number*>(f)->value());
  }
  return read;
}

std::string buildLine(YearFile kind) {
  mq::core::CoreState& s = mq::core::state();
  mq::FileControlBlock& file = fileOf(kind);
  const std::vector<mq::Item*>& fields = recordOf(kind).fields();
  mq::LineCursor cursor = 0;
  for (size_t i = 0; i < columnsOf(kind); ++i) {
    mq::Item& f = *fields[i];
    // Matched by address; the column gets spaces of the password's length.
    if (&f == &s.A01_Password) {
      // The clear password never reaches a file.
      mq::_FROMFIELDS(file, mq::Operand(mq::w_Spaces, 1, s.A01_Password.length()), cursor);
    } else if (f.isNumber()) {
      mq::_FROMFIELDS(file, mq::Operand(static_cast<mq::Number&>(f)), cursor);
    } else {
      mq::_FROMFIELDS(file, mq::Operand(static_cast<mq::Word&>(f)), cursor);
    }
  }
  mq::_DELIMITER(file, cursor);
  std::string line(mq::w_RecordBuffer.data(), mq::w_RecordBuffer.length());
  if (kind == YearFile::A01) {
    // A blank stored form is an empty pair of quotes.
    line.insert(line.size() - 1, ",\"" + std::string(s.A01_StoredForm.trimmed()) + "\"");
  }
  return line;
}

}  // namespace plainlines
