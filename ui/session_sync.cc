// The sync of a test session with a whole program. A session that drives
// the program through the X server (tests/e2e/xsession.py) cannot see when
// the program has dealt with the input sent so far; it sends one of the
// program's windows a client message "MQ_UI_SYNC" holding a number in its
// second word, and the program, once it has handled every event before it
// and drawn its windows, writes "synced N" on standard error. The program
// answers only while the message seam's echo is on (MQ_UI_MESSAGES=stderr),
// which only tests ask for.
#include <FL/Fl.H>
#include <FL/x.H>

#include <string>

#include "ui/native.h"

namespace mq::ui::native {

bool answeredSyncRequest() {
  if (!messagesEchoed() || !fl_xevent || fl_xevent->type != ClientMessage) return false;
  static const Atom sync = XInternAtom(fl_display, "MQ_UI_SYNC", False);
  if (fl_xevent->xclient.message_type != sync) return false;
  const long number = fl_xevent->xclient.data.l[1];
  Fl::flush();
  XSync(fl_display, False);
  echoLine("synced " + std::to_string(number));
  return true;
}

}  // namespace mq::ui::native
