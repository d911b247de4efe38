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

#include "core/contract.h"

namespace mq::core {

// The table numbers and request codes as the core's programs compare them
// with the request block's values; the front ends name them by the typed
// values of contract.h, from which these take theirs.
inline constexpr int64_t c_A01 = static_cast<int64_t>(TableNo::parameters);
inline constexpr int64_t c_B01 = static_cast<int64_t>(TableNo::chart);
inline constexpr int64_t c_B02 = static_cast<int64_t>(TableNo::journal);
inline constexpr int64_t c_B03 = static_cast<int64_t>(TableNo::enquiry);
inline constexpr int64_t c_B04 = static_cast<int64_t>(TableNo::statements);
inline constexpr int64_t c_B07 = static_cast<int64_t>(TableNo::endOfYear);
inline constexpr int64_t c_B99 = static_cast<int64_t>(TableNo::date);

inline constexpr int64_t c_Interface = static_cast<int64_t>(RequestCode::fieldAddress);
inline constexpr int64_t c_Initial = static_cast<int64_t>(RequestCode::load);
inline constexpr int64_t c_Read = static_cast<int64_t>(RequestCode::read);
inline constexpr int64_t c_Write = static_cast<int64_t>(RequestCode::save);
inline constexpr int64_t c_Start = static_cast<int64_t>(RequestCode::start);
inline constexpr int64_t c_PreviousNext = static_cast<int64_t>(RequestCode::step);
inline constexpr int64_t c_Delete = static_cast<int64_t>(RequestCode::remove);
inline constexpr int64_t c_Commit = static_cast<int64_t>(RequestCode::commit);
inline constexpr int64_t c_Print = static_cast<int64_t>(RequestCode::print);
inline constexpr int64_t c_Enquire = static_cast<int64_t>(RequestCode::enquire);
inline constexpr int64_t c_EOY = static_cast<int64_t>(RequestCode::endOfYear);
// The two requests of the date program (table 99).
inline constexpr int64_t c_B99_GetDate = static_cast<int64_t>(RequestCode::today);
inline constexpr int64_t c_B99_ValidDate = static_cast<int64_t>(RequestCode::checkDate);

// The field-address request: the item of a system-parameter field (table 1,
// fields 1 to 21) or of the working date (any other table, field 1), from
// x_TableNo and x_RecNo (see fieldItem in contract.h).
void* MQ_INTERFACE();

// A program of the core: it reads the request block and leaves its outcome
// in ERROR_CODE.
using ProgramEntry = void (*)();

// The program registered for a table number, or nullptr. The registrations
// are one table in programs.cc: a table number without a program runs
// nothing, as any table number outside the list does.
ProgramEntry programFor(int64_t tableNo);

// The core's end of program: ends the process with ERROR_CODE as exit code.
[[noreturn]] void EndInstructions();

// A line of the core's own for its user (a table that ran full, a data file
// that could not be read or written): written to the console with its line
// end, and kept in lastMessage() so that a front end without a console can
// show it. Each request starts with no message.
void coreMessage(std::string_view text);

// A save that would insert a row into a full table: the message
// ("B02_Table size has been exceeded" ...) goes to the user, ERROR_CODE := 1,
// and the caller refuses the request with every table and record as it was.
void tableFull(std::string_view message);

}  // namespace mq::core

#endif  // CORE_PROCESS_H_
