// What the three maintenance programs share: the amount texts that a save
// takes or refuses, and the requests that none of them knows.
#include <gtest/gtest.h>

#include "core/frame.h"
#include "core/process.h"
#include "core/state.h"
#include "tests/core/maint_support.h"

namespace {

TEST(MirrorFits, AnAmountIsTakenOnlyWhenItsFieldHoldsItExactly) {
  struct Case {
    const char* text;
    const char* picture;
    bool fits;
  } cases[] = {
      {"9999999.99", "######9.99", true},
      {"10000000.0", "######9.99", false},  // eight digits before the point
      {"0000012.50", "######9.99", true},   // leading zeros are no digits
      {"1.234", "######9.99", false},       // a third place would be lost
      {"1.230", "######9.99", true},        // a zero beyond the places loses nothing
      {"-100.00", "######9.99", true},      // the sign is the field's own rule
      {"1,234.5", "######9.99", true},
      {"", "######9.99", true},
      {"1.2.345", "######9.99", false},  // the rightmost point is the decimal point
      {"9999.9999", "9999.9999", true},
      {"12345", "9999.9999", false},
      {".00001", "9999.9999", false},
      {"12345", "###9.99", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " into " + c.picture);
    mq::Word mirror(10, c.text);
    mq::Number field(c.picture);
    EXPECT_EQ(mq::core::mirrorFits(mirror, field), c.fits);
  }
}

TEST(MaintenancePrograms, RequestsTheyDoNotKnowChangeNothingAndAnswer0) {
  mainttest::FixtureYear year;
  mainttest::selectCompany(2);
  const std::string before = mainttest::tablesImage();
  for (int64_t table : {mq::core::c_A01, mq::core::c_B01, mq::core::c_B02}) {
    // Request 7 is known to all three: it prints their listings.
    for (int64_t request : {8, 11, 99}) {
      SCOPED_TRACE(std::to_string(table) + "/" + std::to_string(request));
      mq::setErrorCode(10);
      EXPECT_EQ(mainttest::call(table, request, 1), 0);
      EXPECT_EQ(mainttest::tablesImage(), before);
    }
  }
}

}  // namespace
