// Data-file lines built straight from row images.
#include "core/rowlines.h"

#include <cstring>

#include "runtime/common/picture.h"

namespace mq::core {

RowLines::RowLines(Table& table, const Record& rec) : table_(table), scratch_(Number::integer()) {
  const std::vector<Item*>& fields = rec.fields();
  int numbers = 0;
  for (size_t i = 0; i < fields.size(); ++i) {
    const Item& f = *fields[i];
    const size_t width = Record::fieldWidth(f);
    // A field of no length writes no column at all, not even its comma.
    if (f.header.length == 0 || width != f.header.length) {
      columns_.clear();
      return;
    }
    Column c{rec.column(i + 1), width, -1, false, nullptr, false, 0, {}};
    if (f.isNumber()) {
      const Number& n = static_cast<const Number&>(f);
      // The line holds a number at its picture's width, the row at the
      // field's.
      if (!n.hasPicture() || n.picture().size() != width) {
        columns_.clear();
        return;
      }
      c.number = numbers++;
      c.digitsOnly = n.picture().find_first_not_of('9') == std::string_view::npos;
      c.field = &n;
      needsValues_ = needsValues_ || !c.digitsOnly;
      lineLength_ += width + 1;  // and its comma, or the line end
    } else if (f.isWord()) {
      lineLength_ += width + 3;  // in quotes
    } else {
      columns_.clear();
      return;
    }
    columns_.push_back(c);
  }
}

bool RowLines::append(int64_t row, std::string& content) {
  if (columns_.empty()) return false;
  const std::string_view image = table_.rowImage(row);
  if (image.empty() || image[0] == 0) return false;
  const int64_t* values = nullptr;
  if (needsValues_ && (values = table_.peekValues(row)) == nullptr) return false;
  const size_t from = content.size();
  content.resize(from + lineLength_);
  char* p = content.data() + from;
  auto refuse = [&] {
    content.resize(from);
    return false;
  };
  for (Column& c : columns_) {
    const char* text = image.data() + c.at;
    if (c.number < 0) {
      *p++ = '"';
      std::memcpy(p, text, c.width);
      p += c.width;
      *p++ = '"';
    } else if (c.digitsOnly) {
      // Copied and checked in one pass: the columns are short.
      unsigned bad = 0;
      for (size_t k = 0; k < c.width; ++k) {
        const unsigned char d = static_cast<unsigned char>(text[k]);
        bad |= static_cast<unsigned>(d - '0') > 9 ? 1u : 0u;
        p[k] = static_cast<char>(d);
      }
      if (bad != 0) return refuse();
      p += c.width;
    } else {
      const int64_t value = values[c.number];
      if (!c.shapedOnce || c.shapedValue != value) {
        scratch_.setValue(value);
        c.shaped.resize(c.width);
        formatInto(scratch_, c.field->picture(), c.shaped.data());
        c.shapedOnce = true;
        c.shapedValue = value;
      }
      if (std::memcmp(c.shaped.data(), text, c.width) != 0) return refuse();
      std::memcpy(p, text, c.width);
      p += c.width;
    }
    *p++ = ',';
  }
  p[-1] = '\n';
  return true;
}

}  // namespace mq::core
