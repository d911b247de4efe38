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

}  // namespace mq::core

#endif  // CORE_B01_B01_H_
