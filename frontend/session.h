// What the window programs do with the core, written once and free of any
// toolkit: open a financial year or say why not, choose the company or
// group the ledger works on, fill a list by the core's start and next
// steps, and commit. The fields themselves move through frontend/fields.h.
//
// Every call here goes through the core's contract (core/contract.h), and
// so keeps its calling order: the year first, then a company, then the
// chart's start that fixes where the account checks scan.
#ifndef FRONTEND_SESSION_H_
#define FRONTEND_SESSION_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/contract.h"

namespace mq::frontend {

// The financial year a command line names: a whole number from 1 to 9999
// and nothing else. Anything else is no year.
std::optional<int64_t> yearFromArgument(std::string_view text);

// The financial year today falls in (w_Date, from the core's date
// program, which needs no year loaded), named by the calendar year in which
// it closes: a date from July on belongs to the year that closes next June.
int64_t financialYearToday();

// The time of day, local time, as the journal stamps a new entry with it:
// "HH:MM:SS", which sorts an entry after those entered earlier that day.
std::string timeOfDay();

// What opening a year answered.
struct Opened {
  int64_t code = 0;
  // Why it did not open: the message of the data file that is longer than
  // its table, or the core's own message; empty when it opened.
  std::string why;
  bool ok() const { return code == 0; }
};

// Loads the financial year (request 0).
Opened openYear(int64_t year);

// The working directory, as a message names it.
std::string workingFolder();

// What a window asks before it opens `year` where none of the year's three
// data files is in the working directory, which the load would begin as a
// new year by creating them empty (a typo, or a year today's date chose,
// would do the same): "The financial year 2027 has no data files in
// FOLDER. Start a new year there?". Empty when one of them is there, or
// when the folder cannot be looked at (the load then says why).
std::string newYearQuestion(int64_t year);

// The message for a load that found a data file longer than its table
// (codes 1 to 3); empty for any other code.
std::string_view tooLongMessage(int64_t code);

// Makes company or group `number` the current system-parameter row
// (mq_findCompany) and runs the chart's start with every account
// qualifying, which fixes where the account checks scan. False, with
// nothing changed but the walk's record, when there is no such row.
bool chooseCompany(int64_t number);

// The chart's start on the current company with every account qualifying,
// again: a walk or look-up of value accounts only moves where the account
// checks of a save scan from, past the company's other accounts. True when
// the company has an account, the record then on its first.
bool startChart();

// A program's way to the core: the five values of a request, and its
// answer, as core::request takes them (a program's bridge may also tell
// its user what some answers mean).
using Bridge = core::Outcome (*)(core::TableNo, core::RequestCode, int64_t recNo, int64_t acctNo,
                                 int64_t accts);

// A journal entry saved and deleted as both programs do it, each request
// through `call`. The account checks of a save or a delete scan the chart
// from where its last start left them, and the walks and look-ups of value
// accounts leave that past the company's other accounts: the chart's start
// runs first, again. saveEntry saves the journal record as the entry of
// row `row` (0 a new entry; `splitGST` 1 splits its GST share off).
// deleteEntry reads the entry of row `row` into the record before it
// deletes it, since the core deletes the entry as the record holds it and
// a list's walk leaves another one there.
core::Outcome saveEntry(int64_t row, int64_t splitGST, Bridge call = core::request);
core::Outcome deleteEntry(int64_t row, Bridge call = core::request);

// The name of account `number` of the current company, the description of
// its chart row (30 characters); empty when the company has no such
// account. `accts` is the chart's accounts flag (1 every account, 0 value
// accounts only). The account's row is then the current account record.
std::string accountName(int64_t number, int64_t accts = 1);

// True when the current system-parameter row is a consolidation group.
bool groupIsCurrent();

// The current company or group as its user knows it: its number with at
// least two digits, a blank and its description without trailing blanks
// ("02 North Pty Ltd"), the number alone where it has no description.
std::string currentCompany();

// Fills a list the way the core's walks are meant to be used: a start
// request that stands before the first qualifying row of the current
// company, then next requests until the answer is not 0. `row` is called
// for each row with its record number, the row read into the table's
// record (and its text mirrors). `accts` is the chart's accounts flag (1
// every account, 0 value accounts only). Answers the rows listed.
template <class Row>
int64_t fillList(core::TableNo table, int64_t accts, Row row);

// Reads rows 1, 2, 3 ... of a table (the system parameters) or lines of
// the enquiry until the answer is not 0; `row` is called for each.
template <class Row>
int64_t readRows(core::TableNo table, Row row);

// Writes the year's tables to its data files (request 6).
core::Outcome commit();

// ---- Implementation of the templates.

// The record number item that a table's walk moves.
const Number& recordNumberOf(core::TableNo table);

template <class Row>
int64_t fillList(core::TableNo table, int64_t accts, Row row) {
  using core::RequestCode;
  int64_t rows = 0;
  if (!core::request(table, RequestCode::start, 0, 0, accts).ok()) return 0;
  while (core::request(table, RequestCode::step, 1, 0, accts).ok()) {
    row(recordNumberOf(table).value());
    ++rows;
  }
  return rows;
}

template <class Row>
int64_t readRows(core::TableNo table, Row row) {
  int64_t n = 0;
  while (core::request(table, core::RequestCode::read, n + 1).ok()) row(++n);
  return n;
}

}  // namespace mq::frontend

#endif  // FRONTEND_SESSION_H_
