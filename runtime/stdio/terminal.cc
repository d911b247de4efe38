// The console's handles and terminal, over the system-call layer.
#include "runtime/stdio/terminal.h"

#include "runtime/linux/callsys.h"

namespace mq::term {

namespace {

// Waits for input on `fd` for at most `timeoutMs` milliseconds (without limit
// when negative). False only when the time ran out: a hang-up or error shows
// as ready, and the read that follows reports it.
bool readable(int fd, int timeoutMs) {
  sys::Args a;
  a.fd = fd;
  a.length = timeoutMs;
  return !sys::timedOut(sys::call(sys::Call::waitReadable, a));
}

}  // namespace

int readByte(int fd, int timeoutMs) {
  for (;;) {
    if (timeoutMs >= 0 && !readable(fd, timeoutMs)) return kTimedOut;
    unsigned char byte = 0;
    sys::Args a;
    a.fd = fd;
    a.buffer = &byte;
    a.count = 1;
    const int64_t n = sys::call(sys::Call::read, a);
    if (n == 1) return byte;
    if (sys::wouldWait(n)) {
      // A non-blocking input: wait for it rather than spin.
      if (!readable(fd, timeoutMs)) return kTimedOut;
      continue;
    }
    return kEndOfInput;
  }
}

bool writeAll(int fd, const char* bytes, size_t count) {
  sys::Args a;
  a.fd = fd;
  while (count > 0) {
    a.data = bytes;
    a.count = count;
    const int64_t n = sys::call(sys::Call::write, a);
    if (n <= 0) return false;
    bytes += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

size_t screenCells(int fd) {
  sys::Args a;
  a.fd = fd;
  const int64_t cells = sys::call(sys::Call::terminalSize, a);
  return cells > 0 ? static_cast<size_t>(cells) : 0;
}

struct KeyMode::Saved {
  sys::TerminalMode mode;
};

KeyMode::KeyMode(int fd) : fd_(fd) {
  auto saved = std::make_unique<Saved>();
  sys::Args a;
  a.fd = fd;
  a.mode = &saved->mode;
  if (sys::call(sys::Call::terminalRawMode, a) == 0) saved_ = std::move(saved);
}

KeyMode::~KeyMode() {
  if (!saved_) return;
  sys::Args a;
  a.fd = fd_;
  a.mode = &saved_->mode;
  sys::call(sys::Call::terminalRestore, a);
}

}  // namespace mq::term
