// Conversions between numbers and text through pictures, and the scale that a
// picture gives a number.
#ifndef RUNTIME_COMMON_PICTURE_H_
#define RUNTIME_COMMON_PICTURE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "runtime/common/item.h"

namespace mq {

// Recomputes NoOfDigits and NoOfPlaces of `n` from `picture` and, while it is
// still unset (at most 1), its Scale.
void _GETSCALE(Number& n, std::string_view picture);

// Writes `n` formatted by `picture` (its own when empty) into `dst` from the
// 1-based position `start`. With `setLength`, dst's length becomes the
// picture's length (the w_Temp convention). Characters that would fall past
// the Word's storage are not written.
void _TOALPHA(const Number& n, std::string_view picture, Word& dst, int64_t start,
              bool setLength = false);

// The formatted text of `n` by `picture` (its own when empty).
std::string formatNumber(const Number& n, std::string_view picture = {});
// The same text written at `out`, which has room for the picture's width.
void formatInto(const Number& n, std::string_view picture, char* out);

// A picture worked out once, for writing many values by it: each text is
// the one formatInto writes for a number of that value by that picture.
class PictureText {
 public:
  static constexpr size_t kWidest = 32;

  // Takes `picture`; false (and nothing to write) for an empty one or one
  // wider than kWidest. Taking the picture it already holds costs a
  // comparison.
  bool set(std::string_view picture);
  size_t width() const { return width_; }
  // The text of `value` at out[0, width()).
  void write(int64_t value, char* out) const;

 private:
  size_t width_ = 0;
  bool signed_ = false;  // the last position takes the sign
  bool blanks_ = false;  // some position can turn blank
  size_t slots_ = 0;
  std::array<char, kWidest> picture_{};
  std::array<char, kWidest> zero_{};     // the text of 0
  std::array<uint8_t, kWidest> slot_{};  // digit positions, from the right
  std::array<bool, kWidest> blank_{};    // under a '#' or right after one
};

// Sets `target` from the text of the slice; RETURN_CODE 0, or 9 when a
// character was skipped. A magnitude beyond 64 bits is fatal (range error).
void _FROMALPHA(Number& target, const Slice& text);
// The same over plain text (the slice form clamps first and calls this).
void fromAlpha(Number& target, std::string_view text);
// What fromAlpha would give a number like `like` (its picture) from `text`,
// and the RETURN_CODE it would leave, without touching either; false where
// it could not tell at once (no picture, a text of more than 18
// characters, a value beyond the range), and the caller converts the usual
// way.
bool textValue(std::string_view text, const Number& like, int64_t& held, int64_t& code);

// Gives a target without picture a picture built from the text.
void _buildPICTURE(Number& target, std::string_view text);

// Clamps a Word operand as program code does before every runtime call.
// Returns the 1-based start and the count that lie within the Word.
struct Span {
  size_t start;  // 1-based
  size_t count;
};
Span _VALIDATE_SRC(const Word& w, int64_t start, int64_t count);
// Clamps a destination start; the count itself is not clamped.
size_t _VALIDATE_DST(const Word& w, int64_t start, int64_t count);
// The text of a slice after _VALIDATE_SRC.
std::string_view sliceText(const Slice& s);

// Copies n bytes; up to 32 without a call, as two copies of a fixed size
// that overlap where n is not their sum. For the short texts a picture or a
// line is made of.
inline void copySmall(char* to, const char* from, size_t n) {
  if (n > 32) {
    std::memcpy(to, from, n);
  } else if (n >= 16) {
    std::memcpy(to, from, 16);
    std::memcpy(to + n - 16, from + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else if (n >= 2) {
    std::memcpy(to, from, 2);
    std::memcpy(to + n - 2, from + n - 2, 2);
  } else if (n == 1) {
    *to = *from;
  }
}

}  // namespace mq

#endif  // RUNTIME_COMMON_PICTURE_H_
