#include "tests/core/sameness.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/state.h"
#include "runtime/common/common.h"
#include "runtime/common/speed.h"
#include "tests/core/core_test_util.h"

namespace coretest {

namespace {

namespace fs = std::filesystem;
using mq::Number;
using mq::Table;
using mq::Word;
using mq::core::CoreState;

// Texts as a line may show them: bytes outside printing ASCII in hex.
std::string shown(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

// Long runs of lines (table rows, file lines, the record buffer) are
// summed up in blocks by a digest, so that two descriptions compare
// quickly; GL_SAMENESS_FULL in the environment writes every line instead,
// to see where they part.
bool everyLine() {
  static const bool full = std::getenv("GL_SAMENESS_FULL") != nullptr;
  return full;
}

// A digest of bytes, eight at a time.
uint64_t digest(std::string_view bytes, uint64_t h) {
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, bytes.data() + i, 8);
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  }
  for (; i < bytes.size(); ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
  return (h ^ bytes.size()) * 0x9E3779B97F4A7C15ull;
}

struct Describer {
  std::ostringstream out;

  // Lines `lines` under `name`, each numbered from 1, in blocks.
  template <class Line>
  void lines(std::string_view name, int64_t count, Line line) {
    constexpr int64_t kBlock = 64;
    for (int64_t first = 1; first <= count; first += kBlock) {
      const int64_t last = std::min(count, first + kBlock - 1);
      if (everyLine()) {
        for (int64_t n = first; n <= last; ++n)
          out << name << "[" << n << "]: " << shown(line(n)) << "\n";
        continue;
      }
      uint64_t h = 1;
      for (int64_t n = first; n <= last; ++n) h = digest(line(n), h);
      out << name << "[" << first << "-" << last << "]: " << std::hex << h << std::dec << "\n";
    }
  }

  void number(std::string_view name, const Number& n) {
    out << name << ": " << n.value() << " digits " << int{n.header.NoOfDigits} << " places "
        << int{n.header.NoOfPlaces} << " scale " << n.header.Scale << " type " << n.header.type
        << " length " << n.header.length << " picture '" << n.picture() << "'\n";
  }
  void word(std::string_view name, const Word& w) {
    out << name << ": length " << w.length() << " '"
        << shown(std::string_view(w.data(), w.capacity())) << "'\n";
  }
  void table(std::string_view name, const Table& t) {
    out << name << ": type " << t.header.type << " capacity " << t.capacity() << " length "
        << t.header.length << "\n";
    number(std::string(name) + ".UBOUND", t.UBOUND);
    number(std::string(name) + ".STATUS", t.STATUS);
    out << name << ".subscripts:";
    for (int64_t s : t.subscripts) out << " " << s;
    out << "\n";
    lines(name, t.capacity(), [&](int64_t row) { return t.rowImage(row); });
  }
  void file(std::string_view name, const mq::FileControlBlock& f) {
    number(std::string(name) + ".SIZE", f.SIZE);
    number(std::string(name) + ".READLENGTH", f.READLENGTH);
    number(std::string(name) + ".STATUS", f.STATUS);
    out << name << ": delimiter " << int{f.DELIMITER} << " handle " << f.HANDLE << "\n";
    word(std::string(name) + ".name", f.name);
  }
};

// Every item of the core state, as the state lists them.
void describeCore(Describer& d) {
  const CoreState& s = mq::core::state();
  mq::core::forEachItem(s, [&](std::string_view name, const auto& item) {
    using Kind = std::decay_t<decltype(item)>;
    if constexpr (std::is_same_v<Kind, Number>) {
      d.number(name, item);
    } else if constexpr (std::is_same_v<Kind, Word>) {
      d.word(name, item);
    } else if constexpr (std::is_same_v<Kind, mq::Record>) {
      for (size_t f = 1; f <= item.fields().size(); ++f) {
        const mq::Item* field = item.fields()[f - 1];
        if (field->isNumber()) {
          d.number(item.name(f), *static_cast<const Number*>(field));
        } else {
          d.word(item.name(f), *static_cast<const Word*>(field));
        }
      }
      d.number(std::string(name) + "_NO", item.RecNo);
    } else if constexpr (std::is_same_v<Kind, Table>) {
      d.table(name, item);
    } else if constexpr (std::is_same_v<Kind, mq::FileControlBlock>) {
      d.file(name, item);
    } else if constexpr (std::is_same_v<Kind, std::string>) {
      d.out << name << ": " << shown(item) << "\n";
    } else if constexpr (std::is_same_v<Kind, bool>) {
      d.out << name << ": " << item << "\n";
    } else if constexpr (std::is_same_v<Kind, std::array<mq::core::FileVersion, 3>>) {
      for (const mq::core::FileVersion& v : item) {
        d.out << name << ": present " << v.present << " size " << v.size << " digest " << v.digest
              << "\n";
      }
    } else {
      // The arrays of integers.
      d.out << name << ":";
      for (int64_t v : item) d.out << " " << v;
      d.out << "\n";
    }
  });
}

void describeRuntime(Describer& d) {
  d.number("RETURN_CODE", mq::RETURN_CODE);
  d.number("ERROR_CODE", mq::ERROR_CODE);
  d.number("WIN_ReturnCode", mq::WIN_ReturnCode);
  d.number("w_One", mq::w_One);
  d.number("exitRepeat", mq::exitRepeat);
  d.word("w_Spaces", mq::w_Spaces);
  d.word("w_Temp", mq::w_Temp);
  d.word("LF", mq::LF);
  d.out << "b_Result: " << mq::b_Result << "\nw_SaveAddress: " << mq::w_SaveAddress
        << "\n_STOP: " << mq::_STOP << "\n";
  d.out << "w_RecordBuffer: length " << mq::w_RecordBuffer.length() << "\n";
  const std::string_view buffer(mq::w_RecordBuffer.data(), mq::w_RecordBuffer.capacity());
  d.lines("w_RecordBuffer", static_cast<int64_t>(buffer.size() / 256),
          [&](int64_t n) { return buffer.substr(static_cast<size_t>(n - 1) * 256, 256); });
}

void describeFiles(Describer& d) {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(".")) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    struct stat st {};
    ::lstat(name.c_str(), &st);
    d.out << "file " << name << " mode " << std::oct << (st.st_mode & 07777) << std::dec << "\n";
    const std::string content = readFile(name);
    std::vector<std::string_view> lines;
    for (size_t at = 0; at < content.size();) {
      const size_t end = std::min(content.find('\n', at), content.size());
      lines.push_back(std::string_view(content).substr(at, end - at));
      at = end + 1;
    }
    d.lines("file " + name, static_cast<int64_t>(lines.size()),
            [&](int64_t n) { return lines[static_cast<size_t>(n - 1)]; });
    d.out << "file " << name << " bytes " << content.size() << "\n";
  }
}

