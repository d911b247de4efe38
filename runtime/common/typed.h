// The rules for a text that a person typed into a field: does it fit the
// field's picture, what number it is exactly, how a scaled amount is shown
// with digit grouping, and how a date is joined from its three parts.
//
// Every window of the system takes its numbers through these rules, and the
// core's saves refuse by them what a field cannot hold, so that a value is
// never stored other than as it was typed.
//
// A typed number is: blanks, an optional sign, digits, optionally a point
// and more digits, blanks; at least one digit. Nothing else is a number.
#ifndef RUNTIME_COMMON_TYPED_H_
#define RUNTIME_COMMON_TYPED_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/common/item.h"

namespace mq::typed {

// What a picture holds: digit positions before and after its point, whether
// it has a sign position, and its width in characters.
struct Room {
  int whole = 0;
  int places = 0;
  bool sign = false;
  size_t width = 0;
};
Room roomOf(std::string_view picture);

// Why a typed text does not fit a field.
enum class Fit {
  fits,
  notANumber,     // not of the form above
  tooManyDigits,  // more significant digits before the point than the picture has
  tooManyPlaces,  // a digit other than 0 beyond the picture's places
  negative,       // a minus sign where the picture has no sign position
  tooWide,        // more characters than the field's edit takes (width > 0)
};

// Whether `text` fits a field of `picture`; `width`, when not 0, is the
// most characters the field takes.
Fit fits(std::string_view text, std::string_view picture, size_t width = 0);

// The scaled value of `text` in `places` places: exactly the number typed
// (12.5 in four places is 125000). False when the text does not fit
// (fits() with a picture of that many places and digits to spare) or the
// value would not fit in 64 bits; `held` is then left as it was.
bool read(std::string_view text, int places, int64_t& held);
// The same into a number item, checked against its own picture.
bool read(std::string_view text, Number& item);

// The whole number a text begins with, after blanks and an optional sign,
// as a program reads a number from its command line ("40 per cent" is 40).
// False when no digit follows, or the number does not fit in 64 bits.
bool leadingWhole(std::string_view text, int64_t& value);

// The scale of a number item by its picture: 10 to the power of its places
// (1 for an item without a picture).
int64_t scaleOf(const Number& item);

// `held` scaled by `places` as text: a minus sign for a negative value,
// the whole digits grouped by commas in threes, the point and exactly
// `places` digits: 123456789 in two places is "1,234,567.89", -50 is
// "-0.50", 0 is "0.00". Nothing is padded.
std::string grouped(int64_t held, int places);

// The value of `held` in `places` places without grouping: 11000 in four
// places is "1.1000".
std::string plain(int64_t held, int places);

// A date in the core's form, year/month/day, from the three texts as typed:
// a day or month of exactly one character gets a leading "0"; anything else
// goes in as it stands ("5", "7", "2024" is "2024/07/05").
std::string joinDate(std::string_view day, std::string_view month, std::string_view year);

// Whether an amount that a save converts with the text-to-number rule
// (characters other than digits, a point and a sign skipped, the sign
// dropped where the picture has none) keeps every digit typed: no more
// whole digits than `picture` has, no digit other than 0 beyond its places.
bool amountKeepsDigits(std::string_view text, std::string_view picture);

// Whether the item's value can be written by its picture: its magnitude has
// no more digits than the picture, and it is not negative where the picture
// has no sign position.
bool valueFits(const Number& item);

// What a one-line field takes of a pasted text: the text up to its first
// line end, without control characters (the tabs among them), and whether
// anything was left out: other lines that hold more than white space, or
// control characters of the first line.
struct OneLine {
  std::string line;
  bool otherLines = false;
  bool controls = false;
};
OneLine oneLine(std::string_view text);

// How many bytes of `text` a field of `bytes` bytes holds: the longest
// start of it that is no longer and ends on a character boundary of UTF-8,
// so that a field never holds part of a character.
size_t fittingBytes(std::string_view text, size_t bytes);

// A key typed or a text pasted into a field of a window, as the window
// layer hands it to the front ends' typing rule (frontend/typing.h), and
// the rule's answer.
//
// Which characters a key may add to a field: any, digits only, or digits
// and the point.
enum class KeyFilter { none, digits, digitsAndPoint };
struct Field {
  std::string_view name;  // as the window names it to its user
  KeyFilter filter = KeyFilter::none;
  // The field holds a number (as every field whose keys are filtered does).
  bool number = false;
  size_t width = 0;  // the most bytes it holds; 0: no limit
};
struct Entry {
  std::string_view text;  // what the field holds
  size_t from = 0;        // the bytes text[from, to) that the entry replaces
  size_t to = 0;
  std::string_view typed;  // the key's text, or the text pasted
  bool pasted = false;
};
struct Admitted {
  std::string kept;  // what goes in place of text[from, to)
  // What was refused or left out, naming the field; empty when nothing was.
  std::string why;
  // A key refused: the bell rings, and `why` says what for. Otherwise a
  // `why` is told to the user.
  bool bell = false;
};

}  // namespace mq::typed

#endif  // RUNTIME_COMMON_TYPED_H_
