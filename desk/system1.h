// The system parameters form Sys1: maintains the rows of the system
// parameters, the password rows 1/1 (system), 1/2 (general ledger) and 1/3
// (asset management) that switch the main window's command groups on, the
// company rows 2/x and the consolidated-group rows 3/x with up to twelve
// members.
//
// It stands beside the main window (shown non-modally), so the main window
// may read other rows of the system parameters while a row is being edited
// here: a save reads its own row again first. Closing the form selects
// company 1 on the main window again and rebuilds its command groups, so
// that a password row added or deleted shows at once.
//
// Until a row has been listed or saved only the key 1/1 can be entered
// (mq_Initial); a company row needs the general ledger's row 1/2 first.
#ifndef DESK_SYSTEM1_H_
#define DESK_SYSTEM1_H_

#include <cstdint>

#include "desk/form_behaviour.h"
#include "ui/form.h"
#include "ui/widget.h"

namespace mq::desk {

class Tsys1 : public RecordForm {
 public:
  static constexpr ui::Bounds kBounds{100, 100, 615, 640};

  void create();
  // The main window's "System" command: the form comes up beside the main
  // window, or to the front as it was when it is up already.
  void open();

 private:
  void FormShow();
  void FormClose();
  void Key_Enable() override;
  void Details_Enable();
  void SYS_LISTVIEW();
  bool GET_SYS();
  void showRecord();
  // A new row of the key X/Y.
  void init_parms(int64_t X, int64_t Y);
  bool DETAILS_OKAY();
  bool ValidParm1();
  bool ValidParm2();
  bool ValidParm3();
  void bSaveClick() override;
  void bDeleteClick() override;
  void ListViewClick(int line) override;
  // F5 and F3, acted on in key mode only.
  bool enter() override;
  bool print() override;
  bool inKeyMode();
};

}  // namespace mq::desk

#endif  // DESK_SYSTEM1_H_
