// The core's accelerators leave what their plain ways leave: over the
// benchmarks' full year, the sample year and every fixture year, a broad run
// of requests (the load, walks, enquiries, listings, statements, saves with
// and without the GST split, deletes, the end of year, the commit) is made
// twice, once with every accelerator off (or, on the sample and fixture
// years, with each one alone off), and after each step what it leaves for
// its caller is compared (sameness.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "bench/full_year.h"
#include "core/lookups.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "tests/core/core_test_util.h"
#include "tests/core/sameness.h"

namespace {

namespace fs = std::filesystem;
using mq::core::CoreState;
using mq::core::Leaves;
using mq::core::leavesAfter;
using mq::core::Lookup;
using mq::core::MQ_PROCESS;
using mq::core::RequestCode;
using mq::core::state;
using mq::core::TableNo;
using namespace mq::core;

// The two digits of a number field at `column` (0-based) of a row image.
int64_t digitsAt(std::string_view image, size_t column, size_t width) {
  int64_t v = 0;
  for (size_t i = column; i < column + width && i < image.size(); ++i) {
    if (image[i] >= '0' && image[i] <= '9') v = v * 10 + (image[i] - '0');
  }
  return v;
}

// The numbers of the company rows (kind 2) or group rows (kind 3).
std::vector<int64_t> rowsOfKind(int64_t kind) {
  const CoreState& s = state();
  std::vector<int64_t> numbers;
  for (int64_t row = 1; row <= s.A01_Table.ubound(); ++row) {
    std::string_view image = s.A01_Table.rowImage(row);
    if (digitsAt(image, 0, 2) == kind) numbers.push_back(digitsAt(image, 2, 2));
  }
  return numbers;
}

struct Account {
  int64_t number;
  std::string type;
};

std::vector<Account> accountsOf(int64_t company) {
  const CoreState& s = state();
  std::vector<Account> accounts;
  for (int64_t row = 1; row <= s.B01_Table.ubound(); ++row) {
    std::string_view image = s.B01_Table.rowImage(row);
    if (digitsAt(image, 0, 2) == company) {
      accounts.push_back({digitsAt(image, 2, 5), std::string(image.substr(37, 2))});
    }
  }
  return accounts;
}

// The accounts of `company` that the most entries touch, and a few others
// (the first, the last, and every `stride`-th): the enquiries' sample.
std::vector<int64_t> sampleAccounts(int64_t company, size_t most) {
  const CoreState& s = state();
  std::vector<Account> accounts = accountsOf(company);
  std::vector<std::pair<int64_t, int64_t>> uses;
  for (const Account& a : accounts) {
    int64_t n = 0;
    for (int64_t row = 1; row <= s.B02_Table.ubound(); ++row) {
      std::string_view image = s.B02_Table.rowImage(row);
      if (digitsAt(image, 0, 2) != company) continue;
      n += digitsAt(image, 20, 5) == a.number || digitsAt(image, 25, 5) == a.number;
    }
    uses.push_back({-n, a.number});
  }
  std::sort(uses.begin(), uses.end());
  std::vector<int64_t> sample;
  for (size_t i = 0; i < uses.size() && sample.size() < most; ++i) {
    if (i < most / 2 || i % (uses.size() / (most / 2) + 1) == 0) sample.push_back(uses[i].second);
  }
  return sample;
}

// The company or group `number` chosen, as a front end chooses it.
void choose(int64_t number) {
  mq_findCompany(number);
  if (state().A01_ParameterNo.value() == 2) MQ_PROCESS(c_B01, c_Start, 1, 0, 1);
}

// What choosing a company leaves, and what a group.
Leaves chosenCompany() {
  return leavesAfter(TableNo::chart, RequestCode::start);
}
Leaves chosenGroup() {
  return leavesAfter(Lookup::findCompany);
}

// Statement `report` drawn up on the last day of the year, sub accounts
// separate ("S") or rolled up ("C").
void statement(int64_t report, const char* sub) {
  CoreState& s = state();
  s.w_Date.assign("2025/06/30");
  s.w_Sub.assign(sub);
  s.w_Closing.assign("1234.50");
  MQ_PROCESS(c_B04, c_Print, report, 0, 0);
}

// The enquiry of `acct` (of the current group's accounts when `group`) over
// the range, and a read of each of its lines.
void enquire(int64_t acct, bool group, const char* from, const char* to) {
  CoreState& s = state();
  s.w_StartDate.assign(from);
  s.w_EndDate.assign(to);
  if (group) {
    mq_findConsAcct(acct, 1);
  } else {
    mq_findAcct(acct, 1);
  }
  MQ_PROCESS(c_B03, c_Enquire, 0, acct, 0);
  for (int64_t line = 1; mq::returnCode() == 0; ++line) MQ_PROCESS(c_B03, c_Read, line, 0, 0);
}

// What a walk of table `table` and an enquiry with the reads of its lines
// leave, and a request that leaves nothing but what every request leaves.
Leaves walked(TableNo table) {
  return leavesAfter(table, RequestCode::step);
}
Leaves enquired() {
  return leavesAfter(TableNo::enquiry, RequestCode::read);
}
Leaves printed() {
  return leavesAfter(TableNo::enquiry, RequestCode::print);
}
Leaves saved() {
  return leavesAfter(TableNo::journal, RequestCode::save);
}

class AcceleratorsLeaveWhatThePlainPathsLeave {
 public:
  // The plain run with every accelerator off, or with those of `off`.
  explicit AcceleratorsLeaveWhatThePlainPathsLeave(bool full) : full_(full) {}
  AcceleratorsLeaveWhatThePlainPathsLeave(bool full, const std::vector<coretest::Accelerator>& off)
      : full_(full), runs_(off) {}

