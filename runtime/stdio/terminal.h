// The few operating-system services behind the console: reading and writing
// the standard handles, switching the terminal out of line mode, and its
// size. Kept apart so that the console routines themselves hold no system
// call; these make theirs through the system-call layer.
#ifndef RUNTIME_STDIO_TERMINAL_H_
#define RUNTIME_STDIO_TERMINAL_H_

#include <cstddef>
#include <memory>

namespace mq::term {

inline constexpr int kEndOfInput = -1;
inline constexpr int kTimedOut = -2;

// One byte from `fd` (0 to 255); waits at most `timeoutMs` milliseconds, or
// without limit when it is negative. kEndOfInput at the end of input or on a
// failed read, kTimedOut when nothing came in time.
int readByte(int fd, int timeoutMs);

// Writes all of the bytes, retrying interrupted and partial writes; gives up
// when the output has gone away, and then answers false.
bool writeAll(int fd, const char* bytes, size_t count);

// The number of character cells of the terminal on `fd`; 0 when it is none.
size_t screenCells(int fd);

// While it lives, the terminal on `fd` delivers every key at once, without
// echo and without turning control keys into signals; its destruction puts
// the terminal back as it was. Does nothing when `fd` is not a terminal.
class KeyMode {
 public:
  explicit KeyMode(int fd);
  ~KeyMode();
  KeyMode(const KeyMode&) = delete;
  KeyMode& operator=(const KeyMode&) = delete;

 private:
  struct Saved;
  int fd_;
  std::unique_ptr<Saved> saved_;
};

}  // namespace mq::term

#endif  // RUNTIME_STDIO_TERMINAL_H_
