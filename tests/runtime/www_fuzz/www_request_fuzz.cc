// Feeds arbitrary bytes to the server's request reader and path check, and
// to the address and port readers, and traps on any answer that would let a
// client reach outside the buffer or the document folder.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/www/request.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace mq::www;
  // The server hands the reader one receive of at most the buffer's size,
  // in a buffer of exactly that many bytes so that any read past it is seen.
  size_t received = size < kRequestBufferSize ? size : kRequestBufferSize;
  std::vector<char> buffer(bytes, bytes + received);
  RequestLine line = parseRequestLine(buffer.data(), buffer.size());
  if (line.wellFormed) {
    check(line.path.data() >= buffer.data() + 2);
    check(line.path.data() + line.path.size() <= buffer.data() + buffer.size());
    check(line.path.find(' ') == std::string_view::npos);
    check(line.path.data()[-1] == '/');
    std::vector<std::string_view> parts;
    if (splitDocumentPath(line.path, parts)) {
      check(!parts.empty() && line.path.front() != '/');
      for (std::string_view part : parts) {
        check(!part.empty() && part != ".." && part.find('/') == std::string_view::npos);
        for (unsigned char c : part) check(c >= 0x20 && c != 0x7f);
      }
    }
  }

  std::string_view text(reinterpret_cast<const char*>(bytes), size);
  uint32_t address = 0;
  if (parseDottedAddress(text, address)) {
    // An accepted address reads back the same from its canonical form.
    char canonical[16];
    std::snprintf(canonical, sizeof canonical, "%u.%u.%u.%u", address >> 24, (address >> 16) & 255,
                  (address >> 8) & 255, address & 255);
    uint32_t again = 1;
    check(parseDottedAddress(canonical, again) && again == address);
  }
  uint16_t port = 0;
  if (parsePortText(text, port)) check(text.find_first_of("0123456789") != std::string_view::npos);
  return 0;
}
