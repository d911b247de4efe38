// Load and commit of the year's data files.
#include "core/yearfiles.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "core/password.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "runtime/common/picture.h"
#include "runtime/common/row.h"
#include "runtime/files/fields.h"
#include "runtime/linux/callsys.h"

namespace mq::core {

namespace {

// The fields of each kind's record that are columns of its line: every field
// but the system-parameter row's stored form, which has a column of its own.
constexpr size_t kA01Columns = 20;

Record& recordOf(YearFile kind) {
  CoreState& s = state();
  switch (kind) {
    case YearFile::A01:
      return s.A01_Record;
    case YearFile::B01:
      return s.B01_Record;
    case YearFile::B02:
      break;
  }
  return s.B02_Record;
}

size_t columnsOf(YearFile kind) {
  return kind == YearFile::A01 ? kA01Columns : recordOf(kind).fields().size();
}

// What a malformed line of each file is not, for the load's message.
std::string_view recordName(YearFile kind) {
  switch (kind) {
    case YearFile::A01:
      return "system parameter";
    case YearFile::B01:
      return "chart of accounts";
    case YearFile::B02:
      break;
  }
  return "general journal";
}

// The stored form as its column holds it: without the field's padding.
std::string_view storedFormText(const Word& stored) {
  return stored.trimmed();
}

}  // namespace

bool buildYearLine(YearFile kind, FileControlBlock& file) {
  CoreState& s = state();
  Record& rec = recordOf(kind);
  LineCursor cursor = 0;
  const std::vector<Item*>& fields = rec.fields();
  size_t columns = columnsOf(kind);
  for (size_t i = 0; i < columns; ++i) {
    if (kind == YearFile::A01 && fields[i] == &s.A01_Password) {
      // The clear password never reaches a file: its column stays blank.
      _FROMFIELDS(file, Operand(w_Spaces, 1, s.A01_Password.length()), cursor);
    } else if (fields[i]->isNumber()) {
      _FROMFIELDS(file, Operand(*static_cast<Number*>(fields[i])), cursor);
    } else {
      _FROMFIELDS(file, Operand(*static_cast<Word*>(fields[i])), cursor);
    }
  }
  if (kind == YearFile::A01) {
    std::string stored;
    if (!s.A01_Password.trimmed().empty()) {
      stored = storePassword(s.A01_Password.view());
      if (stored.empty()) return false;
    } else {
      stored = std::string(storedFormText(s.A01_StoredForm));
    }
    // A blank stored form is an empty pair of quotes: a zero-length item
    // would write nothing at all, not even its comma.
    std::string column = "\"" + stored + "\",";
    char* buffer = w_RecordBuffer.data();
    if (cursor + column.size() <= w_RecordBuffer.capacity()) {
      std::memcpy(buffer + cursor, column.data(), column.size());
      cursor += column.size();
    }
  }
  _DELIMITER(file, cursor);
  return true;
}

bool takeYearLine(YearFile kind, FileControlBlock& file) {
  CoreState& s = state();
  Record& rec = recordOf(kind);
  int64_t length = file.READLENGTH.value();
  const char* buffer = w_RecordBuffer.data();
  if (length > 0 && buffer[length - 1] == '\r') {
    --length;
    file.READLENGTH.setValue(length);
  }
  LineCursor cursor = 0;
  const std::vector<Item*>& fields = rec.fields();
  size_t columns = columnsOf(kind);
  for (size_t i = 0; i < columns; ++i) {
    bool ok = fields[i]->isNumber()
                  ? _TOFIELDS(file, Operand(*static_cast<Number*>(fields[i])), cursor)
                  : _TOFIELDS(file, Operand(*static_cast<Word*>(fields[i])), cursor);
    if (!ok) return false;
  }
  size_t end = static_cast<size_t>(length);
  if (kind == YearFile::A01) {
    if (cursor == end) {
      // The earlier format: the clear password stays in A01_Password until
      // the next commit stores it.
      s.A01_StoredForm.assign("");
      return true;
    }
    // ,"stored form"
    if (end < cursor + 3 || buffer[cursor] != ',' || buffer[cursor + 1] != '"' ||
        buffer[end - 1] != '"') {
      return false;
    }
    std::string_view stored(buffer + cursor + 2, end - cursor - 3);
    if (stored.size() > s.A01_StoredForm.length() || !isStoredFormText(stored)) return false;
    s.A01_StoredForm.assign(stored);
    s.A01_Password.assign("");
    return true;
  }
  return cursor == end;
}

void putYearInName(FileControlBlock& file, std::string_view year) {
  std::string path = file.path();
  if (path.size() >= 10) path.replace(6, 4, year.substr(0, 4));
  file.setPath(path);
}

namespace {

std::string systemText(int64_t result) {
  return std::strerror(result < 0 ? static_cast<int>(-result) : EIO);
}

// The directory part of a path ("." for a plain name).
std::string directoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

bool writeTemporaryFile(const std::string& path, std::string_view content, std::string& temporary,
                        std::string& error) {
  temporary = path + ".tmp";
  sys::Args open;
  open.path = temporary.c_str();
  open.flags = sys::kWrite | sys::kCreate | sys::kTruncate;
  int64_t fd = sys::call(sys::Call::open, open);
  if (fd < 0) {
    error = temporary + ": " + systemText(fd);
    return false;
  }
  auto fail = [&](const std::string& what, int64_t result) {
    if (fd >= 0) {
      sys::Args close;
      close.fd = fd;
      sys::call(sys::Call::close, close);
    }
    sys::Args unlink;
    unlink.path = temporary.c_str();
    sys::call(sys::Call::unlink, unlink);
    error = what + ": " + systemText(result);
    return false;
  };
  size_t done = 0;
  while (done < content.size()) {
    sys::Args write;
    write.fd = fd;
    write.data = content.data() + done;
    write.count = content.size() - done;
    int64_t n = sys::call(sys::Call::write, write);
    if (n <= 0) return fail(temporary, n < 0 ? n : -EIO);
    done += static_cast<size_t>(n);
  }
  sys::Args sync;
  sync.fd = fd;
  if (int64_t r = sys::call(sys::Call::sync, sync); r < 0) return fail(temporary, r);
  sys::Args close;
  close.fd = fd;
  if (int64_t r = sys::call(sys::Call::close, close); r < 0) {
    fd = -1;
    return fail(temporary, r);
  }
  return true;
}

bool renameIntoPlace(const std::string& temporary, const std::string& path, std::string& error) {
  sys::Args rename;
  rename.path = temporary.c_str();
  rename.newPath = path.c_str();
  if (int64_t r = sys::call(sys::Call::rename, rename); r < 0) {
    sys::Args unlink;
    unlink.path = temporary.c_str();
    sys::call(sys::Call::unlink, unlink);
    error = path + ": " + systemText(r);
    return false;
  }
  // The rename itself reaches the disk with the directory.
  std::string directory = directoryOf(path);
  sys::Args dir;
  dir.path = directory.c_str();
  dir.flags = sys::kRead;
  if (int64_t dfd = sys::call(sys::Call::open, dir); dfd >= 0) {
    sys::Args dsync;
    dsync.fd = dfd;
    sys::call(sys::Call::sync, dsync);
    sys::Args dclose;
    dclose.fd = dfd;
    sys::call(sys::Call::close, dclose);
  }
  return true;
}

bool writeFileAtomically(const std::string& path, std::string_view content, std::string& error) {
  std::string temporary;
  return writeTemporaryFile(path, content, temporary, error) &&
         renameIntoPlace(temporary, path, error);
}

void keepStoredForm(int64_t row) {
  CoreState& s = state();
  if (row >= 1 && row <= s.A01_Table.ubound()) {
    s.A01_Table.fget(row, static_cast<int64_t>(s.A01_Record.fields().size()), s.A01_StoredForm);
  } else {
    s.A01_StoredForm.assign("");
  }
}

namespace {

struct YearFileParts {
  YearFile kind;
  FileControlBlock* file;
  Table* table;
  int64_t capacity;
  int64_t overflowCode;
};

// Reads one data file into row images of its record, at most `capacity`
// lines. False when a line is malformed; the message names file and line.
bool readYearFile(const YearFileParts& parts, std::vector<std::string>& rows) {
  FileControlBlock& file = *parts.file;
  Record& rec = recordOf(parts.kind);
  rows.clear();
  _FILEIO(fio::open, file, fmode::read);
  bool ok = true;
  while (static_cast<int64_t>(rows.size()) < parts.capacity) {
    _FILEIO(fio::read, file, rec);
    if (file.status() == kStatusEOF) break;
    if (!takeYearLine(parts.kind, file)) {
      coreMessage(file.path() + " line " + std::to_string(rows.size() + 1) + " is not a " +
                  std::string(recordName(parts.kind)) +
                  " line: the year was not loaded and no file was changed");
      ok = false;
      break;
    }
    std::string image(rec.length(), ' ');
    packRow(rec, image.data());
    rows.push_back(std::move(image));
  }
  _FILEIO(fio::close, file);
  return ok;
}

void fillTable(const YearFileParts& parts, const std::vector<std::string>& rows) {
  Record& rec = recordOf(parts.kind);
  Table& table = *parts.table;
  table.bind(rec);
  int64_t n = 0;
  for (const std::string& image : rows) {
    unpackRow(rec, image.data());
    table.rput(++n);
  }
  table.setUbound(n);
}

}  // namespace

void mq_loadTables() {
  CoreState& s = state();
  setErrorCode(0);
  s.yearLoaded = false;
  s.n_finYear.setValue(s.x_RecNo.value());
  s.w_finYear.assign(formatNumber(s.n_finYear));
  std::string year(s.w_finYear.view());
  for (FileControlBlock* f : {&s.A01_FILE, &s.B01_FILE, &s.B02_FILE, &s.A01_PRINT, &s.B01_PRINT,
                              &s.B02_PRINT, &s.B03_PRINT, &s.B04_PRINT}) {
    putYearInName(*f, year);
  }

  const YearFileParts parts[] = {
      {YearFile::A01, &s.A01_FILE, &s.A01_Table, kA01Capacity, 1},
      {YearFile::B01, &s.B01_FILE, &s.B01_Table, kB01Capacity, 2},
      {YearFile::B02, &s.B02_FILE, &s.B02_Table, kB02Capacity, 3},
  };
  // Every file is read whole before any table changes: a malformed line
  // anywhere leaves the tables as they were.
  std::vector<std::string> rows[3];
  for (int i = 0; i < 3; ++i) {
    if (!readYearFile(parts[i], rows[i])) {
      setErrorCode(code::load::kMalformed);
      return;
    }
    if (static_cast<int64_t>(rows[i].size()) == parts[i].capacity) {
      // More lines than the table takes: the tables up to this one are
      // filled (so the caller can see how far the load came), the others are
      // left, and the year is not loaded.
      for (int j = 0; j <= i; ++j) fillTable(parts[j], rows[j]);
      if (i == 1) s.B01_AltIdx_Table.bind(s.B01_AltIdx_Record);
      setErrorCode(parts[i].overflowCode);
      return;
    }
  }
  fillTable(parts[0], rows[0]);
  fillTable(parts[1], rows[1]);
  s.B01_AltIdx_Table.bind(s.B01_AltIdx_Record);
  fillTable(parts[2], rows[2]);
  s.B03_Table.bind(s.B03_Record);
  s.w_Underlines.fill('-');
  s.yearLoaded = true;
}

// The lines of one table, rows 1 to UBOUND, read through its record as the
// commit leaves it: on the last row, its record number one past it.
bool buildYearContent(YearFile kind, FileControlBlock& file, Table& table, std::string& content) {
  Record& rec = recordOf(kind);
  content.clear();
  int64_t rows = table.ubound();
  for (int64_t row = 1; row <= rows; ++row) {
    rec.RecNo.setValue(row);
    table.rget(row);
    if (!buildYearLine(kind, file)) return false;
    content.append(w_RecordBuffer.data(), w_RecordBuffer.length());
  }
  if (rows > 0) rec.RecNo.setValue(rows + 1);
  return true;
}

void Z_1_Finalise() {
  CoreState& s = state();
  if (!s.yearLoaded) {
    coreMessage("No financial year is loaded whole: nothing was committed");
    setErrorCode(code::commit::kFailed);
    return;
  }
  struct Target {
    YearFile kind;
    FileControlBlock* file;
    Table* table;
    std::string content;
  } targets[] = {
      {YearFile::A01, &s.A01_FILE, &s.A01_Table, {}},
      {YearFile::B01, &s.B01_FILE, &s.B01_Table, {}},
      {YearFile::B02, &s.B02_FILE, &s.B02_Table, {}},
  };
  // Everything is built before anything is written.
  for (Target& t : targets) {
    if (!buildYearContent(t.kind, *t.file, *t.table, t.content)) {
      coreMessage("A password could not be stored: nothing was committed");
      setErrorCode(code::commit::kFailed);
      return;
    }
  }
  for (Target& t : targets) {
    std::string error;
    if (!writeFileAtomically(t.file->path(), t.content, error)) {
      coreMessage("Commit failed: " + error + "; " + t.file->path() +
                  " and the files after it keep their last commit");
      setErrorCode(code::commit::kFailed);
      return;
    }
  }
}

}  // namespace mq::core
