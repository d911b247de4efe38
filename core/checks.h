// Questions about the chart of accounts that the core's programs ask: is the
// current account a value account, does an account exist in the current
// company, does a control account have sub accounts there. Each leaves its
// answer, 1 or 0, in RETURN_CODE.
//
// The two scans begin at B01_StartRecNo, the current company's first row as
// the chart's start request found it, and walk the company's rows from
// there (walkCompanyRows in frame.h), each as a read of it leaves
// B01_Record. Only rows of the current company count: rows of a company
// before it (a start row left from an earlier company) are passed over,
// and a row of a later company ends the scan. The row it ends on is read
// into B01_Record (B01_Record_NO on it), which leaves the record as the walk
// that reads every row leaves it.
#ifndef CORE_CHECKS_H_
#define CORE_CHECKS_H_

#include <cstdint>
#include <functional>

#include "runtime/common/item.h"

namespace mq::core {

// 1 when x_Accts is 1, or when B01_Record is of a value type ("A ", "AB",
// "AS", "CA", "DA", "TO", "TC") and not a control account.
void f_ValueAcct();

// 1 when the current company has account `acct`; the account is then in
// B01_Record. Otherwise 0, with the last row read in B01_Record.
void f_AcctExists(const Number& acct);

// 1 when an account of the current company names `acct` as its control
// account.
void f_CntlAcctChildren(const Number& acct);

// An account of the chart as a read of its row leaves B01_Record.
struct ChartRow {
  int64_t account;
  int64_t controlAccount;
};

// The scan of the two checks, for the other programs that look up the
// current company's accounts: visits its rows from B01_StartRecNo on until
// `visit` answers true.
void scanCurrentCompany(const std::function<bool(const ChartRow&)>& visit);

}  // namespace mq::core

#endif  // CORE_CHECKS_H_
