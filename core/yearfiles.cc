// Load and commit of the year's data files.
#include "core/yearfiles.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/filestore.h"
#include "core/password.h"
#include "core/process.h"
#include "core/quickload.h"
#include "core/rowlines.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "runtime/common/picture.h"
#include "runtime/common/row.h"
#include "runtime/common/speed.h"
#include "runtime/files/fields.h"
#include "runtime/linux/callsys.h"
#include "runtime/tables/storage.h"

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

// The place of A01_Password among the system-parameter record's fields.
size_t passwordField() {
  const std::vector<Item*>& fields = state().A01_Record.fields();
  return static_cast<size_t>(std::find(fields.begin(), fields.end(), &state().A01_Password) -
                             fields.begin());
}

size_t columnsOf(YearFile kind) {
  return kind == YearFile::A01 ? kA01Columns : recordOf(kind).fields().size();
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
    if (!s.A01_Password.trimmed().empty()) {
      // Once its stored form exists, the password is in clear nowhere: the
      // record holds the stored form alone.
      const std::string stored = storePassword(s.A01_Password.view());
      if (stored.empty()) return false;
      s.A01_StoredForm.assign(stored);
      s.A01_Password.assign("");
    }
    // A blank stored form is an empty pair of quotes: a zero-length item
    // would write nothing at all, not even its comma.
    std::string column = "\"" + std::string(storedFormText(s.A01_StoredForm)) + "\",";
    char* buffer = w_RecordBuffer.data();
    if (cursor + column.size() <= w_RecordBuffer.capacity()) {
      std::memcpy(buffer + cursor, column.data(), column.size());
      cursor += column.size();
    }
  }
  _DELIMITER(file, cursor);
  return true;
}

namespace {

// The name of the 0-based column `i` of the kind's line: its record's
// field (a system-parameter line's last column is the record's stored form).
std::string_view nameOfColumn(YearFile kind, size_t i) {
  return recordOf(kind).name(i + 1);
}

// "column 2 (B01_AcctNo)": the 0-based column `i` of the kind's line.
std::string columnOf(YearFile kind, size_t i) {
  return "column " + std::to_string(i + 1) + " (" + std::string(nameOfColumn(kind, i)) + ")";
}

// Bytes of a line as a message may show them: anything that is not a
// printable character becomes a question mark, so that a damaged file can
// put nothing on the user's console but text.
std::string shown(std::string_view bytes) {
  std::string text(bytes);
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return text;
}

// Why column `i`, which begins at `at` in a line of `length` bytes, is not
// as the commit writes it.
std::string columnFault(YearFile kind, size_t i, size_t at, size_t length) {
  const char* line = w_RecordBuffer.data();
  const Item& field = *recordOf(kind).fields()[i];
  const std::string where = columnOf(kind, i) + ": ";
  size_t p = at;
  if (i > 0) {
    if (p >= length) return where + "the line ends before it";
    if (line[p] != ',') return where + "no comma before it";
    ++p;
  }
  if (field.isNumber()) {
    const Number& n = static_cast<const Number&>(field);
    const size_t width = n.picture().size();
    if (p + width > length) return where + "the line ends inside it";
    return where + "\"" + shown(std::string_view(line + p, width)) +
           "\" is not a number of picture " + std::string(n.picture());
  }
  const size_t width = static_cast<const Word&>(field).length();
  if (p >= length) return where + "the line ends before it";
  if (line[p] != '"') return where + "no double quote before its text";
  if (p + 1 + width >= length) return where + "the line ends inside it";
  return where + "no double quote after its " + std::to_string(width) + " characters";
}

}  // namespace

bool lineHoldsText(std::string_view text) {
  return text.find_first_of("\n\r") == std::string_view::npos;
}