  void same(const std::string& what, const Leaves& leaves, const std::function<void()>& request) {
    EXPECT_EQ(runs_.step(leaves, request), "") << what;
  }

  void run() {
    runSteps();
    EXPECT_EQ(runs_.finish(), "");
  }

 private:
  void runSteps() {
    same("load", leavesAfter(TableNo::none, RequestCode::load),
         [] { MQ_PROCESS(0, c_Initial, 2025, 0, 0); });
    if (!state().yearLoaded) return;
    const std::vector<int64_t> companies = rowsOfKind(2);
    for (int64_t company : companies) {
      if (!full_ || company == mq::bench::kLargestCompany ||
          company == mq::bench::kTradingCompanies || company == companies.back()) {
        companyRequests(company);
      }
    }
    const std::vector<int64_t> groups = rowsOfKind(3);
    for (int64_t group : groups) {
      if (!full_ || group == mq::bench::kGroup || group == groups.back()) groupRequests(group);
    }
    if (!companies.empty()) endOfYearRequests(companies, groups);
    same("commit", leavesAfter(TableNo::none, RequestCode::commit),
         [] { MQ_PROCESS(0, c_Commit, 0, 0, 0); });
    // Trial balances whose last enquiry runs the table full after the
    // accounts before it have left their lines: by one line (the walk's
    // own last line does not fit) and by many (no line fits).
    if (!full_ && !companies.empty()) {
      choose(companies.front());
      const Padding padding = lastEnquiry(companies.front());
      int64_t lines = padding.lines;
      for (int64_t over : {1, 40}) {
        if (padding.entry == 0 || !pad(padding.entry, kB03Capacity + over - lines)) break;
        lines = kB03Capacity + over;
        same("trial balance that runs the table full by " + std::to_string(over), printed(), [] {
          choose(state().A01_Parameter.value());
          listing("N", "N", "N", "2024/07/01");
        });
        EXPECT_TRUE(state().message.starts_with(std::string(kB03Full) + ": account "))
            << state().message;
      }
    }
  }

