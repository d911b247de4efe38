// The year's load and commit against real faults: a pipe, a device or a
// folder where a data file should be, a disk that runs full, a file too
// large for its limit, files the user may not write, symbolic links, two
// programs on one year, and a commit killed at every step. After each, the
// next load finds the whole year as it was or the whole year committed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/filestore.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "tests/core/core_test_util.h"
#include "tests/support/child.h"
#include "tests/support/faults.h"

namespace {

using coretest::chartLine;
using coretest::commitYear;
using coretest::fileExists;
using coretest::journalLine;
using coretest::listDir;
using coretest::loadYear;
using coretest::parameterLine;
using coretest::readFile;
using coretest::WorkDir;
using coretest::writeFile;
using mq::core::state;

const char* const kNames[] = {"A01_2025.CSV", "B01_2025.CSV", "B02_2025.CSV"};

std::string repeatLines(const std::string& line, int n) {
  std::string all;
  for (int i = 0; i < n; ++i) all += line;
  return all;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A year of full tables, and the same year with every description changed,
// as a commit of the changed tables writes it.
struct Year {
  std::string parameters, chart, journal;
  std::map<std::string, std::string> files() const {
    return {{kNames[0], parameters}, {kNames[1], chart}, {kNames[2], journal}};
  }
};

Year oldYear() {
  return {repeatLines(parameterLine(2, 5, "Company", "", {5}), 98),
          repeatLines(chartLine(5, 10000, "Cash", "A "), 1023),
          repeatLines(journalLine(5, "2024/07/01", "09:00:00", 10000, 30000, "old", "1.00"), 4095)};
}

Year newYear() {
  const Year old = oldYear();
  return {replaced(old.parameters, "\"Company ", "\"Renamed "),
          replaced(old.chart, "\"Cash ", "\"Bank "), replaced(old.journal, "\"old ", "\"new ")};
}

void putYear(const Year& year) {
  for (const auto& [name, content] : year.files()) writeFile(name, content);
}

// Every description of the loaded tables becomes the new year's.
void changeEveryRow() {
  auto& s = state();
  for (int64_t r = 1; r <= s.A01_Table.ubound(); ++r) {
    s.A01_Table.rget(r);
    s.A01_Description.assign("Renamed");
    s.A01_Table.rput(r);
  }
  for (int64_t r = 1; r <= s.B01_Table.ubound(); ++r) {
    s.B01_Table.rget(r);
    s.B01_Description.assign("Bank");
    s.B01_Table.rput(r);
  }
  for (int64_t r = 1; r <= s.B02_Table.ubound(); ++r) {
    s.B02_Table.rget(r);
    s.B02_Description.assign("new");
    s.B02_Table.rput(r);
  }
}

// The files of the working directory, each as "old", "new" or "other":
// what a failure may leave is told by names, not by a megabyte of bytes.
std::map<std::string, std::string> filesNow() {
  const auto old = oldYear().files();
  const auto changed = newYear().files();
  std::map<std::string, std::string> files;
  for (const std::string& name : listDir()) {
    const std::string content = readFile(name);
    files[name] = old.count(name) && old.at(name) == content           ? "old"
                  : changed.count(name) && changed.at(name) == content ? "new"
                                                                       : "other";
  }
  return files;
}

const std::map<std::string, std::string> kOldYear = {
    {kNames[0], "old"}, {kNames[1], "old"}, {kNames[2], "old"}};
const std::map<std::string, std::string> kNewYear = {
    {kNames[0], "new"}, {kNames[1], "new"}, {kNames[2], "new"}};

// The year's files as the next load finds them: the load settles what a
// failed or killed writer left.
std::map<std::string, std::string> filesAfterNextLoad() {
  mq::core::resetState();
  testing::internal::CaptureStdout();
  EXPECT_EQ(loadYear(2025), 0);
  testing::internal::GetCapturedStdout();
  return filesNow();
}

// ---- the load ----

TEST(YearFileLoad, RefusesWhatIsNoRegularFileWithoutWaitingAndCreatesNothing) {
  struct Case {
    const char* what;
    void (*arrange)();
    const char* message;
  } cases[] = {
      {"a pipe", [] { ::mkfifo("A01_2025.CSV", 0644); },
       "cannot read ./A01_2025.CSV: it is not a regular file"},
      {"a link to a device that never ends", [] { ::symlink("/dev/zero", "B01_2025.CSV"); },
       "cannot read ./B01_2025.CSV: it is not a regular file"},
      {"a folder", [] { ::mkdir("B02_2025.CSV", 0755); },
       "cannot read ./B02_2025.CSV: it is not a regular file"},
      {"a file the user may not read",
       [] {
         writeFile("B01_2025.CSV", "");
         ::chmod("B01_2025.CSV", 0);
       },
       "cannot open ./B01_2025.CSV: Permission denied"},
      {"a folder the user may not write, with the year's files missing", [] { ::chmod(".", 0555); },
       "cannot create ./A01_2025.CSV: Permission denied"},
      {"a file with a second name",
       [] {
         writeFile("B01_2025.CSV", "");
         ::link("B01_2025.CSV", "chart-kept-aside.csv");
       },
       "cannot read ./B01_2025.CSV: it has 2 hard links, and a commit would leave the other names "
       "on the old contents; keep one name for the file"},
      {"a link to a file that is not there", [] { ::symlink("books/journal.csv", "B02_2025.CSV"); },
       "cannot create ./B02_2025.CSV: it is a link to books/journal.csv, a file that does not "
       "exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir dir;
    const testsupport::ChildResult r = testsupport::runInChild([&c] {
      if (!testsupport::becomeOrdinaryUser()) _exit(3);
      c.arrange();
      const auto before = listDir();
      // A load that waited would be stopped here, failing the case.
      ::alarm(10);
      const int64_t code = loadYear(2025);
      std::printf("code %d, %s\n", static_cast<int>(code),
                  listDir() == before ? "no file created" : "files created");
      std::fflush(stdout);
      _exit(0);
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string(c.message) +
                         "; the year was not loaded and no file was changed\n"
                         "code 4, no file created\n");
  }
}

TEST(YearFileLoad, TooManyLinesIsSaidInTheWordsOfTheFrontEnds) {
  struct Case {
    const char* name;
    std::string lines;
    int64_t code;
    const char* message;
  } cases[] = {
      {"A01_2025.CSV", repeatLines(parameterLine(2, 5, "Company"), 99), 1,
       "A01 System parameter file has exceeded its bounds"},
      {"B01_2025.CSV", repeatLines(chartLine(2, 10000, "Cash", "A "), 1024), 2,
       "B01 Chart of Account file has exceeded its bounds"},
      {"B02_2025.CSV",
       repeatLines(journalLine(2, "2024/07/01", "09:00:00", 10000, 30000, "x", "1.00"), 4096), 3,
       "B02 General Journal file has exceeded its bounds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkDir dir;
    writeFile(c.name, c.lines);
    testing::internal::CaptureStdout();
    EXPECT_EQ(loadYear(2025), c.code);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(c.message) + "\n");
    EXPECT_EQ(mq::core::lastMessage(), c.message);
    EXPECT_EQ(listDir(), std::vector<std::string>{c.name});
  }
}

// ---- the commit against faults of the disk and of permissions ----

// What the child of a faulty commit reports: the commit's code and message,
// whether the files were as before afterwards, and the code of the same
// commit once the fault is gone.
struct FaultyCommit {
  int64_t code = -1;
  std::string message;
  bool unchanged = false;
  int64_t retried = -1;
};

std::string describe(const FaultyCommit& f) {
  return "code " + std::to_string(f.code) + "\n" + f.message + "\n" +
         (f.unchanged ? "unchanged" : "changed") + "\nretried " + std::to_string(f.retried) + "\n";
}

// Loads the old year, changes every row, commits under the fault that
// `arrange` brings about and `lift` takes away again.
FaultyCommit commitUnder(void (*arrange)(), void (*lift)()) {
  FaultyCommit f;
  putYear(oldYear());
  testing::internal::CaptureStdout();
  EXPECT_EQ(loadYear(2025), 0);
  changeEveryRow();
  arrange();
  f.code = commitYear();
  testing::internal::GetCapturedStdout();
  f.message = mq::core::lastMessage();
  lift();
  std::map<std::string, std::string> year;
  for (const char* name : kNames) year[name] = readFile(name);
  f.unchanged = year == oldYear().files();
  f.retried = commitYear();
  if (f.retried != 0) f.message += "; then " + mq::core::lastMessage();
  return f;
}

TEST(YearFileCommit, FullDiskOrFileTooLargeLeavesTheWholeYearAsItWasAndSaysWhy) {
  struct Case {
    const char* what;
    bool smallDisk;
    const char* reason;
  } cases[] = {
      {"a disk that runs full while the journal is written", true,
       "Commit failed: cannot write ./B02_2025.CSV: No space left on device; no file of the "
       "year was changed"},
      {"a file size limit that the journal passes", false,
       "Commit failed: cannot write ./B02_2025.CSV: File too large; no file of the year was "
       "changed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir dir;
    const testsupport::ChildResult r = testsupport::runInChild([&c] {
      const bool disk = c.smallDisk && testsupport::mountSmallDisk(8 << 20);
      // Where no disk of its own can be mounted, the journal's write fails
      // on the size limit instead, which this case then names.
      if (c.smallDisk && !disk) std::fprintf(stderr, "no small disk: using a file size limit\n");
      static bool onDisk;
      onDisk = disk;
      const FaultyCommit f = commitUnder(
          [] {
            const std::string journal = oldYear().journal;
            if (onDisk) {
              // Room for the new parameters and chart, and half the journal.
              struct statvfs fs;
              ::statvfs(".", &fs);
              const int64_t room = static_cast<int64_t>(fs.f_bavail * fs.f_frsize);
              const int64_t keep =
                  static_cast<int64_t>(oldYear().parameters.size() + oldYear().chart.size() +
                                       journal.size() / 2 + 65536);
              writeFile("filler", std::string(static_cast<size_t>(room - keep), 'x'));
            } else {
              testsupport::limitFileSize(journal.size() / 2);
            }
          },
          [] {
            if (onDisk) {
              ::unlink("filler");
            } else {
              testsupport::limitFileSize(RLIM_INFINITY);
            }
          });
      std::printf("%s", describe(f).c_str());
      std::fflush(stdout);
      _exit(disk || !c.smallDisk ? 0 : 7);
    });
    std::string expected = describe({5, c.reason, true, 0});
    if (r.status == 7) {
      expected = describe({5,
                           "Commit failed: cannot write ./B02_2025.CSV: File too large; no file "
                           "of the year was changed",
                           true, 0});
    } else {
      EXPECT_EQ(r.status, 0);
    }
    EXPECT_EQ(r.out.substr(r.out.find("code ")), expected);
  }
}

TEST(YearFileCommit, FileTheUserMayNotWriteIsRefusedAndNothingIsReplaced) {
  WorkDir dir;
  const testsupport::ChildResult r = testsupport::runInChild([] {
    if (!testsupport::becomeOrdinaryUser()) _exit(3);
    const FaultyCommit f =
        commitUnder([] { ::chmod("B01_2025.CSV", 0444); }, [] { ::chmod("B01_2025.CSV", 0644); });
    std::printf("%s", describe(f).c_str());
    std::fflush(stdout);
    _exit(0);
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.substr(r.out.find("code ")),
            describe({5,
                      "Commit failed: cannot write ./B01_2025.CSV: Permission denied; no file "
                      "of the year was changed",
                      true, 0}));
}

TEST(YearFileCommit, KeepsEachFilesModeAndWritesThroughSymbolicLinks) {
  WorkDir dir;
  putYear(oldYear());
  // The system parameters hold the stored passwords: their owner alone
  // may read them.
  ASSERT_EQ(::chmod("A01_2025.CSV", 0600), 0);
  ASSERT_EQ(::mkdir("books", 0755), 0);
  ::rename("B02_2025.CSV", "books/journal.csv");
  ASSERT_EQ(::symlink("books/journal.csv", "B02_2025.CSV"), 0);
  const mode_t mask = ::umask(022);
  ASSERT_EQ(loadYear(2025), 0);
  changeEveryRow();
  EXPECT_EQ(commitYear(), 0);
  ::umask(mask);
  struct stat st;
  ASSERT_EQ(::stat("A01_2025.CSV", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  ASSERT_EQ(::lstat("B02_2025.CSV", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(readFile("books/journal.csv"), newYear().journal);
  EXPECT_EQ(listDir("books"), std::vector<std::string>{"journal.csv"});
  auto files = filesAfterNextLoad();
  files.erase("books");
  EXPECT_EQ(files, kNewYear);
}

// ---- two programs on one year ----

// A commit refused because another program has committed the year since
// it was loaded keeps this program's year whole in a new folder beside the
// year's files, and leaves the other's year as it is.
TEST(YearFileCommit, ARefusedCommitKeepsTheYearThisProgramHoldsInAFolderOfItsOwn) {
  WorkDir dir;
  coretest::ClockAtTestTime clock;
  putYear(oldYear());
  // The system parameters hold the stored passwords: their owner alone
  // may read them, in the folder kept aside too.
  const mode_t modes[] = {0600, 0640, 0604};
  for (size_t i = 0; i < 3; ++i) ASSERT_EQ(::chmod(kNames[i], modes[i]), 0);
  ASSERT_EQ(loadYear(2025), 0);
  // Another program loads the same year, changes it and commits.
  const testsupport::ChildResult other = testsupport::runInChild([] {
    mq::core::resetState();
    if (loadYear(2025) != 0) _exit(2);
    changeEveryRow();
    _exit(static_cast<int>(commitYear()));
  });
  ASSERT_EQ(other.status, 0);
  // This program's commit would throw the other's work away.
  auto& s = state();
  s.B02_Table.rget(1);
  s.B02_Description.assign("mine");
  s.B02_Table.rput(1);
  Year mine = oldYear();
  mine.journal.replace(mine.journal.find("\"old "), 5, "\"mine");
  // Someone's folder has the name the time gives: it is not written into.
  const std::string stamp(coretest::ClockAtTestTime::kStamp);
  const std::string taken = "unsaved-2025-" + stamp;
  ASSERT_EQ(::mkdir(taken.c_str(), 0755), 0);
  writeFile(taken + "/notes.txt", "mine, not the ledger's");
  const mode_t mask = ::umask(022);

  auto refusal = [&](const std::string& kept) {
    return "Commit failed: another program has written ./A01_2025.CSV since the year was loaded; "
           "nothing was committed. The year as this program holds it, with the changes made "
           "here, is kept in ./" +
           kept +
           ": open the year 2025 in that folder to look at it, or open the year 2025 here again, "
           "make the changes again and commit.";
  };
  auto expectKept = [&](const std::string& kept) {
    EXPECT_EQ(listDir(kept), (std::vector<std::string>{kNames[0], kNames[1], kNames[2]}));
    EXPECT_EQ(readFile(kept + "/" + kNames[0]), mine.parameters);
    EXPECT_EQ(readFile(kept + "/" + kNames[1]), mine.chart);
    EXPECT_EQ(readFile(kept + "/" + kNames[2]), mine.journal);
    for (size_t i = 0; i < 3; ++i) {
      struct stat st;
      ASSERT_EQ(::stat((kept + "/" + kNames[i]).c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, modes[i]) << kNames[i];
    }
  };
  // A second refusal within the same second takes a folder of its own.
  for (const std::string& kept : {taken + "-2", taken + "-3"}) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(commitYear(), mq::core::code::commit::kFailed);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), refusal(kept) + "\n");
    EXPECT_EQ(mq::core::lastMessage(), refusal(kept));
    expectKept(kept);
  }
  ::umask(mask);
  expectKept(taken + "-2");
  EXPECT_EQ(listDir(taken), std::vector<std::string>{"notes.txt"});
  EXPECT_EQ(readFile(taken + "/notes.txt"), "mine, not the ledger's");
  // The other program's year is as it committed it.
  auto files = filesNow();
  for (const std::string& folder : {taken, taken + "-2", taken + "-3"}) {
    EXPECT_EQ(files.erase(folder), 1u) << folder;
  }
  EXPECT_EQ(files, kNewYear);
}

// Two programs commit at once, one of them slowed down inside its commit:
// one commit wins whole, the other is refused and changes nothing.
TEST(YearFileCommit, TwoProgramsCommittingAtOnceNeverMixTheirFiles) {
  WorkDir dir;
  putYear(oldYear());
  int ready[2];
  int start[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(start), 0);
  auto program = [&](const char* mark, bool slow) {
    return [&, mark, slow] {
      ::close(ready[0]);
      ::close(start[1]);
      mq::core::resetState();
      if (loadYear(2025) != 0) _exit(2);
      auto& s = state();
      for (int64_t r = 1; r <= s.B02_Table.ubound(); ++r) {
        s.B02_Table.rget(r);
        s.B02_Description.assign(mark);
        s.B02_Table.rput(r);
      }
      s.A01_Table.rget(1);
      s.A01_Description.assign(mark);
      s.A01_Table.rput(1);
      if (slow) {
        mq::core::fileStoreSettings().beforeStep = [](std::string_view step, const std::string&) {
          if (step == "place") ::usleep(20000);
          return int64_t{0};
        };
      }
      char c = 'r';
      if (::write(ready[1], &c, 1) != 1 || ::read(start[0], &c, 1) != 1) _exit(3);
      if (!slow) ::usleep(5000);
      _exit(static_cast<int>(commitYear()));
    };
  };
  std::vector<pid_t> children;
  for (auto [mark, slow] : {std::pair{"first", true}, std::pair{"second", false}}) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) program(mark, slow)();
    children.push_back(pid);
  }
  ::close(ready[1]);
  ::close(start[0]);
  char c;
  for (size_t i = 0; i < children.size(); ++i) ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(::write(start[1], "gg", 2), 2);  // both go
  ::close(start[1]);
  std::vector<int> codes;
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  ::close(ready[0]);
  EXPECT_THAT(codes, testing::UnorderedElementsAre(0, 5));
  const std::string winner = codes[0] == 0 ? "first" : "second";
  const std::string journal = readFile("B02_2025.CSV");
  EXPECT_NE(journal.find(coretest::pad(winner, 30)), std::string::npos);
  EXPECT_EQ(journal.find(coretest::pad(winner == "first" ? "second" : "first", 30)),
            std::string::npos);
  EXPECT_EQ(readFile("A01_2025.CSV").substr(7, 30), coretest::pad(winner, 30));
  // The other's year is kept beside them, whole.
  const std::vector<std::string> names = listDir();
  ASSERT_EQ(names.size(), 4u) << testing::PrintToString(names);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
            (std::vector<std::string>{kNames[0], kNames[1], kNames[2]}));
  EXPECT_EQ(names[3].rfind("unsaved-2025-", 0), 0u) << names[3];
  const std::string loser = winner == "first" ? "second" : "first";
  EXPECT_EQ(readFile(names[3] + "/A01_2025.CSV").substr(7, 30), coretest::pad(loser, 30));
  EXPECT_NE(readFile(names[3] + "/B02_2025.CSV").find(coretest::pad(loser, 30)), std::string::npos);
}

// Two folders whose journals are one file, reached through a link from
// each: the programs of the two folders take turns, and the second commit
// is refused because the first has written the journal since it was
// loaded. The first program is held inside its commit, once it has checked
// the files and before it puts them in place, while the second commits.
TEST(YearFileCommit, TwoFoldersThatReachOneJournalThroughLinksLoseNoCommit) {
  WorkDir dir;
  const Year old = oldYear();
  ASSERT_EQ(::mkdir("shared", 0755), 0);
  writeFile("shared/B02_2025.CSV", old.journal);
  for (const char* folder : {"X", "Y"}) {
    ASSERT_EQ(::mkdir(folder, 0755), 0);
    writeFile(std::string(folder) + "/A01_2025.CSV", old.parameters);
    writeFile(std::string(folder) + "/B01_2025.CSV", old.chart);
    ASSERT_EQ(::symlink("../shared/B02_2025.CSV", (std::string(folder) + "/B02_2025.CSV").c_str()),
              0);
  }
  int loaded[2];
  int checked[2];
  ASSERT_EQ(::pipe(loaded), 0);
  ASSERT_EQ(::pipe(checked), 0);
  auto program = [&](const char* folder, bool first) {
    if (::chdir(folder) != 0) _exit(2);
    mq::core::resetState();
    if (loadYear(2025) != 0) _exit(2);
    auto& s = state();
    for (int64_t r = 1; r <= s.B02_Table.ubound(); ++r) {
      s.B02_Table.rget(r);
      s.B02_Description.assign(folder);
      s.B02_Table.rput(r);
    }
    char c = 'l';
    if (first) {
      // Both have loaded before the first commits; the second commits once
      // the first is past its check, and has as long as it takes.
      if (::read(loaded[0], &c, 1) != 1) _exit(3);
      mq::core::fileStoreSettings().beforeStep = [&](std::string_view step, const std::string&) {
        static bool told = false;
        if (step == "create" && !told) {
          told = true;
          char go = 'c';
          if (::write(checked[1], &go, 1) != 1) _exit(3);
          ::usleep(500000);
        }
        return int64_t{0};
      };
    } else {
      if (::write(loaded[1], &c, 1) != 1 || ::read(checked[0], &c, 1) != 1) _exit(3);
    }
    _exit(static_cast<int>(commitYear()));
  };
  std::vector<pid_t> children;
  for (auto [folder, first] : {std::pair{"X", true}, std::pair{"Y", false}}) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) program(folder, first);
    children.push_back(pid);
  }
  std::vector<int> codes;
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  EXPECT_EQ(codes, (std::vector<int>{0, 5}));
  const std::string journal = readFile("shared/B02_2025.CSV");
  EXPECT_NE(journal.find(coretest::pad("X", 30)), std::string::npos);
  EXPECT_EQ(journal.find(coretest::pad("Y", 30)), std::string::npos);
  EXPECT_EQ(readFile("Y/A01_2025.CSV"), old.parameters);
  EXPECT_EQ(listDir("shared"), std::vector<std::string>{"B02_2025.CSV"});
}

// ---- kills ----

// A commit killed at each step in turn: the next load finds the whole old
// year or the whole new one, and nothing beside it.
TEST(YearFileCommit, KilledAtAnyStepLeavesTheWholeYearOldOrNew) {
  int olds = 0;
  int news = 0;
  for (int killAt = 1;; ++killAt) {
    SCOPED_TRACE(killAt);
    WorkDir dir;
    putYear(oldYear());
    const testsupport::ChildResult r = testsupport::runInChild([killAt] {
      if (loadYear(2025) != 0) _exit(2);
      changeEveryRow();
      int steps = 0;
      mq::core::fileStoreSettings().beforeStep = [&steps, killAt](std::string_view,
                                                                  const std::string&) {
        if (++steps == killAt) ::raise(SIGKILL);
        return int64_t{0};
      };
      _exit(static_cast<int>(commitYear()));
    });
    if (r.status == 0) break;
    ASSERT_EQ(r.status, -1) << "the commit failed without being killed: " << r.out;
    const auto files = filesAfterNextLoad();
    if (files == kOldYear) {
      ++olds;
    } else {
      EXPECT_EQ(files, kNewYear);
      ++news;
    }
  }
  EXPECT_GT(olds, 0);
  EXPECT_GT(news, 0);
}

// The generation that every line of a data file names in its description
// ("gen 7"), or -1 when its lines do not all name the same one.
int generationOf(const std::string& content, size_t column) {
  int generation = -1;
  for (size_t at = 0; at < content.size();) {
    const size_t end = content.find('\n', at);
    const std::string line = content.substr(at, end - at);
    at = end + 1;
    int g = -1;
    if (line.size() > column + 4 && line.compare(column, 4, "gen ") == 0) {
      g = std::atoi(line.c_str() + column + 4);
    }
    if (g < 0 || (generation >= 0 && g != generation)) return -1;
    generation = g;
  }
  return generation;
}

// The same at moments the operating system picks: a child commits one
// generation of the year after another until it is killed, at a different
// moment each round. Each commit names its generation in every row of all
// three files; the next load must find one generation in all of them.
TEST(YearFileCommit, KilledAtAnyMomentLeavesTheWholeYearOfOneCommit) {
  WorkDir dir;
  putYear(oldYear());
  int lastGeneration = 0;
  int roundsThatCommitted = 0;
  for (int round = 0; round < 9; ++round) {
    int loaded[2];
    ASSERT_EQ(pipe(loaded), 0);
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(loaded[0]);
      mq::core::resetState();
      if (loadYear(2025) != 0) _exit(3);
      if (write(loaded[1], "L", 1) != 1) _exit(4);
      auto& s = state();
      for (int generation = lastGeneration + 1;; ++generation) {
        const std::string text = "gen " + std::to_string(generation);
        for (int64_t r = 1; r <= s.A01_Table.ubound(); ++r) {
          s.A01_Table.rget(r);
          s.A01_Description.assign(text);
          s.A01_Table.rput(r);
        }
        for (int64_t r = 1; r <= s.B01_Table.ubound(); ++r) {
          s.B01_Table.rget(r);
          s.B01_Description.assign(text);
          s.B01_Table.rput(r);
        }
        for (int64_t r = 1; r <= s.B02_Table.ubound(); ++r) {
          s.B02_Table.rget(r);
          s.B02_Description.assign(text);
          s.B02_Table.rput(r);
        }
        if (commitYear() != 0) _exit(5);
        if (write(loaded[1], "C", 1) != 1) _exit(4);
      }
    }
    close(loaded[1]);
    char signal = 0;
    ASSERT_EQ(read(loaded[0], &signal, 1), 1);
    // Every other round waits for one whole commit first, so that however
    // slow the machine is, some rounds find a new generation; the kill then
    // lands a little later each round, at some moment of the next commit.
    if (round % 2 == 1) {
      ASSERT_EQ(read(loaded[0], &signal, 1), 1);
    }
    usleep(2000 + 3000 * round);
    kill(child, SIGKILL);
    close(loaded[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended early with " << WEXITSTATUS(status);
    mq::core::resetState();
    ASSERT_EQ(loadYear(2025), 0);
    // The description stands at column 7 of a parameter or chart line and
    // at 52 of a journal line.
    const int a = generationOf(readFile(kNames[0]), 7);
    const int b = generationOf(readFile(kNames[1]), 10);
    const int c = generationOf(readFile(kNames[2]), 52);
    if (lastGeneration == 0 && a < 0 && b < 0 && c < 0 && filesNow() == kOldYear) continue;
    EXPECT_TRUE(a >= 0 && a == b && b == c)
        << "round " << round << ": " << a << " " << b << " " << c;
    if (a > lastGeneration) ++roundsThatCommitted;
    lastGeneration = std::max(lastGeneration, a);
    EXPECT_EQ(listDir(), (std::vector<std::string>{kNames[0], kNames[1], kNames[2]}));
  }
  EXPECT_GT(roundsThatCommitted, 0);
}

}  // namespace
