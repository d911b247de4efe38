// What a request leaves for its caller (core/contract.h) and the comparison
// of two runs that stands on it (sameness.h): the description of what a
// request left changes with every item the contract lists for it, and with
// nothing else.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/contract.h"
#include "core/lookups.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "tests/core/core_test_util.h"
#include "tests/core/sameness.h"

namespace {

using mq::core::Leaves;
using mq::core::leavesAfter;
using mq::core::Lookup;
using mq::core::RequestCode;
using mq::core::state;
using mq::core::TableNo;

// Changes `item` to another value, and puts it back.
class Changed {
 public:
  explicit Changed(mq::Item& item) : item_(item) {
    if (item.isNumber()) {
      auto& n = static_cast<mq::Number&>(item);
      held_ = n.value();
      n.setValue(held_ == 1 ? 2 : 1);
    } else {
      auto& w = static_cast<mq::Word&>(item);
      text_ = w.str();
      w.assign(text_.empty() || text_[0] != 'Q' ? "Q" + text_ : "R" + text_);
    }
  }
  ~Changed() {
    if (item_.isNumber()) {
      static_cast<mq::Number&>(item_).setValue(held_);
    } else {
      static_cast<mq::Word&>(item_).assign(text_);
    }
  }

 private:
  mq::Item& item_;
  int64_t held_ = 0;
  std::string text_;
};

struct Case {
  const char* what;
  Leaves leaves;
  std::function<void()> request;
};

// The requests of a front end over the fixture year, each with what its
// last request leaves.
std::vector<Case> requests() {
  using mq::core::request;
  return {
      {"company chosen", leavesAfter(Lookup::findCompany), [] { mq::core::mq_findCompany(2); }},
      {"chart start", leavesAfter(TableNo::chart, RequestCode::start),
       [] { request(TableNo::chart, RequestCode::start, 0, 0, 1); }},
      {"account found", leavesAfter(Lookup::findAcct), [] { mq::core::mq_findAcct(10000, 1); }},
      {"chart read", leavesAfter(TableNo::chart, RequestCode::read),
       [] { request(TableNo::chart, RequestCode::read, 2); }},
      {"journal start", leavesAfter(TableNo::journal, RequestCode::start),
       [] { request(TableNo::journal, RequestCode::start, 1); }},
      {"enquiry line", leavesAfter(TableNo::enquiry, RequestCode::read),
       [] {
         state().w_StartDate.assign("2024/07/01");
         state().w_EndDate.assign("2025/06/30");
         mq::core::mq_findAcct(10000, 1);
         request(TableNo::enquiry, RequestCode::enquire, 0, 10000);
         request(TableNo::enquiry, RequestCode::read, 1);
       }},
      {"today", leavesAfter(TableNo::date, RequestCode::today),
       [] { request(TableNo::date, RequestCode::today); }},
  };
}

TEST(WhatARequestLeaves, IsComparedItemByItemAndNothingElse) {
  coretest::FixtureDir dir("core");
  ASSERT_EQ(coretest::loadYear(2025), 0);
  auto& s = state();
  for (const Case& c : requests()) {
    c.request();
    const std::string left = coretest::describeLeft(c.leaves, "");
    auto differs = [&](mq::Item& item) {
      const Changed changed(item);
      return coretest::describeLeft(c.leaves, "") != left;
    };
    // Every field and item the contract lists, every record number item,
    // the code, the message and the console.
    for (const mq::Record* record : c.leaves.records) {
      for (size_t f = 1; f <= record->fields().size(); ++f) {
        EXPECT_TRUE(differs(*record->fields()[f - 1])) << c.what << ": " << record->name(f);
      }
    }
    for (const mq::Item* item : c.leaves.items) {
      EXPECT_TRUE(differs(const_cast<mq::Item&>(*item))) << c.what;
    }
    for (mq::Number* recNo : {&s.A01_Record_NO, &s.B01_Record_NO, &s.B01_AltIdx_Record_NO,
                              &s.B02_Record_NO, &s.B03_Record_NO}) {
      EXPECT_TRUE(differs(*recNo)) << c.what;
    }
    EXPECT_TRUE(differs(mq::RETURN_CODE)) << c.what;
    EXPECT_NE(coretest::describeLeft(c.leaves, "a line"), left) << c.what;
    s.message = "a message";
    EXPECT_NE(coretest::describeLeft(c.leaves, ""), left) << c.what;
    s.message.clear();

    // Nothing else: a record the request does not leave, the work items,
    // the record buffer.
    bool leavesJournal = false;
    for (const mq::Record* record : c.leaves.records) leavesJournal |= record == &s.B02_Record;
    if (!leavesJournal) {
      EXPECT_FALSE(differs(s.B02_Description)) << c.what;
      EXPECT_FALSE(differs(s.w_B02_Value)) << c.what;
    }
    for (mq::Item* internal :
         std::initializer_list<mq::Item*>{&s.I, &s.J, &s.b_Start, &s.n1_Acct, &s.n_RunningBalance,
                                          &s.B01_StartRecNo, &s.w_prtLine, &mq::w_RecordBuffer}) {
      EXPECT_FALSE(differs(*internal)) << c.what;
    }
  }
}

// The record number of each table is what a request leaves as much as its
// rows: runs of a front end's requests over the sample year, each step with
// the record numbers of the system parameters, the chart, the journal and
// the enquiry that it leaves.
TEST(WhatARequestLeaves, TheRecordNumberOfEachTable) {
  using mq::core::request;
  struct Step {
    const char* what;
    std::function<void()> request;
    std::array<int64_t, 4> recNos;  // A01, B01, B02, B03
  };
  struct Run {
    const char* what;
    std::vector<Step> steps;
  };
  auto& s = state();
  auto choose = [](int64_t company) {
    return [company] {
      mq::core::mq_findCompany(company);
      request(TableNo::chart, RequestCode::start, 1, 0, 1);
    };
  };
  // A company row of company 2 that covers no company: a statement of it
  // has no line, and posts nothing.
  auto rowCoveringNoCompany = [&] {
    mq::core::mq_findCompany(4);
    mq::core::freshParameterRow();
    s.A01_ParameterNo.setValue(mq::core::kCompanyRow);
    s.A01_Parameter.setValue(2);
    s.w_Date.assign("2023/12/31");
  };
  auto statement = [&](int64_t report) {
    return [&s, report] {
      s.w_Sub.assign("S");
      request(TableNo::statements, RequestCode::print, report);
    };
  };
  const Run runs[] = {
      // The enquiry's walk, and that of each account the trial balance
      // lists, reads every row of the journal and ends on its last, row 875:
      // a step from there finds no further row and stands one past it. The
      // trial balance leaves the chart on the last account it read, the
      // enquiry on its last account's last line.
      {"an enquiry and a trial balance after a journal read",
       {{"company 1 chosen", choose(1), {4, 1, 0, 0}},
        {"journal read of row 5",
         [] { request(TableNo::journal, RequestCode::read, 5); },
         {4, 1, 5, 0}},
        {"enquiry of 11010",
         [&] {
           s.w_StartDate.assign("2024/07/01");
           s.w_EndDate.assign("2025/06/30");
           mq::core::mq_findAcct(11010, 1);
           request(TableNo::enquiry, RequestCode::enquire, 0, 11010);
         },
         {4, 4, 875, 0}},
        {"trial balance",
         [&] {
           s.n_StartAcctNo.setValue(10000);
           s.n_EndAcctNo.setValue(59999);
           s.w_PrintTrans.assign("N");
           s.w_PrintZero.assign("N");
           s.w_PrintNewPage.assign("N");
           request(TableNo::enquiry, RequestCode::print);
         },
         {4, 55, 875, 13}},
        {"journal next",
         [] { request(TableNo::journal, RequestCode::step, 1); },
         {4, 55, 876, 13}}}},
      // An enquiry of 52200 from a record that a refused delete of a
      // company row left.
      {"an enquiry after a refused delete",
       {{"delete of row 5 refused",
         [] { request(TableNo::parameters, RequestCode::remove, 5); },
         {1, 56, 0, 0}},
        {"enquiry of 52200",
         [&] {
           s.w_StartDate.assign("2024/12/14");
           s.w_EndDate.assign("2025/06/30");
           request(TableNo::enquiry, RequestCode::enquire, 0, 52200);
         },
         {1, 56, 875, 0}}}},
      // A statement moves the journal's record number by its postings'
      // walks over the company's entries alone: the profit and loss of
      // company 2 ends on its last entry, row 584; its balance sheet posts
      // nothing, and a statement of a row that covers no company neither,
      // whether or not the chart stands in order.
      {"statements of company 2",
       {{"company 2 chosen", choose(2), {5, 56, 0, 0}},
        {"journal start",
         [] { request(TableNo::journal, RequestCode::start, 1); },
         {5, 56, 291, 0}},
        {"balance sheet",
         [&] {
           s.w_Date.assign("2025/06/30");
           statement(mq::core::kBalanceSheet)();
         },
         {5, 87, 291, 0}},
        {"profit and loss", statement(mq::core::kProfitAndLoss), {5, 113, 584, 0}}}},
      {"a statement of a row that covers no company",
       {{"row made", rowCoveringNoCompany, {7, 0, 0, 0}},
        {"profit and loss", statement(mq::core::kProfitAndLoss), {7, 113, 0, 0}}}},
      {"a statement of a row that covers no company, the chart out of order",
       {{"chart row 20 saved as company 4's",
         [] {
           mq::core::mq_findCompany(4);
           request(TableNo::chart, RequestCode::save, 20, 0, 1);
         },
         {7, 20, 0, 0}},
        {"row made", rowCoveringNoCompany, {7, 20, 0, 0}},
        {"profit and loss", statement(mq::core::kProfitAndLoss), {7, 113, 0, 0}}}},
  };
  for (const Run& run : runs) {
    coretest::WorkDir dir;
    for (const char* file : {"A01_2025.CSV", "B01_2025.CSV", "B02_2025.CSV"}) {
      coretest::writeFile(file, coretest::readFile(std::string(GL_EXAMPLES_DIR) + "/2025/" + file));
    }
    ASSERT_EQ(coretest::loadYear(2025), 0);
    for (const Step& step : run.steps) {
      step.request();
      const std::array<int64_t, 4> left = {s.A01_Record_NO.value(), s.B01_Record_NO.value(),
                                           s.B02_Record_NO.value(), s.B03_Record_NO.value()};
      EXPECT_EQ(left, step.recNos) << run.what << ": " << step.what;
    }
  }
}

// Every row up to UBOUND, and UBOUND, are what a request leaves; a row past
// UBOUND is not.
TEST(WhatARequestLeaves, IsEveryRowInUse) {
  coretest::FixtureDir dir("core");
  ASSERT_EQ(coretest::loadYear(2025), 0);
  auto& s = state();
  const Leaves none = leavesAfter(TableNo::journal, RequestCode::save);
  const std::string left = coretest::describeLeft(none, "");
  for (mq::Table* table : {&s.A01_Table, &s.B01_Table, &s.B02_Table}) {
    const int64_t rows = table->ubound();
    ASSERT_GT(rows, 0);
    for (int64_t row : {int64_t{1}, rows}) {
      const std::string image(table->rowImage(row));
      std::string changed = image;
      changed[changed.size() - 1] = changed.back() == 'Q' ? 'R' : 'Q';
      table->putImage(row, changed);
      EXPECT_NE(coretest::describeLeft(none, ""), left) << "row " << row;
      table->putImage(row, image);
    }
    const std::string past(table->rowImage(rows + 1));
    table->putImage(rows + 1, table->rowImage(1));
    EXPECT_EQ(coretest::describeLeft(none, ""), left) << "the row past UBOUND";
    table->putImage(rows + 1, past);
    table->setUbound(rows - 1);
    EXPECT_NE(coretest::describeLeft(none, ""), left) << "UBOUND";
    table->setUbound(rows);
  }
  coretest::writeFile("A01_2025.CSV", "changed\n");
  EXPECT_NE(coretest::describeLeft(none, ""), left) << "a file";
}

}  // namespace
