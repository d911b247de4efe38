// A paste from another program: the X clipboard owned by a client of the
// kit's own, on a connection of its own to the private display, which hands
// the text over when the program under test asks the X server for it.
#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

#include "tests/window/window_kit.h"

namespace windowkit {

namespace {

// The other program: its connection, its window (an owner needs one), the
// names it answers for, the text it holds, and where it last put the text
// for the program that asked.
struct Owner {
  Display* display = nullptr;
  ::Window window = 0;
  Atom clipboard = 0;
  Atom targets = 0;
  Atom utf8 = 0;
  std::string text;
  ::Window handedTo = 0;
  Atom handedIn = 0;
  int takenIn = 0;
};

Owner& owner() {
  static Owner o;
  return o;
}

// Answers one request for the clipboard: the kinds of text it holds, or
// the text itself, put into a property of the asking window. That the
// asking program has taken the text in, the property's deletion tells.
void answer(const XSelectionRequestEvent& r) {
  Owner& o = owner();
  XSelectionEvent told{};
  told.type = SelectionNotify;
  told.display = r.display;
  told.requestor = r.requestor;
  told.selection = r.selection;
  told.target = r.target;
  told.time = r.time;
  told.property = None;
  const Atom property = r.property == None ? r.target : r.property;
  if (r.target == o.targets) {
    Atom kinds[] = {o.targets, o.utf8, XA_STRING};
    XChangeProperty(o.display, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(kinds), 3);
    told.property = property;
  } else if (r.target == o.utf8 || r.target == XA_STRING) {
    XSelectInput(o.display, r.requestor, PropertyChangeMask);
    XChangeProperty(o.display, r.requestor, property, r.target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(o.text.data()),
                    static_cast<int>(o.text.size()));
    o.handedTo = r.requestor;
    o.handedIn = property;
    told.property = property;
  }
  XSendEvent(o.display, r.requestor, False, 0, reinterpret_cast<XEvent*>(&told));
  XFlush(o.display);
}

// Runs inside the toolkit's wait whenever the other program's connection
// has something: a request to answer, or the text taken in (the asking
// program reads and deletes the property, and pastes, in one go).
void serve(int, void*) {
  Owner& o = owner();
  while (XPending(o.display)) {
    XEvent event;
    XNextEvent(o.display, &event);
    if (event.type == SelectionRequest) {
      answer(event.xselectionrequest);
    } else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete &&
               event.xproperty.window == o.handedTo && event.xproperty.atom == o.handedIn) {
      XSelectInput(o.display, o.handedTo, NoEventMask);
      o.handedTo = 0;
      ++o.takenIn;
    }
  }
}

bool connected() {
  Owner& o = owner();
  if (o.display) return true;
  o.display = XOpenDisplay(nullptr);
  if (!o.display) return false;
  o.window = XCreateSimpleWindow(o.display, DefaultRootWindow(o.display), 0, 0, 1, 1, 0, 0, 0);
  o.clipboard = XInternAtom(o.display, "CLIPBOARD", False);
  o.targets = XInternAtom(o.display, "TARGETS", False);
  o.utf8 = XInternAtom(o.display, "UTF8_STRING", False);
  Fl::add_fd(ConnectionNumber(o.display), FL_READ, serve);
  return true;
}

}  // namespace

bool pasteFromOtherProgram(Fl_Window* window, std::string_view text) {
  if (!connected()) return false;
  Owner& o = owner();
  o.text.assign(text);
  XSetSelectionOwner(o.display, o.clipboard, o.window, CurrentTime);
  XFlush(o.display);
  if (XGetSelectionOwner(o.display, o.clipboard) != o.window) return false;
  // The toolkit hears that it holds the clipboard no longer, if it did.
  XSync(fl_display, False);
  settle();
  const int before = o.takenIn;
  pressKey(window, 'v', FL_CTRL);
  // The toolkit asks what the clipboard holds, then for its text, which it
  // takes in.
  for (int i = 0; i < 1000 && o.takenIn == before; ++i) Fl::wait(0.01);
  settle();
  return o.takenIn > before;
}

}  // namespace windowkit
