// A fixed-pitch text view with a vertical scroll bar: the report display
// that shows an 80-column print file. The caller reads the file (through
// the runtime's file package) and hands its text over: a form feed shows
// as nothing, so a page's first line keeps its columns, and CR LF ends a
// line as LF does.
#ifndef UI_TEXT_VIEW_H_
#define UI_TEXT_VIEW_H_

#include <string>
#include <string_view>

#include "ui/widget.h"

namespace mq::ui {

class TextView : public Widget {
 public:
  void create(int x, int y, int w, int h);
  // Whether the user may type into it (what is typed is never saved).
  void setEditable(bool on);
  void setText(std::string_view text);
  std::string text() const;
  // Lines shown: a final line end starts no line of its own.
  int lineCount() const;
  // Line n, 1-based, as shown, without its line end.
  std::string line(int n) const;
  // Line n scrolled to the top.
  void showLine(int n);
};

}  // namespace mq::ui

#endif  // UI_TEXT_VIEW_H_
