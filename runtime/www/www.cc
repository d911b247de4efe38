// The HTTP server of the WWW package and its one entry, _WWW.
//
// One connection at a time on the calling thread: accept, one bounded
// receive, the handler (if any), one reply, close. Handlers run between the
// receive and the send, so nothing else runs meanwhile.
#include "runtime/www/www.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/common/common.h"
#include "runtime/stdio/stdio.h"
#include "runtime/www/request.h"

namespace mq {

namespace {

WwwLimits limits;

// The listening socket and the address it is bound to; -1 while closed.
int listenFd = -1;

// Bytes a closing connection may still read from its client, so that a
// client whose request was longer than the request buffer gets its reply
// instead of a reset.
constexpr size_t kDrainLimit = 1 << 20;
constexpr int kDrainMs = 200;

void setTimeouts(int fd, int ms) {
  if (ms <= 0) return;
  timeval tv{};
  tv.tv_sec = ms / 1000;
  tv.tv_usec = (ms % 1000) * 1000;
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

// Sends all `size` bytes; a client that goes away only loses its reply.
void sendAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t sent = send(fd, data, size, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return;
    data += sent;
    size -= static_cast<size_t>(sent);
  }
}

// One receive of at most `size` bytes; 0 for nothing, a failure or a timeout.
size_t receiveOnce(int fd, char* data, size_t size) {
  while (true) {
    ssize_t got = recv(fd, data, size, 0);
    if (got < 0 && errno == EINTR) continue;
    return got > 0 ? static_cast<size_t>(got) : 0;
  }
}

// Ends a connection: no more to send, then what the client still sends is
// read and dropped for a short, bounded time before the close.
void closeConnection(int fd) {
  shutdown(fd, SHUT_WR);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDrainMs);
  char scrap[4096];
  size_t drained = 0;
  while (drained < kDrainLimit) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now())
                    .count();
    if (left <= 0) break;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) break;
    ssize_t got = recv(fd, scrap, sizeof scrap, MSG_DONTWAIT);
    if (got <= 0) break;
    drained += static_cast<size_t>(got);
  }
  close(fd);
}

// Opens the document at `path` below the folder `folderFd` for reading, or
// answers -1. Every folder on the way is opened without following links and
// the document itself must be a regular file, so nothing outside the folder
// can be reached.
int openDocument(int folderFd, std::string_view path) {
  std::vector<std::string_view> parts;
  if (folderFd < 0 || !www::splitDocumentPath(path, parts)) return -1;
  int dir = folderFd;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    std::string name(parts[i]);
    int next = openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir != folderFd) close(dir);
    if (next < 0) return -1;
    dir = next;
  }
  std::string name(parts.back());
  struct stat st {};
  int fd = -1;
  if (fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) {
    fd = openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
      close(fd);
      fd = -1;
    }
  }
  if (dir != folderFd) close(dir);
  return fd;
}

// The reply buffer: the header, then at most kMaxReplyBody bytes of body.
// It is filled afresh for every reply.
char response[kReplyBufferSize];

void sendReply(int fd, std::string_view body) {
  size_t size = std::min(body.size(), kMaxReplyBody);
  std::memcpy(response, kReplyHeader.data(), kReplyHeader.size());
  std::memcpy(response + kReplyHeader.size(), body.data(), size);
  sendAll(fd, response, kReplyHeader.size() + size);
}

void serveFile(int fd, int folderFd, std::string_view path) {
  int file = openDocument(folderFd, path);
  if (file < 0) {
    sendAll(fd, kNoContent.data(), kNoContent.size());
    return;
  }
  std::memcpy(response, kReplyHeader.data(), kReplyHeader.size());
  size_t size = 0;
  while (size < kMaxReplyBody) {
    ssize_t got = read(file, response + kReplyHeader.size() + size, kMaxReplyBody - size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    size += static_cast<size_t>(got);
  }
  close(file);
  sendAll(fd, response, kReplyHeader.size() + size);
}

struct Serving {
  int folderFd = -1;
  std::string defaultDocument;
  Word* exchange = nullptr;
  WebHandler getHandler = nullptr;
  WebHandler postHandler = nullptr;
};

// Serves one connection; answers true when a handler asked to stop.
bool serveConnection(int fd, const Serving& s) {
  char inBuffer[www::kRequestBufferSize];
  size_t received = receiveOnce(fd, inBuffer, sizeof inBuffer);
  if (received == 0) return false;

  // The request line is taken from the first part only; the parts that
  // follow a POST handler's 23 are body and go to that handler as they come.
  www::RequestLine line = www::parseRequestLine(inBuffer, received);
  std::string path(line.path);
  WebHandler handler = nullptr;
  if (line.wellFormed) {
    if (line.first == 'G') handler = s.getHandler;
    if (line.first == 'P') handler = s.postHandler;
  }
  while (true) {
    setReturnCode(0);
    setErrorCode(0);
    if (handler == nullptr) break;
    if (s.exchange != nullptr) _LOAD_RESPONSE(*s.exchange, inBuffer, received);
    handler();
    if (handler != s.postHandler || returnCode() != 23) break;
    received = receiveOnce(fd, inBuffer, sizeof inBuffer);
    if (received == 0) return false;
  }

  if (errorCode() == 99) {
    sendAll(fd, kReplyHeader.data(), kReplyHeader.size());
    return true;
  }
  if (!line.wellFormed) {
    sendAll(fd, kNoContent.data(), kNoContent.size());
    return false;
  }
  int64_t n = returnCode();
  if (n != 0) {
    size_t size = 0;
    if (n > 0 && s.exchange != nullptr) {
      size = std::min<size_t>(static_cast<uint64_t>(n), s.exchange->length());
    }
    sendReply(fd, std::string_view(s.exchange != nullptr ? s.exchange->data() : "", size));
    return false;
  }
  serveFile(fd, s.folderFd, path.empty() ? std::string_view(s.defaultDocument) : path);
  return false;
}

void openRoutine(const WwwOperands& o) {
  wwwOpen(*o.port, o.bindAddress);
}
void processRoutine(const WwwOperands& o) {
  wwwProcess(o.documentFolder, o.defaultDocument, o.exchange, o.getHandler, o.postHandler);
}
void closeRoutine(const WwwOperands&) {
  wwwClose();
}
void sendRoutine(const WwwOperands& o) {
  _SENDMSG(*o.address, *o.portText, *o.message);
}
void recvRoutine(const WwwOperands& o) {
  _RECVMSG(*o.address, *o.portText, *o.message);
}

}  // namespace

