// Helpers of the core's tests: a temporary working directory per test, whole
// files in and out, and the year's data-file lines built field by field.
#ifndef TESTS_CORE_CORE_TEST_UTIL_H_
#define TESTS_CORE_CORE_TEST_UTIL_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace coretest {

// Makes a new temporary directory the working directory for the life of the
// object, and puts the core state back to its initial values.
class WorkDir {
 public:
  WorkDir();
  ~WorkDir();
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

// A WorkDir holding the three data files of the fixture year
// tests/fixtures/NAME (2025), not yet loaded.
class FixtureDir : public WorkDir {
 public:
  explicit FixtureDir(const std::string& name);
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, std::string_view content);
bool fileExists(const std::string& path);
// The names in the working directory, sorted.
std::vector<std::string> listDir(const std::string& dir = ".");
// The content of a committed fixture file (tests/fixtures/core/NAME).
std::string fixture(const std::string& name);

// Texts padded or cut to a width, and numbers with leading zeros.
std::string pad(std::string_view text, size_t width);
std::string digits(int64_t value, size_t width);

// One line (with its LF) of each data file, in the format the commit writes.
std::string chartLine(int company, int acct, std::string_view description, std::string_view type,
                      int cntl = 0, std::string_view indicator = "DR");
std::string journalLine(int company, std::string_view date, std::string_view time, int dr, int cr,
                        std::string_view description, std::string_view value);
// A system-parameter line without its stored-form column (the earlier
// format), with `password` in its fourth column; `members` are
// A01_Company01 onwards.
std::string parameterLineEarlier(int kind, int number, std::string_view description,
                                 std::string_view password = "",
                                 const std::vector<int>& members = {});
// The same with a stored-form column (blank password column).
std::string parameterLine(int kind, int number, std::string_view description,
                          std::string_view stored = "", const std::vector<int>& members = {});

// The year 2025 from the three data files' contents as given, and from the
// fixture year tests/fixtures/NAME, in the working directory; the load
// must answer 0.
void loadYearFrom(const std::string& a01, const std::string& b01, const std::string& b02);
void loadFixture(const std::string& name);

// Makes company or group `number` current as the front ends do: its
// system-parameter row read, then the chart's start with every account
// qualifying (standing before the company's first account). The row must
// exist.
void chooseCompany(int64_t number);

// The lines of a text, without their LF.
std::vector<std::string> linesOf(const std::string& text);

// The golden file tests/fixtures/DIR/NAME. With GL_UPDATE_GOLDEN set in the
// environment, `actual` is written there first (for regenerating after a
// reviewed change).
std::string golden(const std::string& dir, const std::string& name, const std::string& actual);

// The clock stands at 16 December 2026, 14:15:02 in the time zone of
// Sydney (summer time, 03:15:02 UTC) for the life of the object; the
// system clock and the time zone come back after it.
class ClockAtTestTime {
 public:
  ClockAtTestTime();
  ~ClockAtTestTime();
  ClockAtTestTime(const ClockAtTestTime&) = delete;
  ClockAtTestTime& operator=(const ClockAtTestTime&) = delete;
  // "20261216-141502", as a folder named for that time takes it.
  static constexpr std::string_view kStamp = "20261216-141502";

 private:
  std::string tz_;
  bool hadTz_ = false;
};
// The line of a placement note that puts the file at `temporary`, as it
// stands now (its number on the disk and its size), in place as `target`;
// one that is not there is listed with 0 and 0.
std::string noteLine(const std::string& temporary, const std::string& target);
// The placement notes in the working directory, by name.
std::vector<std::string> notesHere();

// Loads `year` through the core's entry; answers RETURN_CODE.
int64_t loadYear(int64_t year);
int64_t commitYear();

}  // namespace coretest

#endif  // TESTS_CORE_CORE_TEST_UTIL_H_
