// A private X display for window tests: an Xvfb server of the test's own,
// on a display number the server picks itself, so that parallel tests never
// meet and nothing appears on the user's screen. The server ends with the
// object, and also when the test process dies.
#ifndef TESTS_WINDOW_PRIVATE_DISPLAY_H_
#define TESTS_WINDOW_PRIVATE_DISPLAY_H_

#include <sys/types.h>

#include <string>

namespace windowkit {

class PrivateDisplay {
 public:
  // Starts the server with one screen of the given size ("1024x768x24")
  // and points DISPLAY at it; ok() tells whether it runs.
  explicit PrivateDisplay(const std::string& screen = "1024x768x24");
  ~PrivateDisplay();
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  bool ok() const { return pid_ > 0 && !name_.empty(); }
  // ":N", or the reason it could not start.
  const std::string& name() const { return name_; }
  const std::string& error() const { return error_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
  std::string error_;
};

}  // namespace windowkit

#endif  // TESTS_WINDOW_PRIVATE_DISPLAY_H_
