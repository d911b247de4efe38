// The byte order of lines that next year's chart and journal are kept in,
// and a staged file sorted by the sort program or, where that fails, by the
// run itself.
#include "core/b07/b07_files.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/core/core_test_util.h"

namespace {

using coretest::readFile;
using coretest::WorkDir;
using mq::core::FileGroup;

TEST(EndOfYearFiles, LinesSortIntoAscendingByteOrder) {
  // A line sorts before the longer lines it begins; bytes above 127 sort
  // after every ASCII byte; equal lines stay, each of them.
  EXPECT_EQ(mq::core::sortedLines("02,b\n01,\xc3\xa9\n01,z\n01\n01,z\n01\tx\n"),
            "01\n01\tx\n01,z\n01,z\n01,\xc3\xa9\n02,b\n");
  EXPECT_EQ(mq::core::sortedLines(""), "");
}

TEST(EndOfYearFiles, StagedFileIsSortedByTheSortProgramOrWithoutIt) {
  const mq::core::EndOfYearSettings saved = mq::core::endOfYearSettings();
  for (const char* program : {"/usr/bin/sort", "/nonexistent/sort", "/bin/true", "/bin/false"}) {
    SCOPED_TRACE(program);
    WorkDir dir;
    mq::core::endOfYearSettings().sortProgram = program;
    const std::string lines = "02,b\n01,z\n01,a\n";
    FileGroup group(".");
    std::string error;
    ASSERT_TRUE(group.stage("./B01_2026.CSV", lines, error));
    ASSERT_TRUE(mq::core::sortStaged(group, "./B01_2026.CSV", mq::core::sortedLines(lines), error));
    ASSERT_TRUE(group.replaceAll(error));
    EXPECT_EQ(readFile("B01_2026.CSV"), "01,a\n01,z\n02,b\n");
    EXPECT_EQ(coretest::listDir(), std::vector<std::string>{"B01_2026.CSV"});
  }
  mq::core::endOfYearSettings() = saved;
}

}  // namespace
