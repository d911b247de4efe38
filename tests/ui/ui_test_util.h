// What the layer's tests share: the toolkit objects behind layer widgets.
#ifndef TESTS_UI_UI_TEST_UTIL_H_
#define TESTS_UI_UI_TEST_UTIL_H_

#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include "ui/widget.h"
#include "ui/window.h"

namespace mq::ui {

inline Fl_Window* fl(Window& w) {
  return static_cast<Fl_Window*>(w.native());
}
inline Fl_Widget* fl(Widget& w) {
  return static_cast<Fl_Widget*>(w.native());
}

}  // namespace mq::ui

#endif  // TESTS_UI_UI_TEST_UTIL_H_
