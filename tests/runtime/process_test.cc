// Child programs started from an argument list, their output through a pipe,
// their end as the parent sees it, and random numbers.
#include "runtime/process/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "runtime/common/common.h"
#include "tests/runtime/files_testing.h"
#include "tests/support/child.h"

namespace mq {
namespace {

using mq::testing::readBytes;
using mq::testing::TempDir;
using mq::testing::writeBytes;

// Every line the child wrote, read through the control block to its end.
std::vector<std::string> readAll(FileControlBlock& f) {
  std::vector<std::string> lines;
  for (;;) {
    // Each read leaves one line in w_RecordBuffer and its length in READLENGTH, without the line
    // end, as the expected outputs show; the loop stops at kStatusEOF, so the lines come back in
    // the order the child wrote them.
    _FILEIO(fio::read, f);
    if (f.status() == kStatusEOF) break;
    lines.emplace_back(w_RecordBuffer.data(), static_cast<size_t>(f.READLENGTH.value()));
  }
  return lines;
}

// The environment defaults to empty, and ChildGetsExactlyTheEnvironmentItIsGiven shows that such a
// child then gets no variables at all rather than the parent's.
ChildProgram program(std::vector<std::string> args, std::vector<std::string> env = {}) {
  return ChildProgram{std::move(args), std::move(env)};
}

TEST(RunBatch, ChildWritingNothingEndsAndItsPipeReadsEndOfFile) {
  FileControlBlock pipe(c_LF, "pipe");
  _RUN_BATCH(program({"/bin/true"}), pipe);
  EXPECT_EQ(returnCode(), 0);
  EXPECT_EQ(errorCode(), 0);
  // A started child leaves its id in CHILD_PID; _WAIT takes the id from there and puts the child's
  // ending into returnCode().
  EXPECT_GT(CHILD_PID.value(), 0);
  _WAIT(CHILD_PID);
  EXPECT_EQ(returnCode(), 0);
  _FILEIO(fio::read, pipe);
  EXPECT_EQ(pipe.status(), kStatusEOF);
  _FILEIO(fio::close, pipe);
  EXPECT_FALSE(pipe.isOpen());
}

TEST(RunBatch, OutputAndErrorArriveThroughThePipe) {
  FileControlBlock pipe(c_LF, "pipe");
  // The child's standard error shares the pipe with its output, and its standard input reads end
  // of file at once, so `read x` fails and prints no-input instead of blocking the test.
  _RUN_BATCH(program({"/bin/sh", "-c", "echo out; echo err >&2; read x || echo no-input"}), pipe);
  ASSERT_EQ(returnCode(), 0);
  EXPECT_EQ(readAll(pipe), (std::vector<std::string>{"out", "err", "no-input"}));
  _WAIT(CHILD_PID);
  EXPECT_EQ(returnCode(), 0);
  _FILEIO(fio::close, pipe);
}

TEST(RunBatch, ArgumentsReachTheProgramAsTheyStandWithoutAShell) {
  FileControlBlock pipe(c_LF, "pipe");
  // /bin/echo joins its arguments with one blank, so the single line back shows that each argument
  // arrived unsplit (the double blank survives) and unexpanded (no command substitution, no glob).
  _RUN_BATCH(program({"/bin/echo", "a; touch pwned", "$(id)", "*", "two  spaces"}), pipe);
  ASSERT_EQ(returnCode(), 0);
  EXPECT_EQ(readAll(pipe), (std::vector<std::string>{"a; touch pwned $(id) * two  spaces"}));
  _WAIT(CHILD_PID);
  _FILEIO(fio::close, pipe);
}

TEST(RunBatch, ChildGetsExactlyTheEnvironmentItIsGiven) {
  FileControlBlock pipe(c_LF, "pipe");
  ::setenv("GL_PROCESS_TEST_SECRET", "leak", 1);
  _RUN_BATCH(program({"/usr/bin/env"}, {"LC_ALL=C"}), pipe);
  EXPECT_EQ(readAll(pipe), (std::vector<std::string>{"LC_ALL=C"}));
  _WAIT(CHILD_PID);
  _FILEIO(fio::close, pipe);
  // The same control block, closed above, is opened again by the next run.
  _RUN_BATCH(program({"/usr/bin/env"}), pipe);
  EXPECT_TRUE(readAll(pipe).empty());
  _WAIT(CHILD_PID);
  _FILEIO(fio::close, pipe);
}

TEST(RunBatch, ChildInheritsNoHandleButItsStandardOnes) {
  // A handle the parent left inheritable must still not reach the child.
  int stray = ::dup(STDERR_FILENO);
  ASSERT_GE(stray, 3);
  FileControlBlock pipe(c_LF, "pipe");
  _RUN_BATCH(program({"/bin/ls", "/proc/self/fd"}), pipe);
  // ls itself holds the directory it lists open as handle 3.
  EXPECT_EQ(readAll(pipe), (std::vector<std::string>{"0", "1", "2", "3"}));
  _WAIT(CHILD_PID);
  _FILEIO(fio::close, pipe);
  ::close(stray);
}

TEST(RunBatch, OutputLargerThanThePipeIsReadWholeBeforeTheWait) {
  FileControlBlock pipe(c_LF, "pipe");
  _RUN_BATCH(program({"/usr/bin/seq", "1", "50000"}), pipe);
  // All lines are read before _WAIT: the output is larger than the pipe holds, so waiting first
  // would leave the child blocked on a full pipe.
  std::vector<std::string> lines = readAll(pipe);
  ASSERT_EQ(lines.size(), 50000u);
  EXPECT_EQ(lines.front(), "1");
  EXPECT_EQ(lines.back(), "50000");
  _WAIT(CHILD_PID);
  EXPECT_EQ(returnCode(), 0);
  _FILEIO(fio::close, pipe);
}

TEST(RunBatch, ProgramThatCannotBeStartedIsReportedAndNoChildRuns) {
  TempDir dir;
  // The script exists but lacks execute permission.
  writeBytes(dir.file("notrunnable"), "#!/bin/sh\necho ran\n");
  ::chmod(dir.file("notrunnable").c_str(), 0644);
  struct Case {
    std::string path;
    // The returnCode() that the failed start must leave.
    int64_t code;
  } cases[] = {
      {dir.file("missing"), 2},
      {dir.file("notrunnable"), 13},
      {"", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    FileControlBlock pipe(c_LF, "pipe");
    // Any id left here would show that the failed start did not reset CHILD_PID to 0.
    CHILD_PID.setValue(12345);
    _RUN_BATCH(program({c.path}), pipe);
    EXPECT_EQ(returnCode(), c.code);
    EXPECT_EQ(CHILD_PID.value(), 0);
    EXPECT_FALSE(pipe.isOpen());
  }
}

TEST(Wait, ParentSeesHowTheChildEnded) {
  struct Case {
    std::vector<std::string> args;
    // What _WAIT leaves in returnCode(): the exit status, or kChildSignalled plus the signal
    // number when a signal ended the child.
    int64_t end;
  } cases[] = {
      {{"/bin/true"}, 0},
      {{"/bin/false"}, 1},
      {{"/bin/sh", "-c", "exit 3"}, 3},
      {{"/bin/sh", "-c", "exit 255"}, 255},
      {{"/bin/sh", "-c", "kill -TERM $$"}, kChildSignalled + SIGTERM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    _RUN_DETACHED(program(c.args));
    ASSERT_EQ(returnCode(), 0);
    _WAIT(CHILD_PID);
    EXPECT_EQ(returnCode(), c.end);
  }
}

TEST(Wait, BoundedWaitEndsAChildThatRunsTooLong) {
  _RUN_DETACHED(program({"/bin/sleep", "30"}));
  ASSERT_EQ(returnCode(), 0);
  const pid_t pid = static_cast<pid_t>(CHILD_PID.value());
  // The bound of 100 runs out long before sleep ends, so _WAIT ends the child itself and reports
  // kChildTimedOut instead of an exit status.
  _WAIT(CHILD_PID, 100);
  EXPECT_EQ(returnCode(), kChildTimedOut);
  // Ended and reaped: no process of that id is left.
  EXPECT_NE(::kill(pid, 0), 0);
}

TEST(Wait, BoundedWaitOfAQuickChildGivesItsExitStatus) {
  _RUN_DETACHED(program({"/bin/sh", "-c", "exit 7"}));
  // The bound is far longer than the child runs, so the plain exit status comes back.
  _WAIT(CHILD_PID, 10000);
  EXPECT_EQ(returnCode(), 7);
}

TEST(Wait, WaitingForNoChildIsFatal) {
  std::string entry = systemErrorEntry(10);
  // The expected console line carries the entry padded with blanks to 64 characters.
  entry.resize(64, ' ');
  for (int64_t pid : {int64_t{0}, int64_t{-1}}) {
    // runInChild runs the body in another process and returns its console text and exit status;
    // this is needed because a _WAIT on no child (id 0 or -1) ends the process with status 1.
    testsupport::ChildResult r = testsupport::runInChild([pid] {
      Number child("9999999999");
      child.setValue(pid);
      _WAIT(child);
    });
    EXPECT_EQ(r.out, "\x1b[91mSystem Error is " + entry + "\n");
    EXPECT_EQ(r.status, 1);
  }
}

TEST(RunDetached, ChildWritesFilesButNothingToTheConsole) {
  TempDir dir;
  testsupport::ChildResult r = testsupport::runInChild([&dir] {
    // The child's echo to the console must not appear in r.out, while its redirect into a file
    // must still happen.
    _RUN_DETACHED(program({"/bin/sh", "-c", "echo visible; echo done > " + dir.file("made")}));
    _WAIT(CHILD_PID);
    std::printf("end %lld\n", static_cast<long long>(returnCode()));
  });
  EXPECT_EQ(r.out, "end 0\n");
  EXPECT_EQ(readBytes(dir.file("made")), "done\n");
}

TEST(RunInteractive, ChildSharesTheCallersConsole) {
  testsupport::ChildResult r = testsupport::runInChild([] {
    // The child's line comes before end 0 because it shares the console and _WAIT holds the parent
    // until the child is done.
    _RUN_INTERACTIVE(program({"/bin/echo", "from the child"}));
    _WAIT(CHILD_PID);
    std::printf("end %lld\n", static_cast<long long>(returnCode()));
  });
  EXPECT_EQ(r.out, "from the child\nend 0\n");
}

TEST(RunInteractive, ProgramThatCannotBeStartedIsReported) {
  // A failed interactive start reports like a batch one does: returnCode() 2 and no child id.
  _RUN_INTERACTIVE(program({"/nonexistent/program"}));
  EXPECT_EQ(returnCode(), 2);
  EXPECT_EQ(CHILD_PID.value(), 0);
}

TEST(Random, ValueFitsTheBytesDrawn) {
  struct Case {
    int64_t bytes;
    uint64_t limit;  // every value lies below it
  } cases[] = {{1, 256}, {2, 65536}, {4, uint64_t{1} << 32}, {0, 256}, {-5, 256}};
  // A count of 0 or below draws like a count of 1, as the limit of 256 for the cases 0 and -5
  // shows.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    Number count = Number::integer(c.bytes);
    Number result = Number::integer();
    std::set<int64_t> seen;
    for (int i = 0; i < 200; ++i) {
      _RANDOM(count, result);
      EXPECT_GE(result.value(), 0);
      // n bytes give values below 256 to the power n; for example, 2 bytes give values below
      // 65536.
      EXPECT_LT(static_cast<uint64_t>(result.value()), c.limit);
      seen.insert(result.value());
    }
    // 200 draws from 256 or more values are not all alike.
    EXPECT_GT(seen.size(), 50u);
  }
}

TEST(Random, EightBytesReachAllSixtyFourBits) {
  Number count = Number::integer(8);
  Number result = Number::integer();
  bool high = false;
  bool negative = false;
  // More draws than the refill buffer holds, so it is refilled on the way.
  for (int i = 0; i < 1200; ++i) {
    _RANDOM(count, result);
    // With all eight bytes random, some draws set bits at or above bit 40, and some set the top
    // bit, which reads as a negative int64_t.
    if (static_cast<uint64_t>(result.value()) >= (uint64_t{1} << 40)) high = true;
    if (result.value() < 0) negative = true;
  }
  EXPECT_TRUE(high);
  EXPECT_TRUE(negative);
}

}  // namespace
}  // namespace mq