bool lineHoldsTexts(const Record& record, std::string& message) {
  CoreState& s = state();
  for (YearFile kind : {YearFile::A01, YearFile::B01, YearFile::B02}) {
    if (&recordOf(kind) != &record) continue;
    const std::vector<Item*>& fields = record.fields();
    for (size_t i = 0; i < columnsOf(kind); ++i) {
      if (fields[i]->isNumber() || lineHoldsText(static_cast<const Word*>(fields[i])->view())) {
        continue;
      }
      const FileControlBlock& file = kind == YearFile::A01   ? s.A01_FILE
                                     : kind == YearFile::B01 ? s.B01_FILE
                                                             : s.B02_FILE;
      message = std::string(nameOfColumn(kind, i)) + " holds a line end, which no line of " +
                file.path() + " can hold: nothing was saved";
      return false;
    }
  }
  return true;
}

bool takeYearLine(YearFile kind, FileControlBlock& file, std::string* fault) {
  CoreState& s = state();
  Record& rec = recordOf(kind);
  int64_t length = file.READLENGTH.value();
  const char* buffer = w_RecordBuffer.data();
  if (length > 0 && buffer[length - 1] == '\r') {
    --length;
    file.READLENGTH.setValue(length);
  }
  const size_t end = static_cast<size_t>(length);
  auto refuse = [&](std::string why) {
    if (fault != nullptr) *fault = std::move(why);
    return false;
  };
  LineCursor cursor = 0;
  const std::vector<Item*>& fields = rec.fields();
  size_t columns = columnsOf(kind);
  for (size_t i = 0; i < columns; ++i) {
    const LineCursor at = cursor;
    bool ok = fields[i]->isNumber()
                  ? _TOFIELDS(file, Operand(*static_cast<Number*>(fields[i])), cursor)
                  : _TOFIELDS(file, Operand(*static_cast<Word*>(fields[i])), cursor);
    if (!ok) return refuse(columnFault(kind, i, at, end));
    if (!fields[i]->isNumber() && !lineHoldsText(static_cast<const Word*>(fields[i])->view())) {
      return refuse(columnOf(kind, i) + ": a line end inside its text");
    }
  }
  if (kind == YearFile::A01) {
    if (cursor == end) {
      // The earlier format: the clear password stays in A01_Password until
      // the next commit stores it.
      s.A01_StoredForm.assign("");
      return true;
    }
    // ,"stored form"
    const std::string where = columnOf(kind, columns) + ": ";
    if (buffer[cursor] != ',') return refuse(where + "no comma before it");
    if (end < cursor + 3 || buffer[cursor + 1] != '"' || buffer[end - 1] != '"') {
      return refuse(where + "not in double quotes");
    }
    std::string_view stored(buffer + cursor + 2, end - cursor - 3);
    if (stored.size() > s.A01_StoredForm.length() || !isStoredFormText(stored)) {
      return refuse(where + "not the stored form of a password");
    }
    s.A01_StoredForm.assign(stored);
    s.A01_Password.assign("");
    return true;
  }
  if (cursor != end) return refuse("the line goes on after " + columnOf(kind, columns - 1));
  return true;
}

