// The desk's messages through the window layer's seam.
#include "desk/messages.h"

#include "runtime/common/typed.h"

namespace mq::desk {

namespace {

ui::Message messageOf(std::string_view text, MessagePlace at, ui::Buttons buttons) {
  ui::Message m;
  m.text = std::string(text);
  m.caption = std::string(kMessageCaption);
  m.x = at.x;
  m.y = at.y;
  m.buttons = buttons;
  return m;
}

}  // namespace

void inform(std::string_view text, MessagePlace at) {
  ui::askAndWait(messageOf(text, at, ui::Buttons::ok));
}

ui::Answer ask(std::string_view text, MessagePlace at) {
  return ui::askAndWait(messageOf(text, at, ui::Buttons::yesNoCancel));
}

bool askYes(std::string_view text, MessagePlace at) {
  return ask(text, at) == ui::Answer::yes;
}

bool showCoreMessage(const core::Outcome& outcome, MessagePlace at) {
  if (outcome.message.empty()) return false;
  inform(outcome.message, at);
  return true;
}

std::optional<int64_t> wholeNumber(std::string_view text, MessagePlace at) {
  bool digits = !text.empty();
  for (char c : text) digits = digits && c >= '0' && c <= '9';
  int64_t value = 0;
  if (digits && typed::read(text, 0, value)) return value;
  inform("\"" + std::string(text) + "\" is not a whole number", at);
  return std::nullopt;
}

}  // namespace mq::desk
