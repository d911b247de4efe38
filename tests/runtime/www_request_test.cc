// The request line, document path, address and port readers of the server:
// what a client's bytes can and cannot make the server open or reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/www/request.h"

namespace mq::www {
namespace {

// One request text and what parseRequestLine should report for it: whether it is well formed, its
// first byte (0 when nothing was received), and the path that follows the method, blank and slash.
struct LineCase {
  std::string request;
  bool wellFormed;
  char first;
  std::string path;
};

TEST(RequestLine, PathFollowsTheMethodBlankAndSlash) {
  const std::vector<LineCase> cases = {
      {"GET /index.html HTTP/1.1\r\n\r\n", true, 'G', "index.html"},
      {"GET / HTTP/1.1\r\n", true, 'G', ""},
      {"GET /", true, 'G', ""},
      // A POST's path starts one byte later than a GET's.
      {"POST /form/post.txt HTTP/1.1\r\n", true, 'P', "form/post.txt"},
      {"HEAD /a HTTP/1.1", true, 'H', "a"},
      // A request cut short ends its path at the last byte received.
      {"GET /abc", true, 'G', "abc"},
      {"GET //etc/passwd HTTP/1.1", true, 'G', "/etc/passwd"},
      {"", false, 0, ""},
      {"G", false, 'G', ""},
      {"GET", false, 'G', ""},
      {"GET ", false, 'G', ""},
      {"GET index.html HTTP/1.1", false, 'G', ""},
      {" /x", false, ' ', ""},
      {"\r\n\r\n", false, '\r', ""},
  };
  // All three fields are checked for every case, so even a refused request must still report its
  // first byte and an empty path.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    RequestLine line = parseRequestLine(c.request.data(), c.request.size());
    EXPECT_EQ(line.wellFormed, c.wellFormed);
    EXPECT_EQ(line.first, c.first);
    EXPECT_EQ(std::string(line.path), c.path);
  }
}

TEST(RequestLine, LooksOnlyAtTheBytesReceived) {
  // The bytes after the count are never part of the path, even without a
  // blank among those received.
  const std::string buffer = "GET /short-and-then-more HTTP/1.1";
  // Only the 10 bytes "GET /short" are handed over, so the path stops at the last of them although
  // the buffer goes on.
  RequestLine line = parseRequestLine(buffer.data(), 10);
  EXPECT_TRUE(line.wellFormed);
  EXPECT_EQ(std::string(line.path), "short");
}

TEST(DocumentPath, RefusesEverythingThatCouldLeaveTheFolder) {
  // Only a part that is exactly ".." is refused; "./a", "..a" and "a%2e%2e" pass, since percent
  // escapes are not decoded.
  const std::vector<std::pair<std::string, std::vector<std::string>>> accepted = {
      {"index.html", {"index.html"}}, {"sub/page.txt", {"sub", "page.txt"}}, {"./a", {".", "a"}},
      {"..a/b..", {"..a", "b.."}},    {"a%2e%2e/x", {"a%2e%2e", "x"}},
  };
  // The same vector is reused for every call, so each accepted path must leave in it only its own
  // parts.
  std::vector<std::string_view> parts;
  for (const auto& [path, want] : accepted) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(splitDocumentPath(path, parts));
    EXPECT_EQ(std::vector<std::string>(parts.begin(), parts.end()), want);
  }
  // Refused: an empty path, a leading slash, any ".." part, an empty part (a//b, dir/), and
  // control bytes including zero and 0x7f.
  const std::vector<std::string> refused = {
      "",       "/etc/passwd", "..",   "../secret", "sub/../../secret",
      "sub/..", "a//b",        "dir/", "a\rb",      std::string("a\0b", 3),
      "a\x7f",  "sub/\n/x",
  };
  for (const auto& path : refused) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(splitDocumentPath(path, parts));
  }
}

TEST(DottedAddress, OnlyFourNumbersFromZeroTo255) {
  const std::vector<std::pair<std::string, uint32_t>> accepted = {
      {"127.0.0.1", 0x7f000001},     {"0.0.0.0", 0},
      {"255.255.255.255", ~0u},      {"10.1.2.3   ", 0x0a010203},
      {"  192.168.0.1", 0xc0a80001}, {"001.002.003.004", 0x01020304},
  };
  for (const auto& [text, want] : accepted) {
    SCOPED_TRACE(text);
    uint32_t got = 0;
    ASSERT_TRUE(parseDottedAddress(text, got));
    EXPECT_EQ(got, want);
  }
  // Four-digit parts, blanks inside, empty parts, signs and three or five parts are all refused.
  const std::vector<std::string> refused = {
      "",         "   ",      "256.0.0.1",  "1.2.3",    "1.2.3.4.5", "1..2.3",   "a.b.c.d",
      "1.2.3.4a", "1.2.3.-4", "1.2.3.0004", "1 .2.3.4", ".1.2.3",    "1.2.3.4.", "999.1.1.1",
  };
  for (const auto& text : refused) {
    SCOPED_TRACE(text);
    // The output starts at 7 so the check below shows that a refused text leaves it untouched.
    uint32_t got = 7;
    EXPECT_FALSE(parseDottedAddress(text, got));
    EXPECT_EQ(got, 7u);
  }
}

TEST(PortText, DigitsWithBlanksPassedOverUpTo65535) {
  // Blanks anywhere are passed over, so "80 80" reads as 8080, and 0 is accepted.
  const std::vector<std::pair<std::string, uint16_t>> accepted = {
      {"80", 80}, {"  8080", 8080}, {"65535", 65535}, {"80 80", 8080}, {"0", 0}};
  for (const auto& [text, want] : accepted) {
    SCOPED_TRACE(text);
    uint16_t got = 1;
    ASSERT_TRUE(parsePortText(text, got));
    EXPECT_EQ(got, want);
  }
  // No digits, values over 65535, letters, signs and points are all refused.
  for (std::string text : {"", "   ", "65536", "99999999999", "80a", "-1", "8.0"}) {
    SCOPED_TRACE(text);
    uint16_t got = 1;
    EXPECT_FALSE(parsePortText(text, got));
  }
}

}  // namespace
}  // namespace mq::www
