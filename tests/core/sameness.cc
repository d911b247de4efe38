/*
 * Describes as text what a step leaves for its caller, and runs a sequence of requests twice
 * across a fork to compare those descriptions. describeLeft writes, in a fixed order, the return
 * code, the message, the captured console output, every table's rows in use, every record number
 * item, the contract's fields and items, and every file of the working directory; long runs of
 * lines are digested in blocks of 64. TwoRuns forks in its constructor: the child works in a copy
 * of the directory with the chosen accelerators off. After each step() the child sends its
 * description over a pipe, prefixed by its length, and the parent reports the first differing
 * line. Once the runs part, later steps are not compared, and finish() ends the child while the
 * parent checks that it sent nothing more and exited with status 0.
 */
#include "tests/core/sameness.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/state.h"
#include "runtime/common/common.h"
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
    // The backslash is escaped too, so a text that holds "\x41" literally cannot be mistaken for
    // an escaped byte: newline shows as \x0a and a backslash as \x5c.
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

// Long runs of lines (table rows, file lines) are summed up in blocks by a
// digest, so that two descriptions compare quickly; GL_SAMENESS_FULL in the
// environment writes every line instead, to see where they part.
bool everyLine() {
  // Read once per process; the forked child inherits the value, so both runs choose the same form.
  static const bool full = std::getenv("GL_SAMENESS_FULL") != nullptr;
  return full;
}

// A digest of bytes, eight at a time.
uint64_t digest(std::string_view bytes, uint64_t h) {
  // Both runs are on one machine, so reading whole words in native byte order with memcpy gives
  // both the same digest.
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, bytes.data() + i, 8);
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  }
  for (; i < bytes.size(); ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
  // Folding in the length changes h even for an empty line, so a block with an extra empty line
  // does not digest like the block without it.
  return (h ^ bytes.size()) * 0x9E3779B97F4A7C15ull;
}

// Sections are appended in a fixed order so that the two runs' texts line up line by line.
struct Describer {
  std::ostringstream out;

  // Lines `lines` under `name`, each numbered from 1, in blocks.
  template <class Line>
  void lines(std::string_view name, int64_t count, Line line) {
    // With count 130, the blocks are 1-64, 65-128 and 129-130; each output line names its range,
    // so a differing digest locates the rows. A count of 0 writes nothing.
    constexpr int64_t kBlock = 64;
    for (int64_t first = 1; first <= count; first += kBlock) {
      const int64_t last = std::min(count, first + kBlock - 1);
      if (everyLine()) {
        for (int64_t n = first; n <= last; ++n)
          out << name << "[" << n << "]: " << shown(line(n)) << "\n";
        continue;
      }
      // Each block starts from the same seed, so a block's digest depends only on its own lines.
      uint64_t h = 1;
      for (int64_t n = first; n <= last; ++n) h = digest(line(n), h);
      out << name << "[" << first << "-" << last << "]: " << std::hex << h << std::dec << "\n";
    }
  }

  // A number as its caller reads it: its value at its scale.
  void number(std::string_view name, const Number& n) {
    // int{} makes the places print as digits; list-initialisation rules out a type wider than int.
    out << name << ": " << n.value() << " places " << int{n.header.NoOfPlaces} << " scale "
        << n.header.Scale << "\n";
  }
  void word(std::string_view name, const Word& w) {
    out << name << ": '" << shown(w.view()) << "'\n";
  }
  // Items that are neither numbers nor words add no line.
  void item(std::string_view name, const mq::Item& item) {
    if (item.isNumber()) {
      number(name, static_cast<const Number&>(item));
    } else if (item.isWord()) {
      word(name, static_cast<const Word&>(item));
    }
  }
  // The rows in use, and how many there are.
  void table(std::string_view name, const Table& t) {
    // An unbound table is described as having no rows.
    const int64_t rows = t.isBound() ? t.ubound() : 0;
    out << name << ": bound " << t.isBound() << " UBOUND " << rows << "\n";
    // Rows beyond the capacity are not read even if UBOUND exceeds it; the UBOUND line above still
    // shows the larger value.
    lines(name, std::min(rows, t.capacity()), [&](int64_t row) { return t.rowImage(row); });
  }
};

