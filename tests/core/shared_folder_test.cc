// A year's books in a folder that another user shares, each user a process
// of their own: what the other may leave there (a file under the name of one
// of the user's temporary files, notes of their own, a lock file), the locks
// a user who may only read the folder can take, and a second name for a
// data file. None of it renames the user's files to another's, stops the
// user for good, or keeps a program waiting; what does stop the user says
// who and what to do. The two users are the tests' ordinary user and the
// system's "daemon" account, which only a run as root can act as.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/contract.h"
#include "core/filestore.h"
#include "core/process.h"
#include "core/state.h"
#include "tests/core/core_test_util.h"
#include "tests/support/child.h"
#include "tests/support/faults.h"

namespace {

using coretest::commitYear;
using coretest::loadYear;
using coretest::notesHere;
using coretest::readFile;
using coretest::WorkDir;
using coretest::writeFile;
using mq::core::fileStoreSettings;
using mq::core::state;
using testing::HasSubstr;
using testing::StartsWith;
using testsupport::ChildResult;
using testsupport::kOrdinaryUser;
using testsupport::kOtherUser;

const char* const kNames[] = {"A01_2025.CSV", "B01_2025.CSV", "B02_2025.CSV"};
const std::string kNotLoaded = "; the year was not loaded and no file was changed";

std::string userName(uid_t user) {
  const passwd* p = ::getpwuid(user);
  return p != nullptr ? p->pw_name : "user " + std::to_string(user);
}

// What a folder holds: each name with its owner and its content.
struct Entry {
  uid_t owner;
  std::string content;
  bool operator==(const Entry&) const = default;
};
using Entries = std::map<std::string, Entry>;

Entries entriesOf(const std::string& folder) {
  Entries entries;
  for (const std::string& name : coretest::listDir(folder)) {
    struct stat st {};
    ::lstat((folder + "/" + name).c_str(), &st);
    entries[name] = {st.st_uid, S_ISREG(st.st_mode) ? readFile(folder + "/" + name) : "(other)"};
  }
  return entries;
}

// The user's year in "books", a folder of theirs with mode `mode`, beside
// the test's own folder, which both users may enter.
class Books {
 public:
  explicit Books(mode_t mode) {
    ::chmod(".", 0755);
    ::mkdir("books", 0700);
    for (const char* name : kNames) {
      const std::string path = std::string("books/") + name;
      writeFile(path, coretest::fixture(name));
      ::chown(path.c_str(), kOrdinaryUser, kOrdinaryUser);
      ::chmod(path.c_str(), 0644);
    }
    ::chown("books", kOrdinaryUser, kOrdinaryUser);
    ::chmod("books", mode);
  }
  Entries now() const { return entriesOf("books"); }
};

// Where a child says what it found: its standard output as it was, while
// the core's console lines (the messages again) go nowhere.
int sayTo = STDOUT_FILENO;

void say(const std::string& text) {
  const std::string line = text + "\n";
  if (::write(sayTo, line.data(), line.size()) < 0) _exit(9);
}

// Makes this process `user` in the books' folder, its console set aside.
void becomeIn(uid_t user) {
  if (!testsupport::becomeUser(user) || ::chdir("books") != 0) _exit(3);
  sayTo = ::dup(STDOUT_FILENO);
  ::dup2(::open("/dev/null", O_WRONLY), STDOUT_FILENO);
}

// Runs `body` as `user` in the books' folder, in a child process.
ChildResult as(uid_t user, const std::function<void()>& body) {
  return testsupport::runInChild([&] {
    becomeIn(user);
    body();
    std::fflush(stdout);
    _exit(0);
  });
}

// The user's load: its code, then its message.
void sayLoad() {
  const int64_t code = loadYear(2025);
  say("load " + std::to_string(code) + ": " + mq::core::lastMessage());
}

// A change of every file of the year, for the commit to write.
void changeTheYear() {
  auto& s = state();
  s.A01_Table.rget(1);
  s.A01_Description.assign("Books of the user");
  s.A01_Table.rput(1);
  s.B01_Table.rget(1);
  s.B01_Description.assign("Chart of the user");
  s.B01_Table.rput(1);
  s.B02_Table.rget(1);
  s.B02_Description.assign("Entry of the user");
  s.B02_Table.rput(1);
}

// The user's commit killed as it is about to put the file `killedAt` in
// place: the note is there, with the files before that one renamed.
void commitKilledAt(const std::string& killedAt) {
  if (loadYear(2025) != 0) _exit(4);
  changeTheYear();
  fileStoreSettings().beforeStep = [killedAt](std::string_view step, const std::string& path) {
    if (step == "place" && path == "./" + killedAt) ::raise(SIGKILL);
    return int64_t{0};
  };
  commitYear();
  _exit(5);
}

// The temporary file that the note in the working directory lists for
// `file`.
std::string temporaryListed(const std::string& file) {
  const std::vector<std::string> notes = notesHere();
  if (notes.size() != 1) return {};
  // "place", the temporary file, its target, and what the note records of
  // it, separated by tabs.
  for (const std::string& line : coretest::linesOf(readFile(notes.front()))) {
    std::vector<std::string> fields;
    for (size_t at = 0; at <= line.size();) {
      const size_t tab = std::min(line.find('\t', at), line.size());
      fields.push_back(line.substr(at, tab - at));
      at = tab + 1;
    }
    if (fields.size() >= 3 && fields[0] == "place" && fields[2] == "./" + file) return fields[1];
  }
  return {};
}

#define NEEDS_ROOT()                                                    \
  if (::geteuid() != 0) {                                               \
    GTEST_SKIP() << "acting as two users needs a run as root: skipped"; \
  }

// The note of a commit killed after its first rename lists the
// system-parameter file's temporary file, whose name is free again: another
// user puts a file of their own there, in a sticky folder of the user's. The
// user's next load finishes the commit with the user's own files, and the
// other's file stays where it is, untouched.
TEST(SharedFolder, AFileUnderTheNameOfAPlacedTemporaryFileIsNeverPutInPlace) {
  NEEDS_ROOT();
  WorkDir dir;
  Books books(01777);
  EXPECT_EQ(as(kOrdinaryUser, [] { commitKilledAt("B01_2025.CSV"); }).status, -1);
  const Entries killed = books.now();
  std::string planted;
  const ChildResult other = as(kOtherUser, [] {
    const std::string temporary = temporaryListed("A01_2025.CSV");
    if (temporary.empty() || coretest::fileExists(temporary)) _exit(6);
    writeFile(temporary, "company 1 named by another user\n");
    say(temporary.substr(2));
  });
  ASSERT_EQ(other.status, 0);
  planted = other.out.substr(0, other.out.size() - 1);

  const ChildResult user = as(kOrdinaryUser, [] {
    sayLoad();
    say(state().A01_Table.rowImage(1).find("Books of the user") != std::string::npos ? "new"
                                                                                     : "old");
  });
  EXPECT_EQ(user.out, "load 0: \nnew\n");
  const Entries after = books.now();
  // Every file of the year the user's committed one, the other's file as it
  // was, and nothing else.
  Entries expected;
  expected["A01_2025.CSV"] = killed.at("A01_2025.CSV");
  for (const auto& [name, entry] : killed) {
    for (const char* file : {"B01_2025.CSV", "B02_2025.CSV"}) {
      if (name.rfind(std::string(file) + ".tmp-", 0) == 0) expected[file] = entry;
    }
  }
  expected[planted] = {kOtherUser, "company 1 named by another user\n"};
  EXPECT_EQ(after, expected);
  EXPECT_EQ(after.at("A01_2025.CSV").owner, kOrdinaryUser);
}

// A commit killed before any rename, then its temporary file of the
// system-parameter file changed: the next load finds that the file there is
// not the one the note recorded, says which and why, and renames nothing.
TEST(SharedFolder, ATemporaryFileThatIsNotTheOneWrittenIsRefusedByName) {
  NEEDS_ROOT();
  struct Case {
    const char* what;
    uid_t by;  // who changes it, in a folder that everyone may write
    void (*change)(const std::string& temporary);
    std::string why;
  } cases[] = {
      {"another user's file in its place", kOtherUser,
       [](const std::string& t) {
         ::rename(t.c_str(), "aside");
         writeFile(t, "planted\n");
       },
       "it belongs to " + userName(kOtherUser)},
      {"not a regular file", kOtherUser,
       [](const std::string& t) {
         ::rename(t.c_str(), "aside");
         ::mkfifo(t.c_str(), 0666);
       },
       "it is not a regular file"},
      {"a second name for it", kOrdinaryUser,
       [](const std::string& t) { ::link(t.c_str(), "copy"); }, "it has 2 hard links"},
      {"another file of the user's", kOrdinaryUser,
       [](const std::string& t) {
         writeFile("other", readFile(t));
         ::rename("other", t.c_str());
       },
       "it is another file"},
      {"a file that grew", kOrdinaryUser,
       [](const std::string& t) { writeFile(t, readFile(t) + "x"); }, "it holds "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir dir;
    Books books(0777);
    EXPECT_EQ(as(kOrdinaryUser, [] { commitKilledAt("A01_2025.CSV"); }).status, -1);
    EXPECT_EQ(as(c.by,
                 [&c] {
                   const std::string temporary = temporaryListed("A01_2025.CSV");
                   if (temporary.empty()) _exit(6);
                   c.change(temporary);
                 })
                  .status,
              0);
    Entries before = books.now();
    // The lock file that the killed commit left, which the load takes over
    // and removes once done.
    before.erase(".files-lock");
    const ChildResult user = as(kOrdinaryUser, sayLoad);
    EXPECT_THAT(user.out, StartsWith("load 4: ./.files-being-placed-"));
    EXPECT_THAT(user.out, HasSubstr(" lists ./A01_2025.CSV.tmp-"));
    EXPECT_THAT(user.out, HasSubstr(" to be put in place as ./A01_2025.CSV, but that is not the "
                                    "file written there (" +
                                    c.why));
    EXPECT_THAT(user.out, HasSubstr("), so nothing it lists is put in place and no file was "
                                    "renamed or removed; remove it to go on with the files as "
                                    "they are" +
                                    kNotLoaded + "\n"));
    EXPECT_EQ(books.now(), before);
  }
}

// Another user's notes in a sticky folder of the user's: one at the plain
// name and one that lists a temporary file that is not there. Neither stops
// the user's load or commit, and neither is touched. Once a temporary file
// that one lists is there, the user's load is refused, naming the note's
// owner and what to do; a note the user cannot read counts as listing every
// temporary file of its owner's.
TEST(SharedFolder, AnotherUsersNoteStopsTheUserOnlyWhileATemporaryFileItListsIsThere) {
  NEEDS_ROOT();
  WorkDir dir;
  Books books(01777);
  ASSERT_EQ(as(kOtherUser,
               [] {
                 writeFile(".files-being-placed", "not a note\n");
                 ::chmod(".files-being-placed", 0600);
                 writeFile(
                     ".files-being-placed-7-1",
                     coretest::noteLine("./B01_2025.CSV.tmp-7-2", "./B01_2025.CSV") + "end\n");
               })
                .status,
            0);
  const Entries others = books.now();
  const ChildResult committed = as(kOrdinaryUser, [] {
    sayLoad();
    changeTheYear();
    say("commit " + std::to_string(commitYear()) + ": " + mq::core::lastMessage());
  });
  EXPECT_EQ(committed.out, "load 0: \ncommit 0: \n");
  for (const char* note : {".files-being-placed", ".files-being-placed-7-1"}) {
    EXPECT_EQ(books.now().at(note), others.at(note)) << note;
  }
  EXPECT_NE(books.now().at("A01_2025.CSV"), others.at("A01_2025.CSV"));

  const std::string other = userName(kOtherUser);
  const std::string what = ", which is still there: a program of " + other +
                           "'s was stopped while it put files in place here, and only " + other +
                           " can finish that, by opening a year in .; nothing was renamed or "
                           "removed. Ask " +
                           other +
                           " to do so, and keep the year's books in a folder of your own: a "
                           "folder that others can write is no place for them" +
                           kNotLoaded + "\n";
  struct Step {
    const char* what;
    void (*arrange)();
    std::string load;
  } steps[] = {
      {"the temporary file the note lists is there",
       [] {
         ::unlink(".files-being-placed");
         writeFile("B01_2025.CSV.tmp-7-2", "half placed\n");
       },
       "load 4: ./.files-being-placed-7-1 belongs to " + other +
           " and lists ./B01_2025.CSV.tmp-7-2" + what},
      {"a note the user cannot read, and a temporary file of its owner's",
       [] {
         ::unlink(".files-being-placed-7-1");
         writeFile(".files-being-placed-7-3", "unreadable\n");
         ::chmod(".files-being-placed-7-3", 0600);
       },
       "load 4: ./.files-being-placed-7-3 belongs to " + other +
           " and lists ./B01_2025.CSV.tmp-7-2" + what},
      {"no temporary file of its owner's", [] { ::unlink("B01_2025.CSV.tmp-7-2"); }, "load 0: \n"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    ASSERT_EQ(as(kOtherUser, step.arrange).status, 0);
    const Entries before = books.now();
    EXPECT_EQ(as(kOrdinaryUser, sayLoad).out, step.load);
    EXPECT_EQ(books.now(), before);
  }
}

// A process of `user`'s in the books' folder that runs `first`, holds what
// it took until the test lets it go on, then runs `then`; what it printed
// in each part.
class Holder {
 public:
  Holder(
      uid_t user, const std::function<void()>& first, const std::function<void()>& then = [] {}) {
    int ready[2];
    int go[2];
    int done[2];
    if (::pipe(ready) != 0 || ::pipe(go) != 0 || ::pipe(done) != 0) return;
    std::fflush(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(go[1]);
      ::close(done[0]);
      ::dup2(ready[1], STDOUT_FILENO);
      becomeIn(user);
      first();
      say("held");
      ::close(sayTo);
      ::close(ready[1]);
      char c;
      if (::read(go[0], &c, 1) < 0) _exit(4);
      sayTo = done[1];
      then();
      _exit(0);
    }
    ::close(ready[1]);
    ::close(go[0]);
    ::close(done[1]);
    go_ = go[1];
    done_ = done[0];
    said_ = readAll(ready[0]);
  }
  ~Holder() { finish(); }
  // What it printed once it held what it took.
  const std::string& said() const { return said_; }
  // Lets it go on and waits for its end: what it printed then.
  std::string finish() {
    if (pid_ <= 0) return {};
    ::close(go_);
    const std::string then = readAll(done_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return then;
  }

 private:
  static std::string readAll(int fd) {
    std::string text;
    char block[256];
    for (ssize_t n; (n = ::read(fd, block, sizeof block)) > 0;) {
      text.append(block, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
  }
  pid_t pid_ = -1;
  int go_ = -1;
  int done_ = -1;
  std::string said_;
};

// Every lock a user who may only read the user's folder (mode 755, the
// files 644) can take: of the folder, and of each data file, as the
// system's lock tools take them. None keeps the user's load or commit
// waiting; the lock file cannot even be made.
TEST(SharedFolder, AUserWhoMayOnlyReadTheFolderCanNeverKeepAProgramWaiting) {
  NEEDS_ROOT();
  WorkDir dir;
  Books books(0755);
  Holder reader(kOtherUser, [] {
    const int folder = ::open(".", O_RDONLY | O_DIRECTORY);
    say(::flock(folder, LOCK_EX | LOCK_NB) == 0 ? "folder locked" : "folder not locked");
    for (const char* name : kNames) {
      const int fd = ::open(name, O_RDONLY);
      struct flock range {};
      range.l_type = F_RDLCK;
      const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
      const bool ranged = ::fcntl(fd, F_SETLK, &range) == 0;
      const bool ofd = ::fcntl(::open(name, O_RDONLY), F_OFD_SETLK, &range) == 0;
      say(std::string(name) + (locked && ranged && ofd ? " locked" : " not locked"));
    }
    say(::open(".files-lock", O_RDWR | O_CREAT, 0666) < 0 ? "no lock file" : "a lock file");
  });
  EXPECT_EQ(reader.said(),
            "folder locked\nA01_2025.CSV locked\nB01_2025.CSV locked\nB02_2025.CSV locked\nno "
            "lock file\nheld\n");
  const ChildResult user = as(kOrdinaryUser, [] {
    // A load that waited would be stopped here.
    ::alarm(5);
    sayLoad();
    changeTheYear();
    say("commit " + std::to_string(commitYear()) + ": " + mq::core::lastMessage());
  });
  EXPECT_EQ(user.out, "load 0: \ncommit 0: \n");
  EXPECT_FALSE(coretest::fileExists("books/.files-lock"));
}

// While the user's program holds the lock of a folder that others may only
// read, its lock file is the user's alone: the reader can open it neither
// to read nor to write, and so can take no lock on it that the user's next
// program would wait for; and the reader's own load waits for nothing.
TEST(SharedFolder, TheLockFileIsTheirsAloneWhoMayWriteTheFolder) {
  NEEDS_ROOT();
  struct Case {
    mode_t folder;
    mode_t lock;
  } cases[] = {{0755, 0600}, {02775, 0660}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    WorkDir dir;
    Books books(c.folder);
    Holder user(kOrdinaryUser, [] {
      static mq::core::FolderLock lock;
      std::string error;
      if (!lock.acquire(".", {}, error)) say(error);
    });
    ASSERT_EQ(user.said(), "held\n");
    struct stat st {};
    ASSERT_EQ(::lstat("books/.files-lock", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.lock);
    EXPECT_EQ(st.st_uid, kOrdinaryUser);
    if (c.lock == 0600) {
      const ChildResult reader = as(kOtherUser, [] {
        say(::open(".files-lock", O_RDONLY) < 0 && ::open(".files-lock", O_RDWR) < 0
                ? "cannot open it"
                : "opened it");
        ::alarm(5);
        sayLoad();
      });
      EXPECT_EQ(reader.out, "cannot open it\nload 0: \n");
    }
  }
}

// A lock file that another user made in a sticky folder of the user's, and
// holds: the user's program does not wait for it, but says whose it is;
// in a folder that is not sticky, where that user may replace the user's
// files anyway, it is a lock like the user's own, waited for.
TEST(SharedFolder, ALockFileOfAnotherUsersIsHeldToOnlyWhereTheyMayWriteTheYear) {
  NEEDS_ROOT();
  const std::string other = userName(kOtherUser);
  struct Case {
    mode_t folder;
    std::string load;
  } cases[] = {
      {01777, "load 4: ./.files-lock, the lock of the files in ., cannot be held: it belongs to " +
                  other +
                  ", who may not write the year's files there; nothing was read or written. A "
                  "folder that others can write is no place for a year's books" +
                  kNotLoaded + "\n"},
      {0777, "load 4: another program is still writing the files in . after 0 seconds" +
                 kNotLoaded + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    WorkDir dir;
    Books books(c.folder);
    Holder squatter(kOtherUser, [] {
      const int fd = ::open(".files-lock", O_RDWR | O_CREAT, 0666);
      ::fchmod(fd, 0666);
      struct flock whole {};
      whole.l_type = F_WRLCK;
      if (::fcntl(fd, F_OFD_SETLK, &whole) != 0) say("not locked");
    });
    ASSERT_EQ(squatter.said(), "held\n");
    const Entries before = books.now();
    const ChildResult user = as(kOrdinaryUser, [] {
      fileStoreSettings().lockMilliseconds = 200;
      ::alarm(5);
      sayLoad();
    });
    EXPECT_EQ(user.out, c.load);
    EXPECT_EQ(books.now(), before);
  }
}

// A data file with a second name, made by the user or, in a sticky folder
// and for a file everyone may write, by another user: the load refuses it,
// naming it and its count of links, and a commit refuses it once the name
// is made after the load; no file changes.
TEST(SharedFolder, ADataFileWithASecondNameIsRefused) {
  NEEDS_ROOT();
  const std::string refused =
      "cannot read ./B01_2025.CSV: it has 2 hard links, and a commit would leave the other names "
      "on the old contents; keep one name for the file";
  struct Case {
    const char* what;
    uid_t by;
  } cases[] = {{"the user's own", kOrdinaryUser}, {"another user's", kOtherUser}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir dir;
    Books books(01777);
    ::chmod("books/B01_2025.CSV", 0666);
    auto secondName = [] { ::link("B01_2025.CSV", "chart-kept-aside.csv"); };
    ASSERT_EQ(as(c.by, secondName).status, 0);
    ASSERT_TRUE(coretest::fileExists("books/chart-kept-aside.csv"));
    const Entries before = books.now();
    EXPECT_EQ(as(kOrdinaryUser, sayLoad).out, "load 4: " + refused + kNotLoaded + "\n");
    EXPECT_EQ(books.now(), before);

    ::unlink("books/chart-kept-aside.csv");
    Holder user(
        kOrdinaryUser, [] { sayLoad(); },
        [] {
          changeTheYear();
          say("commit " + std::to_string(commitYear()) + ": " + mq::core::lastMessage());
        });
    EXPECT_EQ(user.said(), "load 0: \nheld\n");
    ASSERT_EQ(as(c.by, secondName).status, 0);
    const Entries loaded = books.now();
    EXPECT_EQ(user.finish(), "commit 5: Commit failed: " + refused + "; nothing was committed\n");
    EXPECT_EQ(books.now(), loaded);
  }
}

}  // namespace
