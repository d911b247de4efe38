// The report files: the system-parameters, chart of accounts and general
// journal listings, byte for byte against golden files, with their page
// rule, selections and empty selections.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "tests/core/core_test_util.h"

namespace {

using coretest::digits;
using coretest::fileExists;
using coretest::golden;
using coretest::linesOf;
using coretest::loadYearFrom;
using coretest::readFile;
using coretest::WorkDir;
using mq::core::c_A01;
using mq::core::c_B01;
using mq::core::c_B02;
using mq::core::c_Print;
using mq::core::MQ_PROCESS;
using mq::core::state;

constexpr char kFormFeed[] = "\f";

std::string printParameters(int64_t fromKind, int64_t toKind, int64_t fromNo, int64_t toNo) {
  auto& s = state();
  s.n_StartParmNo.setValue(fromKind);
  s.n_EndParmNo.setValue(toKind);
  s.n_StartParm.setValue(fromNo);
  s.n_EndParm.setValue(toNo);
  MQ_PROCESS(c_A01, c_Print, 0, 0, 0);
  return readFile("A01_2025.PRT");
}

std::string printChart(int64_t from, int64_t to) {
  auto& s = state();
  s.n_StartAcctNo.setValue(from);
  s.n_EndAcctNo.setValue(to);
  MQ_PROCESS(c_B01, c_Print, 0, 0, 0);
  return readFile("B01_2025.PRT");
}

std::string printJournal(std::string_view from, std::string_view to,
                         std::string_view reference = "", std::string_view details = "Y") {
  auto& s = state();
  s.w_StartDate.assign(from);
  s.w_EndDate.assign(to);
  s.w_Reference.assign(reference);
  s.w_PrintDetails.assign(details);
  MQ_PROCESS(c_B02, c_Print, 0, 0, 0);
  return readFile("B02_2025.PRT");
}

// Every line of a report is 80 characters but the form-feed lines.
void expectLineShapes(const std::string& report) {
  for (const std::string& line : linesOf(report)) {
    if (line == kFormFeed) continue;
    EXPECT_EQ(line.size(), 80u) << "[" << line << "]";
  }
  if (!report.empty()) {
    EXPECT_EQ(report.back(), '\n');
  }
}

// ---- System parameters ----

TEST(ParameterListing, ListsModulesCompaniesAndGroupsWithPasswordsMasked) {
  WorkDir dir;
  coretest::loadFixture("reports");
  std::string report = printParameters(1, 3, 0, 99);
  EXPECT_EQ(report, golden("reports", "A01_all.PRT", report));
  expectLineShapes(report);
  EXPECT_EQ(mq::returnCode(), 0);
  // Neither the stored form nor any part of it reaches the report.
  EXPECT_EQ(report.find("$y$"), std::string::npos);
}

TEST(ParameterListing, ClearPasswordEnteredSinceTheLoadIsMaskedToo) {
  WorkDir dir;
  coretest::loadFixture("reports");
  auto& s = state();
  // Module row 2 (General Ledger) gets a password through a save over it.
  MQ_PROCESS(c_A01, mq::core::c_Read, 2, 0, 0);
  s.A01_Password.assign("Secret12");
  MQ_PROCESS(c_A01, mq::core::c_Write, 2, 0, 0);
  ASSERT_EQ(mq::returnCode(), 0);
  std::vector<std::string> lines = linesOf(printParameters(1, 1, 2, 2));
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[7].substr(0, 28), std::string(5, ' ') + "01    02 General Ledger");
  EXPECT_EQ(lines[8], std::string(14, ' ') + "Password=********" + std::string(49, ' '));
}

TEST(ParameterListing, SelectionOfNothingLeavesAnEmptyFile) {
  WorkDir dir;
  coretest::loadFixture("reports");
  printParameters(1, 3, 0, 99);
  ASSERT_FALSE(readFile("A01_2025.PRT").empty());
  EXPECT_EQ(printParameters(2, 2, 50, 60), "");
  EXPECT_TRUE(fileExists("A01_2025.PRT"));
}

TEST(ParameterListing, RowsPastTheRowsInUseAreNeverListed) {
  WorkDir dir;
  coretest::loadFixture("reports");
  // Deleting module row 1 leaves its image, kind 99, just past the rows in
  // use; the save before it left a copy of group 5 in the scratch row.
  MQ_PROCESS(c_A01, mq::core::c_Read, 5, 0, 0);
  MQ_PROCESS(c_A01, mq::core::c_Write, 5, 0, 0);
  MQ_PROCESS(c_A01, mq::core::c_Read, 1, 0, 0);
  MQ_PROCESS(c_A01, mq::core::c_Delete, 1, 0, 0);
  ASSERT_EQ(state().A01_Table.ubound(), 4);
  std::string report = printParameters(0, 99, 0, 99);
  EXPECT_EQ(report.find("    99    99"), std::string::npos);
  EXPECT_EQ(report.find("System"), std::string::npos);
  size_t group = report.find("Brantwick Group");
  ASSERT_NE(group, std::string::npos);
  EXPECT_EQ(report.find("Brantwick Group", group + 1), std::string::npos);
  EXPECT_EQ(state().A01_Record_NO.value(), 5);
}

