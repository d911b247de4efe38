// The minimal main window win1: chosen on the command line in place of the
// desk's main window. It opens a fixed financial year, shows one company or
// consolidated group of the system parameters at a time and steps through
// them with its up-down, offers the three module buttons (which only show
// which one is chosen) and ends the program with Exit, writing nothing.
//
// It reads the core's fields only through the items the field-address
// request handed it (desk/linux/unit0.h), never by name. Its one state is
// the core's current system-parameter row, which the up-down moves.
#ifndef DESK_LINUX_MENU1_H_
#define DESK_LINUX_MENU1_H_

#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/widget.h"

namespace mq::desk {

class TForm1 {
 public:
  static constexpr ui::Bounds kBounds{1452, 251, 310, 240};
  static constexpr std::string_view kCaption = "Brantwick P/L";
  // The year it opens, whatever the command line or today's date say.
  static constexpr int64_t kFixedYear = 2024;
  // The text size its places were laid out for (its labels are as wide as
  // their texts at this size).
  static constexpr int kTextSize = 10;

  // Builds the window, then FormCreate. Answers 0 when the year is open and
  // the window is ready to be shown; otherwise the message has been shown
  // and the answer is the status the program ends with.
  int create();
  ui::Form& form() { return form_; }
  ui::Window& window() { return form_.window(); }

 private:
  // The table of the core's items, today's date, the fixed year; the
  // current calendar year as the group box's caption.
  int FormCreate();
  int openFixedYear();
  void win1_company_spinnerClick(int direction);
  void win1_exitClick();

  ui::Form form_;
};

// The program's one minimal main window.
TForm1& win1();

// What a year whose files are not all there says: the year, the folder and
// the files missing ("./B02_2024.CSV is missing ...").
std::string yearNotThereMessage(int64_t year, const std::vector<std::string>& missing);

}  // namespace mq::desk

#endif  // DESK_LINUX_MENU1_H_
