// The file entry _FILEIO and its routines, one per file function code.
#include "runtime/files/files.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "runtime/common/common.h"
#include "runtime/files/fields.h"
#include "runtime/linux/callsys.h"

namespace mq {

Number EOF_("99", kStatusEOF);
Number INVALIDKEY("99", kStatusInvalidKey);
Number DUPLICATES("99", kStatusDuplicates);
Number LOCKED("99", kStatusLocked);

int64_t w_RecordNo = 0;

namespace {

// The path held in a name Word: up to its zero byte, or without its trailing
// blanks when it has none.
std::string pathOf(const Word& name) {
  std::string_view v = name.view();
  size_t zero = v.find('\0');
  if (zero != std::string_view::npos) return std::string(v.substr(0, zero));
  return std::string(name.trimmed());
}

}  // namespace

FileControlBlock::FileControlBlock(uint8_t type, std::string_view path) : DELIMITER(type) {
  setPath(path);
}

std::string FileControlBlock::path() const {
  return pathOf(name);
}

void FileControlBlock::setPath(std::string_view path) {
  name.assign(path);
  if (path.size() < name.length()) name.data()[path.size()] = '\0';
}

namespace {

constexpr std::string_view kReadNeedsRecNo =
    "Read Error:You need a record number to read this record";
constexpr std::string_view kWriteNeedsRecNo =
    "Write Error:You need a record number to write this record";
constexpr std::string_view kDeleteNotRandom = "Delete Error:You can only delete from a random file";
constexpr std::string_view kDeleteNeedsRecNo =
    "Delete Error:You can only delete from a random file using a record no";
constexpr std::string_view kStartNotRandom = "Start Error:You can only start a random file";
constexpr std::string_view kNextNotRandom = "Next Error:You can only use next on a random file";
constexpr std::string_view kNoSuchFunction = "FILES[error]:- no such file function";
constexpr std::string_view kMissingOperand =
    "FILES[error]:- this file function needs another operand";
constexpr std::string_view kRecordTooLarge =
    "FILES[error]:- record is larger than the record buffer";

// What follows the control block in a call.
struct Operands {
  int64_t mode = 0;
  Record* rec = nullptr;
  Word* word = nullptr;
  FileControlBlock* other = nullptr;
};

bool isRandom(const FileControlBlock& f) {
  return f.DELIMITER == c_RANDOM || f.DELIMITER == c_INDEXED;
}

bool isFixed(const FileControlBlock& f) {
  return f.DELIMITER == c_RECORD || isRandom(f);
}

Record& needRecord(const Operands& ops) {
  if (ops.rec == nullptr) _SYSERROR(kMissingOperand);
  return *ops.rec;
}

char* buffer() {
  return w_RecordBuffer.data();
}

// Line reads fetch the file in blocks and hand it out byte by byte. What was
// fetched but not yet handed out is given back to the file (by moving its
// position back) before any other transfer on the same handle, so that every
// other routine finds the file positioned where the lines read so far end.
struct ReadAhead {
  std::vector<char> block = std::vector<char>(16384);
  size_t next = 0;
  size_t end = 0;
};

std::unordered_map<int64_t, ReadAhead>& readAheads() {
  static std::unordered_map<int64_t, ReadAhead> open;
  return open;
}

void settle(FileControlBlock& f) {
  auto it = readAheads().find(f.HANDLE);
  if (it == readAheads().end()) return;
  int64_t unread = static_cast<int64_t>(it->second.end - it->second.next);
  readAheads().erase(it);
  // A pipe cannot move back; it is only ever read line by line.
  if (unread > 0) {
    sys::call(sys::Call::seek, {.fd = f.HANDLE, .offset = -unread, .flags = sys::kFromCurrent});
  }
}

void forget(const FileControlBlock& f) {
  readAheads().erase(f.HANDLE);
}

// The next byte of a line file, or -1 at its end.
int nextByte(FileControlBlock& f) {
  ReadAhead& r = readAheads()[f.HANDLE];
  if (r.next == r.end) {
    int64_t n = _CALLSYS(sys::Call::read,
                         {.fd = f.HANDLE, .buffer = r.block.data(), .count = r.block.size()});
    r.next = 0;
    r.end = static_cast<size_t>(n);
    if (n == 0) return -1;
  }
  return static_cast<unsigned char>(r.block[r.next++]);
}

// Reads up to count bytes, fewer only at the end of the file.
size_t readFull(FileControlBlock& f, char* dst, size_t count) {
  size_t got = 0;
  while (got < count) {
    int64_t n =
        _CALLSYS(sys::Call::read, {.fd = f.HANDLE, .buffer = dst + got, .count = count - got});
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return got;
}

// Writes every byte; a failure is fatal.
void writeFull(FileControlBlock& f, const char* src, size_t count) {
  while (count > 0) {
    int64_t n = _CALLSYS(sys::Call::write, {.fd = f.HANDLE, .data = src, .count = count});
    src += n;
    count -= static_cast<size_t>(n);
  }
}

void seekTo(FileControlBlock& f, int64_t offset) {
  settle(f);
  _CALLSYS(sys::Call::seek, {.fd = f.HANDLE, .offset = offset, .flags = sys::kFromStart});
}

// The byte position of a record slot.
int64_t slotOffset(int64_t recNo, size_t size) {
  return checkedMul(checkedSub(recNo, 1), static_cast<int64_t>(size));
}

RecordLayout layoutOf(const FileControlBlock& f, const Record& rec) {
  RecordLayout l = _Z_INITIAL(f, rec);
  if (l.size > w_RecordBuffer.capacity()) _SYSERROR(kRecordTooLarge);
  return l;
}

// Reads the slot at the current position into the buffer and judges it:
// 10 when nothing was there, 23 when it is deleted, else 0.
int64_t readSlot(FileControlBlock& f, const RecordLayout& l) {
  settle(f);
  if (readFull(f, buffer(), l.size) == 0) return kStatusEOF;
  // A sequential record whose first byte is zero counts as deleted too.
  if (buffer()[l.flagOffset] == 0) return kStatusInvalidKey;
  return kStatusOk;
}

// ---- open and close ----

void openFile(FileControlBlock& f, const Operands& ops) {
  const int64_t mode = ops.mode;
  f.STATUS.setValue(kStatusOk);
  setReturnCode(0);
  const std::string path = f.path();
  if (f.DELIMITER == c_DIRECTORY) {
    f.HANDLE = _CALLSYS(sys::Call::openDirectory, {.path = path.c_str()});
    f.READLENGTH.setValue(0);
    return;
  }
  int access;
  switch (mode & 3) {
    case fmode::read:
      access = sys::kRead;
      break;
    case fmode::write:
      access = sys::kWrite;
      break;
    default:
      access = sys::kReadWrite;
      break;
  }
  const bool lock = (mode & fmode::lock) != 0;
  const bool truncate = (mode & fmode::beginning) != 0;
  int flags = access | sys::kCreate;
  if (mode & fmode::end) flags |= sys::kAppend;
  // A file to be locked is truncated only once the lock is ours: another
  // holder's file must not lose its contents to an open that then fails.
  if (truncate && !lock) flags |= sys::kTruncate;
  const int64_t fd = _CALLSYS(sys::Call::open, {.path = path.c_str(), .flags = flags});
  f.HANDLE = fd;
  forget(f);
  if (lock) {
    const int kind = access == sys::kRead ? sys::kLockShared : sys::kLockExclusive;
    int64_t r = sys::call(sys::Call::lock, {.fd = fd, .offset = 0, .length = 0, .flags = kind});
    if (r < 0) {
      if (!sys::lockHeldElsewhere(r)) _SYSERROR_SYSTEM(static_cast<int>(-r));
      _CALLSYS(sys::Call::close, {.fd = fd});
      f.HANDLE = kNoHandle;
      f.STATUS.setValue(kStatusLocked);
      return;
    }
    if (truncate) _CALLSYS(sys::Call::truncate, {.fd = fd});
  }
  if (mode & fmode::end) _CALLSYS(sys::Call::seek, {.fd = fd, .offset = 0, .flags = sys::kFromEnd});
  f.SIZE.setValue(_CALLSYS(sys::Call::size, {.fd = fd}));
}

void closeFile(FileControlBlock& f, const Operands&) {
  f.STATUS.setValue(kStatusOk);
  if (!f.isOpen()) return;
  const int64_t fd = f.HANDLE;
  forget(f);
  // The control block holds no handle from here on, so a later transfer
  // through it fails instead of reaching whatever file reuses the number.
  f.HANDLE = kNoHandle;
  _CALLSYS(f.DELIMITER == c_DIRECTORY ? sys::Call::closeDirectory : sys::Call::close, {.fd = fd});
}

// ---- read and write ----

void readDirectoryEntry(FileControlBlock& f, const Operands& ops) {
  sys::DirEntry e;
  if (_CALLSYS(sys::Call::readDirectory, {.fd = f.HANDLE, .entry = &e}) == 0) {
    f.STATUS.setValue(kStatusEOF);
    return;
  }
  setReturnCode(e.type);
  f.READLENGTH.setValue(static_cast<int64_t>(e.nameLength));
  std::string_view name(e.name, e.nameLength);
  if (ops.word != nullptr) {
    ops.word->assign(name);
  } else {
    std::memcpy(buffer(), name.data(), std::min(name.size(), w_RecordBuffer.capacity()));
  }
}

void readLine(FileControlBlock& f) {
  const bool lineFeed = f.DELIMITER == c_LF || f.DELIMITER == c_CSV;
  const int delimiter = lineFeed ? '\n' : f.DELIMITER == c_NULL ? 0 : f.DELIMITER;
  const size_t cap = w_RecordBuffer.capacity();
  size_t length = 0;
  bool any = false;
  bool ended = false;
  bool cut = false;
  int last = -1;
  for (int b; (b = nextByte(f)) >= 0;) {
    any = true;
    if (b == delimiter) {
      ended = true;
      break;
    }
    last = b;
    // Bytes of a line longer than the buffer are read and dropped.
    if (length < cap) {
      buffer()[length++] = static_cast<char>(b);
    } else {
      cut = true;
    }
  }
  // A line ended by CR LF reads exactly as the same line ended by LF: the CR
  // belongs to the line end, not to the last field.
  if (lineFeed && ended && last == '\r' && !cut) buffer()[--length] = ' ';
  f.READLENGTH.setValue(static_cast<int64_t>(length));
  if (!any) f.STATUS.setValue(kStatusEOF);
}

void readFixed(FileControlBlock& f, Record& rec) {
  const RecordLayout l = layoutOf(f, rec);
  if (isRandom(f)) {
    if (rec.RecNo.value() == 0) _SYSERROR(kReadNeedsRecNo);
    seekTo(f, slotOffset(rec.RecNo.value(), l.size));
  }
  int64_t s = readSlot(f, l);
  f.STATUS.setValue(s);
  if (s == kStatusOk) _FILES_TORECORD(f, rec);
}

void readFile(FileControlBlock& f, const Operands& ops) {
  f.STATUS.setValue(kStatusOk);
  _CLEARRECORDBUFFER();
  if (f.DELIMITER == c_DIRECTORY) {
    readDirectoryEntry(f, ops);
  } else if (isFixed(f)) {
    readFixed(f, needRecord(ops));
  } else {
    f.READLENGTH.setValue(0);
    readLine(f);
  }
}

void writeFile(FileControlBlock& f, const Operands& ops) {
  f.STATUS.setValue(kStatusOk);
  settle(f);
  if (!isFixed(f)) {
    writeFull(f, buffer(), w_RecordBuffer.length());
    return;
  }
  Record& rec = needRecord(ops);
  const RecordLayout l = layoutOf(f, rec);
  if (isRandom(f)) {
    if (rec.RecNo.value() == 0) _SYSERROR(kWriteNeedsRecNo);
    seekTo(f, slotOffset(rec.RecNo.value(), l.size));
  }
  _FILES_FROMRECORD(f, rec);
  writeFull(f, buffer(), l.size);
}

// ---- random files ----

// Reads forward from record number `from` to the first live record, which is
// unpacked into the record (status 0), or to the end of the file (10). The
// record number item follows the records passed.
void readForward(FileControlBlock& f, Record& rec, int64_t from) {
  f.STATUS.setValue(kStatusOk);
  _CLEARRECORDBUFFER();
  const RecordLayout l = layoutOf(f, rec);
  for (int64_t n = std::max<int64_t>(from, 1);; n = checkedAdd(n, 1)) {
    rec.RecNo.setValue(n);
    seekTo(f, slotOffset(n, l.size));
    int64_t s = readSlot(f, l);
    if (s == kStatusInvalidKey) continue;
    f.STATUS.setValue(s);
    if (s == kStatusOk) _FILES_TORECORD(f, rec);
    return;
  }
}

void startFile(FileControlBlock& f, const Operands& ops) {
  if (!isRandom(f)) _SYSERROR(kStartNotRandom);
  Record& rec = needRecord(ops);
  readForward(f, rec, rec.RecNo.value());
}

void nextRecord(FileControlBlock& f, const Operands& ops) {
  if (!isRandom(f)) _SYSERROR(kNextNotRandom);
  Record& rec = needRecord(ops);
  readForward(f, rec, checkedAdd(rec.RecNo.value(), 1));
}

void deleteRecord(FileControlBlock& f, const Operands& ops) {
  if (!isRandom(f)) _SYSERROR(kDeleteNotRandom);
  Record& rec = needRecord(ops);
  if (rec.RecNo.value() == 0) _SYSERROR(kDeleteNeedsRecNo);
  f.STATUS.setValue(kStatusOk);
  _CLEARRECORDBUFFER();
  const RecordLayout l = layoutOf(f, rec);
  const int64_t at = slotOffset(rec.RecNo.value(), l.size);
  seekTo(f, at);
  // Past the end, a slot never written and a record already deleted all
  // answer that there is no such record.
  if (readSlot(f, l) != kStatusOk) {
    f.STATUS.setValue(kStatusInvalidKey);
    return;
  }
  _FILES_TORECORD(f, rec);
  buffer()[l.flagOffset] = 0;
  seekTo(f, at);
  writeFull(f, buffer(), l.size);
}

void lockRecord(FileControlBlock& f, const Operands& ops, bool lock) {
  f.STATUS.setValue(kStatusOk);
  Record& rec = needRecord(ops);
  const RecordLayout l = _Z_INITIAL(f, rec);
  const int64_t at = slotOffset(rec.RecNo.value(), l.size);
  int kind = sys::kUnlock;
  if (lock) {
    // A handle open for reading can hold only a shared lock.
    kind = _CALLSYS(sys::Call::accessMode, {.fd = f.HANDLE}) == sys::kRead ? sys::kLockShared
                                                                           : sys::kLockExclusive;
  }
  int64_t r = sys::call(
      sys::Call::lock,
      {.fd = f.HANDLE, .offset = at, .length = static_cast<int64_t>(l.size), .flags = kind});
  if (r >= 0) return;
  if (lock && sys::lockHeldElsewhere(r)) {
    f.STATUS.setValue(kStatusLocked);
    return;
  }
  _SYSERROR_SYSTEM(static_cast<int>(-r));
}

void rlockFile(FileControlBlock& f, const Operands& ops) {
  lockRecord(f, ops, true);
}

void runlockFile(FileControlBlock& f, const Operands& ops) {
  lockRecord(f, ops, false);
}

// ---- whole files ----

void copyFile(FileControlBlock& f, const Operands& ops) {
  if (ops.other == nullptr) _SYSERROR(kMissingOperand);
  FileControlBlock& to = *ops.other;
  f.STATUS.setValue(kStatusOk);
  settle(f);
  settle(to);
  constexpr size_t kBlock = 4096;
  int64_t copied = 0;
  int64_t outcome = 0;
  for (;;) {
    int64_t n = sys::call(sys::Call::read, {.fd = f.HANDLE, .buffer = buffer(), .count = kBlock});
    if (n <= 0) {
      outcome = std::min<int64_t>(n, 0);
      break;
    }
    // A write may take fewer bytes than asked: go on until the block is out.
    for (int64_t done = 0; done < n && outcome == 0;) {
      int64_t w = sys::call(
          sys::Call::write,
          {.fd = to.HANDLE, .data = buffer() + done, .count = static_cast<size_t>(n - done)});
      if (w < 0) {
        outcome = w;
      } else {
        done += w;
        copied += w;
      }
    }
    if (outcome < 0) break;
  }
  f.READLENGTH.setValue(copied);
  setReturnCode(outcome);
}

void renameFile(FileControlBlock& f, const Operands& ops) {
  std::string to;
  if (ops.word != nullptr) {
    to = pathOf(*ops.word);
  } else if (ops.other != nullptr) {
    to = ops.other->path();
  } else {
    _SYSERROR(kMissingOperand);
  }
  f.STATUS.setValue(kStatusOk);
  const std::string from = f.path();
  int64_t r = sys::call(sys::Call::rename, {.path = from.c_str(), .newPath = to.c_str()});
  setReturnCode(r);
  f.READLENGTH.setValue(r);
}

void removeFile(FileControlBlock& f, const Operands&) {
  f.STATUS.setValue(kStatusOk);
  const std::string path = f.path();
  setReturnCode(sys::call(sys::Call::unlink, {.path = path.c_str()}));
}

void chdirFile(FileControlBlock& f, const Operands&) {
  f.STATUS.setValue(kStatusOk);
  const std::string path = f.path();
  setReturnCode(sys::call(sys::Call::chdir, {.path = path.c_str()}));
}

// The working directory and a zero byte into the Word (the control block's
// name when no Word is given), when both fit its length.
void getcwdFile(FileControlBlock& f, const Operands& ops) {
  f.STATUS.setValue(kStatusOk);
  Word& into = ops.word != nullptr ? *ops.word : f.name;
  std::vector<char> path(into.length() + 1, '\0');
  int64_t r = sys::call(sys::Call::getcwd, {.buffer = path.data(), .count = into.length()});
  if (r >= 0) {
    std::memcpy(into.data(), path.data(), static_cast<size_t>(r) + 1);
    r += 1;  // the bytes written, the zero byte included
  }
  setReturnCode(r);
}

using Routine = void (*)(FileControlBlock&, const Operands&);

// The routines of the file function codes 0 to 0xd, in code order.
constexpr Routine _FILES_callTable[] = {
    readFile, writeFile,  openFile,   closeFile, startFile,  nextRecord, deleteRecord,
    copyFile, renameFile, removeFile, chdirFile, getcwdFile, rlockFile,  runlockFile,
};

void dispatch(int code, FileControlBlock& f, const Operands& ops) {
  WIN_ReturnCode.setValue(0);
  if (code < 0 || code >= static_cast<int>(std::size(_FILES_callTable))) {
    _SYSERROR(kNoSuchFunction);
  }
  _FILES_callTable[code](f, ops);
}

}  // namespace

void _FILEIO(int code, FileControlBlock& f) {
  dispatch(code, f, {});
}

void _FILEIO(int code, FileControlBlock& f, int64_t mode) {
  dispatch(code, f, {.mode = mode});
}

void _FILEIO(int code, FileControlBlock& f, Record& rec) {
  dispatch(code, f, {.rec = &rec});
}

void _FILEIO(int code, FileControlBlock& f, Word& w) {
  dispatch(code, f, {.word = &w});
}

void _FILEIO(int code, FileControlBlock& f, FileControlBlock& other) {
  dispatch(code, f, {.other = &other});
}

void _SEEK(FileControlBlock& f, int64_t size) {
  seekTo(f, checkedMul(checkedSub(w_RecordNo, 1), size));
}

int64_t _FSYNC(FileControlBlock& f) {
  int64_t r = sys::call(sys::Call::sync, {.fd = f.HANDLE});
  setReturnCode(r);
  return r;
}

}  // namespace mq
