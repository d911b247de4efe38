// Files replaced together: staged beside their files under names of their
// own, put in place all or none whatever step fails or is killed, keeping
// their modes and links, refusing what may not be written; the folder's
// lock; and data files read without ever waiting on them.
#include "core/filestore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "tests/core/core_test_util.h"
#include "tests/support/child.h"
#include "tests/support/faults.h"

namespace {

using coretest::fileExists;
using coretest::listDir;
using coretest::readFile;
using coretest::WorkDir;
using coretest::writeFile;
using mq::core::FileGroup;
using mq::core::fileStoreSettings;
using mq::core::FolderLock;

// Puts the settings back after each test that changes them.
class SettingsGuard {
 public:
  SettingsGuard() : saved_(fileStoreSettings()) {}
  ~SettingsGuard() { fileStoreSettings() = saved_; }

 private:
  mq::core::FileStoreSettings saved_;
};

std::map<std::string, std::string> filesNow() {
  std::map<std::string, std::string> files;
  for (const std::string& name : listDir()) files[name] = readFile(name);
  return files;
}

const std::map<std::string, std::string> kOld = {{"A01_2025.CSV", "one old\n"},
                                                 {"B01_2025.CSV", "two old\n"}};
const std::map<std::string, std::string> kNew = {
    {"A01_2025.CSV", "one new\n"}, {"B01_2025.CSV", "two new\n"}, {"B02_2025.CSV", "three new\n"}};

void putOldFiles() {
  for (const auto& [name, content] : kOld) writeFile(name, content);
}

// Takes the lock and stages and places the new files of three, one of
// which is not there yet.
bool placeNewFiles(std::string& error) {
  FolderLock lock;
  if (!lock.acquire(".", error)) return false;
  FileGroup group(".");
  return group.stage("./A01_2025.CSV", "one new\n", error) &&
         group.stage("./B01_2025.CSV", "two new\n", error) &&
         group.stage("./B02_2025.CSV", "three new\n", error) && group.replaceAll(error);
}

// What the next holder of the lock leaves.
std::map<std::string, std::string> filesAfterSettling() {
  std::string error;
  {
    FolderLock lock;
    EXPECT_TRUE(lock.acquire(".", error)) << error;
  }
  return filesNow();
}

int modeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

TEST(FileGroup, ReplacesEveryStagedFileAndLeavesNothingBeside) {
  WorkDir dir;
  putOldFiles();
  std::string error;
  ASSERT_TRUE(placeNewFiles(error)) << error;
  EXPECT_EQ(filesNow(), kNew);
}

TEST(FileGroup, AbandonedGroupLeavesEveryFileAsItWas) {
  WorkDir dir;
  putOldFiles();
  {
    FileGroup group(".");
    std::string error;
    ASSERT_TRUE(group.stage("./A01_2025.CSV", "one new\n", error));
    ASSERT_TRUE(group.stage("./B02_2025.CSV", "three new\n", error));
    EXPECT_EQ(listDir().size(), 4u);
  }
  EXPECT_EQ(filesNow(), kOld);
}

TEST(FileGroup, TemporaryFilesHaveNamesOfTheirOwnAndNeverTakeAnothersFile) {
  SettingsGuard guard;
  WorkDir dir;
  putOldFiles();
  // Another program's file stands where the first temporary file would go.
  std::string taken;
  fileStoreSettings().beforeStep = [&taken](std::string_view step, const std::string& path) {
    if (step == "create" && taken.empty()) {
      taken = path;
      writeFile(path, "someone else's\n");
    }
    return int64_t{0};
  };
  FileGroup first(".");
  FileGroup second(".");
  std::string error;
  ASSERT_TRUE(first.stage("./A01_2025.CSV", "first\n", error)) << error;
  ASSERT_TRUE(second.stage("./A01_2025.CSV", "second\n", error)) << error;
  const std::string a = first.temporaryOf("./A01_2025.CSV");
  const std::string b = second.temporaryOf("./A01_2025.CSV");
  EXPECT_NE(a, taken);
  EXPECT_NE(a, b);
  const std::string pid = std::to_string(::getpid());
  EXPECT_THAT(a, testing::StartsWith("./A01_2025.CSV.tmp-" + pid + "-"));
  EXPECT_EQ(readFile(taken), "someone else's\n");
  EXPECT_EQ(readFile(a), "first\n");
  EXPECT_EQ(readFile(b), "second\n");
}

// A group killed at each step in turn: whoever takes the lock next finds
// every file old or every file new, and nothing else.
TEST(FileGroup, KilledAtAnyStepLeavesEveryFileOldOrEveryFileNew) {
  SettingsGuard guard;
  int olds = 0;
  int news = 0;
  for (int killAt = 1;; ++killAt) {
    SCOPED_TRACE(killAt);
    WorkDir dir;
    putOldFiles();
    const testsupport::ChildResult r = testsupport::runInChild([killAt] {
      int steps = 0;
      fileStoreSettings().beforeStep = [&steps, killAt](std::string_view, const std::string&) {
        if (++steps == killAt) ::raise(SIGKILL);
        return int64_t{0};
      };
      std::string error;
      _exit(placeNewFiles(error) ? 0 : 1);
    });
    if (r.status == 0) break;
    ASSERT_EQ(r.status, -1) << "the group failed without being killed";
    const auto files = filesAfterSettling();
    EXPECT_TRUE(files == kOld || files == kNew) << testing::PrintToString(files);
    (files == kOld ? olds : news) += 1;
  }
  // The kills fell before the note and after it.
  EXPECT_GT(olds, 0);
  EXPECT_GT(news, 0);
}

// A step that fails: before the note nothing has changed; after it the
// group is decided, and the next holder of the lock finishes it.
TEST(FileGroup, FailureAtAnyStepIsUndoneOrFinishedByTheNextHolder) {
  SettingsGuard guard;
  int undone = 0;
  int finished = 0;
  for (int failAt = 1;; ++failAt) {
    SCOPED_TRACE(failAt);
    WorkDir dir;
    putOldFiles();
    int steps = 0;
    std::string failedStep;
    fileStoreSettings().beforeStep = [&](std::string_view step, const std::string&) {
      if (++steps != failAt) return int64_t{0};
      failedStep = step;
      return int64_t{-EIO};
    };
    std::string error;
    bool decided = false;
    bool placed;
    {
      FolderLock lock;
      ASSERT_TRUE(lock.acquire(".", error));
      FileGroup group(".");
      placed = group.stage("./A01_2025.CSV", "one new\n", error) &&
               group.stage("./B01_2025.CSV", "two new\n", error) &&
               group.stage("./B02_2025.CSV", "three new\n", error) && group.replaceAll(error);
      decided = group.decided();
    }
    fileStoreSettings().beforeStep = nullptr;
    if (failedStep.empty()) {
      ASSERT_TRUE(placed) << error;
      break;
    }
    SCOPED_TRACE(failedStep);
    // Once every file is in place, a failure to remove the note (or to
    // flush the folder after that) does not count: the next holder of the
    // lock removes a note whose files are all in place.
    if (placed) {
      EXPECT_EQ(filesAfterSettling(), kNew);
      continue;
    }
    EXPECT_THAT(error, testing::HasSubstr("Input/output error"));
    if (!decided) {
      EXPECT_EQ(filesNow(), kOld);
      ++undone;
    } else {
      EXPECT_EQ(filesAfterSettling(), kNew);
      ++finished;
    }
  }
  EXPECT_GT(undone, 0);
  EXPECT_GT(finished, 0);
}

TEST(FileGroup, DamagedNoteIsNamedAndTouchesNoFile) {
  WorkDir dir;
  putOldFiles();
  writeFile("A01_2025.CSV.tmp-1-1", "one new\n");
  writeFile(".files-being-placed", "place\t./A01_2025.CSV.tmp-1-1\t./A01_2025.CSV\n");  // no "end"
  std::string error;
  FolderLock lock;
  EXPECT_FALSE(lock.acquire(".", error));
  EXPECT_THAT(error, testing::StartsWith("./.files-being-placed is damaged"));
  EXPECT_EQ(readFile("A01_2025.CSV"), "one old\n");
}

TEST(FileGroup, KeepsTheModeOfEachFileAndGivesANewOneTheUsualMode) {
  WorkDir dir;
  putOldFiles();
  ASSERT_EQ(::chmod("A01_2025.CSV", 0600), 0);
  ASSERT_EQ(::chmod("B01_2025.CSV", 0640), 0);
  const mode_t mask = ::umask(022);
  std::string error;
  EXPECT_TRUE(placeNewFiles(error)) << error;
  ::umask(mask);
  EXPECT_EQ(modeOf("A01_2025.CSV"), 0600);
  EXPECT_EQ(modeOf("B01_2025.CSV"), 0640);
  EXPECT_EQ(modeOf("B02_2025.CSV"), 0644);
}

TEST(FileGroup, WritesThroughASymbolicLinkToTheFileItLeadsTo) {
  WorkDir dir;
  putOldFiles();
  ASSERT_EQ(::mkdir("store", 0755), 0);
  writeFile("store/two.real", "two old\n");
  ASSERT_EQ(::chmod("store/two.real", 0600), 0);
  ::unlink("B01_2025.CSV");
  ASSERT_EQ(::symlink("store/two.real", "B01_2025.CSV"), 0);
  // A link to a link, and one whose file is not there yet.
  ASSERT_EQ(::symlink("B01_2025.CSV", "B02_2025.CSV"), 0);
  ::unlink("B02_2025.CSV");
  ASSERT_EQ(::symlink("store/three.real", "B02_2025.CSV"), 0);
  std::string error;
  ASSERT_TRUE(placeNewFiles(error)) << error;
  struct stat st;
  ASSERT_EQ(::lstat("B01_2025.CSV", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(readFile("store/two.real"), "two new\n");
  EXPECT_EQ(modeOf("store/two.real"), 0600);
  EXPECT_EQ(readFile("store/three.real"), "three new\n");
  ASSERT_EQ(::lstat("B02_2025.CSV", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(listDir("store"), (std::vector<std::string>{"three.real", "two.real"}));
}

TEST(FileGroup, RefusesWhatIsNoRegularFileOrMayNotBeWrittenAndChangesNothing) {
  struct Case {
    const char* what;
    void (*arrange)();
    const char* error;
  } cases[] = {
      {"a folder in the way",
       [] {
         ::unlink("B01_2025.CSV");
         ::mkdir("B01_2025.CSV", 0755);
       },
       "cannot write ./B01_2025.CSV: it is not a regular file"},
      {"a pipe in the way",
       [] {
         ::unlink("B01_2025.CSV");
         ::mkfifo("B01_2025.CSV", 0644);
       },
       "cannot write ./B01_2025.CSV: it is not a regular file"},
      {"a file its user may not write", [] { ::chmod("B01_2025.CSV", 0444); },
       "cannot write ./B01_2025.CSV: Permission denied"},
      {"a folder the user may not write", [] { ::chmod(".", 0555); },
       "cannot create ./A01_2025.CSV.tmp-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir dir;
    putOldFiles();
    const auto before = filesNow();
    // Root may write whatever the modes say: the child runs as an ordinary
    // user.
    const testsupport::ChildResult r = testsupport::runInChild([&c] {
      if (!testsupport::becomeOrdinaryUser()) _exit(3);
      c.arrange();
      std::string error;
      const bool placed = placeNewFiles(error);
      std::printf("%s\n", error.c_str());
      std::fflush(stdout);
      _exit(placed ? 0 : 1);
    });
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.out, testing::StartsWith(c.error));
    ::chmod(".", 0755);
    for (const auto& [name, content] : before) {
      if (name != "B01_2025.CSV") {
        EXPECT_EQ(readFile(name), content) << name;
      }
    }
    EXPECT_FALSE(fileExists("B02_2025.CSV"));
  }
}

TEST(FolderLock, ASecondProgramWaitsItsTimeAndIsToldWhy) {
  SettingsGuard guard;
  WorkDir dir;
  int go[2];
  int held[2];
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(held), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(held[0]);
    ::close(go[1]);
    FolderLock lock;
    std::string error;
    if (!lock.acquire(".", error)) _exit(1);
    char c = 'h';
    if (::write(held[1], &c, 1) != 1 || ::read(go[0], &c, 1) != 1) _exit(2);
    _exit(0);
  }
  ::close(held[1]);
  ::close(go[0]);
  char c;
  ASSERT_EQ(::read(held[0], &c, 1), 1);
  ::close(held[0]);
  fileStoreSettings().lockMilliseconds = 100;
  std::string error;
  {
    FolderLock lock;
    EXPECT_FALSE(lock.acquire(".", error));
    EXPECT_EQ(error, "another program is still writing the files in . after 0 seconds");
  }
  ASSERT_EQ(::write(go[1], "g", 1), 1);
  ::close(go[1]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  FolderLock lock;
  EXPECT_TRUE(lock.acquire(".", error)) << error;
}

TEST(FolderLock, TakingItRemovesWhatKilledWritersLeftAndNothingElse) {
  WorkDir dir;
  putOldFiles();
  // Temporary files of the year's data and report files, and of a note.
  const std::vector<std::string> left = {"A01_2025.CSV.tmp-123-4", "B02_2026.CSV.tmp-99-1",
                                         "B03_2025.PRT.tmp-8-3", "B04_2025.P&L.tmp-5-5",
                                         ".files-being-placed.tmp-7-2"};
  for (const std::string& name : left) writeFile(name, "part of a file");
  // The user's own files, whatever their names look like, and names that
  // no writer of this system gives.
  const std::vector<std::string> others = {"notes.txt.tmp-1-2",    "budget.ods.tmp-2024-06",
                                           "one.CSV.tmp-123-4",    "B02_2025.CSV.tmp",
                                           "B02_2025.CSV.tmp-1",   "x.tmp-a-1",
                                           "B05_2025.PRT.tmp-1-1", "A01_25.CSV.tmp-1-1"};
  for (const std::string& name : others) writeFile(name, "keep");
  std::string error;
  FolderLock lock;
  ASSERT_TRUE(lock.acquire(".", error)) << error;
  for (const std::string& name : left) EXPECT_FALSE(fileExists(name)) << name;
  for (const std::string& name : others) EXPECT_EQ(readFile(name), "keep") << name;
}

// Notes that were not written by a group of the year's files: each is
// refused, naming the note, and nothing is renamed or removed, the
// temporary files beside it included. The year's folder is "year", with
// "outside" beside it.
TEST(FolderLock, NoteNamingAnythingButTheYearsFilesIsRefusedAndTouchesNothing) {
  struct Case {
    const char* what;
    const char* temporary;
    const char* target;
  } cases[] = {
      {"a file of its own over one outside the folder", "./planted", "../outside/profile"},
      {"a file of its own over the user's file in the folder", "./planted", "./notes.txt"},
      {"a temporary-looking name over the user's file", "./notes.txt.tmp-1-2", "./notes.txt"},
      {"a file of its own over a data file", "./planted", "./B01_2025.CSV"},
      {"another data file's temporary over a data file", "./A01_2025.CSV.tmp-1-1",
       "./B01_2025.CSV"},
      {"a data file's name in another folder", "../outside/B01_2025.CSV.tmp-1-1",
       "../outside/B01_2025.CSV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir dir;
    ASSERT_EQ(::mkdir("outside", 0755), 0);
    ASSERT_EQ(::mkdir("year", 0755), 0);
    writeFile("outside/profile", "the user's start-up file\n");
    writeFile("outside/B01_2025.CSV", "another folder's chart\n");
    ASSERT_EQ(::chdir("year"), 0);
    putOldFiles();
    writeFile("notes.txt", "the user's notes\n");
    writeFile(c.temporary, "planted\n");
    writeFile(".files-being-placed", coretest::noteLine(c.temporary, c.target) + "end\n");
    const auto here = filesNow();
    std::string error;
    {
      FolderLock lock;
      EXPECT_FALSE(lock.acquire(".", error));
    }
    EXPECT_THAT(error, testing::StartsWith("./.files-being-placed lists " + std::string(c.target) +
                                           ", which is not a file of a year here"));
    EXPECT_EQ(filesNow(), here);
    EXPECT_EQ(readFile("../outside/profile"), "the user's start-up file\n");
    EXPECT_EQ(readFile("../outside/B01_2025.CSV"), "another folder's chart\n");
  }
}

// The note of a group put in place through a link names the file the link
// leads to: it is finished like any other.
TEST(FolderLock, NoteOfFilesReachedThroughLinksIsFinished) {
  WorkDir dir;
  putOldFiles();
  ASSERT_EQ(::mkdir("store", 0755), 0);
  writeFile("store/chart", "two old\n");
  ::unlink("B01_2025.CSV");
  ASSERT_EQ(::symlink("store/chart", "B01_2025.CSV"), 0);
  writeFile("A01_2025.CSV.tmp-1-1", "one new\n");
  writeFile("store/chart.tmp-1-2", "two new\n");
  writeFile(".files-being-placed",
            coretest::noteLine("./A01_2025.CSV.tmp-1-1", "./A01_2025.CSV") +
                coretest::noteLine("./store/chart.tmp-1-2", "./store/chart") + "end\n");
  std::string error;
  FolderLock lock;
  ASSERT_TRUE(lock.acquire(".", error)) << error;
  EXPECT_EQ(readFile("A01_2025.CSV"), "one new\n");
  EXPECT_EQ(readFile("store/chart"), "two new\n");
  EXPECT_EQ(listDir("store"), std::vector<std::string>{"chart"});
  EXPECT_FALSE(fileExists(".files-being-placed"));
}

// A note that is a link is not this user's writer's, nor one of another
// user's that lists a temporary file still there: refused, nothing renamed
// or removed.
TEST(FolderLock, NoteThatIsALinkOrAnotherUsersIsRefusedAndTouchesNothing) {
  for (const bool link : {true, false}) {
    SCOPED_TRACE(link ? "a link" : "another user's");
    // Only root can make a file of another user in a folder of one's own.
    if (!link && ::geteuid() != 0) GTEST_SKIP() << "another user's note needs a run as root";
    WorkDir dir;
    putOldFiles();
    writeFile("A01_2025.CSV.tmp-1-1", "one new\n");
    const std::string note =
        coretest::noteLine("./A01_2025.CSV.tmp-1-1", "./A01_2025.CSV") + "end\n";
    if (link) {
      writeFile("elsewhere", note);
      ASSERT_EQ(::symlink("elsewhere", ".files-being-placed"), 0);
    } else {
      writeFile(".files-being-placed", note);
    }
    const auto here = filesNow();
    const testsupport::ChildResult r = testsupport::runInChild([link] {
      // The note stays root's; the folder and the rest go to the user.
      if (!link && !testsupport::becomeOrdinaryUser(".files-being-placed")) _exit(3);
      std::string error;
      bool taken;
      {
        FolderLock lock;
        taken = lock.acquire(".", error);
      }
      std::printf("%s\n", error.c_str());
      std::fflush(stdout);
      _exit(taken ? 0 : 1);
    });
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.out, testing::StartsWith(link ? "./.files-being-placed is not a file of its own"
                                                : "./.files-being-placed belongs to root and lists "
                                                  "./A01_2025.CSV.tmp-1-1, which is still there"));
    EXPECT_EQ(filesNow(), here);
  }
}

// The version of a content: the same however its bytes are fed, and
// another for every change of one byte, of one aligned word and of the
// order of two lines, and for a content one byte longer.
TEST(FileVersion, TellsEveryChangeOfAByteOrAWordHoweverTheBytesCome) {
  using mq::core::versionOf;
  std::string content;
  for (int line = 0; line < 40; ++line) {
    content += "02,\"" + std::to_string(10000 + line * 37) + " Sales line\",0000" +
               std::to_string(line % 10) + ".25\n";
  }
  const mq::core::FileVersion whole = versionOf(content);
  EXPECT_EQ(whole.size, static_cast<int64_t>(content.size()));
  for (size_t block : {1, 3, 7, 8, 13, 64, 1000}) {
    mq::core::Digest d;
    for (size_t at = 0; at < content.size(); at += block) d.add(content.substr(at, block));
    EXPECT_EQ(d.version(), whole) << "blocks of " << block;
  }
  int unnoticed = 0;
  for (size_t at = 0; at < content.size(); ++at) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string changed = content;
      changed[at] = static_cast<char>(changed[at] ^ (1 << bit));
      unnoticed += versionOf(changed) == whole;
    }
  }
  for (size_t at = 0; at + 8 <= content.size(); at += 8) {
    std::string changed = content;
    for (size_t k = at; k < at + 8; ++k) changed[k] = static_cast<char>(~changed[k]);
    unnoticed += versionOf(changed) == whole;
  }
  EXPECT_EQ(unnoticed, 0);
  const size_t second = content.find('\n') + 1;
  const size_t third = content.find('\n', second) + 1;
  std::string swapped =
      content.substr(second, third - second) + content.substr(0, second) + content.substr(third);
  ASSERT_EQ(swapped.size(), content.size());
  EXPECT_NE(versionOf(swapped), whole);
  EXPECT_NE(versionOf(content + '\0'), whole);
  EXPECT_NE(versionOf(""), versionOf(std::string(1, '\0')));
}

TEST(FileReader, NeverWaitsOnWhatIsNoRegularFileAndCreatesNothing) {
  WorkDir dir;
  ASSERT_EQ(::mkfifo("fifo.CSV", 0644), 0);
  ASSERT_EQ(::symlink("/dev/zero", "zero.CSV"), 0);
  ASSERT_EQ(::mkdir("folder.CSV", 0755), 0);
  // A pipe nobody writes to would hold a reader for ever: the child is
  // stopped after a while, which fails the test.
  const testsupport::ChildResult r = testsupport::runInChild([] {
    ::alarm(10);
    for (const char* name : {"./fifo.CSV", "./zero.CSV", "./folder.CSV"}) {
      std::string content;
      std::string error;
      bool present = true;
      const bool read = mq::core::readWholeFile(name, content, present, error);
      std::printf("%d %s\n", read, error.c_str());
    }
    std::fflush(stdout);
    _exit(0);
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "0 cannot read ./fifo.CSV: it is not a regular file\n"
            "0 cannot read ./zero.CSV: it is not a regular file\n"
            "0 cannot read ./folder.CSV: it is not a regular file\n");
  std::string content = "stale";
  std::string error;
  bool present = true;
  EXPECT_TRUE(mq::core::readWholeFile("./missing.CSV", content, present, error));
  EXPECT_FALSE(present);
  EXPECT_EQ(content, "");
  EXPECT_FALSE(fileExists("missing.CSV"));
}

}  // namespace
