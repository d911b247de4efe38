// Linux form of the system-call routine, written over the C library's thin
// system-call wrappers.
#include "runtime/linux/callsys.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <map>
#include <vector>

#include "runtime/common/common.h"

namespace mq {
namespace sys {

namespace {

// A directory listing in progress: the block of entries last read from the
// kernel and the position of the next entry in it.
struct DirectoryFrame {
  std::vector<char> block = std::vector<char>(4096);
  size_t used = 0;
  size_t next = 0;
};

std::map<int64_t, DirectoryFrame>& frames() {
  static std::map<int64_t, DirectoryFrame> open;
  return open;
}

int openFlags(int flags) {
  int f = O_CLOEXEC;
  switch (flags & 3) {
    case kRead:
      f |= O_RDONLY;
      break;
    case kWrite:
      f |= O_WRONLY;
      break;
    default:
      f |= O_RDWR;
      break;
  }
  if (flags & kCreate) f |= O_CREAT;
  if (flags & kTruncate) f |= O_TRUNC;
  if (flags & kAppend) f |= O_APPEND;
  if (flags & kExclusive) f |= O_EXCL;
  if (flags & kNoWait) f |= O_NONBLOCK | O_NOCTTY;
  if (flags & kNoLinks) f |= O_NOFOLLOW;
  return f;
}

int whence(int origin) {
  switch (origin) {
    case kFromCurrent:
      return SEEK_CUR;
    case kFromEnd:
      return SEEK_END;
    default:
      return SEEK_SET;
  }
}

int64_t result(int64_t r) {
  return r < 0 ? -static_cast<int64_t>(errno) : r;
}

int64_t lockRange(const Args& a) {
  struct flock fl;
  std::memset(&fl, 0, sizeof fl);
  fl.l_type = a.flags == kUnlock ? F_UNLCK : a.flags == kLockShared ? F_RDLCK : F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = a.offset;
  fl.l_len = a.length;
  // Locks of the open file description: they belong to this handle alone,
  // so closing another handle of the same file does not release them.
  return result(::fcntl(static_cast<int>(a.fd), F_OFD_SETLK, &fl));
}

int64_t readDirectory(const Args& a) {
  auto it = frames().find(a.fd);
  if (it == frames().end()) return -EBADF;
  DirectoryFrame& f = it->second;
  if (f.next >= f.used) {
    ssize_t n;
    do {
      n = ::getdents64(static_cast<int>(a.fd), f.block.data(), f.block.size());
    } while (n < 0 && errno == EINTR);
    if (n < 0) return -errno;
    f.used = static_cast<size_t>(n);
    f.next = 0;
    if (n == 0) return 0;
  }
  const char* rec = f.block.data() + f.next;
  struct dirent64 d;
  std::memcpy(&d, rec, std::min(sizeof d, f.used - f.next));
  f.next += d.d_reclen;
  const char* name = rec + offsetof(struct dirent64, d_name);
  size_t len = strnlen(name, sizeof a.entry->name - 1);
  std::memcpy(a.entry->name, name, len);
  a.entry->name[len] = '\0';
  a.entry->nameLength = len;
  a.entry->type = d.d_type;
  return 1;
}

// posix_spawn with the child's three standard handles set up as asked and
// every other handle closed: the child inherits nothing else of the caller.
int64_t spawn(const Args& a) {
  posix_spawn_file_actions_t actions;
  if (int e = posix_spawn_file_actions_init(&actions); e != 0) return -e;
  int e = 0;
  for (int target = 0; target < 3 && e == 0; ++target) {
    const int h = a.handles != nullptr ? a.handles[target] : kInheritHandle;
    if (h == kNullHandle) {
      e = posix_spawn_file_actions_addopen(&actions, target, "/dev/null",
                                           target == 0 ? O_RDONLY : O_WRONLY, 0);
    } else if (h >= 0) {
      e = posix_spawn_file_actions_adddup2(&actions, h, target);
    }
  }
  if (e == 0) e = posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t pid = 0;
  if (e == 0) {
    e = posix_spawn(&pid, a.path, &actions, nullptr, const_cast<char* const*>(a.argv),
                    const_cast<char* const*>(a.envp));
  }
  posix_spawn_file_actions_destroy(&actions);
  return e != 0 ? -e : pid;
}

int64_t endedAs(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return kEndedBySignal + WTERMSIG(status);
  return kEndedBySignal;
}

int64_t reap(pid_t pid, int options) {
  int status = 0;
  pid_t r;
  do {
    r = ::waitpid(pid, &status, options);
  } while (r < 0 && errno == EINTR);
  if (r < 0) return -errno;
  if (r == 0) return -ETIMEDOUT;
  return endedAs(status);
}

// Waits for the child's end for at most `ms` milliseconds (no limit when
// negative). The wait sleeps on a handle of the process where the kernel
// has one, and otherwise looks again every few milliseconds.
int64_t waitChild(const Args& a) {
  const pid_t pid = static_cast<pid_t>(a.fd);
  if (pid <= 0) return -ECHILD;
  if (a.length < 0) return reap(pid, 0);
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (pidfd >= 0) {
    struct pollfd p = {pidfd, POLLIN, 0};
    int r;
    do {
      r = ::poll(&p, 1, static_cast<int>(std::min<int64_t>(a.length, 1 << 30)));
    } while (r < 0 && errno == EINTR);
    ::close(pidfd);
    if (r == 0) return -ETIMEDOUT;
    return reap(pid, 0);
  }
  if (errno != ENOSYS) return -errno;
  for (int64_t waited = 0;; waited += 5) {
    int64_t r = reap(pid, WNOHANG);
    if (r != -ETIMEDOUT || waited >= a.length) return r;
    struct timespec pause = {0, 5 * 1000 * 1000};
    ::nanosleep(&pause, nullptr);
  }
}

int64_t fillRandom(const Args& a) {
  ssize_t n;
  do {
    n = ::getrandom(a.buffer, a.count, 0);
  } while (n < 0 && errno == EINTR);
  return result(n);
}

// Sockets, folders of served documents and the terminal.

sockaddr_in socketAddress(uint32_t address, uint16_t port) {
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(port);
  sa.sin_addr.s_addr = htonl(address);
  return sa;
}

// Closes the socket of a step that failed and answers that step's error.
int64_t failClosing(int fd) {
  const int err = errno;
  ::close(fd);
  return -err;
}

int64_t listenTcp(const Args& a) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -errno;
  int on = 1;
  // A server started again at once must not find its port still taken by
  // the connections of its last run.
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in sa = socketAddress(a.address, a.port);
  // The queue of waiting connections is as long as the kernel allows.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 ||
      ::listen(fd, 100000000) != 0) {
    return failClosing(fd);
  }
  return fd;
}

int64_t localPort(int fd) {
  sockaddr_in sa{};
  socklen_t len = sizeof sa;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0) return -errno;
  return ntohs(sa.sin_port);
}

