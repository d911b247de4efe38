// The rows of a data file, and lines taken straight into row images.
#include "core/quickload.h"

#include <cstring>

#include "runtime/common/picture.h"

namespace mq::core {

QuickLines::QuickLines(const Record& rec, size_t blank, bool (*tailTaken)(std::string_view))
    : scratch_(Number::integer()) {
  const std::vector<Item*>& fields = rec.fields();
  const size_t last = fields.size() - 1;
  if (fields.empty() || !fields[last]->isWord() || blank >= last || !fields[blank]->isWord())
    return;
  addColumns(rec, last);
  if (columns_.empty()) return;
  for (size_t i = 0; i < blank; ++i) blankAt_ += columns_[i].width + (columns_[i].number ? 1 : 3);
  blankAt_ += 1;  // its opening quote
  blankWidth_ = fields[blank]->header.length;
  tailTaken_ = tailTaken;
  tailWidth_ = fields[last]->header.length;
}

QuickLines::QuickLines(const Record& rec) : scratch_(Number::integer()) {
  addColumns(rec, rec.fields().size());
}

void QuickLines::addColumns(const Record& rec, size_t count) {
  const std::vector<Item*>& fields = rec.fields();
  for (size_t i = 0; i < count; ++i) {
    const Item& f = *fields[i];
    if (i > 0) ++lineLength_;  // the comma before it
    if (f.isNumber()) {
      const Number& n = static_cast<const Number&>(f);
      // The load reads a number at its picture's width, the row holds it at
      // the field's.
      if (!n.hasPicture() || n.picture().size() != n.header.length) {
        columns_.clear();
        return;
      }
      const bool digitsOnly = n.picture().find_first_not_of('9') == std::string_view::npos;
      columns_.push_back({&n, n.header.length, digitsOnly});
      lineLength_ += n.header.length;
    } else if (f.isWord()) {
      columns_.push_back({nullptr, f.header.length, false});
      lineLength_ += f.header.length + 2;  // in quotes
    } else {
      columns_.clear();
      return;
    }
  }
}

bool QuickLines::take(std::string_view line, TableRows& rows) {
  if (columns_.empty()) return false;
  std::string_view tail;
  if (tailTaken_ == nullptr) {
    if (line.size() != lineLength_) return false;
  } else {
    // ,"tail"
    if (line.size() < lineLength_ + 3 || line.size() > lineLength_ + 3 + tailWidth_ ||
        line[lineLength_] != ',' || line[lineLength_ + 1] != '"' || line.back() != '"') {
      return false;
    }
    tail = line.substr(lineLength_ + 2, line.size() - lineLength_ - 3);
    if (!tailTaken_(tail)) return false;
    for (size_t k = 0; k < blankWidth_; ++k) {
      if (line[blankAt_ + k] != ' ') return false;
    }
  }
  char* image = rows.nextImage();
  int64_t* value = rows.nextValues();
  if (image == nullptr) return false;
  // A line refused leaves what it wrote in the room, where no row is.
  const char* p = line.data();
  int64_t code = 0;
  for (size_t i = 0; i < columns_.size(); ++i) {
    const Column& c = columns_[i];
    if (i > 0 && *p++ != ',') return false;
    if (c.number == nullptr) {
      if (p[0] != '"' || p[c.width + 1] != '"') return false;
      std::memcpy(image, p + 1, c.width);
      p += c.width + 2;
    } else {
      const std::string_view text(p, c.width);
      int64_t held = 0;
      if (c.digitsOnly) {
        for (char d : text) {
          if (d < '0' || d > '9') return false;
          held = held * 10 + (d - '0');
        }
        code = 0;
      } else {
        // The text must be the one its picture writes for the value it
        // reads as: what the load's check of the line asks.
        if (!textValue(text, *c.number, held, code)) return false;
        scratch_.setValue(held);
        shaped_.resize(c.width);
        formatInto(scratch_, c.number->picture(), shaped_.data());
        if (std::memcmp(shaped_.data(), p, c.width) != 0) return false;
      }
      std::memcpy(image, p, c.width);
      *value++ = held;
      p += c.width;
    }
    image += c.width;
  }
  if (tailTaken_ != nullptr) {
    std::memcpy(image, tail.data(), tail.size());
    std::memset(image + tail.size(), ' ', tailWidth_ - tail.size());
  }
  // A read of the row leaves the code of its last number's conversion.
  rows.add(static_cast<int16_t>(rows.numbers() > 0 ? code : -1));
  return true;
}

}  // namespace mq::core
