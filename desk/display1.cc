// The report display: the print file read whole and shown line by line.
#include "desk/display1.h"

#include <cstring>

#include "desk/messages.h"
#include "desk/unit0.h"
#include "runtime/linux/callsys.h"

namespace mq::desk {

namespace {

const ui::Place kDsp1[] = {
    {"Memo1", ui::Kind::textView, "", 0, 0, 615, 640},
};

std::string reason(int64_t result) {
  return std::strerror(result < 0 ? static_cast<int>(-result) : EIO);
}

}  // namespace

bool readPrintFile(const std::string& path, std::string& content, std::string& error) {
  content.clear();
  const int64_t fd = sys::call(sys::Call::open, {.path = path.c_str(), .flags = sys::kRead});
  if (fd < 0) {
    error = reason(fd);
    return false;
  }
  char block[16384];
  int64_t n;
  while ((n = sys::call(sys::Call::read, {.fd = fd, .buffer = block, .count = sizeof block})) > 0) {
    content.append(block, static_cast<size_t>(n));
  }
  sys::call(sys::Call::close, {.fd = fd});
  if (n < 0) {
    error = reason(n);
    return false;
  }
  return true;
}

void TDsp1::create() {
  form_.create(kBounds, "Display", {.modal = true}, kDsp1);
  form_.textView("Memo1").setEditable(true);
  window().onShow([this] { FormShow(); });
}

void TDsp1::FormShow() {
  std::string content, error;
  const std::string& path = unit0().Str;
  if (!readPrintFile(path, content, error)) {
    // The report just printed cannot be shown: say why, and show no older
    // report in its place.
    inform("Cannot read \"" + path + "\": " + error, kFormMessages);
    window().hide();
    return;
  }
  form_.textView("Memo1").setText(content);
}

}  // namespace mq::desk
