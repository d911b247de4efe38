// Child programs over the system-call layer's spawn and wait, and random
// numbers from the kernel's source.
#include "runtime/process/process.h"

#include <cstring>

#include "runtime/common/common.h"
#include "runtime/linux/callsys.h"

namespace mq {

Number CHILD_PID("9999999999");

namespace {

// Starts `program` with the three standard handles given (see
// sys::kInheritHandle, sys::kNullHandle). CHILD_PID and RETURN_CODE tell the
// outcome; true when the child runs.
bool start(const ChildProgram& program, int handles[3]) {
  setErrorCode(0);
  CHILD_PID.setValue(0);
  if (program.args.empty() || program.args[0].empty()) {
    setReturnCode(2);  // no program named: nothing that could be started
    return false;
  }
  std::vector<const char*> argv;
  for (const std::string& a : program.args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  std::vector<const char*> envp;
  for (const std::string& e : program.environment) envp.push_back(e.c_str());
  envp.push_back(nullptr);
  const int64_t pid =
      sys::call(sys::Call::spawn,
                {.path = argv[0], .argv = argv.data(), .envp = envp.data(), .handles = handles});
  if (pid < 0) {
    setReturnCode(-pid);
    return false;
  }
  CHILD_PID.setValue(pid);
  setReturnCode(0);
  return true;
}

void waitFor(const Number& child, int64_t milliseconds) {
  const int64_t pid = child.value();
  int64_t r = sys::call(sys::Call::waitChild, {.fd = pid, .length = milliseconds});
  if (sys::timedOut(r)) {
    _CALLSYS(sys::Call::kill, {.fd = pid});
    _CALLSYS(sys::Call::waitChild, {.fd = pid, .length = -1});
    setReturnCode(kChildTimedOut);
    return;
  }
  if (r < 0) _SYSERROR_SYSTEM(static_cast<int>(-r));
  setReturnCode(r >= sys::kEndedBySignal ? kChildSignalled + (r - sys::kEndedBySignal) : r);
}

}  // namespace

void _RUN_INTERACTIVE(const ChildProgram& program) {
  int handles[3] = {sys::kInheritHandle, sys::kInheritHandle, sys::kInheritHandle};
  start(program, handles);
}

void _RUN_BATCH(const ChildProgram& program, FileControlBlock& output) {
  int ends[2];
  _CALLSYS(sys::Call::pipe, {.handles = ends});
  int handles[3] = {sys::kNullHandle, ends[1], ends[1]};
  const bool started = start(program, handles);
  // The write end belongs to the child alone: once it ends, a read of the
  // pipe reaches the end of its output.
  const int64_t rc = returnCode();
  _CALLSYS(sys::Call::close, {.fd = ends[1]});
  if (!started) {
    _CALLSYS(sys::Call::close, {.fd = ends[0]});
    output.HANDLE = kNoHandle;
  } else {
    output.HANDLE = ends[0];
  }
  output.STATUS.setValue(kStatusOk);
  setReturnCode(rc);
}

void _RUN_DETACHED(const ChildProgram& program) {
  int handles[3] = {sys::kNullHandle, sys::kNullHandle, sys::kNullHandle};
  start(program, handles);
}

void _WAIT(const Number& child) {
  waitFor(child, -1);
}

void _WAIT(const Number& child, int64_t milliseconds) {
  waitFor(child, milliseconds < 0 ? 0 : milliseconds);
}

void _RANDOM(const Number& byteCount, Number& result) {
  static unsigned char pool[4096];
  static size_t left = 0;
  size_t want = static_cast<size_t>(byteCount.value() < 1   ? 1
                                    : byteCount.value() > 8 ? 8
                                                            : byteCount.value());
  uint64_t v = 0;
  for (size_t i = 0; i < want; ++i) {
    if (left == 0) {
      size_t filled = 0;
      while (filled < sizeof pool) {
        filled += static_cast<size_t>(
            _CALLSYS(sys::Call::random, {.buffer = pool + filled, .count = sizeof pool - filled}));
      }
      left = sizeof pool;
    }
    v = (v << 8) | pool[sizeof pool - left];
    --left;
  }
  result.setValue(static_cast<int64_t>(v));
}

}  // namespace mq