  static void walk(int64_t table, int64_t accts) {
    MQ_PROCESS(table, c_Start, 0, 0, accts);
    for (int n = 0; mq::returnCode() == 0 && n < 5000; ++n) {
      MQ_PROCESS(table, c_PreviousNext, 1, 0, accts);
    }
  }

  static void listing(const char* trans, const char* zero, const char* newPage, const char* from) {
    CoreState& s = state();
    s.n_StartAcctNo.setValue(0);
    s.n_EndAcctNo.setValue(99999);
    s.w_StartDate.assign(from);
    s.w_EndDate.assign("2025/06/30");
    s.w_PrintTrans.assign(trans);
    s.w_PrintZero.assign(zero);
    s.w_PrintNewPage.assign(newPage);
    MQ_PROCESS(c_B03, c_Print, 0, 0, 0);
  }

  // The journal row of the entry of `company` whose first account listed
  // (the lower of its two) comes last in the listing, and the lines of that
  // account's enquiry over the year; row 0 where there is none.
  struct Padding {
    int64_t entry = 0;
    int64_t lines = 0;
  };
  static Padding lastEnquiry(int64_t company) {
    static const std::vector<std::string> valueTypes = {"A ", "AB", "AS", "CA", "DA", "TO", "TC"};
    CoreState& s = state();
    std::vector<int64_t> listed;
    for (const Account& a : accountsOf(company)) {
      if (std::find(valueTypes.begin(), valueTypes.end(), a.type) != valueTypes.end()) {
        listed.push_back(a.number);
      }
    }
    Padding last;
    int64_t lastAcct = -1;
    for (int64_t row = 1; row <= s.B02_Table.ubound(); ++row) {
      const std::string_view image = s.B02_Table.rowImage(row);
      if (digitsAt(image, 0, 2) != company) continue;
      const int64_t first = std::min(digitsAt(image, 20, 5), digitsAt(image, 25, 5));
      if (first > lastAcct && std::find(listed.begin(), listed.end(), first) != listed.end()) {
        last.entry = row;
        lastAcct = first;
      }
    }
    if (last.entry == 0) return last;
    enquire(lastAcct, false, "2024/07/01", "2025/06/30");
    last.lines = s.B03_Table.ubound();
    return last;
  }
  // `more` copies of journal row `entry` after the journal's rows; false
  // where they do not fit.
  static bool pad(int64_t entry, int64_t more) {
    CoreState& s = state();
    const int64_t rows = s.B02_Table.ubound();
    if (more < 1 || rows + more > s.B02_Table.capacity()) return false;
    const std::string image(s.B02_Table.rowImage(entry));
    for (int64_t k = 1; k <= more; ++k) s.B02_Table.putImage(rows + k, image);
    s.B02_Table.setUbound(rows + more);
    return true;
  }

  static void statement(int64_t report, const char* sub) {
    CoreState& s = state();
    s.w_Date.assign("2025/06/30");
    s.w_Sub.assign(sub);
    s.w_Closing.assign("1234.50");
    MQ_PROCESS(c_B04, c_Print, report, 0, 0);
  }

  // A new entry of the current company between two of its accounts.
  static void newEntry(int64_t dr, int64_t cr, const char* time) {
    CoreState& s = state();
    s.B02_TranDate.assign("2025/03/14");
    s.B02_TranTime.assign(time);
    s.B02_DRAcctNo.setValue(dr);
    s.B02_CRAcctNo.setValue(cr);
    s.B02_DRCntlAcctNo.setValue(0);
    s.B02_CRCntlAcctNo.setValue(0);
    s.B02_Description.assign("Entry of the sameness test");
    s.B02_NoOfUnits.setValue(0);
    s.B02_Reference.assign("T1");
    s.B02_INVTranType.setValue(0);
    s.B02_INVAcctNo.setValue(0);
    s.B02_INVParcelNo.setValue(0);
    s.B02_INVGrouping.setValue(0);
    s.B02_SReference.assign("");
    s.w_B02_Value.assign("1100.00");
    s.w_B02_FrankedAmt.assign("0");
    s.w_B02_ImputedCredit.assign("0");
    s.w_B02_SUnitPrice.assign("0");
  }

