// Load and commit of the year's data files: names, exact lines, limits,
// passwords, malformed lines, line ends and atomic replacement.
#include "core/yearfiles.h"

#include <crypt.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "runtime/common/picture.h"
#include "tests/core/core_test_util.h"

namespace {

using coretest::chartLine;
using coretest::commitYear;
using coretest::fileExists;
using coretest::fixture;
using coretest::journalLine;
using coretest::loadYear;
using coretest::parameterLine;
using coretest::parameterLineEarlier;
using coretest::readFile;
using coretest::WorkDir;
using coretest::writeFile;
using mq::core::state;

void putFixtureYear() {
  for (const char* name : {"A01_2025.CSV", "B01_2025.CSV", "B02_2025.CSV"}) {
    writeFile(name, fixture(name));
  }
}

std::string repeatLines(const std::string& line, int n) {
  std::string all;
  for (int i = 0; i < n; ++i) all += line;
  return all;
}

bool storedFormOf(const std::string& stored, const std::string& password) {
  auto data = std::make_unique<crypt_data>();
  const char* hash = crypt_rn(password.c_str(), stored.c_str(), data.get(), sizeof(crypt_data));
  return hash != nullptr && stored == hash;
}

TEST(YearFileNames, TheYearStandsInEveryDataAndPrintFileName) {
  WorkDir dir;
  putFixtureYear();
  ASSERT_EQ(loadYear(2025), 0);
  EXPECT_EQ(state().B01_Table.ubound(), 10);
  // Another year loads in its place: its own files, its own rows.
  struct Case {
    int64_t year;
    const char* digits;
  } cases[] = {{987, "0987"}, {2025, "2025"}, {2026, "2026"}};
  for (const Case& c : cases) {
    ASSERT_EQ(loadYear(c.year), 0);
    auto& s = state();
    std::string y = c.digits;
    EXPECT_EQ(s.A01_FILE.path(), "./A01_" + y + ".CSV");
    EXPECT_EQ(s.B01_FILE.path(), "./B01_" + y + ".CSV");
    EXPECT_EQ(s.B02_FILE.path(), "./B02_" + y + ".CSV");
    EXPECT_EQ(s.A01_PRINT.path(), "./A01_" + y + ".PRT");
    EXPECT_EQ(s.B03_PRINT.path(), "./B03_" + y + ".PRT");
    EXPECT_EQ(s.B04_PRINT.path(), "./B04_" + y + ".PRT");
    EXPECT_EQ(s.w_finYear.view(), y);
    EXPECT_EQ(s.n_finYear.value(), c.year);
    // The next year's files are named by the end of year, not here.
    EXPECT_EQ(s.A01_EOY.path(), "./A01_9999.CSV");
    // A missing data file is created empty and loads as an empty table.
    EXPECT_TRUE(fileExists("./B02_" + y + ".CSV"));
    EXPECT_EQ(s.B02_Table.ubound(), c.year == 2025 ? 5 : 0);
  }
}

TEST(YearFileLines, ChartLineIsTheSeventySevenCharacterLine) {
  WorkDir dir;
  ASSERT_EQ(loadYear(2025), 0);
  auto& s = state();
  s.B01_Company.setValue(2);
  s.B01_AcctNo.setValue(10000);
  s.B01_Description.assign("Cash at Bank");
  s.B01_Flag1.assign("A ");
  s.B01_BalanceIndicator.assign("DR");
  ASSERT_TRUE(mq::core::buildYearLine(mq::core::YearFile::B01, s.B01_FILE));
  EXPECT_EQ(
      mq::w_RecordBuffer.view(),
      "02,10000,\"Cash at Bank                  \",\"A \",1,1,1,\"DR\",00000,000,0000.0000\n");
}

TEST(YearFileLines, LoadCommitLoadKeepsEveryByte) {
  WorkDir dir;
  putFixtureYear();
  ASSERT_EQ(loadYear(2025), 0);
  auto& s = state();
  EXPECT_EQ(s.A01_Table.ubound(), 5);
  EXPECT_EQ(s.B01_Table.ubound(), 10);
  EXPECT_EQ(s.B02_Table.ubound(), 5);
  commitYear();
  for (const char* name : {"A01_2025.CSV", "B01_2025.CSV", "B02_2025.CSV"}) {
    EXPECT_EQ(readFile(name), fixture(name)) << name;
  }
  ASSERT_EQ(loadYear(2025), 0);
  commitYear();
  for (const char* name : {"A01_2025.CSV", "B01_2025.CSV", "B02_2025.CSV"}) {
    EXPECT_EQ(readFile(name), fixture(name)) << name;
  }
  // No temporary file stays behind.
  EXPECT_THAT(coretest::listDir(),
              testing::ElementsAre("A01_2025.CSV", "B01_2025.CSV", "B02_2025.CSV"));
}

TEST(YearFileLines, FieldsReadBackAsWritten) {
  WorkDir dir;
  putFixtureYear();
  ASSERT_EQ(loadYear(2025), 0);
  auto& s = state();
  // A description holding a comma and double quotes is read by its width.
  s.B01_Table.rget(3);
  EXPECT_EQ(s.B01_Description.trimmed(), "Smith, \"Jones\" & Co");
  EXPECT_EQ(s.B01_CntlAcctNo.value(), 12000);
  s.A01_Table.rget(3);
  EXPECT_EQ(s.A01_Description.trimmed(), "Brantwick Holdings");
  EXPECT_EQ(s.A01_GSTAccount.value(), 20500);
  EXPECT_EQ(mq::formatNumber(s.A01_UnitPrice), "0012.5000");
  EXPECT_EQ(s.A01_Company01.value(), 2);
  EXPECT_EQ(s.A01_LastReference.trimmed(), "JNL-0042");
  s.B02_Table.rget(4);
  EXPECT_EQ(mq::formatNumber(s.B02_Value), "     12.50");
  EXPECT_EQ(s.B02_NoOfUnits.value(), 40);
  EXPECT_EQ(s.B02_INVAcctNo.value(), 50000);
  EXPECT_EQ(s.B02_SReference.trimmed(), "PO-77");
  // The load does not clear the records: each holds its file's last line.
  mq::core::resetState();
  loadYear(2025);
  EXPECT_EQ(s.B01_Description.trimmed(), "Fees Received");
  EXPECT_EQ(s.B02_Description.trimmed(), "Consulting");
  EXPECT_EQ(s.A01_Parameter.value(), 7);
  EXPECT_EQ(s.w_Underlines.view(), std::string(80, '-'));
}

TEST(YearFileLines, TextsBeginningWithQuotesOrCommasSurvive) {
  WorkDir dir;
  putFixtureYear();
  ASSERT_EQ(loadYear(2025), 0);
  auto& s = state();
  const char* texts[] = {"\"Quoted\" at the start", ",comma first", "\",\",\",\"", "ends with \""};
  for (int64_t row = 1; row <= 4; ++row) {
    s.B02_Table.rget(row);
    s.B02_Description.assign(texts[row - 1]);
    s.B02_Table.rput(row);
  }
  commitYear();
  std::string committed = readFile("B02_2025.CSV");
  ASSERT_EQ(loadYear(2025), 0);
  for (int64_t row = 1; row <= 4; ++row) {
    s.B02_Table.rget(row);
    EXPECT_EQ(s.B02_Description.trimmed(), texts[row - 1]);
    EXPECT_EQ(s.B02_Reference.trimmed(), row <= 3 ? (row == 1 ? "JNL-0001" : "JNL-0002") : "");
  }
  commitYear();
  EXPECT_EQ(readFile("B02_2025.CSV"), committed);
}

TEST(YearFileLines, CommitLeavesRecordsOnTheLastRows) {
  WorkDir dir;
  putFixtureYear();
  ASSERT_EQ(loadYear(2025), 0);
  auto& s = state();
  s.B01_Record_NO.setValue(2);
  commitYear();
  EXPECT_EQ(s.B01_Record_NO.value(), 11);
  EXPECT_EQ(s.B01_Description.trimmed(), "Fees Received");
  EXPECT_EQ(s.A01_Record_NO.value(), 6);
  EXPECT_EQ(s.B02_Record_NO.value(), 6);
}

TEST(YearFileLines, EmptyYearCommitsThreeEmptyFiles) {
  WorkDir dir;
  ASSERT_EQ(loadYear(2025), 0);
  commitYear();
  for (const char* name : {"A01_2025.CSV", "B01_2025.CSV", "B02_2025.CSV"}) {
    EXPECT_TRUE(fileExists(name));
    EXPECT_EQ(readFile(name), "") << name;
  }
  ASSERT_EQ(loadYear(2025), 0);
  EXPECT_EQ(state().A01_Table.ubound(), 0);
  EXPECT_EQ(state().B01_Table.ubound(), 0);
  EXPECT_EQ(state().B02_Table.ubound(), 0);
}

TEST(YearFileLimits, EachFileTakesOneRowLessThanItsTable) {
  struct Case {
    const char* name;
    std::string line;
    int fits;
    int64_t code;
  } cases[] = {
      {"A01_2025.CSV", parameterLine(2, 5, "Company"), 98, 1},
      {"B01_2025.CSV", chartLine(2, 10000, "Cash", "A "), 1023, 2},
      {"B02_2025.CSV", journalLine(2, "2024/07/01", "09:00:00", 10000, 30000, "x", "1.00"), 4095,
       3},
  };
  for (const Case& c : cases) {
    {
      WorkDir dir;
      writeFile(c.name, repeatLines(c.line, c.fits));
      EXPECT_EQ(loadYear(2025), 0) << c.name;
    }
    {
      WorkDir dir;
      writeFile(c.name, repeatLines(c.line, c.fits + 1));
      EXPECT_EQ(loadYear(2025), c.code) << c.name;
      // A year that did not load whole is never written back.
      std::string before = readFile(c.name);
      EXPECT_EQ(commitYear(), mq::core::code::commit::kFailed);
      EXPECT_EQ(readFile(c.name), before);
    }
  }
}

TEST(YearFilePasswords, EarlierFormatPasswordIsWrittenBackStored) {
  WorkDir dir;
  writeFile("A01_2025.CSV", parameterLineEarlier(1, 2, "General Ledger", "Tiger42") +
                                parameterLineEarlier(2, 2, "Company", "", {2}));
  ASSERT_EQ(loadYear(2025), 0);
  auto& s = state();
  s.A01_Table.rget(1);
  EXPECT_EQ(s.A01_Password.view(), "Tiger42 ");
  EXPECT_EQ(s.A01_StoredForm.trimmed(), "");
  commitYear();
  std::string file = readFile("A01_2025.CSV");
  EXPECT_EQ(file.find("Tiger42"), std::string::npos);
  std::string first = file.substr(0, file.find('\n'));
  ASSERT_GT(first.size(), 122u);
  EXPECT_EQ(first.substr(0, 119), parameterLineEarlier(1, 2, "General Ledger").substr(0, 119));
  EXPECT_EQ(first.substr(119, 5), ",\"$y$");
  std::string stored = first.substr(121, first.size() - 122);
  EXPECT_TRUE(storedFormOf(stored, "Tiger42"));
  // A row without a password has a blank stored form.
  EXPECT_EQ(file.substr(file.find('\n') + 1), parameterLine(2, 2, "Company", "", {2}));
  // Loaded again, the row has its stored form and no clear password; the
  // next commit keeps the stored form as it is.
  ASSERT_EQ(loadYear(2025), 0);
  s.A01_Table.rget(1);
  EXPECT_EQ(s.A01_Password.view(), "        ");
  EXPECT_EQ(s.A01_StoredForm.trimmed(), stored);
  commitYear();
  EXPECT_EQ(readFile("A01_2025.CSV"), file);
}

TEST(YearFilePasswords, PasswordEnteredSinceTheLoadGetsANewStoredForm) {
  WorkDir dir;
  putFixtureYear();
  ASSERT_EQ(loadYear(2025), 0);
  auto& s = state();
  s.A01_Table.rget(2);
  s.A01_Password.assign("n3wPass");
  s.A01_Table.rput(2);
  commitYear();
  std::string file = readFile("A01_2025.CSV");
  EXPECT_EQ(file.find("n3wPass"), std::string::npos);
  ASSERT_EQ(loadYear(2025), 0);
  s.A01_Table.rget(2);
  EXPECT_TRUE(storedFormOf(std::string(s.A01_StoredForm.trimmed()), "n3wPass"));
  s.A01_Table.rget(1);
  EXPECT_TRUE(storedFormOf(std::string(s.A01_StoredForm.trimmed()), "system9"));
}

TEST(YearFilePasswords, StoredFormFollowsItsRowThroughASort) {
  WorkDir dir;
  putFixtureYear();
  ASSERT_EQ(loadYear(2025), 0);
  auto& s = state();
  // Move the system row behind the general-ledger row by its key.
  s.A01_Table.rget(1);
  s.A01_Parameter.setValue(9);
  s.A01_Table.rput(1);
  s.A01_Table.sort(1, 4);
  s.A01_Table.rget(2);
  EXPECT_EQ(s.A01_Description.trimmed(), "System");
  EXPECT_TRUE(storedFormOf(std::string(s.A01_StoredForm.trimmed()), "system9"));
}

TEST(YearFilePasswords, KeepStoredFormTakesTheRowsOwn) {
  WorkDir dir;
  putFixtureYear();
  ASSERT_EQ(loadYear(2025), 0);
  auto& s = state();
  s.A01_Table.rget(1);  // the record now carries row 1's stored form
  mq::core::keepStoredForm(2);
  EXPECT_TRUE(storedFormOf(std::string(s.A01_StoredForm.trimmed()), "ledger1"));
  mq::core::keepStoredForm(0);  // a new row starts without one
  EXPECT_EQ(s.A01_StoredForm.trimmed(), "");
}

struct MalformedCase {
  const char* what;
  const char* file;
  std::string content;
  int line;
};

TEST(YearFileMalformed, StopsTheLoadNamingFileAndLineAndWritesNothing) {
  std::string good = chartLine(2, 10000, "Cash", "A ");
  std::string goodParm = parameterLine(2, 2, "Company", "", {2});
  MalformedCase cases[] = {
      {"line too short", "B01_2025.CSV", good + good.substr(0, 60) + "\n", 2},
      {"line too long", "B01_2025.CSV", good.substr(0, 76) + ",9\n", 1},
      {"missing quote", "B01_2025.CSV", "02,10000, Cash" + good.substr(14), 1},
      {"comma out of place", "B01_2025.CSV", "02;" + good.substr(3), 1},
      {"letter in a number", "B01_2025.CSV", good + good + "02,1X000" + good.substr(8), 3},
      {"blank line", "B01_2025.CSV", good + "\n" + good, 2},
      {"decimal point moved", "B01_2025.CSV", good.substr(0, 68) + "00000.000\n", 1},
      {"stored form with a blank", "A01_2025.CSV",
       goodParm + parameterLine(1, 1, "System", "$y$j9T$abc def"), 2},
      {"stored form unquoted", "A01_2025.CSV", goodParm.substr(0, 119) + ",$y$abc\n", 1},
      {"journal date unquoted", "B02_2025.CSV",
       "02, 2024/07/01 ," + journalLine(2, "2024/07/01", "09:00:00", 1, 2, "x", "1.00").substr(16),
       1},
  };
  for (const MalformedCase& c : cases) {
    WorkDir dir;
    writeFile(c.file, c.content);
    testing::internal::CaptureStdout();
    EXPECT_EQ(loadYear(2025), mq::core::code::load::kMalformed) << c.what;
    std::string out = testing::internal::GetCapturedStdout();
    std::string expected = std::string("./") + c.file + " line " + std::to_string(c.line);
    EXPECT_THAT(out, testing::HasSubstr(expected)) << c.what;
    EXPECT_EQ(std::string(mq::core::lastMessage()).find(expected), 0u) << c.what;
    // The malformed file is as it was; a commit is refused.
    EXPECT_EQ(readFile(c.file), c.content) << c.what;
    testing::internal::CaptureStdout();
    EXPECT_EQ(commitYear(), mq::core::code::commit::kFailed) << c.what;
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(readFile(c.file), c.content) << c.what;
  }
}

TEST(YearFileMalformed, AFaultyFileLeavesTheLoadedTablesUntouched) {
  WorkDir dir;
  putFixtureYear();
  ASSERT_EQ(loadYear(2025), 0);
  writeFile("B02_2026.CSV", "garbage\n");
  testing::internal::CaptureStdout();
  EXPECT_EQ(loadYear(2026), mq::core::code::load::kMalformed);
  testing::internal::GetCapturedStdout();
  // The system-parameter and chart files of 2026 were read but nothing of
  // them reached the tables.
  EXPECT_EQ(state().B01_Table.ubound(), 10);
  EXPECT_EQ(state().A01_Table.ubound(), 5);
}

TEST(YearFileLineEnds, CrLfFileLoadsAsTheLfFile) {
  WorkDir dir;
  for (const char* name : {"A01_2025.CSV", "B01_2025.CSV", "B02_2025.CSV"}) {
    std::string lf = fixture(name), crlf;
    for (char c : lf) {
      if (c == '\n') crlf += '\r';
      crlf += c;
    }
    writeFile(name, crlf);
  }
  ASSERT_EQ(loadYear(2025), 0);
  EXPECT_EQ(state().B01_Table.ubound(), 10);
  commitYear();
  for (const char* name : {"A01_2025.CSV", "B01_2025.CSV", "B02_2025.CSV"}) {
    EXPECT_EQ(readFile(name), fixture(name)) << name;
  }
}

TEST(YearFileCommit, AFileThatCannotBeWrittenKeepsItsLastCommit) {
  WorkDir dir;
  putFixtureYear();
  ASSERT_EQ(loadYear(2025), 0);
  auto& s = state();
  s.B01_Table.rget(1);
  s.B01_Description.assign("Changed");
  s.B01_Table.rput(1);
  s.A01_Table.rget(3);
  s.A01_Description.assign("Changed");
  s.A01_Table.rput(3);
  // The chart's temporary file cannot be created.
  ASSERT_EQ(mkdir("B01_2025.CSV.tmp", 0700), 0);
  mq::setErrorCode(0);
  testing::internal::CaptureStdout();
  EXPECT_EQ(commitYear(), mq::core::code::commit::kFailed);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_THAT(out, testing::HasSubstr("B01_2025.CSV"));
  // The system parameters were committed before, whole; the chart and the
  // journal keep their last commit.
  EXPECT_THAT(readFile("A01_2025.CSV"), testing::HasSubstr("Changed"));
  EXPECT_EQ(readFile("B01_2025.CSV"), fixture("B01_2025.CSV"));
  EXPECT_EQ(readFile("B02_2025.CSV"), fixture("B02_2025.CSV"));
  // Once the obstacle is gone, the same changes commit.
  rmdir("B01_2025.CSV.tmp");
  mq::setErrorCode(0);
  EXPECT_EQ(commitYear(), 0);
  EXPECT_THAT(readFile("B01_2025.CSV"), testing::HasSubstr("Changed"));
}

TEST(YearFileCommit, CommitSetsNoCodeOfItsOwn) {
  WorkDir dir;
  ASSERT_EQ(loadYear(2025), 0);
  mq::setErrorCode(23);
  EXPECT_EQ(commitYear(), 23);
}

// A large year committed over and over in a child process that is killed at
// some moment: each data file must be the old or the new one, whole.
TEST(YearFileCommit, KilledCommitLeavesEachFileOldOrNew) {
  WorkDir dir;
  std::string parms = repeatLines(parameterLine(2, 5, "Company", "", {5}), 98);
  std::string chart = repeatLines(chartLine(5, 10000, "Cash", "A "), 1023);
  std::string journal =
      repeatLines(journalLine(5, "2024/07/01", "09:00:00", 10000, 30000, "old", "1.00"), 4095);
  writeFile("A01_2025.CSV", parms);
  writeFile("B01_2025.CSV", chart);
  writeFile("B02_2025.CSV", journal);
  auto changed = [](std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
      text.replace(at, from.size(), to);
    }
    return text;
  };
  std::string parmsNew = changed(parms, "\"Company ", "\"Renamed ");
  std::string chartNew = changed(chart, "\"Cash ", "\"Bank ");
  std::string journalNew = changed(journal, "\"old ", "\"new ");

