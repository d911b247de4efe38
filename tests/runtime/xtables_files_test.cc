// Extensible tables loaded from and written to files: the exact bytes of
// both file forms, deleted entries kept or dropped, the sorted order kept,
// files that do not fit, and files shared with the file package's random and
// indexed records.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/common/common.h"
#include "runtime/files/files.h"
#include "runtime/xtables/xtables.h"

namespace mq {
namespace {

namespace fs = std::filesystem;

// Entries of a 3-character key and a 2-digit number: row images of 5 bytes.
struct Entries {
  // The key is 3 characters and the number 2 digits, giving a 5-byte row image such as "ANT01".
  Word key{3};
  Number n{"99"};
  Record record{&key, &n};
  XTable table;

  // A 5-byte row takes a 14-byte slot here, so bind reserves room for exactly slots entries;
  // Entries(2) holds only two.
  explicit Entries(int64_t slots) { table.bind(record, slots * 14); }
  void add(const std::string& k, int64_t v) {
    key.assign(k);
    n.setValue(v);
    // The count is raised before the put, because a put beyond the count is refused with 10.
    table.setCount(table.count() + 1);
    table.rput(table.count());
  }
  std::string rows() {
    std::string out;
    for (int64_t i = 1; i <= table.count(); ++i) {
      // Each entry shows as its row image, then "-" if deleted, then a blank: for example "TAN02-
      // ".
      out += std::string(table.rowImage(i)) + (table.isLive(i) ? "" : "-") + " ";
    }
    return out;
  }
};

class XTableFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/xtables_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  // remove_all deletes the temporary directory and whatever files the test left in it.
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& name) { return (dir_ / name).string(); }
  static std::string contents(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void write(const std::string& p, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of the statement, so a load can read
    // the bytes at once.
    std::ofstream(p, std::ios::binary) << bytes;
  }

  fs::path dir_;
};

TEST_F(XTableFiles, UnloadWritesLiveEntriesInSortedOrder) {
  Entries e(8);
  e.add("CAT", 3);
  e.add("ANT", 1);
  e.add("DOG", 4);
  e.add("BEE", 2);
  e.table.del(3, 0);  // DOG
  e.table.sort(1, 3);
  FileControlBlock plain(c_RANDOM, path("plain.dat"));
  FileControlBlock indexed(c_INDEXED, path("indexed.dat"));
  FileControlBlock every(c_RANDOM, path("every.dat"));
  // With flag 0 only live entries are written; the deleted DOG is left out.
  EXPECT_EQ(e.table.unload(plain, 0), 0);
  EXPECT_EQ(e.table.unload(indexed, 0), 0);
  EXPECT_EQ(e.table.unload(every, 1), 0);
  // unload closes the file it opened once it has written.
  EXPECT_FALSE(plain.isOpen());
  const std::string z8(8, '\0');
  // The random form is, for each entry, a flag byte (\1 live, \0 deleted) and then the 5-byte
  // image: 3 entries, 18 bytes, in sorted order.
  EXPECT_EQ(contents(plain.path()), std::string("\1ANT01\1BEE02\1CAT03"));
  // The indexed form puts 8 zero bytes before each flagged image: 14 bytes per entry.
  EXPECT_EQ(contents(indexed.path()), z8 + "\1ANT01" + z8 + "\1BEE02" + z8 + "\1CAT03");
  // The length 24 is passed explicitly because the bytes hold a zero, which would end a C string
  // early.
  EXPECT_EQ(contents(every.path()), std::string("\1ANT01\1BEE02\1CAT03\0DOG04", 24));

  // An existing file is truncated first.
  e.table.setCount(1);
  e.table.unload(plain, 0);
  EXPECT_EQ(contents(plain.path()), "\1ANT01");
}

TEST_F(XTableFiles, LoadReadsBackWhatUnloadWrote) {
  Entries e(8);
  for (auto [k, v] : {std::pair{"RED", 1}, {"TAN", 2}, {"BLU", 3}, {"GRN", 4}, {"AQU", 5}}) {
    e.add(k, v);
  }
  e.table.del(2, 0);  // TAN
  e.table.sort(1, 3);
  for (uint8_t type : {c_RANDOM, c_INDEXED, c_RECORD}) {
    SCOPED_TRACE(static_cast<int>(type));
    FileControlBlock all(type, path("all.dat"));
    FileControlBlock live(type, path("live.dat"));
    // Both files are reused for each type, and each unload truncates them first.
    e.table.unload(all, 1);
    e.table.unload(live, 0);
    Entries back(8);
    EXPECT_EQ(back.table.load(live, 0), 0);
    EXPECT_EQ(back.rows(), "AQU05 BLU03 GRN04 RED01 ");
    // The second load replaces the table's entries rather than adding to them: five rows, not
    // nine.
    EXPECT_EQ(back.table.load(all, 1), 0);
    EXPECT_EQ(back.rows(), "AQU05 BLU03 GRN04 RED01 TAN02- ");
    // Loaded entries answer as before: a deleted one gives 23.
    EXPECT_EQ(back.table.rget(5), 23);
    Number pos("9");
    // The loaded order is the sorted one, so the search finds GRN at position 3.
    EXPECT_EQ(back.table.search(1, 3, "GRN", pos), 0);
    EXPECT_EQ(pos.value(), 3);
  }
}

TEST_F(XTableFiles, LoadDropsDeletedEntriesUnlessAskedForAll) {
  // Four flagged entries, of which BBB and DDD are deleted.
  write(path("mixed.dat"), std::string("\1AAA11\0BBB22\1CCC33\0DDD44", 24));
  FileControlBlock f(c_RANDOM, path("mixed.dat"));
  Entries e(4);
  EXPECT_EQ(e.table.load(f, 0), 0);
  EXPECT_EQ(e.table.count(), 2);
  EXPECT_EQ(e.rows(), "AAA11 CCC33 ");
  EXPECT_EQ(e.table.load(f, 1), 0);
  EXPECT_EQ(e.rows(), "AAA11 BBB22- CCC33 DDD44- ");
  // An indexed file's entries are loaded whole, deleted ones included.
  write(path("mixed.idx"), std::string(8, 'x') + std::string("\1AAA11", 6) + std::string(8, 'y') +
                               std::string("\0BBB22", 6));
  FileControlBlock idx(c_INDEXED, path("mixed.idx"));
  // The 8 bytes before each entry are skipped whatever they hold, and BBB comes back deleted even
  // with flag 0.
  EXPECT_EQ(e.table.load(idx, 0), 0);
  EXPECT_EQ(e.rows(), "AAA11 BBB22- ");
}

TEST_F(XTableFiles, AFileThatDoesNotFitLoadsNothing) {
  Entries e(2);
  e.add("OLD", 1);
  write(path("three.dat"), "\1AAA11\1BBB22\1CCC33");
  FileControlBlock f(c_RANDOM, path("three.dat"));
  // Three live entries need three slots, but only two exist, so 23 is returned and the old entry
  // stays.
  EXPECT_EQ(e.table.load(f, 0), 23);
  EXPECT_EQ(e.table.count(), 1);
  EXPECT_EQ(e.rows(), "OLD01 ");
  // With its deleted entry dropped it fits.
  write(path("three.dat"), std::string("\1AAA11\0BBB22\1CCC33", 18));
  // With flag 0 only the two live entries count against the two slots.
  EXPECT_EQ(e.table.load(f, 0), 0);
  EXPECT_EQ(e.rows(), "AAA11 CCC33 ");
}

TEST_F(XTableFiles, LoadLeavesNoLinkOfAnEarlierSort) {
  Entries e(4);
  e.add("DDD", 4);
  e.add("CCC", 3);
  e.add("BBB", 2);
  e.add("AAA", 1);
  e.table.sort(1, 3);  // position 4 now shows the entry of slot 1
  write(path("two.dat"), "\1XXX10\1YYY20");
  FileControlBlock f(c_RANDOM, path("two.dat"));
  ASSERT_EQ(e.table.load(f, 0), 0);
  // Entries added after the loaded ones go to slots of their own.
  e.add("ZZZ", 30);
  e.add("WWW", 40);
  // Each position shows the entry put there, in put order.
  EXPECT_EQ(e.rows(), "XXX10 YYY20 ZZZ30 WWW40 ");
}

TEST_F(XTableFiles, SharesItsFilesWithTheFilePackage) {
  Entries e(4);
  e.add("ONE", 1);
  e.add("TWO", 2);
  e.add("SIX", 6);
  // TWO, the second entry, is deleted but stays in the file written with flag 1.
  e.table.del(2, 0);
  for (uint8_t type : {c_RANDOM, c_INDEXED}) {
    SCOPED_TRACE(static_cast<int>(type));
    FileControlBlock f(type, path("shared.dat"));
    e.table.unload(f, 1);
    // Read back record by record through the file package.
    _FILEIO(fio::open, f, fmode::read);
    // The key is cleared so that the read has to fill it.
    e.key.assign("");
    // RecNo picks the record by its place in the file, from 1: 3 is SIX, and 2 is the deleted TWO.
    e.record.RecNo.setValue(3);
    _FILEIO(fio::read, f, e.record);
    EXPECT_EQ(f.status(), 0);
    EXPECT_EQ(e.key.str(), "SIX");
    e.record.RecNo.setValue(2);
    _FILEIO(fio::read, f, e.record);
    EXPECT_EQ(f.status(), 23);  // deleted
    _FILEIO(fio::close, f);
  }
}

TEST_F(XTableFiles, LoadingAMissingFileFindsItEmpty) {
  Entries e(4);
  e.add("OLD", 1);
  FileControlBlock f(c_RANDOM, path("new.dat"));
  // A missing file loads as empty with status 0, the old entry is dropped, and the file is
  // created.
  EXPECT_EQ(e.table.load(f, 0), 0);
  EXPECT_EQ(e.table.count(), 0);
  EXPECT_TRUE(fs::exists(f.path()));
}

TEST_F(XTableFiles, FilesThatCannotBeWrittenAreFatal) {
  Entries e(4);
  e.add("ONE", 1);
  FileControlBlock f(c_RANDOM, path("no-such-folder/x.dat"));
  // The handler is set inside the death-test block, so only the dying process prints the report's
  // first part, which carries the system error text.
  EXPECT_EXIT(
      {
        setFatalHandler(
            [](const FatalReport& r) { std::fprintf(stderr, "%s\n", r.first.c_str()); });
        e.table.unload(f, 0);
      },
      ::testing::ExitedWithCode(1), "System Error is 002:No such file or directory");
  // A plain Word is no table, so the dispatcher stops fatally; the report's second part carries
  // the TABLES message.
  Word notATable(4);
  EXPECT_EXIT(
      {
        setFatalHandler(
            [](const FatalReport& r) { std::fprintf(stderr, "%s\n", r.second.c_str()); });
        _XTABLES(xtab::load, notATable, f, 0);
      },
      ::testing::ExitedWithCode(1), "TABLES\\[error\\]:- You have not passed a valid table");
}

}  // namespace
}  // namespace mq