// Standard output into a file for the length of `run`; what it got.
std::string console(const std::function<void()>& run) {
  mq::flushConsole();
  char path[] = "/tmp/coretest.console.XXXXXX";
  const int fd = mkstemp(path);
  ::unlink(path);
  const int saved = ::dup(STDOUT_FILENO);
  ::dup2(fd, STDOUT_FILENO);
  run();
  mq::flushConsole();
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  std::string text;
  char block[4096];
  ::lseek(fd, 0, SEEK_SET);
  for (ssize_t n; (n = ::read(fd, block, sizeof block)) > 0;) text.append(block, size_t(n));
  ::close(fd);
  return text;
}

// Where two descriptions part: both lines.
std::string firstDifference(const std::string& plain, const std::string& fast) {
  std::istringstream a(plain), b(fast);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool moreA = static_cast<bool>(std::getline(a, la));
    const bool moreB = static_cast<bool>(std::getline(b, lb));
    if (!moreA && !moreB) return "";
    if (!moreA || !moreB || la != lb) {
      return "line " + std::to_string(n) + "\n  plain: " + (moreA ? la : "(end)") +
             "\n  speed: " + (moreB ? lb : "(end)");
    }
  }
}

bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string describeState(const std::string& consoleText) {
  Describer d;
  describeCore(d);
  describeRuntime(d);
  d.out << "console: " << shown(consoleText) << "\n";
  describeFiles(d);
  return d.out.str();
}

std::string plainPathDifference(const std::function<void()>& request) {
  // The plain run's copy of the working directory, made before either run
  // changes anything.
  char dir[] = "/tmp/coretest.plain.XXXXXX";
  if (::mkdtemp(dir) == nullptr) return "no directory for the plain run";
  for (const fs::directory_entry& e : fs::directory_iterator(".")) {
    if (e.is_regular_file()) {
      fs::copy_file(e.path(), fs::path(dir) / e.path().filename());
      fs::permissions(fs::path(dir) / e.path().filename(), e.status().permissions());
    }
  }
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "no pipe";
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    if (::chdir(dir) != 0) ::_exit(2);
    mq::speedPaths().on = false;
    const std::string text = console(request);
    const std::string described = describeState(text);
    std::error_code ignored;
    fs::current_path("/", ignored);
    fs::remove_all(dir, ignored);
    ::_exit(writeAll(pipeFds[1], described) ? 0 : 3);
  }
  ::close(pipeFds[1]);
  const std::string text = console(request);
  const std::string fast = describeState(text);
  std::string plain;
  char block[65536];
  for (ssize_t n; (n = ::read(pipeFds[0], block, sizeof block)) > 0;) {
    plain.append(block, static_cast<size_t>(n));
  }
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the plain run did not finish";
  return firstDifference(plain, fast);
}

}  // namespace coretest
