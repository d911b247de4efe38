// The journal's print dialog.
#include "desk/journal2.h"

#include "core/contract.h"
#include "desk/form_behaviour.h"
#include "desk/period.h"
#include "desk/print_flow.h"
#include "desk/unit0.h"
#include "frontend/fields.h"

namespace mq::desk {

namespace {

using ui::Kind;

// Two dates as day, month and four-digit year edits, a reference of up to ten characters, and a
// yes/no choice for the details, with Print on the last row.
const ui::Place kJrn2[] = {
    {"lStart", Kind::label, "Start Date", 10, 10, 85, 24},
    {"start_dd", Kind::input, "", 100, 10, 30, 24, {}, digitEdit(2, "Start Date")},
    {"start_mm", Kind::input, "", 135, 10, 30, 24, {}, digitEdit(2, "Start Date")},
    {"start_ccyy", Kind::input, "", 170, 10, 50, 24, {}, digitEdit(4, "Start Date")},
    {"lEnd", Kind::label, "End Date", 10, 40, 85, 24},
    {"end_dd", Kind::input, "", 100, 40, 30, 24, {}, digitEdit(2, "End Date")},
    {"end_mm", Kind::input, "", 135, 40, 30, 24, {}, digitEdit(2, "End Date")},
    {"end_ccyy", Kind::input, "", 170, 40, 50, 24, {}, digitEdit(4, "End Date")},
    {"lReference", Kind::label, "Reference", 10, 70, 85, 24},
    {"reference", Kind::input, "", 100, 70, 100, 24, {}, textEdit(10, "Reference")},
    {"lDetails", Kind::label, "Print Details", 10, 100, 85, 24},
    {"printdetails_Combo", Kind::choice, "", 100, 100, 50, 24},
    {"bPrint", Kind::button, "Print", 240, 100, 80, 25},
};

}  // namespace

void TJrn2::create() {
  // The title is left empty here because FormShow sets it each time the dialog appears.
  build(kBounds, "", kJrn2);
}

void TJrn2::FormShow() {
  // Set on every show, so the caption follows whichever company is current at that moment.
  window().setTitle(companyCaption(" Print General Journal"));
  showFinancialYear(form_);
  fillYesNo(form_.choice("printdetails_Combo"), true);
}

// When putPeriodInOrder refuses the period, the handler returns at once, so neither the reference
// nor the details choice is stored and nothing is printed.
void TJrn2::bPrintClick() {
  if (!putPeriodInOrder(form_)) return;
  core::CoreState& s = core::state();
  // All blanks: every reference.
  frontend::putText(s.w_Reference, form_.input("reference").value());
  // The combo's choice is stored as its yes or no answer for the print.
  frontend::putText(s.w_PrintDetails, yesNo(form_.choice("printdetails_Combo")));
  // The print runs for the journal table with 0 as its record and B02_PRINT as the request, shown
  // from this dialog's window.
  printAndShow(window(), TableNo::journal, 0, s.B02_PRINT);
}

}  // namespace mq::desk
