// Starts Xvfb with -displayfd: the server writes the display number it
// chose to a pipe once it accepts connections.
#include "tests/window/private_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace windowkit {

namespace {
// Bounds each wait for more of the display number, so a server that never reports ends the start
// instead of hanging the test.
constexpr int kStartTimeoutMs = 15000;
}

// On any failure error_ is set and name_ stays empty, so ok() is false.
PrivateDisplay::PrivateDisplay(const std::string& screen) {
  int fds[2];
  if (pipe(fds) != 0) {
    error_ = std::strerror(errno);
    return;
  }
  // Taken before fork: if the parent died before PR_SET_PDEATHSIG took effect, the child's parent
  // differs and it exits.
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid < 0) {
    error_ = std::strerror(errno);
    close(fds[0]);
    close(fds[1]);
    return;
  }
  if (pid == 0) {
    // The server must not outlive the test, whatever way the test ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    close(fds[0]);
    int devnull = open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      dup2(devnull, STDIN_FILENO);
      dup2(devnull, STDOUT_FILENO);
      dup2(devnull, STDERR_FILENO);
    }
    // The pipe's write end survives exec; Xvfb writes the number there.
    std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  pid_ = pid;

  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // The number may arrive in pieces; reading stops at the newline, end of pipe or timeout.
  while (number.find('\n') == std::string::npos) {
    if (poll(&p, 1, kStartTimeoutMs) <= 0) break;
    char buf[32];
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    number.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  size_t end = number.find('\n');
  if (end == std::string::npos || end == 0) {
    error_ = "Xvfb did not start (is the xvfb package installed?)";
    return;
  }
  // For example "1\n" gives ":1".
  name_ = ":" + number.substr(0, end);
  setenv("DISPLAY", name_.c_str(), 1);
}

PrivateDisplay::~PrivateDisplay() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    // Reaps the server so no zombie remains.
    waitpid(pid_, &status, 0);
  }
}

}  // namespace windowkit