// The name of each item of the state, records' fields and record number
// items included, as the state lists them.
const std::map<const mq::Item*, std::string>& itemNames() {
  // Built on the first call and then kept. Keys are item addresses, so a name is found only while
  // the state's items stay where they were. Record fields take the record's 1-based field names,
  // and RecNo becomes name plus "_NO". Kinds not derived from Item are left out.
  static const std::map<const mq::Item*, std::string> names = [] {
    std::map<const mq::Item*, std::string> n;
    mq::core::forEachItem(mq::core::state(), [&](std::string_view name, const auto& item) {
      using Kind = std::decay_t<decltype(item)>;
      if constexpr (std::is_same_v<Kind, mq::Record>) {
        for (size_t f = 1; f <= item.fields().size(); ++f) n[item.fields()[f - 1]] = item.name(f);
        n[&item.RecNo] = std::string(name) + "_NO";
      } else if constexpr (std::is_base_of_v<mq::Item, Kind>) {
        n[&item] = name;
      }
    });
    return n;
  }();
  return names;
}

void describeFiles(Describer& d) {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(".")) {
    names.push_back(e.path().filename().string());
  }
  // directory_iterator's order is unspecified; sorting gives both runs the same file order.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    struct stat st {};
    ::lstat(name.c_str(), &st);
    // Only the permission and special bits are kept, not the file type.
    d.out << "file " << name << " mode " << std::oct << (st.st_mode & 07777) << std::dec << "\n";
    const std::string content = readFile(name);
    std::vector<std::string_view> lines;
    // The split drops a final empty piece: "a\nb\n" and "a\nb" both give "a","b". The byte count
    // written below tells them apart.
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
  // Flushing first keeps output buffered before the request out of the capture.
  mq::flushConsole();
  char path[] = "/tmp/coretest.console.XXXXXX";
  const int fd = mkstemp(path);
  ::unlink(path);
  const int saved = ::dup(STDOUT_FILENO);
  ::dup2(fd, STDOUT_FILENO);
  run();
  // Flushed again before stdout is restored, so the request's last output lands in the file.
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

// Loops over short writes. Returns false on an error or on a write of zero bytes.
bool writeAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Returns false at end of file as well as on error; compare relies on this to see that the child
// has ended.
bool readAll(int fd, void* data, size_t size) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = ::read(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string describeLeft(const mq::core::Leaves& leaves, const std::string& consoleText) {
  const CoreState& s = mq::core::state();
  const auto& names = itemNames();
  Describer d;
  d.out << "RETURN_CODE: " << mq::returnCode() << "\nmessage: " << shown(s.message)
        << "\nconsole: " << shown(consoleText) << "\n";
  // Every table's rows in use and every record number item.
  mq::core::forEachItem(s, [&](std::string_view name, const auto& item) {
    using Kind = std::decay_t<decltype(item)>;
    if constexpr (std::is_same_v<Kind, Table>) {
      d.table(name, item);
    } else if constexpr (std::is_same_v<Kind, mq::Record>) {
      d.number(std::string(name) + "_NO", item.RecNo);
    }
  });
  for (const mq::Record* record : leaves.records) {
    for (size_t f = 1; f <= record->fields().size(); ++f) {
      d.item(record->name(f), *record->fields()[f - 1]);
    }
  }
  // names.at throws for an item that itemNames did not find in the state.
  for (const mq::Item* item : leaves.items) d.item(names.at(item), *item);
  describeFiles(d);
  return d.out.str();
}

std::string firstDifference(const std::string& plain, const std::string& fast) {
  std::istringstream a(plain), b(fast);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool moreA = static_cast<bool>(std::getline(a, la));
    const bool moreB = static_cast<bool>(std::getline(b, lb));
    // Equal only when both texts run out at the same line.
    if (!moreA && !moreB) return "";
    if (!moreA || !moreB || la != lb) {
      return "line " + std::to_string(n) + "\n  plain: " + (moreA ? la : "(end)") +
             "\n  accelerated: " + (moreB ? lb : "(end)");
    }
  }
}

const char* nameOf(Accelerator accelerator) {
  switch (accelerator) {
    case Accelerator::cachedValues:
      return "cachedValues";
    case Accelerator::keySort:
      return "keySort";
    case Accelerator::journalIndex:
      return "journalIndex";
    case Accelerator::statementBalances:
      return "statementBalances";
    case Accelerator::enquiryImage:
      return "enquiryImage";
  }
  // Reached only for a value outside the listed enumerators.
  return "?";
}