void putYearInName(FileControlBlock& file, std::string_view year) {
  std::string path = file.path();
  if (path.size() >= 10) path.replace(6, 4, year.substr(0, 4));
  file.setPath(path);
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

// Each line read is copied into the record buffer, and the 512 bytes past
// it are blanked, before its fields are read into the record. For the lines
// taken without reading them this happens once, when the buffer or the
// record is next needed: only the lines that reach further than every later
// one leave bytes behind, so those are kept, the furthest first, and the
// last of them is read into the record.
constexpr size_t kBlanksAfterLine = 512;

class LinesNotCopied {
 public:
  LinesNotCopied(YearFile kind, FileControlBlock& file) : kind_(kind), file_(file) {}
  // However the walk ends, the buffer is then as it would be.
  ~LinesNotCopied() { copy(); }
  LinesNotCopied(const LinesNotCopied&) = delete;
  LinesNotCopied& operator=(const LinesNotCopied&) = delete;
  void add(std::string_view line) {
    const size_t reach = reachOf(line.size());
    while (used_ > 0 && reachOf(lines_[used_ - 1].size()) <= reach) --used_;
    if (used_ == lines_.size()) lines_.emplace_back();
    lines_[used_++].assign(line);
  }
  // The buffer, READLENGTH and the record as reading the lines in turn
  // leaves them.
  void copy() {
    if (used_ == 0) return;
    char* buffer = w_RecordBuffer.data();
    for (size_t k = 0; k < used_; ++k) {
      const std::string& line = lines_[k];
      std::memcpy(buffer, line.data(), line.size());
      std::memset(buffer + line.size(), ' ', reachOf(line.size()) - line.size());
    }
    file_.READLENGTH.setValue(static_cast<int64_t>(lines_[used_ - 1].size()));
    used_ = 0;
    takeYearLine(kind_, file_);
  }

 private:
  static size_t reachOf(size_t length) {
    return length + std::min(w_RecordBuffer.capacity() - length, kBlanksAfterLine);
  }
  YearFile kind_;
  FileControlBlock& file_;
  std::vector<std::string> lines_;
  size_t used_ = 0;
};

}  // namespace

namespace {

// The bytes of a data file as they are read. Its storage outlives the walk,
// so that loading the year again reuses it instead of asking the system for
// fresh memory; a walk that starts inside another (none does today) gets
// storage of its own.
class ReadBuffer {
 public:
  ReadBuffer() : storage_(idle().busy ? own_ : idle().storage) { idle().busy = true; }
  ~ReadBuffer() {
    if (&storage_ == &idle().storage) idle().busy = false;
  }
  ReadBuffer(const ReadBuffer&) = delete;
  ReadBuffer& operator=(const ReadBuffer&) = delete;

  const char* data() const { return storage_.bytes.data(); }
  size_t size() const { return size_; }
  // Room for `count` more bytes at the end; what is there is kept.
  char* room(size_t count) {
    ZeroBlock& bytes = storage_.bytes;
    if (size_ + count > bytes.size()) {
      ZeroBlock more(std::max(size_ + count, 2 * bytes.size()));
      if (size_ > 0) std::memcpy(more.data(), bytes.data(), size_);
      bytes.swap(more);
    }
    return bytes.data() + size_;
  }
  void grow(size_t count) { size_ += count; }
  // Bytes of room left at the end without new storage.
  size_t spare() const { return storage_.bytes.size() - size_; }

 private:
  // Storage that lies with the tables' storage (see runtime/tables/storage.h).
  struct Storage {
    ZeroBlock bytes;
  };
  struct Idle {
    Storage storage;
    bool busy = false;
  };
  static Idle& idle() {
    static Idle kept;
    return kept;
  }
  Storage own_;
  Storage& storage_;
  size_t size_ = 0;
};

}  // namespace

