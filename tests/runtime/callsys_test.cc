// The system-call routine's sockets, served-folder opens, waits and terminal
// modes, called directly: failures answer the negated error number, bounded
// waits end, links and special files are not followed or waited on, and a
// terminal comes back exactly as it was.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "runtime/linux/callsys.h"
#include "tests/runtime/files_testing.h"

namespace mq {
namespace {

using mq::testing::TempDir;
using mq::testing::writeBytes;

constexpr uint32_t kLoopback = 0x7F000001;

// All calls go through `sys::call`, which answers a result of zero or more, or a negated error
// number.
int64_t sysCall(sys::Call c, sys::Args a) {
  return sys::call(c, a);
}

// Only the handle is set; every other argument keeps its default.
sys::Args onHandle(int64_t fd) {
  sys::Args a;
  a.fd = fd;
  return a;
}

// The wait in milliseconds is carried in `length`: 0 answers at once, and -1 waits without a
// limit.
sys::Args waitOn(int64_t fd, int64_t ms) {
  sys::Args a;
  a.fd = fd;
  a.length = ms;
  return a;
}

// A plain client connection to 127.0.0.1:port, made without the layer.
int connectTo(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(static_cast<uint16_t>(port));
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Answers -1 when the connection is refused, which the tests then check for.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// A server socket from the layer on a port of the kernel's choosing, and one
// accepted connection to it with the client's end.
struct Connection {
  // A handle stays -1 until its call has succeeded, so the destructor closes only the handles that
  // were opened.
  int64_t listener = -1;
  int64_t server = -1;
  int client = -1;

  // Port 0 lets the kernel choose a port, which `localPort` then reads back. The client connects
  // before the accept, so the accept finds a connection already waiting.
  Connection() {
    sys::Args a;
    a.address = kLoopback;
    a.port = 0;
    listener = sysCall(sys::Call::listenTcp, a);
    const int64_t port = sysCall(sys::Call::localPort, onHandle(listener));
    client = connectTo(static_cast<int>(port));
    server = sysCall(sys::Call::acceptConnection, onHandle(listener));
  }
  ~Connection() {
    if (client >= 0) ::close(client);
    if (server >= 0) ::close(static_cast<int>(server));
    if (listener >= 0) ::close(static_cast<int>(listener));
  }
};

TEST(SysSockets, ListenAcceptSendAndReceiveOnLoopback) {
  Connection c;
  ASSERT_GE(c.listener, 0);
  ASSERT_GE(c.client, 0);
  ASSERT_GE(c.server, 0);

  // More than a socket buffer holds: sendAll goes on until all is gone.
  std::string sent(1 << 21, '\0');
  // A varied byte pattern, so that lost, repeated or reordered bytes change what arrives.
  for (size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<char>(i * 7 + i / 251);
  std::string got;
  // The reader drains the client's end while `sendAll` runs; otherwise the send would fill the
  // socket buffers and never finish.
  std::thread reader([&] {
    char buf[65536];
    for (ssize_t n; (n = ::recv(c.client, buf, sizeof buf, 0)) > 0;) got.append(buf, n);
  });
  sys::Args a = onHandle(c.server);
  a.data = sent.data();
  a.count = sent.size();
  EXPECT_EQ(sysCall(sys::Call::sendAll, a), static_cast<int64_t>(sent.size()));
  // After endSending the client sees the end, and can still send to us.
  EXPECT_EQ(sysCall(sys::Call::endSending, onHandle(c.server)), 0);
  // The reader stops only when it sees the end of the stream, so it can be joined only after
  // `endSending`.
  reader.join();
  EXPECT_TRUE(got == sent);

  ASSERT_EQ(::send(c.client, "late", 4, 0), 4);
  char buf[16] = {};
  sys::Args r = onHandle(c.server);
  r.buffer = buf;
  r.count = sizeof buf;
  EXPECT_EQ(sysCall(sys::Call::receive, r), 4);
  EXPECT_EQ(std::string(buf, 4), "late");

  // Nothing waiting: kDontWait answers at once; a closed peer reads as 0.
  r.flags = sys::kDontWait;
  // With `kDontWait` and nothing to read, the answer is the would-wait result rather than a wait.
  EXPECT_TRUE(sys::wouldWait(sysCall(sys::Call::receive, r)));
  ::close(c.client);
  c.client = -1;
  r.flags = 0;
  // Once the client has closed, a blocking receive answers 0 bytes.
  EXPECT_EQ(sysCall(sys::Call::receive, r), 0);
}

TEST(SysSockets, SignalsNeitherCutNorRepeatASend) {
  Connection c;
  ASSERT_GE(c.server, 0);
  // A handler without restart, so that a blocked send is interrupted.
  struct sigaction nudge {};
  struct sigaction old {};
  // `sa_flags` stays zero, so the handler is installed without SA_RESTART; the lambda has no
  // captures, so it converts to a plain function pointer.
  nudge.sa_handler = [](int) {};
  sigemptyset(&nudge.sa_mask);
  ASSERT_EQ(::sigaction(SIGUSR1, &nudge, &old), 0);

  std::string sent(1 << 22, '\0');
  for (size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<char>(i % 253);
  std::string got;
  std::thread reader([&] {
    char buf[4096];
    // The short sleep keeps the reader slower than the sender, so the send blocks often and the
    // signals interrupt it in the middle.
    for (ssize_t n; (n = ::recv(c.client, buf, sizeof buf, 0)) > 0;) {
      got.append(buf, n);
      ::usleep(50);
    }
  });
  std::atomic<bool> done = false;
  // The signal is aimed at this thread, the one that will be inside `sendAll`, not at whichever
  // thread the process picks.
  const pthread_t sender = ::pthread_self();
  std::thread nudger([&] {
    while (!done) {
      ::pthread_kill(sender, SIGUSR1);
      ::usleep(1000);
    }
  });
  sys::Args a = onHandle(c.server);
  a.data = sent.data();
  a.count = sent.size();
  const int64_t r = sysCall(sys::Call::sendAll, a);
  // `done` is set before the join, or the nudger would keep signalling forever.
  done = true;
  nudger.join();
  sysCall(sys::Call::endSending, onHandle(c.server));
  reader.join();
  ::sigaction(SIGUSR1, &old, nullptr);
  EXPECT_EQ(r, static_cast<int64_t>(sent.size()));
  // The size and content both match only if no interrupted part was dropped or sent twice.
  EXPECT_EQ(got.size(), sent.size());
  EXPECT_TRUE(got == sent);
}

TEST(SysSockets, ReceiveTimeoutBoundsAQuietClient) {
  Connection c;
  ASSERT_GE(c.server, 0);
  sys::Args t = waitOn(c.server, 50);
  // A 50 ms receive timeout on the server socket; the quiet client sends nothing, so the receive
  // ends with the would-wait result instead of blocking.
  EXPECT_EQ(sysCall(sys::Call::setTimeouts, t), 0);
  char buf[8];
  sys::Args r = onHandle(c.server);
  r.buffer = buf;
  r.count = sizeof buf;
  EXPECT_TRUE(sys::wouldWait(sysCall(sys::Call::receive, r)));
  // A negative timeout is refused with -EINVAL.
  EXPECT_EQ(sysCall(sys::Call::setTimeouts, waitOn(c.server, -1)), -EINVAL);
}

TEST(SysSockets, SendingToAClosedPeerFailsWithoutEndingTheProcess) {
  Connection c;
  ASSERT_GE(c.server, 0);
  // Closing with unread input makes the kernel reset the connection.
  ASSERT_EQ(::send(static_cast<int>(c.server), "x", 1, 0), 1);
  ::close(c.client);
  c.client = -1;
  std::string block(1 << 16, 'z');
  sys::Args a = onHandle(c.server);
  a.data = block.data();
  a.count = block.size();
  int64_t r = 0;
  // The first sends may still go into buffers before the reset is seen, so up to 50 are tried and
  // the loop stops at the first failure. Getting past the loop shows the process did not die from
  // SIGPIPE.
  for (int i = 0; i < 50 && r >= 0; ++i) r = sysCall(sys::Call::sendAll, a);
  EXPECT_TRUE(r == -EPIPE || r == -ECONNRESET) << r;
}

TEST(SysSockets, FailuresAnswerTheNegatedErrorNumber) {
  Connection c;
  ASSERT_GE(c.listener, 0);
  sys::Args taken;
  taken.address = kLoopback;
  // The port the fixture's listener already holds, so a second listen on it is refused.
  taken.port = static_cast<uint16_t>(sysCall(sys::Call::localPort, onHandle(c.listener)));
  EXPECT_EQ(sysCall(sys::Call::listenTcp, taken), -EADDRINUSE);

  // 192.0.2.1 is reserved for documentation and is no address of this host.
  sys::Args foreign;
  foreign.address = 0xC0000201;
  EXPECT_EQ(sysCall(sys::Call::listenTcp, foreign), -EADDRNOTAVAIL);
  EXPECT_EQ(sysCall(sys::Call::udpReceive, foreign), -EADDRNOTAVAIL);

  // Duplicating a handle and closing the copy gives a number that no open handle uses.
  const int closed = ::dup(0);
  ::close(closed);
  EXPECT_EQ(sysCall(sys::Call::localPort, onHandle(closed)), -EBADF);
  EXPECT_EQ(sysCall(sys::Call::acceptConnection, onHandle(closed)), -EBADF);
  EXPECT_EQ(sysCall(sys::Call::endSending, onHandle(closed)), -EBADF);
}

// A UDP port that is free now: bound by the kernel's choice and let go.
uint16_t freeUdpPort() {
  // Binding to port 0 lets the kernel pick a free port; `getsockname` reads it back before the
  // socket is closed.
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
  socklen_t len = sizeof sa;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
  ::close(fd);
  return ntohs(sa.sin_port);
}

TEST(SysDatagrams, ReceiveTimesOutAndLetsThePortGo) {
  sys::Args a;
  a.address = kLoopback;
  a.port = freeUdpPort();
  char buf[8];
  a.buffer = buf;
  a.count = sizeof buf;
  // A receive that waits 30 ms for a datagram that never comes.
  a.length = 30;
  EXPECT_TRUE(sys::timedOut(sysCall(sys::Call::udpReceive, a)));
  // Had the timed-out receive kept its socket, the port would be taken now.
  EXPECT_TRUE(sys::timedOut(sysCall(sys::Call::udpReceive, a)));
}

TEST(SysDatagrams, SentDatagramArrivesCutToTheBuffer) {
  const uint16_t port = freeUdpPort();
  char buf[5] = {};
  std::atomic<int64_t> got = 0;
  std::thread receiver([&] {
    sys::Args r;
    r.address = kLoopback;
    r.port = port;
    r.buffer = buf;
    // The receiver offers only 4 of the 5 bytes of its buffer, so the 8-byte datagram is cut to
    // "data" and the fifth byte stays zero.
    r.count = 4;
    r.length = 5000;
    got = sysCall(sys::Call::udpReceive, r);
  });
  // The receiver binds on its thread; send until it has taken one.
  sys::Args s;
  s.address = kLoopback;
  s.port = port;
  s.data = "datagram";
  s.count = 8;
  // At most 200 tries, 10 ms apart, and the loop stops once the receiver has answered; a receiver
  // timeout also gives a nonzero answer and ends the loop.
  for (int i = 0; i < 200 && got == 0; ++i) {
    EXPECT_EQ(sysCall(sys::Call::udpSend, s), 8);
    ::usleep(10 * 1000);
  }
  receiver.join();
  EXPECT_EQ(got.load(), 4);
  EXPECT_EQ(std::string(buf, 4), "data");
}

TEST(SysWaits, BoundedWaitTimesOutAndInputOrItsEndEndsIt) {
  int p[2];
  ASSERT_EQ(::pipe(p), 0);
  // An empty pipe with a wait of 0 answers at once with the timed-out result.
  EXPECT_TRUE(sys::timedOut(sysCall(sys::Call::waitReadable, waitOn(p[0], 0))));
  EXPECT_TRUE(sys::timedOut(sysCall(sys::Call::waitReadable, waitOn(p[0], 30))));
  ASSERT_EQ(::write(p[1], "k", 1), 1);
  EXPECT_EQ(sysCall(sys::Call::waitReadable, waitOn(p[0], -1)), 1);
  char k;
  ASSERT_EQ(::read(p[0], &k, 1), 1);
  ::close(p[1]);
  // Once the writer is closed, the end of the input counts as readable too.
  EXPECT_EQ(sysCall(sys::Call::waitReadable, waitOn(p[0], -1)), 1);
  ::close(p[0]);
}

// A folder of served documents with every kind of entry the server meets.
struct DocumentFolder {
  TempDir dir;
  int64_t fd = -1;
  DocumentFolder() {
    // Three bytes, which later reads and status calls expect as the page's size.
    writeBytes(dir.file("page.html"), "<p>");
    std::filesystem::create_directory(dir.file("sub"));
    // Both links point to absolute paths inside the folder, which `readLink` later gives back.
    std::filesystem::create_symlink(dir.file("page.html"), dir.file("link.html"));
    std::filesystem::create_directory_symlink(dir.file("sub"), dir.file("linkdir"));
    ::mkfifo(dir.file("fifo").c_str(), 0600);
    sys::Args a;
    a.path = dir.path().c_str();
    // The folder handle stays negative if the open fails; the tests assert on it before they use
    // it.
    fd = sysCall(sys::Call::openFolder, a);
  }
  ~DocumentFolder() {
    if (fd >= 0) ::close(static_cast<int>(fd));
  }
  // Runs a call on a name relative to the folder's handle.
  int64_t in(sys::Call c, const char* name) const {
    sys::Args a;
    a.fd = fd;
    a.path = name;
    return sysCall(c, a);
  }
};

TEST(SysFolders, KindsOfEntriesWithoutFollowingLinks) {
  DocumentFolder f;
  ASSERT_GE(f.fd, 0);
  struct Case {
    const char* name;
    int64_t kind;
  };
  const Case cases[] = {
      {"page.html", sys::kRegularFile}, {"sub", sys::kFolder},     {"link.html", sys::kOtherKind},
      {"linkdir", sys::kOtherKind},     {"fifo", sys::kOtherKind}, {"none", -ENOENT},
  };
  // Status is taken on each name without following links, so both links, like the pipe, are
  // reported as the other kind.
  for (const Case& c : cases) EXPECT_EQ(f.in(sys::Call::fileKind, c.name), c.kind) << c.name;
}

TEST(SysFolders, OpensInsideTheFolderRefuseLinksAndNeverWait) {
  DocumentFolder f;
  ASSERT_GE(f.fd, 0);

  const int64_t page = f.in(sys::Call::openFileIn, "page.html");
  ASSERT_GE(page, 0);
  EXPECT_EQ(sysCall(sys::Call::fileKind, onHandle(page)), sys::kRegularFile);
  char buf[8];
  sys::Args r = onHandle(page);
  r.buffer = buf;
  r.count = sizeof buf;
  // The read answers all 3 bytes of "<p>", even though the buffer has room for 8.
  EXPECT_EQ(sysCall(sys::Call::read, r), 3);
  ::close(static_cast<int>(page));

  // A pipe with no writer opens at once, and its handle shows what it is.
  const int64_t fifo = f.in(sys::Call::openFileIn, "fifo");
  ASSERT_GE(fifo, 0);
  EXPECT_EQ(sysCall(sys::Call::fileKind, onHandle(fifo)), sys::kOtherKind);
  ::close(static_cast<int>(fifo));

  // A link is refused with -ELOOP rather than followed.
  EXPECT_EQ(f.in(sys::Call::openFileIn, "link.html"), -ELOOP);
  EXPECT_EQ(f.in(sys::Call::openFileIn, "none"), -ENOENT);

  const int64_t sub = f.in(sys::Call::openFolderIn, "sub");
  ASSERT_GE(sub, 0);
  EXPECT_EQ(sysCall(sys::Call::fileKind, onHandle(sub)), sys::kFolder);
  ::close(static_cast<int>(sub));
  // A link to a folder is refused as well; only the sign of the answer is checked here.
  EXPECT_LT(f.in(sys::Call::openFolderIn, "linkdir"), 0);
  EXPECT_EQ(f.in(sys::Call::openFolderIn, "page.html"), -ENOTDIR);

  sys::Args missing;
  missing.path = "/nonexistent/folder";
  EXPECT_EQ(sysCall(sys::Call::openFolder, missing), -ENOENT);
}

TEST(SysTerminal, RawModeAndRestoreOnAPseudoTerminal) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  winsize size{};
  size.ws_row = 24;
  size.ws_col = 80;
  // The window size is set on the terminal side so that the layer has something known to report.
  ASSERT_EQ(::ioctl(slave, TIOCSWINSZ, &size), 0);
  // The size is answered as rows times columns: 24 × 80 = 1920.
  EXPECT_EQ(sysCall(sys::Call::terminalSize, onHandle(slave)), 24 * 80);

  termios before{};
  ASSERT_EQ(::tcgetattr(slave, &before), 0);
  sys::TerminalMode saved{};
  sys::Args a = onHandle(slave);
  // Raw mode saves the old settings into `saved` through `a.mode`, and the same `a` is passed to
  // restore later, so restore reads back exactly what was saved.
  a.mode = &saved;
  ASSERT_EQ(sysCall(sys::Call::terminalRawMode, a), 0);
  termios raw{};
  ASSERT_EQ(::tcgetattr(slave, &raw), 0);
  // Raw mode turns off line editing, echo, signal keys and extended input handling, along with
  // flow control and CR-to-NL mapping; with VMIN 1 a read returns as soon as one byte arrives.
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  EXPECT_EQ(raw.c_iflag & (IXON | ICRNL), 0u);
  EXPECT_EQ(raw.c_cc[VMIN], 1);

  ASSERT_EQ(sysCall(sys::Call::terminalRestore, a), 0);
  termios after{};
  ASSERT_EQ(::tcgetattr(slave, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  // The control characters are compared byte by byte, since termios has no comparison of its own.
  EXPECT_EQ(std::memcmp(after.c_cc, before.c_cc, sizeof before.c_cc), 0);
  ::close(slave);
  ::close(master);
}

TEST(SysTerminal, APipeIsNoTerminal) {
  int p[2];
  ASSERT_EQ(::pipe(p), 0);
  sys::TerminalMode saved{};
  sys::Args a = onHandle(p[0]);
  a.mode = &saved;
  // Both the raw-mode call and the size call answer -ENOTTY on either end of a pipe.
  EXPECT_EQ(sysCall(sys::Call::terminalRawMode, a), -ENOTTY);
  EXPECT_EQ(sysCall(sys::Call::terminalSize, onHandle(p[1])), -ENOTTY);
  ::close(p[0]);
  ::close(p[1]);
}

// ---- files replaced whole ----

sys::Args onPath(const std::string& path, int flags = 0) {
  // `a.path` points into the caller's string, so that string must outlive the Args; this is why
  // the paths below are kept in named strings.
  sys::Args a;
  a.path = path.c_str();
  a.flags = flags;
  return a;
}

// Status follows links unless `kNoFollow` is given, and reports kind, permission bits, size and
// number of names.
TEST(SysFiles, StatusTellsKindModeAndSizeAndLooksAtLinksOnlyWhenAsked) {
  DocumentFolder f;
  ASSERT_EQ(::chmod(f.dir.file("page.html").c_str(), 0640), 0);
  struct Case {
    std::string path;
    int flags;
    int64_t result;
    int64_t kind;
    uint32_t mode;
    // A size of -1 marks a case whose size is not checked; a folder's mode is not checked either.
    int64_t size;
  } cases[] = {
      {f.dir.file("page.html"), 0, 0, sys::kRegularFile, 0640, 3},
      {f.dir.file("link.html"), 0, 0, sys::kRegularFile, 0640, 3},
      {f.dir.file("link.html"), sys::kNoFollow, 0, sys::kLink, 0777, -1},
      {f.dir.file("sub"), 0, 0, sys::kFolder, 0, -1},
      {f.dir.file("fifo"), 0, 0, sys::kOtherKind, 0600, 0},
      {f.dir.file("none"), 0, -ENOENT, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + (c.flags ? " (the link itself)" : ""));
    sys::FileStatus st;
    sys::Args a = onPath(c.path, c.flags);
    a.status = &st;
    ASSERT_EQ(sysCall(sys::Call::fileStatus, a), c.result);
    // A failed status leaves nothing to compare.
    if (c.result != 0) continue;
    EXPECT_EQ(st.kind, c.kind);
    if (c.kind != sys::kFolder) {
      EXPECT_EQ(st.mode, c.mode);
    }
    if (c.size >= 0) {
      EXPECT_EQ(st.size, c.size);
    }
  }
  char target[256];
  const std::string linkPath = f.dir.file("link.html");
  sys::Args link = onPath(linkPath);
  link.buffer = target;
  link.count = sizeof target;
  // The answer is the length of the target; the text is not null-terminated, so the string is
  // built from that length.
  const int64_t n = sysCall(sys::Call::readLink, link);
  ASSERT_GT(n, 0);
  EXPECT_EQ(std::string(target, static_cast<size_t>(n)), f.dir.file("page.html"));
  const std::string pagePath = f.dir.file("page.html");
  sys::Args page = onPath(pagePath);
  page.buffer = target;
  page.count = sizeof target;
  // Reading a link on a name that is not a link answers -EINVAL.
  EXPECT_EQ(sysCall(sys::Call::readLink, page), -EINVAL);
  // The names a file has.
  sys::FileStatus st;
  page.status = &st;
  ASSERT_EQ(sysCall(sys::Call::fileStatus, page), 0);
  EXPECT_EQ(st.links, 1);
  // A hard link gives the same file a second name, which raises its count from 1 to 2.
  ASSERT_EQ(::link(pagePath.c_str(), f.dir.file("second.html").c_str()), 0);
  ASSERT_EQ(sysCall(sys::Call::fileStatus, page), 0);
  EXPECT_EQ(st.links, 2);
  // An open that takes no link.
  EXPECT_EQ(sysCall(sys::Call::open, onPath(linkPath, sys::kRead | sys::kNoLinks)), -ELOOP);
  // `kNoLinks` refuses only links; a plain file opens normally.
  const int64_t fd = sysCall(sys::Call::open, onPath(pagePath, sys::kRead | sys::kNoLinks));
  EXPECT_GE(fd, 0);
  ::close(static_cast<int>(fd));
}

TEST(SysFiles, CreatesOnlyNewFilesPrivateWhenAskedAndGivesThemAMode) {
  TempDir dir;
  const std::string path = dir.file("new.CSV");
  // A umask of 0 lets the mode the layer gives show as it is; the old mask is put back right after
  // the open.
  const mode_t mask = ::umask(0);
  const int64_t fd = sysCall(
      sys::Call::open, onPath(path, sys::kWrite | sys::kCreate | sys::kExclusive | sys::kPrivate));
  ::umask(mask);
  ASSERT_GE(fd, 0);
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // `kPrivate` makes the new file readable and writable by its owner only.
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  sys::Args mode = onHandle(fd);
  // `setMode` takes the new mode in `length`.
  mode.length = 0604;
  EXPECT_EQ(sysCall(sys::Call::setMode, mode), 0);
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  ::close(static_cast<int>(fd));
  // With `kExclusive`, opening a file that already exists fails with -EEXIST instead of opening it
  // again.
  EXPECT_EQ(sysCall(sys::Call::open, onPath(path, sys::kWrite | sys::kCreate | sys::kExclusive)),
            -EEXIST);
  EXPECT_EQ(sysCall(sys::Call::mayWrite, onPath(path)), 0);
  EXPECT_EQ(sysCall(sys::Call::mayWrite, onPath(dir.file("none"))), -ENOENT);
  // `processId` takes no arguments, so it is given empty Args.
  EXPECT_EQ(sysCall(sys::Call::processId, {}), ::getpid());
}

TEST(SysFiles, OpenWithoutWaitingTakesAPipeNobodyWritesAtOnce) {
  DocumentFolder f;
  // With `kNoWait`, a pipe that has no writer is opened for reading at once instead of waiting for
  // a writer to appear.
  const int64_t fd =
      sysCall(sys::Call::open, onPath(f.dir.file("fifo"), sys::kRead | sys::kNoWait));
  ASSERT_GE(fd, 0);
  EXPECT_EQ(sysCall(sys::Call::fileKind, onHandle(fd)), sys::kOtherKind);
  ::close(static_cast<int>(fd));
}

// The lock of a folder is taken on its lock file by a handle open for
// writing: held by one handle at a time, a wait for it ends when its time is
// up, and a handle that may only read the file cannot take it.
TEST(SysFiles, FolderLockIsHeldByOneWritingHandleAndAWaitForItEnds) {
  TempDir dir;
  const std::string path = dir.file(".files-lock");
  const int64_t first = sysCall(sys::Call::open, onPath(path, sys::kReadWrite | sys::kCreate));
  const int64_t second = sysCall(sys::Call::open, onPath(path, sys::kReadWrite));
  const int64_t reader = sysCall(sys::Call::open, onPath(path, sys::kRead));
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  ASSERT_GE(reader, 0);
  auto lock = [](int64_t fd, int kind, int64_t ms) {
    sys::Args a = onHandle(fd);
    a.flags = kind;
    a.length = ms;
    return sysCall(sys::Call::lockFolder, a);
  };
  // A handle open only for reading is refused with -EBADF.
  EXPECT_EQ(lock(reader, sys::kLockExclusive, 0), -EBADF);
  EXPECT_EQ(lock(first, sys::kLockExclusive, 0), 0);
  const auto started = std::chrono::steady_clock::now();
  // Both handles belong to this process, but the lock is held per handle, so the second one must
  // wait; its 60 ms wait ends with the timed-out result.
  const int64_t r = lock(second, sys::kLockExclusive, 60);
  EXPECT_TRUE(sys::timedOut(r)) << r;
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(60));
  EXPECT_EQ(lock(first, sys::kUnlock, 0), 0);
  // Once the first handle has unlocked, the second takes the lock without waiting.
  EXPECT_EQ(lock(second, sys::kLockExclusive, 60), 0);
  for (int64_t fd : {first, second, reader}) ::close(static_cast<int>(fd));
}

TEST(SysFiles, RenameNewNeverReplacesAFile) {
  TempDir dir;
  const std::string from = dir.file("from");
  const std::string to = dir.file("to");
  writeBytes(from, "new\n");
  writeBytes(to, "there\n");
  sys::Args a = onPath(from);
  a.newPath = to.c_str();
  // The refusal changes neither file.
  EXPECT_EQ(sysCall(sys::Call::renameNew, a), -EEXIST);
  EXPECT_EQ(mq::testing::readBytes(to), "there\n");
  EXPECT_EQ(mq::testing::readBytes(from), "new\n");
  ASSERT_EQ(::unlink(to.c_str()), 0);
  EXPECT_EQ(sysCall(sys::Call::renameNew, a), 0);
  EXPECT_EQ(mq::testing::readBytes(to), "new\n");
  // After a successful rename, the old name no longer exists.
  EXPECT_EQ(::access(from.c_str(), F_OK), -1);
}

TEST(SysFiles, UserNameIsTheLoginNameOfAUserId) {
  char name[64];
  sys::Args a;
  // The user id is passed in `fd`; id 0 is the account named root. The answer is the name's
  // length, and the name is not null-terminated.
  a.fd = 0;
  a.buffer = name;
  a.count = sizeof name;
  const int64_t n = sysCall(sys::Call::userName, a);
  ASSERT_GT(n, 0);
  EXPECT_EQ(std::string(name, static_cast<size_t>(n)), "root");
  // No system gives a name to the highest user id but one.
  a.fd = 4294967294;
  // An id with no user is answered with -ENOENT.
  EXPECT_EQ(sysCall(sys::Call::userName, a), -ENOENT);
}

TEST(SysFiles, FailureTextNamesTheOperationTheFileAndTheReason) {
  // The text is "cannot", then the operation, the path, a colon and the system's reason for the
  // error number.
  EXPECT_EQ(sys::failureText("write", "./B02_2025.CSV", -ENOSPC),
            "cannot write ./B02_2025.CSV: No space left on device");
  EXPECT_EQ(sys::failureText("open", "./B04_2025.P&L", -EISDIR),
            "cannot open ./B04_2025.P&L: Is a directory");
  EXPECT_EQ(sys::reasonOf(-EACCES), "Permission denied");
  // `notThere` is true for a missing file and false for other failures such as a refused
  // permission.
  EXPECT_TRUE(sys::notThere(-ENOENT));
  EXPECT_FALSE(sys::notThere(-EACCES));
}

}  // namespace
}  // namespace mq
