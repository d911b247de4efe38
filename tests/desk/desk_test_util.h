// Helpers of the desk's tests: a working directory holding a small year,
// opened through the desk's own start, and the forms built once per test
// program over it.
#ifndef TESTS_DESK_DESK_TEST_UTIL_H_
#define TESTS_DESK_DESK_TEST_UTIL_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/tables/tables.h"

#include "tests/core/core_test_util.h"

namespace desktest {

// A temporary working directory with the year files of tests/fixtures/desk
// (companies 1 North, 2 South and 3 West, group 5 of 1 and 2, the password
// rows 1/1 and 1/2), the core's state and the desk's globals at their start
// values. Files can be replaced before open().
class DeskYear {
 public:
  DeskYear();
  const std::string& path() const { return dir_.path(); }
  // The desk's start over the working directory: mq_Initialisation with
  // these arguments (the program's name first); answers its status.
  int start(std::initializer_list<const char*> arguments);
  // start with the year 2025, which must open.
  void open();

 private:
  coretest::FixtureDir dir_{"desk"};
};

// The fixture's files.
std::string fixtureFile(std::string_view name);

// A system-parameter file of the password rows `modules` (1/1, 1/2 ...)
// followed by the fixture's company and group rows.
std::string parametersWithModules(std::initializer_list<int> modules);

// The fixture's system-parameter file with one more company row, without
// accounts, in its place before the group row.
std::string parametersWithCompany(int number, std::string_view name);

// The rows in use of a core table, as their images.
std::vector<std::string> tableRows(const mq::Table& table);

// The desk's forms over the year just opened: built once per test program
// (the first call), and afterwards put back as their creation leaves them
// (company 1 selected, the sidebar groups by the year's password rows, the openers
// the desk plugs in).
void useForms();

}  // namespace desktest

#endif  // TESTS_DESK_DESK_TEST_UTIL_H_
