// The HTTP server of the WWW package and its one entry, _WWW.
//
// One connection at a time on the calling thread: accept, one bounded
// receive, the handler (if any), one reply, close. Handlers run between the
// receive and the send, so nothing else runs meanwhile.
#include "runtime/www/www.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/common/common.h"
#include "runtime/linux/callsys.h"
#include "runtime/stdio/stdio.h"
#include "runtime/www/request.h"

namespace mq {

namespace {

WwwLimits limits;

// The listening socket; -1 while closed.
int64_t listenFd = -1;

// 127.0.0.1, where the server listens unless told otherwise.
constexpr uint32_t kLoopback = 0x7F000001;

// Bytes a closing connection may still read from its client, so that a
// client whose request was longer than the request buffer gets its reply
// instead of a reset.
constexpr size_t kDrainLimit = 1 << 20;
constexpr int kDrainMs = 200;

void closeHandle(int64_t fd) {
  sys::Args a;
  a.fd = fd;
  sys::call(sys::Call::close, a);
}

void setTimeouts(int64_t fd, int ms) {
  if (ms <= 0) return;
  sys::Args a;
  a.fd = fd;
  a.length = ms;
  sys::call(sys::Call::setTimeouts, a);
}

// Sends all `size` bytes; a client that goes away only loses its reply.
void sendAll(int64_t fd, const char* data, size_t size) {
  sys::Args a;
  a.fd = fd;
  a.data = data;
  a.count = size;
  sys::call(sys::Call::sendAll, a);
}

// One receive of at most `size` bytes; 0 for nothing, a failure or a timeout.
size_t receiveOnce(int64_t fd, char* data, size_t size, int flags = 0) {
  sys::Args a;
  a.fd = fd;
  a.buffer = data;
  a.count = size;
  a.flags = flags;
  const int64_t got = sys::call(sys::Call::receive, a);
  return got > 0 ? static_cast<size_t>(got) : 0;
}

// True when `fd` has something to read within `ms` milliseconds (without
// limit when negative); a failed wait counts as ready, and the read that
// follows reports it.
bool readableWithin(int64_t fd, int64_t ms) {
  sys::Args a;
  a.fd = fd;
  a.length = ms;
  return !sys::timedOut(sys::call(sys::Call::waitReadable, a));
}

// Ends a connection: no more to send, then what the client still sends is
// read and dropped for a short, bounded time before the close.
void closeConnection(int64_t fd) {
  sys::Args a;
  a.fd = fd;
  sys::call(sys::Call::endSending, a);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDrainMs);
  char scrap[4096];
  size_t drained = 0;
  while (drained < kDrainLimit) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now())
                    .count();
    if (left <= 0) break;
    a.length = left;
    if (sys::call(sys::Call::waitReadable, a) <= 0) break;
    size_t got = receiveOnce(fd, scrap, sizeof scrap, sys::kDontWait);
    if (got == 0) break;
    drained += got;
  }
  closeHandle(fd);
}

// Opens the document at `path` below the folder `folderFd` for reading, or
// answers -1. Every folder on the way is opened without following links and
// the document itself must be a regular file, so nothing outside the folder
// can be reached.
int64_t openDocument(int64_t folderFd, std::string_view path) {
  std::vector<std::string_view> parts;
  if (folderFd < 0 || !www::splitDocumentPath(path, parts)) return -1;
  int64_t dir = folderFd;
  sys::Args a;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    std::string name(parts[i]);
    a.fd = dir;
    a.path = name.c_str();
    int64_t next = sys::call(sys::Call::openFolderIn, a);
    if (dir != folderFd) closeHandle(dir);
    if (next < 0) return -1;
    dir = next;
  }
  std::string name(parts.back());
  a.fd = dir;
  a.path = name.c_str();
  int64_t fd = -1;
  if (sys::call(sys::Call::fileKind, a) == sys::kRegularFile) {
    fd = sys::call(sys::Call::openFileIn, a);
    // Checked again on the open handle: the name may have been replaced
    // between the look and the open.
    sys::Args opened;
    opened.fd = fd;
    if (fd >= 0 && sys::call(sys::Call::fileKind, opened) != sys::kRegularFile) {
      closeHandle(fd);
      fd = -1;
    }
  }
  if (dir != folderFd) closeHandle(dir);
  return fd < 0 ? -1 : fd;
}

// The reply buffer: the header, then at most kMaxReplyBody bytes of body.
// It is filled afresh for every reply.
char response[kReplyBufferSize];

void sendReply(int64_t fd, std::string_view body) {
  size_t size = std::min(body.size(), kMaxReplyBody);
  std::memcpy(response, kReplyHeader.data(), kReplyHeader.size());
  std::memcpy(response + kReplyHeader.size(), body.data(), size);
  sendAll(fd, response, kReplyHeader.size() + size);
}

void serveFile(int64_t fd, int64_t folderFd, std::string_view path) {
  int64_t file = openDocument(folderFd, path);
  if (file < 0) {
    sendAll(fd, kNoContent.data(), kNoContent.size());
    return;
  }
  std::memcpy(response, kReplyHeader.data(), kReplyHeader.size());
  size_t size = 0;
  sys::Args a;
  a.fd = file;
  while (size < kMaxReplyBody) {
    a.buffer = response + kReplyHeader.size() + size;
    a.count = kMaxReplyBody - size;
    int64_t got = sys::call(sys::Call::read, a);
    if (got <= 0) break;
    size += static_cast<size_t>(got);
  }
  closeHandle(file);
  sendAll(fd, response, kReplyHeader.size() + size);
}

struct Serving {
  int64_t folderFd = -1;
  std::string defaultDocument;
  Word* exchange = nullptr;
  WebHandler getHandler = nullptr;
  WebHandler postHandler = nullptr;
};

// Serves one connection; answers true when a handler asked to stop.
bool serveConnection(int64_t fd, const Serving& s) {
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

  uint32_t address = kLoopback;
  if (!bindAddress.empty() && !www::parseDottedAddress(bindAddress, address)) {
    _SYSERROR_SYSTEM(EINVAL);
  }
  wwwClose();
  sys::Args a;
  a.address = address;
  a.port = static_cast<uint16_t>(port.value() & 0xffff);
  listenFd = _CALLSYS(sys::Call::listenTcp, a);
}

void wwwClose() {
  if (listenFd >= 0) closeHandle(listenFd);
  listenFd = -1;
}

int wwwPort() {
  if (listenFd < 0) return 0;
  sys::Args a;
  a.fd = listenFd;
  const int64_t port = sys::call(sys::Call::localPort, a);
  return port < 0 ? 0 : static_cast<int>(port);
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
    sys::Args a;
    a.path = folder.c_str();
    s.folderFd = _CALLSYS(sys::Call::openFolder, a);
  }

  int64_t served = 0;
  bool stop = false;
  while (!stop) {
    if (limits.maxConnections > 0 && served >= limits.maxConnections) break;
    if (limits.acceptTimeoutMs > 0 && !readableWithin(listenFd, limits.acceptTimeoutMs)) break;
    sys::Args a;
    a.fd = listenFd;
    int64_t fd = sys::call(sys::Call::acceptConnection, a);
    if (fd < 0) {
      if (sys::connectionGone(fd)) continue;
      _SYSERROR_SYSTEM(static_cast<int>(-fd));
    }
    ++served;
    setTimeouts(fd, limits.receiveTimeoutMs);
    stop = serveConnection(fd, s);
    closeConnection(fd);
  }
  if (s.folderFd >= 0) closeHandle(s.folderFd);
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
