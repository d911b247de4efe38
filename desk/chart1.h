// The chart of accounts form Coa1: maintains the accounts of the company
// chosen on the main window (number, description, account-type code, the
// three layout flags, balance side, control account, depreciation and unit
// price), opened modally. For a consolidated group it only offers the chart
// listing: its print dialog comes up in place of the form, and the form
// closes with it.
#ifndef DESK_CHART1_H_
#define DESK_CHART1_H_

#include <cstdint>
#include <string_view>

#include "desk/form_behaviour.h"
#include "ui/form.h"
#include "ui/widget.h"

namespace mq::desk {

class TCoa1 : public RecordForm {
 public:
  static constexpr ui::Bounds kBounds{100, 100, 615, 640};

  void create();

 private:
  void FormShow();
  void Key_Enable() override;
  void Details_Enable();
  void COA_LISTVIEW();
  bool GET_ACCT();
  void showAccount();
  void clearDetails();
  void init_accts(int64_t acctNo);
  bool DETAILS_OKAY();
  // flag`n` between 1 (flag4: 0) and 4; false with its message when not.
  bool takeFlag(int n);
  void flagSpinnerClick(std::string_view edit, int direction, int64_t lowest);
  void bSaveClick() override;
  void bDeleteClick() override;
  void ListViewClick(int line) override;
  // F5 and F3, acted on in key mode only.
  bool enter() override;
  bool print() override;
  bool inKeyMode();
};

}  // namespace mq::desk

#endif  // DESK_CHART1_H_