// 49 company rows: 48 fill page 1, whatever their three lines each; the
// 49th starts page 2 with a form-feed line.
TEST(ParameterListing, CountsParametersNotLinesToFortyEightAPage) {
  WorkDir dir;
  std::string a01;
  for (int c = 1; c <= 49; ++c) {
    a01 += coretest::parameterLine(2, c, "Company " + digits(c, 2), "", {c});
  }
  loadYearFrom(a01, "", "");
  std::string report = printParameters(2, 2, 0, 99);
  EXPECT_EQ(report, golden("reports", "A01_pages.PRT", report));
  std::vector<std::string> lines = linesOf(report);
  ASSERT_EQ(lines.size(), 7u + 48 * 3 + 7 + 3);
  EXPECT_EQ(lines[151], kFormFeed);
  EXPECT_EQ(lines[153].substr(71), "PAGE 0002");
  EXPECT_EQ(lines[159].substr(0, 24), "     02    49 Company 49");
}

// A print file that cannot be written is refused with 5 and a message that
// names it; the program goes on and the data files stay as they were. (The
// faults of the disk and of permissions are in report_faults_test.)
TEST(ParameterListing, PrintFileThatCannotBeWrittenAnswersFiveAndTheProgramGoesOn) {
  WorkDir dir;
  coretest::loadFixture("reports");
  ASSERT_EQ(mkdir("A01_2025.PRT", 0755), 0);
  const std::string before = readFile("A01_2025.CSV");
  testing::internal::CaptureStdout();
  printParameters(1, 3, 0, 99);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "The report was not written: cannot write ./A01_2025.PRT: it is not a regular file; "
            "./A01_2025.PRT is as it was\n");
  EXPECT_EQ(mq::returnCode(), 5);
  EXPECT_EQ(readFile("A01_2025.CSV"), before);
  rmdir("A01_2025.PRT");
  const std::string report = printParameters(1, 3, 0, 99);
  EXPECT_EQ(mq::returnCode(), 0);
  EXPECT_EQ(report, golden("reports", "A01_all.PRT", report));
}

// ---- Chart of accounts ----

TEST(ChartListing, CompanyAccountsInRangeOneLineEach) {
  WorkDir dir;
  coretest::loadFixture("reports");
  coretest::chooseCompany(1);
  std::string report = printChart(0, 99999);
  EXPECT_EQ(report, golden("reports", "B01_company.PRT", report));
  expectLineShapes(report);
  EXPECT_EQ(mq::returnCode(), 0);
}

TEST(ChartListing, GroupMergesItsCompaniesInAccountOrder) {
  WorkDir dir;
  coretest::loadFixture("reports");
  coretest::chooseCompany(5);
  std::string report = printChart(10000, 39999);
  EXPECT_EQ(report, golden("reports", "B01_group.PRT", report));
}

TEST(ChartListing, RangeWithoutAccountsLeavesAnEmptyFile) {
  WorkDir dir;
  coretest::loadFixture("reports");
  coretest::chooseCompany(1);
  EXPECT_EQ(printChart(60000, 99999), "");
  EXPECT_TRUE(fileExists("B01_2025.PRT"));
}

TEST(ChartListing, FortyEightAccountsFillAPage) {
  WorkDir dir;
  std::string b01;
  for (int a = 1; a <= 49; ++a) {
    b01 += coretest::chartLine(1, 10000 + a * 10, "Account " + digits(a, 2), "A ");
  }
  loadYearFrom(coretest::parameterLine(2, 1, "Only Company", "", {1}), b01, "");
  coretest::chooseCompany(1);
  std::string report = printChart(0, 99999);
  EXPECT_EQ(report, golden("reports", "B01_pages.PRT", report));
  std::vector<std::string> lines = linesOf(report);
  ASSERT_EQ(lines.size(), 55u + 7 + 1);
  EXPECT_EQ(lines[55], kFormFeed);
  EXPECT_EQ(lines[57].substr(71), "PAGE 0002");
  EXPECT_EQ(lines[62].substr(0, 9), "01  10490");
}

// Only a group that lists a company twice can have more accounts in range
// than the index holds: the listing then answers 1 and prints nothing.
TEST(ChartListing, IndexTooSmallForTheGroupAnswersOneAndKeepsThePrintFile) {
  WorkDir dir;
  std::string b01;
  for (int a = 0; a < 513; ++a) b01 += coretest::chartLine(1, 10000 + a, "Account", "A ");
  loadYearFrom(coretest::parameterLine(2, 1, "Only Company", "", {1}) +
                   coretest::parameterLine(3, 7, "Twice", "", {1, 1}),
               b01, "");
  coretest::chooseCompany(1);
  const std::string before = printChart(10000, 10000);
  ASSERT_NE(before, "");
  coretest::chooseCompany(7);
  testing::internal::CaptureStdout();
  const std::string after = printChart(0, 99999);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "B01_AltIdx_Table size has been exceeded\n");
  EXPECT_EQ(mq::returnCode(), 1);
  EXPECT_EQ(after, before);
  // 512 accounts listed twice fill the index exactly.
  const std::string full = printChart(10000, 10511);
  EXPECT_EQ(mq::returnCode(), 0);
  EXPECT_EQ(linesOf(full).size(), 1024u + 22 * 7);
}

