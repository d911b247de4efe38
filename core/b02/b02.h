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

// The validation of the current record: 1 or 0 in RETURN_CODE, the reason
// (52 to 55) in ERROR_CODE. Its account look-ups read chart rows into
// B01_Record.
void f_B02_Valid_Record();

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

// The GST share of the entry in the record: n_GST := the amount divided by
// 11 (two places, rounded half up); the record becomes the GST entry and is
// appended to the rows in use, unsorted. The caller has made room for it.
void B02_Process_GST();

// B02_DRCntlAcctNo and B02_CRCntlAcctNo := the control-account fields of the
// entry's two accounts, as the current company's chart holds them; a field
// whose account is not found keeps its value.
void B02_Process_CntlAccts();

}  // namespace mq::core

#endif  // CORE_B02_B02_H_
