// Fields of comma-separated and print lines, and packed records, in the
// shared record buffer.
#include "runtime/files/fields.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "runtime/common/common.h"
#include "runtime/common/picture.h"
#include "runtime/common/row.h"

namespace mq {

namespace {

char* buffer() {
  return w_RecordBuffer.data();
}

size_t capacity() {
  return w_RecordBuffer.capacity();
}

// Writes text at the cursor; what would fall past the buffer is dropped and
// the cursor stops at its end.
void put(LineCursor& cursor, std::string_view text) {
  if (cursor >= capacity()) {
    cursor = capacity();
    return;
  }
  size_t n = std::min(text.size(), capacity() - cursor);
  std::memcpy(buffer() + cursor, text.data(), n);
  cursor += n;
}

// The byte at a position of the buffer; a blank past its end.
char byteAt(size_t position) {
  return position < capacity() ? buffer()[position] : ' ';
}

// `width` bytes from the cursor, blanks past the buffer's end.
std::string take(size_t from, size_t width) {
  std::string text(width, ' ');
  if (from < capacity()) {
    size_t n = std::min(width, capacity() - from);
    std::memcpy(text.data(), buffer() + from, n);
  }
  return text;
}

// Bytes before the row image in a packed record: the live flag, and for an
// indexed file the 8 zero bytes before it. A sequential record file keeps the
// row image alone, whatever the record number, so that a record written to it
// reads back whole.
size_t prefixOf(const FileControlBlock& f, const Record& rec) {
  if (rec.RecNo.value() == 0 || f.DELIMITER == c_RECORD) return 0;
  return f.DELIMITER == c_INDEXED ? 9 : 1;
}

}  // namespace

void _FROMFIELDS(FileControlBlock& f, Operand field, LineCursor& cursor) {
  if (field.item->header.length == 0) return;
  const bool csv = f.DELIMITER == c_CSV;
  if (field.item->isNumber()) {
    put(cursor, formatNumber(field.number(), field.picture));
  } else {
    Span s = _VALIDATE_SRC(field.word(), field.start, field.count);
    if (csv) put(cursor, "\"");
    put(cursor, std::string_view(field.word().data() + s.start - 1, s.count));
    if (csv) put(cursor, "\"");
  }
  if (csv) put(cursor, ",");
}

bool _TOFIELDS(FileControlBlock& f, Operand field, LineCursor& cursor) {
  if (field.item->header.length == 0) return true;
  const bool csv = f.DELIMITER == c_CSV;
  const bool word = !field.item->isNumber();
  const size_t line = static_cast<size_t>(std::max<int64_t>(0, f.READLENGTH.value()));
  bool shaped = true;
  // Exactly one separator and one pair of quotes belong to a field; taking
  // no more keeps quotes and commas inside a text as its own characters.
  if (csv && cursor > 0) {
    if (byteAt(cursor) == ',') {
      ++cursor;
    } else {
      shaped = false;
    }
  }
  if (csv && word) {
    if (byteAt(cursor) == '"') {
      ++cursor;
    } else {
      shaped = false;
    }
  }
  if (word) {
    Span s = _VALIDATE_SRC(field.word(), field.start, field.count);
    std::string text = take(cursor, s.count);
    std::memcpy(field.word().data() + s.start - 1, text.data(), s.count);
    cursor += s.count;
    if (csv) {
      if (byteAt(cursor) == '"') {
        ++cursor;
      } else {
        shaped = false;
      }
    }
  } else {
    Number& n = field.number();
    size_t width = field.picture.empty() ? n.header.length : field.picture.size();
    std::string text = take(cursor, width);
    fromAlpha(n, text);
    cursor += width;
    if (formatNumber(n, field.picture) != text) shaped = false;
  }
  if (cursor > line) shaped = false;
  return shaped;
}

bool _FIELDS(int direction, FileControlBlock& f, Operand field, LineCursor& cursor) {
  if (direction == 0) return _TOFIELDS(f, field, cursor);
  _FROMFIELDS(f, field, cursor);
  return true;
}

void _DELIMITER(FileControlBlock& f, LineCursor& cursor) {
  cursor = std::min(cursor, capacity());
  if (f.DELIMITER == c_CSV && cursor > 0) --cursor;
  char end;
  switch (f.DELIMITER) {
    case c_LF:
    case c_CSV:
      end = '\n';
      break;
    case c_NULL:
      end = '\0';
      break;
    default:
      end = static_cast<char>(f.DELIMITER);
      break;
  }
  // A line that filled the whole buffer gives up its last byte to the line end.
  if (cursor == capacity()) --cursor;
  buffer()[cursor++] = end;
  w_RecordBuffer.setLength(cursor);
}

void _FILES_FROMRECORD(FileControlBlock& f, Record& rec) {
  const size_t prefix = prefixOf(f, rec);
  std::string image(prefix + rec.length(), '\0');
  if (prefix > 0) image[prefix - 1] = 1;
  packRow(rec, image.data() + prefix);
  LineCursor cursor = 0;
  put(cursor, image);
}

void _FILES_TORECORD(FileControlBlock& f, Record& rec) {
  const size_t prefix = prefixOf(f, rec);
  std::string image = take(prefix, rec.length());
  unpackRow(rec, image.data());
}

void _RECORD(int direction, FileControlBlock& f, Record& rec) {
  if (direction == 0) {
    _FILES_TORECORD(f, rec);
  } else {
    _FILES_FROMRECORD(f, rec);
  }
}

void _CLEARRECORDBUFFER() {
  std::memset(buffer(), ' ', capacity());
}

RecordLayout _Z_INITIAL(const FileControlBlock& f, const Record& rec) {
  switch (f.DELIMITER) {
    case c_RANDOM:
      return {rec.length() + 1, 0, true};
    case c_INDEXED:
      return {rec.length() + 9, 8, true};
    default:
      return {rec.length(), 0, false};
  }
}

}  // namespace mq
