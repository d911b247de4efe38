// The titles of a window as the X server holds them, where a window manager
// reads them. Apart from the kit: the X headers' macros do not mix with the
// test framework's.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <string>

#include "tests/window/window_kit.h"

namespace windowkit {

namespace {

// A text property of an X window, "" when it has none.
std::string textProperty(::Window xid, const char* name) {
  const Atom property = XInternAtom(fl_display, name, False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(fl_display, xid, property, 0, 4096, False, AnyPropertyType, &type, &format,
                         &items, &after, &data) != Success) {
    return "";
  }
  std::string text;
  if (data && format == 8) text.assign(reinterpret_cast<const char*>(data), items);
  if (data) XFree(data);
  return text;
}

}  // namespace

XTitles xTitles(Fl_Window* window) {
  settle();
  if (!window || !window->shown()) return {};
  XSync(fl_display, False);
  const ::Window xid = fl_xid(window);
  return {textProperty(xid, "WM_NAME"), textProperty(xid, "_NET_WM_NAME")};
}

std::string xTitle(Fl_Window* window) {
  const XTitles t = xTitles(window);
  return t.wmName == t.netWmName ? t.wmName : t.wmName + " | " + t.netWmName;
}

}  // namespace windowkit
