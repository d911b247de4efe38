// The one seam for every message and question of a program.
//
// A caller asks with a Message (text, caption, position, buttons) and gets
// the answer through its reply. Who shows the message is a Presenter:
//   - the layer's own positioned dialog (the default) blocks: the reply
//     runs before ask() returns;
//   - a program's own message window may answer later: ask() returns at
//     once and the reply runs when the user presses a button.
// Callers are written for both: whatever must follow the answer goes into
// the reply. A caller that cannot go on without the answer uses
// askAndWait(), which runs the event loop until the answer is in.
//
// Return never picks an answer that discards: it gives defaultAnswer(),
// Cancel where there is one, No for a Yes/No question, else the single
// button. Closing a dialog without a button gives the same answer. Once a
// message is answered, and before its reply runs, the keyboard focus is back
// in the widget that had it when the message was asked, with its text as it
// was.
//
// Tests put a MessageScript (ui/message_script.h) in front of every
// presenter; a program can also have every message and answer written to
// standard error (echoMessagesIfAsked()).
#ifndef UI_MESSAGE_H_
#define UI_MESSAGE_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mq::ui {

enum class Answer { ok, yes, no, cancel };

// The buttons a message offers, from left to right.
enum class Buttons {
  ok,           // OK
  cancel,       // Cancel
  yesNoCancel,  // Yes, No, Cancel
  yesNo,        // Yes, No: a question whose default, No, changes nothing
};

struct Message {
  std::string text = {};
  std::string caption = {};
  // The top-left corner on the screen, or, with underMouse, the point of
  // the message that comes under the mouse.
  int x = 0;
  int y = 0;
  bool underMouse = false;
  Buttons buttons = Buttons::ok;
};

using Reply = std::function<void(Answer)>;

std::vector<Answer> answersOf(Buttons buttons);
// Whether `buttons` offer `answer`.
bool offers(Buttons buttons, Answer answer);
// What Return (and closing without a button) answers.
Answer defaultAnswer(Buttons buttons);
// "OK", "Yes", "No", "Cancel".
std::string_view answerName(Answer answer);

class Presenter {
 public:
  virtual ~Presenter() = default;
  // Shows the message; calls reply exactly once, now or later.
  virtual void present(const Message& message, Reply reply) = 0;
  // Hears the bell that refused a key, and what it was for.
  virtual void rang(std::string_view /*why*/) {}
};

// The layer's own dialog: a modal window at the message's position, kept
// on screen, that blocks until it is answered.
Presenter& positionedDialog();

// The presenter of every message from now on; null for the dialog.
void setPresenter(Presenter* presenter);

// Asks through the program's presenter, or through `via` where a caller
// needs one presenter in particular.
void ask(Message message, Reply reply = {});
void ask(Message message, Reply reply, Presenter& via);
Answer askAndWait(Message message);

// Every message and every answer also goes to standard error, one line
// each:
//   message at 150,150 [Yes No Cancel] "Are you sure"
//   answer Yes
// (a caption follows the buttons as caption "..."; "under mouse 10,10"
// replaces "at"; in texts \n, " and \ are written \n, \" and \\).
// While the echo is on, the program also answers a test session's sync
// request with a line "synced N" (ui/session_sync.cc).
void echoMessages(bool on);
// Turns the echo on when the environment variable MQ_UI_MESSAGES is
// "stderr".
void echoMessagesIfAsked();

// The bell for a key that the program refused, `why` naming the field and
// what it takes: the toolkit's beep, and where messages are read back
// (the echo: bell "No Of Units takes at most 6 characters"; a test's
// MessageScript), the text.
void ring(std::string_view why);

// The runtime's fatal errors of this program are shown through the seam,
// as an OK message at this position (with the program's caption, where it
// gives one), before the process ends; the console gets its lines as before.
void showFatalErrors(int x, int y, std::string_view caption = {});

// For MessageScript: takes every message in front of any presenter.
void setOverride(Presenter* presenter);

}  // namespace mq::ui

#endif  // UI_MESSAGE_H_
