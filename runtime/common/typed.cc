// The rules for typed texts.
#include "runtime/common/typed.h"

#include <algorithm>

#include "runtime/common/common.h"

namespace mq::typed {

namespace {

// A typed number taken apart.
struct Parts {
  bool negative = false;
  std::string_view whole;     // the digits before the point
  std::string_view fraction;  // the digits after it
};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The trimming runs on both ends before the sign is looked at, so blanks may stand around the text
// but not between the sign and the digits. For example, " -12. " gives negative, whole "12" and an
// empty fraction, and succeeds. "." and "+" fail because no digit follows. Anything left
// unconsumed, such as "1,5", also fails.
bool parse(std::string_view text, Parts& parts) {
  size_t i = 0;
  size_t end = text.size();
  while (i < end && text[i] == ' ') ++i;
  while (end > i && text[end - 1] == ' ') --end;
  if (i < end && (text[i] == '-' || text[i] == '+')) parts.negative = text[i++] == '-';
  size_t from = i;
  while (i < end && isDigit(text[i])) ++i;
  parts.whole = text.substr(from, i - from);
  if (i < end && text[i] == '.') {
    from = ++i;
    while (i < end && isDigit(text[i])) ++i;
    parts.fraction = text.substr(from, i - from);
  }
  return i == end && (!parts.whole.empty() || !parts.fraction.empty());
}

// Leading zeros do not count: "007" has 1 significant digit and "000" has 0.
int significantDigits(std::string_view digits) {
  size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? 0 : static_cast<int>(digits.size() - first);
}

// True when a digit other than 0 stands beyond `places` of the fraction.
bool beyondPlaces(std::string_view fraction, int places) {
  // When places is at least the fraction's length the loop does not run, so a short fraction never
  // goes beyond the places.
  for (size_t i = static_cast<size_t>(places); i < fraction.size(); ++i) {
    if (fraction[i] != '0') return true;
  }
  return false;
}

// The result is 128 bits, so 10 to the 19th and beyond still hold exactly.
u128 pow10(int n) {
  u128 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

std::string digitsOf(uint64_t value) {
  return std::to_string(value);
}

// The magnitude of `held` as whole and fraction digits of `places`.
void split(int64_t held, int places, std::string& whole, std::string& fraction) {
  // The magnitude is negated in unsigned arithmetic, so INT64_MIN gives its magnitude without
  // signed overflow.
  const uint64_t mag = held < 0 ? 0 - static_cast<uint64_t>(held) : static_cast<uint64_t>(held);
  const u128 scale = pow10(places);
  whole = digitsOf(static_cast<uint64_t>(mag / scale));
  fraction.clear();
  if (places > 0) {
    const std::string digits = digitsOf(static_cast<uint64_t>(mag % scale));
    // The remainder's digits are zero-padded on the left to exactly `places` digits. For example,
    // held 5 in two places gives remainder digits "5" and the fraction "05".
    fraction.assign(static_cast<size_t>(places) - std::min(digits.size(), size_t(places)), '0');
    fraction += digits;
  }
}

std::string withPoint(bool negative, const std::string& whole, const std::string& fraction) {
  std::string text = negative ? "-" : "";
  text += whole;
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

}  // namespace

// A '9' or a '#' counts as a digit position, as a place once a point has been seen and as a whole
// digit before it; any '-' or '+' gives the picture a sign. For example, "-999.99" gives whole 3,
// places 2, sign true and width 7.
Room roomOf(std::string_view picture) {
  Room room;
  room.width = picture.size();
  bool point = false;
  for (char c : picture) {
    if (c == '9' || c == '#') {
      ++(point ? room.places : room.whole);
    } else if (c == '.') {
      point = true;
    } else if (c == '-' || c == '+') {
      room.sign = true;
    }
  }
  return room;
}

// The checks run in a fixed order (width, form, sign, whole digits, places), and the first that
// fails is the answer.
Fit fits(std::string_view text, std::string_view picture, size_t width) {
  if (width > 0 && text.size() > width) return Fit::tooWide;
  Parts parts;
  if (!parse(text, parts)) return Fit::notANumber;
  const Room room = roomOf(picture);
  if (parts.negative && !room.sign) return Fit::negative;
  if (significantDigits(parts.whole) > room.whole) return Fit::tooManyDigits;
  if (beyondPlaces(parts.fraction, room.places)) return Fit::tooManyPlaces;
  return Fit::fits;
}

// The whole digits are read first, then exactly `places` fraction digits, with zeros where the
// fraction is shorter. For example, "12.5" in four places goes 1, 12, 125, 1250, 12500, 125000.
// After each digit the value is checked against INT64_MAX, so the magnitude never passes it.
bool read(std::string_view text, int places, int64_t& held) {
  Parts parts;
  if (!parse(text, parts) || beyondPlaces(parts.fraction, places)) return false;
  u128 value = 0;
  for (char c : parts.whole) {
    value = value * 10 + static_cast<unsigned>(c - '0');
    if (value > static_cast<u128>(INT64_MAX)) return false;
  }
  for (int i = 0; i < places; ++i) {
    const size_t at = static_cast<size_t>(i);
    value = value * 10 + (at < parts.fraction.size() ? parts.fraction[at] - '0' : 0);
    if (value > static_cast<u128>(INT64_MAX)) return false;
  }
  const auto magnitude = static_cast<int64_t>(value);
  held = parts.negative ? -magnitude : magnitude;
  return true;
}

bool read(std::string_view text, Number& item) {
  // The picture check comes first, so a text with more whole digits than the picture has is
  // refused even when its value would fit in 64 bits.
  if (fits(text, item.picture()) != Fit::fits) return false;
  int64_t held = 0;
  if (!read(text, roomOf(item.picture()).places, held)) return false;
  item.setValue(held);
  return true;
}

// Reading stops at the first character that is not a digit, so what follows it is never looked at.
// A sign with no digit after it answers false.
bool leadingWhole(std::string_view text, int64_t& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  const size_t from = i;
  while (i < text.size() && isDigit(text[i])) ++i;
  if (i == from) return false;
  int64_t held = 0;
  if (!read(text.substr(from, i - from), 0, held)) return false;
  value = negative ? -held : held;
  return true;
}

int64_t scaleOf(const Number& item) {
  return static_cast<int64_t>(pow10(roomOf(item.picture()).places));
}

std::string grouped(int64_t held, int places) {
  std::string whole, fraction;
  split(held, places, whole, fraction);
  std::string groups;
  for (size_t i = 0; i < whole.size(); ++i) {
    // A comma goes before each digit, except the first, when the digits still to come, that one
    // included, are a multiple of three. For example, "1234567" becomes "1,234,567".
    if (i > 0 && (whole.size() - i) % 3 == 0) groups += ',';
    groups += whole[i];
  }
  return withPoint(held < 0, groups, fraction);
}

std::string plain(int64_t held, int places) {
  std::string whole, fraction;
  split(held, places, whole, fraction);
  return withPoint(held < 0, whole, fraction);
}

std::string joinDate(std::string_view day, std::string_view month, std::string_view year) {
  auto twoDigits = [](std::string_view part) {
    return part.size() == 1 ? "0" + std::string(part) : std::string(part);
  };
  return std::string(year) + "/" + twoDigits(month) + "/" + twoDigits(day);
}

bool amountKeepsDigits(std::string_view text, std::string_view picture) {
  const Room room = roomOf(picture);
  // The rightmost point is the decimal point, as the conversion takes it;
  // every character but the digits is skipped.
  const size_t point = text.rfind('.');
  const std::string_view left = point == std::string_view::npos ? text : text.substr(0, point);
  const std::string_view right =
      point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  int wholeDigits = 0;
  for (char c : left) {
    if (!isDigit(c)) continue;
    // Zeros before the first other whole digit are not counted, so "0012" has two whole digits.
    if (c != '0' || wholeDigits > 0) ++wholeDigits;
  }
  if (wholeDigits > room.whole) return false;
  int place = 0;
  for (char c : right) {
    if (!isDigit(c)) continue;
    // `place` counts only digits after the last point, so zeros beyond the picture's places are
    // still accepted.
    if (++place > room.places && c != '0') return false;
  }
  return true;
}

bool valueFits(const Number& item) {
  if (!item.hasPicture()) return true;
  const Room room = roomOf(item.picture());
  const int64_t held = item.value();
  if (held < 0 && !room.sign) return false;
  const uint64_t mag = held < 0 ? 0 - static_cast<uint64_t>(held) : static_cast<uint64_t>(held);
  // The limit is 10 to the power of all the digit positions. For example, picture "99.9" gives
  // 1000: a held 999 (99.9) fits, and 1000 does not.
  return static_cast<u128>(mag) < pow10(room.whole + room.places);
}

OneLine oneLine(std::string_view text) {
  OneLine taken;
  // Control characters of the first line are dropped and noted, while every other byte, those of
  // UTF-8 included, is kept.
  size_t end = text.find_first_of("\r\n");
  if (end == std::string_view::npos) end = text.size();
  for (char c : text.substr(0, end)) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) {
      taken.controls = true;
    } else {
      taken.line += c;
    }
  }
  // A line end or two at the end of a copied line leave nothing out.
  taken.otherLines = text.find_first_not_of(" \t\n\v\f\r", end) != std::string_view::npos;
  return taken;
}

// For example, "aé" is the bytes 61 C3 A9; with bytes 2 the cut falls on A9, a continuation byte,
// so 1 byte is kept.
size_t fittingBytes(std::string_view text, size_t bytes) {
  if (text.size() <= bytes) return text.size();
  // A continuation byte (10xxxxxx) at the cut belongs to the character
  // before it, which goes too.
  size_t n = bytes;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) n--;
  return n;
}

}  // namespace mq::typed
