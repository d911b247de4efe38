// The ledger core as its front ends see it: the one header a window program
// includes.
//
// It holds, in one place:
//   - the table numbers and request codes of MQ_PROCESS, as the typed values
//     of the front ends' entry, request();
//   - every code a request answers, named and scoped by the program that
//     answers it (code::journal::kNoDebitAccount ...);
//   - the conventions that give the record fields their meaning: the
//     control-account marker, the kinds of system-parameter row, the twelve
//     member places of a company or group row, the account ranges, the
//     account-type codes, the keys that deleted rows carry, the messages of
//     a table that has run full;
//   - the records, tables and work items themselves (core/state.h) and the
//     direct lookups (core/lookups.h), which it includes;
//   - what each request leaves for its caller to read (leavesAfter): all
//     that anyone may rely on after it.
//
// How a front end talks to the core:
//   1. load the year before anything else:
//        if (!request(TableNo::none, RequestCode::load, year).ok()) ... the message
//   2. choose a company or group (mq_findCompany), then run the chart's start
//      with every account qualifying, which fixes where the account checks
//      scan (frontend::chooseCompany does both);
//   3. move texts into the current record and the text mirrors, call
//      request(), read RETURN_CODE's answer and the record back;
//   4. commit with request(TableNo::none, RequestCode::commit).
// Every call passes all five values: the lookups and the programs leave
// other values in the request block.
// The window programs' bridges are one line each:
//   void* mq_Call(int64_t t, int64_t r, int64_t n, int64_t a, int64_t f) {
//     return core::MQ_PROCESS(t, r, n, a, f);
//   }
//
// Each request starts with no message; the message it leaves (Outcome's
// message, lastMessage(), the console line) is the one to show with its code.
// Before a year has loaded whole, every request but the load, the field
// address and the date program answers code::kNoYear with a message and
// changes nothing.
#ifndef CORE_CONTRACT_H_
#define CORE_CONTRACT_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/lookups.h"
#include "core/state.h"
#include "runtime/common/item.h"