int64_t setTimeouts(int fd, int64_t ms) {
  if (ms < 0) return -EINVAL;
  timeval tv{};
  tv.tv_sec = static_cast<time_t>(ms / 1000);
  tv.tv_usec = static_cast<suseconds_t>((ms % 1000) * 1000);
  if (::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) != 0 ||
      ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv) != 0) {
    return -errno;
  }
  return 0;
}

// Sends until all is gone. An interrupted send goes on where it stopped
// rather than starting again, so no byte goes out twice.
int64_t sendAll(int fd, const Args& a) {
  const char* data = static_cast<const char*>(a.data);
  size_t left = a.count;
  while (left > 0) {
    const ssize_t sent = ::send(fd, data, left, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0) return -errno;
    if (sent == 0) break;
    data += sent;
    left -= static_cast<size_t>(sent);
  }
  return static_cast<int64_t>(a.count - left);
}

// Waits at most `ms` milliseconds (no limit when negative) for `fd` to have
// something to read. A signal does not stretch the wait past its end.
int64_t waitReadable(int fd, int64_t ms) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(std::max<int64_t>(ms, 0));
  for (;;) {
    int timeout = -1;
    if (ms >= 0) {
      const int64_t left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
      timeout = static_cast<int>(std::clamp<int64_t>(left, 0, 1 << 30));
    }
    struct pollfd p = {fd, POLLIN, 0};
    const int r = ::poll(&p, 1, timeout);
    if (r > 0) return 1;
    if (r == 0) return -ETIMEDOUT;
    if (errno != EINTR) return -errno;
  }
}

