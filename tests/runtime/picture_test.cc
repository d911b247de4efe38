// Pictures: scale, number to text, text to number, pictures built from text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/common/common.h"
#include "runtime/common/picture.h"
#include "tests/support/child.h"

namespace mq {
namespace {

struct ScaleCase {
  std::string picture;
  int64_t startScale;
  int digits, places;
  int64_t scale;
};

TEST(GetScale, CountsDigitsPlacesAndScale) {
  const ScaleCase cases[] = {
      {"######9.99", 0, 9, 2, 100},
      {"999999-", 0, 6, 0, 1},
      {"9999.9999", -1, 8, 4, 10000},
      {std::string(kNoPicture), 1, 26, 0, 1},
      {std::string(kLiteralPicture), -1, 19, 0, 1},
      {"#,###,##9", 0, 7, 0, 1},
      // A scale already above 1 is kept even when the picture says otherwise.
      {"99.9", 100, 3, 1, 100},
  };
  for (const auto& c : cases) {
    Number n(c.picture);
    n.header.Scale = c.startScale;
    _GETSCALE(n, n.picture());
    EXPECT_EQ(n.header.NoOfDigits, c.digits) << c.picture;
    EXPECT_EQ(n.header.NoOfPlaces, c.places) << c.picture;
    EXPECT_EQ(n.header.Scale, c.scale) << c.picture;
  }
}

struct FormatCase {
  int64_t held;
  std::string picture;
  std::string text;
};

TEST(ToAlpha, FormatsByPicture) {
  const FormatCase cases[] = {
      {1234567, "#,###,##9", "1,234,567"},
      {0, "#,###,##9", "        0"},
      {123456, "######9.99", "   1234.56"},
      {-1250, "######9.99", "     12.50"},
      {0, "######9.99", "       .00"},
      {5, "##9.99", "   .05"},
      {-1234, "999.9999-", "000.1234-"},
      {123, "999999-", "000123+"},
      {-50, "###.9999-", "   .0050-"},
      {0, "#,###", "    +"},
      {1234, "99", "34"},
      {-7, "99", "07"},
      {12, "999999-", "000012+"},
      {INT64_MIN, "9999999999999999999-", "9223372036854775808-"},
  };
  for (const auto& c : cases) {
    Number n(c.picture, c.held);
    EXPECT_EQ(formatNumber(n), c.text) << c.held << " in " << c.picture;
  }
}

// A picture worked out once writes every value as formatInto writes it:
// pictures of every shape (blanking, commas, points, sign positions, a
// point or comma last, none of the usual characters) against values at
// the edges of their digits and of the 64-bit range.
TEST(PictureText, WritesWhatFormatIntoWrites) {
  const char* pictures[] = {"99999",
                            "99",
                            "9",
                            "######9.99",
                            "######9.99-",
                            "999999",
                            "#,###,##9",
                            "##9.99",
                            "999.9999-",
                            "###.9999-",
                            "#,###",
                            "9.",
                            "#",
                            ",##9",
                            "#9#9",
                            "ZZ9.99-",
                            ".99",
                            "99,999.99-",
                            "##########################9-",
                            "9999999999999999999-"};
  std::vector<int64_t> values = {
      0,      1,       -1,       5,         9,         10,        50,           99,
      100,    101,     999,      1000,      1234,      -1250,     99999,        100000,
      123456, 1234567, 99999999, 100000000, INT64_MAX, INT64_MIN, INT64_MIN + 1};
  for (int64_t v = 1; v < INT64_MAX / 7; v *= 7) values.insert(values.end(), {v, -v, v + 3});
  for (const char* picture : pictures) {
    PictureText text;
    ASSERT_TRUE(text.set(picture)) << picture;
    ASSERT_EQ(text.width(), std::string_view(picture).size());
    for (int64_t v : values) {
      std::string written(text.width(), '?');
      text.write(v, written.data());
      EXPECT_EQ(written, formatNumber(Number(picture, v))) << v << " in " << picture;
    }
  }
  // Nothing to write by an empty picture or one too wide to hold.
  PictureText none;
  EXPECT_FALSE(none.set(""));
  EXPECT_FALSE(none.set(std::string(PictureText::kWidest + 1, '9')));
  // Taking another picture after a first one leaves nothing of the first.
  PictureText reused;
  ASSERT_TRUE(reused.set("######9.99-"));
  ASSERT_TRUE(reused.set("99"));
  std::string two(2, '?');
  reused.write(-7, two.data());
  EXPECT_EQ(two, "07");
}

TEST(ToAlpha, LiteralUsesDefaultPicture) {
  Number lit = Number::literal(123);
  EXPECT_EQ(formatNumber(lit), std::string(22, ' ') + "123+");
}

TEST(ToAlpha, OverrideAndDestinationStart) {
  Number n("999", 42);
  Word w(10, "abcdefghij");
  _TOALPHA(n, "9.99", w, 3);
  EXPECT_EQ(w.str(), "ab0.42ghij");
  // Text that would pass the Word's storage is cut, never written past it.
  _TOALPHA(n, "99999", w, 8);
  EXPECT_EQ(w.str(), "ab0.42g000");
}

TEST(ToAlpha, FlagSetsTheWorkWordLength) {
  Word temp(128);
  Number n("######9.99", 1250);
  _TOALPHA(n, {}, temp, 1, true);
  EXPECT_EQ(temp.length(), 10u);
  EXPECT_EQ(temp.str(), "     12.50");
}

struct ParseCase {
  std::string text;
  std::string picture;
  int64_t held;
  int64_t rc;
};

TEST(FromAlpha, ParsesAndRoundsPlaceByPlace) {
  const ParseCase cases[] = {
      {"  1,234.5", "######9.99", 123450, 9},
      {"12-", "999999-", -12, 0},
      {"abc", "999999-", 0, 9},
      {"0.145", "9.9", 2, 0},
      {"0.144", "9.9", 1, 0},
      {"-0.145", "9.9-", -2, 0},
      {"1.2.3", "99.99", 1230, 0},
      {"+5", "99", 5, 9},
      {"0.05", "9", 0, 0},
      {"0.5", "9", 1, 0},
      {"12", "99.99", 1200, 0},
      {"000000000000000000000000000001", "99", 1, 0},
      {"100.00", "######9.99", 10000, 0},
  };
  for (const auto& c : cases) {
    Number n(c.picture, 777);
    fromAlpha(n, c.text);
    EXPECT_EQ(n.value(), c.held) << "'" << c.text << "' into " << c.picture;
    EXPECT_EQ(returnCode(), c.rc) << "'" << c.text << "'";
  }
}

// Short texts take a quicker scan than long ones; commas count for nothing
// in either, so a text and the same text behind twenty commas must convert
// alike: value, return code and the header the picture gives.
TEST(FromAlpha, ShortAndLongTextsConvertAlike) {
  const char alphabet[] = "0123456789 .-,+x";
  const char* pictures[] = {"######9.99", "99999", "###9.9999", "######9.99-", "9", "99.9-"};
  uint64_t seed = 99;
  for (int n = 0; n < 20000; ++n) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    std::string text;
    const size_t length = (seed >> 40) % 19;
    for (size_t i = 0; i < length; ++i) {
      seed = seed * 6364136223846793005ull + 1442695040888963407ull;
      text += alphabet[(seed >> 33) % 16];
    }
    const auto digits =
        std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    for (const char* picture : pictures) {
      Number shortText(picture), longText(picture);
      // Texts whose digits, brought to the picture's places, could leave
      // the range are the range error's case, tested on their own.
      if (digits + shortText.pictureDigits().places > 18) continue;
      fromAlpha(shortText, text);
      const int64_t rc = returnCode();
      fromAlpha(longText, std::string(20, ',') + text);
      ASSERT_EQ(shortText.value(), longText.value()) << "'" << text << "' into " << picture;
      ASSERT_EQ(rc, returnCode()) << "'" << text << "'";
      ASSERT_EQ(shortText.header.Scale, longText.header.Scale);
      ASSERT_EQ(shortText.header.NoOfPlaces, longText.header.NoOfPlaces);
      ASSERT_EQ(shortText.header.NoOfDigits, longText.header.NoOfDigits);
    }
  }
}

TEST(FromAlpha, BuildsPictureForIntegerItem) {
  Number n = Number::integer();
  fromAlpha(n, " 12.50-");
  EXPECT_EQ(n.picture(), "99.99-");
  EXPECT_EQ(n.value(), -1250);
  EXPECT_EQ(n.header.Scale, 100);
  EXPECT_EQ(formatNumber(n), "12.50-");

  Number none = Number::integer();
  fromAlpha(none, "xyz");
  EXPECT_EQ(none.picture(), "9");
}

TEST(FromAlpha, SliceIsClamped) {
  Word w(10, "xx123yy");
  Number n("999");
  _FROMALPHA(n, Slice(w, 3, 3));
  EXPECT_EQ(n.value(), 123);
  EXPECT_EQ(returnCode(), 0);
}

TEST(FromAlphaFatal, MagnitudeBeyond64BitsIsTheRangeError) {
  Number n("9999999999999999999999");
  auto r = testsupport::runInChild([&] { fromAlpha(n, "99999999999999999999"); });
  EXPECT_EQ(r.out, testsupport::fatalText(msg::err02));
  EXPECT_EQ(r.status, 1);
  // The value fits as written but not once brought to the target's places.
  Number two("99.99");
  r = testsupport::runInChild([&] { fromAlpha(two, "922337203685477580"); });
  EXPECT_EQ(r.out, testsupport::fatalText(msg::err02));
}

struct SliceCase {
  size_t length;
  int64_t start, count;
  size_t wantStart, wantCount;
};

TEST(ValidateSrc, ClampsStartsAndCounts) {
  const SliceCase cases[] = {
      {10, 0, 0, 1, 10},     {10, 3, 5, 3, 5},     {10, 10, 0, 10, 1},
      {10, 20, 4, 10, 1},    {10, -5, 2, 1, 2},    {10, 3, 20, 3, 8},
      {10, 65536, 0, 1, 10}, {10, 2, 65536, 2, 1}, {10, 4, -1, 4, 7},
  };
  for (const auto& c : cases) {
    Word w(c.length);
    Span s = _VALIDATE_SRC(w, c.start, c.count);
    EXPECT_EQ(s.start, c.wantStart) << c.start << "," << c.count;
    EXPECT_EQ(s.count, c.wantCount) << c.start << "," << c.count;
  }
}

TEST(ValidateDst, StartBeyondEndEndsAtLastPosition) {
  Word w(10);
  EXPECT_EQ(_VALIDATE_DST(w, 0, 4), 1u);
  EXPECT_EQ(_VALIDATE_DST(w, 20, 4), 7u);
  EXPECT_EQ(_VALIDATE_DST(w, 20, 40), 1u);
  EXPECT_EQ(_VALIDATE_DST(w, 5, 4), 5u);
}

}  // namespace
}  // namespace mq
