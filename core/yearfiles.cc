// Load and commit of the year's data files.
#include "core/yearfiles.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "core/filestore.h"
#include "core/frame.h"
#include "core/linecodec.h"
#include "core/password.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "runtime/common/date.h"
#include "runtime/common/picture.h"
#include "runtime/common/row.h"
#include "runtime/linux/callsys.h"
#include "runtime/tables/storage.h"

namespace mq::core {

namespace {

// What each kind of data file is bound to: its record, its file item, its
// table and the rows that takes; and how a load refuses a file of more
// lines than that.
struct YearFileParts {
  Record& record;
  FileControlBlock& file;
  Table& table;
  int64_t capacity;
  int64_t overflowCode;
  std::string_view overflowMessage;
};

YearFileParts partsOf(YearFile kind) {
  CoreState& s = state();
  switch (kind) {
    case YearFile::A01:
      return {s.A01_Record,
              s.A01_FILE,
              s.A01_Table,
              kA01Capacity,
              code::load::kParametersTooLong,
              "A01 System parameter file has exceeded its bounds"};
    case YearFile::B01:
      return {s.B01_Record,
              s.B01_FILE,
              s.B01_Table,
              kB01Capacity,
              code::load::kChartTooLong,
              "B01 Chart of Account file has exceeded its bounds"};
    case YearFile::B02:
      break;
  }
  return {s.B02_Record,
          s.B02_FILE,
          s.B02_Table,
          kB02Capacity,
          code::load::kJournalTooLong,
          "B02 General Journal file has exceeded its bounds"};
}

// The three, in the order the load reads them and the commit writes them.
constexpr YearFile kYearFiles[] = {YearFile::A01, YearFile::B01, YearFile::B02};

// The codec of each kind's lines. It knows only the widths and pictures of
// its record's fields, which are the same in every state of the core, so
// each is made once.
const LineCodec& codecOf(YearFile kind) {
  switch (kind) {
    case YearFile::A01: {
      static const LineCodec parameters(state().A01_Record, state().A01_Password);
      return parameters;
    }
    case YearFile::B01: {
      static const LineCodec chart(state().B01_Record);
      return chart;
    }
    case YearFile::B02:
      break;
  }
  static const LineCodec journal(state().B02_Record);
  return journal;
}

// The values of the record's numbers, in field order.
void valuesOf(const Record& rec, std::vector<int64_t>& values) {
  values.clear();
  for (const Item* f : rec.fields()) {
    if (f->isNumber()) values.push_back(static_cast<const Number*>(f)->value());
  }
}

// A password in clear in the current system-parameter record is stored: the
// record then holds its stored form and a blank password, so that once the
// stored form exists the password is in clear nowhere. False when it could
// not be hashed.
bool storeClearPassword() {
  CoreState& s = state();
  if (s.A01_Password.trimmed().empty()) return true;
  const std::string stored = storePassword(s.A01_Password.view());
  if (stored.empty()) return false;
  s.A01_StoredForm.assign(stored);
  s.A01_Password.assign("");
  return true;
}

}  // namespace

bool buildYearLine(YearFile kind) {
  if (kind == YearFile::A01 && !storeClearPassword()) return false;
  const Record& rec = partsOf(kind).record;
  std::string image(rec.length(), ' ');
  packRow(rec, image.data());
  std::vector<int64_t> values;
  valuesOf(rec, values);
  std::string line;
  codecOf(kind).write({image.data(), values.data()}, line);
  const size_t n = std::min(line.size(), w_RecordBuffer.capacity());
  std::memcpy(w_RecordBuffer.data(), line.data(), n);
  w_RecordBuffer.setLength(n);
  return true;
}

bool lineHoldsText(std::string_view text) {
  return text.find_first_of("\n\r") == std::string_view::npos;
}

bool lineHoldsTexts(const Record& record, std::string& message) {
  for (YearFile kind : kYearFiles) {
    if (&partsOf(kind).record != &record) continue;
    const std::vector<Item*>& fields = record.fields();
    for (size_t i = 0; i < fields.size(); ++i) {
      if (fields[i]->isNumber() || lineHoldsText(static_cast<const Word*>(fields[i])->view())) {
        continue;
      }
      message = std::string(record.name(i + 1)) + " holds a line end, which no line of " +
                partsOf(kind).file.path() + " can hold: nothing was saved";
      return false;
    }
  }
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
    static Idle spare;
    return spare;
  }
  Storage own_;
  Storage& storage_;
  size_t size_ = 0;
};

