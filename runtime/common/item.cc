// Storage of Words, numbers and records.
#include "runtime/common/item.h"

#include <algorithm>

namespace mq {

Word::Word(size_t length) : Item(kTypeWord, length), buf_(length, ' ') {}

Word::Word(size_t length, std::string_view text) : Word(length) {
  assign(text);
}

void Word::setLength(size_t length) {
  header.length = std::min(length, buf_.size());
}

std::string_view Word::trimmed() const {
  std::string_view v = view();
  size_t end = v.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : v.substr(0, end + 1);
}

void Word::assign(std::string_view text) {
  size_t n = std::min(text.size(), length());
  std::copy_n(text.data(), n, buf_.data());
  std::fill(buf_.data() + n, buf_.data() + length(), ' ');
}

void Word::fill(char c) {
  std::fill(buf_.data(), buf_.data() + length(), c);
}

Number::Number(std::string_view picture, int64_t held)
    : Item(kTypeNumber, picture.size()), value_(held), picture_(picture) {}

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
}

Record::Record(std::initializer_list<Item*> fields) : Record(std::vector<Item*>(fields)) {}

Record::Record(std::vector<Item*> fields) : fields_(std::move(fields)) {
  for (const Item* f : fields_) length_ += fieldWidth(*f);
}

size_t Record::fieldWidth(const Item& field) {
  return field.header.length;
}

size_t Record::column(size_t f) const {
  size_t col = 0;
  for (size_t i = 0; i + 1 < f && i < fields_.size(); ++i) col += fieldWidth(*fields_[i]);
  return col;
}

}  // namespace mq