LineRead readYearLines(YearFile kind, FileControlBlock& file, int64_t most,
                       const std::function<bool()>& row, FileVersion& version, std::string& message,
                       const std::function<bool(std::string_view)>& quick) {
  const std::string path = file.path();
  version = FileVersion{};
  FileReader reader;
  bool present = false;
  if (!reader.open(path, present, message)) return LineRead::unreadable;
  if (!present) return LineRead::whole;

  const size_t capacity = w_RecordBuffer.capacity();
  int64_t lineNo = 0;
  // The file is read into `bytes` block by block, and never taken out of
  // it: the lines taken stand in it until the walk ends.
  ReadBuffer bytes;
  LinesNotCopied notCopied(kind, file);
  // One line into the record: 0 to go on, 1 when `row` stops the walk, -1
  // when the line is not a line of the record.
  auto take = [&](std::string_view line) {
    ++lineNo;
    if (quick && quick(line)) {
      notCopied.add(line);
      return 0;
    }
    notCopied.copy();
    char* buffer = w_RecordBuffer.data();
    std::memcpy(buffer, line.data(), line.size());
    // Past the line, blanks: no field reads what an earlier line left.
    std::memset(buffer + line.size(), ' ',
                std::min<size_t>(capacity - line.size(), kBlanksAfterLine));
    file.READLENGTH.setValue(static_cast<int64_t>(line.size()));
    std::string fault;
    if (!takeYearLine(kind, file, &fault)) {
      // "line 3, column 2 (...): ...", or "line 3: the line goes on ...".
      const bool column = fault.rfind("column", 0) == 0;
      message = path + " line " + std::to_string(lineNo) + (column ? ", " : ": ") + fault;
      return -1;
    }
    return row() ? 0 : 1;
  };
  // A line longer than the record buffer is no line of any record, and
  // reading on would only fill memory.
  auto tooLong = [&] {
    message = path + " line " + std::to_string(lineNo + 1) + ": longer than " +
              std::to_string(capacity) + " bytes";
    return LineRead::refused;
  };
  constexpr size_t kBlock = 65536;
  // The first read takes the whole file as it stands (one byte more, to
  // find its end), up to a bound that keeps a file far larger than any
  // table from filling memory before its lines are looked at.
  constexpr size_t kMostAtOnce = size_t{4} << 20;
  size_t block = kBlock;
  sys::FileStatus status;
  if (sys::call(sys::Call::fileStatus, {.path = path.c_str(), .status = &status}) == 0) {
    block =
        std::clamp(static_cast<size_t>(std::max<int64_t>(status.size, 0)) + 1, kBlock, kMostAtOnce);
  }
  size_t from = 0;  // where the first line not yet taken begins
  for (;;) {
    const int64_t n = reader.read(bytes.room(block), block, message);
    if (n < 0) return LineRead::unreadable;
    if (n == 0) break;
    bytes.grow(static_cast<size_t>(n));
    // The next read fills the room that is left, and takes a new block only
    // once there is none: the end of a file read whole is found in the byte
    // left after it, not in storage copied to make room.
    block = bytes.spare() > 0 ? bytes.spare() : kBlock;
    const char* all = bytes.data();
    const size_t size = bytes.size();
    while (lineNo < most) {
      const void* lf = std::memchr(all + from, '\n', size - from);
      if (lf == nullptr) break;
      const size_t end = static_cast<size_t>(static_cast<const char*>(lf) - all);
      const std::string_view line(all + from, end - from);
      if (line.size() > capacity) return tooLong();
      from = end + 1;
      if (int r = take(line); r != 0) return r < 0 ? LineRead::refused : LineRead::stopped;
    }
    if (lineNo == most) return LineRead::full;
    if (size - from > capacity) return tooLong();
  }
  // A last line without its line end counts as a line.
  if (from < bytes.size()) {
    if (int r = take(std::string_view(bytes.data() + from, bytes.size() - from)); r != 0) {
      return r < 0 ? LineRead::refused : LineRead::stopped;
    }
    if (lineNo == most) return LineRead::full;
  }
  Digest digest;
  digest.add(std::string_view(bytes.data(), bytes.size()));
  version = digest.version();
  return LineRead::whole;
}

