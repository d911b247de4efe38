// The system-call routine of the runtime: every kernel call that the
// runtime's packages make goes through here, named by what it does rather
// than by a kernel call number, so that the packages above it stay free of
// the platform's headers and a port needs only this layer.
//
// Two forms: sys::call answers the call's result or the negated error number
// and leaves the decision to the caller (locks held by others, renames and
// removes whose outcome is reported); _CALLSYS makes every failure fatal
// through the runtime's system error ("System Error is " and the entry).
#ifndef RUNTIME_LINUX_CALLSYS_H_
#define RUNTIME_LINUX_CALLSYS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mq {
namespace sys {

enum class Call {
  open,                     // path, flags -> handle
  close,                    // fd
  read,                     // fd, buffer, count -> bytes read (0 at end of file)
  write,                    // fd, data, count -> bytes written
  seek,                     // fd, offset, whence -> new position
  size,                     // fd -> the open file's size in bytes
  truncate,                 // fd: cut the open file to 0 bytes
  accessMode,               // fd -> one of kRead, kWrite, kReadWrite
  lock,                     // fd, lock, offset, length (0 = to the end), without waiting
  sync,                     // fd: flush the file's data and metadata to the disk
  rename,                   // path, newPath
  renameNew,                // path, newPath: a rename that fails (EEXIST) where newPath is there
  exchange,                 // path, newPath: the two names trade their files at once (both there)
  link,                     // path, newPath: a second name for the same file
  unlink,                   // path
  chdir,                    // path
  getcwd,                   // buffer, count -> length of the path without its zero byte
  openDirectory,            // path -> handle of a directory listing
  readDirectory,            // fd, entry -> 1 with the next entry in *entry, 0 when none is left
  closeDirectory,           // fd
  pipe,                     // handles: a new pipe, read end in handles[0], write end in handles[1]
  spawn,                    // path, argv, envp, handles -> process id of the started child
  waitChild,                // fd = process id, length = milliseconds (-1 no limit) -> how it ended
  kill,                     // fd = process id: ends the child at once
  random,                   // buffer, count -> bytes filled from the kernel's random source
  processId,                // -> this process's id
  userId,                   // -> the user this process acts for (its effective user id)
  userName,                 // fd = a user id, buffer, count -> length of the user's login name
                            // (no zero byte); fails (ENOENT) for a user id without a name
  keepOnPastFileSizeLimit,  // a write past the process's file-size limit fails ("File too
                            // large") instead of ending the process
  mapMemory,                // count -> address of `count` new bytes that read as zeros, each page
                            // taken from the system only once it is touched
  unmapMemory,  // buffer, count: gives back bytes that mapMemory mapped (or a part of them)
  largePages,   // buffer, count: mapped bytes best held in the system's large pages;
                // a system without them leaves the bytes as they are

  // Files that are replaced whole: their kind, mode and size, whether this
  // process may write them, where a link leads, and the lock of a folder.
  fileStatus,  // fd, or path (links followed, none with kNoFollow) -> 0, *status filled
  setMode,     // fd, length = permission bits (rwxrwxrwx and the three above them)
  mayWrite,    // path -> 0 when this process may write the file there, else the refusal
  readLink,    // path, buffer, count -> length of what the link holds (no zero byte)
  lockFolder,  // fd = a folder's lock file, open for reading and writing; flags =
               // kLockExclusive or kUnlock, length = milliseconds to wait (no limit when
               // negative) -> 0; timedOut once the wait ran out. The lock belongs to the handle.
  makeFolder,  // path, length = permission bits (before the file-creation mask) -> 0; fails
               // when anything has that name already