int64_t udpSend(const Args& a) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -errno;
  sockaddr_in sa = socketAddress(a.address, a.port);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) return failClosing(fd);
  ssize_t sent;
  do {
    sent = ::send(fd, a.data, a.count, MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  if (sent < 0) return failClosing(fd);
  ::close(fd);
  return sent;
}

int64_t udpReceive(const Args& a) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -errno;
  sockaddr_in sa = socketAddress(a.address, a.port);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) return failClosing(fd);
  if (a.length >= 0) {
    const int64_t ready = waitReadable(fd, a.length);
    if (ready < 0) {
      ::close(fd);
      return ready;
    }
  }
  ssize_t got;
  do {
    got = ::recv(fd, a.buffer, a.count, 0);
  } while (got < 0 && errno == EINTR);
  if (got < 0) return failClosing(fd);
  ::close(fd);
  return got;
}

int64_t fileKind(int fd, const char* path) {
  struct stat st;
  const int r = path == nullptr ? ::fstat(fd, &st) : ::fstatat(fd, path, &st, AT_SYMLINK_NOFOLLOW);
  if (r != 0) return -errno;
  if (S_ISREG(st.st_mode)) return kRegularFile;
  if (S_ISDIR(st.st_mode)) return kFolder;
  return kOtherKind;
}

int64_t fileStatus(const Args& a) {
  if (a.status == nullptr) return -EFAULT;
  struct stat st;
  int r;
  if (a.path == nullptr) {
    r = ::fstat(static_cast<int>(a.fd), &st);
  } else if (a.flags & kNoFollow) {
    r = ::lstat(a.path, &st);
  } else {
    r = ::stat(a.path, &st);
  }
  if (r != 0) return -errno;
  FileStatus& out = *a.status;
  out.kind = S_ISREG(st.st_mode)   ? kRegularFile
             : S_ISDIR(st.st_mode) ? kFolder
             : S_ISLNK(st.st_mode) ? kLink
                                   : kOtherKind;
  out.mode = static_cast<uint32_t>(st.st_mode & 07777);
  out.size = st.st_size;
  out.owner = st.st_uid;
  out.links = static_cast<int64_t>(st.st_nlink);
  out.device = st.st_dev;
  out.inode = st.st_ino;
  return 0;
}

// The lock of a folder: a write lock on the whole of the folder's lock file,
// of the open file description, so that it belongs to the handle alone
// (closing another handle of the file does not release it). A write lock
// needs a handle open for writing: a user who may only read the file cannot
// take it, nor any lock that keeps it from being taken. Asked without
// waiting and asked again every few milliseconds until the time is up: the
// kernel's own wait has no limit.
int64_t lockFolder(const Args& a) {
  struct flock fl;
  std::memset(&fl, 0, sizeof fl);
  fl.l_type = a.flags == kUnlock ? F_UNLCK : F_WRLCK;
  fl.l_whence = SEEK_SET;
  const int fd = static_cast<int>(a.fd);
  if (a.flags == kUnlock) return result(::fcntl(fd, F_OFD_SETLK, &fl));
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end =
      Clock::now() + std::chrono::milliseconds(std::max<int64_t>(a.length, 0));
  for (;;) {
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return 0;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EACCES) return -errno;
    if (a.length >= 0 && Clock::now() >= end) return -ETIMEDOUT;
    struct timespec pause = {0, 5 * 1000 * 1000};
    ::nanosleep(&pause, nullptr);
  }
}

