// Dates and the clock: date text, day numbers, today and the time of day.
#include "runtime/common/date.h"

#include <time.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "runtime/common/common.h"
#include "runtime/common/picture.h"

namespace mq {

namespace {

// The work items through which the parts of a date are formatted and read.
Number dateYear("9999");
Number dateMonth("99");
Number dateDay("99");

constexpr size_t kDateLength = 10;
constexpr int64_t kDaysPerFourYears = 4 * 365 + 1;

ClockReading systemClock() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return {static_cast<int64_t>(ts.tv_sec), static_cast<int64_t>(ts.tv_nsec / 1000)};
}

ClockFunction currentClock = systemClock;

// The local calendar date and time of the clock's reading.
tm localNow() {
  ClockReading now = currentClock();
  time_t t = static_cast<time_t>(now.seconds);
  tm local{};
  tzset();  // follow a TZ changed since the last reading
  localtime_r(&t, &local);
  return local;
}

// Where the date text starts in its Word (0-based) and how much of it fits.
struct TextPlace {
  char* at;
  size_t room;
};

TextPlace placeOf(const Slice& text) {
  Word& w = *text.word;
  size_t start = text.start < 1 ? 0 : static_cast<size_t>(text.start - 1);
  if (start >= w.length()) return {w.data() + w.length(), 0};
  return {w.data() + start, std::min(kDateLength, w.length() - start)};
}

void writeText(const Slice& text, std::string_view chars) {
  TextPlace place = placeOf(text);
  std::copy_n(chars.data(), std::min(chars.size(), place.room), place.at);
}

}  // namespace

bool isLeapYear(int64_t year) {
  return year % 4 == 0;
}

int64_t monthLength(int64_t year, int64_t month) {
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeapYear(year) ? 29 : MonthTable[month - 1];
}

void _DATETOALPHA(int64_t year, int64_t month, int64_t day, const Slice& text) {
  dateYear.setValue(year);
  dateMonth.setValue(month);
  dateDay.setValue(day);
  std::string chars =
      formatNumber(dateYear) + "/" + formatNumber(dateMonth) + "/" + formatNumber(dateDay);
  writeText(text, chars);
}

DateParts _ALPHATODATE(const Slice& text) {
  // Characters past the Word's end read as blanks.
  TextPlace place = placeOf(text);
  char chars[kDateLength];
  std::fill(std::begin(chars), std::end(chars), ' ');
  std::copy_n(place.at, place.room, chars);
  std::string_view all(chars, kDateLength);

  // Each part is read on its own, so any part's skipped character counts.
  int64_t skipped = 0;
  fromAlpha(dateYear, all.substr(0, 4));
  skipped = std::max(skipped, returnCode());
  fromAlpha(dateMonth, all.substr(5, 2));
  skipped = std::max(skipped, returnCode());
  fromAlpha(dateDay, all.substr(8, 2));
  skipped = std::max(skipped, returnCode());
  setReturnCode(skipped);
  return {dateYear.value(), dateMonth.value(), dateDay.value()};
}

void _DAYSFROMDATE(const Slice& text, Number& result) {
  setErrorCode(0);
  DateParts d = _ALPHATODATE(text);
  if (d.year < 1970 || d.month < 1 || d.month > 12 || d.day < 1 ||
      d.day > monthLength(d.year, d.month)) {
    setErrorCode(1);
    return;
  }
  // Leap years from 1970 up to the year before: the multiples of 4 in it.
  int64_t leapYears = (d.year - 1) / 4 - 1969 / 4;
  int64_t days = (d.year - 1970) * 365 + leapYears;
  for (int64_t m = 1; m < d.month; ++m) days += monthLength(d.year, m);
  result.setValue(days + d.day - 1);
}

void _DATEFROMDAYS(int64_t days, const Slice& text) {
  int64_t year = 1970;
  // Whole runs of four years (1970 to 1973 and every run after it) first,
  // so that a far day number takes no longer than a near one.
  if (days >= kDaysPerFourYears) {
    year += 4 * (days / kDaysPerFourYears);
    days %= kDaysPerFourYears;
  }
  while (days >= (isLeapYear(year) ? 366 : 365)) {
    days -= isLeapYear(year) ? 366 : 365;
    ++year;
  }
  int64_t month = 1;
  while (month < 12 && days >= monthLength(year, month)) {
    days -= monthLength(year, month);
    ++month;
  }
  _DATETOALPHA(year, month, days + 1, text);
}

void _GETDATE(int64_t code, Number& first, const Slice& text) {
  if (code == date::timer) {
    ClockReading now = currentClock();
    first.setValue(now.seconds);
    Number fraction("999999", now.microseconds);
    writeText(text, formatNumber(fraction));
    return;
  }
  tm local = localNow();
  if (code == date::secondsOfDay) {
    first.setValue(int64_t{local.tm_hour} * 3600 + local.tm_min * 60 + local.tm_sec);
    return;
  }
  _DATETOALPHA(int64_t{local.tm_year} + 1900, local.tm_mon + 1, local.tm_mday, text);
  _DAYSFROMDATE(text, first);
}

void _DATE(int64_t code, Number& first, const Slice& text) {
  if (code == date::secondsOfDay || code == date::today || code == date::timer) {
    _GETDATE(code, first, text);
  } else if (code == date::fromDays) {
    _DATEFROMDAYS(first.value(), text);
  } else {
    _DAYSFROMDATE(text, first);
  }
}

void setClock(ClockFunction clock) {
  currentClock = clock != nullptr ? clock : systemClock;
}

LocalTime localTimeNow() {
  const tm local = localNow();
  return {int64_t{local.tm_year} + 1900, int64_t{local.tm_mon} + 1, int64_t{local.tm_mday},
          int64_t{local.tm_hour},        int64_t{local.tm_min},     int64_t{local.tm_sec}};
}

}  // namespace mq