namespace mq::core {

// ---- Table numbers (the first value): which program runs.
enum class TableNo : int64_t {
  none = 0,        // the load and the commit are sent with table number 0
  parameters = 1,  // system parameters
  chart = 2,       // chart of accounts
  journal = 3,     // general journal
  enquiry = 4,     // account enquiry and account listing
  statements = 5,  // financial statements
  endOfYear = 7,   // end of year
  date = 99,       // system date
};

// ---- Request codes (the second value).
enum class RequestCode : int64_t {
  fieldAddress = -1,  // the field address (fieldItem)
  load = 0,           // load the year in the record number
  read = 1,
  save = 2,
  start = 3,
  step = 4,
  remove = 5,
  commit = 6,
  print = 7,
  enquire = 11,
  endOfYear = 99,
  // Of table 99 only.
  today = 1,
  checkDate = 2,
};

// ---- What the requests answer in RETURN_CODE.
namespace code {

inline constexpr int64_t kDone = 0;
// A year that has not loaded whole: every request but the load, the field
// address and the date program is refused with this and a message.
inline constexpr int64_t kNoYear = 5;

// The rows of a table: read, start, next or previous, overwrite, delete.
namespace rows {
inline constexpr int64_t kNoFurtherRow = 10;  // beyond the rows, or end of a walk
inline constexpr int64_t kRowNotInUse = 23;   // row 0, negative, or never written
inline constexpr int64_t kTableFull = 1;      // a save that would need one row more
// A save whose text or number does not fit its field's picture, refused
// before anything changed (every maintenance program).
inline constexpr int64_t kDoesNotFit = 56;
}  // namespace rows

// Request 0.
namespace load {
inline constexpr int64_t kParametersTooLong = 1;  // more lines than A01_Table takes
inline constexpr int64_t kChartTooLong = 2;
inline constexpr int64_t kJournalTooLong = 3;
inline constexpr int64_t kMalformed = 4;  // a line that is not a line of its record
}  // namespace load

// Request 6.
namespace commit {
// Not every file could be put in place; the message says why, and whether
// nothing changed or the next load finishes the commit.
inline constexpr int64_t kFailed = 5;
}  // namespace commit

// Request 7 of every listing, and the statements of table 5.
namespace print {
// The report file could not be written: it is as it was, and so is every
// table.
inline constexpr int64_t kNotWritten = 5;
}  // namespace print

// Table 1, save and delete.
namespace parameters {
inline constexpr int64_t kCompanyHasAccounts = 30;
inline constexpr int64_t kCompanyInGroup = 31;
inline constexpr int64_t kNoGSTAccount = 32;
inline constexpr int64_t kGroupMemberMissing = 33;
inline constexpr int64_t kGroupNumberTaken = 34;
}  // namespace parameters

// Table 2, delete (40, 41) and save (42, 43).
namespace chart {
inline constexpr int64_t kAccountInJournal = 40;
inline constexpr int64_t kControlHasSubAccounts = 41;
inline constexpr int64_t kSubAccountsNameIt = 42;
inline constexpr int64_t kNoSuchControlAccount = 43;
}  // namespace chart

// Table 3, save and delete.
namespace journal {
inline constexpr int64_t kNoDebitAccount = 52;
inline constexpr int64_t kNoCreditAccount = 53;
inline constexpr int64_t kNoInvestmentAccount = 54;
inline constexpr int64_t kNoValue = 55;
}  // namespace journal

// Table 5.
namespace statements {
inline constexpr int64_t kNoProfitAccounts = 1;  // no "PA" or no "PL" account
inline constexpr int64_t kNoStockAccounts = 2;   // no "AS", "TO" or "TC" account
inline constexpr int64_t kMembersDiffer = 3;     // the members' rows of an account differ
inline constexpr int64_t kInvalidDate = 99;      // w_Date is not a date
}  // namespace statements

// Table 7.
namespace endOfYear {
// The current row is not a company row of that company alone, the company
// has no "CA" account, or an enquiry or next year's chart or journal would
// not fit its table.
inline constexpr int64_t kRefused = 1;
inline constexpr int64_t kAlreadyRolledOver = 2;  // next year already holds the company
inline constexpr int64_t kMalformed = 4;          // a line of next year's files
inline constexpr int64_t kFailed = 5;             // a file could not be written
}  // namespace endOfYear

// Table 99.
namespace date {
inline constexpr int64_t kInvalid = 99;
}  // namespace date

}  // namespace code

// ---- The meaning of the fields.

// B01_CntlAcctNo: 99999 a control account, 1 to 59998 a sub account of that
// control account, 0 neither.
inline constexpr int64_t kControlAccount = 99999;
inline constexpr int64_t kHighestControlOfSubAccount = 59998;

// Kinds of system-parameter row (A01_ParameterNo), in key order.
inline constexpr int64_t kModuleRow = 1;
inline constexpr int64_t kCompanyRow = 2;
inline constexpr int64_t kGroupRow = 3;

// Account numbers: the balance sheet takes 10000 to 39999, the profit and
// loss and trading statements 40000 to 59999.
inline constexpr int64_t kFirstBalanceSheetAccount = 10000;
inline constexpr int64_t kLastBalanceSheetAccount = 39999;
inline constexpr int64_t kFirstProfitAccount = 40000;
inline constexpr int64_t kLastProfitAccount = 59999;

// Account type codes (B01_Flag1), the thirteen the front ends offer.
inline constexpr std::array<std::string_view, 13> kTypeCodes = {
    "A ", "X ", "T ", "C ", "AB", "CA", "PA", "BA", "PL", "DA", "AS", "TO", "TC"};
// The types whose balance the ledger keeps (unless a control account).
inline constexpr std::array<std::string_view, 7> kValueTypes = {"A ", "AB", "AS", "CA",
                                                                "DA", "TO", "TC"};
// The types whose balances a statement prints as value lines.
inline constexpr std::array<std::string_view, 8> kStatementValueTypes = {"CA", "PA", "A ", "AB",
                                                                         "AS", "DA", "TO", "TC"};
// The balance-sheet types whose balances open the next year.
inline constexpr std::array<std::string_view, 3> kOpeningBalanceTypes = {"A ", "AB", "AS"};
// True when `code` is one of `codes`.
template <size_t N>
constexpr bool isOneOf(std::string_view code, const std::array<std::string_view, N>& codes) {
  for (std::string_view c : codes) {
    if (c == code) return true;
  }
  return false;
}

// Balance indicators (B01_BalanceIndicator).
inline constexpr std::string_view kDebit = "DR";
inline constexpr std::string_view kCredit = "CR";
inline constexpr std::array<std::string_view, 2> kSideCodes = {kDebit, kCredit};

// The keys a delete writes into a row so that it sorts behind the rows in
// use: system parameters kind 99 number 99; accounts company 99 account
// 99999; journal entries company 99, date "9999/99/99", time "99:99:99".
inline constexpr int64_t kDeletedParameterKey = 99;
inline constexpr int64_t kDeletedCompany = 99;
inline constexpr int64_t kDeletedAccount = 99999;
inline constexpr std::string_view kDeletedDate = "9999/99/99";
inline constexpr std::string_view kDeletedTime = "99:99:99";

// What a save says when its table has no room left.
inline constexpr std::string_view kA01Full = "A01_Table size has been exceeded";
inline constexpr std::string_view kB01Full = "B01_Table size has been exceeded";
inline constexpr std::string_view kB02Full = "B02_Table size has been exceeded";
inline constexpr std::string_view kB03Full = "B03_Table size has been exceeded";
inline constexpr std::string_view kAltIdxFull = "B01_AltIdx_Table size has been exceeded";

// Statements (x_RecNo of table 5); any other number is the balance sheet.
inline constexpr int64_t kProfitAndLoss = 1;
inline constexpr int64_t kTrading = 2;
inline constexpr int64_t kBalanceSheet = 3;

// Member place `place` (1 to kMemberPlaces) of the current system-parameter
// row: A01_Company01 to A01_Company12.
Number& memberPlace(int place);

// A fresh row in the current record, to fill and save as a new row: every
// field of the record blank or 0. The record number item and the text
// mirrors stay: a save converts the mirrors, so its caller puts the amounts
// typed there.
void freshParameterRow();
void freshAccount();
void freshEntry();

// ---- What a request leaves for its caller.
//
// After any request (and any direct lookup) a front end may rely on its
// code and its message, what it wrote to the console, the files, every row
// of every table up to its UBOUND with the UBOUND itself, and the record
// number item of each table. Besides those, each request leaves the record
// fields and work items that the front ends read after it, listed here per
// request. Everything else the core holds afterwards (the other fields of
// its records, the shared record buffer, its loop counters and work items,
// the rows past UBOUND, whatever it keeps to go faster) is the core's own:
// no caller reads it, and a request may leave it any way that keeps the
// answers of the requests after it.
struct Leaves {
  std::vector<const Record*> records;  // every field of each
  std::vector<const Item*> items;      // single fields, text mirrors, work items
};

// The direct lookups (lookups.h), which leave the record they found.
enum class Lookup { findParameters, findCompany, findAcct, findConsAcct };

// What request `request` of table `table` leaves; a request that no program
// answers leaves nothing more. Requests 0 and 6 are the same for every table.
inline Leaves leavesAfter(TableNo table, RequestCode request) {
  const CoreState& s = state();
  if (request == RequestCode::load || request == RequestCode::commit) return {};
  const bool reads = request == RequestCode::read;
  const bool walks = request == RequestCode::start || request == RequestCode::step;
  switch (table) {
    case TableNo::parameters:
      if (reads) return {{&s.A01_Record}, {&s.w_A01_UnitPrice}};
      if (walks) return {{&s.A01_Record}, {}};
      break;
    case TableNo::chart:
      if (reads) return {{&s.B01_Record}, {&s.w_B01_UnitPrice}};
      if (walks) return {{&s.B01_Record}, {}};
      break;
    case TableNo::journal:
      if (reads || walks) {
        return {{&s.B02_Record},
                {&s.w_B02_Value, &s.w_B02_FrankedAmt, &s.w_B02_ImputedCredit, &s.w_B02_SUnitPrice}};
      }
      break;
    case TableNo::enquiry:
      // A line is shown beside the account it was built for, whose number
      // and side the front ends read from the chart's record.
      if (reads) {
        return {{&s.B03_Record},
                {&s.w_B03_Value, &s.w_B03_RunningBalance, &s.B01_AcctNo, &s.B01_BalanceIndicator}};
      }
      break;
    case TableNo::date:
      if (request == RequestCode::today) return {{}, {&s.w_Date}};
      break;
    default:
      break;
  }
  return {};
}

// What a direct lookup leaves.
inline Leaves leavesAfter(Lookup lookup) {
  const CoreState& s = state();
  switch (lookup) {
    case Lookup::findParameters:
    case Lookup::findCompany:
      return {{&s.A01_Record}, {}};
    case Lookup::findAcct:
    case Lookup::findConsAcct:
      return {{&s.B01_Record}, {}};
  }
  return {};
}

// ---- The front ends' entry.

// What a request answered: its code, and the message it left for its user
// (empty when it left none).
struct Outcome {
  int64_t code = 0;
  std::string message;
  bool ok() const { return code == code::kDone; }
};

// One request: the five values go to MQ_PROCESS unchanged, in this order;
// the answer is RETURN_CODE and the request's message.
Outcome request(TableNo table, RequestCode request, int64_t recNo = 0, int64_t acctNo = 0,
                int64_t accts = 0);

// The field-address request (request -1): field 1 to 21 of the system
// parameters (TableNo::parameters: 1 A01_Record_NO, 2 to 21 the twenty
// fields of A01_Record in order), or w_Date (any other table, field 1); nullptr for
// any other field. What it hands out is the item itself, a Number or a
// Word, valid for the life of the process: a reader reads the value through
// it (Number::value() and its scale, Word::view()), never through the bytes
// of its storage. RETURN_CODE and ERROR_CODE stay as they were.
Item* fieldItem(TableNo table, int64_t fieldNo);

// The core's entry as the front ends' bridges call it (mq_Call, call_core):
// the five values stored in the request block and the request run; its
// value is the field's item for request -1, nullptr otherwise.
void* MQ_PROCESS(int64_t TableNo, int64_t Request, int64_t RecNo, int64_t AcctNo, int64_t Accts);

// The message the last request left for its user, empty when it left none.
const std::string& lastMessage();

// The data files of the financial year `year` (1 to 9999) that are not in
// the working directory, named as the load names them ("./A01_2024.CSV",
// "./B01_2024.CSV", "./B02_2024.CSV"), in that order. A load creates these
// empty, as a new year begins; a window that opens a year its user did not
// name asks first. Looked for under the folder's lock, which settles a
// placement a killed program left (its files count as there); nothing is
// created or changed. Empty also when the folder cannot be locked: the load
// then says why.
std::vector<std::string> missingYearFiles(int64_t year);

}  // namespace mq::core

#endif  // CORE_CONTRACT_H_
