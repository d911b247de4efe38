// The chart of accounts listing (table 2, request 7): every account of the
// current company or group with a number from n_StartAcctNo to n_EndAcctNo,
// one line each, in account order and within one number in company order,
// into the year's "./B01_9999.PRT". Control, heading and total accounts are
// listed like any other.
#ifndef CORE_B01_B01_PRINT_H_
#define CORE_B01_B01_PRINT_H_

namespace mq::core {

// The listing, over the account index rebuilt for it. ERROR_CODE 0; 1 when
// the accounts in range do not fit the index (only a group that lists a
// company more than once can get there): nothing is printed and the print
// file keeps what it held. B01_Record holds the last account read;
// B01_Record_NO is not changed.
void B01_Process_Print();

}  // namespace mq::core

#endif  // CORE_B01_B01_PRINT_H_
