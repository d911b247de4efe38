// The system parameters program (table 1): the module rows that switch the
// system's modules on, one row per company, and the consolidation groups.
//
// The row last read here (or by the lookups) is the current company or group
// of every other program. Rows are kept in key order: module rows (kind 1)
// first, then company rows (kind 2) by number, then group rows (kind 3).
#ifndef CORE_A01_A01_H_
#define CORE_A01_A01_H_

#include <cstdint>

#include "core/contract.h"

namespace mq::core {

// Table 1: read (1), save (2), start (3), next or previous (4) and delete
// (5) of A01_Table through A01_Record; any other request does nothing.
// Outcome in ERROR_CODE: 0, 10, 23, the validation codes 30 to 34, 56 for a
// unit price that its field cannot hold, 1 when the table is full.
void A01_Process();

// The validation of a save (the record parked in the scratch row) or a
// delete (row x_RecNo): 1 or 0 in RETURN_CODE, the reason (30 to 34) in
// ERROR_CODE. Its scans read other rows into A01_Record and B01_Record.
void f_A01_Valid_Record();

// Request 7, the system-parameters listing (a01_print.cc): the module,
// company and group rows whose kind and number lie in the ranges
// n_StartParmNo to n_EndParmNo and n_StartParm to n_EndParm, into the year's
// "./A01_9999.PRT". Its line counter counts parameters, not lines: a page
// holds 48 parameters whatever number of lines each takes. It leaves
// A01_Record on the last row in use and A01_Record_NO one past it, so a
// caller that goes on with a company reads its row again. ERROR_CODE stays
// 0.
void A01_Process_Print();

}  // namespace mq::core

#endif  // CORE_A01_A01_H_
