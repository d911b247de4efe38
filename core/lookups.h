// The direct lookups: the core's entries besides MQ_PROCESS. Each finds a
// row, makes it the core's current record and answers with a number; they
// run the start and next requests of the system-parameter and chart
// programs through the same request block that MQ_PROCESS fills, so a front
// end passes all five values again on its next MQ_PROCESS call.
#ifndef CORE_LOOKUPS_H_
#define CORE_LOOKUPS_H_

#include <cstdint>

namespace mq::core {

// The row of A01_Table of kind `ParameterNo` and number `Parameter` (kept
// in n_StartParmNo and n_StartParm), read into A01_Record; 0 when none.
// RETURN_CODE := the result.
int64_t mq_findParameters(int64_t ParameterNo, int64_t Parameter);

// Walks the company and group rows in key order to the row numbered
// `CompanyNo` and answers CompanyNo with that row in A01_Record; 0 when the
// walk ends, or passes the number, first. RETURN_CODE := the result.
int64_t mq_findCompany(int64_t CompanyNo);

// The row of account `AcctNo` among the current company's accounts that
// qualify under `Accts` (1 every account, 0 value accounts only); 0 when
// none. RETURN_CODE 0 found, 23 passed (the next higher account is in
// B01_Record), 10 none higher.
int64_t mq_findAcct(int64_t AcctNo, int64_t Accts);

// The first row of account `AcctNo` (qualifying under `Accts`) in one of
// the companies that the current system-parameter row covers; 0 when none.
// RETURN_CODE 0 found, 10 not found.
int64_t mq_findConsAcct(int64_t AcctNo, int64_t Accts);

}  // namespace mq::core

#endif  // CORE_LOOKUPS_H_
