// Child programs and random numbers of the COMMON package.
//
// A child is started straight from an argument list, never through a shell,
// so no byte of an argument can change what runs. It inherits no handle of
// the caller but the standard ones it is given, and only the environment the
// caller names. Whether it could be started, and how it ended, are told to
// the caller as codes: a program that cannot be started is not a child that
// ran and failed.
//
// _RUN_BATCH hands the child's output to a file control block as the read
// end of a pipe, to be read line by line through the file package; the
// caller reads it to its end before _WAIT, because a child whose output
// fills the pipe waits for a reader.
#ifndef RUNTIME_PROCESS_PROCESS_H_
#define RUNTIME_PROCESS_PROCESS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/common/item.h"
#include "runtime/files/files.h"

namespace mq {

// The child last started: its process id, 0 when the last start failed.
// Wide enough for any process id the kernel hands out.
extern Number CHILD_PID;

// A program to start: its arguments, the first being the program's path
// (taken as it stands, not looked up in a search path), and its whole
// environment as "NAME=value" entries.
struct ChildProgram {
  std::vector<std::string> args;
  std::vector<std::string> environment;
};

// Outcome codes in RETURN_CODE after a start: 0 started, else the system's
// error number of the failure (2 no such program, 13 not allowed to run it).
// After a wait: the child's exit status 0 to 255, kChildSignalled plus the
// signal's number for a child ended by a signal, kChildTimedOut for one
// that outlived a bounded wait and was ended by it.
inline constexpr int64_t kChildSignalled = 256;
inline constexpr int64_t kChildTimedOut = 999;

// Starts the program on the caller's own console: its standard input, output
// and error are the caller's. ERROR_CODE := 0; CHILD_PID and RETURN_CODE as
// above.
void _RUN_INTERACTIVE(const ChildProgram& program);

// Starts the program with its standard output and error on a new pipe and
// its standard input on the null device; the pipe's read end becomes the
// handle of `output` (a line file), which the child does not inherit.
// ERROR_CODE := 0; CHILD_PID and RETURN_CODE as above; a program that cannot
// be started leaves `output` without a handle.
void _RUN_BATCH(const ChildProgram& program, FileControlBlock& output);

// Starts the program with all three standard handles on the null device,
// for a child whose only effect is on files.
void _RUN_DETACHED(const ChildProgram& program);

// Waits until the child in `child` (normally CHILD_PID) has ended; its end
// goes into RETURN_CODE. A failing wait (no such child) is fatal.
void _WAIT(const Number& child);

// The same, for at most `milliseconds`: a child still running then is ended
// and reaped, and RETURN_CODE is kChildTimedOut.
void _WAIT(const Number& child, int64_t milliseconds);

// A random number from the operating system's source into `result`'s held
// value: as many bytes as `byteCount` holds (callers use 1, 2, 4 or 8; below
// 1 takes 1, above 8 takes 8), taken from a buffer refilled from the kernel
// and read as an unsigned number, so 1 byte gives 0 to 255 and 8 bytes fill
// all 64 bits.
void _RANDOM(const Number& byteCount, Number& result);

}  // namespace mq

#endif  // RUNTIME_PROCESS_PROCESS_H_
