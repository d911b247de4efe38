// The report display Dsp1: shows the print file named by Str (unit0.h) in a
// fixed-pitch view at 80 columns, after every print. What is typed into the
// view is never saved.
#ifndef DESK_DISPLAY1_H_
#define DESK_DISPLAY1_H_

#include <string>

#include "ui/form.h"
#include "ui/widget.h"

namespace mq::desk {

class TDsp1 {
 public:
  static constexpr ui::Bounds kBounds{150, 150, 615, 640};

  void create();
  ui::Form& form() { return form_; }
  ui::Window& window() { return form_.window(); }

 private:
  void FormShow();
  ui::Form form_;
};

// Reads the whole file; false with the system's reason when it cannot.
bool readPrintFile(const std::string& path, std::string& content, std::string& error);

}  // namespace mq::desk

#endif  // DESK_DISPLAY1_H_
