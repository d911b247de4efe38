// The financial statements program (table 5): the profit and loss statement,
// the trading statement and the balance sheet of the current company or
// consolidation group.
//
// A statement's layout is not fixed here: it is carried by the chart itself.
// Each account's type code says whether it is a heading, a value line, a
// totals line, a reset of a running total or the profit line, and its three
// layout codes say where its description and value stand and which running
// total it feeds or prints. The program walks the covered accounts in account
// order and turns each account number into at most one line (a totals line
// prints two).
//
// Besides printing, a statement of a single company keeps two kinds of entry
// of its own in the journal, made through the journal program's own requests
// so that they are validated and stored like any other: the trading
// statement replaces the stock entries (opening stock at 23:59:01, closing
// stock at 23:59:02), and a "PL" line replaces the profit appropriation
// entry (23:59:03). Running a statement again therefore replaces its entries
// rather than adding to them. They reach the data file with the next commit.
#ifndef CORE_B04_B04_H_
#define CORE_B04_B04_H_

#include <cstdint>

namespace mq::core {

// Table 5: writes the statement x_RecNo for the current system-parameter row
// into B04_PRINT, its extension replaced by ".P&L", ".TRD" or ".BAL".
// Reads w_Date (entries up to it count; the postings are dated with it),
// w_Sub ("C" rolls sub accounts up into their control account) and, for the
// trading statement, w_Closing. ERROR_CODE 0 written; 1, 2, 3 or 99
// refused (code::statements) with nothing posted and no file written; 1
// also when the journal has no room for the statement's entries (nothing
// changed).
void B04_Process();

}  // namespace mq::core

#endif  // CORE_B04_B04_H_