  void companyRequests(int64_t company) {
    const std::string c = "company " + std::to_string(company) + ": ";
    same(c + "choose", chosenCompany(), [&] { choose(company); });
    same(c + "chart walk", walked(TableNo::chart), [] { walk(c_B01, 0); });
    same(c + "journal walk", walked(TableNo::journal), [] { walk(c_B02, 0); });
    const std::vector<int64_t> sample = sampleAccounts(company, full_ ? 8 : 16);
    for (int64_t acct : sample) {
      same(c + "enquiry of " + std::to_string(acct), enquired(),
           [&] { enquire(acct, false, "2024/07/01", "2025/06/30"); });
    }
    // Ranges that leave entries before them, after them, or none in them:
    // of the busiest account and of the least used one of the sample.
    if (!sample.empty()) {
      for (int64_t acct : {sample.front(), sample.back()}) {
        same(c + "enquiry from the middle of the year of " + std::to_string(acct), enquired(),
             [&] { enquire(acct, false, "2025/01/15", "2025/05/31"); });
      }
      same(c + "enquiry of one day", enquired(),
           [&] { enquire(sample.front(), false, "2025/06/30", "2025/06/30"); });
      same(c + "enquiry after the year", enquired(),
           [&] { enquire(sample.front(), false, "2025/07/01", "2025/12/31"); });
      // A step of the journal from where the enquiry left its record number.
      same(c + "journal step back after an enquiry", walked(TableNo::journal), [&] {
        enquire(sample.front(), false, "2024/07/01", "2025/06/30");
        MQ_PROCESS(c_B02, c_PreviousNext, -1, 0, 0);
      });
    }
    same(c + "trial balance", printed(), [] { listing("N", "N", "N", "2024/07/01"); });
    // The journal's record left on another row than its last before the
    // listing starts.
    same(c + "trial balance after a walk of the journal", printed(), [] {
      walk(c_B02, 0);
      listing("N", "N", "N", "2024/07/01");
    });
    same(c + "journal step back after a trial balance", walked(TableNo::journal), [] {
      listing("N", "N", "N", "2024/07/01");
      MQ_PROCESS(c_B02, c_PreviousNext, -1, 0, 0);
    });
    same(c + "trial balance with zero balances", printed(),
         [] { listing("N", "Y", "Y", "2024/07/01"); });
    same(c + "transaction listing", printed(), [] { listing("Y", "Y", "N", "2024/07/01"); });
    same(c + "trial balance of half a year", printed(),
         [] { listing("N", "N", "N", "2025/01/01"); });
    for (int64_t report : {1, 2, 3}) {
      for (const char* sub : {"S", "C"}) {
        same(c + "statement " + std::to_string(report) + sub, printed(), [&] {
          choose(company);
          statement(report, sub);
        });
      }
    }
    const std::vector<Account> accounts = accountsOf(company);
    if (accounts.size() >= 2) {
      const int64_t dr = accounts.back().number, cr = accounts.front().number;
      same(c + "new entry", saved(), [&] {
        choose(company);
        newEntry(dr, cr, "10:41:07");
        MQ_PROCESS(c_B02, c_Write, 0, 0, 0);
      });
      same(c + "new entry split for GST", saved(), [&] {
        choose(company);
        newEntry(dr, cr, "10:41:08");
        MQ_PROCESS(c_B02, c_Write, 0, 1, 0);
      });
      same(c + "refused entry", saved(), [&] {
        choose(company);
        newEntry(dr, 99998, "10:41:09");
        MQ_PROCESS(c_B02, c_Write, 0, 0, 0);
      });
      same(c + "overwritten and deleted entries", saved(), [&] {
        choose(company);
        MQ_PROCESS(c_B02, c_Start, 1, 0, 0);
        const int64_t row = state().B02_Record_NO.value();
        if (mq::returnCode() != 0) return;
        state().w_B02_Value.assign("77.70");
        MQ_PROCESS(c_B02, c_Write, row, 0, 0);
        MQ_PROCESS(c_B02, c_Read, row + 1, 0, 0);
        MQ_PROCESS(c_B02, c_Delete, row + 1, 0, 0);
        MQ_PROCESS(c_B02, c_Read, row, 0, 0);
        MQ_PROCESS(c_B02, c_Delete, row, 0, 0);
      });
    }
  }

