// What every form of the desk shares: the bridge to the ledger core, the
// financial year, the globals the forms hand each other, the date joiner
// and the account stepper.
//
// The core runs in this process, on the one window thread. A form moves its
// edit texts into the core's record and work items (core::state()), asks
// with mq_Call, and reads the answer and the record back into its controls.
// The request and table codes are the core's own (core/contract.h).
#ifndef DESK_UNIT0_H_
#define DESK_UNIT0_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "core/contract.h"

namespace mq::desk {

using core::RequestCode;
using core::TableNo;

// The values passed as the all-accounts flag and as the GST-split answer.
inline constexpr int64_t mq_False = 0;
inline constexpr int64_t mq_True = 1;

// The request to the account search: which edit asked (1 to 6) and the
// account number typed there.
struct SEARCH {
  int64_t ID = 0;
  int64_t Acct = 0;
};

// The globals of the desk. They live for the whole process and keep their
// values across form openings.
struct Unit0 {
  // The financial year loaded at start, as text (the main window's caption)
  // and as a number. The default date ranges run from 1 July of
  // nFinancialYear - 1 to 30 June of nFinancialYear.
  std::string aFinancialYear;
  int64_t nFinancialYear = 0;
  // The print file that the report display shows next.
  std::string Str;
  SEARCH S;
  // System-parameter record of the company or group chosen on the main window.
  int64_t a01_system_recno = 0;
  // The records being edited on the parameter, chart and journal forms; 0 is
  // none, or a new one.
  int64_t a01_recNo = 0;
  int64_t b01_recNo = 0;
  int64_t b02_recNo = 0;
  // The all-accounts flag of several chart requests: 0 until the chart list
  // is first filled, mq_True from then on.
  int64_t b01_AllAccts = 0;
  // The detail fields on screen describe a record that does not exist yet.
  bool newRecord = false;
  // The system parameters form has neither listed nor saved a row yet: only
  // the key 1/1 may be entered.
  bool mq_Initial = true;
};

Unit0& unit0();
// Puts every global back to its value at start (for tests).
void resetUnit0();

// The desk's one request call: the five values go to the core unchanged.
inline core::Outcome mq_Call(TableNo table, RequestCode request, int64_t recNo = 0,
                             int64_t acctNo = 0, int64_t accts = 0) {
  return core::request(table, request, recNo, acctNo, accts);
}

// The date in the core's form from the three texts of a form's date edits:
// ccyy "/" mm "/" dd, a day or month of one character with a leading "0",
// nothing else checked or changed. Callers cut or pad it to the core's date
// item and have the core check it where that matters.
std::string mq_getDate(std::string_view dd, std::string_view mm, std::string_view ccyy);

// The next (Direction +1) or previous (-1) account number of the current
// company after `AcctNo`, or 0 when there is none. The core's account
// record then describes the account returned.
int64_t ACCT_SPINNER(int64_t AcctNo, int64_t Direction);

// The year on the command line, when one is given.
struct YearArgument {
  enum class Kind {
    none,     // no argument, or one that is not a number: the year comes from today
    year,     // a whole number from 1 to 9999, digits only
    refused,  // a number outside that range
  };
  Kind kind = Kind::none;
  int64_t year = 0;
};
YearArgument readYearArgument(int argc, const char* const* argv);

// Loads the financial year. Answers 0 when it is open; otherwise its message
// (why it did not open) has been shown at the start-up messages' place and
// the answer is kExitLoadFailed.
int openFinancialYear(int64_t year);

// The start of the desk before any form exists: the financial year from the
// command line or today's date, and the load of that year; a year none of
// whose data files is in the working directory is begun only when the user
// answers Yes to the question that says so. Answers 0 when the year is open;
// otherwise the message has been shown and the answer is the exit status
// the process ends with (kExitLoadFailed also when the new year was not
// wanted).
int mq_Initialisation(int argc, const char* const* argv);

// Exit statuses of a start that did not open a year.
inline constexpr int kExitYearRefused = 2;
inline constexpr int kExitLoadFailed = 1;

}  // namespace mq::desk

#endif  // DESK_UNIT0_H_
