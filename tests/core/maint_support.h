// Helpers of the maintenance programs' tests: the small fixture year 2025
// loaded in a temporary working directory, requests through the core's
// entry, and images of the tables to show that a refused request changed
// nothing.
//
// The fixture year (tests/fixtures/maint): module rows 1 and 2; companies 2
// (GST account 21500), 3 and 5 (GST account 45000); group 7 of companies 3
// and 5. Company 2's chart holds a control account 12000 with sub account
// 12100, a heading 20000 and accounts 10000 to 51000; company 3 starts with
// a heading 10000; four journal entries, three of company 2.
#ifndef TESTS_CORE_MAINT_SUPPORT_H_
#define TESTS_CORE_MAINT_SUPPORT_H_

#include <cstdint>
#include <string>
#include <vector>

#include "tests/core/core_test_util.h"

namespace mainttest {

// A temporary working directory holding the fixture year, loaded.
class FixtureYear : public coretest::WorkDir {
 public:
  FixtureYear();
};

// MQ_PROCESS with all five values; answers RETURN_CODE.
int64_t call(int64_t table, int64_t request, int64_t recNo, int64_t acctNo = 0, int64_t accts = 0);

// Every row image of the three year tables but their scratch rows, with
// their UBOUNDs: equal images mean that no row changed.
std::string tablesImage();

// The row images of rows 1 to UBOUND of a table, one per element.
std::vector<std::string> rowsInUse(int64_t table);

// Fills the journal with `entries` entries of company 2 (from a data file
// written for the purpose) and loads the year again.
void loadJournalOf(int64_t entries);

// The journal entry fields that a save takes from the record and mirrors.
struct Entry {
  std::string date = "2024/09/01";
  std::string time = "10:00:00";
  int64_t dr = 10000;
  int64_t cr = 41000;
  std::string description = "Test entry";
  std::string value = "100.00";
  int64_t invAcct = 0;
};
// Puts `e` into B02_Record and the amount mirrors (the other amounts blank).
void fillEntry(const Entry& e);

}  // namespace mainttest

#endif  // TESTS_CORE_MAINT_SUPPORT_H_
