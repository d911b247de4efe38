// ui_probe: a small program on the window layer for the end-to-end session
// of the layer (tests/e2e/ui_session.py), which drives it with real keys
// and clicks on an X display of its own. It writes what its windows did to
// standard output, one line each; with MQ_UI_MESSAGES=stderr every message
// and answer goes to standard error.
//   F5 (on release)  asks "Are you sure" at 150,150
//   F3 (on release)  opens a modal window at 150,150 and says when it returned
//   F9 (on release)  a fatal error of the runtime
//   Exit             closes the window, after "Save Changes"
// What is typed into its input goes in by the typing rule of the ledger
// programs.
#include <cstdio>
#include <string>

#include "frontend/typing.h"
#include "runtime/common/common.h"
#include "ui/ui.h"

namespace {

using namespace mq;

// The minimal main window's place: off a small screen to the right.
const ui::Place kMain[] = {
    {"Label1", ui::Kind::label, "Company No.:", 10, 10, 71, 16},
    {"code",
     ui::Kind::input,
     "",
     84,
     8,
     40,
     27,
     {},
     {.maxBytes = 2, .filter = ui::KeyFilter::digits, .name = "Company No"}},
    {"title", ui::Kind::groupBox, "Year", 20, 52, 264, 176},
    {"exit", ui::Kind::button, "Exit", 92, 120, 75, 25, "title"},
};

const ui::Place kModal[] = {
    {"close", ui::Kind::button, "Close", 110, 30, 75, 25},
};

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

ui::Message question(std::string text, int x, int y) {
  ui::Message m;
  m.text = std::move(text);
  m.x = x;
  m.y = y;
  m.buttons = ui::Buttons::yesNoCancel;
  return m;
}

}  // namespace

int main() {
  ui::echoMessagesIfAsked();
  ui::showFatalErrors(150, 150);
  // What is typed goes in by the programs' own rule.
  ui::setTypingRule(frontend::admit, [](std::string_view why) {
    ui::Message m;
    m.text = std::string(why);
    m.x = 150;
    m.y = 150;
    ui::askAndWait(m);
  });

  ui::Form main;
  main.create({1452, 251, 310, 240}, "Probe", {false, false, false}, kMain);
  ui::Form modal;
  modal.create({150, 150, 295, 80}, "Modal", {false, true, false}, kModal);
  modal.button("close").onClick([&] { modal.window().close(); });

  main.window().onKey([&](const ui::KeyEvent& key) {
    if (!key.released) return false;
    switch (key.key) {
      case ui::Key::F5:
        ui::ask(question("Are you sure", 150, 150),
                [](ui::Answer a) { say("answered " + std::string(ui::answerName(a))); });
        return true;
      case ui::Key::F3:
        modal.window().showModal();
        say("modal returned");
        return true;
      case ui::Key::F9:
        _SYSERROR(msg::err02);
      default:
        return false;
    }
  });
  main.window().onCloseQuery([] {
    const ui::Answer a = ui::askAndWait(question("Save Changes", 100, 100));
    say("close " + std::string(ui::answerName(a)));
    return a != ui::Answer::cancel;
  });
  main.button("exit").onClick([&] { main.window().close(); });
  main.window().onClosed([&] { say("code=" + main.input("code").value()); });
  return ui::run(main.window());
}
