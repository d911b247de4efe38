// Where and how a widget's label is drawn inside its own box: along the
// left edge, centred or along the right edge (the column headings of
// lists), and broken into lines at the box's width when it is too long for
// one (a message box), with the height that the broken text then takes.
#ifndef UI_LABEL_H_
#define UI_LABEL_H_

#include "ui/widget.h"

namespace mq::ui {

void alignLabelInside(Widget& widget, Align align);

// The label is broken at word boundaries into lines that fit the widget's
// width, centred.
void wrapLabel(Widget& widget);
// The height in pixels that the widget's label takes when it is broken
// into lines of at most `width` pixels.
int wrappedLabelHeight(const Widget& widget, int width);

}  // namespace mq::ui

#endif  // UI_LABEL_H_
