// Extensible tables and files: a whole table loaded from a file and written
// back to one. An indexed file holds whole slots (8 bytes, the live flag and
// the row image); any other file holds each entry's live flag and row image.
#include <algorithm>
#include <cstring>
#include <string>

#include "runtime/common/common.h"
#include "runtime/files/files.h"
#include "runtime/linux/callsys.h"
#include "runtime/xtables/xtables.h"

namespace mq {

namespace {

// The whole of the open file of `f`, read to its end.
std::string readWhole(FileControlBlock& f) {
  std::string bytes(static_cast<size_t>(std::max<int64_t>(f.SIZE.value(), 0)), '\0');
  size_t got = 0;
  while (true) {
    if (got == bytes.size()) bytes.resize(bytes.size() + 4096);
    int64_t n =
        _CALLSYS(sys::Call::read,
                 {.fd = f.HANDLE, .buffer = bytes.data() + got, .count = bytes.size() - got});
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

void writeWhole(FileControlBlock& f, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    done += static_cast<size_t>(
        _CALLSYS(sys::Call::write,
                 {.fd = f.HANDLE, .data = bytes.data() + done, .count = bytes.size() - done}));
  }
}

}  // namespace

int64_t XTable::load(FileControlBlock& f, int64_t all) {
  requireBound();
  setStatus(xtab::OK);
  _FILEIO(fio::open, f, fmode::read);
  const std::string bytes = readWhole(f);
  _FILEIO(fio::close, f);

  const bool indexed = f.DELIMITER == c_INDEXED;
  const size_t rowLength = record_->length();
  // An indexed file's entries are whole slots; the others lack the link.
  const size_t entrySize = indexed ? slotSize_ : rowLength + 1;
  const size_t skip = indexed ? 8 : 0;
  const size_t entries = bytes.size() / entrySize;
  size_t kept = 0;
  for (size_t i = 0; i < entries; ++i) {
    if (indexed || all == 1 || bytes[i * entrySize + skip] != 0) ++kept;
  }
  // A file that the memory cannot hold loads nothing, rather than part of it.
  if (kept > static_cast<size_t>(capacity_)) return setStatus(xtab::INVALIDKEY);

  // The table holds the file's entries and nothing else: slots past them are
  // cleared, so that no link left by an earlier sort survives the load.
  std::fill(memory_.begin(), memory_.end(), 0);
  int64_t slot = 0;
  for (size_t i = 0; i < entries; ++i) {
    const char* entry = bytes.data() + i * entrySize + skip;
    if (!indexed && all != 1 && entry[0] == 0) continue;
    ++slot;
    setLink(slot, static_cast<uint64_t>(slot));
    std::memcpy(slotAt(slot) + 8, entry, rowLength + 1);
  }
  COUNT.setValue(slot);
  return status();
}

int64_t XTable::unload(FileControlBlock& f, int64_t all) {
  requireBound();
  setStatus(xtab::OK);
  const bool indexed = f.DELIMITER == c_INDEXED;
  const size_t rowLength = record_->length();
  std::string bytes;
  const int64_t n = positionsInUse();
  for (int64_t p = 1; p <= n; ++p) {
    const char* s = slotAt(slotOf(p, true));
    if (s[8] != 1 && all != 1) continue;
    // The link is a position in this table's memory and means nothing in a
    // file: an indexed file keeps its 8 bytes as zeros, which is also how the
    // file package writes indexed records.
    if (indexed) bytes.append(8, '\0');
    bytes.append(s + 8, rowLength + 1);
  }
  _FILEIO(fio::open, f, fmode::write | fmode::beginning);
  writeWhole(f, bytes);
  _FILEIO(fio::close, f);
  return status();
}

void _XTABLES(int64_t code, Item& table, FileControlBlock& file, int64_t all) {
  if (table.type() != kTypeXTable) _SYSERROR(msg::err09);
  XTable& t = static_cast<XTable&>(table);
  if (code == xtab::load) t.load(file, all);
  if (code == xtab::unload) t.unload(file, all);
}

}  // namespace mq
