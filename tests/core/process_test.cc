// The core's entry: the request block, the dispatch order and the outcome.
#include "core/process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/contract.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "tests/core/core_test_util.h"

namespace {

using mq::core::MQ_PROCESS;
using mq::core::state;

// Before any year has loaded, and after a load that did not complete,
// every request that would read or change the year's tables answers with a
// code and a message and changes nothing; the date program works without a
// year, as the front ends need it to choose one.
TEST(CoreEntry, WithoutAWholeYearRequestsAreRefusedAndNothingEnds) {
  coretest::WorkDir dir;
  testing::internal::CaptureStdout();
  const int64_t requests[][2] = {{1, 1},  {1, 2}, {2, 3}, {2, 4},  {3, 2}, {3, 5},
                                 {4, 11}, {4, 7}, {5, 7}, {7, 99}, {0, 6}, {6, 1}};
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& r : requests) {
      SCOPED_TRACE(std::to_string(pass) + ": " + std::to_string(r[0]) + "/" + std::to_string(r[1]));
      const mq::core::Outcome o = mq::core::request(
          static_cast<mq::core::TableNo>(r[0]), static_cast<mq::core::RequestCode>(r[1]), 0, 0, 0);
      EXPECT_EQ(o.code, mq::core::code::kNoYear);
      EXPECT_EQ(o.message, "No financial year is loaded whole: the request was refused");
    }
    // The second pass after a load that found a line it could not read.
    coretest::writeFile("B02_2025.CSV", "not a journal line\n");
    EXPECT_EQ(mq::core::request(mq::core::TableNo::none, mq::core::RequestCode::load, 2025).code,
              mq::core::code::load::kMalformed);
  }
  state().w_Date.assign("2024/02/29");
  EXPECT_TRUE(mq::core::request(mq::core::TableNo::date, mq::core::RequestCode::checkDate).ok());
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(coretest::readFile("B02_2025.CSV"), "not a journal line\n");
}

// The message a request leaves is its own: one that says nothing leaves
// none, whatever the request before it said.
TEST(CoreEntry, EachRequestStartsWithoutAMessage) {
  coretest::WorkDir dir;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(mq::core::request(mq::core::TableNo::chart, mq::core::RequestCode::read, 1).ok());
  EXPECT_NE(mq::core::lastMessage(), "");
  const mq::core::Outcome loaded =
      mq::core::request(mq::core::TableNo::none, mq::core::RequestCode::load, 2025);
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(loaded.ok());
  EXPECT_EQ(loaded.message, "");
  EXPECT_EQ(mq::core::lastMessage(), "");
}

TEST(CoreEntry, StoresTheFiveValuesUnchanged) {
  coretest::WorkDir dir;
  MQ_PROCESS(-3, 42, -77, 12345, 9);
  auto& s = state();
  EXPECT_EQ(s.x_TableNo.value(), -3);
  EXPECT_EQ(s.x_Request.value(), 42);
  EXPECT_EQ(s.x_RecNo.value(), -77);
  EXPECT_EQ(s.x_AcctNo.value(), 12345);
  EXPECT_EQ(s.x_Accts.value(), 9);
}

TEST(CoreEntry, RequestCodeDecidesBeforeTheTableNumber) {
  coretest::WorkDir dir;
  // A load sent with table number 5 loads the year.
  MQ_PROCESS(5, mq::core::c_Initial, 2025, 0, 0);
  EXPECT_EQ(mq::returnCode(), 0);
  EXPECT_TRUE(state().B01_Table.isBound());
  EXPECT_TRUE(coretest::fileExists("./A01_2025.CSV"));
  // A commit sent with table number 99 commits, and answers 0 once the
  // files are in place.
  state().B01_Table.rget(1);
  state().B01_Company.setValue(2);
  state().B01_AcctNo.setValue(10000);
  state().B01_Table.setUbound(1);
  state().B01_Table.rput(1);
  mq::setErrorCode(17);
  MQ_PROCESS(99, mq::core::c_Commit, 0, 0, 0);
  EXPECT_EQ(mq::returnCode(), 0);
  EXPECT_EQ(coretest::readFile("./B01_2025.CSV").substr(0, 9), "02,10000,");
}

