// The chart of accounts program (table 2): the accounts of every company in
// one table, kept in company and account order, so that each company's
// accounts form one block of rows.
//
// It always works on the current company (A01_Parameter): a save stores the
// account for that company, the walks stay inside its block. Its start
// request also fixes B01_StartRecNo, where the account checks begin to scan.
#ifndef CORE_B01_B01_H_
#define CORE_B01_B01_H_

namespace mq::core {

// Table 2: read (1), save (2), start (3), next or previous (4) and delete
// (5) of B01_Table through B01_Record; any other request does nothing.
// Outcome in ERROR_CODE: 0, 10, 23, the validation codes 40 to 43, 56 for a
// unit price that its field cannot hold, 1 when the table is full.
void B01_Process();

// The validation of a save (the record as parked) or a delete (the account
// as the caller read it): 1 or 0 in RETURN_CODE, the reason (40 to 43) in
// ERROR_CODE. Its scans read other rows into B01_Record and B02_Record.
void f_B01_Valid_Record();

// The walk over the current company's qualifying accounts that the account
// lookups, the special accounts and the front ends' lists rely on. A row
// qualifies when it belongs to the current company (A01_Parameter) and
// passes f_ValueAcct (every account of the company when x_Accts is 1).
//
// Request 3: B01_StartRecNo := the first qualifying row; B01_Record_NO on it
// (x_RecNo not 0) or one before it (x_RecNo 0); ERROR_CODE 0. None: 10,
// B01_StartRecNo unchanged, B01_Record_NO one past the last row.
void B01_Start();

// Request 4: steps B01_Record_NO by x_RecNo to the next qualifying row of
// the company (ERROR_CODE 0). At either end of the rows in use, or on
// reaching another company, 10 with the record back on the last row of the
// walk. A step of 0 answers 10 at once rather than loop.
void B01_PreviousNext();

}  // namespace mq::core

#endif  // CORE_B01_B01_H_
