// The rules for typed texts.
#include "runtime/common/typed.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using mq::Number;
using mq::typed::Fit;

// Each text is checked against the picture's whole digits, places and sign, and against the width
// when it is not zero. Against "######9.99", "10000000.00" has eight whole digits where seven fit,
// "1.005" has a nonzero third place while "1.000" fits, and "-100.00" is negative because the
// picture has no trailing minus.
TEST(TypedFit, ByThePicturesDigitsSignAndWidth) {
  struct Case {
    const char* text;
    const char* picture;
    size_t width;
    Fit fit;
  } cases[] = {
      {"1234567.89", "######9.99", 0, Fit::fits},
      {" 12.5 ", "######9.99", 0, Fit::fits},
      {"0012.50", "######9.99", 0, Fit::fits},
      {".5", "######9.99", 0, Fit::fits},
      {"7.", "######9.99", 0, Fit::fits},
      {"10000000.00", "######9.99", 0, Fit::tooManyDigits},
      {"1.005", "######9.99", 0, Fit::tooManyPlaces},
      {"1.000", "######9.99", 0, Fit::fits},
      {"-100.00", "######9.99", 0, Fit::negative},
      {"-12.50", "######9.99-", 0, Fit::fits},
      {"+3", "99999", 0, Fit::fits},
      {"999999", "999999", 0, Fit::fits},
      {"1234567", "999999", 0, Fit::tooManyDigits},
      {"0001234567", "9999999999", 0, Fit::fits},
      {"1.5", "999", 0, Fit::tooManyPlaces},
      {"", "999", 0, Fit::notANumber},
      {"   ", "999", 0, Fit::notANumber},
      {".", "9.99", 0, Fit::notANumber},
      {"1.2.3", "99.99", 0, Fit::notANumber},
      {"12a", "999", 0, Fit::notANumber},
      {"1 2", "999", 0, Fit::notANumber},
      {"1,000", "#,###,##9", 0, Fit::notANumber},
      {"123456", "999999", 5, Fit::tooWide},
  };
  for (const Case& c : cases) {
    // The text and picture are streamed so that a failing case names itself.
    EXPECT_EQ(mq::typed::fits(c.text, c.picture, c.width), c.fit)
        << '"' << c.text << "\" into " << c.picture;
  }
}

// The text is scaled to a whole count of the given places. "1.1" at four places is held as 11000,
// and "92233720368547758.07" at two places is exactly INT64_MAX, so one hundredth more fails.
TEST(TypedRead, TakesExactlyTheNumberTyped) {
  struct Case {
    const char* text;
    int places;
    bool ok;
    int64_t held;
  } cases[] = {
      {"1.1", 4, true, 11000},
      {"9.9999", 4, true, 99999},
      {"12.5", 2, true, 1250},
      {"-0.5", 2, true, -50},
      {"42", 0, true, 42},
      {"1.23456", 4, false, 0},
      {"1.20000", 4, true, 12000},
      {"abc", 2, false, 0},
      {"92233720368547758.07", 2, true, INT64_MAX},
      {"92233720368547758.08", 2, false, 0},
      {"99999999999999999999999999", 0, false, 0},
  };
  for (const Case& c : cases) {
    // Seeding -7 shows that a failing read leaves the output untouched.
    int64_t held = -7;
    EXPECT_EQ(mq::typed::read(c.text, c.places, held), c.ok) << c.text;
    EXPECT_EQ(held, c.ok ? c.held : -7) << c.text;
  }
}

TEST(TypedRead, IntoAnItemByItsOwnPicture) {
  // The picture "9999.9999" gives four places, so "1.1" is held as 11000.
  Number price("9999.9999", 5);
  EXPECT_TRUE(mq::typed::read("1.1", price));
  EXPECT_EQ(price.value(), 11000);
  // What the picture cannot hold leaves the item as it was.
  EXPECT_FALSE(mq::typed::read("10000", price));
  // A fifth nonzero place fails, and so does a negative value, because the picture has no sign.
  EXPECT_FALSE(mq::typed::read("1.23456", price));
  EXPECT_FALSE(mq::typed::read("-1", price));
  EXPECT_EQ(price.value(), 11000);
}

