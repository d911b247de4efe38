// The Words operations: slicing and clamping, the combined copy bits, insert,
// find, replace, environment look-up, the record forms and the block helpers.
#include "runtime/words/words.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/common/common.h"
#include "runtime/common/picture.h"

namespace mq {
namespace {

// A Word of exactly the characters given.
Word W(std::string_view text) {
  return Word::literal(text);
}

TEST(WordSlices, SourceClampsIntoTheWord) {
  struct Case {
    int64_t start, count;
    size_t wantStart, wantCount;
  };
  const Case cases[] = {
      {0, 0, 1, 10},     // start 0 and count 0: the whole Word
      {3, 5, 3, 5},      // a plain slice
      {3, 0, 3, 8},      // count 0: the rest
      {3, -2, 3, 8},     // negative count: the rest
      {8, 5, 8, 3},      // past the end: cut to the rest
      {20, 4, 10, 1},    // start past the end: the last position
      {-1, 2, 1, 2},     // negative start counts as very large, then 1
      {65536, 3, 1, 3},  // start 65,536 or more: 1
      {3, 65536, 3, 1},  // count 65,536 or more: 1
  };
  const Word w = W("ABCDEFGHIJ");
  for (const Case& c : cases) {
    const Span s = _VALIDATE_SRC(w, c.start, c.count);
    EXPECT_EQ(s.start, c.wantStart) << c.start << "," << c.count;
    EXPECT_EQ(s.count, c.wantCount) << c.start << "," << c.count;
  }
}

TEST(WordSlices, DestinationStartClampsSoTheTextEndsInside) {
  struct Case {
    int64_t start, count;
    size_t want;
  };
  const Case cases[] = {
      {0, 4, 1},   {-3, 4, 1},  {65536, 4, 1},
      {5, 4, 5},   {10, 4, 10},  // inside the Word: left alone, the copy stops at the end
      {20, 4, 7},                // beyond: the text ends at the last position
      {20, 12, 1},               // never before the first position
  };
  const Word w(10);
  for (const Case& c : cases) {
    EXPECT_EQ(_VALIDATE_DST(w, c.start, c.count), c.want) << c.start << "," << c.count;
  }
}

struct CopyCase {
  const char* name;
  int ops;
  std::string_view source;
  int64_t start, count;
  std::string_view destination;
  int64_t at;
  std::string_view want;
};

TEST(WordsCopy, BitsAndClamping) {
  const std::string_view alphabet = "abcdefghijklmnopqrstuvwxyz";
  const std::string_view digits = "12345678901234567890123456";
  const CopyCase cases[] = {
      {"slice without pad keeps the rest", wrd::copy, "ABCDEFGHIJ", 3, 5, "0123456789", 1,
       "CDEFG56789"},
      {"slice with pad blanks the rest", wrd::copy | wrd::pad, "ABCDEFGHIJ", 3, 5, "0123456789", 1,
       "CDEFG     "},
      {"pad alone copies too", wrd::pad, "ab", 0, 0, "0123456789", 1, "ab        "},
      {"stops at the destination end", wrd::copy, "ABCDEFGHIJ", 0, 0, "0123456789", 8,
       "0123456ABC"},
      {"destination start 0 is 1", wrd::copy, "XY", 0, 0, "0123456789", 0, "XY23456789"},
      {"destination start past the end", wrd::copy, "WXYZ", 0, 0, "0123456789", 20, "012345WXYZ"},
      {"pad from a later start", wrd::copy | wrd::pad, "AB", 0, 0, "0123456789", 4, "012AB     "},
      {"uppercase", wrd::copy | wrd::uppercase, "mIxed 9!", 0, 0, "..........", 1, "MIXED 9!.."},
      {"lowercase", wrd::copy | wrd::lowercase, "MiXED 9!", 0, 0, "..........", 1, "mixed 9!.."},
      {"uppercase wins over lowercase", wrd::uppercase | wrd::lowercase, "aBc", 0, 0, "......", 1,
       "ABC..."},
      {"uppercase and pad", wrd::uppercase | wrd::pad, "uppercase and pad", 0, 0, digits, 1,
       "UPPERCASE AND PAD         "},
      {"slice to the end over a longer Word", wrd::copy, alphabet, 10, 26, digits, 1,
       "jklmnopqrstuvwxyz890123456"},
      {"slice into a later position", wrd::copy, alphabet, 3, 5, digits, 11,
       "1234567890cdefg67890123456"},
      {"a longer literal is cut at the end", wrd::copy, "123456789012345678901234567890", 0, 0,
       alphabet, 1, "12345678901234567890123456"},
      {"last character to the first position", wrd::copy, alphabet, 26, 1, digits, 1,
       "z2345678901234567890123456"},
      {"insert opens a gap", wrd::insert, "ab", 0, 0, "1234567890", 3, "12ab345678"},
      {"insert of a slice", wrd::insert, alphabet, 1, 12, digits, 11, "1234567890abcdefghijkl1234"},
      {"insert up to the end moves nothing", wrd::insert, "abcdefgh", 0, 0, "1234567890", 3,
       "12abcdefgh"},
      {"insert past the end fills to the end", wrd::insert, "abcdefghi", 0, 0, "1234567890", 3,
       "12abcdefgh"},
      {"insert with uppercase", wrd::insert | wrd::uppercase, "ab", 0, 0, "1234567890", 1,
       "AB12345678"},
  };
  for (const CopyCase& c : cases) {
    Word src = W(c.source);
    Word dst = W(c.destination);
    _WORDS(c.ops, Slice(src, c.start, c.count), Operand(dst, c.at));
    EXPECT_EQ(dst.view(), c.want) << c.name;
    EXPECT_EQ(src.view(), c.source) << c.name << ": the source changed";
  }
}

TEST(WordsCopy, WithinOneWordReadsTheSourceBeforeWriting) {
  Word w = W("ABCDEFGHIJ");
  _WORDS(wrd::copy, Slice(w, 1, 5), Operand(w, 3));
  EXPECT_EQ(w.view(), "ABABCDEHIJ");
  Word text = W("Mixed Case Text");
  _WORDS(wrd::uppercase, Slice(text), Operand(text, 1));
  EXPECT_EQ(text.view(), "MIXED CASE TEXT");
  Word gap = W("ABCDEFGHIJ");
  _WORDS(wrd::insert, Slice(gap, 1, 3), Operand(gap, 2));
  EXPECT_EQ(gap.view(), "AABCBCDEFG");
}

TEST(WordsFind, PositionInTheWholeWord) {
  struct Case {
    std::string_view needle;
    int64_t start, count;
    std::string_view haystack;
    int64_t from;
    int64_t want;
  };
  const Case cases[] = {
      {"CD", 0, 0, "ABCDCD", 4, 5},  // relative to the Word, not to the start
      {"CD", 0, 0, "ABCDCD", 1, 3},
      {"XY", 0, 0, "ABCDCD", 1, 0},   // absent
      {"CD", 0, 0, "ABCDCD", 20, 5},  // a start past the end is clamped back
      {"rst", 0, 0, "abcdefghijklmnopqrstuvwxyz", 1, 18},
      {"rst", 0, 0, "abcdefghijklmnopqrstuvwxyz", 19, 0},
      {"AAB", 0, 0, "AAAAB", 1, 3},    // a failed partial match restarts one further on
      {"xCDx", 2, 2, "ABCDCD", 4, 5},  // only the slice is searched for
      {"ABCDEFG", 0, 0, "ABCDEF", 1, 0},
  };
  for (const Case& c : cases) {
    Word needle = W(c.needle);
    Word haystack = W(c.haystack);
    Number result("999", 77);
    _WORDS(wrd::find, Slice(needle, c.start, c.count), Operand(haystack, c.from), result);
    EXPECT_EQ(result.value(), c.want) << c.needle << " in " << c.haystack << " from " << c.from;
    EXPECT_EQ(haystack.view(), c.haystack);
  }
}

TEST(WordsFind, ResultTakesTheNumbersPlaces) {
  Word needle = W("C");
  Word haystack = W("ABC");
  Number result("99.9");
  _WORDS(wrd::find, Slice(needle), Operand(haystack, 1), result);
  EXPECT_EQ(formatNumber(result), "03.0");
}

TEST(WordsReplace, EveryOccurrenceKeepsTheLength) {
  struct Case {
    std::string_view what;
    int64_t start, count;
    std::string_view with;
    std::string_view in;
    int64_t from;
    std::string_view want;
  };
  const Case cases[] = {
      {"AB", 0, 0, "XY", "ABABC", 1, "XYXYC"},
      {"12", 0, 0, "~~", "123412341234              ", 1, "~~34~~34~~34              "},
      // The replacement is read from the slice's own start: {"12",2,1} puts
      // the second character of "~~" over every "2".
      {"12", 2, 1, "~~", "12345678901234567890123456", 1, "1~345678901~345678901~3456"},
      {"AB", 0, 0, "XY", "ABABAB", 3, "ABXYXY"},  // from the destination start on
      {"AA", 0, 0, "BB", "AAA", 1, "BBA"},        // the search goes on after the replaced text
      {"AA", 0, 0, "AA", "AAAA", 1, "AAAA"},      // replacing a text by itself ends
      {"AB", 0, 0, "X", "ABCAB", 1, "X CX "},     // a short replacement gives blanks
      {"Q", 0, 0, "XY", "ABC", 1, "ABC"},
  };
  for (const Case& c : cases) {
    Word what = W(c.what);
    Word with = W(c.with);
    Word in = W(c.in);
    _WORDS(wrd::replace, Slice(what, c.start, c.count), Operand(in, c.from), with);
    EXPECT_EQ(in.view(), c.want) << c.what << " -> " << c.with << " in " << c.in;
  }
}

TEST(WordsNumbers, FormattedByThePictureIntoTheWord) {
  struct Case {
    const char* name;
    int ops;
    std::string_view picture;  // override; empty means the number's own
    int64_t at;
    std::string_view want;
  };
  const Case cases[] = {
      {"own picture at the start", wrd::copy, "", 1, "042*******"},
      {"pad blanks the whole Word first", wrd::pad, "", 4, "   042    "},
      {"override picture", wrd::copy, "#9999-", 2, "*  042+***"},
      {"start past the end keeps the text inside", wrd::copy, "", 20, "*******042"},
      {"case bits do not apply", wrd::uppercase | wrd::insert, "", 1, "042*******"},
  };
  for (const Case& c : cases) {
    Number n("999", 42);
    Word dst = W("**********");
    _WORDS(c.ops, Operand(n, c.picture), Operand(dst, c.at));
    EXPECT_EQ(dst.view(), c.want) << c.name;
    EXPECT_EQ(dst.length(), 10u) << c.name;
  }
  Number literal = Number::literal(123);
  Word wide(26);
  _WORDS(wrd::pad, Operand(literal), Operand(wide, 1));
  EXPECT_EQ(wide.view(), std::string(22, ' ') + "123+");
}

TEST(WordsEnvironment, ValueCopiedOnlyWhenItFits) {
  ASSERT_EQ(setenv("GL_WORDS_PROBE", "value", 1), 0);
  unsetenv("GL_WORDS_ABSENT");
  struct Case {
    std::string_view name;
    std::string_view destination;
    int64_t at;
    std::string_view want;
  };
  const Case cases[] = {
      {"GL_WORDS_PROBE      ", "**********", 1, "value*****"},  // trailing blanks end the name
      {"GL_WORDS_PROBE", "*****", 1, "value"},                  // exactly fits, no zero byte
      {"GL_WORDS_PROBE", "****", 1, "****"},                    // does not fit: unchanged
      {"GL_WORDS_PROBE", "**********", 4, "value*****"},        // always from the first position
      {"GL_WORDS_ABSENT", "**********", 1, "**********"},       // not set: unchanged
      {"     ", "**********", 1, "**********"},                 // no name at all
  };
  for (const Case& c : cases) {
    Word name = W(c.name);
    Word dst = W(c.destination);
    _WORDS(wrd::environment, Slice(name), Operand(dst, c.at));
    EXPECT_EQ(dst.view(), c.want) << c.name << " into " << c.destination;
  }
  unsetenv("GL_WORDS_PROBE");
}

TEST(WordsEnvironment, FindsPathFromAPaddedName) {
  const char* path = std::getenv("PATH");
  ASSERT_NE(path, nullptr);
  Word name(80, "PATH");
  Word value(4096);
  _WORDS(wrd::environment, Slice(name), Operand(value, 1));
  EXPECT_EQ(value.trimmed(), std::string_view(path));
}

// A record of 17 characters: "99", a Word of 5 and "######9.99".
struct SmallRecord {
  Number code{"99", 7};
  Word name{5, "ABC"};
  Number amount{"######9.99", 1250};
  Record record{&code, &name, &amount};
};

TEST(WordsRecords, RecordToStringWritesTheRowImage) {
  SmallRecord r;
  r.record.RecNo.setValue(12);
  Word text = W("******************************");
  _WORDS(wrd::recordtostring, r.record, Slice(text, 3));
  EXPECT_EQ(text.view(), "**07ABC       12.50***********");
  EXPECT_EQ(r.record.RecNo.value(), 0);
  EXPECT_EQ(w_RecordBuffer.length(), 17u);
  EXPECT_EQ(std::string_view(w_RecordBuffer.data(), 17), "07ABC       12.50");

  Word shorter = W("**********");
  _WORDS(wrd::recordtostring, r.record, Slice(shorter, 5));
  EXPECT_EQ(shorter.view(), "****07ABC ");
}

TEST(WordsRecords, StringToRecordReadsTheFields) {
  SmallRecord r;
  r.record.RecNo.setValue(3);
  Word text = W("xx42HELLO     99.99yy");
  _WORDS(wrd::stringtorecord, Slice(text, 3), r.record);
  EXPECT_EQ(r.code.value(), 42);
  EXPECT_EQ(r.name.view(), "HELLO");
  EXPECT_EQ(r.amount.value(), 9999);
  EXPECT_EQ(r.record.RecNo.value(), 0);
  EXPECT_EQ(w_RecordBuffer.length(), 17u);
}

TEST(WordsRecords, ShortTextLeavesTheRestOfTheBufferInPlace) {
  SmallRecord r;
  Word image(17);
  _WORDS(wrd::recordtostring, r.record, Slice(image));  // the buffer: 07ABC       12.50
  Word text = W("55XYZ");
  _WORDS(wrd::stringtorecord, Slice(text, 1), r.record);
  EXPECT_EQ(r.code.value(), 55);
  EXPECT_EQ(r.name.view(), "XYZ  ");
  EXPECT_EQ(r.amount.value(), 1250);
}

TEST(WordsRecords, OtherCodesDoNothing) {
  SmallRecord r;
  Word text = W("99ZZZZZ     11.11");
  _WORDS(wrd::copy, Slice(text), r.record);
  _WORDS(wrd::copy, r.record, Slice(text));
  EXPECT_EQ(r.code.value(), 7);
  EXPECT_EQ(text.view(), "99ZZZZZ     11.11");
}

TEST(WordsDeathTest, NumberDestinationIsFatal) {
  EXPECT_EXIT(
      {
        setFatalHandler([](const FatalReport& report) {
          std::fprintf(stderr, "%s|%s|", report.first.c_str(), report.second.c_str());
        });
        Word src = W("12");
        Number dst("99");
        _WORDS(wrd::copy, Slice(src), Operand(dst));
      },
      testing::ExitedWithCode(1),
      "000:Marrowquill error\\|WORDS\\[error\\]:- use NUMBERS to convert text to number *\\|");
}

TEST(BlockHelpers, CompareGroupsOfBytes) {
  struct Case {
    std::string_view a, b;
    int want;
  };
  const Case cases[] = {
      {"", "", 0},
      {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO", 0},
      {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNP", -1},  // in the last single byte
      {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKKMNO", 1},   // in the four-byte group
      {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMMO", 1},   // in the two-byte group
      {"ABCDEFGHIJKLMNO", "BBCDEFGHIJKLMNO", -1},  // in the first eight
      {"0001", "0010", -1},
      // A high byte leading a group counts as less than text; inside a group
      // it counts as greater.
      {"\x80"
       "BCDEFGH",
       "ABCDEFGH", -1},
      {"A\x80"
       "CDEFGH",
       "ABCDEFGH", 1},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.a.size(), c.b.size());
    EXPECT_EQ(_CMPSTR(c.a.size(), c.a.data(), c.b.data()), c.want) << c.a << " vs " << c.b;
    EXPECT_EQ(_CMPSTR(c.a.size(), c.b.data(), c.a.data()), -c.want) << c.b << " vs " << c.a;
  }
}

TEST(BlockHelpers, CompareAgreesWithByteOrderForText) {
  // Every length from 0 to 19 and a difference at every position.
  for (size_t n = 0; n < 20; ++n) {
    for (size_t at = 0; at < n; ++at) {
      std::string a(n, 'm');
      std::string b = a;
      b[at] = 'n';
      EXPECT_EQ(_CMPSTR(n, a.data(), b.data()), -1) << n << "@" << at;
      EXPECT_EQ(_CMPSTR(n, b.data(), a.data()), 1) << n << "@" << at;
      EXPECT_EQ(_CMPSTR(at, a.data(), b.data()), 0) << n << "@" << at;
    }
  }
}

TEST(BlockHelpers, MoveAndPad) {
  char buf[] = "ABCDEFGHIJKLMNOPQRS";
  _MOVSTR(13, buf, buf + 2);  // overlapping, to the right
  EXPECT_STREQ(buf, "ABABCDEFGHIJKLMPQRS");
  _MOVSTR(0, buf + 5, buf);
  EXPECT_STREQ(buf, "ABABCDEFGHIJKLMPQRS");
  _PADSTR(3, buf + 1);
  EXPECT_STREQ(buf, "A   CDEFGHIJKLMPQRS");
  _PADSTR(0, buf);
  EXPECT_EQ(buf[0], 'A');
}

}  // namespace
}  // namespace mq
