// Dates: day numbers and date texts both ways, validation, and today's local
// date and time from an injected clock.
#include "runtime/common/date.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <string>

#include "runtime/common/common.h"

namespace mq {
namespace {

struct DayCase {
  const char* text;
  int64_t day;
};

// Dates and their day numbers: year starts, the leap day of a leap year and
// the day after it, the ledger's year ends and the years that a calendar with
// century rules would treat otherwise.
const DayCase kDays[] = {
    {"1970/01/01", 0},     {"1970/01/31", 30},      {"1970/02/01", 31},    {"1970/12/31", 364},
    {"1971/01/01", 365},   {"1972/02/29", 789},     {"1972/03/01", 790},   {"1973/01/01", 1096},
    {"1974/01/01", 1461},  {"2000/02/29", 11016},   {"2024/02/29", 19782}, {"2024/06/30", 19904},
    {"2024/07/01", 19905}, {"2100/02/28", 47540},   {"2100/02/29", 47541}, {"2100/03/01", 47542},
    {"2101/01/01", 47848}, {"9999/12/31", 2932956},
};

TEST(DateDays, DateTextToDayNumber) {
  for (const DayCase& c : kDays) {
    SCOPED_TRACE(c.text);
    Word text(10, c.text);
    Number day("9999999", -1);
    setErrorCode(7);
    _DATE(date::toDays, day, text);
    EXPECT_EQ(errorCode(), 0);
    EXPECT_EQ(day.value(), c.day);
    EXPECT_EQ(returnCode(), 0);
  }
}

TEST(DateDays, DayNumberToDateText) {
  for (const DayCase& c : kDays) {
    SCOPED_TRACE(c.text);
    Word text(10, "xxxxxxxxxx");
    Number day("9999999", c.day);
    _DATE(date::fromDays, day, text);
    EXPECT_EQ(text.view(), c.text);
  }
}

// Every day from 1970 to past 2100 converts to a valid text and back to
// itself, which also covers the first day of every year and every month.
TEST(DateDays, EveryDayRoundTrips) {
  Word text(10);
  Number day("9999999");
  Number back("9999999");
  for (int64_t d = 0; d <= 48000; ++d) {
    day.setValue(d);
    _DATEFROMDAYS(d, text);
    back.setValue(-1);
    _DAYSFROMDATE(text, back);
    ASSERT_EQ(errorCode(), 0) << d << " " << text.view();
    ASSERT_EQ(back.value(), d) << text.view();
  }
}

TEST(DateValidation, InvalidDatesLeaveEverythingUnchanged) {
  const char* invalid[] = {
      "2023/02/29",  // no leap day outside a leap year
      "1969/12/31",  // before day 0
      "0000/01/01", "2024/00/10", "2024/13/10", "2024/06/00", "2024/06/32", "2024/04/31",
      "2023/02/30", "    /06/30", "abcd/ef/gh", "2024/-6/30", "          ",
  };
  for (const char* t : invalid) {
    SCOPED_TRACE(t);
    Word text(10, t);
    Number day("9999999", 12345);
    setErrorCode(0);
    _DATE(date::toDays, day, text);
    EXPECT_EQ(errorCode(), 1);
    EXPECT_EQ(day.value(), 12345);
    EXPECT_EQ(text.view(), t);
  }
}

// A leap day accepted for one year must not carry over to the next date.
TEST(DateValidation, FebruaryIsBackToNormalAfterALeapYear) {
  Number day("9999999");
  Word leap(10, "2024/02/29");
  _DAYSFROMDATE(leap, day);
  EXPECT_EQ(errorCode(), 0);
  Word notLeap(10, "2023/02/29");
  _DAYSFROMDATE(notLeap, day);
  EXPECT_EQ(errorCode(), 1);
  Word march(10, "2023/03/01");
  _DAYSFROMDATE(march, day);
  EXPECT_EQ(errorCode(), 0);
  EXPECT_EQ(day.value(), 19417);
  EXPECT_EQ(MonthTable[1], 28);
}

// The separators are never read, and a blank in a part is passed over with
// RETURN_CODE 9 while its digits still count.
TEST(DateValidation, SeparatorsAndBlanks) {
  struct Case {
    const char* text;
    int64_t day;
    int64_t returnCode;
  };
  const Case cases[] = {
      {"2024/06/30", 19904, 0}, {"2024-06-30", 19904, 0}, {"2024x06x30", 19904, 0},
      {"2024/ 6/30", 19904, 9}, {"2024/06/ 1", 19875, 9}, {"2024/6 /30", 19904, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Word text(10, c.text);
    Number day("9999999", 0);
    _DAYSFROMDATE(text, day);
    EXPECT_EQ(errorCode(), 0);
    EXPECT_EQ(day.value(), c.day);
    EXPECT_EQ(returnCode(), c.returnCode);
  }
}

TEST(DateText, PartsWrittenAtTheTextPosition) {
  Word wide(14, "..............");
  _DATETOALPHA(2024, 6, 5, Slice(wide, 3));
  EXPECT_EQ(wide.view(), "..2024/06/05..");
  // Digits beyond each part's width are dropped.
  Word text(10);
  _DATETOALPHA(12345, 123, 7, text);
  EXPECT_EQ(text.view(), "2345/23/07");
  // Characters that would fall past the Word's end are not written.
  Word shortWord(12, "............");
  _DATETOALPHA(2024, 6, 30, Slice(shortWord, 5));
  EXPECT_EQ(shortWord.view(), "....2024/06/");
  // Read back from a position inside a longer Word.
  Number day("9999999");
  _DAYSFROMDATE(Slice(wide, 3), day);
  EXPECT_EQ(errorCode(), 0);
  EXPECT_EQ(day.value(), 19879);
  DateParts parts = _ALPHATODATE(Slice(wide, 3));
  EXPECT_EQ(parts.year, 2024);
  EXPECT_EQ(parts.month, 6);
  EXPECT_EQ(parts.day, 5);
}

TEST(DateText, CodesAboveTwoOtherThanTheTimerConvertText) {
  for (int64_t code : {2, 4, 5, 99}) {
    Word text(10, "2024/06/30");
    Number day("9999999");
    _DATE(code, day, text);
    EXPECT_EQ(day.value(), 19904) << code;
  }
}

// A fixed clock and a chosen time zone for the tests of today and the time.
int64_t fixedSeconds = 0;
int64_t fixedMicros = 0;
ClockReading fixedClock() {
  return {fixedSeconds, fixedMicros};
}

class DateClock : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = getenv("TZ");
    hadTz_ = tz != nullptr;
    if (hadTz_) savedTz_ = tz;
    setClock(fixedClock);
  }
  void TearDown() override {
    setClock(nullptr);
    if (hadTz_) {
      setenv("TZ", savedTz_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  bool hadTz_ = false;
  std::string savedTz_;
};

// 2024/06/30 23:59:59 UTC, the last second of a financial year there, is
// already the next day east of Greenwich and still the evening before west.
TEST_F(DateClock, TodayAndTimeOfDayAreLocal) {
  struct Case {
    const char* tz;
    const char* text;
    int64_t day;
    int64_t seconds;
  };
  const Case cases[] = {
      {"UTC0", "2024/06/30", 19904, 86399},
      {"AEST-10", "2024/07/01", 19905, 35999},
      {"EST5", "2024/06/30", 19904, 68399},
      {"NZST-12NZDT,M9.5.0,M4.1.0/3", "2024/07/01", 19905, 43199},
  };
  fixedSeconds = 1719791999;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tz);
    setenv("TZ", c.tz, 1);
    Word text(10);
    Number day("9999999", -1);
    setErrorCode(5);
    _DATE(date::today, day, text);
    EXPECT_EQ(text.view(), c.text);
    EXPECT_EQ(day.value(), c.day);
    EXPECT_EQ(errorCode(), 0);
    Number seconds("99999", -1);
    _DATE(date::secondsOfDay, seconds, text);
    EXPECT_EQ(seconds.value(), c.seconds);
    EXPECT_EQ(text.view(), c.text);  // the time of day leaves the text alone
  }
}

TEST_F(DateClock, DaylightSavingMovesTheLocalTime) {
  // 2024/01/15 00:30 UTC is 11:30 in summer time at UTC+10 with an hour of
  // daylight saving (southern summer).
  setenv("TZ", "AEST-10AEDT,M10.1.0,M4.1.0/3", 1);
  fixedSeconds = 1705278600;
  Word text(10);
  Number seconds("99999");
  _DATE(date::secondsOfDay, seconds, text);
  EXPECT_EQ(seconds.value(), 11 * 3600 + 30 * 60);
}

TEST_F(DateClock, TimerGivesSecondsAndMicroseconds) {
  setenv("TZ", "AEST-10", 1);
  fixedSeconds = 1719791999;
  fixedMicros = 250;
  Word text(10, "..........");
  Number count("9999999999");
  _DATE(date::timer, count, text);
  EXPECT_EQ(count.value(), 1719791999);
  EXPECT_EQ(text.view(), "000250....");
}

// The system clock gives a date that validates and agrees with the time zone.
TEST_F(DateClock, SystemClockGivesTodaysDate) {
  setClock(nullptr);
  setenv("TZ", "UTC0", 1);
  time_t before = time(nullptr);
  Word text(10);
  Number day("9999999", -1);
  _DATE(date::today, day, text);
  time_t after = time(nullptr);
  EXPECT_EQ(errorCode(), 0);
  EXPECT_GE(day.value(), before / 86400);
  EXPECT_LE(day.value(), after / 86400);
}

}  // namespace
}  // namespace mq
