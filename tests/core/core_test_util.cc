/*
 * Gives each test its own scratch directory and builds the year's data-file lines from fixed-width
 * pieces. WorkDir makes a directory with mkdtemp, moves into it and resets the runtime items and
 * core state. Its destructor moves back and deletes the tree. The file helpers and loadYearFrom
 * use paths relative to the working directory, so a WorkDir (or FixtureDir) must already be alive
 * when they are called. loadYear and commitYear drive the core through MQ_PROCESS and answer the
 * return code it leaves.
 */
#include "tests/core/core_test_util.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/contract.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "runtime/common/date.h"

namespace coretest {

namespace fs = std::filesystem;

WorkDir::WorkDir() {
  // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array, not a string
  // literal.
  char tmpl[] = "/tmp/coretest.XXXXXX";
  if (mkdtemp(tmpl) == nullptr) throw std::runtime_error("mkdtemp");
  path_ = tmpl;
  previous_ = fs::current_path().string();
  fs::current_path(path_);
  // The reset comes after the directory change, so state from an earlier test never carries into
  // this one.
  mq::resetRuntimeItems();
  mq::core::resetState();
}

WorkDir::~WorkDir() {
  std::error_code ec;
  fs::current_path(previous_, ec);
  // Owner rights are added back first so a tree whose rights a test took away can still be
  // removed; the error code keeps the destructor from throwing.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

FixtureDir::FixtureDir(const std::string& name) {
  for (const char* file : {"A01_2025.CSV", "B01_2025.CSV", "B02_2025.CSV"}) {
    const std::string from = std::string(GL_FIXTURES_DIR) + "/" + name + "/" + file;
    // A file absent from the fixture directory is skipped, so a fixture year may lack some of the
    // three files.
    if (fs::exists(from)) fs::copy_file(from, file);
  }
}

ClockAtTestTime::ClockAtTestTime() {
  // Any earlier TZ is kept so the destructor can restore it, or unset it when there was none.
  if (const char* tz = std::getenv("TZ")) {
    tz_ = tz;
    hadTz_ = true;
  }
  setenv("TZ", "AEST-10AEDT,M10.1.0,M4.1.0/3", 1);
  // tzset makes the local-time functions read the new TZ value.
  tzset();
  mq::setClock([] { return mq::ClockReading{1797390902, 0}; });
}

ClockAtTestTime::~ClockAtTestTime() {
  mq::setClock(nullptr);
  if (hadTz_) {
    setenv("TZ", tz_.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void writeFile(const std::string& path, std::string_view content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

bool fileExists(const std::string& path) {
  return fs::exists(path);
}

std::vector<std::string> listDir(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string noteLine(const std::string& temporary, const std::string& target) {
  struct stat st {};
  // lstat reports on a link itself rather than its target; when it fails the struct is zeroed, so
  // the note shows 0 and 0.
  if (::lstat(temporary.c_str(), &st) != 0) st = {};
  return "place\t" + temporary + "\t" + target + "\t" + std::to_string(st.st_ino) + "\t" +
         std::to_string(st.st_size) + "\n";
}

std::vector<std::string> notesHere() {
  std::vector<std::string> notes;
  for (const std::string& name : listDir()) {
    // rfind with position 0 is a prefix test; names that also contain ".tmp-" are left out.
    if (name.rfind(".files-being-placed", 0) == 0 && name.find(".tmp-") == std::string::npos) {
      notes.push_back(name);
    }
  }
  return notes;
}

std::string fixture(const std::string& name) {
  return readFile(std::string(GL_FIXTURES_DIR) + "/core/" + name);
}

std::string pad(std::string_view text, size_t width) {
  // The text is cut first, then filled with spaces: pad("Cash", 6) gives "Cash  ".
  std::string s(text.substr(0, std::min(text.size(), width)));
  s.resize(width, ' ');
  return s;
}

std::string digits(int64_t value, size_t width) {
  std::string s = std::to_string(value);
  // digits(7, 2) gives "07"; a longer value is never cut, so digits(123, 2) gives "123".
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

namespace {
std::string quoted(std::string_view text, size_t width) {
  return "\"" + pad(text, width) + "\"";
}
}  // namespace

std::string chartLine(int company, int acct, std::string_view description, std::string_view type,
                      int cntl, std::string_view indicator) {
  // chartLine(2, 12100, "Smith", "A ", 12000) gives 02,12100, then "Smith" padded to 30 inside
  // quotes, "A ", 1,1,1, "DR", 12000,000,0000.0000 and an LF.
  return digits(company, 2) + "," + digits(acct, 5) + "," + quoted(description, 30) + "," +
         quoted(type, 2) + ",1,1,1," + quoted(indicator, 2) + "," + digits(cntl, 5) +
         ",000,0000.0000\n";
}

std::string journalLine(int company, std::string_view date, std::string_view time, int dr, int cr,
                        std::string_view description, std::string_view value) {
  // The value is right-aligned in 10 columns: "12.50" becomes five spaces then "12.50"; a value
  // longer than 10 keeps only its first 10 characters.
  return digits(company, 2) + "," + quoted(date, 10) + "," + quoted(time, 8) + "," + digits(dr, 5) +
         "," + digits(cr, 5) + ",00000,00000," + quoted(description, 30) + "," +
         pad(std::string(10 - std::min<size_t>(10, value.size()), ' ') + std::string(value), 10) +
         ",000000," + quoted("", 10) + ",000,00000,000,000,    .00,    .00,    .0000," +
         quoted("", 10) + "\n";
}

namespace {
std::string parameterColumns(int kind, int number, std::string_view description,
                             std::string_view password, const std::vector<int>& members) {
  std::string line = digits(kind, 2) + "," + digits(number, 2) + "," + quoted(description, 30) +
                     "," + quoted(password, 8) + "," + quoted("", 10) + ",00000,0000,0000.0000";
  // There are always 12 member columns: unused ones are written as 00, and members past the
  // twelfth are dropped.
  for (size_t i = 0; i < 12; ++i) line += "," + digits(i < members.size() ? members[i] : 0, 2);
  return line;
}
}  // namespace

std::string parameterLineEarlier(int kind, int number, std::string_view description,
                                 std::string_view password, const std::vector<int>& members) {
  return parameterColumns(kind, number, description, password, members) + "\n";
}

std::string parameterLine(int kind, int number, std::string_view description,
                          std::string_view stored, const std::vector<int>& members) {
  return parameterColumns(kind, number, description, "", members) + ",\"" + std::string(stored) +
         "\"\n";
}

void loadYearFrom(const std::string& a01, const std::string& b01, const std::string& b02) {
  writeFile("A01_2025.CSV", a01);
  writeFile("B01_2025.CSV", b01);
  writeFile("B02_2025.CSV", b02);
  // In a void helper ASSERT_EQ only returns from the helper, so the caller goes on after a failed
  // load.
  ASSERT_EQ(loadYear(2025), 0);
}

void loadFixture(const std::string& name) {
  const std::string dir = std::string(GL_FIXTURES_DIR) + "/" + name + "/";
  loadYearFrom(readFile(dir + "A01_2025.CSV"), readFile(dir + "B01_2025.CSV"),
               readFile(dir + "B02_2025.CSV"));
}

void chooseCompany(int64_t number) {
  // A group never carries the number of a company.
  ASSERT_TRUE(mq::core::mq_findParameters(mq::core::kCompanyRow, number) != 0 ||
              mq::core::mq_findParameters(mq::core::kGroupRow, number) != 0)
      << "no company or group " << number;
  mq::core::MQ_PROCESS(mq::core::c_B01, mq::core::c_Start, 0, 0, 1);
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  // A final LF gives no empty last line, while "a\n\nb" gives "a", "" and "b".
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  return lines;
}

std::string golden(const std::string& dir, const std::string& name, const std::string& actual) {
  const std::string path = std::string(GL_FIXTURES_DIR) + "/" + dir + "/" + name;
  // With the variable set, the file is overwritten with `actual`, so the comparison that follows
  // cannot fail.
  if (std::getenv("GL_UPDATE_GOLDEN") != nullptr) writeFile(path, actual);
  return readFile(path);
}

int64_t loadYear(int64_t year) {
  mq::core::MQ_PROCESS(0, mq::core::c_Initial, year, 0, 0);
  return mq::returnCode();
}

int64_t commitYear() {
  mq::core::MQ_PROCESS(0, mq::core::c_Commit, 0, 0, 0);
  return mq::returnCode();
}

}  // namespace coretest
