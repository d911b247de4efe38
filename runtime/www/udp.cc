// Single UDP datagrams of the WWW package: one message sent to, or received
// from, a dotted-decimal address and a port, each held in a Word.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "runtime/common/common.h"
#include "runtime/www/request.h"
#include "runtime/www/www.h"

namespace mq {

namespace {

// The socket address of a message, or false when the Words do not hold a
// dotted-decimal address and a port number.
bool messageAddress(const Word& address, const Word& port, sockaddr_in& sa) {
  uint32_t host = 0;
  uint16_t number = 0;
  if (!www::parseDottedAddress(address.view(), host) || !www::parsePortText(port.view(), number)) {
    return false;
  }
  sa = sockaddr_in{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(number);
  sa.sin_addr.s_addr = htonl(host);
  return true;
}

[[noreturn]] void failSocket(int fd) {
  int err = errno;
  close(fd);
  _SYSERROR_SYSTEM(err);
}

}  // namespace

void _SENDMSG(const Word& address, const Word& port, const Word& message) {
  sockaddr_in sa;
  if (!messageAddress(address, port, sa)) {
    setReturnCode(23);
    return;
  }
  int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) _SYSERROR_SYSTEM(errno);
  if (connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) failSocket(fd);
  ssize_t sent;
  do {
    sent = send(fd, message.data(), message.length(), MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  if (sent < 0) failSocket(fd);
  close(fd);
  setReturnCode(0);
}

void _RECVMSG(const Word& address, const Word& port, Word& message) {
  sockaddr_in sa;
  if (!messageAddress(address, port, sa)) {
    setReturnCode(23);
    return;
  }
  int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) _SYSERROR_SYSTEM(errno);
  if (bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) failSocket(fd);
  int waitMs = wwwLimits().udpReceiveTimeoutMs;
  if (waitMs > 0) {
    pollfd p{fd, POLLIN, 0};
    int ready;
    do {
      ready = poll(&p, 1, waitMs);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0) failSocket(fd);
    if (ready == 0) {
      close(fd);
      setReturnCode(10);
      return;
    }
  }
  // Received into a buffer of the Word's length, so that a longer datagram
  // is cut and a shorter one leaves the rest of the Word as it was.
  std::vector<char> buffer(std::max<size_t>(message.length(), 1));
  ssize_t got;
  do {
    got = recv(fd, buffer.data(), message.length(), 0);
  } while (got < 0 && errno == EINTR);
  if (got < 0) failSocket(fd);
  close(fd);
  std::memcpy(message.data(), buffer.data(), static_cast<size_t>(got));
  setReturnCode(0);
}

}  // namespace mq
