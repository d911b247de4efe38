// Request line, document path, address and port parsing for the WWW package.
#include "runtime/www/request.h"

namespace mq::www {

RequestLine parseRequestLine(const char* data, size_t size) {
  RequestLine line;
  if (size == 0) return line;
  line.first = data[0];
  // The method runs to the first blank; it is followed by the slash that
  // opens the path. Only the bytes received are looked at, so a request cut
  // short simply has a shorter path.
  size_t blank = 0;
  while (blank < size && data[blank] != ' ') ++blank;
  if (blank == 0 || blank + 1 >= size || data[blank + 1] != '/') return line;
  size_t start = blank + 2;
  size_t end = start;
  while (end < size && data[end] != ' ') ++end;
  line.wellFormed = true;
  line.path = std::string_view(data + start, end - start);
  return line;
}

bool splitDocumentPath(std::string_view path, std::vector<std::string_view>& components) {
  components.clear();
  if (path.empty() || path.front() == '/') return false;
  for (unsigned char c : path) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    if (slash == std::string_view::npos) slash = path.size();
    std::string_view part = path.substr(pos, slash - pos);
    if (part.empty() || part == "..") return false;
    components.push_back(part);
    pos = slash + 1;
  }
  return true;
}

namespace {

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

bool parseDottedAddress(std::string_view text, uint32_t& address) {
  text = trimBlanks(text);
  uint32_t result = 0;
  int octets = 0;
  size_t pos = 0;
  while (true) {
    int digits = 0;
    uint32_t value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      if (++digits > 3) return false;
      value = value * 10 + static_cast<uint32_t>(text[pos] - '0');
      ++pos;
    }
    if (digits == 0 || value > 255) return false;
    result = (result << 8) | value;
    if (++octets == 4) break;
    if (pos >= text.size() || text[pos] != '.') return false;
    ++pos;
  }
  if (pos != text.size()) return false;
  address = result;
  return true;
}

bool parsePortText(std::string_view text, uint16_t& port) {
  uint32_t value = 0;
  int digits = 0;
  for (char c : text) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint32_t>(c - '0');
    if (value > 65535) return false;
    ++digits;
  }
  if (digits == 0) return false;
  port = static_cast<uint16_t>(value);
  return true;
}

}  // namespace mq::www