// Leading spaces are skipped and one sign may come before the digits, which end at the first other
// character. In "- 5" the sign is not followed by a digit, and twenty nines overflow, so both
// fail.
TEST(TypedRead, TheWholeNumberATextBeginsWith) {
  struct Case {
    const char* text;
    bool ok;
    int64_t value;
  } cases[] = {
      {"2024", true, 2024}, {"  40 per cent", true, 40},
      {"-3x", true, -3},    {"+7", true, 7},
      {"abc", false, 0},    {"", false, 0},
      {"- 5", false, 0},    {"99999999999999999999", false, 0},
  };
  for (const Case& c : cases) {
    int64_t value = 0;
    EXPECT_EQ(mq::typed::leadingWhole(c.text, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
  // The scale is ten raised to the picture's places: four places give 10000, and an integer gives
  // 1.
  EXPECT_EQ(mq::typed::scaleOf(Number("9999.9999")), 10000);
  EXPECT_EQ(mq::typed::scaleOf(Number::integer()), 1);
}

// Commas go between each three whole digits only in the grouped form, and both forms always show
// every place. INT64_MIN must come out whole, with no overflow from its sign.
TEST(TypedFormat, GroupsTheWholeDigitsAndShowsExactlyThePlaces) {
  struct Case {
    int64_t held;
    int places;
    const char* grouped;
    const char* plain;
  } cases[] = {
      {123456789, 2, "1,234,567.89", "1234567.89"},
      {123400, 2, "1,234.00", "1234.00"},
      {99999, 2, "999.99", "999.99"},
      {-50, 2, "-0.50", "-0.50"},
      {0, 2, "0.00", "0.00"},
      {11000, 4, "1.1000", "1.1000"},
      {1234567, 0, "1,234,567", "1234567"},
      {INT64_MIN, 2, "-92,233,720,368,547,758.08", "-92233720368547758.08"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mq::typed::grouped(c.held, c.places), c.grouped) << c.held;
    EXPECT_EQ(mq::typed::plain(c.held, c.places), c.plain) << c.held;
  }
}

// The result is year/month/day. A one-character day or month gets a leading zero, while an empty
// or three-character part is kept as it is.
TEST(TypedDate, PadsADayOrMonthOfOneCharacterOnly) {
  EXPECT_EQ(mq::typed::joinDate("5", "7", "2024"), "2024/07/05");
  EXPECT_EQ(mq::typed::joinDate("30", "06", "2025"), "2025/06/30");
  EXPECT_EQ(mq::typed::joinDate("", "123", "24"), "24/123/");
}

// Unlike fits, this check allows a sign, commas, other characters and an empty text. It fails only
// when whole digits or nonzero places would be lost.
TEST(TypedAmount, IsTakenOnlyWhenItsFieldHoldsItExactly) {
  struct Case {
    const char* text;
    const char* picture;
    bool keeps;
  } cases[] = {
      {"9999999.99", "######9.99", true},
      {"10000000.0", "######9.99", false},  // eight digits before the point
      {"0000012.50", "######9.99", true},   // leading zeros are no digits
      {"1.234", "######9.99", false},       // a third place would be lost
      {"1.230", "######9.99", true},        // a zero beyond the places loses nothing
      {"-100.00", "######9.99", true},      // the sign is the field's own rule
      {"1,234.5", "######9.99", true},
      {"$1,234.50", "######9.99", true},  // other characters are skipped
      {"", "######9.99", true},
      {"1.2.345", "######9.99", false},  // the rightmost point is the decimal point
      {"9999.9999", "9999.9999", true},
      {"12345", "9999.9999", false},
      {".00001", "9999.9999", false},
      {"12345", "###9.99", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mq::typed::amountKeepsDigits(c.text, c.picture), c.keeps)
        << c.text << " into " << c.picture;
  }
}

// The held value is checked against the picture's digit count and whether it may be negative.
// "######9.99-" takes -99999, and an integer item takes even INT64_MIN.
TEST(TypedValue, FitsItsPictureAndSign) {
  EXPECT_TRUE(mq::typed::valueFits(Number("999999", 999999)));
  EXPECT_FALSE(mq::typed::valueFits(Number("999999", 1234567)));
  EXPECT_FALSE(mq::typed::valueFits(Number("99999", -1)));
  EXPECT_TRUE(mq::typed::valueFits(Number("######9.99-", -99999)));
  EXPECT_FALSE(mq::typed::valueFits(Number("9999.9999", 100000000)));
  EXPECT_TRUE(mq::typed::valueFits(Number::integer(INT64_MIN)));
}

}  // namespace
