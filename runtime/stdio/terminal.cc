// Linux form of the console's system calls.
#include "runtime/stdio/terminal.h"

#include <errno.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace mq::term {

int readByte(int fd, int timeoutMs) {
  for (;;) {
    if (timeoutMs >= 0) {
      pollfd p{fd, POLLIN, 0};
      const int ready = ::poll(&p, 1, timeoutMs);
      if (ready < 0 && errno == EINTR) continue;
      if (ready == 0) return kTimedOut;
      // A hang-up or error shows as ready; the read below reports it.
    }
    unsigned char byte = 0;
    const ssize_t n = ::read(fd, &byte, 1);
    if (n == 1) return byte;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A non-blocking input: wait for it rather than spin.
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, timeoutMs) == 0) return kTimedOut;
      continue;
    }
    return kEndOfInput;
  }
}

void writeAll(int fd, const char* bytes, size_t count) {
  while (count > 0) {
    const ssize_t n = ::write(fd, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    count -= static_cast<size_t>(n);
  }
}

size_t screenCells(int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0) return 0;
  return static_cast<size_t>(size.ws_row) * size.ws_col;
}

struct KeyMode::Saved {
  termios mode;
};

KeyMode::KeyMode(int fd) : fd_(fd) {
  termios mode{};
  if (::tcgetattr(fd, &mode) != 0) return;
  saved_ = std::make_unique<Saved>(Saved{mode});
  mode.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);
  mode.c_iflag &= ~(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  ::tcsetattr(fd, TCSANOW, &mode);
}

KeyMode::~KeyMode() {
  if (saved_) ::tcsetattr(fd_, TCSANOW, &saved_->mode);
}

}  // namespace mq::term