  // The end of year of the first company into a next year that has no
  // files yet, of the same company again (its year already closed), of a
  // group (refused), and of the last company into the next year the first
  // one left, its accounts and entries varied first (varyAccounts) so that
  // builds next to each other leave different balances, indicators and
  // units behind.
  void endOfYearRequests(const std::vector<int64_t>& companies,
                         const std::vector<int64_t>& groups) {
    struct Case {
      std::string what;
      int64_t number;
      bool vary;
    };
    std::vector<Case> cases = {{"end of year", companies.front(), false},
                               {"end of year of a closed year", companies.front(), false}};
    if (!groups.empty()) cases.push_back({"end of year of a group", groups.front(), false});
    // The last other company that has a capital account to take the
    // opening entries.
    for (auto c = companies.rbegin(); c != companies.rend() && *c != companies.front(); ++c) {
      const std::vector<Account> accounts = accountsOf(*c);
      if (std::any_of(accounts.begin(), accounts.end(),
                      [](const Account& a) { return a.type == "CA"; })) {
        cases.push_back({"end of year beside a closed company", *c, true});
        break;
      }
    }
    for (const Case& c : cases) {
      same(c.what, leavesAfter(TableNo::endOfYear, RequestCode::endOfYear), [&] {
        mq_findCompany(c.number);
        if (c.vary) varyAccounts(c.number);
        if (state().A01_ParameterNo.value() == 2) MQ_PROCESS(c_B01, c_Start, 1, 0, 1);
        MQ_PROCESS(c_B07, c_EOY, 0, 0, 0);
      });
    }
  }

  // Every other balance-sheet account of `company` changes its side, the
  // entries of two in three are of no value (they balance at nothing, but
  // have lines), each entry of the company counts units of its own, and no
  // entry is an opening entry (so that every build writes an opening line).
  static void varyAccounts(int64_t company) {
    CoreState& s = state();
    std::vector<int64_t> valueless;
    int64_t n = 0;
    for (int64_t row = 1; row <= s.B01_Table.ubound(); ++row) {
      s.B01_Table.rget(row);
      if (s.B01_Company.value() != company || s.B01_AcctNo.value() >= kLastBalanceSheetAccount ||
          !isOneOf(s.B01_Flag1.view(), kOpeningBalanceTypes)) {
        continue;
      }
      if (n % 3 != 0) valueless.push_back(s.B01_AcctNo.value());
      if (n++ % 2 == 0) {
        s.B01_BalanceIndicator.assign(s.B01_BalanceIndicator.view() == kDebit ? kCredit : kDebit);
        s.B01_Table.rput(row);
      }
    }
    auto isValueless = [&](const mq::Number& acct) {
      return std::find(valueless.begin(), valueless.end(), acct.value()) != valueless.end();
    };
    for (int64_t row = 1; row <= s.B02_Table.ubound(); ++row) {
      s.B02_Table.rget(row);
      if (s.B02_Company.value() != company) continue;
      s.B02_NoOfUnits.setValue(row % 1000 + 1);
      if (isValueless(s.B02_DRAcctNo) || isValueless(s.B02_CRAcctNo)) s.B02_Value.setValue(0);
      if (s.B02_Description.trimmed() == "Opening Balance") s.B02_Description.assign("Brought in");
      s.B02_Table.rput(row);
    }
  }

