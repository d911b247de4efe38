// The general journal listing (table 3, request 7): the current company's
// entries dated from w_StartDate to w_EndDate, and with the reference
// w_Reference when that is not blank, into the year's "./B02_9999.PRT".
#ifndef CORE_B02_B02_PRINT_H_
#define CORE_B02_B02_PRINT_H_

namespace mq::core {

// The listing. It walks the company's entries with the journal program's
// start and next requests and stops at the first entry dated after
// w_EndDate (the entries stand in date order). ERROR_CODE 0 when the walk
// ended at such an entry, 10 when it ran out of the company's entries. The
// request block is left at request 4, step 1, and the journal program on
// the last entry read.
void B02_Process_Print();

// The page heading, when a new page is due.
void B02_Process_Print_Headings();

// The lines of the entry in B02_Record: eight in the full form, four in the
// short form (w_PrintDetails "N"), one less for each of its accounts that
// the company's chart does not hold.
void B02_Process_Print_Details();

}  // namespace mq::core

#endif  // CORE_B02_B02_PRINT_H_