// ---- General journal ----

TEST(JournalListing, FullFormOverTheYear) {
  WorkDir dir;
  coretest::loadFixture("reports");
  coretest::chooseCompany(1);
  std::string report = printJournal("2024/07/01", "2025/06/30");
  EXPECT_EQ(report, golden("reports", "B02_full.PRT", report));
  expectLineShapes(report);
  // The walk ran out of the company's entries.
  EXPECT_EQ(mq::returnCode(), 10);
}

TEST(JournalListing, ShortFormOverADateRange) {
  WorkDir dir;
  coretest::loadFixture("reports");
  coretest::chooseCompany(2);
  std::string report = printJournal("2024/09/01", "2025/04/01", "", "N");
  EXPECT_EQ(report, golden("reports", "B02_short.PRT", report));
  expectLineShapes(report);
}

TEST(JournalListing, EndsAtTheFirstEntryAfterTheRange) {
  WorkDir dir;
  coretest::loadFixture("reports");
  coretest::chooseCompany(1);
  std::string report = printJournal("2024/08/15", "2024/09/10", "", "N");
  EXPECT_EQ(mq::returnCode(), 0);
  std::vector<std::string> lines = linesOf(report);
  ASSERT_EQ(lines.size(), 7u + 3 * 4);
  EXPECT_EQ(lines[7].substr(0, 21), "2024/08/15 Invoice 17");
  EXPECT_EQ(lines[11].substr(0, 26), "2024/08/15 GST-:Invoice 17");
  EXPECT_EQ(lines[15].substr(0, 29), "2024/09/10 Receipt Smith & Co");
}

TEST(JournalListing, ReferenceSelectsExactlyAndCaseMatters) {
  struct Case {
    const char* reference;
    size_t entries;
  };
  const Case cases[] = {{"JNL-0002", 2}, {"jnl-0002", 0}, {"JNL-000", 0}, {"", 6}};
  for (const Case& c : cases) {
    WorkDir dir;
    coretest::loadFixture("reports");
    coretest::chooseCompany(1);
    std::string report = printJournal("2024/07/01", "2025/06/30", c.reference, "N");
    size_t lines = linesOf(report).size();
    // A listed entry of the short form takes at most four lines here.
    size_t listed = 0;
    for (const std::string& line : linesOf(report)) {
      if (line.size() == 80 && line[4] == '/' && line[7] == '/') ++listed;
    }
    EXPECT_EQ(listed, c.entries) << c.reference;
    if (c.entries == 0) {
      EXPECT_EQ(lines, 0u) << c.reference;
    }
  }
}

TEST(JournalListing, CompanyWithoutEntriesInTheRangeGetsAnEmptyFile) {
  WorkDir dir;
  coretest::loadFixture("reports");
  coretest::chooseCompany(1);
  EXPECT_EQ(printJournal("2023/07/01", "2024/06/30"), "");
  EXPECT_EQ(mq::returnCode(), 0);
  WorkDir empty;
  loadYearFrom(coretest::parameterLine(2, 1, "Only Company", "", {1}), "", "");
  coretest::chooseCompany(1);
  EXPECT_EQ(printJournal("2024/07/01", "2025/06/30"), "");
  EXPECT_EQ(mq::returnCode(), 10);
}

TEST(JournalListing, NewPageOnlyBeforeAnEntryOnceTheCounterReachesFiftyFive) {
  WorkDir dir;
  std::string b01 = coretest::chartLine(1, 10000, "Cash at Bank", "A ") +
                    coretest::chartLine(1, 40000, "Sales", "A ", 0, "CR");
  std::string b02;
  for (int d = 1; d <= 9; ++d) {
    b02 += coretest::journalLine(1, "2024/08/" + digits(d, 2), "09:00:00", 10000, 40000,
                                 "Sale " + std::to_string(d), std::to_string(d) + "0.00");
  }
  loadYearFrom(coretest::parameterLine(2, 1, "Only Company", "", {1}), b01, b02);
  coretest::chooseCompany(1);
  std::string report = printJournal("2024/07/01", "2025/06/30");
  EXPECT_EQ(report, golden("reports", "B02_pages.PRT", report));
  std::vector<std::string> lines = linesOf(report);
  // Six entries of eight lines follow the first heading, 55 lines in all;
  // the seventh entry's main line brings the counter to 55 and page 2.
  ASSERT_EQ(lines.size(), 7u + 6 * 8 + 7 + 3 * 8);
  EXPECT_EQ(lines[55], kFormFeed);
  EXPECT_EQ(lines[57].substr(71), "PAGE 0002");
  EXPECT_EQ(lines[62].substr(0, 17), "2024/08/07 Sale 7");
}

}  // namespace
