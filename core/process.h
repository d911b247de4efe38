// The ledger core's one entry, MQ_PROCESS, and the dispatch of a request to
// the program of its table number.
//
// A front end calls MQ_PROCESS with five values; they are stored in the
// request block first, where the programs (and the direct lookups) read them.
// The request code decides first: -1 is the field-address request, 0 loads a
// year, 6 commits it, whatever the table number. Any other request goes to
// the program of the table number. A program leaves its outcome in
// ERROR_CODE, which MQ_PROCESS copies into RETURN_CODE as its last step.
#ifndef CORE_PROCESS_H_
#define CORE_PROCESS_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace mq::core {

// Request codes (the second argument).
inline constexpr int64_t c_Interface = -1;
inline constexpr int64_t c_Initial = 0;
inline constexpr int64_t c_Read = 1;
inline constexpr int64_t c_Write = 2;
inline constexpr int64_t c_Start = 3;
inline constexpr int64_t c_PreviousNext = 4;
inline constexpr int64_t c_Delete = 5;
inline constexpr int64_t c_Commit = 6;
inline constexpr int64_t c_Print = 7;
inline constexpr int64_t c_Enquire = 11;
inline constexpr int64_t c_EOY = 99;

// Table numbers (the first argument): which program runs.
inline constexpr int64_t c_A01 = 1;
inline constexpr int64_t c_B01 = 2;
inline constexpr int64_t c_B02 = 3;
inline constexpr int64_t c_B03 = 4;
inline constexpr int64_t c_B04 = 5;
inline constexpr int64_t c_B07 = 7;
inline constexpr int64_t c_B99 = 99;

// Ledger error codes of the core's own requests beyond those of the
// programs: a data file line that is not a line of its record, and a commit
// that could not write the year's files (or had no complete year to write).
inline constexpr int64_t kLoadMalformed = 4;
inline constexpr int64_t kCommitFailed = 5;

// The core's entry. Returns the field's address for request -1 (nullptr when
// there is none); for every other request the value carries nothing.
void* MQ_PROCESS(int64_t TableNo, int64_t Request, int64_t RecNo, int64_t AcctNo, int64_t Accts);

// The field-address request: the address of a system-parameter field (table
// 1, fields 1 to 21) or of the working date (any other table, field 1).
void* MQ_INTERFACE();

// A program of the core: it reads the request block and leaves its outcome
// in ERROR_CODE.
using Program = void (*)();

// The program registered for a table number, or nullptr. The registrations
// are one table in programs.cc: a table number without a program runs
// nothing, as any table number outside the list does.
Program programFor(int64_t tableNo);

// The core's end of program: ends the process with ERROR_CODE as exit code.
[[noreturn]] void EndInstructions();

// A line of the core's own for its user (a table that ran full, a data file
// that could not be read or written): written to the console with its line
// end, and kept in lastMessage() so that a front end without a console can
// show it.
void coreMessage(std::string_view text);
const std::string& lastMessage();

// A save that would insert a row into a full table: the message
// ("B02_Table size has been exceeded" ...) goes to the user, ERROR_CODE := 1,
// and the caller refuses the request with every table and record as it was.
void tableFull(std::string_view message);

}  // namespace mq::core

#endif  // CORE_PROCESS_H_
