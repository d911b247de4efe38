// The desk's messages through the window layer's seam.
#include "desk/messages.h"

#include "desk/form_behaviour.h"
#include "frontend/fields.h"
#include "runtime/common/typed.h"

namespace mq::desk {

namespace {

// Every desk message shares this one caption; only the text, the place and the buttons vary.
ui::Message messageOf(std::string_view text, MessagePlace at, ui::Buttons buttons) {
  ui::Message m;
  m.text = std::string(text);
  m.caption = std::string(kMessageCaption);
  m.x = at.x;
  m.y = at.y;
  m.buttons = buttons;
  return m;
}

// A text the field cannot hold: the message that says why; true then.
bool refused(typed::Fit fit, std::string_view fieldName, std::string_view picture,
             MessagePlace at) {
  // A text that fits shows nothing and lets the caller go on.
  if (fit == typed::Fit::fits) return false;
  inform(frontend::refusal(fieldName, fit, picture), at);
  return true;
}

// The conversion error of an edit that holds no whole number.
std::string notAWholeNumber(std::string_view text, std::string_view fieldName) {
  const std::string name(fieldName);
  if (text.empty()) return name + " is empty: please enter a whole number";
  return name + ": \"" + std::string(text) + "\" is not a whole number";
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

bool confirm(std::string_view text, MessagePlace at) {
  return ui::askAndWait(messageOf(text, at, ui::Buttons::yesNo)) == ui::Answer::yes;
}

std::string deleteQuestion(std::string_view record, std::string_view description) {
  std::string question = "Are you sure you want to delete " + std::string(record);
  while (!description.empty() && description.back() == ' ') description.remove_suffix(1);
  if (!description.empty()) question += " (" + std::string(description) + ")";
  return question + "?";
}

bool showCoreMessage(const core::Outcome& outcome, MessagePlace at) {
  if (outcome.message.empty()) return false;
  inform(outcome.message, at);
  return true;
}

std::optional<int64_t> readWhole(std::string_view text) {
  // An empty text, or one with a sign, a point or a blank anywhere, is refused before any
  // conversion.
  bool digits = !text.empty();
  for (char c : text) digits = digits && c >= '0' && c <= '9';
  int64_t value = 0;
  // Even all-digit text gives no number when typed::read does not succeed.
  if (digits && typed::read(text, 0, value)) return value;
  return std::nullopt;
}

std::optional<int64_t> wholeNumber(std::string_view text, std::string_view fieldName,
                                   MessagePlace at) {
  if (std::optional<int64_t> value = readWhole(text)) return value;
  inform(notAWholeNumber(text, fieldName), at);
  return std::nullopt;
}

std::optional<int64_t> wholeNumberOrZero(std::string_view text, std::string_view fieldName,
                                         MessagePlace at) {
  // A blank edit counts as 0 with no message; any other text goes through the whole-number check.
  if (frontend::isBlank(text)) return 0;
  return wholeNumber(text, fieldName, at);
}

void tellOutcome(const core::Outcome& outcome, std::span<const frontend::CodeText> texts,
                 MessagePlace at) {
  // The core's message is preferred to the form's own text, and a code with no text in the table
  // shows nothing.
  if (outcome.ok() || showCoreMessage(outcome, at)) return;
  const std::string_view text = frontend::textOf(texts, outcome.code);
  if (!text.empty()) inform(text, at);
}

bool takeNumber(Number& field, std::string_view text, std::string_view fieldName, MessagePlace at) {
  // The conversion check comes first, so putNumber never sees text that is not a whole number and
  // the field is left unchanged. putNumber is given the typed text itself.
  return wholeNumber(text, fieldName, at) &&
         !refused(frontend::putNumber(field, text), fieldName, field.picture(), at);
}

bool takeAmount(Word& mirror, const Number& field, std::string_view text,
                std::string_view fieldName, MessagePlace at) {
  // An amount gets no whole-number check; only putAmount's fit decides.
  return !refused(frontend::putAmount(mirror, field, text), fieldName, field.picture(), at);
}

}  // namespace mq::desk