  void groupRequests(int64_t group) {
    const std::string g = "group " + std::to_string(group) + ": ";
    same(g + "choose", chosenGroup(), [&] { choose(group); });
    std::vector<int64_t> members;
    for (const mq::Number* m : state().A01_Members) {
      if (m->value() != 0) members.push_back(m->value());
    }
    if (!members.empty()) {
      for (int64_t acct : sampleAccounts(members.front(), full_ ? 4 : 6)) {
        same(g + "enquiry of " + std::to_string(acct), enquired(), [&] {
          choose(group);
          enquire(acct, true, "2024/07/01", "2025/06/30");
        });
      }
    }
    for (int64_t report : {1, 3}) {
      same(g + "statement " + std::to_string(report), printed(), [&] {
        choose(group);
        statement(report, "C");
      });
    }
  }

  bool full_;
  coretest::TwoRuns runs_;
};

// Copies the data files of `from` into the working directory.
void copyYear(const std::string& from) {
  for (const char* file : {"A01_2025.CSV", "B01_2025.CSV", "B02_2025.CSV"}) {
    const fs::path path = fs::path(from) / file;
    if (fs::exists(path)) fs::copy_file(path, file);
  }
}

TEST(Accelerators, OverTheFullYear) {
  coretest::WorkDir dir;
  std::string error;
  ASSERT_TRUE(mq::bench::writeFullYear(dir.path(), mq::bench::kBenchYear, error)) << error;
  mq::resetRuntimeItems();
  mq::core::resetState();
  AcceleratorsLeaveWhatThePlainPathsLeave(true).run();
}

TEST(Accelerators, OverTheSampleYear) {
  coretest::WorkDir dir;
  copyYear(std::string(GL_EXAMPLES_DIR) + "/2025");
  AcceleratorsLeaveWhatThePlainPathsLeave(false).run();
}

class AcceleratorsOverAFixtureYear : public ::testing::TestWithParam<const char*> {};

TEST_P(AcceleratorsOverAFixtureYear, LeaveWhatThePlainPathsLeave) {
  coretest::FixtureDir dir(GetParam());
  AcceleratorsLeaveWhatThePlainPathsLeave(false).run();
}

// Each accelerator alone against its plain way, the others on in both runs,
// over the sample year and every fixture year: where the runs part, the
// test's name says which accelerator it is.
using OneOff = std::tuple<coretest::Accelerator, const char*>;
class OneAcceleratorOverAYear : public ::testing::TestWithParam<OneOff> {};

TEST_P(OneAcceleratorOverAYear, LeavesWhatItsPlainWayLeaves) {
  const auto [accelerator, year] = GetParam();
  SCOPED_TRACE(std::string(coretest::nameOf(accelerator)) + " off alone, over the year " + year);
  if (std::string_view(year) == "sample") {
    coretest::WorkDir dir;
    copyYear(std::string(GL_EXAMPLES_DIR) + "/2025");
    AcceleratorsLeaveWhatThePlainPathsLeave(false, {accelerator}).run();
  } else {
    coretest::FixtureDir dir(year);
    AcceleratorsLeaveWhatThePlainPathsLeave(false, {accelerator}).run();
  }
}

INSTANTIATE_TEST_SUITE_P(Alone, OneAcceleratorOverAYear,
                         ::testing::Combine(::testing::ValuesIn(coretest::kAccelerators),
                                            ::testing::Values("sample", "core", "eoy", "maint",
                                                              "reports", "stmts")),
                         [](const ::testing::TestParamInfo<OneOff>& info) {
                           return std::string(coretest::nameOf(std::get<0>(info.param))) + "_" +
                                  std::get<1>(info.param);
                         });

// Years in which a statement's balances have an edge of their own: a group
// that names a member twice (the member's entries count twice), and journal
// rows whose company or account does not stand as plain digits (they count
// by the values a read gives them). Each statement runs on the company and
// on the group, the company's with its postings; so do the enquiries of the
// group's busiest accounts.
struct StatementYear {
  const char* name;
  std::string (*parameters)(std::string text);
  void (*journal)();
};

const StatementYear kStatementYears[] = {
    {"a group that names a member twice",
     [](std::string text) {
       const std::string group = "\"Brantwick Group               \"";
       const size_t at = text.find(group);
       // The group's members 02 and 03, then 02 again in its third place.
       const size_t third = text.find("02,03,00", at);
       if (at != std::string::npos && third != std::string::npos)
         text.replace(third, 8, "02,03,02");
       return text;
     },
     nullptr},
    {"a journal row whose keys do not read as numbers", nullptr,
     [] {
       mq::Table& journal = state().B02_Table;
       // The first entry's company " 2" for "02": it still reads as 2.
       std::string image(journal.rowImage(1));
       image[0] = ' ';
       journal.putImage(1, image);
     }},
    {"a journal row whose debit account does not read as plain digits", nullptr,
     [] {
       mq::Table& journal = state().B02_Table;
       const size_t debit = state().B02_Record.column(4);
       // The first entry's debit account "11 00" for "11000": it reads as
       // 1100, and every walk reads the row.
       std::string image(journal.rowImage(1));
       image[debit + 2] = ' ';
       journal.putImage(1, image);
     }},
};

void statementsOverYearsWithEdgesOfTheirOwn(const std::vector<coretest::Accelerator>& off) {
  for (const StatementYear& y : kStatementYears) {
    coretest::FixtureDir dir("stmts");
    if (y.parameters != nullptr) {
      const std::string written = coretest::readFile("A01_2025.CSV");
      const std::string changed = y.parameters(written);
      ASSERT_NE(changed, written) << y.name;
      coretest::writeFile("A01_2025.CSV", changed);
    }
    mq::resetRuntimeItems();
    mq::core::resetState();
    MQ_PROCESS(0, c_Initial, 2025, 0, 0);
    ASSERT_TRUE(state().yearLoaded) << y.name;
    coretest::TwoRuns runs(off);
    for (int64_t number : {2, 10}) {
      for (int64_t report : {1, 2, 3}) {
        const std::string what = std::string(y.name) + ": statement " + std::to_string(report) +
                                 " of " + std::to_string(number);
        EXPECT_EQ(runs.step(printed(),
                            [&] {
                              choose(number);
                              if (y.journal != nullptr) y.journal();
                              statement(report, number == 2 ? "S" : "C");
                            }),
                  "")
            << what;
      }
    }
    for (int64_t acct : sampleAccounts(2, 2)) {
      EXPECT_EQ(runs.step(enquired(),
                          [&] {
                            choose(10);
                            if (y.journal != nullptr) y.journal();
                            enquire(acct, true, "2024/07/01", "2025/06/30");
                          }),
                "")
          << y.name << ": enquiry of group 10, account " << acct;
    }
    EXPECT_EQ(runs.finish(), "") << y.name;
  }
}

TEST(Accelerators, StatementsOverYearsWithEdgesOfTheirOwn) {
  statementsOverYearsWithEdgesOfTheirOwn(coretest::everyAccelerator());
}

class OneAcceleratorOverStatementYears : public ::testing::TestWithParam<coretest::Accelerator> {};

TEST_P(OneAcceleratorOverStatementYears, LeavesWhatItsPlainWayLeaves) {
  statementsOverYearsWithEdgesOfTheirOwn({GetParam()});
}

INSTANTIATE_TEST_SUITE_P(Alone, OneAcceleratorOverStatementYears,
                         ::testing::ValuesIn(coretest::kAccelerators),
                         [](const ::testing::TestParamInfo<coretest::Accelerator>& info) {
                           return std::string(coretest::nameOf(info.param));
                         });

INSTANTIATE_TEST_SUITE_P(Years, AcceleratorsOverAFixtureYear,
                         ::testing::Values("core", "eoy", "maint", "reports", "stmts"));

}  // namespace
