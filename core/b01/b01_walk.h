// The chart of accounts program's start and next/previous requests: the walk
// over the current company's qualifying accounts that the account lookups,
// the special accounts and the front ends' lists rely on.
//
// A row qualifies when it belongs to the current company (A01_Parameter) and
// passes f_ValueAcct (every account of the company when x_Accts is 1).
#ifndef CORE_B01_B01_WALK_H_
#define CORE_B01_B01_WALK_H_

#include "core/frame.h"

namespace mq::core {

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

#endif  // CORE_B01_B01_WALK_H_
