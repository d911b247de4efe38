/*
 * Test helpers for the report tests. Fixture files are read from `GL_FIXTURES_DIR/reports`,
 * written into the working directory under the 2025 names and loaded. `choose` selects a row and
 * then sends the chart's start request. `golden`, `linesOf` and `entry` compare reports and build
 * journal lines.
 */
#include "tests/core/report_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "core/lookups.h"
#include "core/process.h"
#include "runtime/common/common.h"

namespace reporttest {

namespace {
std::string fixturePath(const std::string& name) {
  return std::string(GL_FIXTURES_DIR) + "/reports/" + name;
}
}  // namespace

void loadYearFrom(const std::string& a01, const std::string& b01, const std::string& b02) {
  coretest::writeFile("A01_2025.CSV", a01);
  coretest::writeFile("B01_2025.CSV", b01);
  coretest::writeFile("B02_2025.CSV", b02);
  // A failed load ends only this helper; the calling test goes on with the failure recorded.
  ASSERT_EQ(coretest::loadYear(2025), 0);
}

void loadFixtureYear() {
  loadYearFrom(coretest::readFile(fixturePath("A01_2025.CSV")),
               coretest::readFile(fixturePath("B01_2025.CSV")),
               coretest::readFile(fixturePath("B02_2025.CSV")));
}

void choose(int64_t kind, int64_t number) {
  ASSERT_NE(mq::core::mq_findParameters(kind, number), 0);
  mq::core::MQ_PROCESS(mq::core::c_B01, mq::core::c_Start, 0, 0, 1);
}

std::string golden(const std::string& name, const std::string& actual) {
  // Only the variable's presence counts. The file is then rewritten and read straight back, so the
  // comparison cannot fail.
  if (std::getenv("GL_UPDATE_GOLDEN") != nullptr) coretest::writeFile(fixturePath(name), actual);
  return coretest::readFile(fixturePath(name));
}

std::vector<std::string> linesOf(const std::string& report) {
  std::vector<std::string> lines;
  size_t from = 0;
  // A final LF adds no empty line: "a\nb\n" gives "a" and "b".
  while (from < report.size()) {
    size_t end = report.find('\n', from);
    if (end == std::string::npos) end = report.size();
    lines.push_back(report.substr(from, end - from));
    from = end + 1;
  }
  return lines;
}

std::string entry(int company, std::string_view date, std::string_view time, int dr, int cr,
                  std::string_view description, std::string_view value) {
  using coretest::digits;
  using coretest::pad;
  auto quoted = [](std::string_view text, size_t width) { return "\"" + pad(text, width) + "\""; };
  // Right-aligned in 10 columns: "10.00" gets five leading blanks. A value longer than 10 is kept
  // whole.
  const std::string amount =
      std::string(10 - std::min<size_t>(10, value.size()), ' ') + std::string(value);
  return digits(company, 2) + "," + quoted(date, 10) + "," + quoted(time, 8) + "," + digits(dr, 5) +
         "," + digits(cr, 5) + ",00000,00000," + quoted(description, 30) + "," + amount +
         ",000000," + quoted("", 10) + ",000,00000,000,000,    .00,    .00,    .0000," +
         quoted("", 10) + "\n";
}

}  // namespace reporttest
