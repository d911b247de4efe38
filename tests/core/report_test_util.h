// Helpers of the report and enquiry tests: the small fixture year, the
// choice of the current company or group, and golden report files.
#ifndef TESTS_CORE_REPORT_TEST_UTIL_H_
#define TESTS_CORE_REPORT_TEST_UTIL_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/core/core_test_util.h"

namespace reporttest {

// Copies the fixture year 2025 (tests/fixtures/reports) into the working
// directory and loads it: companies 1 and 2, group 5 of both, two module
// rows (the first with a stored password).
void loadFixtureYear();

// Loads the year from the three data files' contents as given.
void loadYearFrom(const std::string& a01, const std::string& b01, const std::string& b02);

// Makes the system-parameter row of `kind` and `number` the current company
// or group, then runs the chart's start request for it as the front ends do.
void choose(int64_t kind, int64_t number);

// The golden file tests/fixtures/reports/NAME. With GL_UPDATE_GOLDEN set in
// the environment, `actual` is written there first (for regenerating after
// a reviewed change).
std::string golden(const std::string& name, const std::string& actual);

// The report's lines, without their LF.
std::vector<std::string> linesOf(const std::string& report);

// A journal line with the fields the enquiry reads.
std::string entry(int company, std::string_view date, std::string_view time, int dr, int cr,
                  std::string_view description, std::string_view value);

}  // namespace reporttest

#endif  // TESTS_CORE_REPORT_TEST_UTIL_H_
