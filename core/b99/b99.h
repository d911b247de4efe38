// Helpers that several core programs share: the system date program (table
// 99), the companies that the current system-parameter row covers, the
// account index over those companies, and the current company's special
// accounts.
#ifndef CORE_B99_B99_H_
#define CORE_B99_B99_H_

#include <cstdint>

#include "core/contract.h"

namespace mq::core {

// Table 99: request 1 puts today's date into w_Date and its day number into
// I; request 2 checks the date in w_Date (I := its day number when valid).
// ERROR_CODE 0, or 99 for a date that is not valid.
void B99_Process();

// The companies of the current A01_Record (A01_Company01 to 12) into places
// 1 to 12 of n_Companies, ascending, the empty places (0) first; n_CpyIdx :=
// the first place that is not 0, 13 when there is none.
void X_LoadCompany_Array();

// How many places of n_Companies, from n_CpyIdx on, hold `company`: 0 for a
// company that the row does not cover, 2 for one that a group lists twice.
int64_t timesCovered(int64_t company);

// Rebuilds B01_AltIdx_Table: every account of the companies in n_Companies
// (from n_CpyIdx) with n_StartAcctNo <= account <= n_EndAcctNo, in account
// and then company order. A company listed twice adds its accounts twice.
// False when the entries would not fit the index: it then holds the first
// 1024, and the caller refuses its request with code 1.
bool B99_AltIndex();

// The current company's accounts of type "CA", "PA", "PL", "AS", "TO" and
// "TC" into n_CAAcctNo ... n_TCAcctNo (0 when there is none; of several,
// the highest account number). Runs the chart's start and next requests:
// the request block is left at request 4, step 1, accounts flag 1, and
// ERROR_CODE at 10.
void X_GetSpecialAccts();

}  // namespace mq::core

#endif  // CORE_B99_B99_H_