// Walks the lines of the data file at `path`, at most `most` of them:
// `take(line, before, lineNo)` for each, without its LF, with the line
// before it (empty for the first), which answers 0 to go on, 1 to stop the
// walk and -1 to refuse the line (and says why in `message`). A last line
// without its line end counts as a line.
template <class Take>
LineRead walkLines(const std::string& path, int64_t most, Take take, FileVersion& version,
                   std::string& message) {
  version = FileVersion{};
  FileReader reader;
  bool present = false;
  if (!reader.open(path, present, message)) return LineRead::unreadable;
  if (!present) return LineRead::whole;

  // A line longer than the record buffer is no line of any record, and
  // reading on would only fill memory.
  const size_t capacity = w_RecordBuffer.capacity();
  int64_t lineNo = 0;
  auto tooLong = [&] {
    message = path + " line " + std::to_string(lineNo + 1) + ": longer than " +
              std::to_string(capacity) + " bytes";
    return LineRead::refused;
  };
  auto ended = [](int r) { return r < 0 ? LineRead::refused : LineRead::stopped; };
  // The file is read into `bytes` block by block, and never taken out of
  // it: the lines taken stand in it until the walk ends.
  ReadBuffer bytes;
  constexpr size_t kBlock = 65536;
  // The first read takes the whole file as it stands (one byte more, to
  // find its end), up to a bound that keeps a file far larger than any
  // table from filling memory before its lines are looked at.
  constexpr size_t kMostAtOnce = size_t{4} << 20;
  size_t block =
      std::clamp(static_cast<size_t>(std::max<int64_t>(reader.size(), 0)) + 1, kBlock, kMostAtOnce);
  size_t from = 0;  // where the first line not yet taken begins
  // Where the line taken last begins and ends (the storage may move).
  size_t beforeAt = 0, beforeEnd = 0;
  auto before = [&] { return std::string_view(bytes.data() + beforeAt, beforeEnd - beforeAt); };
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
      ++lineNo;
      if (const int r = take(line, before(), lineNo); r != 0) return ended(r);
      beforeAt = from;
      beforeEnd = end;
      from = end + 1;
    }
    if (lineNo == most) return LineRead::full;
    if (size - from > capacity) return tooLong();
  }
  if (from < bytes.size()) {
    ++lineNo;
    const std::string_view line(bytes.data() + from, bytes.size() - from);
    if (const int r = take(line, before(), lineNo); r != 0) {
      return ended(r);
    }
    if (lineNo == most) return LineRead::full;
  }
  Digest digest;
  digest.add(std::string_view(bytes.data(), bytes.size()));
  version = digest.version();
  return LineRead::whole;
}

// "./B01_2025.CSV line 3, column 2 (...): ...", or "... line 3: the line
// goes on ...".
std::string lineFault(const std::string& path, int64_t lineNo, const std::string& fault) {
  const bool column = fault.rfind("column", 0) == 0;
  return path + " line " + std::to_string(lineNo) + (column ? ", " : ": ") + fault;
}

// The lines of the kind's data file read into `rows`, one row each, as the
// table will take them; see readYearLines.
LineRead readYearRows(YearFile kind, const FileControlBlock& file, int64_t most, TableRows& rows,
                      FileVersion& version, std::string& message) {
  const LineCodec& codec = codecOf(kind);
  const std::string path = file.path();
  std::string fault;
  return walkLines(
      path, most,
      [&](std::string_view line, std::string_view lineBefore, int64_t lineNo) {
        const int64_t n = rows.count();
        const LineCodec::Held before =
            n > 0 ? LineCodec::Held{rows.image(n - 1), rows.values(n - 1), lineBefore.data()}
                  : LineCodec::Held{};
        int16_t code = -1;
        if (!codec.read(line, {rows.nextImage(), rows.nextValues()}, before, code, fault)) {
          message = lineFault(path, lineNo, fault);
          return -1;
        }
        rows.add(code);
        return 0;
      },
      version, message);
}

}  // namespace

