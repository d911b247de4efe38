// Runs a piece of code in a child process and gives back what it wrote to
// standard output and how it ended. Fatal errors end the process and write to
// the console (standard output), which death tests do not capture.
#ifndef TESTS_SUPPORT_CHILD_H_
#define TESTS_SUPPORT_CHILD_H_

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace testsupport {

struct ChildResult {
  std::string out;
  int status = -1;  // exit status, or -1 when ended by a signal
};

inline ChildResult runInChild(const std::function<void()>& body) {
  std::fflush(nullptr);
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    body();
    std::fflush(nullptr);
    _exit(99);
  }
  close(fds[1]);
  ChildResult r;
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) r.out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The exact console bytes of a fatal package error.
inline std::string fatalText(std::string_view message) {
  std::string m(message);
  m.resize(80, ' ');
  return "\x1b[91m000:Marrowquill error\n" + m + "\n";
}

}  // namespace testsupport

#endif  // TESTS_SUPPORT_CHILD_H_
