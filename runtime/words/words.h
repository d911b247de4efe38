// The WORDS package: every move of text between Words, with the operations
// program code combines on the way (padding, case, insertion, search and
// replacement), environment look-up, and the moves between a Word and the
// fields of a record. Also the block helpers that the table packages compare,
// copy and blank their rows with.
//
// Every Word operand is a substring reference (Word, start, count), clamped
// into the Word before use; starts and counts out of range are never an
// error. The only fatal misuse is a number as destination.
#ifndef RUNTIME_WORDS_WORDS_H_
#define RUNTIME_WORDS_WORDS_H_

#include <cstddef>
#include <cstdint>

#include "runtime/common/item.h"

namespace mq {

// Word operation bits, the first argument of _WORDS. The bits below 0x80
// combine (pad | uppercase ...); the last three values are whole codes.
namespace wrd {
inline constexpr int copy = 1;               // copy the source slice into the destination
inline constexpr int pad = 2;                // then blank the rest of the destination
inline constexpr int uppercase = 4;          // a to z become A to Z while copying
inline constexpr int lowercase = 8;          // A to Z become a to z (uppercase wins when both)
inline constexpr int insert = 0x10;          // open a gap at the destination start, copy into it
inline constexpr int find = 0x20;            // position of the source slice in the destination
inline constexpr int replace = 0x40;         // every occurrence of the slice by the third item
inline constexpr int environment = 0x80;     // value of the environment variable named
inline constexpr int stringtorecord = 0x81;  // a Word's text unpacked into a record
inline constexpr int recordtostring = 0x82;  // a record's fields packed into a Word
}  // namespace wrd

// The Word operations. `source` is a Word slice or a number (formatted by its
// override picture, else its own); `destination` is a Word with its start
// position (its count is not used). `third` is the result number of `find`
// and the replacement Word of `replace`; other operations take none.
//
// By the first bit set, in this order: environment, insert (then the copy),
// replace, find, otherwise copy. A number source ignores every bit but pad,
// which blanks the whole destination before the number is written.
void _WORDS(int ops, Operand source, Operand destination, Item* third = nullptr);
inline void _WORDS(int ops, Operand source, Operand destination, Item& third) {
  _WORDS(ops, source, destination, &third);
}

// stringtorecord: the Word's text from the slice's start (as many characters
// as the record's length, or the rest of the Word if fewer) goes to the start
// of the shared record buffer, whose length becomes the record's; the
// record's number becomes 0 and the buffer is unpacked into its fields.
// Only the buffer positions copied change, so a short text leaves the later
// fields to whatever the buffer held. Any other code does nothing.
void _WORDS(int ops, const Slice& text, Record& record);
// recordtostring: the record's number becomes 0, its fields are packed into
// the record buffer (length := the record's length), and as many characters
// as the record's length, or the rest of the Word from the slice's start if
// fewer, are copied into the Word; the rest of the Word keeps its characters.
// Any other code does nothing.
void _WORDS(int ops, Record& record, const Slice& text);

// Block helpers. Each takes a count and two byte positions.
//
// _CMPSTR compares `count` bytes at `first` with those at `second`, eight at
// a time as big-endian signed values, then four, two and one: -1 less, 0
// equal, 1 greater. For bytes below 0x80 this is plain byte order; a byte from
// 0x80 up that leads a group counts as less than any text. The table sorts and
// searches branch on it, so both always agree on one order.
int _CMPSTR(size_t count, const char* first, const char* second);
// _MOVSTR copies `count` bytes from `source` to `destination` (the two may
// overlap).
void _MOVSTR(size_t count, const char* source, char* destination);
// _PADSTR fills `count` bytes at `at` with blanks.
void _PADSTR(size_t count, char* at);

}  // namespace mq

#endif  // RUNTIME_WORDS_WORDS_H_
