// Faults of the operating system brought about for real, each inside a child
// process (runInChild) so that the test process keeps its limits, its user
// and its view of the disk: a disk that runs full, a limit on the size of a
// file, a user who may not write what root may, a second user beside the
// first, a process killed at a chosen step of its work.
#ifndef TESTS_SUPPORT_FAULTS_H_
#define TESTS_SUPPORT_FAULTS_H_

#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

// Files this process writes may grow to `bytes` at most (RLIM_INFINITY: no
// limit again), as under a shell's "ulimit -f": the signal of a write past
// the limit keeps its default action, which ends a process that does not
// ignore it.
inline void limitFileSize(rlim_t bytes) {
  ::signal(SIGXFSZ, SIG_DFL);
  rlimit limit;
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

// The working directory becomes an empty disk of its own of `bytes`, seen by
// this process alone: writing more fails with "No space left on device".
// False where this machine does not let a process mount one (no
// privilege); the caller then brings the write failure about another way.
inline bool mountSmallDisk(size_t bytes) {
  char cwd[PATH_MAX];
  if (::getcwd(cwd, sizeof cwd) == nullptr) return false;
  if (::unshare(CLONE_NEWNS) != 0) return false;
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
  if (::mount("tmpfs", cwd, "tmpfs", 0, options.c_str()) != 0) return false;
  return ::chdir(cwd) == 0;
}

// The user the permission tests run as when the suite runs as root (as it
// does on a fresh CI machine), for root may write any file whatever its mode.
inline constexpr uid_t kOrdinaryUser = 65534;

// Makes this process an ordinary user who owns the working directory and
// what is in it, but for the entry named `kept` (when given), which stays
// root's; a process that is no root already stays as it is. True when the
// process is no root afterwards.
inline bool becomeOrdinaryUser(std::string_view kept = {}) {
  if (::geteuid() != 0) return true;
  namespace fs = std::filesystem;
  std::error_code ec;
  if (::chown(".", kOrdinaryUser, kOrdinaryUser) != 0) return false;
  for (const auto& entry : fs::directory_iterator(".", ec)) {
    if (!kept.empty() && entry.path().filename() == kept) continue;
    if (::lchown(entry.path().c_str(), kOrdinaryUser, kOrdinaryUser) != 0) return false;
  }
  return ::setgroups(0, nullptr) == 0 &&
         ::setresgid(kOrdinaryUser, kOrdinaryUser, kOrdinaryUser) == 0 &&
         ::setresuid(kOrdinaryUser, kOrdinaryUser, kOrdinaryUser) == 0 && ::geteuid() != 0;
}

// A second ordinary user, a stranger to the first, for the tests of a
// folder shared with others: the system's own "daemon" account, which
// Debian's base users have with id 1 (no user is created for the tests).
inline constexpr uid_t kOtherUser = 1;

// Makes this process user `user`, with the group of the same number, and
// changes no file. True when the process is that user afterwards.
inline bool becomeUser(uid_t user) {
  return ::setgroups(0, nullptr) == 0 && ::setresgid(user, user, user) == 0 &&
         ::setresuid(user, user, user) == 0 && ::geteuid() == user;
}

}  // namespace testsupport

#endif  // TESTS_SUPPORT_FAULTS_H_
