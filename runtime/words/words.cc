// The WORDS package and the block helpers.
#include "runtime/words/words.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "runtime/common/common.h"
#include "runtime/common/picture.h"
#include "runtime/common/row.h"

namespace mq {
namespace {

char toUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
char toLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Copies `text` into `dst` from the 0-based position `at`, converting case as
// the bits ask and stopping at the destination's end; with `pad` the rest of
// the destination becomes blanks.
void copyText(int ops, std::string_view text, Word& dst, size_t at) {
  char* d = dst.data();
  const size_t end = dst.length();
  size_t pos = at;
  for (size_t i = 0; i < text.size() && pos < end; ++i, ++pos) {
    char c = text[i];
    if (ops & wrd::uppercase) {
      c = toUpper(c);
    } else if (ops & wrd::lowercase) {
      c = toLower(c);
    }
    d[pos] = c;
  }
  if ((ops & wrd::pad) && pos < end) std::memset(d + pos, ' ', end - pos);
}

// Opens a gap of `count` characters at the 0-based position `at`: what
// stands there moves right and whatever passes the Word's end is lost.
void openGap(Word& dst, size_t at, size_t count) {
  const size_t end = dst.length();
  if (at + count >= end) return;
  std::memmove(dst.data() + at + count, dst.data() + at, end - at - count);
}

// The 0-based position of the first occurrence of `needle` in `dst` at or
// after `from`, or npos. An empty needle never matches.
size_t findIn(const Word& dst, size_t from, std::string_view needle) {
  if (needle.empty()) return std::string_view::npos;
  return dst.view().find(needle, from);
}

// The find result goes into its number as a value, at the number's scale.
void storePosition(Item* third, int64_t position) {
  if (third == nullptr || !third->isNumber()) return;
  Number& result = static_cast<Number&>(*third);
  if (result.header.NoOfDigits == 0) _GETSCALE(result, result.picture());
  result.setValue(checkedMul(position, std::max<int64_t>(result.scale(), 1)));
}

// Every occurrence of `needle` from `from` on is overwritten by as many
// characters of the replacement Word, read from the position `replacementAt`
// (0-based); positions past the replacement Word's end give blanks.
void replaceAll(Word& dst, size_t from, std::string_view needle, const Item* third,
                size_t replacementAt) {
  if (third == nullptr || !third->isWord()) return;
  const Word& replacement = static_cast<const Word&>(*third);
  std::string with(needle.size(), ' ');
  for (size_t i = 0; i < needle.size() && replacementAt + i < replacement.length(); ++i) {
    with[i] = replacement.data()[replacementAt + i];
  }
  const std::string what(needle);
  for (size_t pos = findIn(dst, from, what); pos != std::string_view::npos;
       pos = findIn(dst, pos + what.size(), what)) {
    std::memcpy(dst.data() + pos, with.data(), with.size());
  }
}

// The value of the variable named by `name` (up to its last non-blank) goes
// to the start of `dst` when it fits; otherwise nothing changes.
void lookUpEnvironment(std::string_view name, Word& dst) {
  const size_t last = name.find_last_not_of(' ');
  if (last == std::string_view::npos) return;
  const std::string key(name.substr(0, last + 1));
  const char* value = std::getenv(key.c_str());
  if (value == nullptr) return;
  const size_t n = std::strlen(value);
  if (n > dst.length()) return;
  std::memcpy(dst.data(), value, n);
}

// Characters of a Word available from a 1-based start that the record forms
// take as given (start 0 or below means the first position).
size_t restFrom(const Word& w, int64_t start, size_t* at) {
  const int64_t first = start < 1 ? 1 : start;
  if (static_cast<uint64_t>(first) > w.length()) {
    *at = w.length();
    return 0;
  }
  *at = static_cast<size_t>(first - 1);
  return w.length() - *at;
}

}  // namespace

void _WORDS(int ops, Operand source, Operand destination, Item* third) {
  if (ops == wrd::stringtorecord || ops == wrd::recordtostring) return;  // record forms only
  if (!destination.item->isWord()) _SYSERROR(msg::err07);
  Word& dst = destination.word();
  if (dst.length() == 0) return;

  if (source.item->isNumber()) {
    const Number& n = source.number();
    const std::string_view picture = source.picture.empty() ? n.picture() : source.picture;
    const size_t at = _VALIDATE_DST(dst, destination.start, static_cast<int64_t>(picture.size()));
    if (ops & wrd::pad) dst.fill(' ');
    _TOALPHA(n, picture, dst, static_cast<int64_t>(at));
    return;
  }
  if (!source.item->isWord()) return;

  const Word& src = source.word();
  const Span span = _VALIDATE_SRC(src, source.start, source.count);
  // A private copy: source and destination are often the same Word.
  const std::string text(src.view().substr(span.start - 1, span.count));
  const size_t at = _VALIDATE_DST(dst, destination.start, static_cast<int64_t>(text.size())) - 1;

  if (ops & wrd::environment) {
    lookUpEnvironment(text, dst);
  } else if (ops & wrd::insert) {
    openGap(dst, at, text.size());
    copyText(ops, text, dst, at);
  } else if (ops & wrd::replace) {
    replaceAll(dst, at, text, third, span.start - 1);
  } else if (ops & wrd::find) {
    const size_t pos = findIn(dst, at, text);
    storePosition(third, pos == std::string_view::npos ? 0 : static_cast<int64_t>(pos) + 1);
  } else {
    copyText(ops, text, dst, at);
  }
}

void _WORDS(int ops, const Slice& text, Record& record) {
  if (ops != wrd::stringtorecord) return;
  size_t at = 0;
  const size_t n = std::min(record.length(), restFrom(*text.word, text.start, &at));
  w_RecordBuffer.setLength(record.length());
  std::memcpy(w_RecordBuffer.data(), text.word->data() + at, n);
  record.RecNo.setValue(0);
  unpackRow(record, w_RecordBuffer.data());
}

void _WORDS(int ops, Record& record, const Slice& text) {
  if (ops != wrd::recordtostring) return;
  record.RecNo.setValue(0);
  packRow(record, w_RecordBuffer.data());
  w_RecordBuffer.setLength(record.length());
  size_t at = 0;
  const size_t n = std::min(record.length(), restFrom(*text.word, text.start, &at));
  std::memcpy(text.word->data() + at, w_RecordBuffer.data(), n);
}

namespace {

// A group of `width` bytes read as a big-endian value and taken as signed.
int64_t bigEndianSigned(const char* p, size_t width) {
  uint64_t v = 0;
  for (size_t i = 0; i < width; ++i) v = (v << 8) | static_cast<unsigned char>(p[i]);
  const unsigned shift = static_cast<unsigned>(64 - 8 * width);
  // Shift the group to the top, then back down as a signed value: that
  // carries the group's sign bit into the whole word.
  return static_cast<int64_t>(v << shift) >> shift;
}

}  // namespace

int _CMPSTR(size_t count, const char* first, const char* second) {
  size_t done = 0;
  for (size_t width : {size_t{8}, size_t{4}, size_t{2}, size_t{1}}) {
    while (count - done >= width) {
      const int64_t a = bigEndianSigned(first + done, width);
      const int64_t b = bigEndianSigned(second + done, width);
      if (a != b) return a < b ? -1 : 1;
      done += width;
    }
  }
  return 0;
}

void _MOVSTR(size_t count, const char* source, char* destination) {
  if (count > 0) std::memmove(destination, source, count);
}

void _PADSTR(size_t count, char* at) {
  if (count > 0) std::memset(at, ' ', count);
}

}  // namespace mq
