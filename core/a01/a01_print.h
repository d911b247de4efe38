// The system-parameters listing (table 1, request 7): the module, company
// and group rows whose kind and number lie in the ranges n_StartParmNo to
// n_EndParmNo and n_StartParm to n_EndParm, into the year's "./A01_9999.PRT".
#ifndef CORE_A01_A01_PRINT_H_
#define CORE_A01_A01_PRINT_H_

namespace mq::core {

// The listing. Its line counter counts parameters, not lines: a page holds
// 48 parameters whatever number of lines each takes. It leaves A01_Record on
// the last row in use and A01_Record_NO one past it, so a caller that goes
// on with a company reads its row again. ERROR_CODE stays 0.
void A01_Process_Print();

// The page heading, when a new page is due.
void A01_Process_Print_Headings();

// The lines of the parameter in A01_Record. A module password is never
// printed: the listing shows a mask of eight asterisks when the row has one.
void A01_Process_Print_Details();

}  // namespace mq::core

#endif  // CORE_A01_A01_PRINT_H_
