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

// Builds the enquiry table of account x_AcctNo, whose chart row is in
// B01_Record, over the companies of the current A01_Record. ERROR_CODE 0,
// and n_RunningBalance the account's balance over the range. An enquiry
// that would need more lines than the table holds writes its message,
// answers 1 (false, ERROR_CODE 1) and leaves the table without lines.
bool B03_1_BuildTable();

// Adds the entry in B02_Record to n_RunningBalance on the side of the
// account in B01_Record; B03_RunningBalance and B03_BalanceIndicator follow.
void B03_1_1_RunningBalance();

// Places the opening line, before the first line of the range, unless that
// entry is itself the account's "Opening Balance" posting.
void B03_1_2_OpeningBalance();

}  // namespace mq::core

#endif  // CORE_B03_B03_H_