  int roundsWithNewFiles = 0;
  int roundsKilledWhileWriting = 0;
  const char* temporaries[] = {"A01_2025.CSV.tmp", "B01_2025.CSV.tmp", "B02_2025.CSV.tmp"};
  for (int round = 0; round < 9; ++round) {
    int loaded[2];
    ASSERT_EQ(pipe(loaded), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Load whichever version is there, then commit the other one, again
      // and again, until killed.
      close(loaded[0]);
      if (loadYear(2025) != 0) _exit(3);
      if (write(loaded[1], "L", 1) != 1) _exit(4);
      auto& s = mq::core::state();
      for (;;) {
        for (int64_t r = 1; r <= s.A01_Table.ubound(); ++r) {
          s.A01_Table.rget(r);
          s.A01_Description.assign(s.A01_Description.view().substr(0, 7) == "Company" ? "Renamed"
                                                                                      : "Company");
          s.A01_Table.rput(r);
        }
        for (int64_t r = 1; r <= s.B01_Table.ubound(); ++r) {
          s.B01_Table.rget(r);
          s.B01_Description.assign(s.B01_Description.view().substr(0, 4) == "Cash" ? "Bank"
                                                                                   : "Cash");
          s.B01_Table.rput(r);
        }
        for (int64_t r = 1; r <= s.B02_Table.ubound(); ++r) {
          s.B02_Table.rget(r);
          s.B02_Description.assign(s.B02_Description.view().substr(0, 3) == "old" ? "new" : "old");
          s.B02_Table.rput(r);
        }
        mq::core::MQ_PROCESS(0, mq::core::c_Commit, 0, 0, 0);
      }
    }
    close(loaded[1]);
    char signal = 0;
    ASSERT_EQ(read(loaded[0], &signal, 1), 1);
    close(loaded[0]);
    // Each round kills the child while it writes one of the files, at a
    // different moment of that write.
    const char* watched = temporaries[round % 3];
    for (int polls = 0; polls < 100000 && !fileExists(watched); ++polls) usleep(50);
    usleep(100 * (round / 3));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended early with " << WEXITSTATUS(status);
    std::string a = readFile("A01_2025.CSV");
    std::string b = readFile("B01_2025.CSV");
    std::string c = readFile("B02_2025.CSV");
    EXPECT_TRUE(a == parms || a == parmsNew) << "round " << round;
    EXPECT_TRUE(b == chart || b == chartNew) << "round " << round;
    EXPECT_TRUE(c == journal || c == journalNew) << "round " << round;
    if (a != parms || b != chart || c != journal) ++roundsWithNewFiles;
    bool writing = false;
    for (const std::string& name : coretest::listDir()) {
      if (name.size() > 4 && name.substr(name.size() - 4) == ".tmp") {
        writing = true;
        unlink(name.c_str());
      }
    }
    if (writing) ++roundsKilledWhileWriting;
  }
  // The kills fell on commits: files changed, and some kill found a
  // temporary file being written.
  EXPECT_GT(roundsWithNewFiles, 0);
  EXPECT_GT(roundsKilledWhileWriting, 0);
  std::printf("rounds with new files %d, killed while writing %d\n", roundsWithNewFiles,
              roundsKilledWhileWriting);
}

}  // namespace
