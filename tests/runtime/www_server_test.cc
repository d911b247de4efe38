// The HTTP server over real sockets on 127.0.0.1: files from the document
// folder and nothing outside it, handler replies, the stop code, malformed,
// oversized and silent clients. Every server runs with short limits on a
// thread of its own, so no test can hang.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "runtime/common/common.h"
#include "runtime/www/www.h"

namespace mq {
namespace {

namespace fs = std::filesystem;

const std::string k200 = "HTTP/1.1 200 OK\r\n\r\n";
const std::string k204 = "HTTP/1.1 204 OK\r\n\r\n";

// A connected client socket to the server's port.
int connectTo(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  timeval tv{5, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(static_cast<uint16_t>(port));
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

void sendText(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

// Everything the server sends until it closes (or 5 seconds pass).
std::string readAll(int fd) {
  std::string out;
  char buf[8192];
  while (true) {
    ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  return out;
}

// One request, one reply.
std::string exchangeWith(int port, const std::string& request) {
  int fd = connectTo(port);
  if (fd < 0) return "<no connection>";
  sendText(fd, request);
  std::string reply = readAll(fd);
  close(fd);
  return reply;
}

// What the handlers of a test do and saw. Handlers run on the server's
// thread; the test reads these only after that thread has ended.
Word exchange(4096);
std::vector<std::string> seen;
int64_t replyLength = 0;
std::string replyText;
std::atomic<bool> firstPartSeen{false};
int postCalls = 0;

void recordingHandler() {
  seen.push_back(exchange.str());
  if (!replyText.empty()) exchange.assign(replyText);
  setReturnCode(replyLength);
}

// Answers the request for "stop" with the stop code, "five" with five
// characters of the request, and serves every other path.
void routingHandler() {
  seen.push_back(exchange.str());
  std::string_view req = exchange.view();
  if (req.starts_with("GET /stop ")) setErrorCode(99);
  if (req.starts_with("GET /five ")) setReturnCode(5);
}

// A POST whose body comes in two parts: the first call asks for more, the
// second echoes what it got.
void twoPartHandler() {
  ++postCalls;
  seen.push_back(exchange.str());
  if (postCalls == 1) {
    firstPartSeen = true;
    setReturnCode(23);
    return;
  }
  setReturnCode(static_cast<int64_t>(exchange.trimmed().size()));
}

class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/www_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    docs_ = root_ / "docs";
    fs::create_directories(docs_ / "sub");
    writeFile(docs_ / "ten.txt", "0123456789");
    writeFile(docs_ / "index.html", "<p>home</p>");
    writeFile(docs_ / "sub" / "page.txt", "sub page");
    writeFile(root_ / "secret.txt", "top secret");
    seen.clear();
    replyLength = 0;
    replyText.clear();
    firstPartSeen = false;
    postCalls = 0;
    exchange.fill(' ');
  }
  void TearDown() override {
    if (server_.joinable()) {
      // Make sure a failed test does not leave the server waiting.
      int port = wwwPort();
      if (port != 0) close(connectTo(port));
      server_.join();
    }
    wwwClose();
    fs::remove_all(root_);
  }

  static void writeFile(const fs::path& p, const std::string& content) {
    std::ofstream(p, std::ios::binary) << content;
  }

  // Opens the server on a free port and serves on a thread until `connections`
  // connections are done, a handler stops it, or it is idle for 10 seconds.
  void start(int64_t connections, WebHandler get, WebHandler post, std::string folder = "<docs>") {
    if (folder == "<docs>") folder = docs_.string();
    WwwLimits limits;
    limits.receiveTimeoutMs = 2000;
    limits.acceptTimeoutMs = 10000;
    limits.maxConnections = connections;
    setWwwLimits(limits);
    wwwOpen(Number::integer(0));
    port_ = wwwPort();
    ASSERT_NE(port_, 0);
    server_ = std::thread(
        [folder, get, post] { wwwProcess(folder, "index.html", &exchange, get, post); });
  }
  void finish() {
    if (server_.joinable()) server_.join();
  }

  fs::path root_, docs_;
  int port_ = 0;
  std::thread server_;
};

TEST_F(ServerTest, ServesFilesFromTheDocumentFolder) {
  std::string big(70000, 'x');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
  writeFile(docs_ / "big.bin", big);
  const std::vector<std::pair<std::string, std::string>> cases = {
      // The header and the 10 bytes of the file: 29 bytes in all.
      {"GET /ten.txt HTTP/1.1\r\nHost: x\r\n\r\n", k200 + "0123456789"},
      {"GET / HTTP/1.1\r\n\r\n", k200 + "<p>home</p>"},
      {"GET /sub/page.txt HTTP/1.1\r\n\r\n", k200 + "sub page"},
      // A POST names its file after "POST /", one byte later than a GET.
      {"POST /ten.txt HTTP/1.1\r\nContent-Length: 0\r\n\r\n", k200 + "0123456789"},
      // A file larger than the reply buffer is cut to its first 65,517 bytes.
      {"GET /big.bin HTTP/1.1\r\n\r\n", k200 + big.substr(0, 65517)},
  };
  start(static_cast<int64_t>(cases.size()), nullptr, nullptr);
  for (const auto& [request, want] : cases) {
    SCOPED_TRACE(request.substr(0, 30));
    std::string reply = exchangeWith(port_, request);
    EXPECT_EQ(reply.size(), want.size());
    EXPECT_TRUE(reply == want);
  }
  finish();
  EXPECT_EQ(wwwPort(), 0);
}

TEST_F(ServerTest, NothingOutsideTheFolderIsServed) {
  fs::create_symlink(root_ / "secret.txt", docs_ / "link.txt");
  fs::create_directory_symlink(root_, docs_ / "up");
  ASSERT_EQ(mkfifo((docs_ / "fifo").c_str(), 0600), 0);
  const std::vector<std::string> paths = {
      "missing.txt",
      "../secret.txt",
      "sub/../../secret.txt",
      "/" + root_.string() + "/secret.txt",
      "sub",
      "sub/",
      "link.txt",
      "up/secret.txt",
      "fifo",
      "..",
      "sub/..",
      "%2e%2e/secret.txt",
      "ten.txt?x=1",
  };
  start(static_cast<int64_t>(paths.size()), nullptr, nullptr);
  for (const auto& path : paths) {
    SCOPED_TRACE(path);
    EXPECT_EQ(exchangeWith(port_, "GET /" + path + " HTTP/1.1\r\n\r\n"), k204);
  }
  finish();
}

TEST_F(ServerTest, WithoutADocumentFolderNoFileIsServed) {
  // The working directory holds the data files; it is never served unless
  // the caller names it.
  fs::path cwd = fs::current_path();
  fs::current_path(docs_);
  start(2, nullptr, nullptr, "");
  EXPECT_EQ(exchangeWith(port_, "GET /ten.txt HTTP/1.1\r\n\r\n"), k204);
  EXPECT_EQ(exchangeWith(port_, "GET / HTTP/1.1\r\n\r\n"), k204);
  finish();
  fs::current_path(cwd);
}

TEST_F(ServerTest, HandlerRepliesWithTheStartOfTheExchangeWord) {
  struct Case {
    int64_t length;
    std::string text;  // what the handler puts in the exchange Word, if anything
    std::string want;
  };
  const std::vector<Case> cases = {
      {5, "", k200 + "GET /"},
      {11, "hello world", k200 + "hello world"},
      // Longer than the Word: the whole Word.
      {9999, "", k200 + "GET /ten.txt HTTP/1.1" + std::string(4096 - 21, ' ')},
      // A negative length answers the header alone.
      {-5, "", k200},
      // Nothing set: the file is served.
      {0, "", k200 + "0123456789"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    replyLength = c.length;
    replyText = c.text;
    start(1, recordingHandler, nullptr);
    EXPECT_EQ(exchangeWith(port_, "GET /ten.txt HTTP/1.1"), c.want);
    finish();
  }
}

TEST_F(ServerTest, HandlerSeesTheRequestWithZeroBytesAsBlanks) {
  start(1, recordingHandler, nullptr);
  exchange.assign(std::string(4096, '#'));
  std::string request("GET /a\0b HTTP/1.1", 17);
  exchangeWith(port_, request);
  finish();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "GET /a b HTTP/1.1" + std::string(4096 - 17, ' '));
}

TEST_F(ServerTest, EveryRequestStartsWithAFreshReplyState) {
  start(4, routingHandler, nullptr);
  EXPECT_EQ(exchangeWith(port_, "GET /five HTTP/1.1"), k200 + "GET /");
  // The previous request's reply length does not carry over.
  EXPECT_EQ(exchangeWith(port_, "GET /ten.txt HTTP/1.1"), k200 + "0123456789");
  // Nor to a request that runs no handler.
  EXPECT_EQ(exchangeWith(port_, "GET /five HTTP/1.1"), k200 + "GET /");
  EXPECT_EQ(exchangeWith(port_, "POST /ten.txt HTTP/1.1"), k200 + "0123456789");
  finish();
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(ServerTest, StopCodeSendsTheHeaderAndEndsServing) {
  start(0, routingHandler, nullptr);
  EXPECT_EQ(exchangeWith(port_, "GET /ten.txt HTTP/1.1"), k200 + "0123456789");
  EXPECT_EQ(exchangeWith(port_, "GET /stop HTTP/1.1"), k200);
  finish();
  EXPECT_EQ(wwwPort(), 0);
  EXPECT_EQ(connectTo(port_), -1);
}

TEST_F(ServerTest, PostBodyInTwoPartsReachesTheHandlerTwice) {
  start(1, nullptr, twoPartHandler);
  int fd = connectTo(port_);
  ASSERT_GE(fd, 0);
  sendText(fd, "POST /form HTTP/1.1\r\nContent-Length: 9\r\n\r\n");
  for (int i = 0; i < 500 && !firstPartSeen; ++i) usleep(10000);
  ASSERT_TRUE(firstPartSeen);
  sendText(fd, "name=Ann");
  std::string reply = readAll(fd);
  close(fd);
  finish();
  EXPECT_EQ(reply, k200 + "name=Ann");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].starts_with("POST /form HTTP/1.1\r\n"));
  EXPECT_EQ(seen[1], "name=Ann" + std::string(4096 - 8, ' '));
}

TEST_F(ServerTest, PostWhoseSecondPartNeverComesIsClosedUnanswered) {
  start(2, nullptr, twoPartHandler);
  int fd = connectTo(port_);
  ASSERT_GE(fd, 0);
  sendText(fd, "POST /form HTTP/1.1\r\n\r\n");
  for (int i = 0; i < 500 && !firstPartSeen; ++i) usleep(10000);
  shutdown(fd, SHUT_WR);
  EXPECT_EQ(readAll(fd), "");
  close(fd);
  // The server goes on with the next connection.
  EXPECT_EQ(exchangeWith(port_, "GET /ten.txt HTTP/1.1"), k200 + "0123456789");
  finish();
}

TEST_F(ServerTest, MalformedRequestsAreAnsweredAndServingGoesOn) {
  const std::vector<std::string> requests = {
      "\r\n\r\n",
      "G",
      "GET",
      "GET ",
      "GARBAGE",
      "GET ten.txt HTTP/1.1",
      std::string("\0\0\0\0\0", 5),
      std::string("\xff\xfe GET /", 7),
  };
  start(static_cast<int64_t>(requests.size()) + 1, recordingHandler, recordingHandler);
  for (const auto& request : requests) {
    SCOPED_TRACE(request);
    EXPECT_EQ(exchangeWith(port_, request), k204);
  }
  replyLength = 2;
  EXPECT_EQ(exchangeWith(port_, "GET /x HTTP/1.1"), k200 + "GE");
  finish();
  // Only the well-formed request reached a handler.
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(ServerTest, OversizedRequestsAreReadOnlyAsFarAsTheBuffer) {
  std::string padded = "GET /ten.txt HTTP/1.1\r\nX-Pad: " + std::string(20000, 'a') + "\r\n\r\n";
  std::string longPath = "GET /" + std::string(3000, 'b') + " HTTP/1.1\r\n\r\n";
  start(3, nullptr, nullptr);
  EXPECT_EQ(exchangeWith(port_, padded), k200 + "0123456789");
  EXPECT_EQ(exchangeWith(port_, longPath), k204);
  EXPECT_EQ(exchangeWith(port_, "GET /ten.txt HTTP/1.1"), k200 + "0123456789");
  finish();
}

TEST_F(ServerTest, HandlerGetsAtMostTheRequestBuffer) {
  replyLength = -1;
  start(1, recordingHandler, nullptr);
  exchangeWith(port_, "GET /x HTTP/1.1\r\n" + std::string(5000, 'c'));
  finish();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].find_first_not_of(' ', 2048), std::string::npos);
  EXPECT_EQ(seen[0].substr(2040, 8), "cccccccc");
}

TEST_F(ServerTest, SilentOrVanishingClientsDoNotHoldTheServer) {
  start(3, nullptr, nullptr);
  int silent = connectTo(port_);  // connects and says nothing
  ASSERT_GE(silent, 0);
  close(connectTo(port_));  // connects and leaves at once
  // Served once the silent client's receive timeout has run out.
  EXPECT_EQ(exchangeWith(port_, "GET /ten.txt HTTP/1.1"), k200 + "0123456789");
  EXPECT_EQ(readAll(silent), "");
  close(silent);
  finish();
}

TEST_F(ServerTest, ListensOnLoopbackByDefault) {
  start(1, nullptr, nullptr);
  // The listening socket's entry in the kernel's table: local address
  // 127.0.0.1 (0100007F) on our port, state listen (0A).
  char want[32];
  std::snprintf(want, sizeof want, "0100007F:%04X 00000000:0000 0A", port_);
  std::ifstream tcp("/proc/net/tcp");
  std::stringstream table;
  table << tcp.rdbuf();
  EXPECT_NE(table.str().find(want), std::string::npos) << table.str();
  exchangeWith(port_, "GET / HTTP/1.1");
  finish();
}

TEST_F(ServerTest, CurlGetsFilesAndHandlerReplies) {
  replyText = "posted";
  replyLength = 6;
  start(3, nullptr, recordingHandler);
  auto curl = [&](const std::string& args) {
    std::string cmd =
        "curl -s --max-time 5 " + args + " http://127.0.0.1:" + std::to_string(port_) + "/";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
  };
  EXPECT_EQ(curl("-o -") + "|", "<p>home</p>|");
  EXPECT_EQ(curl("-d a=1"), "posted");
  // With -i curl shows the reply's status line as the server sent it.
  EXPECT_EQ(curl("-i"), k200 + "<p>home</p>");
  finish();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].starts_with("POST / HTTP/1.1\r\n"));
}

