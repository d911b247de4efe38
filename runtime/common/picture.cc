// Pictures: the scale they give a number, and the two conversions between a
// number and its text.
#include "runtime/common/picture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "runtime/common/common.h"

namespace mq {
namespace {

constexpr int64_t kMaxHeld = INT64_MAX;

int64_t pow10(int n) {
  int64_t p = 1;
  for (int i = 0; i < n; ++i) p = checkedMul(p, 10);
  return p;
}

}  // namespace

void _GETSCALE(Number& n, std::string_view picture) {
  ItemHeader& h = n.header;
  if (h.Scale == -1) h.Scale = 0;
  if (h.Scale == 0) h.Scale = 1;
  // The item's own picture was counted when it was given; any other is
  // counted now, the same way.
  const bool own = picture.data() == n.picture().data() && picture.size() == n.picture().size();
  const Number::PictureDigits d = own ? n.pictureDigits() : Number(picture).pictureDigits();
  h.NoOfDigits = d.digits;
  h.NoOfPlaces = d.places;
  if (h.NoOfPlaces > 0 && h.Scale <= 1)
    h.Scale = d.placesScale != 0 ? d.placesScale : pow10(d.places);
}

void formatInto(const Number& n, std::string_view picture, char* out) {
  std::string_view pic = picture.empty() ? n.picture() : picture;
  const size_t w = pic.size();
  if (w == 0) return;
  const bool negative = n.value() < 0;
  // The magnitude of -2^63 does not fit a signed value; unsigned holds it.
  uint64_t mag = negative ? 0 - static_cast<uint64_t>(n.value()) : static_cast<uint64_t>(n.value());
  size_t last = w;  // one past the last digit position
  if (pic[w - 1] != '9') {
    out[w - 1] = negative ? '-' : '+';
    last = w - 1;
  }
  for (size_t i = last; i-- > 0;) {
    char p = pic[i];
    if (p == '.' || p == ',') {
      out[i] = p;
    } else {
      out[i] = static_cast<char>('0' + mag % 10);
      mag /= 10;
    }
  }
  // Leading zeros, commas and signs under a '#' (or right after one) become
  // blanks; the first significant digit or the point ends the run. The last
  // position is never touched.
  for (size_t i = 0; i + 1 < w; ++i) {
    char c = out[i];
    if ((c >= '1' && c <= '9') || c == '.') break;
    if (pic[i] == '#' || (i > 0 && pic[i - 1] == '#')) out[i] = ' ';
  }
}

namespace {

// The texts of 00 to 99.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The digits of `mag` from the right into the positions `slot` of `out`,
// two a division; the digits beyond the last position are lost. Narrow
// magnitudes take narrow arithmetic.
template <typename Unsigned>
inline void putDigits(Unsigned mag, const uint8_t* slot, size_t slots, char* out) {
  size_t k = 0;
  for (; k + 1 < slots && mag != 0; k += 2) {
    const Unsigned rest = mag / 100;
    const char* pair = kDigitPairs + 2 * static_cast<size_t>(mag - rest * 100);
    mag = rest;
    out[slot[k]] = pair[1];
    out[slot[k + 1]] = pair[0];
  }
  if (k < slots && mag != 0) out[slot[k]] = static_cast<char>('0' + mag % 10);
}

}  // namespace

// The text formatInto writes: the picture's points and commas stand where
// they are, the other positions take the magnitude's digits from the right,
// the last position takes the sign unless it is a '9', and the leading
// zeros and commas under a '#' (or right after one) turn blank.
bool PictureText::set(std::string_view picture) {
  if (width_ > 0 && picture == std::string_view(picture_.data(), width_)) return true;
  width_ = 0;
  if (picture.empty() || picture.size() > kWidest) return false;
  const size_t w = picture.size();
  std::memcpy(picture_.data(), picture.data(), w);
  std::memcpy(zero_.data(), picture.data(), w);
  signed_ = picture[w - 1] != '9';
  const size_t last = signed_ ? w - 1 : w;
  slots_ = 0;
  for (size_t i = last; i-- > 0;) {
    if (picture[i] == '.' || picture[i] == ',') continue;
    slot_[slots_++] = static_cast<uint8_t>(i);
    zero_[i] = '0';
  }
  blanks_ = false;
  for (size_t i = 0; i + 1 < w; ++i) {
    blank_[i] = picture[i] == '#' || (i > 0 && picture[i - 1] == '#');
    blanks_ = blanks_ || blank_[i];
  }
  width_ = w;
  return true;
}

void PictureText::write(int64_t value, char* out) const {
  if (width_ == 0) return;
  const bool negative = value < 0;
  uint64_t mag = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  copySmall(out, zero_.data(), width_);
  if (signed_) out[width_ - 1] = negative ? '-' : '+';
  if (mag <= UINT32_MAX) {
    putDigits(static_cast<uint32_t>(mag), slot_.data(), slots_, out);
  } else {
    putDigits(mag, slot_.data(), slots_, out);
  }
  if (!blanks_) return;
  for (size_t i = 0; i + 1 < width_; ++i) {
    const char c = out[i];
    if ((c >= '1' && c <= '9') || c == '.') break;
    if (blank_[i]) out[i] = ' ';
  }
}

std::string formatNumber(const Number& n, std::string_view picture) {
  std::string out((picture.empty() ? n.picture() : picture).size(), ' ');
  formatInto(n, picture, out.data());
  return out;
}

void _TOALPHA(const Number& n, std::string_view picture, Word& dst, int64_t start, bool setLength) {
  std::string text = formatNumber(n, picture);
  if (setLength) dst.setLength(text.size());
  size_t from = start < 1 ? 0 : static_cast<size_t>(start - 1);
  if (from >= dst.capacity()) return;
  size_t n_copy = std::min(text.size(), dst.capacity() - from);
  std::copy_n(text.data(), n_copy, dst.data() + from);
}

void _buildPICTURE(Number& target, std::string_view text) {
  std::string pic;
  bool point = false;
  bool minus = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      pic += '9';
    } else if (c == '.' && !point) {
      pic += '.';
      point = true;
    } else if (c == '-') {
      minus = true;
    }
  }
  if (pic.empty()) pic.push_back('9');
  if (minus) pic += '-';
  target.setPicture(pic);
  target.header.Scale = 0;
}