void usePlainPaths(const std::vector<Accelerator>& off) {
  // Options are only switched off; accelerators not listed in `off` keep whatever setting they
  // have.
  auto plain = [&](Accelerator a) { return std::find(off.begin(), off.end(), a) != off.end(); };
  mq::core::forEachItem(mq::core::state(), [&](std::string_view, auto& item) {
    using Kind = std::decay_t<decltype(item)>;
    if constexpr (std::is_same_v<Kind, Table>) {
      if (plain(Accelerator::cachedValues)) item.options().cachedValues = false;
      if (plain(Accelerator::keySort)) item.options().keySort = false;
    } else if constexpr (std::is_same_v<Kind, mq::core::JournalIndex>) {
      if (plain(Accelerator::journalIndex)) item.options().used = false;
    } else if constexpr (std::is_same_v<Kind, mq::core::StatementBalances>) {
      if (plain(Accelerator::statementBalances)) item.options().cached = false;
    } else if constexpr (std::is_same_v<Kind, mq::core::EnquiryBuild>) {
      if (plain(Accelerator::enquiryImage)) item.options().reuseImage = false;
    }
  });
}

std::vector<Accelerator> everyAccelerator() {
  return {std::begin(kAccelerators), std::end(kAccelerators)};
}

TwoRuns::TwoRuns() : TwoRuns(everyAccelerator()) {}

TwoRuns::TwoRuns(const std::vector<Accelerator>& off) {
  // The plain run's copy of the working directory, made before either run
  // changes anything.
  char dir[] = "/tmp/coretest.plain.XXXXXX";
  // On failure child_ stays -1, so compare and finish answer "no plain run".
  if (::mkdtemp(dir) == nullptr) return;
  dir_ = dir;
  for (const fs::directory_entry& e : fs::directory_iterator(".")) {
    if (e.is_regular_file()) {
      fs::copy_file(e.path(), fs::path(dir) / e.path().filename());
      // Permissions are set explicitly because the file mode is part of every description.
      fs::permissions(fs::path(dir) / e.path().filename(), e.status().permissions());
    }
  }
  int fds[2];
  if (::pipe(fds) != 0) return;
  // Everything buffered is flushed before the fork, so neither process writes it a second time.
  std::fflush(nullptr);
  mq::flushConsole();
  child_ = ::fork();
  // The child keeps the pipe's write end, works in the copy, turns the listed accelerators off,
  // and returns to run the same code as the parent.
  if (child_ == 0) {
    ::close(fds[0]);
    fd_ = fds[1];
    // Status 2 marks a failed chdir; finish reports that the plain run did not finish.
    if (::chdir(dir) != 0) ::_exit(2);
    usePlainPaths(off);
    return;
  }
  ::close(fds[1]);
  fd_ = fds[0];
}

// Both runs capture and describe in the same order, so their descriptions pair up step by step.
std::string TwoRuns::step(const mq::core::Leaves& leaves, const std::function<void()>& request) {
  const std::string text = console(request);
  return compare(describeLeft(leaves, text));
}

std::string TwoRuns::compare(const std::string& description) {
  if (child_ < 0) return "no plain run";
  if (plain()) {
    const uint64_t size = description.size();
    // An 8-byte length, then the bytes. If the write fails, the child exits with status 3.
    if (!writeAll(fd_, &size, sizeof size) || !writeAll(fd_, description.data(), size)) {
      ::_exit(3);
    }
    return "";
  }
  uint64_t size = 0;
  std::string theirs;
  // The parent reads even after the runs have parted, to keep the pipe aligned with the child's
  // steps.
  const bool got =
      readAll(fd_, &size, sizeof size) && (theirs.resize(size), readAll(fd_, theirs.data(), size));
  if (parted_) return "";
  // A failed read means the child closed the pipe or died before reaching this step.
  if (!got) {
    parted_ = true;
    return "the plain run ended before this step";
  }
  const std::string difference = firstDifference(theirs, description);
  if (!difference.empty()) parted_ = true;
  return difference;
}

std::string TwoRuns::finish() {
  finished_ = true;
  if (plain()) {
    ::close(fd_);
    std::error_code ignored;
    fs::current_path("/", ignored);
    fs::remove_all(dir_, ignored);
    ::_exit(0);
  }
  if (child_ < 0) return "no plain run";
  char extra;
  // This read blocks until the child closes the pipe. Any byte means the child made steps the
  // parent did not.
  const bool more = ::read(fd_, &extra, 1) > 0;
  ::close(fd_);
  int status = 0;
  ::waitpid(child_, &status, 0);
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
  if (more) return "the plain run took more steps";
  // A signal or a nonzero status, such as 2 or 3 above, counts as not finishing.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the plain run did not finish";
  return "";
}

TwoRuns::~TwoRuns() {
  if (finished_) return;
  // A child that never reached finish() exits here, leaving its directory in place.
  if (plain()) ::_exit(0);
  if (child_ < 0) return;
  ::close(fd_);
  int status = 0;
  ::waitpid(child_, &status, 0);
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

}  // namespace coretest
