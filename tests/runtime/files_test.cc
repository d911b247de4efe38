// Files through _FILEIO: line and comma-separated files, fixed, random and
// indexed records, directory listings, whole-file services and locks.
#include "runtime/files/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/common/common.h"
#include "runtime/files/fields.h"
#include "tests/runtime/files_testing.h"

namespace mq {
namespace {

using testing::readBytes;
using testing::runInChild;
using testing::TempDir;
using testing::writeBytes;

// Builds the full text a package error prints: the red escape, the fixed header line, then the
// message padded with blanks to 80 columns.
std::string fatalPackageOutput(std::string_view message) {
  std::string padded(message);
  padded.resize(80, ' ');
  return "\x1b[91m000:Marrowquill error\n" + padded + "\n";
}

// The entry comes from systemErrorEntry itself, so the expected text follows whatever padding the
// runtime gives the entry.
std::string fatalSystemOutput(int errnum) {
  return "\x1b[91mSystem Error is " + systemErrorEntry(errnum) + "\n";
}

// The line last read: the first READLENGTH bytes of the buffer.
std::string lastLine(const FileControlBlock& f) {
  // Bytes past READLENGTH are whatever the buffer held before, so only this prefix is the line.
  return std::string(w_RecordBuffer.data(), static_cast<size_t>(f.READLENGTH.value()));
}

// The Word is exactly as long as the text, so no padding is added; on a comma-separated file the
// text is written in quotes, as the file bytes checked below show.
void writeLine(FileControlBlock& f, std::string_view text) {
  Word w(text.size(), text);
  LineCursor c = 0;
  _FROMFIELDS(f, w, c);
  _DELIMITER(f, c);
  _FILEIO(fio::write, f);
}

// Every line of a file, read to its end.
std::vector<std::string> readAllLines(FileControlBlock& f) {
  std::vector<std::string> lines;
  for (;;) {
    _FILEIO(fio::read, f);
    // End of file and any other non-OK status both end the loop, so a read error simply shortens
    // the list.
    if (f.status() != kStatusOk) break;
    lines.push_back(lastLine(f));
  }
  return lines;
}

TEST(LineFile, MissingFileOpenedForReadingIsCreatedEmpty) {
  TempDir dir;
  FileControlBlock f(c_CSV, dir.file("A01_2025.CSV"));
  // Opening for reading a file that does not exist still succeeds, with size 0, and the first read
  // reports end of file.
  _FILEIO(fio::open, f, fmode::read);
  EXPECT_EQ(f.status(), kStatusOk);
  EXPECT_TRUE(f.isOpen());
  EXPECT_EQ(f.SIZE.value(), 0);
  _FILEIO(fio::read, f);
  EXPECT_EQ(f.status(), kStatusEOF);
  _FILEIO(fio::close, f);
  EXPECT_FALSE(f.isOpen());
  EXPECT_TRUE(std::filesystem::exists(dir.file("A01_2025.CSV")));
}

TEST(LineFile, WrittenLinesEndWithLfAndReadBack) {
  TempDir dir;
  FileControlBlock f(c_CSV, dir.file("B01.CSV"));
  _FILEIO(fio::open, f, fmode::write | fmode::beginning);
  Number n("99", 7);
  Word w(5, "ABC");
  Number amt("######9.99", 1250);
  LineCursor c = 0;
  _FIELDS(1, f, n, c);
  _FIELDS(1, f, w, c);
  _FIELDS(1, f, amt, c);
  _DELIMITER(f, c);
  _FILEIO(fio::write, f);
  writeLine(f, "second");
  _FILEIO(fio::close, f);
  // The first line is the 21 characters of the example record plus LF, and the Word text is quoted
  // even though it came from writeLine.
  EXPECT_EQ(readBytes(f.path()), "07,\"ABC  \",     12.50\n\"second\"\n");

  _FILEIO(fio::open, f, fmode::read);
  // 31 bytes are the first line's 22 plus the 9 of the quoted "second" and its line end.
  EXPECT_EQ(f.SIZE.value(), 31);
  _FILEIO(fio::read, f);
  EXPECT_EQ(f.status(), kStatusOk);
  // READLENGTH counts the line without its line end: 21, not 22.
  EXPECT_EQ(f.READLENGTH.value(), 21);
  Number n2("99");
  Word w2(5);
  Number amt2("######9.99");
  c = 0;
  _FIELDS(0, f, n2, c);
  _FIELDS(0, f, w2, c);
  _FIELDS(0, f, amt2, c);
  EXPECT_EQ(n2.value(), 7);
  EXPECT_EQ(w2.str(), "ABC  ");
  EXPECT_EQ(amt2.value(), 1250);
  // Reading picks up after the first line, so only the second line is left.
  EXPECT_EQ(readAllLines(f), std::vector<std::string>{"\"second\""});
  _FILEIO(fio::close, f);
}

TEST(LineFile, LastLineWithoutLineEndIsReturnedThenEndOfFile) {
  TempDir dir;
  writeBytes(dir.file("t.txt"), "one\ntwo");
  FileControlBlock f(c_LF, dir.file("t.txt"));
  _FILEIO(fio::open, f, fmode::read);
  _FILEIO(fio::read, f);
  EXPECT_EQ(lastLine(f), "one");
  _FILEIO(fio::read, f);
  EXPECT_EQ(f.status(), kStatusOk);
  EXPECT_EQ(lastLine(f), "two");
  _FILEIO(fio::read, f);
  EXPECT_EQ(f.status(), kStatusEOF);
  // At end of file READLENGTH drops to 0 instead of keeping the last line's length.
  EXPECT_EQ(f.READLENGTH.value(), 0);
  _FILEIO(fio::close, f);
}

// A data file written with CR LF reads exactly as the same file with LF:
// same lines, same READLENGTH, same buffer, same fields.
TEST(LineFile, CrLfLinesReadExactlyAsLfLines) {
  TempDir dir;
  // The CR inside the first text is in both files, so the two files differ only in the CR before
  // each line end; the empty middle line checks that an empty CR LF line is still a line.
  const std::string lines[] = {"07,\"AB\r  \",     12.50", "", "\"x\""};
  std::string lf, crlf;
  for (const std::string& l : lines) {
    lf += l + "\n";
    crlf += l + "\r\n";
  }
  writeBytes(dir.file("lf.csv"), lf);
  writeBytes(dir.file("crlf.csv"), crlf);
  for (uint8_t type : {c_CSV, c_LF}) {
    FileControlBlock a(type, dir.file("lf.csv")), b(type, dir.file("crlf.csv"));
    _FILEIO(fio::open, a, fmode::read);
    _FILEIO(fio::open, b, fmode::read);
    // Three lines take three reads; the fourth must report end of file in both files.
    for (int i = 0; i < 4; ++i) {
      _FILEIO(fio::read, a);
      // Sixty-four bytes of the buffer are compared, not just the line, so whatever the read
      // leaves after the line must match too.
      std::string bufA(w_RecordBuffer.data(), 64);
      _FILEIO(fio::read, b);
      std::string bufB(w_RecordBuffer.data(), 64);
      EXPECT_EQ(a.status(), b.status()) << i;
      EXPECT_EQ(a.READLENGTH.value(), b.READLENGTH.value()) << i;
      EXPECT_EQ(bufA, bufB) << i;
    }
    EXPECT_EQ(b.status(), kStatusEOF);
    _FILEIO(fio::close, a);
    _FILEIO(fio::close, b);
  }
}

TEST(LineFile, OtherDelimiters) {
  TempDir dir;
  // The length is given explicitly because the literal holds zero bytes.
  writeBytes(dir.file("z"), std::string("ab\0cd\0", 6));
  FileControlBlock z(c_NULL, dir.file("z"));
  _FILEIO(fio::open, z, fmode::read);
  std::vector<std::string> want = {"ab", "cd"};
  EXPECT_EQ(readAllLines(z), want);
  _FILEIO(fio::close, z);

  // A type byte that is not one of the named types is itself the line end, so the LF here is
  // ordinary data.
  writeBytes(dir.file("p"), "ab|cd\n|");
  FileControlBlock p(0x7c, dir.file("p"));
  _FILEIO(fio::open, p, fmode::read);
  // The LF stays in the second line, and the last delimiter ends the file without yielding an
  // empty line.
  want = {"ab", "cd\n"};
  EXPECT_EQ(readAllLines(p), want);
  _FILEIO(fio::close, p);
}

TEST(LineFile, LineLongerThanTheBufferIsCutAndTheNextLineReadsWhole) {
  TempDir dir;
  writeBytes(dir.file("long"), std::string(70000, 'x') + "\nnext\n");
  FileControlBlock f(c_LF, dir.file("long"));
  _FILEIO(fio::open, f, fmode::read);
  _FILEIO(fio::read, f);
  // The overlong line is cut to the buffer size; the rest of it is skipped, since the next read
  // returns "next".
  EXPECT_EQ(f.READLENGTH.value(), static_cast<int64_t>(kRecordBufferSize));
  _FILEIO(fio::read, f);
  EXPECT_EQ(lastLine(f), "next");
  _FILEIO(fio::close, f);
}

TEST(LineFile, ReadAfterLinesStartsWhereTheLinesEnd) {
  TempDir dir;
  writeBytes(dir.file("rw"), "one\ntwo\nthree\n");
  FileControlBlock f(c_LF, dir.file("rw"));
  // After reading "one", the write lands where that line ended: "TWO" has the same length as
  // "two", so it covers it exactly and the next read starts at "three".
  _FILEIO(fio::open, f, fmode::readwrite);
  _FILEIO(fio::read, f);
  EXPECT_EQ(lastLine(f), "one");
  writeLine(f, "TWO");
  _FILEIO(fio::read, f);
  EXPECT_EQ(lastLine(f), "three");
  _FILEIO(fio::close, f);
  EXPECT_EQ(readBytes(dir.file("rw")), "one\nTWO\nthree\n");
}

TEST(LineFile, LinesFromAPipeEndWhenTheWriterCloses) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // The last line has no line end; closing the writer below is what ends it.
  ASSERT_EQ(::write(fds[1], "a\nb", 3), 3);
  ::close(fds[1]);
  FileControlBlock f(c_LF, "pipe");
  // The handle is set straight to the pipe's read end without an open, so reading works on a
  // descriptor the control block never opened.
  f.HANDLE = fds[0];
  std::vector<std::string> want = {"a", "b"};
  EXPECT_EQ(readAllLines(f), want);
  _FILEIO(fio::close, f);
}

TEST(OpenMode, BeginningTruncatesEndAppendsPlainOpenKeeps) {
  TempDir dir;
  const std::string path = dir.file("m.txt");
  struct Case {
    int64_t mode;
    std::string after;
  };
  // Write mode alone starts at offset 0 and writes over the first three bytes, keeping the rest;
  // beginning truncates; end appends after the 13 old bytes.
  const std::vector<Case> cases = {
      {fmode::write, "NEW-contents\n"},  // opened at its start, written over
      {fmode::write | fmode::beginning, "NEW"},
      {fmode::write | fmode::beginning | fmode::lock, "NEW"},
      {fmode::write | fmode::end, "old-contents\nNEW"},
      {fmode::readwrite | fmode::end, "old-contents\nNEW"},
  };
  for (const Case& k : cases) {
    writeBytes(path, "old-contents\n");
    FileControlBlock f(c_LF, path);
    _FILEIO(fio::open, f, k.mode);
    ASSERT_EQ(f.status(), kStatusOk);
    // 13 is the length of "old-contents\n"; with beginning the open has already truncated the file
    // to 0.
    EXPECT_EQ(f.SIZE.value(), (k.mode & fmode::beginning) ? 0 : 13) << k.mode;
    // For a line file, a write of the buffer sends exactly its length, 3 bytes, with no line end
    // added, as every expected result shows.
    w_RecordBuffer.assign("NEW");
    w_RecordBuffer.setLength(3);
    _FILEIO(fio::write, f);
    _FILEIO(fio::close, f);
    EXPECT_EQ(readBytes(path), k.after) << k.mode;
  }
  // The buffer length is restored so later tests see the full buffer.
  w_RecordBuffer.setLength(kRecordBufferSize);
}

TEST(OpenMode, CreatedFilesAreReadableAndWritableAsTheMaskAllows) {
  TempDir dir;
  // A fixed mask of 022 makes the expected mode 0644 independent of the mask the test run started
  // with.
  mode_t old = ::umask(022);
  FileControlBlock f(c_LF, dir.file("new"));
  _FILEIO(fio::open, f, fmode::write);
  _FILEIO(fio::close, f);
  ::umask(old);
  struct stat st;
  ASSERT_EQ(::stat(dir.file("new").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

// The record of the fixed-length files here: a 2-digit key and an 8-character name.
struct Sample {
  // The record image is 10 bytes: the 2 key digits, then the name padded to 8 characters.
  Number key{"99"};
  Word name{8};
  Record rec{&key, &name};
  void set(int64_t k, std::string_view n) {
    key.setValue(k);
    name = n;
  }
};

TEST(RandomFile, RecordFiveInAnEmptyFileAndTheSlotsBeforeIt) {
  TempDir dir;
  for (uint8_t type : {c_RANDOM, c_INDEXED}) {
    const std::string path = dir.file(type == c_RANDOM ? "r.dat" : "i.dat");
    // Each random slot starts with a one-byte flag; an indexed slot starts with 8 zero bytes and
    // then the flag, so a slot is 11 or 19 bytes.
    const std::string prefix = type == c_RANDOM ? "\1" : std::string(8, '\0') + '\1';
    const size_t slot = 10 + prefix.size();
    FileControlBlock f(type, path);
    _FILEIO(fio::open, f, fmode::readwrite);
    Sample s;
    s.rec.RecNo.setValue(5);
    s.set(42, "FIVE");
    _FILEIO(fio::write, f, s.rec);
    EXPECT_EQ(f.status(), kStatusOk);
    _FILEIO(fio::close, f);
    std::string bytes = readBytes(path);
    // Writing record 5 into an empty file makes the file exactly 5 slots long, with slots 1 to 4
    // left as zero bytes.
    ASSERT_EQ(bytes.size(), 5 * slot);
    EXPECT_EQ(bytes.substr(4 * slot), prefix + "42FIVE    ");
    EXPECT_EQ(bytes.substr(0, 4 * slot), std::string(4 * slot, '\0'));

    _FILEIO(fio::open, f, fmode::readwrite);
    EXPECT_EQ(f.SIZE.value(), static_cast<int64_t>(5 * slot));
    Sample r;
    r.rec.RecNo.setValue(3);
    _FILEIO(fio::read, f, r.rec);
    // The never-written slot 3 reads back as deleted, so the read reports an invalid key instead
    // of blanks.
    EXPECT_EQ(f.status(), kStatusInvalidKey);  // a slot never written counts as deleted
    r.rec.RecNo.setValue(9);
    _FILEIO(fio::read, f, r.rec);
    // Record 9 lies past the last slot, so the read reports end of file rather than an invalid
    // key.
    EXPECT_EQ(f.status(), kStatusEOF);
    r.rec.RecNo.setValue(1);
    // Start looks forward from record 1 to the first live slot, 5, loads it and sets RecNo to 5.
    _FILEIO(fio::start, f, r.rec);
    EXPECT_EQ(f.status(), kStatusOk);
    EXPECT_EQ(r.rec.RecNo.value(), 5);
    EXPECT_EQ(r.key.value(), 42);
    EXPECT_EQ(r.name.str(), "FIVE    ");
    _FILEIO(fio::next, f, r.rec);
    // No live slot follows record 5, so next reports end of file.
    EXPECT_EQ(f.status(), kStatusEOF);
    r.rec.RecNo.setValue(0);  // start at 0 counts as 1
    _FILEIO(fio::start, f, r.rec);
    EXPECT_EQ(r.rec.RecNo.value(), 5);
    _FILEIO(fio::close, f);
  }
}

TEST(RandomFile, DeleteKeepsTheSlotAndASecondDeleteFinds23) {
  TempDir dir;
  FileControlBlock f(c_INDEXED, dir.file("d.dat"));
  _FILEIO(fio::open, f, fmode::readwrite);
  Sample s;
  for (int64_t n = 1; n <= 3; ++n) {
    s.rec.RecNo.setValue(n);
    s.set(n, "R");
    _FILEIO(fio::write, f, s.rec);
  }
  s.rec.RecNo.setValue(2);
  // Delete clears only the flag: the slot keeps its place and its data, as the bytes checked at
  // the end show.
  _FILEIO(fio::delete_, f, s.rec);
  EXPECT_EQ(f.status(), kStatusOk);
  // A slot whose flag is already clear counts as missing, so the second delete gives an invalid
  // key.
  _FILEIO(fio::delete_, f, s.rec);
  EXPECT_EQ(f.status(), kStatusInvalidKey);
  s.rec.RecNo.setValue(7);
  _FILEIO(fio::delete_, f, s.rec);
  EXPECT_EQ(f.status(), kStatusInvalidKey);  // past the end
  s.rec.RecNo.setValue(2);
  _FILEIO(fio::read, f, s.rec);
  EXPECT_EQ(f.status(), kStatusInvalidKey);
  s.rec.RecNo.setValue(1);
  _FILEIO(fio::next, f, s.rec);  // passes over the deleted record 2
  EXPECT_EQ(s.rec.RecNo.value(), 3);
  EXPECT_EQ(s.key.value(), 3);
  _FILEIO(fio::close, f);
  std::string bytes = readBytes(f.path());
  // Three records of 19 bytes each; slot 2 is 8 zero bytes, a zero flag, then its old image "02R"
  // padded.
  ASSERT_EQ(bytes.size(), 3u * 19);
  EXPECT_EQ(bytes.substr(19, 19), std::string(9, '\0') + "02R       ");
}

TEST(SequentialRecordFile, RecordsReadBackWholeInOrder) {
  TempDir dir;
  FileControlBlock f(c_RECORD, dir.file("s.dat"));
  _FILEIO(fio::open, f, fmode::write | fmode::beginning);
  Sample s;
  // RecNo 4 is ignored: the file holds the two 10-byte images back to back, 20 bytes in all.
  s.rec.RecNo.setValue(4);  // a record number does not change a sequential record
  s.set(1, "ONE");
  _FILEIO(fio::write, f, s.rec);
  s.set(2, "TWO");
  _FILEIO(fio::write, f, s.rec);
  _FILEIO(fio::close, f);
  EXPECT_EQ(readBytes(f.path()), "01ONE     02TWO     ");

  _FILEIO(fio::open, f, fmode::read);
  Sample r;
  r.rec.RecNo.setValue(4);
  _FILEIO(fio::read, f, r.rec);
  EXPECT_EQ(r.name.str(), "ONE     ");
  _FILEIO(fio::read, f, r.rec);
  EXPECT_EQ(r.key.value(), 2);
  EXPECT_EQ(r.name.str(), "TWO     ");
  _FILEIO(fio::read, f, r.rec);
  // A third read past the two records reports end of file.
  EXPECT_EQ(f.status(), kStatusEOF);
  _FILEIO(fio::close, f);
}

TEST(Seek, PositionsAtTheRecordNumber) {
  TempDir dir;
  writeBytes(dir.file("k"), "aaaabbbbcccc");
  FileControlBlock f(c_RECORD, dir.file("k"));
  _FILEIO(fio::open, f, fmode::read);
  Word w(4);
  Record rec{&w};
  // With 4-byte records, record 3 starts at byte (3 - 1) * 4 = 8, which is where "cccc" begins.
  w_RecordNo = 3;
  _SEEK(f, 4);
  _FILEIO(fio::read, f, rec);
  EXPECT_EQ(w.str(), "cccc");
  _FILEIO(fio::close, f);
}

// Each misuse ends the process with status 1 and the package report holding that operation's
// message.
TEST(Misuse, EndsTheProgramWithTheOperationsMessage) {
  struct Case {
    int code;
    uint8_t type;
    int64_t recNo;
    std::string_view message;
  };
  const std::vector<Case> cases = {
      {fio::read, c_RANDOM, 0, "Read Error:You need a record number to read this record"},
      {fio::read, c_INDEXED, 0, "Read Error:You need a record number to read this record"},
      {fio::write, c_RANDOM, 0, "Write Error:You need a record number to write this record"},
      {fio::delete_, c_LF, 1, "Delete Error:You can only delete from a random file"},
      {fio::delete_, c_RANDOM, 0,
       "Delete Error:You can only delete from a random file using a record no"},
      {fio::start, c_RECORD, 1, "Start Error:You can only start a random file"},
      {fio::next, c_CSV, 1, "Next Error:You can only use next on a random file"},
  };
  TempDir dir;
  for (const Case& k : cases) {
    // The misuse is fatal, so it runs in a child and only its output and exit status come back.
    auto r = runInChild([&] {
      FileControlBlock f(k.type, dir.file("misuse"));
      _FILEIO(fio::open, f, fmode::readwrite);
      Sample s;
      s.rec.RecNo.setValue(k.recNo);
      _FILEIO(k.code, f, s.rec);
    });
    EXPECT_EQ(r.exitStatus, 1) << k.message;
    EXPECT_EQ(r.output, fatalPackageOutput(k.message));
  }
}

// Opening a file in a directory that does not exist is fatal, with system entry 2 instead of a
// status.
TEST(SystemFailure, IsFatalWithTheSystemsText) {
  TempDir dir;
  auto r = runInChild([&] {
    FileControlBlock f(c_CSV, dir.file("no/such/dir/x.csv"));
    _FILEIO(fio::open, f, fmode::read);
  });
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_EQ(r.output, fatalSystemOutput(2));
  EXPECT_NE(r.output.find("System Error is 002:No such file or directory"), std::string::npos);

  // A closed control block holds no handle: reading through it fails instead
  // of reaching any other file.
  r = runInChild([&] {
    FileControlBlock f(c_LF, dir.file("closed"));
    _FILEIO(fio::open, f, fmode::write);
    _FILEIO(fio::close, f);
    // The second file is opened after f is closed, so it may be given the descriptor number f
    // used; reading through f must still fail with EBADF instead of reaching it.
    FileControlBlock other(c_LF, dir.file("other"));
    _FILEIO(fio::open, other, fmode::write);
    _FILEIO(fio::read, f);
  });
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_EQ(r.output, fatalSystemOutput(EBADF));
}

TEST(Directory, ListsEveryEntryWithItsKindThenEndOfList) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("sub"));
  writeBytes(dir.file("file.txt"), "x");
  // Opening a directory leaves READLENGTH at 0; each read then puts one entry name in the Word and
  // the entry's kind in the return code.
  FileControlBlock d(c_DIRECTORY, dir.path());
  _FILEIO(fio::open, d, fmode::read);
  EXPECT_EQ(d.READLENGTH.value(), 0);
  std::set<std::pair<std::string, int64_t>> seen;
  Word name(12);
  // Ten reads are a cap, so a listing that never reports its end cannot loop forever.
  for (int i = 0; i < 10; ++i) {
    _FILEIO(fio::read, d, name);
    if (d.status() != kStatusOk) break;
    // The name Word keeps its 12 characters, padded with blanks, which trimmed() removes.
    EXPECT_EQ(name.length(), 12u);
    seen.insert({std::string(name.trimmed()), returnCode()});
  }
  EXPECT_EQ(d.status(), kStatusEOF);
  std::set<std::pair<std::string, int64_t>> want = {
      {".", 4}, {"..", 4}, {"sub", 4}, {"file.txt", 8}};
  EXPECT_EQ(seen, want);
  _FILEIO(fio::close, d);
  EXPECT_FALSE(d.isOpen());
}

TEST(WholeFile, CopyTakesEveryByte) {
  TempDir dir;
  std::string content;
  // 10000 bytes in a repeating letter pattern, so a dropped or repeated block would change the
  // copy.
  for (int i = 0; i < 10000; ++i) content += static_cast<char>('a' + i % 26);
  writeBytes(dir.file("src"), content);
  FileControlBlock src(c_LF, dir.file("src")), dst(c_LF, dir.file("dst"));
  _FILEIO(fio::open, src, fmode::read);
  _FILEIO(fio::open, dst, fmode::write | fmode::beginning);
  _FILEIO(fio::filescopy, src, dst);
  EXPECT_EQ(returnCode(), 0);
  // After the copy, the source's READLENGTH holds the number of bytes copied.
  EXPECT_EQ(src.READLENGTH.value(), 10000);
  _FILEIO(fio::close, src);
  _FILEIO(fio::close, dst);
  EXPECT_EQ(readBytes(dir.file("dst")), content);
}

TEST(WholeFile, RenameAndRemoveReportTheirOutcome) {
  TempDir dir;
  writeBytes(dir.file("old"), "data");
  FileControlBlock f(c_LF, dir.file("old"));
  Word to(255);
  to = dir.file("new");
  // The new name comes from a Word; READLENGTH is set to 0 on success.
  _FILEIO(fio::rename, f, to);
  EXPECT_EQ(returnCode(), 0);
  EXPECT_EQ(f.READLENGTH.value(), 0);
  EXPECT_EQ(readBytes(dir.file("new")), "data");
  _FILEIO(fio::rename, f, to);  // the old name is gone now
  // The failure is not fatal: the negative error number goes to both the return code and
  // READLENGTH.
  EXPECT_EQ(returnCode(), -ENOENT);
  EXPECT_EQ(f.READLENGTH.value(), -ENOENT);

  FileControlBlock n(c_LF, dir.file("new")), back(c_LF, dir.file("back"));
  // Passing a second control block takes the new name from its path.
  _FILEIO(fio::rename, n, back);  // the new name from another control block
  EXPECT_EQ(returnCode(), 0);
  EXPECT_EQ(readBytes(dir.file("back")), "data");

  _FILEIO(fio::remove, back);
  EXPECT_EQ(returnCode(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.file("back")));
  // Removing a file that is already gone returns -ENOENT, not a fatal error.
  _FILEIO(fio::remove, back);
  EXPECT_EQ(returnCode(), -ENOENT);
}

// Write a temporary file, flush it to the disk, rename it over the old one.
TEST(WholeFile, SyncedTemporaryFileReplacesTheOldOne) {
  TempDir dir;
  writeBytes(dir.file("A01_2025.CSV"), "old\n");
  FileControlBlock tmp(c_CSV, dir.file("A01_2025.CSV.tmp"));
  FileControlBlock final(c_CSV, dir.file("A01_2025.CSV"));
  _FILEIO(fio::open, tmp, fmode::write | fmode::beginning);
  writeLine(tmp, "new");
  // _FSYNC returns 0 on success and a negative error number once the handle is closed.
  EXPECT_EQ(_FSYNC(tmp), 0);
  EXPECT_EQ(returnCode(), 0);
  _FILEIO(fio::close, tmp);
  EXPECT_EQ(_FSYNC(tmp), -EBADF);  // no open handle any more
  _FILEIO(fio::rename, tmp, final);
  EXPECT_EQ(returnCode(), 0);
  // The directory is opened and synced after the rename so that the new directory entry is flushed
  // as well.
  FileControlBlock d(c_DIRECTORY, dir.path());
  _FILEIO(fio::open, d, fmode::read);
  EXPECT_EQ(_FSYNC(d), 0);
  _FILEIO(fio::close, d);
  // The final file holds the quoted text, since it was written through a comma-separated control
  // block.
  EXPECT_EQ(readBytes(dir.file("A01_2025.CSV")), "\"new\"\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("A01_2025.CSV.tmp")));
}

TEST(WholeFile, ChdirAndGetcwd) {
  TempDir dir;
  char before[PATH_MAX];
  ASSERT_NE(::getcwd(before, sizeof before), nullptr);
  FileControlBlock f(c_LF, dir.path());
  _FILEIO(fio::chdir, f);
  EXPECT_EQ(returnCode(), 0);
  Word cwd(255);
  _FILEIO(fio::getcwd, f, cwd);
  // The path is canonicalised because the temporary directory may sit under symbolic links that
  // the working directory does not keep.
  const std::string real = std::filesystem::canonical(dir.path()).string();
  // The return code counts the path and its terminating zero byte.
  EXPECT_EQ(returnCode(), static_cast<int64_t>(real.size() + 1));
  EXPECT_EQ(cwd.view().substr(0, real.size() + 1), real + '\0');
  Word tiny(3, "abc");
  _FILEIO(fio::getcwd, f, tiny);
  // A Word too short for the path gives -ERANGE and is left as it was.
  EXPECT_EQ(returnCode(), -ERANGE);
  EXPECT_EQ(tiny.str(), "abc");
  FileControlBlock missing(c_LF, dir.file("nowhere"));
  _FILEIO(fio::chdir, missing);
  EXPECT_EQ(returnCode(), -ENOENT);
  // The original working directory is restored so later tests resolve relative paths as before.
  ASSERT_EQ(::chdir(before), 0);
}

TEST(ControlBlock, NameHoldsThePathAndItsZeroByte) {
  FileControlBlock f(c_CSV, "./B01_9999.CSV");
  EXPECT_EQ(f.path(), "./B01_9999.CSV");
  // Positions count from 1: the 14-character path fills positions 1 to 14 and its zero byte sits
  // at position 15.
  EXPECT_EQ(f.name.at(15), '\0');
  // Program code puts the year into positions 7 to 10.
  std::copy_n("2025", 4, f.name.data() + 6);
  EXPECT_EQ(f.path(), "./B01_2025.CSV");
  FileControlBlock blankEnded;
  // A name padded with blanks instead of ending in a zero byte gives the same path without the
  // blanks.
  blankEnded.name = "./plain.txt";
  EXPECT_EQ(blankEnded.path(), "./plain.txt");
  EXPECT_EQ(EOF_.value(), 10);
  EXPECT_EQ(INVALIDKEY.value(), 23);
  EXPECT_EQ(DUPLICATES.value(), 22);
  EXPECT_EQ(LOCKED.value(), 90);
}

// ---- locks, held by a second process ----

// A second process that opens `path` the way `hold` says, signals that it
// holds the file, and keeps it until told to end.
class Holder {
 public:
  template <typename Hold>
  explicit Holder(Hold hold) {
    // Two pipes are made: "ready" lets the child say it holds the file; "done" stays open until
    // the parent is finished with the holder.
    if (::pipe(ready_) != 0 || ::pipe(done_) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready_[0]);
      ::close(done_[1]);
      hold();
      char c = 'r';
      if (::write(ready_[1], &c, 1) != 1) ::_exit(3);
      ::read(done_[0], &c, 1);
      ::_exit(0);
    }
    ::close(ready_[1]);
    ::close(done_[0]);
    char c;
    // If the child exits before writing, for example with 2 when its open fails, the read sees end
    // of file and ready stays false.
    ready = ::read(ready_[0], &c, 1) == 1;
  }
  // Closing the done pipe lets the child's blocking read return so it exits; waiting for it means
  // its locks are gone once the destructor returns.
  ~Holder() {
    ::close(done_[1]);
    ::close(ready_[0]);
    int status;
    ::waitpid(pid_, &status, 0);
  }
  bool ready = false;

 private:
  pid_t pid_ = -1;
  int ready_[2];
  int done_[2];
};

TEST(FileLock, LockedFileGives90AndIsLeftAlone) {
  TempDir dir;
  const std::string path = dir.file("B02_2025.CSV");
  writeBytes(path, "keep me\n");
  Holder holder([&] {
    // Static so the control block outlives the lambda: the child keeps the file open and locked
    // while it waits.
    static FileControlBlock held(c_CSV, path);
    _FILEIO(fio::open, held, fmode::readwrite | fmode::lock);
    if (held.status() != kStatusOk) ::_exit(2);
    // Closing another handle of the same file does not drop the lock.
    FileControlBlock other(c_CSV, path);
    _FILEIO(fio::open, other, fmode::read);
    _FILEIO(fio::close, other);
  });
  ASSERT_TRUE(holder.ready);

  FileControlBlock f(c_CSV, path);
  // SIZE is preset to show that a refused open leaves it untouched.
  f.SIZE.setValue(123);
  _FILEIO(fio::open, f, fmode::write | fmode::beginning | fmode::lock);
  // The holder's read-write lock is exclusive, so a locking open for writing is refused with 90
  // and no handle is kept.
  EXPECT_EQ(f.status(), kStatusLocked);
  EXPECT_FALSE(f.isOpen());
  EXPECT_EQ(f.SIZE.value(), 123);
  EXPECT_EQ(readBytes(path), "keep me\n");  // not truncated by the refused open
  // A locking open for reading is refused too while the exclusive lock is held.
  _FILEIO(fio::open, f, fmode::read | fmode::lock);
  EXPECT_EQ(f.status(), kStatusLocked);

  _FILEIO(fio::open, f, fmode::read);  // without lock the same open succeeds
  EXPECT_EQ(f.status(), kStatusOk);
  // The file is still the 8 bytes of "keep me\n".
  EXPECT_EQ(f.SIZE.value(), 8);
  _FILEIO(fio::close, f);
}

TEST(FileLock, ReadOnlyOpensShareTheirLock) {
  TempDir dir;
  const std::string path = dir.file("A01_2025.CSV");
  writeBytes(path, "x\n");
  Holder holder([&] {
    static FileControlBlock held(c_CSV, path);
    _FILEIO(fio::open, held, fmode::read | fmode::lock);
    if (held.status() != kStatusOk) ::_exit(2);
  });
  ASSERT_TRUE(holder.ready);
  FileControlBlock reader(c_CSV, path);
  // The holder opened for reading with a lock, so another locking reader is admitted while a
  // locking writer is refused.
  _FILEIO(fio::open, reader, fmode::read | fmode::lock);
  EXPECT_EQ(reader.status(), kStatusOk);
  _FILEIO(fio::close, reader);
  FileControlBlock writer(c_CSV, path);
  _FILEIO(fio::open, writer, fmode::write | fmode::lock);
  EXPECT_EQ(writer.status(), kStatusLocked);
}

TEST(RecordLock, ARecordLockedElsewhereGives90AndOthersStayFree) {
  TempDir dir;
  const std::string path = dir.file("r.dat");
  Holder holder([&] {
    static FileControlBlock held(c_RANDOM, path);
    static Sample s;
    _FILEIO(fio::open, held, fmode::readwrite);
    s.rec.RecNo.setValue(2);
    // The holder locks only record 2, so other records stay free to lock.
    _FILEIO(fio::rlock, held, s.rec);
    if (held.status() != kStatusOk) ::_exit(2);
  });
  ASSERT_TRUE(holder.ready);
  FileControlBlock f(c_RANDOM, path);
  _FILEIO(fio::open, f, fmode::readwrite);
  Sample s;
  s.rec.RecNo.setValue(2);
  _FILEIO(fio::rlock, f, s.rec);
  EXPECT_EQ(f.status(), kStatusLocked);
  s.rec.RecNo.setValue(3);
  _FILEIO(fio::rlock, f, s.rec);
  // Record 3 is not held by the other process, so its lock succeeds.
  EXPECT_EQ(f.status(), kStatusOk);
  _FILEIO(fio::runlock, f, s.rec);
  EXPECT_EQ(f.status(), kStatusOk);
  s.rec.RecNo.setValue(7);
  // Unlocking a record that was never locked still reports OK.
  _FILEIO(fio::runlock, f, s.rec);  // a range that was never locked
  EXPECT_EQ(f.status(), kStatusOk);
  _FILEIO(fio::close, f);

  // A handle open for reading takes a shared record lock, which the holder's
  // exclusive lock still refuses.
  FileControlBlock r(c_RANDOM, path);
  _FILEIO(fio::open, r, fmode::read);
  s.rec.RecNo.setValue(2);
  _FILEIO(fio::rlock, r, s.rec);
  EXPECT_EQ(r.status(), kStatusLocked);
  s.rec.RecNo.setValue(1);
  // Record 1 is free, so the shared lock on it succeeds.
  _FILEIO(fio::rlock, r, s.rec);
  EXPECT_EQ(r.status(), kStatusOk);
  _FILEIO(fio::close, r);
}

}  // namespace
}  // namespace mq
