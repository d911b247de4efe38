// The lines of the year's data files and the row images they stand for.
#include "core/linecodec.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/password.h"

namespace mq::core {

namespace {

// Bytes of a line as a message may show them: anything that is not a
// printable character becomes a question mark, so that a damaged file can
// put nothing on the user's console but text.
std::string shown(std::string_view bytes) {
  std::string text(bytes);
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return text;
}

// Adds the `count` digits at `text` to `value`, the first the most
// significant; false where one of them is not a digit.
inline bool addDigits(const char* text, size_t count, uint64_t& value) {
  unsigned bad = 0;
  uint64_t v = value;
  for (size_t k = 0; k < count; ++k) {
    const unsigned d = static_cast<unsigned char>(text[k]) - unsigned{'0'};
    bad |= d > 9 ? 1u : 0u;
    v = v * 10 + d;
  }
  value = v;
  return bad == 0;
}

// The RETURN_CODE that reading an amount's text leaves: 9 when it passes
// over blanks.
inline int16_t amountCode(const char* text) {
  return text[0] == ' ' ? 9 : 0;
}

template <class Chunk>
inline Chunk chunkAt(const char* at) {
  Chunk chunk;
  std::memcpy(&chunk, at, sizeof chunk);
  return chunk;
}

// Whether the first and the last sizeof(Chunk) of the `n` bytes at `a` and
// at `b` are the same.
template <class Chunk>
inline bool sameChunks(const char* a, const char* b, size_t n) {
  const size_t last = n - sizeof(Chunk);
  return ((chunkAt<Chunk>(a) ^ chunkAt<Chunk>(b)) |
          (chunkAt<Chunk>(a + last) ^ chunkAt<Chunk>(b + last))) == 0;
}

// Whether the `n` bytes at `a` and at `b` are the same; up to 16 without a
// call, as two compares of a fixed size that overlap where n is not their
// sum.
inline bool sameSmall(const char* a, const char* b, size_t n) {
  if (n > 16) return std::memcmp(a, b, n) == 0;
  if (n >= 8) return sameChunks<uint64_t>(a, b, n);
  if (n >= 4) return sameChunks<uint32_t>(a, b, n);
  if (n >= 2) return sameChunks<uint16_t>(a, b, n);
  return n == 0 || a[0] == b[0];
}

}  // namespace

LineCodec::LineCodec(const Record& record) {
  addColumns(record, record.fields().size());
}

LineCodec::LineCodec(const Record& record, const Word& blank) {
  const size_t last = record.fields().size() - 1;
  addColumns(record, last);
  blank_ = record.place(blank) - 1;
  // A row that has its stored form holds its password blank, whatever the
  // line holds there: that column is read from every line.
  alwaysRead_ = uint64_t{1} << blank_;
  storedAt_ = record.column(last + 1);
  storedWidth_ = Record::fieldWidth(*record.fields()[last]);
  storedName_ =
      "column " + std::to_string(last + 1) + " (" + std::string(record.name(last + 1)) + ")";
}

void LineCodec::addColumns(const Record& record, size_t count) {
  const std::vector<Item*>& fields = record.fields();
  rowLength_ = record.length();
  // The columns' commas and quotes in their places in a line, the other
  // bytes zero.
  std::string shape;
  for (size_t i = 0; i < count; ++i) {
    const Item& f = *fields[i];
    Column c;
    c.line = static_cast<uint32_t>(lineLength_);
    c.at = static_cast<uint32_t>(record.column(i + 1));
    c.width = static_cast<uint32_t>(Record::fieldWidth(f));
    PictureText writer;
    std::string_view picture;
    if (f.isNumber()) {
      const Number& n = static_cast<const Number&>(f);
      picture = n.picture();
      // A number stands in the row and in the line as its picture writes
      // it, at the picture's width. Every number of the year's records is an
      // amount: '#'s, at least one '9', then perhaps a point and '9's, whose
      // texts read back as their values. While only zeros stand before
      // them, the '#'s and the position right after them are written blank,
      // but for the last.
      const size_t hashes = picture.find_first_not_of('#');
      const size_t nines =
          hashes == std::string_view::npos ? hashes : picture.find_first_not_of('9', hashes);
      const size_t point = nines == std::string_view::npos ? picture.size() : nines;
      const bool places = point == picture.size() ||
                          (picture[point] == '.' && point + 1 < picture.size() &&
                           picture.find_first_not_of('9', point + 1) == std::string_view::npos);
      if (!n.hasPicture() || picture.size() != c.width || !n.pictureDigits().readsBack ||
          !writer.set(picture) || hashes == std::string_view::npos || point == hashes || !places) {
        std::abort();
      }
      lastNumber_ = static_cast<int32_t>(i);
      c.number = static_cast<int32_t>(numbers_++);
      c.point = static_cast<uint32_t>(point);
      c.blanks = hashes == 0 ? 0 : static_cast<uint32_t>(std::min<size_t>(hashes + 1, c.width - 1));
    }
    c.span = (i > 0 ? 1 : 0) + c.width + (c.number < 0 ? 2 : 0);
    c.text = c.line + (i > 0 ? 1 : 0) + (c.number < 0 ? 1 : 0);
    lineLength_ += c.span;
    shape.resize(lineLength_, '\0');
    if (i > 0) shape[c.line] = ',';
    if (c.number < 0) shape[c.text - 1] = shape[c.text + c.width] = '"';
    columns_.push_back(c);
    names_.push_back("column " + std::to_string(i + 1) + " (" + std::string(record.name(i + 1)) +
                     ")");
    pictures_.emplace_back(picture);
    writers_.push_back(writer);
  }
  if (count > 64 || lineLength_ < sizeof(Word16)) std::abort();
  // The line in words of 16 bytes, the last one ending where the columns
  // end.
  std::string mask(shape.size(), '\0');
  std::transform(shape.begin(), shape.end(), mask.begin(),
                 [](char b) { return b == '\0' ? '\0' : '\xff'; });
  for (size_t at = 0; at < lineLength_; at += sizeof(Word16)) {
    Chunk k;
    k.at = std::min(at, lineLength_ - sizeof(Word16));
    k.shape = chunkAt<Word16>(shape.data() + k.at);
    k.mask = chunkAt<Word16>(mask.data() + k.at);
    for (size_t i = 0; i < count; ++i) {
      const Column& c = columns_[i];
      if (c.line < k.at + sizeof(Word16) && c.line + c.span > k.at) k.columns |= uint64_t{1} << i;
    }
    chunks_.push_back(k);
  }
}

inline bool LineCodec::readNumber(const Column& c, const char* text, int64_t& value) const {
  // The blanks that stand for leading zeros, then the first figure, which
  // is no zero where a blank could stand; then digits, and the point in
  // its place.
  size_t k = 0;
  while (k < c.blanks && text[k] == ' ') ++k;
  if (k < c.blanks && (text[k] < '1' || text[k] > '9')) return false;
  uint64_t digits = 0;
  bool ok = addDigits(text + k, c.point - k, digits);
  if (c.point < c.width) {
    ok = ok && text[c.point] == '.' && addDigits(text + c.point + 1, c.width - c.point - 1, digits);
  }
  value = static_cast<int64_t>(digits);
  return ok;
}

bool LineCodec::readColumns(const char* line, const Row& row, const Held& before) const {
  // The words that differ from the line before tell the columns to read;
  // each of the others stands as it stood there, and reads as it read.
  const bool held = before.line != nullptr;
  Word16 wrong{};
  uint64_t changed = ~uint64_t{0} >> (64 - columns_.size());
  if (held) {
    changed = alwaysRead_;
    for (const Chunk& k : chunks_) {
      const Word16 bytes = chunkAt<Word16>(line + k.at);
      wrong |= (bytes ^ k.shape) & k.mask;
      const Word16 moved = bytes ^ chunkAt<Word16>(before.line + k.at);
      if ((moved[0] | moved[1]) != 0) changed |= k.columns;
    }
  } else {
    for (const Chunk& k : chunks_) wrong |= (chunkAt<Word16>(line + k.at) ^ k.shape) & k.mask;
  }
  if ((wrong[0] | wrong[1]) != 0) return false;
  if (held) {
    std::memmove(row.image, before.image, rowLength_);
    std::memmove(row.values, before.values, numbers_ * sizeof(int64_t));
  }
  for (; changed != 0; changed &= changed - 1) {
    const Column& c = columns_[static_cast<size_t>(__builtin_ctzll(changed))];
    const char* text = line + c.text;
    if (c.number >= 0) {
      // A number in a word that changed often stands as it stood.
      if (held && sameSmall(text, before.image + c.at, c.width)) continue;
      if (!readNumber(c, text, row.values[c.number])) return false;
    }
    copySmall(row.image + c.at, text, c.width);
  }
  return true;
}

bool LineCodec::read(std::string_view line, const Row& row, const Held& before, int16_t& code,
                     std::string& fault) const {
  char* image = row.image;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const char* p = line.data();
  const size_t length = line.size();
  code = -1;
  // A line's columns as the commit writes them have their commas and
  // quotes in place, no CR and numbers that read back; a line whose columns
  // are not so is refused at the first that is not.
  if (length < lineLength_ || std::memchr(p, '\r', lineLength_) != nullptr ||
      !readColumns(p, row, before)) {
    fault.clear();
    for (size_t i = 0; i < columns_.size() && fault.empty(); ++i) fault = columnFault(i, line);
    return false;
  }
  if (lastNumber_ >= 0) code = amountCode(p + columns_[static_cast<size_t>(lastNumber_)].text);
  if (storedWidth_ == 0) {
    if (length == lineLength_) return true;
    fault = "the line goes on after " + names_.back();
    return false;
  }
  char* stored = image + storedAt_;
  if (length == lineLength_) {
    // The earlier format: the clear password stays until the next commit
    // stores it.
    std::memset(stored, ' ', storedWidth_);
    return true;
  }
  // ,"stored form"
  const size_t at = lineLength_;
  if (p[at] != ',') {
    fault = storedName_ + ": no comma before it";
    return false;
  }
  if (length < at + 3 || p[at + 1] != '"' || p[length - 1] != '"') {
    fault = storedName_ + ": not in double quotes";
    return false;
  }
  const std::string_view form(p + at + 2, length - at - 3);
  if (form.size() > storedWidth_ || !isStoredFormText(form)) {
    fault = storedName_ + ": not the stored form of a password";
    return false;
  }
  std::memcpy(stored, form.data(), form.size());
  std::memset(stored + form.size(), ' ', storedWidth_ - form.size());
  // Once its stored form exists, the password is in clear nowhere.
  const Column& password = columns_[blank_];
  std::memset(image + password.at, ' ', password.width);
  return true;
}

std::string LineCodec::columnFault(size_t i, std::string_view line) const {
  const Column& c = columns_[i];
  const std::string where = names_[i] + ": ";
  const size_t length = line.size();
  size_t p = c.line;
  if (i > 0) {
    if (p >= length) return where + "the line ends before it";
    if (line[p] != ',') return where + "no comma before it";
    ++p;
  }
  if (c.number >= 0) {
    if (p + c.width > length) return where + "the line ends inside it";
    int64_t value = 0;
    if (readNumber(c, line.data() + p, value)) return "";
    return where + "\"" + shown(line.substr(p, c.width)) + "\" is not a number of picture " +
           pictures_[i];
  }
  if (p >= length) return where + "the line ends before it";
  if (line[p] != '"') return where + "no double quote before its text";
  if (p + 1 + c.width >= length) return where + "the line ends inside it";
  if (line[p + 1 + c.width] != '"') {
    return where + "no double quote after its " + std::to_string(c.width) + " characters";
  }
  if (std::memchr(line.data() + p + 1, '\r', c.width) == nullptr) return "";
  return where + "a line end inside its text";
}

void LineCodec::write(const Held& row, std::string& out, const Held& before,
                      size_t beforeAt) const {
  const size_t from = out.size();
  out.resize(from + lineLength_ + 1);
  char* line = out.data() + from;
  const char* written = before.image != nullptr ? out.data() + beforeAt : nullptr;
  const size_t columns = columns_.size();
  for (size_t i = 0; i < columns; ++i) {
    const Column& c = columns_[i];
    if (i > 0) line[c.line] = ',';
    char* p = line + c.text;
    const char* text = row.image + c.at;
    if (c.number < 0) {
      p[-1] = '"';
      if (storedWidth_ > 0 && i == blank_) {
        // The clear password never reaches a file.
        std::memset(p, ' ', c.width);
      } else {
        copySmall(p, text, c.width);
      }
      p[c.width] = '"';
      continue;
    }
    const int64_t value = row.values[c.number];
    if (written != nullptr && value == before.values[c.number] &&
        sameSmall(text, before.image + c.at, c.width)) {
      // Most columns hold the same number row after row.
      copySmall(p, written + c.text, c.width);
      continue;
    }
    // A number's text in the row is the one its picture writes when it
    // reads as the row's value.
    int64_t read = 0;
    if (readNumber(c, text, read) && read == value) {
      copySmall(p, text, c.width);
    } else {
      writers_[i].write(value, p);
    }
  }
  if (storedWidth_ == 0) {
    line[lineLength_] = '\n';
    return;
  }
  // A blank stored form is an empty pair of quotes.
  std::string_view form(row.image + storedAt_, storedWidth_);
  const size_t end = form.find_last_not_of(' ');
  form = end == std::string_view::npos ? std::string_view() : form.substr(0, end + 1);
  out.resize(from + lineLength_);
  out += ",\"";
  out += form;
  out += "\"\n";
}

}  // namespace mq::core
