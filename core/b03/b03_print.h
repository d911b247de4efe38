// The account listing and the trial balance (table 4, request 7): for the
// current company's value accounts from n_StartAcctNo to n_EndAcctNo, each
// account's enquiry over w_StartDate to w_EndDate, printed into the year's
// "./B03_9999.PRT".
//
// w_PrintTrans "Y" prints the transaction listing (per account a header,
// every enquiry line with its running balance, and a footer with the
// column totals so far); "N" the trial balance (one line per account with
// its closing balance in the debit or the credit column, and the column
// totals at the end). w_PrintZero "N" leaves out accounts that close at 0;
// w_PrintNewPage "Y" starts a page for every account.
#ifndef CORE_B03_B03_PRINT_H_
#define CORE_B03_B03_PRINT_H_

namespace mq::core {

// The listing. It walks the company's accounts with the chart program's
// start and next requests (the start with the caller's x_Accts, then value
// accounts only). ERROR_CODE 0 when the walk ended on an account above
// n_EndAcctNo, 10 when it ran out of the company's accounts; 1 when an
// account's enquiry did not fit its table: the listing then stops and the
// print file keeps what it held.
void B03_Process_Print();

// The page heading, when a new page is due.
void B03_Process_Print_Headings();

// The lines of the account in B01_Record (number in x_AcctNo) from its
// enquiry table. The account's only page check comes first, so its lines
// are never split by a heading.
void B03_Process_Print_Details();

}  // namespace mq::core

#endif  // CORE_B03_B03_PRINT_H_
