// Dates on the desk's forms: each typed as day, month and year in three
// edits named PREFIX_dd, PREFIX_mm and PREFIX_ccyy, joined by mq_getDate
// into the core's 10-character date items. A period is a start_ and an
// end_ date; its edits open on the financial year, 1 July to 30 June.
#ifndef DESK_PERIOD_H_
#define DESK_PERIOD_H_

#include <string>
#include <string_view>

#include "ui/form.h"
#include "ui/widget.h"

namespace mq::desk {

struct DateEdits {
  ui::Input& dd;
  ui::Input& mm;
  ui::Input& ccyy;
  void show(std::string_view day, std::string_view month, std::string_view year) const;
  // The date as typed, in the core's form (mq_getDate).
  std::string typed() const;
};
// The form's three edits PREFIX_dd, PREFIX_mm, PREFIX_ccyy.
DateEdits dateEdits(ui::Form& form, std::string_view prefix);

// start_ shows 1 July of the year before nFinancialYear, end_ 30 June of it.
void showFinancialYear(ui::Form& form);

// w_StartDate and w_EndDate from the start_ and end_ edits, unchecked.
void putPeriod(ui::Form& form);

// putPeriod, then the order a print needs: a start after the end (compared
// as texts) gets "End date cannot be less then Start Date" at the date
// messages' place, and false.
bool putPeriodInOrder(ui::Form& form);

}  // namespace mq::desk

#endif  // DESK_PERIOD_H_
