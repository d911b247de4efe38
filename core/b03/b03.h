// The account enquiry (table 4): one account's journal entries over the date
// range w_StartDate to w_EndDate with a running balance, for the current
// company or, when the current system-parameter row is a consolidation
// group, for every member company. The lines are built into B03_Table: an
// opening line with the balance brought forward from before the range, then
// one line per entry of the account in the range.
//
// The balance counts positive on the account's own side: a "DR" account
// rises with its debits, any other (the chart's "CR") with its credits.
#ifndef CORE_B03_B03_H_
#define CORE_B03_B03_H_

namespace mq::core {

// Table 4: build the enquiry of account x_AcctNo (11), read line x_RecNo
// into B03_Record and its mirrors (1; ERROR_CODE 0, 10 or 23), print the
// account listing or trial balance (7). Any other request does nothing and
// leaves ERROR_CODE as it was.
void B03_Process();

// Which lines of an enquiry a build writes into B03_Table now: every one,
// or the last alone (a trial balance reads no other), the table's UBOUND
// being their number either way.
enum class Written { every, last };

// What a build is for: the enquiry of request 11, one account of the
// account listing or trial balance, or the end of year, which carries each
// balance forward from its account's enquiry. It says what a user can do
// about an enquiry that does not fit its table.
enum class BuiltFor { enquiry, listing, endOfYear };

// Builds the enquiry table of account x_AcctNo, whose chart row is in
// B01_Record, over the companies of the current A01_Record. ERROR_CODE 0,
// n_RunningBalance the account's balance over the range, B03_Record the
// last line (its balance and side those of the last entry examined), and
// B02_Record_NO the last journal row the walk visits: the journal's last
// row in use (the walk visits every one), or the row whose line did not fit.
// An enquiry that would need more lines than the table holds writes its
// message (the table's own, then the account, what the table holds and
// what to do, as `purpose` has it), answers 1 (false, ERROR_CODE 1) and
// leaves the table without lines.
bool B03_1_BuildTable(Written written = Written::every, BuiltFor purpose = BuiltFor::enquiry);

// After a build that wrote its last line alone, and while the table has not
// changed since: the other lines into the table, which then holds every
// line of that build.
void B03_1_WriteEveryLine();

}  // namespace mq::core

#endif  // CORE_B03_B03_H_
