// A clock that reads a chosen local date and time, in a chosen time zone,
// while it is in scope: today's date and the time of day are local time, so
// a test of what a program makes of today names both the moment and the
// zone it is read in.
#ifndef TESTS_SUPPORT_LOCAL_CLOCK_H_
#define TESTS_SUPPORT_LOCAL_CLOCK_H_

#include <cstdlib>
#include <ctime>

#include "runtime/common/date.h"

namespace testsupport {

struct LocalTime {
  int year, month, day, hour = 12, minute = 0, second = 0;
};

class LocalClock {
 public:
  explicit LocalClock(LocalTime at, const char* zone = "Australia/Sydney") {
    setenv("TZ", zone, 1);
    tzset();
    std::tm t{};
    t.tm_year = at.year - 1900;
    t.tm_mon = at.month - 1;
    t.tm_mday = at.day;
    t.tm_hour = at.hour;
    t.tm_min = at.minute;
    t.tm_sec = at.second;
    t.tm_isdst = -1;
    now() = std::mktime(&t);
    mq::setClock([] { return mq::ClockReading{now(), 0}; });
  }
  ~LocalClock() {
    mq::setClock(nullptr);
    unsetenv("TZ");
    tzset();
  }
  LocalClock(const LocalClock&) = delete;
  LocalClock& operator=(const LocalClock&) = delete;

 private:
  static std::time_t& now() {
    static std::time_t at = 0;
    return at;
  }
};

}  // namespace testsupport

#endif  // TESTS_SUPPORT_LOCAL_CLOCK_H_
