// Load and commit of the year's data files: names, exact lines, limits,
// passwords, malformed lines, line ends and atomic replacement.
#include "core/yearfiles.h"

#include <crypt.h>
#include <errno.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/contract.h"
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

// Which of a year's files a load would have to begin: nothing is created
// by asking, and a file that a killed placement was putting in place is
// put there and counts.
TEST(YearFileNames, MissingYearFilesNamesThoseALoadWouldCreate) {
  WorkDir dir;
  using Files = std::vector<std::string>;
  EXPECT_EQ(mq::core::missingYearFiles(2024),
            (Files{"./A01_2024.CSV", "./B01_2024.CSV", "./B02_2024.CSV"}));
  EXPECT_EQ(mq::core::missingYearFiles(987),
            (Files{"./A01_0987.CSV", "./B01_0987.CSV", "./B02_0987.CSV"}));
  EXPECT_EQ(coretest::listDir(), Files{});

  writeFile("A01_2024.CSV", "");
  ASSERT_EQ(::mkfifo("B01_2024.CSV", 0600), 0);  // there, though the load refuses it
  writeFile("B02_2024.CSV.tmp-1-1", "");
  writeFile(".files-being-placed",
            coretest::noteLine("./B02_2024.CSV.tmp-1-1", "./B02_2024.CSV") + "end\n");
  EXPECT_EQ(mq::core::missingYearFiles(2024), Files{});
  EXPECT_EQ(coretest::listDir(), (Files{"A01_2024.CSV", "B01_2024.CSV", "B02_2024.CSV"}));
  std::remove("A01_2024.CSV");
  EXPECT_EQ(mq::core::missingYearFiles(2024), Files{"./A01_2024.CSV"});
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
  ASSERT_TRUE(mq::core::buildYearLine(mq::core::YearFile::B01));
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
  // The load does not clear the chart and journal records: each holds its
  // file's last line. The first system-parameter row is the current one.
  mq::core::resetState();
  loadYear(2025);
  EXPECT_EQ(s.B01_Description.trimmed(), "Fees Received");
  EXPECT_EQ(s.B02_Description.trimmed(), "Consulting");
  EXPECT_EQ(s.A01_Record_NO.value(), 1);
  EXPECT_EQ(s.A01_Description.trimmed(), "System");
  EXPECT_EQ(s.w_Underlines.view(), std::string(80, '-'));
  // A year without system parameters has no current row.
  coretest::writeFile("A01_2025.CSV", "");
  loadYear(2025);
  EXPECT_EQ(s.A01_Record_NO.value(), 0);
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
  // Once stored, the clear password is gone from the row and the record:
  // the next commit keeps the stored form as it is.
  EXPECT_EQ(s.A01_Password.view(), "        ");
  s.A01_Table.rget(1);
  EXPECT_EQ(s.A01_Password.view(), "        ");
  EXPECT_EQ(s.A01_StoredForm.trimmed(), stored);
  EXPECT_EQ(commitYear(), 0);
  EXPECT_EQ(readFile("A01_2025.CSV"), file);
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

// A password saved through the system parameters is in clear in memory
// until the commit stores it; from then on the row and the record hold its
// stored form alone, so that the next commit writes the same bytes again.
TEST(YearFilePasswords, OnceStoredAPasswordIsNoLongerInClearInTheTable) {
  WorkDir dir;
  putFixtureYear();
  ASSERT_EQ(loadYear(2025), 0);
  auto& s = state();
  mq::core::MQ_PROCESS(mq::core::c_A01, mq::core::c_Read, 2, 0, 0);
  s.A01_Password.assign("n3wPass");
  mq::core::MQ_PROCESS(mq::core::c_A01, mq::core::c_Write, 2, 0, 0);
  ASSERT_EQ(mq::returnCode(), 0);
  ASSERT_EQ(commitYear(), 0);
  const std::string file = readFile("A01_2025.CSV");
  EXPECT_EQ(s.A01_Password.view(), "        ");
  for (int64_t row = 1; row <= s.A01_Table.ubound(); ++row) {
    EXPECT_EQ(s.A01_Table.rowImage(row).find("n3wPass"), std::string::npos) << row;
  }
  s.A01_Table.rget(2);
  EXPECT_EQ(s.A01_Password.view(), "        ");
  EXPECT_TRUE(storedFormOf(std::string(s.A01_StoredForm.trimmed()), "n3wPass"));
  ASSERT_EQ(commitYear(), 0);
  EXPECT_EQ(readFile("A01_2025.CSV"), file);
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
  const char* fault;  // the line, the column and what is wrong with it
};

TEST(YearFileMalformed, StopsTheLoadNamingFileLineAndColumnAndWritesNothing) {
  std::string good = chartLine(2, 10000, "Cash", "A ");
  std::string goodParm = parameterLine(2, 2, "Company", "", {2});
  MalformedCase cases[] = {
      {"line too short", "B01_2025.CSV", good + good.substr(0, 60) + "\n",
       "line 2, column 9 (B01_CntlAcctNo): the line ends inside it"},
      {"line too long", "B01_2025.CSV", good.substr(0, 76) + ",9\n",
       "line 1, column 11 (B01_UnitPrice): \"0000.000,\" is not a number of picture 9999.9999"},
      {"missing quote", "B01_2025.CSV", "02,10000, Cash" + good.substr(14),
       "line 1, column 3 (B01_Description): no double quote before its text"},
      {"comma out of place", "B01_2025.CSV", "02;" + good.substr(3),
       "line 1, column 2 (B01_AcctNo): no comma before it"},
      {"letter in a number", "B01_2025.CSV", good + good + "02,1X000" + good.substr(8),
       "line 3, column 2 (B01_AcctNo): \"1X000\" is not a number of picture 99999"},
      {"blank line", "B01_2025.CSV", good + "\n" + good,
       "line 2, column 1 (B01_Company): the line ends inside it"},
      {"decimal point moved", "B01_2025.CSV", good.substr(0, 68) + "00000.000\n",
       "line 1, column 11 (B01_UnitPrice): \"00000.000\" is not a number of picture 9999.9999"},
      {"text past its width", "B01_2025.CSV", good.substr(0, 40) + "X" + good.substr(40),
       "line 1, column 3 (B01_Description): no double quote after its 30 characters"},
      {"control bytes shown as question marks", "B01_2025.CSV", "02,1\x1b[2J" + good.substr(8),
       "line 1, column 2 (B01_AcctNo): \"1?[2J\" is not a number of picture 99999"},
      {"stored form with a blank", "A01_2025.CSV",
       goodParm + parameterLine(1, 1, "System", "$y$j9T$abc def"),
       "line 2, column 21 (A01_StoredForm): not the stored form of a password"},
      {"stored form unquoted", "A01_2025.CSV", goodParm.substr(0, 119) + ",$y$abc\n",
       "line 1, column 21 (A01_StoredForm): not in double quotes"},
      {"journal date unquoted", "B02_2025.CSV",
       "02, 2024/07/01 ," + journalLine(2, "2024/07/01", "09:00:00", 1, 2, "x", "1.00").substr(16),
       "line 1, column 2 (B02_TranDate): no double quote before its text"},
      {"carriage return inside a text", "B02_2025.CSV",
       journalLine(2, "2024/07/01", "09:00:00", 1, 2, "x", "1.00") +
           journalLine(2, "2024/07/01", "09:00:00", 1, 2, "one\rtwo", "1.00"),
       "line 2, column 8 (B02_Description): a line end inside its text"},
      {"carriage return inside a text of a line ended by CR LF", "B01_2025.CSV",
       chartLine(2, 10000, "Cash\r", "A ").substr(0, 77) + "\r\n",
       "line 1, column 3 (B01_Description): a line end inside its text"},
      {"journal line going on", "B02_2025.CSV",
       journalLine(2, "2024/07/01", "09:00:00", 1, 2, "x", "1.00").substr(0, 171) + ",\"x\"\n",
       "line 1: the line goes on after column 19 (B02_SReference)"},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir dir;
    writeFile(c.file, c.content);
    testing::internal::CaptureStdout();
    EXPECT_EQ(loadYear(2025), mq::core::code::load::kMalformed);
    std::string out = testing::internal::GetCapturedStdout();
    const std::string expected = std::string("./") + c.file + " " + c.fault +
                                 "; the year was not loaded and no file was changed";
    EXPECT_EQ(out, expected + "\n");
    EXPECT_EQ(mq::core::lastMessage(), expected);
    // The malformed file is as it was, and no other file was created; a
    // commit is refused.
    EXPECT_EQ(readFile(c.file), c.content);
    EXPECT_EQ(coretest::listDir(), std::vector<std::string>{c.file});
    testing::internal::CaptureStdout();
    EXPECT_EQ(commitYear(), mq::core::code::commit::kFailed);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(readFile(c.file), c.content);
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

// A line longer than the record buffer is refused by its number, whether
// its line end comes in the read after the one it begins in, it fills
// several reads, or the file ends in it without a line end.
TEST(YearFileMalformed, ALineLongerThanTheRecordBufferIsRefusedByItsNumber) {
  const std::string good = chartLine(2, 10000, "Cash", "A ");
  const std::string longLine(70000, 'x');
  const struct {
    const char* what;
    std::string content;
  } cases[] = {
      {"line end in the next read", good + longLine + "\n" + good},
      {"several reads long", good + std::string(200000, 'x') + "\n" + good},
      {"last line without its end", good + longLine},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir dir;
    writeFile("B01_2025.CSV", c.content);
    testing::internal::CaptureStdout();
    EXPECT_EQ(loadYear(2025), mq::core::code::load::kMalformed);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(mq::core::lastMessage(),
              "./B01_2025.CSV line 2: longer than 65536 bytes; the year was not loaded and no "
              "file was changed");
    EXPECT_EQ(coretest::listDir(), std::vector<std::string>{"B01_2025.CSV"});
  }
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

TEST(YearFileCommit, AnswersZeroOnceEveryFileIsInPlace) {
  WorkDir dir;
  putFixtureYear();
  ASSERT_EQ(loadYear(2025), 0);
  mq::setErrorCode(23);
  EXPECT_EQ(commitYear(), 0);
  // A commit that failed and is tried again answers 0 once it succeeds.
  mq::core::fileStoreSettings().beforeStep = [](std::string_view step, const std::string&) {
    return step == "write" ? int64_t{-ENOSPC} : int64_t{0};
  };
  testing::internal::CaptureStdout();
  EXPECT_EQ(commitYear(), mq::core::code::commit::kFailed);
  testing::internal::GetCapturedStdout();
  mq::core::fileStoreSettings().beforeStep = nullptr;
  EXPECT_EQ(commitYear(), 0);
}

}  // namespace
