// Files replaced together: staged, put in place all or none, and the byte
// order of lines that the year's chart and journal are kept in.
#include "core/b07/b07_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/core/core_test_util.h"

namespace {

using coretest::fileExists;
using coretest::listDir;
using coretest::readFile;
using coretest::WorkDir;
using coretest::writeFile;
using mq::core::FileGroup;

TEST(FileGroup, ReplacesEveryStagedFileAndLeavesNothingBeside) {
  WorkDir dir;
  writeFile("old.CSV", "old\n");
  std::string error;
  {
    FileGroup group;
    ASSERT_TRUE(group.stage("./old.CSV", "new\n", error));
    ASSERT_TRUE(group.stage("./fresh.CSV", "fresh\n", error));
    // Staged only: nothing is in place yet.
    EXPECT_EQ(readFile("old.CSV"), "old\n");
    EXPECT_FALSE(fileExists("fresh.CSV"));
    ASSERT_TRUE(group.replaceAll(error)) << error;
  }
  EXPECT_EQ(readFile("old.CSV"), "new\n");
  EXPECT_EQ(readFile("fresh.CSV"), "fresh\n");
  EXPECT_EQ(listDir(), (std::vector<std::string>{"fresh.CSV", "old.CSV"}));
}

TEST(FileGroup, AbandonedGroupLeavesEveryFileAsItWas) {
  WorkDir dir;
  writeFile("old.CSV", "old\n");
  {
    FileGroup group;
    std::string error;
    ASSERT_TRUE(group.stage("./old.CSV", "new\n", error));
    ASSERT_TRUE(group.stage("./fresh.CSV", "fresh\n", error));
  }
  EXPECT_EQ(listDir(), (std::vector<std::string>{"old.CSV"}));
  EXPECT_EQ(readFile("old.CSV"), "old\n");
}

TEST(FileGroup, FileThatCannotBePutInPlaceTakesBackTheOnesBeforeIt) {
  WorkDir dir;
  writeFile("first.CSV", "first\n");
  writeFile("last.CSV", "last\n");
  // The last file's earlier content cannot be kept aside: a directory
  // holds the name for it.
  ASSERT_EQ(::mkdir("last.CSV.old", 0755), 0);
  writeFile("last.CSV.old/x", "");
  FileGroup group;
  std::string error;
  ASSERT_TRUE(group.stage("./first.CSV", "first new\n", error));
  ASSERT_TRUE(group.stage("./second.CSV", "second new\n", error));
  ASSERT_TRUE(group.stage("./last.CSV", "last new\n", error));
  EXPECT_FALSE(group.replaceAll(error));
  EXPECT_EQ(error, "./last.CSV: File exists");
  EXPECT_EQ(readFile("first.CSV"), "first\n");
  EXPECT_EQ(readFile("last.CSV"), "last\n");
  EXPECT_EQ(listDir(), (std::vector<std::string>{"first.CSV", "last.CSV", "last.CSV.old"}));
}

TEST(FileGroup, LinesSortIntoAscendingByteOrder) {
  // A line sorts before the longer lines it begins; bytes above 127 sort
  // after every ASCII byte; equal lines stay, each of them.
  EXPECT_EQ(mq::core::sortedLines("02,b\n01,\xc3\xa9\n01,z\n01\n01,z\n01\tx\n"),
            "01\n01\tx\n01,z\n01,z\n01,\xc3\xa9\n02,b\n");
  EXPECT_EQ(mq::core::sortedLines(""), "");
}

TEST(FileGroup, StagedFileIsSortedByTheSortProgramOrWithoutIt) {
  const mq::core::EndOfYearSettings saved = mq::core::endOfYearSettings();
  for (const char* program : {"/usr/bin/sort", "/nonexistent/sort", "/bin/true", "/bin/false"}) {
    SCOPED_TRACE(program);
    WorkDir dir;
    mq::core::endOfYearSettings().sortProgram = program;
    const std::string lines = "02,b\n01,z\n01,a\n";
    FileGroup group;
    std::string error;
    ASSERT_TRUE(group.stage("./B01_2026.CSV", lines, error));
    ASSERT_TRUE(group.sortStaged("./B01_2026.CSV", mq::core::sortedLines(lines), error));
    ASSERT_TRUE(group.replaceAll(error));
    EXPECT_EQ(readFile("B01_2026.CSV"), "01,a\n01,z\n02,b\n");
  }
  mq::core::endOfYearSettings() = saved;
}

TEST(FileGroup, MissingFileReadsEmptyAndIsNotCreated) {
  WorkDir dir;
  std::string content = "stale";
  std::string error;
  EXPECT_TRUE(mq::core::readWholeFile("./missing.CSV", content, error));
  EXPECT_EQ(content, "");
  EXPECT_FALSE(fileExists("missing.CSV"));
  ASSERT_EQ(::mkdir("folder.CSV", 0755), 0);
  EXPECT_FALSE(mq::core::readWholeFile("./folder.CSV", content, error));
  EXPECT_EQ(error, "./folder.CSV: Is a directory");
}

}  // namespace