  // Sockets, folders of served documents and the terminal: the HTTP server,
  // its datagrams and the console. Waits given in `length` are milliseconds,
  // no limit when negative; a wait whose time ran out fails (timedOut).
  listenTcp,         // address, port -> handle of a TCP socket listening there
  localPort,         // fd -> the port the socket is bound to
  acceptConnection,  // fd = listening handle -> handle of the next connection
  setTimeouts,       // fd, length: each later receive and send on it gives up after that
  receive,           // fd, buffer, count, flags (kDontWait) -> bytes, 0 once the peer closed
  sendAll,           // fd, data, count -> count sent; fewer, or fails, if the peer went away
  endSending,        // fd: the connection sends no more; receiving goes on
  udpSend,           // address, port, data, count -> bytes sent as one datagram
  udpReceive,        // address, port, buffer, count, length -> bytes of one datagram there
  waitReadable,      // fd, length -> 1 once the handle has input, its end or an error
  openFolder,        // path -> handle of the folder, for naming entries in it
  openFolderIn,      // fd = folder, path = a name in it -> its handle; no link followed
  openFileIn,        // fd = folder, path = a name in it -> read handle; no link, no wait
  fileKind,          // fd = folder, path = a name in it (no link followed), or path nullptr
                     // for the open handle fd itself -> kRegularFile, kFolder or kOtherKind
  terminalRawMode,   // fd, mode: keys at once, unechoed, no signals; the old mode in *mode
                     // (fails and changes nothing when fd is no terminal)
  terminalRestore,   // fd, mode: the terminal back in the mode terminalRawMode saved
  terminalSize,      // fd -> the terminal's character cells, rows times columns
};

// Open flags, the platform's own values kept out of sight.
inline constexpr int kRead = 0;
inline constexpr int kWrite = 1;
inline constexpr int kReadWrite = 2;
inline constexpr int kCreate = 0x10;
inline constexpr int kTruncate = 0x20;
inline constexpr int kAppend = 0x40;
inline constexpr int kExclusive = 0x80;  // with kCreate: fail when the file exists already
inline constexpr int kNoWait = 0x100;    // never wait on a pipe or device, nor make it our terminal
inline constexpr int kPrivate = 0x200;   // with kCreate: rw------- whatever the file-creation mask
inline constexpr int kNoLinks = 0x400;   // fail (ELOOP) where the path's last name is a link

// fileStatus: look at a link itself rather than at what it leads to.
inline constexpr int kNoFollow = 1;

// Seek origins.
inline constexpr int kFromStart = 0;
inline constexpr int kFromCurrent = 1;
inline constexpr int kFromEnd = 2;

// Lock kinds: shared (for a handle open for reading), exclusive, or release.
inline constexpr int kLockShared = 0;
inline constexpr int kLockExclusive = 1;
inline constexpr int kUnlock = 2;

// The standard handles of a spawned child: each of handles[0..2] is a handle
// of the caller to put there, or one of these.
inline constexpr int kInheritHandle = -1;  // the caller's own standard handle
inline constexpr int kNullHandle = -2;     // the null device

// How a waited-for child ended: its exit status 0 to 255, or kEndedBySignal
// plus the signal's number. A wait whose time ran out fails (timedOut) and
// leaves the child running.
inline constexpr int64_t kEndedBySignal = 256;

// Receive flag: answer at once (wouldWait) rather than wait for input.
inline constexpr int kDontWait = 1;

// What fileKind finds.
inline constexpr int64_t kOtherKind = 0;
inline constexpr int64_t kRegularFile = 1;
inline constexpr int64_t kFolder = 2;
inline constexpr int64_t kLink = 3;  // fileStatus with kNoFollow only

// What fileStatus finds.
struct FileStatus {
  int64_t kind = kOtherKind;  // kRegularFile, kFolder, kLink or kOtherKind
  uint32_t mode = 0;          // permission bits
  int64_t size = 0;           // bytes
  int64_t owner = 0;          // the owner's user id
  int64_t links = 1;          // the names the file has (hard links)
  // The disk and the number on it: together they name the file, whatever
  // path reaches it.
  uint64_t device = 0;
  uint64_t inode = 0;
};

// A terminal's mode as terminalRawMode saves it; only the layer reads it.
struct TerminalMode {
  alignas(8) unsigned char bytes[64];
};

// One entry of a directory listing.
struct DirEntry {
  char name[256];
  size_t nameLength;
  int type;  // as the kernel gives it: 4 a directory, 8 a regular file
};

// The operands of one call; each call reads only the ones its line above names.
struct Args {
  int64_t fd = -1;
  const char* path = nullptr;
  const char* newPath = nullptr;
  void* buffer = nullptr;
  const void* data = nullptr;
  size_t count = 0;
  int64_t offset = 0;
  int64_t length = 0;
  int flags = 0;  // open flags, seek origin, or lock kind
  DirEntry* entry = nullptr;
  const char* const* argv = nullptr;  // spawn: the arguments, ended by nullptr
  const char* const* envp = nullptr;  // spawn: the whole environment, ended by nullptr
  int* handles = nullptr;             // pipe: two handles out; spawn: three handles in
  uint32_t address = 0;               // IPv4 address as a number: 127.0.0.1 is 0x7F000001
  uint16_t port = 0;                  // TCP or UDP port
  TerminalMode* mode = nullptr;       // terminalRawMode, terminalRestore
  FileStatus* status = nullptr;       // fileStatus
};

// Performs the call: its result, or the negated error number when it failed.
// Interrupted calls are repeated.
int64_t call(Call c, const Args& a);

// True for the failure of a lock that another holder has.
bool lockHeldElsewhere(int64_t result);

// True for the failure of a wait whose time ran out.
bool timedOut(int64_t result);

// True for the failure of an accept whose connection went away before it
// was taken, or that found none waiting: the caller waits for the next one.
bool connectionGone(int64_t result);

// True for the failure of a read or receive that would have had to wait.
bool wouldWait(int64_t result);

// True for the failure of an open or status of a file that is not there.
bool notThere(int64_t result);

// The system's reason for a failed call ("No space left on device").
std::string reasonOf(int64_t result);

// What a failed call on a file tells its user: the operation, the file and
// the system's reason, as in "cannot write ./B02_2025.CSV: No space left on
// device".
std::string failureText(std::string_view operation, std::string_view path, int64_t result);

}  // namespace sys

// Performs the call; a failure ends the program with the system's error text.
int64_t _CALLSYS(sys::Call c, const sys::Args& a);

}  // namespace mq

#endif  // RUNTIME_LINUX_CALLSYS_H_
