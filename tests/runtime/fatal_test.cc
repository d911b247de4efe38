// The fatal error routine and the end of a program, seen from a child process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "runtime/common/common.h"

namespace mq {
namespace {

// Runs `body` in a child with its standard output captured; returns the bytes
// and the exit status.
std::pair<std::string, int> runChild(void (*body)()) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  // The child sends its standard output into the pipe before running the body. A body that returns
  // instead of ending the process leaves with 99, which no expectation here accepts.
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    body();
    _exit(99);
  }
  // The parent must drop its copy of the write end, or read below never sees end of file once the
  // child exits.
  close(fds[1]);
  std::string out;
  char buf[256];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit status and is reported as -1.
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(Fatal, PackageErrorShowsTwoLinesInLightRedAndExitsOne) {
  auto [out, status] = runChild([] {
    // The expected output puts this buffered text before the escape sequence, so it has to reach
    // the pipe ahead of the error lines.
    std::fputs("pending output ", stdout);  // must not be lost
    _SYSERROR(msg::err02);
  });
  std::string message(msg::err02);
  // The second line of the report is the message padded with blanks to 80 columns.
  message.resize(80, ' ');
  EXPECT_EQ(out, "pending output \x1b[91m000:Marrowquill error\n" + message + "\n");
  EXPECT_EQ(status, 1);
}

TEST(Fatal, SystemErrorShowsTheEntry) {
  auto [out, status] = runChild([] { _SYSERROR_SYSTEM(2); });
  std::string entry = "002:No such file or directory";
  // The system entry is padded with blanks to 64 columns after its three-digit code and colon.
  entry.resize(64, ' ');
  EXPECT_EQ(out, "\x1b[91mSystem Error is " + entry + "\n");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(systemErrorEntry(5).substr(0, 4), "005:");
}

TEST(Fatal, InstalledHandlerReceivesTheReport) {
  auto [out, status] = runChild([] {
    setFatalHandler([](const FatalReport& r) {
      // The handler writes straight to the descriptor, so its line does not depend on any later
      // stdio flush.
      std::string line = "handler:" + r.first + "|" + r.second.substr(0, 10) + "\n";
      ssize_t ignored = write(STDOUT_FILENO, line.data(), line.size());
      (void)ignored;
    });
    _SYSERROR(msg::err09);
  });
  // Only the handler's line appears, so an installed handler replaces the red two-line report
  // while the exit status stays 1.
  EXPECT_EQ(out, "handler:000:Marrowquill error|TABLES[err\n");
  EXPECT_EQ(status, 1);
}

TEST(Fatal, EndProgramExitsWithErrorCode) {
  auto [out, status] = runChild([] {
    std::fputs("bye", stdout);
    setErrorCode(7);
    _ENDPROGRAM();
  });
  EXPECT_EQ(out, "bye");
  EXPECT_EQ(status, 7);
}

TEST(Fatal, CheckedArithmeticRefusesOverflow) {
  EXPECT_EQ(checkedAdd(2, 3), 5);
  EXPECT_EQ(checkedMul(-4, 5), -20);
  // Adding 1 to INT64_MAX must end the child with the range message instead of wrapping.
  auto [out, status] = runChild([] { checkedAdd(INT64_MAX, 1); });
  EXPECT_NE(out.find("NUMBERS[error]:- result has exceeded its range"), std::string::npos);
  EXPECT_EQ(status, 1);
}

TEST(Fatal, ResultItemsStartAsAProgramStarts) {
  setReturnCode(12);
  w_Temp.setLength(5);
  resetRuntimeItems();
  EXPECT_EQ(returnCode(), 0);
  // The reset brings w_Temp back to 128 characters even after it was shortened to 5.
  EXPECT_EQ(w_Temp.length(), 128u);
  EXPECT_EQ(LF.str(), "\n");
  EXPECT_EQ(w_Spaces.str(), std::string(128, ' '));
  EXPECT_EQ(RETURN_CODE.picture(), "9999-");
  EXPECT_EQ(ERROR_CODE.picture(), "99");
}

}  // namespace
}  // namespace mq