namespace {

struct YearFileParts {
  YearFile kind;
  FileControlBlock* file;
  Table* table;
  int64_t capacity;
  int64_t overflowCode;
  std::string_view overflowMessage;
};

// Each row read into the record and written into the table. The rows are
// the record's images, so that the table takes them whole, and reading and
// writing only the last leaves the same table, record and codes.
void fillTable(const YearFileParts& parts, TableRows& rows) {
  Record& rec = recordOf(parts.kind);
  Table& table = *parts.table;
  table.bind(rec);
  const int64_t n = rows.count();
  if (speedPaths().on && n > 0) {
    table.takeRows(rows);
    unpackRow(rec, table.rowImage(n).data());
    table.rput(n);
  } else {
    for (int64_t row = 1; row <= n; ++row) {
      unpackRow(rec, rows.image(row - 1));
      table.rput(row);
    }
  }
  table.setUbound(n);
}

void refuseLoad(const std::string& why) {
  coreMessage(why + "; the year was not loaded and no file was changed");
  setErrorCode(code::load::kMalformed);
}

// A new year starts with empty files: those of the year that are not there
// are created empty. When one cannot be, those created here go again.
bool createMissingFiles(const YearFileParts (&parts)[3], std::array<FileVersion, 3>& versions,
                        std::string& error) {
  std::vector<std::string> created;
  for (size_t i = 0; i < 3; ++i) {
    if (versions[i].present) continue;
    const std::string path = parts[i].file->path();
    const int64_t fd =
        sys::call(sys::Call::open,
                  {.path = path.c_str(), .flags = sys::kWrite | sys::kCreate | sys::kExclusive});
    if (fd < 0) {
      for (const std::string& p : created) sys::call(sys::Call::unlink, {.path = p.c_str()});
      error = sys::failureText("create", path, fd);
      // A name that is there but leads nowhere is a link to a file that is
      // not there: no new year begins through it.
      char leads[4096];
      const int64_t n = sys::call(sys::Call::readLink,
                                  {.path = path.c_str(), .buffer = leads, .count = sizeof leads});
      if (n >= 0) {
        error = "cannot create " + path + ": it is a link to " +
                std::string(leads, static_cast<size_t>(n)) + ", a file that does not exist";
      }
      return false;
    }
    sys::call(sys::Call::close, {.fd = fd});
    created.push_back(path);
    versions[i] = versionOf("");
  }
  return true;
}

const std::array<FileControlBlock*, 3> yearFiles() {
  CoreState& s = state();
  return {&s.A01_FILE, &s.B01_FILE, &s.B02_FILE};
}

}  // namespace

std::vector<std::string> yearFilePaths() {
  std::vector<std::string> paths;
  for (const FileControlBlock* f : yearFiles()) paths.push_back(f->path());
  return paths;
}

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
      {YearFile::A01, &s.A01_FILE, &s.A01_Table, kA01Capacity, 1,
       "A01 System parameter file has exceeded its bounds"},
      {YearFile::B01, &s.B01_FILE, &s.B01_Table, kB01Capacity, 2,
       "B01 Chart of Account file has exceeded its bounds"},
      {YearFile::B02, &s.B02_FILE, &s.B02_Table, kB02Capacity, 3,
       "B02 General Journal file has exceeded its bounds"},
  };
  // The files are read under the folder's lock, so that no commit of
  // another program is half placed while they are read.
  std::string error;
  FolderLock lock;
  if (!lock.acquire(folderOf(s.A01_FILE.path()), yearFilePaths(), error)) {
    refuseLoad(error);
    return;
  }
  // Every file is read whole before any table changes: a malformed line
  // anywhere leaves the tables as they were.
  // The rows go into storage of each table's size, which the table takes
  // whole; the storage it had comes back for the next load.
  static TableRows kept[3];
  TableRows(&rows)[3] = kept;
  for (size_t i = 0; i < 3; ++i) rows[i].reset(recordOf(parts[i].kind), parts[i].capacity);
  std::array<FileVersion, 3> versions;
  for (size_t i = 0; i < 3; ++i) {
    Record& rec = recordOf(parts[i].kind);
    std::optional<QuickLines> quick;
    if (speedPaths().on && parts[i].kind != YearFile::A01) quick.emplace(rec);
    // A system-parameter line as the commit writes it: its clear password
    // blank, and the stored form in a column of its own.
    if (speedPaths().on && parts[i].kind == YearFile::A01) {
      quick.emplace(rec, passwordField(), isStoredFormText);
    }
    const LineRead read = readYearLines(
        parts[i].kind, *parts[i].file, parts[i].capacity,
        [&] {
          rows[i].addRecord(rec);
          return true;
        },
        versions[i], error,
        quick ? std::function<bool(std::string_view)>([&](std::string_view line) {
          // A line with a CR in it (in a text, or ending a CR LF) is read
          // the plain way, which tells one from the other.
          return std::memchr(line.data(), '\r', line.size()) == nullptr &&
                 quick->take(line, rows[i]);
        })
              : std::function<bool(std::string_view)>());
    if (read == LineRead::refused || read == LineRead::unreadable) {
      refuseLoad(error);
      return;
    }
    if (read == LineRead::full) {
      // More lines than the table takes: the tables up to this one are
      // filled (so the caller can see how far the load came), the others are
      // left, and the year is not loaded.
      for (size_t j = 0; j <= i; ++j) fillTable(parts[j], rows[j]);
      if (i == 1) s.B01_AltIdx_Table.bind(s.B01_AltIdx_Record);
      coreMessage(parts[i].overflowMessage);
      setErrorCode(parts[i].overflowCode);
      return;
    }
  }
  if (!createMissingFiles(parts, versions, error)) {
    refuseLoad(error);
    return;
  }
  fillTable(parts[0], rows[0]);
  fillTable(parts[1], rows[1]);
  s.B01_AltIdx_Table.bind(s.B01_AltIdx_Record);
  fillTable(parts[2], rows[2]);
  s.B03_Table.bind(s.B03_Record);
  s.w_Underlines.fill('-');
  s.loadedFiles = versions;
  s.yearLoaded = true;
  // The first system-parameter row is the current one, as the front ends
  // expect of a year just opened.
  if (s.A01_Table.ubound() > 0) {
    s.A01_Record_NO.setValue(1);
    s.A01_Table.rget(1);
  } else {
    s.A01_Record_NO.setValue(0);
  }
}