namespace {

// What the scan of a number's text found: its digits as one integer, the
// digits right of the last point, a minus anywhere, and whether a character
// other than a digit, sign, point or comma was passed over.
struct Scanned {
  int64_t value = 0;
  int decimals = 0;
  bool negative = false;
  bool skipped = false;
};

// The scan of a text of at most 18 characters, whose digits cannot pass 64
// bits: left to right, each digit times ten, as the weighted sum of the
// general scan comes to.
Scanned scanShort(std::string_view text) {
  Scanned r;
  uint64_t value = 0;
  bool point = false;
  int sincePoint = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + static_cast<unsigned>(c - '0');
      ++sincePoint;
    } else if (c == '.') {
      point = true;
      sincePoint = 0;
    } else if (c == '-') {
      r.negative = true;
    } else if (c != ',') {
      r.skipped = true;
    }
  }
  r.value = static_cast<int64_t>(value);
  r.decimals = point ? sincePoint : 0;
  return r;
}

// The general scan, right to left: value and weight are kept wide, since
// leading zeros may carry the weight past 64 bits without the value ever
// leaving its range; a value that does leave it is the range error.
Scanned scanLong(std::string_view text) {
  Scanned r;
  bool point = false;
  int decimals = 0;
  u128 value = 0;
  u128 weight = 1;
  bool weightHuge = false;
  for (size_t i = text.size(); i-- > 0;) {
    char c = text[i];
    if (c == '-') {
      r.negative = true;
    } else if (c == '.') {
      point = true;
    } else if (c == ',') {
      continue;
    } else if (c >= '0' && c <= '9') {
      int d = c - '0';
      if (d != 0) {
        if (weightHuge) _SYSERROR(msg::err02);
        value += weight * static_cast<unsigned>(d);
        if (value > static_cast<u128>(kMaxHeld)) _SYSERROR(msg::err02);
      }
      if (!weightHuge) {
        weight *= 10;
        if (weight > static_cast<u128>(kMaxHeld) * 10) weightHuge = true;
      }
      if (!point) ++decimals;
    } else {
      r.skipped = true;
    }
  }
  r.value = static_cast<int64_t>(value);
  r.decimals = point ? decimals : 0;
  return r;
}

}  // namespace

