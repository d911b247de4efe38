// The panel's messages through the window layer's seam.
#include "panel/messages.h"

#include <utility>

#include "panel/msgwin/message_window.h"
#include "panel/panel.h"

namespace mq::panel {

namespace {

// Both modes share the caption and buttons. Window mode uses the longer window text at the message
// window's fixed place; dialog mode keeps the text as given and opens under the mouse.
ui::Message message(std::string_view text, std::string_view core_message, ui::Buttons buttons) {
  ui::Message m;
  m.caption = std::string(kProgramName);
  m.buttons = buttons;
  if (panel().message_mode == MessageMode::window) {
    m.text = message_window_text(text);
    m.x = kMessageWindowX;
    m.y = kMessageWindowY;
  } else {
    // Where the user is looking: the dialog comes up under the mouse.
    m.text = std::string(text);
    m.underMouse = true;
    m.x = 10;
    m.y = 10;
  }
  // The core's text comes after any lengthening, on a line of its own.
  if (!core_message.empty()) {
    m.text += '\n';
    m.text += core_message;
  }
  return m;
}

}  // namespace

void tell(std::string_view text, std::string_view core_message, std::function<void()> closed) {
  // The answer is ignored: a tell offers only OK, and `closed` runs whatever the answer.
  ui::ask(message(text, core_message, ui::Buttons::ok), [closed = std::move(closed)](ui::Answer) {
    if (closed) closed();
  });
}

void tell_refused(const core::Outcome& refused, std::span<const CodeText> texts) {
  namespace rows = core::code::rows;
  // The window's own words come first: the first entry whose code matches is told, and nothing
  // more.
  for (const CodeText& t : texts) {
    if (t.code == refused.code) {
      tell(t.text);
      return;
    }
  }
  // The core's message is used next, and only when no entry matched.
  if (!refused.message.empty()) {
    // A full table's message is up already.
    if (refused.code != rows::kTableFull) tell(refused.message);
    return;
  }
  switch (refused.code) {
    case rows::kRowNotInUse:
    case rows::kNoFurtherRow:
      tell("The record is no longer in the table");
      break;
    case rows::kDoesNotFit:
      tell("A value does not fit its field: nothing was saved");
      break;
    default:
      // A code with no words of its own shows its number, so the refusal still says something.
      tell("The request was refused (code " + std::to_string(refused.code) + ")");
      break;
  }
}

void ask(std::string_view text, ui::Reply reply) {
  ui::ask(message(text, {}, ui::Buttons::yesNoCancel), std::move(reply));
}

bool confirm(std::string_view text) {
  return ui::askAndWait(message(text, {}, ui::Buttons::yesNo)) == ui::Answer::yes;
}

void tell_in_dialog(std::string_view text) {
  ui::Message m;
  m.text = std::string(text);
  m.caption = std::string(kProgramName);
  m.underMouse = true;
  m.x = 10;
  m.y = 10;
  // There is no reply, and this bypasses message(), so message_mode has no effect and the call
  // does not wait for the close.
  ui::ask(std::move(m), {}, ui::positionedDialog());
}

}  // namespace mq::panel
