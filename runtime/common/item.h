// Data items: the numbers, Words and records that every program of the system
// keeps its values in.
//
// A number holds a signed 64-bit integer equal to its value times its Scale,
// and the picture through which it is shown and parsed. Its scale is derived
// from a picture on first use and then stays with the item: that stickiness is
// observable (a literal first used with an override keeps the override's
// places), so the header is kept exactly as the runtime has always kept it.
//
// A Word holds exactly length() characters, blank padded, no terminator. Its
// storage has a fixed capacity; a few work Words (w_Temp, the record buffer)
// change their length within it.
#ifndef RUNTIME_COMMON_ITEM_H_
#define RUNTIME_COMMON_ITEM_H_

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace mq {

// Type byte of an item header.
inline constexpr char kTypeNumber = '9';
inline constexpr char kTypeWord = 'X';
inline constexpr char kTypeTable = 't';
inline constexpr char kTypeXTable = 'T';

// The default picture of numeric literals: 26 characters, 19 digit positions.
inline constexpr std::string_view kLiteralPicture = "#,###,###,###,###,###,###-";
// Integer items carry no picture: 26 blanks.
inline constexpr std::string_view kNoPicture = "                          ";

struct ItemHeader {
  uint8_t NoOfDigits = 0;  // digit positions of the picture; 0 = not yet computed
  uint8_t NoOfPlaces = 0;  // positions right of the decimal point
  int64_t Scale = 0;       // 10^NoOfPlaces; -1 literal and 0 declared mean "not yet computed"
  char type = 0;
  uint64_t length = 0;  // Word: characters; number: picture characters; table: row bytes
};

class Item {
 public:
  ItemHeader header;

  char type() const { return header.type; }
  bool isNumber() const { return header.type == kTypeNumber; }
  bool isWord() const { return header.type == kTypeWord; }

  virtual ~Item() = default;

 protected:
  Item(char type, uint64_t length) {
    header.type = type;
    header.length = length;
  }
  Item(const Item&) = default;
  Item& operator=(const Item&) = default;
};

class Word : public Item {
 public:
  // A Word of `length` blanks.
  explicit Word(size_t length);
  // A Word of `length` characters holding `text`, blank padded or cut.
  Word(size_t length, std::string_view text);
  // A text literal: exactly the characters of `text`.
  static Word literal(std::string_view text) { return Word(text.size(), text); }

  size_t length() const { return header.length; }
  size_t capacity() const { return buf_.size(); }
  // Work Words change their length within their capacity; the length is clamped.
  void setLength(size_t length);

  char* data() { return buf_.data(); }
  const char* data() const { return buf_.data(); }
  std::string_view view() const { return std::string_view(buf_.data(), length()); }
  std::string str() const { return std::string(view()); }
  // The text without its trailing blanks.
  std::string_view trimmed() const;
  // Positions are 1-based, as program code writes them.
  char at(size_t position) const { return buf_[position - 1]; }

  // Stores `text` blank padded (or cut) to the Word's length.
  void assign(std::string_view text);
  Word& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  void fill(char c);

 private:
  std::vector<char> buf_;
};

class Number : public Item {
 public:
  // A declared number with its picture; its scale is computed on first use.
  explicit Number(std::string_view picture, int64_t held = 0);
  // A numeric literal: the integer as written, Scale -1, the default picture.
  static Number literal(int64_t value);
  // An integer item: no picture, Scale 1.
  static Number integer(int64_t value = 0);

  // The held integer: the value times Scale.
  int64_t value() const { return value_; }
  void setValue(int64_t held) { value_ = held; }
  int64_t scale() const { return header.Scale; }
  std::string_view picture() const { return picture_; }
  // Replaces the picture (and the item's length with it).
  void setPicture(std::string_view picture);
  bool hasPicture() const { return !picture_.empty() && picture_[0] != ' '; }

  // What the picture gives the header, worked out once per picture: its
  // digit positions and places as the scale routine counts them, and ten to
  // the power of the places (0 when that power does not fit 64 bits, which
  // the scale routine reports as the range error).
  struct PictureDigits {
    uint8_t digits = 0;
    uint8_t places = 0;
    int64_t placesScale = 1;
    // Whether every value of magnitude below `bound` (and not negative
    // unless the picture has a sign position) reads back from its text as
    // itself: true for pictures of blanking and plain digits with commas, an
    // optional point followed by digits, and an optional sign position, of
    // fewer than 19 digit positions.
    bool readsBack = false;
    bool hasSign = false;
    int64_t bound = 0;
  };
  const PictureDigits& pictureDigits() const { return digits_; }

 private:
  int64_t value_ = 0;
  std::string picture_;
  PictureDigits digits_;
};

// A Word operand: (Word, start, count), 1-based. Start 0 means the first
// position and count 0 (or negative) the rest of the Word.
struct Slice {
  Word* word;
  int64_t start = 0;
  int64_t count = 0;
  Slice(Word& w, int64_t s = 0, int64_t c = 0) : word(&w), start(s), count(c) {}
};

// A number operand with an optional picture override (empty = none).
struct NumRef {
  Number* number;
  std::string_view picture;
  NumRef(Number& n, std::string_view pic = {}) : number(&n), picture(pic) {}
};

// Any operand as program code passes it: an item with either a slice (Words)
// or a picture override (numbers). Routines that accept both kinds take this.
struct Operand {
  Item* item;
  int64_t start = 0;
  int64_t count = 0;
  std::string_view picture;
  Operand(Word& w, int64_t s = 0, int64_t c = 0) : item(&w), start(s), count(c) {}
  Operand(Number& n, std::string_view pic = {}) : item(&n), picture(pic) {}
  Operand(const Slice& s) : item(s.word), start(s.start), count(s.count) {}
  Operand(const NumRef& r) : item(r.number), picture(r.picture) {}
  explicit Operand(Item& i) : item(&i) {}
  Number& number() const { return static_cast<Number&>(*item); }
  Word& word() const { return static_cast<Word&>(*item); }
};

// A record: its record number item (picture "999999999", used by the file and
// table packages for positions and the live flag) and its fields in order.
// The fields are items owned elsewhere (the program's static storage); the
// record only names them. Its length is the width of its row image.
class Record {
 public:
  Record(std::initializer_list<Item*> fields);
  explicit Record(std::vector<Item*> fields);
  // A record that names its fields, as the ledger core's records do: the
  // names are those of the items themselves ("B02_TranDate"), for whatever
  // speaks of a field (a data file's column in a message, a listing of the
  // core's items).
  struct NamedField {
    std::string_view name;
    Item* item;
  };
  Record(std::initializer_list<NamedField> fields);

  Number RecNo{"999999999"};

  const std::vector<Item*>& fields() const { return fields_; }
  size_t length() const { return length_; }
  // Width of field f (1-based) in the row image, and its 0-based column.
  static size_t fieldWidth(const Item& field);
  // The 0-based column of field f (1-based); the record's length for a field
  // past the last. The widths of a record's fields never change, so the
  // columns are worked out once.
  size_t column(size_t f) const {
    if (f == 0) return 0;
    return f <= columns_.size() ? columns_[f - 1] : length_;
  }
  // The place (1-based) of `field` among the record's fields, past the last
  // for an item not in the record; and its place (0-based) among its number
  // fields, the order in which a table caches the values of a row's numbers,
  // -1 for an item that is not one of them.
  size_t place(const Item& field) const;
  int64_t numberPlace(const Item& field) const;
  // The name of field f (1-based); empty where the record names none.
  std::string_view name(size_t f) const;

 private:
  // The columns of the fields, from their widths.
  void layOut();
  std::vector<Item*> fields_;
  std::vector<std::string_view> names_;
  std::vector<size_t> columns_;
  size_t length_ = 0;
};

}  // namespace mq

#endif  // RUNTIME_COMMON_ITEM_H_