namespace {

// The held value of a scanned text brought to `places`: digits beyond them
// dropped one by one, each rounding half up, or zeros added. False when a
// zero added leaves the range.
bool toPlaces(const Scanned& scanned, int places, int64_t& held) {
  held = scanned.negative ? -scanned.value : scanned.value;
  int d = scanned.decimals - places;
  for (; d < 0; ++d) {
    if (__builtin_mul_overflow(held, 10, &held)) return false;
  }
  if (d > 0) {
    uint64_t mag = scanned.negative ? 0 - static_cast<uint64_t>(held) : static_cast<uint64_t>(held);
    for (; d > 0; --d) {
      uint64_t rem = mag % 10;
      mag /= 10;
      if (rem >= 5) ++mag;
    }
    held = scanned.negative ? -static_cast<int64_t>(mag) : static_cast<int64_t>(mag);
  }
  return true;
}

}  // namespace

void fromAlpha(Number& target, std::string_view text) {
  const Scanned scanned = text.size() <= 18 ? scanShort(text) : scanLong(text);
  setReturnCode(scanned.skipped ? 9 : 0);
  if (!target.hasPicture()) {
    // The conversion's own RETURN_CODE survives building the picture.
    int64_t rc = returnCode();
    _buildPICTURE(target, text);
    setReturnCode(rc);
  }
  target.header.Scale = 0;
  _GETSCALE(target, target.picture());
  int64_t held = 0;
  if (!toPlaces(scanned, target.header.NoOfPlaces, held)) _SYSERROR(msg::err02);
  target.setValue(held);
}

bool textValue(std::string_view text, const Number& like, int64_t& held, int64_t& code) {
  if (!like.hasPicture() || like.pictureDigits().placesScale == 0) return false;
  // Texts whose digits could pass 64 bits take the general conversion.
  if (text.size() > 18) return false;
  const Scanned scanned = scanShort(text);
  code = scanned.skipped ? 9 : 0;
  return toPlaces(scanned, like.pictureDigits().places, held);
}
Span _VALIDATE_SRC(const Word& w, int64_t start, int64_t count) {
  const int64_t len = static_cast<int64_t>(w.length());
  if (start <= 0 || start >= 65536) start = 1;
  if (start > len) start = len;
  if (count <= 0) count = len - start + 1;
  if (count >= 65536) count = 1;
  if (start + count - 1 > len) count = len - start + 1;
  if (len == 0) return Span{1, 0};
  return Span{static_cast<size_t>(start), static_cast<size_t>(std::max<int64_t>(count, 0))};
}

size_t _VALIDATE_DST(const Word& w, int64_t start, int64_t count) {
  const int64_t len = static_cast<int64_t>(w.length());
  if (start <= 0 || start >= 65536) start = 1;
  if (start > len) start = len - count + 1;
  if (start < 1) start = 1;
  return static_cast<size_t>(start);
}

std::string_view sliceText(const Slice& s) {
  Span span = _VALIDATE_SRC(*s.word, s.start, s.count);
  return s.word->view().substr(span.start - 1, span.count);
}

void _FROMALPHA(Number& target, const Slice& text) {
  fromAlpha(target, sliceText(text));
}

}  // namespace mq
