// Dates and the clock.
//
// The ledger keeps every date as a 10-character date text "YYYY/MM/DD" and
// computes with day numbers, which count the days since 1970/01/01 (day 0).
// Every year divisible by 4 is a leap year, 2000 and 2100 included: the
// ledger's day numbers and its validation have always followed that rule, and
// every stored date was checked by it.
//
// Today's date and the time of day are local time, read through a clock
// function that tests replace.
#ifndef RUNTIME_COMMON_DATE_H_
#define RUNTIME_COMMON_DATE_H_

#include <array>
#include <cstdint>

#include "runtime/common/item.h"

namespace mq {

// Date function codes (the first argument of _DATE).
namespace date {
inline constexpr int64_t secondsOfDay = -1;  // first := seconds since local midnight
inline constexpr int64_t today = 0;          // first := today's day number, text := its date
inline constexpr int64_t fromDays = 1;       // text := the date of day number first
inline constexpr int64_t toDays = 2;         // first := the day number of text; ERROR_CODE 0 or 1
inline constexpr int64_t timer = 3;          // first := seconds since 1970, text := microseconds
}  // namespace date

// Days of each month from January, February outside a leap year.
inline constexpr std::array<int64_t, 12> MonthTable = {31, 28, 31, 30, 31, 30,
                                                       31, 31, 30, 31, 30, 31};

bool isLeapYear(int64_t year);
// Days of `month` (1 to 12) in `year`.
int64_t monthLength(int64_t year, int64_t month);

// The one entry. `first` is an integer item; `text` names the position of a
// 10-character date text (start 0 is the first position). Any code above 2
// other than 3 acts as 2, and so does any code below -1.
void _DATE(int64_t code, Number& first, const Slice& text);

// Reads the clock for codes -1, 0 and 3.
void _GETDATE(int64_t code, Number& first, const Slice& text);
// Day number to date text.
void _DATEFROMDAYS(int64_t days, const Slice& text);
// Date text to day number: ERROR_CODE 0 and `result` set, or ERROR_CODE 1
// and `result` unchanged for a date before 1970/01/01 or not in the calendar.
void _DAYSFROMDATE(const Slice& text, Number& result);
// Writes year "9999", '/', month "99", '/', day "99" at the text's position;
// digits beyond those widths are dropped, characters past the Word's end are
// not written.
void _DATETOALPHA(int64_t year, int64_t month, int64_t day, const Slice& text);
// Reads the year from positions 1 to 4, the month from 6 and 7 and the day
// from 9 and 10; the separators are not looked at. RETURN_CODE is 9 when any
// of those characters was not a digit (the digits alone count), else 0.
struct DateParts {
  int64_t year = 0;
  int64_t month = 0;
  int64_t day = 0;
};
DateParts _ALPHATODATE(const Slice& text);

// The clock: seconds and microseconds since 1970/01/01 00:00 UTC. The local
// date and time are derived from it through the time zone (TZ).
struct ClockReading {
  int64_t seconds = 0;
  int64_t microseconds = 0;
};
using ClockFunction = ClockReading (*)();
// Replaces the clock; nullptr restores the system clock.
void setClock(ClockFunction clock);

// The local date and time of one reading of the clock, to the second.
struct LocalTime {
  int64_t year = 0;
  int64_t month = 0;  // 1 to 12
  int64_t day = 0;    // 1 to 31
  int64_t hour = 0;
  int64_t minute = 0;
  int64_t second = 0;
};
LocalTime localTimeNow();

}  // namespace mq

#endif  // RUNTIME_COMMON_DATE_H_
