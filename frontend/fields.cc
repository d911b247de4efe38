// Moving texts into the core's fields and back.
#include "frontend/fields.h"

#include "core/state.h"
#include "runtime/decisions/decisions.h"

namespace mq::frontend {

// fittingBytes stops before a UTF-8 character that would cross the field's width, so assign never
// gets more bytes than the field holds.
void putText(Word& field, std::string_view text) {
  field.assign(text.substr(0, typed::fittingBytes(text, field.length())));
}

// Checks before it writes: on any answer but fits, the field keeps its old value.
typed::Fit putNumber(Number& field, std::string_view text) {
  const typed::Fit fit = typed::fits(text, field.picture());
  if (fit != typed::Fit::fits) return fit;
  // fits() has checked every digit against the picture, so the reading
  // cannot fail.
  typed::read(text, field);
  return fit;
}

// The mirror's length is checked as a width as well, and only the mirror changes, never `field`.
typed::Fit putAmount(Word& mirror, const Number& field, std::string_view text) {
  const typed::Fit fit = typed::fits(text, field.picture(), mirror.length());
  if (fit == typed::Fit::fits) mirror.assign(text);
  return fit;
}

// A picture with four places shows 1.1 as "1.1000".
std::string numberText(const Number& field) {
  return typed::plain(field.value(), typed::roomOf(field.picture()).places);
}

std::string refusal(std::string_view fieldName, typed::Fit why, std::string_view picture) {
  return refusal(fieldName, why, typed::roomOf(picture));
}

std::string refusal(std::string_view fieldName, typed::Fit why, const typed::Room& room) {
  const std::string name(fieldName);
  // tooWide, and any reason not listed, falls through to the width message after the switch.
  switch (why) {
    case typed::Fit::fits:
      return "";
    case typed::Fit::notANumber:
      return name + " is not a number";
    case typed::Fit::tooManyDigits:
      return name + " takes at most " + std::to_string(room.whole) + " digits before the point";
    case typed::Fit::tooManyPlaces:
      return room.places == 0 ? name + " takes a whole number"
                              : name + " takes at most " + std::to_string(room.places) +
                                    " digits after the point";
    case typed::Fit::negative:
      return name + " cannot be negative";
    case typed::Fit::tooWide:
      break;
  }
  return name + " takes at most " + std::to_string(room.width) + " characters";
}

bool isBlank(std::string_view text) {
  // An empty text has no non-blank character, so it counts as blank.
  return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

// The first entry with the code wins.
std::string_view textOf(std::span<const CodeText> texts, int64_t code) {
  for (const CodeText& t : texts) {
    if (t.code == code) return t.text;
  }
  return {};
}

void putDate(Word& field, std::string_view day, std::string_view month, std::string_view year) {
  field.assign(typed::joinDate(day, month, year));
}

DateParts dateParts(const Word& field) {
  // Fixed positions of YYYY/MM/DD: "2025/07/01" gives day "01", month "07" and year "2025"; a part
  // starting past the text's end comes back empty.
  const std::string text(field.view());
  auto part = [&](size_t from, size_t count) {
    return from < text.size() ? text.substr(from, count) : std::string();
  };
  return DateParts{part(8, 2), part(5, 2), part(0, 4)};
}

bool periodInOrder() {
  const core::CoreState& s = core::state();
  // Equal dates count as in order.
  return compareText(s.w_StartDate.view(), s.w_EndDate.view()) <= 0;
}

}  // namespace mq::frontend