// A fatal error in a child shows its first line on standard error.
void reportToStderr() {
  setFatalHandler([](const FatalReport& r) { std::fprintf(stderr, "%s\n", r.first.c_str()); });
}

TEST(ServerDeathTest, OpeningFailuresAreFatal) {
  int taken = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(taken, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
  ASSERT_EQ(listen(taken, 1), 0);
  socklen_t len = sizeof sa;
  getsockname(taken, reinterpret_cast<sockaddr*>(&sa), &len);
  Number port = Number::integer(ntohs(sa.sin_port));
  EXPECT_EXIT(
      {
        reportToStderr();
        wwwOpen(port);
      },
      ::testing::ExitedWithCode(1), "System Error is 098:Address already in use");
  EXPECT_EXIT(
      {
        reportToStderr();
        wwwOpen(Number::integer(0), "127.0.0");
      },
      ::testing::ExitedWithCode(1), "System Error is 022:Invalid argument");
  EXPECT_EXIT(
      {
        reportToStderr();
        wwwOpen(Number::integer(0));
        wwwProcess("/nonexistent-folder-of-www-test", "index.html", nullptr, nullptr, nullptr);
      },
      ::testing::ExitedWithCode(1), "System Error is 002:No such file or directory");
  close(taken);
}

TEST(ServerEntry, CallTableRunsOpenAndClose) {
  Number port = Number::integer(0);
  WwwOperands ops;
  ops.port = &port;
  ops.bindAddress = "127.0.0.1";
  ::testing::internal::CaptureStdout();
  _WWW(WwwFunction::wwwOpen, ops);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "[000001]Starting HTML Server\n");
  EXPECT_NE(wwwPort(), 0);
  _WWW(WwwFunction::wwwClose, ops);
  EXPECT_EQ(wwwPort(), 0);
}

}  // namespace
}  // namespace mq