LineRead readYearLines(YearFile kind, FileControlBlock& file, int64_t most,
                       const std::function<bool()>& row, FileVersion& version,
                       std::string& message) {
  const LineCodec& codec = codecOf(kind);
  Record& rec = partsOf(kind).record;
  const std::string path = file.path();
  std::string image(codec.rowLength(), ' ');
  std::vector<int64_t> values(codec.numbers());
  std::string fault;
  return walkLines(
      path, most,
      [&](std::string_view line, std::string_view lineBefore, int64_t lineNo) {
        // The row read from the line before is still there.
        const LineCodec::Held before =
            lineNo > 1 ? LineCodec::Held{image.data(), values.data(), lineBefore.data()}
                       : LineCodec::Held{};
        int16_t code = -1;
        if (!codec.read(line, {image.data(), values.data()}, before, code, fault)) {
          message = lineFault(path, lineNo, fault);
          return -1;
        }
        unpackRow(rec, image.data());
        return row() ? 0 : 1;
      },
      version, message);
}

namespace {

// The table takes the rows read, and its record holds the last line of the
// file, as reading the lines into it one by one leaves it.
void fillTable(YearFile kind, TableRows& rows) {
  const YearFileParts parts = partsOf(kind);
  parts.table.bind(parts.record);
  const int64_t n = rows.count();
  parts.table.takeRows(rows);
  parts.table.setUbound(n);
  if (n > 0) parts.table.rget(n);
}

void refuseLoad(const std::string& why) {
  coreMessage(why + "; the year was not loaded and no file was changed");
  setErrorCode(code::load::kMalformed);
}

// A new year starts with empty files: those of the year that are not there
// are created empty. When one cannot be, those created here go again.
bool createMissingFiles(std::array<FileVersion, 3>& versions, std::string& error) {
  std::vector<std::string> created;
  for (size_t i = 0; i < 3; ++i) {
    if (versions[i].present) continue;
    const std::string path = partsOf(kYearFiles[i]).file.path();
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

// The path of the first of the year's files that is no longer the version
// in `versions`, in `changed` (empty when none is); false with `error` when
// one cannot be read.
bool firstChanged(const std::array<FileVersion, 3>& versions, std::string& changed,
                  std::string& error) {
  changed.clear();
  for (size_t i = 0; i < 3; ++i) {
    const std::string path = partsOf(kYearFiles[i]).file.path();
    FileVersion now;
    if (!currentVersion(path, now, error)) return false;
    if (now != versions[i]) {
      changed = path;
      return true;
    }
  }
  return true;
}

// True when the year's files are still those just read.
bool stillAsRead(const std::array<FileVersion, 3>& versions, std::string& error) {
  std::string changed;
  if (!firstChanged(versions, changed, error)) return false;
  if (changed.empty()) return true;
  error = changed +
          " changed while it was read, as another program put the year's files in place; open "
          "the year again";
  return false;
}

}  // namespace

std::vector<std::string> yearFilePaths() {
  std::vector<std::string> paths;
  for (YearFile kind : kYearFiles) paths.push_back(partsOf(kind).file.path());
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

  // The files are read under the folder's lock, so that no commit of
  // another program is half placed while they are read.
  std::string error;
  FolderLock lock;
  if (!lock.acquire(folderOf(s.A01_FILE.path()), yearFilePaths(), error)) {
    refuseLoad(error);
    return;
  }
  // Every file is read whole before any table changes: a malformed line
  // anywhere leaves the tables as they were. The rows go into storage of
  // each table's size, which the table takes whole; the storage it had
  // comes back for the next load.
  static TableRows storage[3];
  TableRows(&rows)[3] = storage;
  std::array<FileVersion, 3> versions;
  for (size_t i = 0; i < 3; ++i) {
    const YearFileParts parts = partsOf(kYearFiles[i]);
    rows[i].reset(parts.record, parts.capacity);
    const LineRead read =
        readYearRows(kYearFiles[i], parts.file, parts.capacity, rows[i], versions[i], error);
    if (read == LineRead::refused || read == LineRead::unreadable) {
      refuseLoad(error);
      return;
    }
    if (read == LineRead::full) {
      // More lines than the table takes: the tables up to this one are
      // filled (so the caller can see how far the load came), the others are
      // left, and the year is not loaded.
      for (size_t j = 0; j <= i; ++j) fillTable(kYearFiles[j], rows[j]);
      if (i == 1) s.B01_AltIdx_Table.bind(s.B01_AltIdx_Record);
      coreMessage(parts.overflowMessage);
      setErrorCode(parts.overflowCode);
      return;
    }
  }
  // Read in a folder this program may not write, whose lock it could not
  // take: no group was being put in place meanwhile, or one was put in
  // place whole and the files read are not those there now.
  if (!lock.whole() && (!lock.nothingHalfPlaced(error) || !stillAsRead(versions, error))) {
    refuseLoad(error);
    return;
  }
  if (!createMissingFiles(versions, error)) {
    refuseLoad(error);
    return;
  }
  fillTable(YearFile::A01, rows[0]);
  fillTable(YearFile::B01, rows[1]);
  s.B01_AltIdx_Table.bind(s.B01_AltIdx_Record);
  fillTable(YearFile::B02, rows[2]);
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
  for (YearFile kind : kYearFiles) {
    const FileControlBlock& f = partsOf(kind).file;
    FileControlBlock file{f.DELIMITER, f.path()};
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

namespace {

// Row `row` of `table`, written, as the commit writes it: a system-parameter
// row's password in clear is stored first, and the row keeps its stored form
// in place of it, so that a later commit writes the same line again. False
// when the password could not be hashed.
bool rowToWrite(YearFile kind, Table& table, int64_t row, LineCodec::Held& held) {
  std::string_view image = table.rowImage(row);
  if (kind == YearFile::A01) {
    const Word& password = state().A01_Password;
    const Record& rec = partsOf(kind).record;
    if (image.substr(rec.column(rec.place(password)), password.length()).find_first_not_of(' ') !=
        std::string_view::npos) {
      table.rget(row);
      if (!storeClearPassword()) return false;
      table.rput(row);
      image = table.rowImage(row);
    }
  }
  held.image = image.data();
  held.values = table.peekValues(row);
  if (held.values == nullptr) {
    // Values that the row's text does not tell plainly are those its read
    // gives, which the table caches.
    table.rget(row);
    held.values = table.peekValues(row);
  }
  return true;
}

bool written(Table& table, int64_t row) {
  const std::string_view image = table.rowImage(row);
  return !image.empty() && image[0] != 0;
}

}  // namespace

bool appendRowLine(YearFile kind, Table& table, int64_t row, std::string& content) {
  LineCodec::Held held;
  if (!written(table, row) || !rowToWrite(kind, table, row, held)) return false;
  codecOf(kind).write(held, content);
  return true;
}

bool buildYearContent(YearFile kind, Table& table, std::string& content) {
  const LineCodec& codec = codecOf(kind);
  content.clear();
  const int64_t rows = table.ubound();
  content.reserve(static_cast<size_t>(std::max<int64_t>(rows, 0)) * codec.lineLength());
  // The row whose line is the last in `content`, and where that line begins.
  LineCodec::Held before;
  size_t lastLine = 0;
  for (int64_t row = 1; row <= rows; ++row) {
    const size_t at = content.size();
    if (written(table, row)) {
      LineCodec::Held held;
      if (!rowToWrite(kind, table, row, held)) return false;
      codec.write(held, content, before, lastLine);
      before = held;
    } else if (row > 1) {
      // A row never written leaves the record as the read before it left
      // it: its line is that row's again, or the record's as it stood.
      const std::string again = content.substr(lastLine, at - lastLine);
      content += again;
    } else {
      if (!buildYearLine(kind)) return false;
      content.append(w_RecordBuffer.data(), w_RecordBuffer.length());
    }
    lastLine = at;
  }
  // The record holds the last row, and its record number stands one past it.
  if (rows > 0) {
    table.rget(rows);
    partsOf(kind).record.RecNo.setValue(rows + 1);
  }
  return true;
}

YearFilesNow yearFilesNow(std::string& error) {
  std::string changed;
  if (!firstChanged(state().loadedFiles, changed, error)) return YearFilesNow::unreadable;
  if (changed.empty()) return YearFilesNow::unchanged;
  error = "another program has written " + changed + " since the year was loaded";
  return YearFilesNow::writtenElsewhere;
}

bool buildYearContents(std::array<std::string, 3>& contents) {
  for (size_t i = 0; i < 3; ++i) {
    if (!buildYearContent(kYearFiles[i], partsOf(kYearFiles[i]).table, contents[i])) return false;
  }
  return true;
}

namespace {

// "20261216-141502": the local date and time, for the name of a folder.
std::string localTimeStamp() {
  const LocalTime t = localTimeNow();
  auto digits = [](int64_t value, size_t width) {
    std::string text = std::to_string(value);
    return std::string(width > text.size() ? width - text.size() : 0, '0') + text;
  };
  return digits(t.year, 4) + digits(t.month, 2) + digits(t.day, 2) + "-" + digits(t.hour, 2) +
         digits(t.minute, 2) + digits(t.second, 2);
}

// Writes `contents` as the year's three files into a new folder beside
// them; the folder made, or empty with `error`.
std::string writeYearAside(const std::array<std::string, 3>& contents, std::string& error) {
  CoreState& s = state();
  const std::string folder = makeNewFolder(
      folderOf(s.A01_FILE.path()) + "/unsaved-" + s.w_finYear.str() + "-" + localTimeStamp(),
      error);
  if (folder.empty()) return {};
  // The folder is this program's own, but whoever opens its year before
  // the files are in place waits for them as for any commit.
  FolderLock lock;
  if (!lock.acquire(folder, error)) return {};
  FileGroup group(folder);
  for (size_t i = 0; i < 3; ++i) {
    const std::string year = partsOf(kYearFiles[i]).file.path();
    const std::string name = year.substr(year.find_last_of('/') + 1);
    if (!group.stage(folder + "/" + name, contents[i], error, year)) return {};
  }
  // Past its note the group ends with its files in place, now or at the
  // next load of the year there.
  if (!group.replaceAll(error) && !group.decided()) return {};
  return folder;
}

}  // namespace

std::string keepYearAside(std::string_view retry) {
  CoreState& s = state();
  std::array<std::string, 3> contents;
  bool built = false;
  {
    const RecordSnapshot parameters(s.A01_Record);
    const RecordSnapshot chart(s.B01_Record);
    const RecordSnapshot journal(s.B02_Record);
    built = buildYearContents(contents);
    parameters.restore();
    chart.restore();
    journal.restore();
  }
  std::string error = "a password could not be stored";
  const std::string folder = built ? writeYearAside(contents, error) : std::string();
  const std::string year = s.w_finYear.str();
  if (folder.empty()) {
    return " The year as this program holds it could not be kept aside either: " + error +
           "; the changes made here are still held: " + std::string(retry) +
           " again to keep them aside once that is mended.";
  }
  return " The year as this program holds it, with the changes made here, is kept in " + folder +
         ": open the year " + year + " in that folder to look at it, or open the year " + year +
         " here again, make the changes again and " + std::string(retry) + ".";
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
  // Everything is built before anything is written.
  std::array<std::string, 3> contents;
  if (!buildYearContents(contents)) {
    fail("a password could not be stored; nothing was committed");
    return;
  }
  const std::string folder = folderOf(s.A01_FILE.path());
  std::string error;
  FolderLock lock;
  if (!lock.acquire(folder, yearFilePaths(), error)) {
    fail(error + "; nothing was committed");
    return;
  }
  switch (yearFilesNow(error)) {
    case YearFilesNow::unchanged:
      break;
    case YearFilesNow::writtenElsewhere:
      // Writing over the other program's work would lose it, and refusing
      // alone would lose this one's.
      fail(error + "; nothing was committed." + keepYearAside("commit"));
      return;
    case YearFilesNow::unreadable:
      fail(error + "; nothing was committed");
      return;
  }
  FileGroup group(folder);
  for (size_t i = 0; i < 3; ++i) {
    if (!group.stage(partsOf(kYearFiles[i]).file.path(), contents[i], error)) {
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