std::vector<std::string> missingYearFiles(int64_t year) {
  Number named{"9999"};
  named.setValue(year);
  const std::string text = formatNumber(named);
  std::vector<std::string> paths;
  for (const FileControlBlock* f : yearFiles()) {
    FileControlBlock file{f->DELIMITER, f->path()};
    putYearInName(file, text);
    paths.push_back(file.path());
  }
  std::string error;
  FolderLock lock;
  if (!lock.acquire(folderOf(paths[0]), paths, error)) return {};
  std::vector<std::string> missing;
  for (const std::string& path : paths) {
    // A name that is there is a file of the year, though it cannot be
    // opened or leads nowhere: the load refuses it, saying why.
    sys::FileStatus status;
    const int64_t r = sys::call(sys::Call::fileStatus,
                                {.path = path.c_str(), .flags = sys::kNoFollow, .status = &status});
    if (sys::notThere(r)) missing.push_back(path);
  }
  return missing;
}

// The lines of one table, rows 1 to UBOUND, read through its record as the
// commit leaves it: on the last row, its record number one past it.
namespace {

// Rows 1 to `rows` - 1 of a chart or journal straight from their images into
// `content`, the last row left to the caller, who reads it and builds its
// line as always, which leaves the record, the record buffer and the codes
// as building every line would. True when every one was taken; otherwise
// `content` is empty again. A system-parameter row takes its stored form
// from beyond its image, so those rows are always read.
bool quickContent(YearFile kind, FileControlBlock& file, Table& table, int64_t rows,
                  std::string& content) {
  if (!speedPaths().on || kind == YearFile::A01 || file.DELIMITER != c_CSV || rows < 2) {
    return false;
  }
  RowLines lines(table, recordOf(kind));
  // A line that does not fit the record buffer is cut short there.
  if (lines.lineLength() == 0 || lines.lineLength() >= w_RecordBuffer.capacity()) return false;
  content.reserve(static_cast<size_t>(rows) * lines.lineLength());
  for (int64_t row = 1; row < rows; ++row) {
    if (!lines.append(row, content)) {
      content.clear();
      return false;
    }
  }
  return true;
}

}  // namespace

