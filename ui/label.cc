// Labels inside their widget's box.
#include "ui/label.h"

#include <FL/fl_draw.H>
#include <FL/x.H>

#include "ui/native.h"

namespace mq::ui {

void alignLabelInside(Widget& widget, Align align) {
  Fl_Align where = FL_ALIGN_INSIDE;
  if (align == Align::left) where |= FL_ALIGN_LEFT;
  if (align == Align::right) where |= FL_ALIGN_RIGHT;
  native::W(widget.native())->align(where);
  widget.redraw();
}

void wrapLabel(Widget& widget) {
  native::W(widget.native())->align(FL_ALIGN_INSIDE | FL_ALIGN_CENTER | FL_ALIGN_WRAP);
  widget.redraw();
}

int wrappedLabelHeight(const Widget& widget, int width) {
  const Fl_Widget* w = native::W(widget.native());
  if (!w->label()) return 0;
  // Fonts are measured on the display, which may not be open yet.
  fl_open_display();
  fl_font(w->labelfont(), w->labelsize());
  int wide = width, high = 0;
  // Labels are drawn as typed: no symbols.
  fl_measure(w->label(), wide, high, 0);
  return high;
}

}  // namespace mq::ui