// A rename that never replaces a file. Where the file system has no such
// rename, a second name made for the file (which fails where the name is
// taken) and the first name removed do the same.
int64_t renameNew(const Args& a) {
  if (::renameat2(AT_FDCWD, a.path, AT_FDCWD, a.newPath, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -errno;
  if (::link(a.path, a.newPath) != 0) return -errno;
  return result(::unlink(a.path));
}

// The name of a user as the system's list of users gives it (read here
// rather than through the name service, which a program linked statically
// cannot load).
int64_t userName(const Args& a) {
  if (a.buffer == nullptr) return -EFAULT;
  const int fd = ::open("/etc/passwd", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -errno;
  std::string list;
  char block[4096];
  ssize_t n;
  while (list.size() < (size_t{1} << 22) && (n = ::read(fd, block, sizeof block)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    list.append(block, static_cast<size_t>(n));
  }
  ::close(fd);
  const std::string id = std::to_string(a.fd);
  // name:password:id:...
  for (size_t at = 0; at < list.size();) {
    const size_t end = std::min(list.find('\n', at), list.size());
    const std::string_view line(list.data() + at, end - at);
    at = end + 1;
    const size_t first = line.find(':');
    const size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
    if (second == std::string_view::npos || first == 0) continue;
    const size_t third = line.find(':', second + 1);
    if (line.substr(second + 1, third - second - 1) != id) continue;
    const size_t length = std::min(first, a.count);
    std::memcpy(a.buffer, line.data(), length);
    return static_cast<int64_t>(length);
  }
  return -ENOENT;
}

static_assert(sizeof(termios) <= sizeof(TerminalMode), "TerminalMode must hold a termios");

int64_t terminalRawMode(int fd, TerminalMode* saved) {
  if (saved == nullptr) return -EFAULT;
  termios mode{};
  if (::tcgetattr(fd, &mode) != 0) return -errno;
  termios raw = mode;
  raw.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_iflag &= ~(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (::tcsetattr(fd, TCSANOW, &raw) != 0) return -errno;
  std::memcpy(saved->bytes, &mode, sizeof mode);
  return 0;
}

int64_t terminalRestore(int fd, const TerminalMode* saved) {
  if (saved == nullptr) return -EFAULT;
  termios mode;
  std::memcpy(&mode, saved->bytes, sizeof mode);
  return result(::tcsetattr(fd, TCSANOW, &mode));
}

int64_t terminalSize(int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0) return -errno;
  return static_cast<int64_t>(size.ws_row) * size.ws_col;
}

int64_t once(Call c, const Args& a) {
  const int fd = static_cast<int>(a.fd);
  switch (c) {
    case Call::open:
      // rw-rw-rw- less the process's file-creation mask, or rw------- for a
      // file that is to take another file's mode before anything is in it.
      return result(::open(a.path, openFlags(a.flags), (a.flags & kPrivate) ? 0600 : 0666));
    case Call::close:
      return result(::close(fd));
    case Call::read:
      return result(::read(fd, a.buffer, a.count));
    case Call::write:
      return result(::write(fd, a.data, a.count));
    case Call::seek:
      return result(::lseek(fd, a.offset, whence(a.flags)));
    case Call::size: {
      struct stat st;
      if (::fstat(fd, &st) < 0) return -errno;
      return st.st_size;
    }
    case Call::truncate:
      return result(::ftruncate(fd, 0));
    case Call::accessMode: {
      int fl = ::fcntl(fd, F_GETFL);
      if (fl < 0) return -errno;
      switch (fl & O_ACCMODE) {
        case O_RDONLY:
          return kRead;
        case O_WRONLY:
          return kWrite;
        default:
          return kReadWrite;
      }
    }
    case Call::lock:
      return lockRange(a);
    case Call::sync:
      return result(::fsync(fd));
    case Call::rename:
      return result(::rename(a.path, a.newPath));
    case Call::renameNew:
      return renameNew(a);
    case Call::exchange:
      return result(::renameat2(AT_FDCWD, a.path, AT_FDCWD, a.newPath, RENAME_EXCHANGE));
    case Call::link:
      return result(::link(a.path, a.newPath));
    case Call::unlink:
      return result(::unlink(a.path));
    case Call::chdir:
      return result(::chdir(a.path));
    case Call::getcwd:
      if (::getcwd(static_cast<char*>(a.buffer), a.count) == nullptr) return -errno;
      return static_cast<int64_t>(std::strlen(static_cast<char*>(a.buffer)));
    case Call::openDirectory: {
      int64_t d = result(::open(a.path, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      if (d >= 0) frames()[d] = DirectoryFrame();
      return d;
    }
    case Call::readDirectory:
      return readDirectory(a);
    case Call::closeDirectory:
      frames().erase(a.fd);
      return result(::close(fd));
    case Call::pipe:
      return result(::pipe2(a.handles, O_CLOEXEC));
    case Call::spawn:
      return spawn(a);
    case Call::waitChild:
      return waitChild(a);
    case Call::kill:
      return a.fd <= 0 ? -ESRCH : result(::kill(static_cast<pid_t>(a.fd), SIGKILL));
    case Call::random:
      return fillRandom(a);
    case Call::processId:
      return ::getpid();
    case Call::userId:
      return ::geteuid();
    case Call::userName:
      return userName(a);
    case Call::keepOnPastFileSizeLimit:
      return ::signal(SIGXFSZ, SIG_IGN) == SIG_ERR ? -errno : 0;
    case Call::mapMemory: {
      void* at =
          ::mmap(nullptr, a.count, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (at == MAP_FAILED) return -errno;
      return static_cast<int64_t>(reinterpret_cast<uintptr_t>(at));
    }
    case Call::unmapMemory:
      return result(::munmap(a.buffer, a.count));
    case Call::largePages:
      return result(::madvise(a.buffer, a.count, MADV_HUGEPAGE));

    case Call::fileStatus:
      return fileStatus(a);
    case Call::setMode:
      return result(::fchmod(fd, static_cast<mode_t>(a.length & 07777)));
    case Call::mayWrite:
      return result(::faccessat(AT_FDCWD, a.path, W_OK, AT_EACCESS));
    case Call::readLink:
      if (a.buffer == nullptr) return -EFAULT;
      return result(::readlink(a.path, static_cast<char*>(a.buffer), a.count));
    case Call::lockFolder:
      return lockFolder(a);
    case Call::makeFolder:
      return result(::mkdir(a.path, static_cast<mode_t>(a.length & 07777)));

    case Call::listenTcp:
      return listenTcp(a);
    case Call::localPort:
      return localPort(fd);
    case Call::acceptConnection:
      return result(::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC));
    case Call::setTimeouts:
      return setTimeouts(fd, a.length);
    case Call::receive:
      return result(::recv(fd, a.buffer, a.count, (a.flags & kDontWait) ? MSG_DONTWAIT : 0));
    case Call::sendAll:
      return sendAll(fd, a);
    case Call::endSending:
      return result(::shutdown(fd, SHUT_WR));
    case Call::udpSend:
      return udpSend(a);
    case Call::udpReceive:
      return udpReceive(a);
    case Call::waitReadable:
      return waitReadable(fd, a.length);
    case Call::openFolder:
      return result(::open(a.path, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    case Call::openFolderIn:
      return result(::openat(fd, a.path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    case Call::openFileIn:
      // Not waiting keeps a pipe or device in the folder from holding the
      // caller up; the caller refuses it by its kind anyway.
      return result(
          ::openat(fd, a.path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    case Call::fileKind:
      return fileKind(fd, a.path);
    case Call::terminalRawMode:
      return terminalRawMode(fd, a.mode);
    case Call::terminalRestore:
      return terminalRestore(fd, a.mode);
    case Call::terminalSize:
      return terminalSize(fd);
  }
  return -ENOSYS;
}

}  // namespace

int64_t call(Call c, const Args& a) {
  int64_t r;
  do {
    errno = 0;
    r = once(c, a);
  } while (r == -EINTR && c != Call::close);
  return r;
}

bool lockHeldElsewhere(int64_t result) {
  return result == -EAGAIN || result == -EACCES;
}

bool timedOut(int64_t result) {
  return result == -ETIMEDOUT;
}

bool connectionGone(int64_t result) {
  return result == -ECONNABORTED || result == -EAGAIN || result == -EWOULDBLOCK;
}

bool wouldWait(int64_t result) {
  return result == -EAGAIN || result == -EWOULDBLOCK;
}

bool notThere(int64_t result) {
  return result == -ENOENT;
}

std::string reasonOf(int64_t result) {
  return std::strerror(result < 0 ? static_cast<int>(-result) : EIO);
}

std::string failureText(std::string_view operation, std::string_view path, int64_t result) {
  std::string text = "cannot ";
  text.append(operation);
  text += ' ';
  text.append(path);
  text += ": ";
  text += reasonOf(result);
  return text;
}

}  // namespace sys

int64_t _CALLSYS(sys::Call c, const sys::Args& a) {
  int64_t r = sys::call(c, a);
  if (r < 0) _SYSERROR_SYSTEM(static_cast<int>(-r));
  return r;
}

}  // namespace mq
