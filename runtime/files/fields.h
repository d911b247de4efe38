// Records and comma-separated fields in the shared record buffer.
//
// A line of a comma-separated file (c_CSV) is built field by field: a Word
// goes in as a double quote, its text and a double quote, a number as the full
// width of its picture, each followed by a comma; _DELIMITER then takes back
// the last comma and ends the line. Print lines (c_LF and the other line types)
// are the fields' texts alone. Reading is by width, not by separator, so each
// field must be read with the item it was written from.
//
// A record packed for a fixed-length file is its row image, preceded by the
// live flag (and for an indexed file by 8 zero bytes before it) when its
// record number item is not 0.
#ifndef RUNTIME_FILES_FIELDS_H_
#define RUNTIME_FILES_FIELDS_H_

#include <cstddef>

#include "runtime/common/item.h"
#include "runtime/files/files.h"

namespace mq {

// The line cursor: the 0-based position in w_RecordBuffer at which the next
// field is written or read. Set it to 0 before the first field of a line.
using LineCursor = size_t;

// Direction 1 writes the field at the cursor (_FROMFIELDS), 0 reads it
// (_TOFIELDS); the cursor moves past the field. Answers what _TOFIELDS
// answers, and true for a write.
bool _FIELDS(int direction, FileControlBlock& f, Operand field, LineCursor& cursor);

// Writes one field: a Word's slice (the whole Word unless a slice is given),
// or a number by its override picture or its own. An item of length 0 writes
// nothing, not even a comma. Bytes that would fall past the buffer's end are
// dropped.
void _FROMFIELDS(FileControlBlock& f, Operand field, LineCursor& cursor);

// Reads one field of the last line read. In a comma-separated line the comma
// before the field (none before the first) and a Word's two quotes are
// passed over, so a Word whose text holds quotes or commas reads back exactly
// as it was written. A number converts exactly its picture's width
// (RETURN_CODE 9 when blanks or a sign were passed over).
// Answers whether the field stood in the line as this system writes it: its
// comma and quotes in place, within the READLENGTH bytes of the line, and a
// number's text exactly as its picture formats the value read.
bool _TOFIELDS(FileControlBlock& f, Operand field, LineCursor& cursor);

// Ends the line being built: takes back the last comma of a comma-separated
// line, writes the line end (LF for c_LF and c_CSV, a zero byte for c_NULL,
// the type's own byte otherwise) and sets w_RecordBuffer's length to the
// bytes used.
void _DELIMITER(FileControlBlock& f, LineCursor& cursor);

// Direction 0 unpacks the buffer into the record (_FILES_TORECORD), any other
// value packs the record into the buffer (_FILES_FROMRECORD).
void _RECORD(int direction, FileControlBlock& f, Record& rec);
void _FILES_FROMRECORD(FileControlBlock& f, Record& rec);
void _FILES_TORECORD(FileControlBlock& f, Record& rec);

// Fills all 65,536 bytes of the buffer with blanks; its length is not changed.
void _CLEARRECORDBUFFER();

// Where a record lies in a fixed-length file of the control block's type.
struct RecordLayout {
  size_t size;        // bytes of one record slot on disk
  size_t flagOffset;  // position of the live flag in the slot
  bool hasFlag;       // whether the slot carries a live flag at all
};
RecordLayout _Z_INITIAL(const FileControlBlock& f, const Record& rec);

}  // namespace mq

#endif  // RUNTIME_FILES_FIELDS_H_
