// The front ends' package over the small fixture year of the maintenance
// tests: companies 2, 3 and 5, group 7 of 3 and 5; company 2 with nine
// accounts (a heading 20000 among them) and three journal entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/contract.h"
#include "frontend/fields.h"
#include "frontend/session.h"
#include "frontend/typing.h"
#include "tests/core/core_test_util.h"

namespace {

using mq::core::RequestCode;
using mq::core::state;
using mq::core::TableNo;
using mq::typed::Fit;
namespace fe = mq::frontend;

// Tests of the front-end package run over the "maint" fixture year. The fixture's tests open year
// 2025 in SetUp, choose a company, and then fill lists through row callbacks, type text into
// fields, save, delete and commit journal entries, and read back the data file. The free tests
// check year parsing, field filling, typing admission and blankness without an open year. A
// company must be chosen before lists or saves, because choosing it fixes B01_StartRecNo, the
// chart row where every account walk and account check begins.
class FrontEnd : public testing::Test {
 protected:
  // A failed open is a fatal failure in SetUp, so gtest skips the test body and no test runs
  // against a half-loaded year.
  void SetUp() override { ASSERT_TRUE(fe::openYear(2025).ok()); }
  // The member is built before SetUp runs, so the year's files are already in the working
  // directory when openYear reads them.
  coretest::FixtureDir year_{"maint"};
};

// A leading zero is accepted ("0987" gives 987), but a sign, a blank, letters, empty text, 0 or
// anything past 9999 gives no year. value_or(0) folds "no year" into 0, so one column covers both
// outcomes.
TEST(FrontEndYear, ACommandLineYearIsAWholeNumberFrom1To9999) {
  struct Case {
    const char* text;
    int64_t year;  // 0: no year
  } cases[] = {{"2025", 2025}, {"1", 1},     {"9999", 9999}, {"0987", 987}, {"0", 0},
               {"10000", 0},   {"-2025", 0}, {"20x5", 0},    {" 2025", 0},  {"", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(fe::yearFromArgument(c.text).value_or(0), c.year) << c.text;
  }
}

TEST(FrontEndYear, SaysWhyAYearDidNotOpen) {
  coretest::WorkDir dir;
  std::string chart;
  // The loop writes 1024 chart lines of company 2, accounts 1 to 1024, which the load refuses as
  // too long.
  for (int acct = 1; acct <= 1024; ++acct) chart += coretest::chartLine(2, acct, "A", "A ");
  coretest::writeFile("B01_2025.CSV", chart);
  // The result carries both a code and the user-facing text in why.
  fe::Opened opened = fe::openYear(2025);
  EXPECT_EQ(opened.code, mq::core::code::load::kChartTooLong);
  EXPECT_EQ(opened.why, "B01 Chart of Account file has exceeded its bounds");
  // Nothing of a year that did not open is touched or written.
  EXPECT_EQ(fe::commit().code, mq::core::code::kNoYear);

  // A line that does not parse is reported as kMalformed, and why names the file and the line.
  coretest::writeFile("B01_2025.CSV", "not a chart line\n");
  opened = fe::openYear(2025);
  EXPECT_EQ(opened.code, mq::core::code::load::kMalformed);
  EXPECT_NE(opened.why.find("./B01_2025.CSV line 1"), std::string::npos) << opened.why;
}

// Company 3's accounts begin at chart row 10, so a save whose debit is 11000 and whose credit is
// 40000 finds both accounts from that row.
TEST_F(FrontEnd, ChoosingACompanyFixesWhereItsAccountsBegin) {
  ASSERT_TRUE(fe::chooseCompany(3));
  EXPECT_EQ(state().A01_Parameter.value(), 3);
  EXPECT_FALSE(fe::groupIsCurrent());
  EXPECT_EQ(state().B01_StartRecNo.value(), 10);
  // The account checks of a journal save now scan company 3's accounts.
  state().B02_TranDate.assign("2024/09/01");
  state().B02_DRAcctNo.setValue(11000);
  state().B02_CRAcctNo.setValue(40000);
  // putAmount fills both the ten-character mirror and the number behind it; the save reads the
  // amount from these.
  fe::putAmount(state().w_B02_Value, state().B02_Value, "10.00");
  EXPECT_TRUE(mq::core::request(TableNo::journal, RequestCode::save).ok());

  // Per the fixture, 7 is a group of companies 3 and 5, and 4 is no company at all, so choosing 4
  // fails.
  ASSERT_TRUE(fe::chooseCompany(7));
  EXPECT_TRUE(fe::groupIsCurrent());
  EXPECT_FALSE(fe::chooseCompany(4));
}

TEST_F(FrontEnd, ListsFillByStartAndNextSteps) {
  ASSERT_TRUE(fe::chooseCompany(2));
  std::vector<int64_t> accounts;
  // A filter of 1 lists every account of the company, nine here, in chart order from 10000 to
  // 51000. The callback reads each account from the state as the walk steps.
  EXPECT_EQ(fe::fillList(TableNo::chart, 1,
                         [&](int64_t) { accounts.push_back(state().B01_AcctNo.value()); }),
            9);
  EXPECT_EQ(accounts.front(), 10000);
  EXPECT_EQ(accounts.back(), 51000);
  // Value accounts only: the heading and the control account drop out.
  EXPECT_EQ(fe::fillList(TableNo::chart, 0, [](int64_t) {}), 7);
  std::vector<int64_t> rows;
  std::vector<std::string> values;
  EXPECT_EQ(fe::fillList(TableNo::journal, 0,
                         [&](int64_t row) {
                           rows.push_back(row);
                           values.push_back(state().w_B02_Value.str());
                         }),
            3);
  EXPECT_EQ(rows, (std::vector<int64_t>{1, 2, 3}));
  // The display mirror holds the amount right-aligned in ten characters.
  EXPECT_EQ(values.front(), "    100.00");
  // readRows walks the parameter table, which holds six rows in this fixture.
  EXPECT_EQ(fe::readRows(TableNo::parameters, [](int64_t) {}), 6);
  ASSERT_TRUE(fe::chooseCompany(5));
  // Company 5 has no journal entries, so the callback never runs and the count is 0.
  EXPECT_EQ(fe::fillList(TableNo::journal, 0, [](int64_t) {}), 0);
}

TEST(FrontEndFields, NumbersAndAmountsAreTakenOnlyAsTyped) {
  // The picture "999999" allows six digits and no places; the held value starts at 7.
  mq::Number units("999999", 7);
  EXPECT_EQ(fe::putNumber(units, "123456"), Fit::fits);
  EXPECT_EQ(units.value(), 123456);
  // Each refused put leaves the held value as it was: 123456 survives all three refusals.
  EXPECT_EQ(fe::putNumber(units, "1234567"), Fit::tooManyDigits);
  EXPECT_EQ(fe::putNumber(units, "-1"), Fit::negative);
  EXPECT_EQ(fe::putNumber(units, "1.5"), Fit::tooManyPlaces);
  EXPECT_EQ(units.value(), 123456);
  EXPECT_EQ(fe::numberText(units), "123456");

  mq::Word mirror(10, "    150.00");
  const mq::Number value("######9.99");
  // The picture "######9.99" allows seven digits before the point and two after. "10000000" has
  // eight digits, and "1234567.891" has eleven characters, one past the mirror's ten.
  EXPECT_EQ(fe::putAmount(mirror, value, "1234567.89"), Fit::fits);
  EXPECT_EQ(mirror.str(), "1234567.89");
  EXPECT_EQ(fe::putAmount(mirror, value, "10000000"), Fit::tooManyDigits);
  EXPECT_EQ(fe::putAmount(mirror, value, "1234567.891"), Fit::tooWide);
  EXPECT_EQ(mirror.str(), "1234567.89");
  // The raw value 11000 under a picture with four places reads back as 1.1000.
  EXPECT_EQ(fe::numberText(mq::Number("9999.9999", 11000)), "1.1000");

  // The seven comes from the picture: six '#' and one '9' before the point. A picture without a
  // point refuses any places as "takes a whole number", and a fit gives empty text.
  EXPECT_EQ(fe::refusal("Value", Fit::tooManyDigits, "######9.99"),
            "Value takes at most 7 digits before the point");
  EXPECT_EQ(fe::refusal("Units", Fit::tooManyPlaces, "999999"), "Units takes a whole number");
  EXPECT_EQ(fe::refusal("Value", Fit::fits, "######9.99"), "");
}

TEST(FrontEndFields, TextsAndDatesMoveAtTheirFieldsWidth) {
  mq::Word reference(10, "OLD");
  // Longer text is cut at the width of 10 and shorter text is padded with blanks.
  fe::putText(reference, "INV-2024-0001");
  EXPECT_EQ(reference.str(), "INV-2024-0");
  fe::putText(reference, "A1");
  EXPECT_EQ(reference.str(), "A1        ");
  // A character that the width would cut goes whole: "é" is two bytes.
  mq::Word description(30);
  // Byte count: "Café au lait for the staff X" is 29 bytes, so the final two-byte "é" would reach
  // 31 and is dropped; one blank pads the field to 30.
  fe::putText(description, "Caf\xc3\xa9 au lait for the staff X\xc3\xa9");
  EXPECT_EQ(description.str(), "Caf\xc3\xa9 au lait for the staff X ");
  fe::putText(reference,
              "Zahlung \xe2\x82\xac"
              "5");  // "€", three bytes, from the 9th
  // "Zahlung " fills 8 bytes and the three-byte "€" would end at byte 11. The "€" goes, and so
  // does the "5" after it; blanks pad the field.
  EXPECT_EQ(reference.str(), "Zahlung   ");
  mq::Word date(10);
  // The day and the month get leading zeros and are joined year first. dateParts splits them back.
  fe::putDate(date, "5", "7", "2024");
  EXPECT_EQ(date.str(), "2024/07/05");
  const fe::DateParts parts = fe::dateParts(date);
  EXPECT_EQ(parts.day, "05");
  EXPECT_EQ(parts.month, "07");
  EXPECT_EQ(parts.year, "2024");
}

TEST_F(FrontEnd, ASavedEntryReachesTheDataFileWithTheCommit) {
  ASSERT_TRUE(fe::chooseCompany(2));
  mq::core::CoreState& s = state();
  mq::core::freshEntry();
  fe::putDate(s.B02_TranDate, "3", "9", "2024");
  fe::putText(s.B02_TranTime, "14:00:00");
  ASSERT_EQ(fe::putNumber(s.B02_DRAcctNo, "10000"), Fit::fits);
  ASSERT_EQ(fe::putNumber(s.B02_CRAcctNo, "41000"), Fit::fits);
  fe::putText(s.B02_Description, "Counter sale");
  ASSERT_EQ(fe::putAmount(s.w_B02_Value, s.B02_Value, "55.00"), Fit::fits);
  // Each of the three other amount mirrors is given "0" as typed text.
  for (mq::Word* mirror : {&s.w_B02_FrankedAmt, &s.w_B02_ImputedCredit, &s.w_B02_SUnitPrice}) {
    fe::putText(*mirror, "0");
  }
  const mq::core::Outcome saved = mq::core::request(TableNo::journal, RequestCode::save, 0, 1);
  EXPECT_TRUE(saved.ok());
  EXPECT_EQ(saved.message, "");
  EXPECT_EQ(fe::fillList(TableNo::journal, 0, [](int64_t) {}), 5);  // with its GST entry
  const mq::core::Outcome committed = fe::commit();
  EXPECT_TRUE(committed.ok());
  EXPECT_EQ(committed.message, "");
  // The commit writes both the entry and its GST entry, whose description carries the "GST-:"
  // prefix.
  const std::string journal = coretest::readFile("B02_2025.CSV");
  EXPECT_NE(journal.find("\"GST-:Counter sale"), std::string::npos);
  EXPECT_NE(journal.find("\"Counter sale"), std::string::npos);
}

// A walk of value accounts (an account field's arrows, a look-up) starts
// the chart past company 3's heading 10000, so that the account checks of a
// save would not find it there; the programs' save and delete start the
// chart again first, and the delete reads the entry it deletes again.
TEST_F(FrontEnd, AnEntrySavedOrDeletedAfterAWalkOfValueAccountsFindsEveryAccount) {
  ASSERT_TRUE(fe::chooseCompany(3));
  mq::core::CoreState& s = state();
  auto newEntry = [&] {
    // Every call starts a new entry in the same state: company 3, debit 10000, credit 40000, and
    // then a value-account walk of the chart.
    mq::core::freshEntry();
    fe::putDate(s.B02_TranDate, "1", "9", "2024");
    fe::putText(s.B02_TranTime, "09:00:00");
    s.B02_DRAcctNo.setValue(10000);
    s.B02_CRAcctNo.setValue(40000);
    fe::putText(s.B02_Description, "Into the heading");
    ASSERT_EQ(fe::putAmount(s.w_B02_Value, s.B02_Value, "10.00"), Fit::fits);
    fe::fillList(TableNo::chart, 0, [](int64_t) {});
    // The walk leaves the start row at 11, one past row 10 where company 3's accounts begin. A
    // failed ASSERT here leaves only the lambda, not the test.
    ASSERT_EQ(s.B01_StartRecNo.value(), 11);
  };
  newEntry();
  // A bare save does not restart the chart, so the debit 10000 at row 10 is not found from row 11.
  EXPECT_EQ(mq::core::request(TableNo::journal, RequestCode::save).code,
            mq::core::code::journal::kNoDebitAccount);
  newEntry();
  EXPECT_TRUE(fe::saveEntry(0, 0).ok());
  std::vector<int64_t> rows;
  std::vector<std::string> entries;
  fe::fillList(TableNo::journal, 0, [&](int64_t row) {
    rows.push_back(row);
    entries.emplace_back(s.B02_Description.trimmed());
  });
  // The company 3 list holds the fixture's "Beta sale" and the new entry, so rows[1] is the new
  // entry's row.
  ASSERT_EQ(entries, (std::vector<std::string>{"Beta sale", "Into the heading"}));
  // The record left on an entry of company 2, whose accounts company 3
  // does not have, and the chart started past the heading again.
  ASSERT_TRUE(mq::core::request(TableNo::journal, RequestCode::read, 1).ok());
  ASSERT_EQ(s.B02_Company.value(), 2);
  fe::fillList(TableNo::chart, 0, [](int64_t) {});
  // The delete succeeds even though the current record is company 2's and the chart start is past
  // the heading.
  EXPECT_TRUE(fe::deleteEntry(rows[1]).ok());
  entries.clear();
  fe::fillList(TableNo::journal, 0,
               [&](int64_t) { entries.emplace_back(s.B02_Description.trimmed()); });
  EXPECT_EQ(entries, (std::vector<std::string>{"Beta sale"}));
}

// What a key or a paste puts into a field, and what the user is told.
TEST(FrontEndTyping, ANumberTakesNoSignAndIsNeverCut) {
  using mq::typed::KeyFilter;
  struct Case {
    const char* what;
    mq::typed::Field field;
    const char* text;  // the field's, the entry going at its end
    const char* typed;
    bool pasted;
    const char* kept;
    const char* why;  // empty: nothing said
    bool bell;
  };
  // Each field has a name for the messages, a key filter, an amount flag and a width in
  // characters.
  const mq::typed::Field units{"No Of Units", KeyFilter::digits, false, 6};
  const mq::typed::Field value{"Value", KeyFilter::digitsAndPoint, false, 10};
  // An amount without a key filter, as the panel's are.
  const mq::typed::Field amount{"Value", KeyFilter::none, true, 10};
  const mq::typed::Field start{"Start Year", KeyFilter::digits, false, 4};
  // Worked example: "20" plus a pasted "345" makes five characters against a width of 4, so the
  // whole paste is refused. Only a key past the width rings the bell. Commas that group by threes
  // and surrounding blanks are stripped from a paste, but "1,5" groups nothing and is refused.
  const Case cases[] = {
      {"a digit", units, "12", "3", false, "3", "", false},
      {"a letter is dropped", units, "12", "x", false, "", "", false},
      {"a point where a whole number goes", units, "12", ".", false, "", "", false},
      {"a minus typed", start, "", "-", false, "", "Start Year cannot be negative", false},
      {"a minus typed into an amount", amount, "", "-", false, "", "Value cannot be negative",
       false},
      {"the keypad's minus is a minus too", value, "1", "-", false, "", "Value cannot be negative",
       false},
      {"a key past the width", units, "123456", "7", false, "",
       "No Of Units takes at most 6 characters", true},
      {"a paste that fits", units, "", "123456", true, "123456", "", false},
      {"a paste past the width", units, "", "1234567", true, "",
       "No Of Units takes at most 6 characters", false},
      {"a paste past the width with what is there", start, "20", "345", true, "",
       "Start Year takes at most 4 characters", false},
      {"a paste of a minus", value, "", "-1234.50", true, "", "Value cannot be negative", false},
      {"a paste of a minus into an amount", amount, "", "-100.00", true, "",
       "Value cannot be negative", false},
      {"grouping commas and blanks about it", value, "", " 1,234,567.89\n", true, "1234567.89", "",
       false},
      {"commas that group nothing", value, "", "1,5", true, "", "Value is not a number", false},
      {"a point in a whole number", units, "", "1.5", true, "", "No Of Units takes a whole number",
       false},
      {"letters", units, "", "12 units", true, "", "No Of Units is not a number", false},
      {"two lines", units, "", "12\n34", true, "", "No Of Units is not a number", false},
      {"an amount keeps what its keys would type", amount, "", "1x", true, "1x", "", false},
      {"blanks alone", units, "", "  ", true, "", "", false},
  };
  for (const Case& c : cases) {
    const std::string text = c.text;
    // The input is the field's text, the selection's start and end, the entry, and whether it was
    // pasted. Start and end at the text's size put the entry at the end with nothing selected.
    const mq::typed::Admitted a =
        fe::admit(c.field, {text, text.size(), text.size(), c.typed, c.pasted});
    EXPECT_EQ(a.kept, c.kept) << c.what;
    EXPECT_EQ(a.why, c.why) << c.what;
    EXPECT_EQ(a.bell, c.bell) << c.what;
  }
  // What the entry replaces leaves room: a selection typed over.
  const mq::typed::Admitted over = fe::admit(units, {"123456", 0, 6, "7", false});
  EXPECT_EQ(over.kept, "7");
  EXPECT_EQ(over.why, "");
}

TEST(FrontEndTyping, ATextPasteSaysWhatItLeftOut) {
  const mq::typed::Field description{"Description", mq::typed::KeyFilter::none, false, 30};
  const mq::typed::Field free{"Description", mq::typed::KeyFilter::none, false, 0};
  struct Case {
    const char* what;
    const mq::typed::Field* field;
    const char* text;
    const char* pasted;
    const char* kept;
    const char* why;
  };
  // why joins what was left out after this prefix, in the fixed order lines, tabs and control
  // characters, then the end.
  const std::string left = "Left out of the text pasted into Description: ";
  // Worked example: "Café " is 6 bytes, "au lait for the staff X" adds 23 to make 29, and a
  // two-byte "é" would reach 31. In "all three", dropping the tab leaves 31 characters, so the
  // final "8" is cut to fit 30.
  const Case cases[] = {
      {"one line", &description, "", "Office chairs", "Office chairs", ""},
      {"a line end after it", &description, "", "Office chairs\r\n", "Office chairs", ""},
      {"more lines", &free, "", "Office chairs\nand desks\n", "Office chairs",
       "the lines after the first"},
      {"tabs", &free, "", "Office\tchairs", "Officechairs", "the tabs and control characters"},
      {"the end on a character boundary", &description, "Caf\xc3\xa9 ",
       "au lait for the staff X\xc3\xa9\xc3\xa9", "au lait for the staff X",
       "the end that did not fit"},
      {"all three", &description, "", "A\tB 1234567890123456789012345678\nC",
       "AB 123456789012345678901234567",
       "the lines after the first, the tabs and control characters and the end that did not fit"},
  };
  for (const Case& c : cases) {
    const std::string text = c.text;
    const mq::typed::Admitted a =
        fe::admit(*c.field, {text, text.size(), text.size(), c.pasted, true});
    EXPECT_EQ(a.kept, c.kept) << c.what;
    EXPECT_EQ(a.why, *c.why ? left + c.why : "") << c.what;
    EXPECT_FALSE(a.bell) << c.what;
  }
  // A key that does not fit rings the bell, a character whole or not at all.
  const mq::typed::Admitted full =
      fe::admit(description, {std::string(29, 'x'), 29, 29, "\xc3\xa9", false});
  EXPECT_EQ(full.kept, "");
  EXPECT_EQ(full.why, "Description is full");
  EXPECT_TRUE(full.bell);
  EXPECT_EQ(fe::admit(description, {std::string(28, 'x'), 28, 28, "\xc3\xa9", false}).kept,
            "\xc3\xa9");
}

TEST(FrontEndFields, ATextIsBlankWhenItHoldsNothingButWhiteSpace) {
  struct Case {
    std::string_view text;
    bool blank;
  } cases[] = {{"", true},      {"   ", true}, {" \t\n\v\f\r", true},
               {"  x ", false}, {"x", false},  {std::string_view("\0", 1), false}};
  for (const Case& c : cases) EXPECT_EQ(fe::isBlank(c.text), c.blank) << c.text;
}

}  // namespace
