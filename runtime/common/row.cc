// Row images of records.
#include "runtime/common/row.h"

#include <algorithm>
#include <string>

#include "runtime/common/picture.h"

namespace mq {

// An item that is neither a number nor a Word writes nothing, so the bytes at dst stay as they
// were.
void packField(const Item& field, char* dst, std::string_view picture) {
  if (field.isNumber()) {
    formatInto(static_cast<const Number&>(field), picture, dst);
  } else if (field.isWord()) {
    const Word& w = static_cast<const Word&>(field);
    std::copy_n(w.data(), w.length(), dst);
  }
}

// A number converts exactly its header length of text from src, and a Word copies its own length
// into its storage.
void unpackField(Item& field, const char* src) {
  if (field.isNumber()) {
    Number& n = static_cast<Number&>(field);
    fromAlpha(n, std::string_view(src, n.header.length));
  } else if (field.isWord()) {
    Word& w = static_cast<Word&>(field);
    std::copy_n(src, w.length(), w.data());
  }
}

// Each field moves the destination on by Record::fieldWidth, in the record's field order, so
// unpackRow must walk the same order with the same widths.
void packRow(const Record& rec, char* dst) {
  for (const Item* f : rec.fields()) {
    packField(*f, dst);
    dst += Record::fieldWidth(*f);
  }
}

void unpackRow(Record& rec, const char* src) {
  for (Item* f : rec.fields()) {
    unpackField(*f, src);
    src += Record::fieldWidth(*f);
  }
}

}  // namespace mq
