// Storage of Words, numbers and records.
#include "runtime/common/item.h"

#include <algorithm>

namespace mq {

// Keeps Words as fixed-capacity, blank-padded buffers, builds Numbers whose picture is parsed into
// a PictureDigits when the Number is built and again each time the picture is replaced, and lays
// out Records as row images. Word operations act only on the first length() characters, so after
// setLength the characters beyond the length stay as they were. A Record works out its field
// columns once, in its constructor, from each field's header length.
Word::Word(size_t length) : Item(kTypeWord, length), buf_(length, ' ') {}

Word::Word(size_t length, std::string_view text) : Word(length) {
  assign(text);
}

void Word::setLength(size_t length) {
  // Clamped to the buffer's size: with capacity 10, setLength(15) gives length 10.
  header.length = std::min(length, buf_.size());
}

std::string_view Word::trimmed() const {
  std::string_view v = view();
  size_t end = v.find_last_not_of(' ');
  // An all-blank or empty Word has no non-blank character and yields an empty view.
  return end == std::string_view::npos ? std::string_view() : v.substr(0, end + 1);
}

void Word::assign(std::string_view text) {
  // Longer text is cut to the length; the rest of a shorter one is blanked.
  size_t n = std::min(text.size(), length());
  std::copy_n(text.data(), n, buf_.data());
  std::fill(buf_.data() + n, buf_.data() + length(), ' ');
}

void Word::fill(char c) {
  std::fill(buf_.data(), buf_.data() + length(), c);
}

namespace {

// The digits and places of a picture, counted exactly as the scale routine
// counts them (right to left; sign and comma positions are no digits).
Number::PictureDigits countDigits(std::string_view picture) {
  Number::PictureDigits d;
  // Scanning from the right, a '.' makes the digits counted so far the places: "9,999.99" gives 6
  // digits, 2 places.
  for (size_t i = picture.size(); i-- > 0;) {
    char c = picture[i];
    if (c == '-' || c == '+' || c == ',') continue;
    if (c == '.') {
      d.places = d.digits;
      continue;
    }
    ++d.digits;
  }
  d.placesScale = 1;
  for (int i = 0; i < d.places; ++i) {
    // Ten to the places overflows past 18 places, leaving placesScale 0.
    if (__builtin_mul_overflow(d.placesScale, 10, &d.placesScale)) {
      d.placesScale = 0;
      break;
    }
  }
  // The form whose texts read back: ['#' '9' ',']* ['.' '9'+] [sign].
  const size_t w = picture.size();
  if (w == 0) return d;
  // Any last character other than '9' is taken as a sign position, and only '-' or '+' there can
  // read back.
  d.hasSign = picture[w - 1] != '9';
  const size_t last = d.hasSign ? w - 1 : w;
  if (d.hasSign && picture[w - 1] != '-' && picture[w - 1] != '+') return d;
  size_t positions = 0;
  bool point = false;
  bool digitAfterPoint = false;
  for (size_t i = 0; i < last; ++i) {
    const char c = picture[i];
    if (c == '.') {
      if (point) return d;
      point = true;
    } else if (c == ',') {
      if (point) return d;
    } else if (c == '9' || (c == '#' && !point)) {
      ++positions;
      if (point) digitAfterPoint = true;
    } else {
      return d;
    }
  }
  // Fewer than 19 positions keeps bound within int64: "##9.99-" has 5 positions and bound 100000.
  if ((point && !digitAfterPoint) || positions == 0 || positions >= 19) return d;
  d.bound = 1;
  for (size_t i = 0; i < positions; ++i) d.bound *= 10;
  d.readsBack = true;
  return d;
}

}  // namespace

Number::Number(std::string_view picture, int64_t held)
    : Item(kTypeNumber, picture.size()),
      value_(held),
      picture_(picture),
      digits_(countDigits(picture)) {}

Number Number::literal(int64_t value) {
  Number n(kLiteralPicture, value);
  n.header.Scale = -1;
  return n;
}

Number Number::integer(int64_t value) {
  Number n(kNoPicture, value);
  n.header.Scale = 1;
  return n;
}

void Number::setPicture(std::string_view picture) {
  picture_ = picture;
  header.length = picture.size();
  digits_ = countDigits(picture);
}

Record::Record(std::initializer_list<Item*> fields) : Record(std::vector<Item*>(fields)) {}

Record::Record(std::vector<Item*> fields) : fields_(std::move(fields)) {
  layOut();
}

Record::Record(std::initializer_list<NamedField> fields) {
  for (const NamedField& f : fields) {
    fields_.push_back(f.item);
    names_.push_back(f.name);
  }
  layOut();
}

void Record::layOut() {
  // Columns are running sums of widths: widths 3, 5, 2 give columns 0, 3, 8 and length 10.
  columns_.reserve(fields_.size());
  for (const Item* f : fields_) {
    columns_.push_back(length_);
    length_ += fieldWidth(*f);
  }
}

std::string_view Record::name(size_t f) const {
  return f >= 1 && f <= names_.size() ? names_[f - 1] : std::string_view();
}

size_t Record::place(const Item& field) const {
  // An item not in the record gives fields_.size() + 1.
  return static_cast<size_t>(std::find(fields_.begin(), fields_.end(), &field) - fields_.begin()) +
         1;
}

int64_t Record::numberPlace(const Item& field) const {
  int64_t place = 0;
  for (const Item* f : fields_) {
    if (f == &field) return f->isNumber() ? place : -1;
    if (f->isNumber()) ++place;
  }
  return -1;
}

size_t Record::fieldWidth(const Item& field) {
  return field.header.length;
}

}  // namespace mq
