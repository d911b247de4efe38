// The FILES package: text files read and written line by line, comma-separated
// data files, files of fixed-length records read in sequence or by record
// number, directory listings and a few whole-file services, all through one
// entry, _FILEIO. Every file is described by a FileControlBlock, and every line
// and record passes through the shared record buffer w_RecordBuffer (fields.h
// builds and takes apart what is in it).
//
// Ordinary outcomes are statuses in the control block (0, EOF 10, INVALIDKEY
// 23, LOCKED 90); misuse and failing system calls end the program.
#ifndef RUNTIME_FILES_FILES_H_
#define RUNTIME_FILES_FILES_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/common/item.h"

namespace mq {

// File type codes, kept in a control block's DELIMITER. Any other value is a
// line file whose lines end with that byte.
inline constexpr uint8_t c_NULL = 0x01;       // lines ended by a zero byte
inline constexpr uint8_t c_LF = 0x02;         // lines ended by LF
inline constexpr uint8_t c_CSV = 0x04;        // comma-separated lines ended by LF
inline constexpr uint8_t c_RECORD = 0x08;     // fixed-length records in sequence
inline constexpr uint8_t c_RANDOM = 0x10;     // fixed-length records by number, live flag first
inline constexpr uint8_t c_INDEXED = 0x20;    // like c_RANDOM with 8 zero bytes before the flag
inline constexpr uint8_t c_DIRECTORY = 0x40;  // a directory listing

// Open modes (the second operand of open); combinable.
namespace fmode {
inline constexpr int64_t read = 0;
inline constexpr int64_t write = 1;
inline constexpr int64_t readwrite = 2;      // any low value other than 0 and 1
inline constexpr int64_t create = 0x40;      // every open creates a missing file
inline constexpr int64_t beginning = 0x200;  // create, or truncate an existing file
inline constexpr int64_t end = 0x400;        // every write goes to the end of the file
inline constexpr int64_t lock = 0x800;       // the whole file for this handle alone
}  // namespace fmode

// File function codes (the first operand of _FILEIO).
namespace fio {
inline constexpr int read = 0;
inline constexpr int write = 1;
inline constexpr int open = 2;
inline constexpr int close = 3;
inline constexpr int start = 4;
inline constexpr int next = 5;
inline constexpr int delete_ = 6;
inline constexpr int filescopy = 7;
inline constexpr int rename = 8;
inline constexpr int remove = 9;
inline constexpr int chdir = 0xa;
inline constexpr int getcwd = 0xb;
inline constexpr int rlock = 0xc;
inline constexpr int runlock = 0xd;
}  // namespace fio

// File status codes.
inline constexpr int64_t kStatusOk = 0;
inline constexpr int64_t kStatusEOF = 10;
inline constexpr int64_t kStatusDuplicates = 22;
inline constexpr int64_t kStatusInvalidKey = 23;
inline constexpr int64_t kStatusLocked = 90;

// The same codes as items (picture "99") for programs to compare with. The
// end-of-file item is EOF_ because the C library owns the name EOF.
extern Number EOF_;
extern Number INVALIDKEY;
extern Number DUPLICATES;
extern Number LOCKED;

// A control block that holds no open file.
inline constexpr int64_t kNoHandle = -1;

// One per file, declared by the program. `name` holds the path ended by a
// zero byte; a name without one ends at its last non-blank character.
struct FileControlBlock {
  Number SIZE{"999999999999"};  // the file's size in bytes, set by open
  Number READLENGTH{"999999"};  // bytes of the last line read
  Number STATUS{"99"};          // outcome of the last operation
  uint8_t DELIMITER = c_LF;     // the file type code
  int64_t HANDLE = kNoHandle;   // the open file's handle
  Word name{255};

  FileControlBlock() = default;
  FileControlBlock(uint8_t type, std::string_view path);

  // The path as the system takes it.
  std::string path() const;
  // Stores `path` and its zero byte in the name.
  void setPath(std::string_view path);
  int64_t status() const { return STATUS.value(); }
  bool isOpen() const { return HANDLE != kNoHandle; }
};

// The one entry of the package. The operand that follows the control block
// depends on the code:
// - open: the open mode;
// - read, write, start, next, delete_, rlock, runlock: the record (line files
//   ignore it: a line is read into and written from w_RecordBuffer);
// - read of a directory: the Word that receives the entry's name;
// - filescopy: the destination, an open control block;
// - rename: the new name (a Word, ended by a zero byte or by its last
//   non-blank character);
// - close, remove, chdir: none (the path is the control block's name);
// - getcwd: the Word that receives the working directory.
void _FILEIO(int code, FileControlBlock& f);
void _FILEIO(int code, FileControlBlock& f, int64_t mode);
void _FILEIO(int code, FileControlBlock& f, Record& rec);
void _FILEIO(int code, FileControlBlock& f, Word& w);
void _FILEIO(int code, FileControlBlock& f, FileControlBlock& other);

// The record number of the next positioning by _SEEK.
extern int64_t w_RecordNo;
// Positions the open file at (w_RecordNo - 1) x size bytes from its start.
void _SEEK(FileControlBlock& f, int64_t size);

// Flushes the open file's data to the disk, so that a rename over an older
// file can follow safely. Not fatal: RETURN_CODE and the answer are 0, or the
// negated system error number. A control block opened as a directory syncs
// the directory itself (after a rename into it).
int64_t _FSYNC(FileControlBlock& f);

}  // namespace mq

#endif  // RUNTIME_FILES_FILES_H_
