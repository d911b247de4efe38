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
