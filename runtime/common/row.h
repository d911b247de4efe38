// Row images: a record's fields as one text, Words as stored and numbers
// formatted by their own pictures. Tables keep their rows, fixed files their
// records and the record buffer its packed records in this form.
#ifndef RUNTIME_COMMON_ROW_H_
#define RUNTIME_COMMON_ROW_H_

#include <string_view>

#include "runtime/common/item.h"

namespace mq {

// Writes the row image of `rec` (rec.length() bytes) at `dst`.
void packRow(const Record& rec, char* dst);
// Reads the fields of `rec` back from a row image at `src` (rec.length()
// bytes); numbers go through the text-to-number conversion, so RETURN_CODE
// is that of the last number read.
void unpackRow(Record& rec, const char* src);
// Field f (1-based) alone.
void packField(const Item& field, char* dst, std::string_view picture = {});
void unpackField(Item& field, const char* src);

}  // namespace mq

#endif  // RUNTIME_COMMON_ROW_H_
