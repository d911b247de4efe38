// The panel's message window.
#include "panel/msgwin/message_window.h"

#include <algorithm>
#include <array>
#include <utility>

#include "ui/label.h"

namespace mq::panel {

namespace {

struct Longer {
  std::string_view dialog;
  std::string_view window;
};

// The messages that read longer in the message window than in a dialog.
constexpr std::array<Longer, 10> kLonger = {{
    {"Missing/Full file system", "Missing/Full file system \n contact supplier"},
    {"ParameterNo must be 1,2 or 3", "ParameterNo must be 1,2 or 3 \n Press any key to exit"},
    {"Parameter must be between 1 and 99",
     "Parameter must be between 1 and 99 \n Press any key to exit"},
    {"Account No must be less than 59999",
     "Account No must be less than 59999 \n Press any key to exit"},
    {"Please enter an Account No", "Please enter an Account No \n Press any key to exit"},
    {"Invalid Date", "Invalid Date \n Press any key to exit"},
    {"Invalid Start Date", "Invalid Start Date \n Press any key to exit"},
    {"Invalid End Date", "Invalid End Date \n Press any key to exit"},
    {"End Date cannot be less than Start Date",
     "End Date cannot be less than Start Date \n Press any key to exit"},
    {"Invalid Report Date", "Invalid Report Date \n Press any key to exit"},
}};

constexpr int kBoxWidth = 280;
constexpr int kBoxHeight = 40;
constexpr int kButtonsY = 60;

const ui::Place kMessageWindow[] = {
    {"message", ui::Kind::box, "", 10, 10, kBoxWidth, kBoxHeight, {}, {}, ui::Frame::none},
    {"yes", ui::Kind::button, "Yes", 65, kButtonsY, 50, 20, {}, {}, ui::Frame::thinUp},
    {"no", ui::Kind::button, "No", 125, kButtonsY, 50, 20, {}, {}, ui::Frame::thinUp},
    {"cancel", ui::Kind::button, "Cancel", 185, kButtonsY, 50, 20, {}, {}, ui::Frame::thinUp},
};

}  // namespace

std::string message_window_text(std::string_view text) {
  for (const Longer& l : kLonger) {
    if (l.dialog == text) return std::string(l.window);
  }
  return std::string(text);
}

MessageWindow& message_window() {
  static MessageWindow window;
  return window;
}

void MessageWindow::build() {
  form_.create({kMessageWindowX, kMessageWindowY, 300, 90}, "",
               {.doubleBuffered = true, .modal = true}, kMessageWindow);
  form_.box("message").setLabelColor(ui::Color::blue());
  ui::wrapLabel(form_.box("message"));
  form_.button("yes").onClick([this] { message_yes_cb(); });
  form_.button("no").onClick([this] { message_no_cb(); });
  form_.button("cancel").onClick([this] { message_cancel_cb(); });
  form_.window().onCloseBox([this] { message_cancel_cb(); });
  // "Press any key to exit": a message that only informs closes on any
  // key that goes down (Shift and the like alone change nothing); a
  // question waits for one of its buttons.
  form_.window().onKey([this](const ui::KeyEvent& key) {
    if (key.released || key.key == ui::Key::modifier) return false;
    if (ui::offers(buttons_, ui::Answer::yes)) return false;
    answer(ui::defaultAnswer(buttons_));
    return true;
  });
}

void MessageWindow::present(const ui::Message& message, ui::Reply reply) {
  if (pending_) {
    // Replaced before it was answered: as if its close box had been pressed.
    ui::Reply replaced = std::exchange(pending_, {});
    replaced(ui::defaultAnswer(buttons_));
  }
  message_text_ = message.text;
  buttons_ = message.buttons;
  // Its title is the message's caption, as a dialog's is.
  form_.window().setTitle(message.caption);
  pending_ = std::move(reply);
  form_.box("message").setLabel(message_text_);
  fitText();
  form_.window().show();
}

// The window keeps its size for every message that fits its box; a longer
// one (what the core says about a failed load or commit) is broken into
// lines, and the window grows downwards to show them all.
void MessageWindow::fitText() {
  ui::Box& box = form_.box("message");
  const int extra = std::max(0, ui::wrappedLabelHeight(box, kBoxWidth) - kBoxHeight);
  box.setBounds({10, 10, kBoxWidth, kBoxHeight + extra});
  for (const char* name : {"yes", "no", "cancel"}) {
    ui::Button& b = form_.button(name);
    b.setBounds({b.x(), kButtonsY + extra, b.w(), b.h()});
  }
  form_.window().setBounds({kMessageWindowX, kMessageWindowY, 300, 90 + extra});
}

void MessageWindow::message_yes_cb() {
  answer(ui::offers(buttons_, ui::Answer::yes) ? ui::Answer::yes : ui::defaultAnswer(buttons_));
}

void MessageWindow::message_no_cb() {
  answer(ui::offers(buttons_, ui::Answer::no) ? ui::Answer::no : ui::defaultAnswer(buttons_));
}

void MessageWindow::message_cancel_cb() {
  answer(ui::defaultAnswer(buttons_));
}

// The window is hidden before the reply runs, so that a reply may show the
// next message in it.
void MessageWindow::answer(ui::Answer pressed) {
  form_.window().hide();
  ui::Reply reply = std::exchange(pending_, {});
  if (reply) reply(pressed);
}

}  // namespace mq::panel