void setWwwLimits(const WwwLimits& l) {
  limits = l;
}
const WwwLimits& wwwLimits() {
  return limits;
}

void _LOAD_RESPONSE(Word& exchange, const char* data, size_t size) {
  exchange.fill(' ');
  size_t n = std::min(size, exchange.length());
  char* dst = exchange.data();
  for (size_t i = 0; i < n; ++i) dst[i] = data[i] == '\0' ? ' ' : data[i];
}

void wwwOpen(const Number& port, std::string_view bindAddress) {
  // Shown at once: the server is about to wait for its first connection.
  _DISPLAY("[000001]Starting HTML Server\n");
  flushConsole();

  uint32_t address = INADDR_LOOPBACK;
  if (!bindAddress.empty() && !www::parseDottedAddress(bindAddress, address)) {
    _SYSERROR_SYSTEM(EINVAL);
  }
  wwwClose();
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) _SYSERROR_SYSTEM(errno);
  int on = 1;
  // A server started again at once must not find its port still taken by
  // the connections of its last run.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(static_cast<uint16_t>(port.value() & 0xffff));
  sa.sin_addr.s_addr = htonl(address);
  if (bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || listen(fd, 100000000) != 0) {
    int err = errno;
    close(fd);
    _SYSERROR_SYSTEM(err);
  }
  listenFd = fd;
}

void wwwClose() {
  if (listenFd >= 0) close(listenFd);
  listenFd = -1;
}

int wwwPort() {
  if (listenFd < 0) return 0;
  sockaddr_in sa{};
  socklen_t len = sizeof sa;
  if (getsockname(listenFd, reinterpret_cast<sockaddr*>(&sa), &len) != 0) return 0;
  return ntohs(sa.sin_port);
}

void wwwProcess(std::string_view documentFolder, std::string_view defaultDocument, Word* exchange,
                WebHandler getHandler, WebHandler postHandler) {
  Serving s;
  s.defaultDocument = std::string(defaultDocument.substr(0, defaultDocument.find('\0')));
  s.exchange = exchange;
  s.getHandler = getHandler;
  s.postHandler = postHandler;
  if (!documentFolder.empty()) {
    std::string folder(documentFolder);
    s.folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (s.folderFd < 0) _SYSERROR_SYSTEM(errno);
  }

  int64_t served = 0;
  bool stop = false;
  while (!stop) {
    if (limits.maxConnections > 0 && served >= limits.maxConnections) break;
    if (limits.acceptTimeoutMs > 0) {
      pollfd p{listenFd, POLLIN, 0};
      int ready = poll(&p, 1, limits.acceptTimeoutMs);
      if (ready < 0 && errno == EINTR) continue;
      if (ready == 0) break;
    }
    int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED || errno == EAGAIN) continue;
      _SYSERROR_SYSTEM(errno);
    }
    ++served;
    setTimeouts(fd, limits.receiveTimeoutMs);
    stop = serveConnection(fd, s);
    closeConnection(fd);
  }
  if (s.folderFd >= 0) close(s.folderFd);
  wwwClose();
}

const WwwRoutine _WWW_callTable[5] = {openRoutine, processRoutine, closeRoutine, sendRoutine,
                                      recvRoutine};

void _WWW(WwwFunction code, const WwwOperands& operands) {
  int index = static_cast<int>(code);
  if (index < 0 || index >= 5) return;
  _WWW_callTable[index](operands);
}

}  // namespace mq
