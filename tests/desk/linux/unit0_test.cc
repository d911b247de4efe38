// The minimal main window's table of the core's items: each field number
// hands out its own field of the system-parameter record, read by its kind
// as the window reads it, and the date is the working date.
#include "desk/linux/unit0.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "core/contract.h"
#include "runtime/common/date.h"
#include "tests/core/core_test_util.h"

namespace mq::desk {
namespace {

using coretest::pad;
using coretest::writeFile;

// A group row whose every field holds a value of its own, in the earlier
// format (no stored-form column) so that its password stays in the record.
constexpr std::string_view kSeventhGroup =
    "03,07,\"Seventh Group                 \",\"SECRET12\",\"REF-0007  \",21500,2017,0012.3456,"
    "01,02,03,04,05,06,07,08,09,10,11,12\n";

TEST(FieldAddresses, EachFieldNumberReadsItsOwnFieldOfTheRow) {
  coretest::WorkDir dir;
  writeFile("A01_2024.CSV", coretest::parameterLine(1, 1, "System") + std::string(kSeventhGroup));
  ASSERT_EQ(coretest::loadYear(2024), 0);
  MQ_GetAddress();
  ASSERT_EQ(core::request(core::TableNo::parameters, core::RequestCode::read, 2).code, 0);

  core::CoreState& s = core::state();
  struct Case {
    int field;
    const Item* item;
    int64_t width;  // of a text; 0 for a number
    std::string shown;
  } cases[] = {
      {field::kRecordNo, &s.A01_Record_NO, 0, "2"},
      {field::kParameterNo, &s.A01_ParameterNo, 0, "3"},
      {field::kParameter, &s.A01_Parameter, 0, "7"},
      {field::kDescription, &s.A01_Description, 30, pad("Seventh Group", 30)},
      {field::kPassword, &s.A01_Password, 8, "SECRET12"},
      {field::kLastReference, &s.A01_LastReference, 10, "REF-0007  "},
      {field::kGSTAccount, &s.A01_GSTAccount, 0, "21500"},
      {field::kStartYear, &s.A01_StartYear, 0, "2017"},
      {field::kUnitPrice, &s.A01_UnitPrice, 0, "12.3456"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const Item* pointer = coreItems().fields[c.field - 1];
    EXPECT_EQ(pointer, c.item);
    EXPECT_EQ(c.width ? MQ_String_To_Text(pointer, c.width) : numberText(pointer), c.shown);
  }
  for (int place = 1; place <= 12; ++place) {
    const Item* pointer = coreItems().fields[field::kCompany01 + place - 2];
    EXPECT_EQ(pointer, &core::memberPlace(place)) << place;
    EXPECT_EQ(numberText(pointer), std::to_string(place)) << place;
  }

  // The same table reads whatever row the core moves to next.
  ASSERT_EQ(core::request(core::TableNo::parameters, core::RequestCode::read, 1).code, 0);
  EXPECT_EQ(MQ_String_To_Text(coreItems().fields[field::kDescription - 1], 30), pad("System", 30));
  EXPECT_EQ(numberText(coreItems().fields[field::kParameterNo - 1]), "1");
}

TEST(FieldAddresses, TheDateIsTheWorkingDateTodayGivesIt) {
  coretest::WorkDir dir;
  setenv("TZ", "Australia/Sydney", 1);
  tzset();
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 2;
  t.tm_hour = 9;
  t.tm_isdst = -1;
  static std::time_t now;
  now = std::mktime(&t);
  setClock([] { return ClockReading{now, 0}; });
  MQ_GetAddress();
  core::request(core::TableNo::date, core::RequestCode::today);
  setClock(nullptr);
  unsetenv("TZ");
  tzset();
  EXPECT_EQ(coreItems().pSysDate, &core::state().w_Date);
  EXPECT_EQ(MQ_String_To_Text(coreItems().pSysDate, 10), "2026/03/02");
  EXPECT_EQ(MQ_String_To_Text(coreItems().pSysDate, 4), "2026");
}

TEST(FieldAddresses, ATextIsCutOrPaddedToTheLengthAsked) {
  const Word text(6, "Ashton");
  struct Case {
    int64_t length;
    std::string text;
  } cases[] = {{0, ""}, {3, "Ash"}, {6, "Ashton"}, {9, "Ashton   "}};
  for (const Case& c : cases) EXPECT_EQ(MQ_String_To_Text(&text, c.length), c.text) << c.length;
}

}  // namespace
}  // namespace mq::desk
