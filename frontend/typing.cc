// What a key or a paste puts into a field.
#include "frontend/typing.h"

#include <string>
#include <utility>
#include <vector>

#include "frontend/fields.h"

namespace mq::frontend {

namespace {

using typed::Admitted;
using typed::Entry;
using typed::Field;
using typed::Fit;
using typed::KeyFilter;

// The same blanks that isBlank in fields.cc treats as white space.
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isControl(char c) {
  // Bytes of 0x80 and above, which UTF-8 uses for characters past ASCII, are not control
  // characters here, so they pass.
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7f;
}

bool isNumber(const Field& field) {
  return field.number || field.filter != KeyFilter::none;
}

// Whether a key of this character adds it to the field.
bool takes(KeyFilter filter, char c) {
  switch (filter) {
    case KeyFilter::none:
      return true;
    case KeyFilter::digits:
      return isDigit(c);
    case KeyFilter::digitsAndPoint:
      return isDigit(c) || c == '.';
  }
  return false;
}

// The bytes the field has room for in place of text[from, to).
size_t roomOf(const Field& field, const Entry& entry) {
  // A width of 0 means no limit, since npos is larger than any size; otherwise the room is the
  // width less the bytes the entry keeps: with width 10, a text of 8 bytes and a selection [2, 5),
  // 5 bytes are kept and there is room for 5.
  if (field.width == 0) return std::string_view::npos;
  const size_t kept = entry.text.size() - (entry.to - entry.from);
  return field.width > kept ? field.width - kept : 0;
}

// All of `text` goes in, and nothing is said.
Admitted whole(std::string text) {
  return Admitted{std::move(text), "", false};
}

Admitted refused(const Field& field, Fit why, const typed::Room& room = {}) {
  return Admitted{"", refusal(field.name, why, room), false};
}

Admitted tooWide(const Field& field) {
  return refused(field, Fit::tooWide, typed::Room{.width = field.width});
}

Admitted admitKey(const Field& field, const Entry& entry) {
  const bool number = isNumber(field);
  std::string kept;
  for (char c : entry.typed) {
    if (isControl(c)) continue;
    // A single minus refuses the whole key entry, before anything else in it is kept.
    if (number && c == '-') return refused(field, Fit::negative);
    if (takes(field.filter, c)) kept += c;
  }
  // A number field answers with the width message and a text field with "is full"; both ring the
  // bell.
  if (kept.size() > roomOf(field, entry)) {
    Admitted rung = number ? tooWide(field) : Admitted{"", std::string(field.name) + " is full"};
    rung.bell = true;
    return rung;
  }
  return whole(kept);
}

// `list` as a phrase: "a", "a and b", "a, b and c".
std::string joined(const std::vector<std::string_view>& list) {
  std::string phrase;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) phrase += i + 1 == list.size() ? " and " : ", ";
    phrase += list[i];
  }
  return phrase;
}

Admitted admitPastedText(const Field& field, const Entry& entry) {
  const typed::OneLine one = typed::oneLine(entry.typed);
  // Keeps the first line without its tabs and control characters, cut on a UTF-8 boundary to the
  // room; whatever was dropped is named in why while the rest is still admitted.
  Admitted taken = whole(one.line.substr(0, typed::fittingBytes(one.line, roomOf(field, entry))));
  std::vector<std::string_view> left;
  if (one.otherLines) left.push_back("the lines after the first");
  if (one.controls) left.push_back("the tabs and control characters");
  if (taken.kept.size() < one.line.size()) left.push_back("the end that did not fit");
  if (!left.empty()) {
    taken.why = "Left out of the text pasted into " + std::string(field.name) + ": " + joined(left);
  }
  return taken;
}

// Digits grouped by commas in threes ("1,234,567") without their commas;
// anything else as it stands.
std::string ungrouped(std::string_view whole) {
  if (whole.find(',') == std::string_view::npos) return std::string(whole);
  size_t digits = 0;
  // Scans from the right, counting digits since the last comma: a comma passes only with exactly
  // three digits after it and something before it, so "1,234,567" gives "1234567" and "12,34"
  // stays as it is.
  for (size_t i = whole.size(); i-- > 0;) {
    const char c = whole[i];
    if (isDigit(c)) {
      ++digits;
    } else if (c != ',' || digits != 3 || i == 0) {
      return std::string(whole);
    } else {
      digits = 0;
    }
  }
  std::string plain;
  for (char c : whole) {
    if (c != ',') plain += c;
  }
  return plain;
}

Admitted admitPastedNumber(const Field& field, const Entry& entry) {
  std::string_view text = entry.typed;
  // A paste of nothing but blanks admits an empty text; otherwise the blanks about the number are
  // trimmed.
  const size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return whole("");
  text = text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
  const size_t point = text.rfind('.');
  // Only the part before the last point is ungrouped, so " 1,234.50 " becomes "1234.50".
  const std::string number = ungrouped(text.substr(0, point)) +
                             std::string(point == std::string_view::npos ? "" : text.substr(point));
  if (number.find('-') != std::string::npos) return refused(field, Fit::negative);
  for (char c : number) {
    // With no filter, takes accepts every character, so only control characters are refused here.
    if (isControl(c) || !takes(field.filter, c)) {
      // A point where a whole number goes: it takes no places.
      if (c == '.') return refused(field, Fit::tooManyPlaces, typed::Room{});
      return refused(field, Fit::notANumber);
    }
  }
  // A number that is too wide is refused whole and never cut, unlike a text paste.
  if (number.size() > roomOf(field, entry)) return tooWide(field);
  return whole(number);
}

}  // namespace

Admitted admit(const Field& field, const Entry& entry) {
  if (!entry.pasted) return admitKey(field, entry);
  return isNumber(field) ? admitPastedNumber(field, entry) : admitPastedText(field, entry);
}

}  // namespace mq::frontend
