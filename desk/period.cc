// The date edits of the forms and the period they give.
#include "desk/period.h"

#include "core/contract.h"
#include "desk/messages.h"
#include "desk/unit0.h"
#include "frontend/fields.h"

namespace mq::desk {

// Writes the three parts straight into the edits, in the order day, month, year, without checking
// them.
void DateEdits::show(std::string_view day, std::string_view month, std::string_view year) const {
  dd.setValue(day);
  mm.setValue(month);
  ccyy.setValue(year);
}

// Joins the current values of the day, month and year edits through mq_getDate.
std::string DateEdits::typed() const {
  return mq_getDate(dd.value(), mm.value(), ccyy.value());
}

// Names the edits by suffix; for example, prefix "start" gives start_dd, start_mm and start_ccyy.
// The result holds references, so it must not outlive `form`.
DateEdits dateEdits(ui::Form& form, std::string_view prefix) {
  const std::string p(prefix);
  return DateEdits{form.input(p + "_dd"), form.input(p + "_mm"), form.input(p + "_ccyy")};
}

// For example, an nFinancialYear of 2024 shows 01/07/2023 as the start and 30/06/2024 as the end.
void showFinancialYear(ui::Form& form) {
  const int64_t year = unit0().nFinancialYear;
  dateEdits(form, "start").show("01", "07", std::to_string(year - 1));
  dateEdits(form, "end").show("30", "06", std::to_string(year));
}

void putPeriod(ui::Form& form) {
  core::CoreState& s = core::state();
  frontend::putText(s.w_StartDate, dateEdits(form, "start").typed());
  frontend::putText(s.w_EndDate, dateEdits(form, "end").typed());
}

bool putPeriodInOrder(ui::Form& form) {
  // Both core items are written before the order check, so they hold the typed dates even when the
  // check fails.
  putPeriod(form);
  if (!frontend::periodInOrder()) {
    inform("End date cannot be less then Start Date", kDateMessages);
    return false;
  }
  return true;
}

}  // namespace mq::desk
