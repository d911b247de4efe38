// Inserting a row into one of the core's sorted tables, with the rule for a
// table that has run full.
//
// The last row of the system-parameter, chart and journal tables is the
// scratch row of a save, so a table holds one row less than its capacity. A
// save that would need more is refused: the table's message ("B01_Table size
// has been exceeded" ...) goes to the user, ERROR_CODE := 1, and the table,
// its UBOUND and the record stay exactly as they were; the process goes on.
#ifndef CORE_TABLEROWS_H_
#define CORE_TABLEROWS_H_

#include <cstdint>
#include <string_view>

#include "runtime/tables/tables.h"

namespace mq::core {

// True when `rows` more rows fit in the table beside its scratch row.
bool hasRoomFor(const Table& table, int64_t rows);

// Writes the table's record as row UBOUND + 1 and sorts the rows in use on
// the k characters from column c. When the table has no room, refuses with
// `fullMessage` and code 1 (tableFull) and answers false.
bool insertSorted(Table& table, int64_t c, int64_t k, std::string_view fullMessage);

}  // namespace mq::core

#endif  // CORE_TABLEROWS_H_