bool buildYearContent(YearFile kind, FileControlBlock& file, Table& table, std::string& content) {
  Record& rec = recordOf(kind);
  content.clear();
  int64_t rows = table.ubound();
  if (quickContent(kind, file, table, rows, content)) {
    const size_t before = content.size();
    const size_t length = before / static_cast<size_t>(rows - 1);
    rec.RecNo.setValue(rows);
    table.rget(rows);
    buildYearLine(kind, file);
    content.append(w_RecordBuffer.data(), w_RecordBuffer.length());
    // The record buffer holds the last line where every line wrote; a last
    // line shorter than the others would leave theirs showing after it.
    if (w_RecordBuffer.length() >= length) {
      rec.RecNo.setValue(rows + 1);
      return true;
    }
    content.clear();
  }
  for (int64_t row = 1; row <= rows; ++row) {
    rec.RecNo.setValue(row);
    table.rget(row);
    const bool clearPassword = kind == YearFile::A01 && !state().A01_Password.trimmed().empty();
    if (!buildYearLine(kind, file)) return false;
    // The row keeps the stored form its line was given, in place of the
    // password in clear: a later commit writes the same line again.
    if (clearPassword) table.rput(row);
    content.append(w_RecordBuffer.data(), w_RecordBuffer.length());
  }
  if (rows > 0) rec.RecNo.setValue(rows + 1);
  return true;
}

bool yearFilesUnchanged(std::string& error) {
  CoreState& s = state();
  const auto files = yearFiles();
  for (size_t i = 0; i < files.size(); ++i) {
    FileVersion now;
    if (!currentVersion(files[i]->path(), now, error)) return false;
    if (now != s.loadedFiles[i]) {
      error = "another program has written " + files[i]->path() + " since the year was loaded";
      return false;
    }
  }
  return true;
}

void rememberYearFiles(const std::array<std::string, 3>& contents) {
  CoreState& s = state();
  for (size_t i = 0; i < contents.size(); ++i) s.loadedFiles[i] = versionOf(contents[i]);
}

void Z_1_Finalise() {
  CoreState& s = state();
  auto fail = [](const std::string& why) {
    coreMessage("Commit failed: " + why);
    setErrorCode(code::commit::kFailed);
  };
  if (!s.yearLoaded) {
    fail("no financial year is loaded whole; nothing was committed");
    return;
  }
  const auto files = yearFiles();
  Table* tables[] = {&s.A01_Table, &s.B01_Table, &s.B02_Table};
  const YearFile kinds[] = {YearFile::A01, YearFile::B01, YearFile::B02};
  // Everything is built before anything is written.
  std::array<std::string, 3> contents;
  for (size_t i = 0; i < 3; ++i) {
    if (!buildYearContent(kinds[i], *files[i], *tables[i], contents[i])) {
      fail("a password could not be stored; nothing was committed");
      return;
    }
  }
  const std::string folder = folderOf(s.A01_FILE.path());
  std::string error;
  FolderLock lock;
  if (!lock.acquire(folder, yearFilePaths(), error) || !yearFilesUnchanged(error)) {
    fail(error + "; nothing was committed");
    return;
  }
  FileGroup group(folder);
  for (size_t i = 0; i < 3; ++i) {
    if (!group.stage(files[i]->path(), contents[i], error)) {
      fail(error + "; no file of the year was changed");
      return;
    }
  }
  if (!group.replaceAll(error)) {
    // Past its note the group ends with the new files, now or at the next
    // load, and they are what this program has loaded from then on.
    if (group.decided()) {
      rememberYearFiles(contents);
      fail(error);
    } else {
      fail(error + "; no file of the year was changed");
    }
    return;
  }
  rememberYearFiles(contents);
  setErrorCode(0);
}

}  // namespace mq::core
