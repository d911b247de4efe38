// What a generated financial year is made of, for the programs that write
// one: the sample year in examples/2025 and the benchmarks' full year.
//
// A row is described once here, put into the core's current record as a
// fresh row (its fields and its text mirrors), and then stored either by
// the core's own save request, validated like a user's, or appended to its
// table directly when a year is written at its tables' capacity. Either way
// the rules are the core's: an entry with GST is split by the journal's own
// split.
#ifndef EXAMPLES_YEARGEN_H_
#define EXAMPLES_YEARGEN_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/contract.h"

namespace mq::yeargen {

// A module password that no one is shown: eight letters and digits from
// the system's random source. The commit keeps only its stored form.
std::string randomPassword();

// "YYYY/MM/DD".
std::string dateText(int year, int month, int day);

struct ParameterRow {
  int64_t kind = 0;
  int64_t number = 0;
  std::string description{};
  std::string password{};
  std::string lastReference{};
  int64_t gstAccount = 0;
  int64_t startYear = 0;
  int64_t unitPrice = 0;  // ten-thousandths
  std::vector<int64_t> members{};
};

struct AccountRow {
  int64_t number = 0;
  std::string description{};
  std::string_view type{};
  int64_t flag2 = 1, flag3 = 1, flag4 = 1;
  std::string_view indicator{};
  int64_t control = 0;
  int64_t depreciation = 0;
  int64_t unitPrice = 0;  // ten-thousandths
};

struct EntryRow {
  std::string date{};
  std::string time{};
  int64_t dr = 0;
  int64_t cr = 0;
  std::string description{};
  int64_t value = 0;  // hundredths
  int64_t units = 0;
  std::string reference{};
  int64_t tranType = 0, invAcct = 0, parcel = 0, grouping = 0;
  int64_t franked = 0, imputed = 0;  // hundredths
  int64_t unitPrice = 0;             // ten-thousandths
  std::string sReference{};
  bool gst = false;  // split its GST share off
};

// The row into the current record: a fresh row with the row's fields, the
// amounts both in their numbers and in their text mirrors.
void putParameterRow(const ParameterRow& row);
void putAccountRow(const AccountRow& row, int64_t company);
void putEntryRow(const EntryRow& row, int64_t company);

// Saves the current record as a new row of `table` through the core's
// request (for the journal, with the GST split when `row.gst`). A refusal
// ends the program with the code and `what`.
void saveNewRow(core::TableNo table, std::string_view what, bool gst = false);

// Appends the current record to the rows in use of its table without a
// sort (the caller sorts once at the end). For the journal with `gst`, the
// GST entry the split makes comes first, then the main entry with the
// control accounts `drControl` and `crControl`; the split takes the GST
// account of the current system-parameter row.
void appendAccount();
void appendEntry(bool gst, int64_t drControl, int64_t crControl);

}  // namespace mq::yeargen

#endif  // EXAMPLES_YEARGEN_H_
