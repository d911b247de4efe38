// The report writer shared by the listings: fixed 80-column lines, the page
// heading of a listing and of a financial statement, and a listing that is
// abandoned part way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/report.h"
#include "core/state.h"
#include "tests/core/core_test_util.h"

namespace {

using coretest::linesOf;
using coretest::readFile;
using coretest::WorkDir;
using mq::core::state;

TEST(ReportWriter, LinesAreEightyColumnsAndFieldsStopAtTheLastColumn) {
  WorkDir dir;
  coretest::loadFixture("reports");
  auto& s = state();
  mq::core::openListing(s.B04_PRINT);
  mq::core::clearLine();
  mq::core::putText(1, "first");
  mq::core::putText(3, "XY");  // a later field overwrites an earlier one
  // Only columns 76 to 80 remain, so "abcde" is written and the rest is dropped.
  mq::core::putText(76, "abcdefghij");
  // Column 81 is past the line, so nothing is written.
  mq::core::putText(81, "never");
  mq::core::writeLine();
  mq::core::writeBlankLine();
  mq::core::closeListing();
  // "first" fills columns 1-5, then "XY" replaces columns 3-4. Columns 6-75 stay blank, which
  // gives 70 spaces.
  EXPECT_EQ(readFile("B04_2025.PRT"),
            "fiXYt" + std::string(70, ' ') + "abcde\n" + std::string(80, ' ') + "\n");
}

TEST(ReportWriter, StatementHeadingIsThreeLinesWithoutAFormFeed) {
  WorkDir dir;
  coretest::loadFixture("reports");
  coretest::chooseCompany(1);
  auto& s = state();
  const mq::core::PageHeading heading{.title = {{1, "[B0400001-P/L]"}},
                                      .numberColumn = 16,
                                      .nameColumn = 19,
                                      .columns = {},
                                      .underlines = {},
                                      .statement = true};
  mq::core::openListing(s.B04_PRINT);
  EXPECT_TRUE(mq::core::pageHeading(heading));
  // The heading leaves the line counter at its own three lines.
  EXPECT_EQ(s.n_LineCtr.value(), 3);
  // Below 55 the heading writes nothing.
  EXPECT_FALSE(mq::core::pageHeading(heading));
  mq::core::closeListing();
  std::vector<std::string> lines = linesOf(readFile("B04_2025.PRT"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::string(80, '-'));
  // Title at column 1, number at 16 and name at 19 make 36 characters. With 35 blanks, "PAGE 0001"
  // ends exactly at column 80.
  EXPECT_EQ(lines[1], "[B0400001-P/L] 01 Brantwick Holdings" + std::string(35, ' ') + "PAGE 0001");
  EXPECT_EQ(lines[2], std::string(80, '-'));
}

TEST(ReportWriter, AbandonedListingLeavesThePrintFileAsItWas) {
  WorkDir dir;
  coretest::loadFixture("reports");
  auto& s = state();
  coretest::writeFile("B04_2025.PRT", "earlier report\n");
  mq::core::openListing(s.B04_PRINT);
  mq::core::writeBlankLine();
  // Although a line was already written, abandoning leaves the earlier file untouched.
  mq::core::abandonListing();
  EXPECT_EQ(readFile("B04_2025.PRT"), "earlier report\n");
}

}  // namespace
