// Single UDP messages over 127.0.0.1: the whole Word goes out as one
// datagram, a received one fills the Word from its start, and an address
// that is not dotted decimal is refused before any socket is used.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "runtime/common/common.h"
#include "runtime/www/www.h"

namespace mq {
namespace {

// A plain UDP socket bound to 127.0.0.1 on a free port.
int boundSocket(int& port) {
  int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // sin_port stays 0 from the value-initialisation, so bind lets the kernel pick a free loopback
  // port, and getsockname reads back the number it chose.
  bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
  socklen_t len = sizeof sa;
  getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
  port = ntohs(sa.sin_port);
  return fd;
}

// A port that was free a moment ago.
int freePort() {
  int port = 0;
  // The socket is closed at once so that _RECVMSG can bind the port itself; only the number is
  // kept.
  close(boundSocket(port));
  return port;
}

std::string receiveWithin(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  // A timeout (poll gives 0) and a poll failure (negative) both give "<nothing>", so a test can
  // tell silence apart from received text.
  if (poll(&p, 1, ms) <= 0) return "<nothing>";
  char buf[2048];
  // One recv takes exactly one datagram; bytes beyond the 2048-byte buffer would be dropped.
  ssize_t n = recv(fd, buf, sizeof buf, 0);
  return n < 0 ? "<error>" : std::string(buf, static_cast<size_t>(n));
}

// Each call sends from a fresh unbound socket and does not wait for a listener, so a datagram sent
// before anyone has bound the port is lost.
void sendTo(int port, const std::string& text) {
  int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(static_cast<uint16_t>(port));
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  sendto(fd, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
  close(fd);
}

TEST(SendMessage, SendsTheWholeWordAsOneDatagram) {
  int port = 0;
  int fd = boundSocket(port);
  Word address(15, "127.0.0.1");  // padded with blanks, as a Word is
  // The port text is blank-padded to 6 and the address to 15, so trailing blanks after both must
  // be accepted.
  Word portText(6, std::to_string(port));
  Word message(12, "hello");
  // A nonzero code is set first, so the check below proves _SENDMSG itself wrote 0.
  setReturnCode(5);
  _SENDMSG(address, portText, message);
  EXPECT_EQ(returnCode(), 0);
  // Every character of the 12-wide Word is sent, blanks included: "hello" plus seven blanks
  // arrives as 12 bytes.
  EXPECT_EQ(receiveWithin(fd, 2000), "hello       ");
  close(fd);
}

TEST(SendMessage, RefusesAnAddressThatIsNotFourNumbersUpTo255) {
  int port = 0;
  int fd = boundSocket(port);
  Word portText(6, std::to_string(port));
  Word message = Word::literal("never");
  // Each of these would wrap or be read as some other address.
  for (std::string text : {"127.0.0.257", "383.0.0.1", "127.1", "localhost", "127.0.0.1.1", ""}) {
    SCOPED_TRACE(text);
    Word address = Word::literal(text);
    // The code is reset on each pass, so every case must set 23 on its own.
    setReturnCode(0);
    _SENDMSG(address, portText, message);
    EXPECT_EQ(returnCode(), 23);
  }
  Word address = Word::literal("127.0.0.1");
  Word badPort = Word::literal("70000");
  // With a valid address, only the port is wrong here: 70000 is above the largest UDP port, 65535.
  _SENDMSG(address, badPort, message);
  EXPECT_EQ(returnCode(), 23);
  // 200 ms of silence on the bound port shows that none of the seven refused calls sent anything.
  EXPECT_EQ(receiveWithin(fd, 200), "<nothing>");
  close(fd);
}

TEST(ReceiveMessage, FillsTheWordFromItsStartAndCutsLongerDatagrams) {
  struct Case {
    std::string sent;
    std::string want;
  };
  const Case cases[] = {
      {"abc", "abc-------"},            // the rest keeps its characters
      {"0123456789XYZ", "0123456789"},  // a longer datagram is cut
  };
  WwwLimits limits;
  // 5000 ms leaves the resend loop below ample time to get one datagram through.
  limits.udpReceiveTimeoutMs = 5000;
  setWwwLimits(limits);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent);
    int port = freePort();
    Word address = Word::literal("127.0.0.1");
    Word portText = Word::literal(std::to_string(port));
    Word message(10, "----------");
    // done is written by the receiver thread and read by this one, hence atomic.
    std::atomic<bool> done{false};
    std::thread receiver([&] {
      _RECVMSG(address, portText, message);
      done = true;
    });
    // Sent until the receiver, which binds first, has it.
    for (int i = 0; i < 200 && !done; ++i) {
      // Up to 200 sends 10 ms apart, two seconds in all; the loop stops on the first pass after
      // the receiver sets done.
      sendTo(port, c.sent);
      usleep(10000);
    }
    // Joining first ensures that message and the return code are final before they are checked.
    receiver.join();
    EXPECT_EQ(returnCode(), 0);
    EXPECT_EQ(message.str(), c.want);
  }
}

TEST(ReceiveMessage, GivesUpAfterItsTimeoutAndRefusesBadAddresses) {
  WwwLimits limits;
  limits.udpReceiveTimeoutMs = 100;
  setWwwLimits(limits);
  Word address = Word::literal("127.0.0.1");
  // Nothing is ever sent to this port, so the receive must run out its 100 ms.
  Word portText = Word::literal(std::to_string(freePort()));
  Word message(4, "keep");
  _RECVMSG(address, portText, message);
  // 10 is the timeout status; the Word keeps its old text.
  EXPECT_EQ(returnCode(), 10);
  EXPECT_EQ(message.str(), "keep");

  // 256 is one over 255 in the last part, so this is refused with 23 and the Word is still
  // untouched.
  Word wrapped = Word::literal("127.0.0.256");
  _RECVMSG(wrapped, portText, message);
  EXPECT_EQ(returnCode(), 23);
  EXPECT_EQ(message.str(), "keep");
}

TEST(Messages, RoundTripBetweenTwoProcesses) {
  int port = freePort();
  int pipeFds[2];
  // The child reports through the pipe, and the parent takes the pipe becoming readable as the
  // signal to stop sending.
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    WwwLimits limits;
    limits.udpReceiveTimeoutMs = 5000;
    setWwwLimits(limits);
    Word address = Word::literal("127.0.0.1");
    Word portText = Word::literal(std::to_string(port));
    Word message(16);
    _RECVMSG(address, portText, message);
    // The report is "code:text". Example: 11 received characters fill the 16-wide Word, and its
    // last 5 blanks remain, giving "0:ledger ping     ".
    std::string out = std::to_string(returnCode()) + ":" + message.str();
    (void)!write(pipeFds[1], out.data(), out.size());
    // _exit ends the child without running the exit handlers and buffers it shares with the
    // parent, so only the parent reports.
    _exit(0);
  }
  close(pipeFds[1]);
  Word address(20, "127.0.0.1");
  Word portText(5, std::to_string(port));
  Word message = Word::literal("ledger ping");
  pollfd p{pipeFds[0], POLLIN, 0};
  // Each pass polls the pipe for 10 ms and sends again while it is still empty, up to 200 times.
  for (int i = 0; i < 200 && poll(&p, 1, 10) == 0; ++i) {
    _SENDMSG(address, portText, message);
    ASSERT_EQ(returnCode(), 0);
  }
  char buf[64];
  ssize_t n = read(pipeFds[0], buf, sizeof buf);
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_GT(n, 0);
  EXPECT_EQ(std::string(buf, static_cast<size_t>(n)), "0:ledger ping     ");
}

}  // namespace
}  // namespace mq
