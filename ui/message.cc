// The message seam: who answers, the echo on standard error, and the
// runtime's fatal errors shown through it.
#include "ui/message.h"

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "runtime/common/common.h"
#include "ui/native.h"

namespace mq::ui {

namespace {

Presenter* programPresenter = nullptr;
Presenter* overridePresenter = nullptr;
bool echo = false;

std::string quoted(std::string_view text) {
  std::string q = "\"";
  for (char c : text) {
    if (c == '\n') {
      q += "\\n";
    } else if (c == '"' || c == '\\') {
      q += '\\';
      q += c;
    } else {
      q += c;
    }
  }
  return q + '"';
}

using native::echoLine;

void echoMessage(const Message& m) {
  std::string line = "message ";
  line += m.underMouse ? "under mouse " : "at ";
  line += std::to_string(m.x) + "," + std::to_string(m.y) + " [";
  bool first = true;
  for (Answer a : answersOf(m.buttons)) {
    if (!first) line += ' ';
    line += answerName(a);
    first = false;
  }
  line += "]";
  if (!m.caption.empty()) line += " caption " + quoted(m.caption);
  line += " " + quoted(m.text);
  echoLine(line);
}

Presenter& chosen(Presenter* via) {
  if (overridePresenter) return *overridePresenter;
  if (via) return *via;
  if (programPresenter) return *programPresenter;
  return positionedDialog();
}

// The keyboard focus as a message found it. The message's window takes
// the focus; once the message is answered the focus goes back to the field
// that had it, with its text and insertion point as they were, so that the
// user types on where he left off: the widget that had the focus when it
// is a field, else the field that had it last in that window (a button
// pressed took it from there), else that widget. A widget that has gone,
// or that can take no keys now (hidden, inactive, or under a modal window
// other than its own), is left as it is.
class HeldFocus {
 public:
  HeldFocus()
      : widget_(Fl::focus()),
        window_(Fl::focus()   ? Fl::focus()->top_window()
                : Fl::modal() ? Fl::modal()
                              : Fl::first_window()) {}

  void giveBack() {
    Fl_Widget* had = widget_.widget();
    if (had && dynamic_cast<Input*>(native::ownerOf(had)) && native::giveFocusBack(had)) return;
    auto* window = static_cast<Fl_Window*>(window_.widget());
    if (native::giveFocusBack(native::lastField(window))) return;
    native::giveFocusBack(had);
  }

 private:
  Fl_Widget_Tracker widget_;
  Fl_Widget_Tracker window_;
};

void askThrough(Message message, Reply reply, Presenter* via) {
  if (echo) echoMessage(message);
  auto held = std::make_shared<HeldFocus>();
  chosen(via).present(message, [reply = std::move(reply), held](Answer a) {
    if (echo) echoLine("answer " + std::string(answerName(a)));
    held->giveBack();
    if (reply) reply(a);
  });
}

std::string_view trimmedRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

namespace native {

bool messagesEchoed() {
  return echo;
}

// One line, written whole, so that lines of messages never mix with other
// output on the stream.
void echoLine(const std::string& line) {
  std::string l = line + '\n';
  std::fwrite(l.data(), 1, l.size(), stderr);
  std::fflush(stderr);
}

}  // namespace native

std::vector<Answer> answersOf(Buttons buttons) {
  switch (buttons) {
    case Buttons::ok:
      return {Answer::ok};
    case Buttons::cancel:
      return {Answer::cancel};
    case Buttons::yesNoCancel:
      return {Answer::yes, Answer::no, Answer::cancel};
    case Buttons::yesNo:
      return {Answer::yes, Answer::no};
  }
  return {Answer::ok};
}

bool offers(Buttons buttons, Answer answer) {
  const std::vector<Answer> answers = answersOf(buttons);
  return std::find(answers.begin(), answers.end(), answer) != answers.end();
}

Answer defaultAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::ok:
      return Answer::ok;
    case Buttons::yesNo:
      return Answer::no;
    default:
      return Answer::cancel;
  }
}

std::string_view answerName(Answer answer) {
  switch (answer) {
    case Answer::ok:
      return "OK";
    case Answer::yes:
      return "Yes";
    case Answer::no:
      return "No";
    case Answer::cancel:
      return "Cancel";
  }
  return "OK";
}

void setPresenter(Presenter* presenter) {
  programPresenter = presenter;
}

void setOverride(Presenter* presenter) {
  overridePresenter = presenter;
}

void ask(Message message, Reply reply) {
  askThrough(std::move(message), std::move(reply), nullptr);
}

void ask(Message message, Reply reply, Presenter& via) {
  askThrough(std::move(message), std::move(reply), &via);
}

Answer askAndWait(Message message) {
  const Answer fallback = defaultAnswer(message.buttons);
  auto answer = std::make_shared<std::optional<Answer>>();
  ask(std::move(message), [answer](Answer a) { *answer = a; });
  // A presenter that answers later needs the event loop; with no window up
  // no answer can come.
  while (!*answer && Fl::first_window()) Fl::wait();
  return answer->value_or(fallback);
}

void ring(std::string_view why) {
  fl_beep(FL_BEEP_ERROR);
  if (echo) echoLine("bell " + quoted(why));
  if (overridePresenter) overridePresenter->rang(why);
}

void echoMessages(bool on) {
  echo = on;
  // A session's sync request may come before the program's first window
  // (to a message at start-up).
  if (on) Dispatch::installEvents();
}

void echoMessagesIfAsked() {
  const char* where = std::getenv("MQ_UI_MESSAGES");
  echoMessages(where && std::string_view(where) == "stderr");
}

void showFatalErrors(int x, int y, std::string_view caption) {
  setFatalHandler([x, y, caption = std::string(caption)](const FatalReport& report) {
    writeFatalReport(report);
    // A fatal error while the first one is shown ends the process with its
    // console lines alone.
    static bool showing = false;
    if (showing) return;
    showing = true;
    Message m;
    m.text = std::string(trimmedRight(report.first));
    if (!report.second.empty()) m.text += "\n" + std::string(trimmedRight(report.second));
    m.caption = caption;
    m.x = x;
    m.y = y;
    m.buttons = Buttons::ok;
    askAndWait(std::move(m));
  });
}

}  // namespace mq::ui
