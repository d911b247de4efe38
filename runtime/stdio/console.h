// What the console routines share inside the package: the output that waits
// to be written and the one reader of the input.
#ifndef RUNTIME_STDIO_CONSOLE_H_
#define RUNTIME_STDIO_CONSOLE_H_

#include <string_view>

namespace mq::console {

// Writes out the output that waits.
void flush();
// Registers flush with the fatal error routine and the process end.
void ensureFlushRegistered();
// Queues output; WIN_ReturnCode := its byte count.
void write(std::string_view bytes);
// Writes out waiting output, then reads one byte of input (see
// term::readByte). Once the input has ended, every later read answers the
// end at once, so no caller waits on an input that cannot come.
int readByte(int timeoutMs);

}  // namespace mq::console

#endif  // RUNTIME_STDIO_CONSOLE_H_
