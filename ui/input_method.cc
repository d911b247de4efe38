// The end of the program's own windows, kept from the toolkit's check of
// the input method.
//
// FLTK 1.3 takes the DestroyNotify of a window it does not know as a sign
// that the input-method server may have gone, and opens and closes a
// throwaway input method to find out. Where no server is used, the method
// it opens is the X library's own, which reads and parses the locale's
// whole Compose table each time (10 ms of CPU and more). The toolkit
// destroys every window it hides and forgets it at once, so the
// DestroyNotify of each of its own windows comes for a window it no longer
// knows: every dialog answered, every form, print window and pop-up menu
// closed paid for the check.
//
// So the layer learns each of the toolkit's windows as it is mapped (the
// toolkit asks the X server to tell it of each one's MapNotify, as of its
// DestroyNotify), and takes the DestroyNotify of a window it learned once
// the toolkit has forgotten that window: the toolkit would do nothing with
// it but the check. Every other DestroyNotify goes to the toolkit as it
// came: the check still runs for the server's windows, and a window of the
// program's that someone else destroys while the toolkit still has it is
// still seen going (it closes as by its close box). A window hidden before
// its MapNotify was read (shown and hidden in one go) is not learned, and
// its end is checked as before. The program's own input method is never
// touched: the check replaces it only when the server is found gone, so
// dead keys and Compose sequences type as they did.
#include <FL/Fl.H>
#include <FL/x.H>

#include <unordered_set>

#include "ui/native.h"

namespace mq::ui::native {

namespace {

// The X windows of the toolkit's that have been mapped and not yet seen
// destroyed.
std::unordered_set<::Window>& mappedWindows() {
  static std::unordered_set<::Window> windows;
  return windows;
}

// Whether the toolkit has a window of this X id now. (Its own lookup,
// fl_find, reorders its list of windows.)
bool toolkitKnows(::Window id) {
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w)) {
    if (fl_xid(w) == id) return true;
  }
  return false;
}

int ownWindowEnds(void* event, void*) {
  const XEvent& e = *static_cast<const XEvent*>(event);
  if (e.type == MapNotify) {
    if (toolkitKnows(e.xmap.window)) mappedWindows().insert(e.xmap.window);
    return 0;
  }
  if (e.type != DestroyNotify) return 0;
  const ::Window gone = e.xdestroywindow.window;
  // A DestroyNotify that a parent gets of its child goes on as it came.
  if (e.xdestroywindow.event != gone || !mappedWindows().erase(gone)) return 0;
  return toolkitKnows(gone) ? 0 : 1;
}

}  // namespace

void takeOwnWindowEnds() {
  static const bool installed = [] {
    Fl::add_system_handler(ownWindowEnds, nullptr);
    return true;
  }();
  (void)installed;
}

}  // namespace mq::ui::native
