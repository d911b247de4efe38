// The journal print window: the dates, the reference and the form (full or
// short) of the journal listing ("./B02_YEAR.PRT") of the current company.
#ifndef PANEL_JOURNAL_PRINT_WINDOW_H_
#define PANEL_JOURNAL_PRINT_WINDOW_H_

#include "ui/ui.h"

namespace mq::panel {

// The window at 80, 140, 350 x 140, no title, modal.
void build_journal_print_window();
ui::Form& journal_print_window();

// F3 in the General Journal: the window with the dates 01/01/1900 and
// 31/12/2999 and "Print Details..:" on "Y"; the reference keeps what it
// held.
void open_journal_print_window();

// "Print": the listing, then back to the journal.
void journal_print_cb();

}  // namespace mq::panel

#endif  // PANEL_JOURNAL_PRINT_WINDOW_H_
