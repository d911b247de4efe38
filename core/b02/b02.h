// The general journal program (table 3): the journal entries of every
// company, kept in company, date and time order.
//
// A save takes the company from the current system-parameter row, converts
// the amount texts that the front ends edit, validates the entry, splits the
// GST share of a new entry off into an entry of its own when asked, and
// records beside each account its control account.
#ifndef CORE_B02_B02_H_
#define CORE_B02_B02_H_

#include <cstdint>

namespace mq::core {

// Table 3: read (1), save (2; x_AcctNo 1 splits the GST share off a new
// entry), start (3), next or previous (4) and delete (5) of B02_Table
// through B02_Record; any other request does nothing. Outcome in ERROR_CODE:
// 0, 10, 23, the validation codes 52 to 55, 56 for an amount text that its
// field cannot hold, 1 when the table is full.
void B02_Process();

// The key of a deleted entry into B02_Record: company 99, date "9999/99/99",
// time "99:99:99", which sorts behind every entry in use.
void B02_DeletedKey();

// The accounts of the GST entry split off an entry on `dr` and `cr`: the
// company's GST account takes the place of a credit to an account from
// 40000 to 49999 (a sale) and of a debit to one from 20000 to 29999 or from
// 50000 up (a purchase or an expense); the other accounts stay.
struct GSTSides {
  int64_t dr;
  int64_t cr;
};
GSTSides gstSides(int64_t dr, int64_t cr, int64_t gstAccount);

// The GST split of the new entry in the record, as the save makes it: the
// GST entry appended to the rows in use (unsorted), and the record the main
// entry again, less the GST share. The caller has made room for two rows.
void B02_SplitGST();

// Request 7, the general journal listing (b02_print.cc): the current
// company's entries dated from w_StartDate to w_EndDate, and with the
// reference w_Reference when that is not blank, into the year's
// "./B02_9999.PRT". It walks the company's entries with the journal
// program's start and next requests and stops at the first entry dated
// after w_EndDate (the entries stand in date order). ERROR_CODE 0 when the
// walk ended at such an entry, 10 when it ran out of the company's entries.
// The request block is left at request 4, step 1, and the journal program
// on the last entry read.
void B02_Process_Print();

}  // namespace mq::core

#endif  // CORE_B02_B02_H_