TEST(CoreEntry, TableWithoutProgramRunsNothingAndRepeatsTheLastCode) {
  coretest::WorkDir dir;
  MQ_PROCESS(0, mq::core::c_Initial, 2025, 0, 0);
  // Table 99 with request 2 on a blank date answers 99 ...
  MQ_PROCESS(99, 2, 0, 0, 0);
  EXPECT_EQ(mq::returnCode(), 99);
  // ... and tables 6 and 0 run nothing: the code of the last request stays.
  for (int64_t table : {6, 0, 8, -1, 100}) {
    MQ_PROCESS(table, mq::core::c_Read, 1, 0, 0);
    EXPECT_EQ(mq::returnCode(), 99) << table;
  }
  // An unknown request of table 99 does nothing and answers 0.
  MQ_PROCESS(99, 7, 0, 0, 0);
  EXPECT_EQ(mq::returnCode(), 0);
}

TEST(CoreEntry, FieldAddressRequestLeavesTheCodesAlone) {
  coretest::WorkDir dir;
  auto& s = state();
  mq::setReturnCode(55);
  mq::setErrorCode(44);
  struct Case {
    int64_t table;
    int64_t field;
    void* address;
  } cases[] = {
      {1, 1, &s.A01_Record_NO},  {1, 2, &s.A01_ParameterNo},
      {1, 3, &s.A01_Parameter},  {1, 4, &s.A01_Description},
      {1, 5, &s.A01_Password},   {1, 9, &s.A01_UnitPrice},
      {1, 10, &s.A01_Company01}, {1, 21, &s.A01_Company12},
      {1, 22, nullptr},          {1, 0, nullptr},
      {99, 1, &s.w_Date},        {0, 1, &s.w_Date},
      {99, 2, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MQ_PROCESS(c.table, mq::core::c_Interface, c.field, 0, 0), c.address)
        << c.table << "/" << c.field;
  }
  EXPECT_EQ(mq::returnCode(), 55);
  EXPECT_EQ(mq::errorCode(), 44);
}

// A reader of the field addresses reads each value through the item it is
// handed, by its kind.
TEST(CoreEntry, FieldAddressesHandOutTheTypedItems) {
  coretest::WorkDir dir;
  state().A01_Description.assign("Brantwick");
  state().A01_UnitPrice.setValue(125000);
  state().w_Date.assign("2026/12/15");
  mq::Item* description = mq::core::fieldItem(mq::core::TableNo::parameters, 4);
  mq::Item* price = mq::core::fieldItem(mq::core::TableNo::parameters, 9);
  mq::Item* date = mq::core::fieldItem(mq::core::TableNo::date, 1);
  ASSERT_TRUE(description->isWord() && price->isNumber() && date->isWord());
  EXPECT_EQ(static_cast<mq::Word*>(description)->trimmed(), "Brantwick");
  EXPECT_EQ(static_cast<mq::Number*>(price)->value(), 125000);
  EXPECT_EQ(static_cast<mq::Number*>(price)->picture(), "9999.9999");
  EXPECT_EQ(static_cast<mq::Word*>(date)->view().substr(0, 4), "2026");
  EXPECT_EQ(mq::core::fieldItem(mq::core::TableNo::parameters, 22), nullptr);
}

TEST(CoreEntry, RequestBeforeTheFirstLoadEndsWithTheTablesError) {
  EXPECT_EXIT(
      {
        dup2(STDERR_FILENO, STDOUT_FILENO);  // the fatal message goes to the console
        mq::core::resetState();
        state().B01_Table.rget(1);
      },
      testing::ExitedWithCode(1), "You have not passed a valid table");
}

TEST(CoreEntry, TableFullIsRefusedWithCodeOneAndItsMessage) {
  coretest::WorkDir dir;
  testing::internal::CaptureStdout();
  mq::core::tableFull("B02_Table size has been exceeded");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "B02_Table size has been exceeded\n");
  EXPECT_EQ(mq::errorCode(), 1);
  EXPECT_EQ(mq::core::lastMessage(), "B02_Table size has been exceeded");
}

TEST(CoreEntry, EndInstructionsEndsWithTheErrorCode) {
  EXPECT_EXIT(
      {
        mq::setErrorCode(7);
        mq::core::EndInstructions();
      },
      testing::ExitedWithCode(7), "");
}

}  // namespace
