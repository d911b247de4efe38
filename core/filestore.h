// The disk side of the core's files: reading a data file without ever
// waiting on it, the lock of the folder under which every file of the core is
// written, and files replaced whole, alone or as a group.
//
// Every file the core writes (a year's data files, next year's at the end of
// a year, the report files) is written whole to a temporary file beside it
// and renamed over the file, so that a reader finds the old file or the new
// one and never a part of one. The data files are flushed to the disk before
// their renames and their folders after them; a report file is not, since it
// is made again from the data files at any time. A temporary file is named
// after its file, this process and a counter ("B02_2025.CSV.tmp-4242-1") and
// created only where no file has that name, so no two runs ever share one.
//
// A group of files that must change together (the three data files of a
// commit, the six of an end of year) is placed through a placement note:
// once every temporary file is on the disk, a note that lists them (each
// with its number on the disk and its size) is put in place beside the
// data files under a name of its own, then the renames follow, then the
// note goes. A process that dies before the note is in place leaves
// temporary files only; one that dies after it leaves the note. Whoever of
// its user takes the folder's lock next settles what was left: it finishes
// the renames of the note, then removes the user's temporary files of the
// year's files left behind. So after any failure or kill, the next load
// finds every file of the group old, or every one new.
//
// A folder that others may write (a shared one) cannot be turned against
// its user that way: a note lists only the files of a year (or the files
// their links lead to), each with its own temporary file, and is acted on
// only where it is the user's own and every temporary file it renames is
// still the user's own file of one name that it recorded; any other is
// refused, so that no one can have another user's program rename a file of
// their choosing over one of that user's. Another user's note is never
// acted on; it stops the user only where it lists a temporary file still
// there (its owner's files were left half placed, which only its owner can
// finish).
//
// The lock belongs to the folder of the data files and is held by whoever
// writes any file there, and by the load while it reads: a load never sees
// a group half placed, and two programs never write at once. A file reached
// through a link is renamed in the folder the link leads to, so that
// folder's lock is taken too: two folders whose data files lead to one file
// take turns with it. Only those who may write the year's files can hold a
// lock (FolderLock).
#ifndef CORE_FILESTORE_H_
#define CORE_FILESTORE_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mq::core {

// What a test may change about the files; the system itself never does.
struct FileStoreSettings {
  // How long a program waits for another one to finish writing the folder.
  int64_t lockMilliseconds = 10000;
  // Called before each step that changes the disk ("create", "write",
  // "sync", "note", "place", "sync folder", "finish"), with the file it
  // works on. A negated error number makes the step fail as if the system
  // had answered it; 0 lets it run. Tests end the process here, or fail a
  // step, to see what each moment leaves behind.
  std::function<int64_t(std::string_view step, const std::string& path)> beforeStep;
};
FileStoreSettings& fileStoreSettings();

// What a data file held when it was read: whether it was there, its size
// and a digest of its bytes. A commit compares it with what the file holds
// now, to tell whether another program has written the file in between.
struct FileVersion {
  bool present = false;
  int64_t size = 0;
  uint64_t digest = 0;
  bool operator==(const FileVersion&) const = default;
};

// The digest of a file's bytes, fed block by block; the same bytes give the
// same digest however they are split. The bytes are taken eight at a time
// into four lanes, each word through a step that is one to one in the word
// and in the lane, and the lanes are folded the same way: two contents of
// one size that differ within one aligned word (one byte, or up to eight
// side by side) always differ in their digests, and any other change goes
// unnoticed with a chance of about one in 2^64.
class Digest {
 public:
  void add(std::string_view bytes);
  FileVersion version() const;

 private:
  void addWords(const unsigned char* p, size_t words);
  uint64_t lanes_[4] = {0x9e3779b97f4a7c15ull, 0xc2b2ae3d27d4eb4full, 0x165667b19e3779f9ull,
                        0x27d4eb2f165667c5ull};
  uint64_t words_ = 0;  // words taken into the lanes
  unsigned char held_[8] = {};
  size_t heldBytes_ = 0;  // bytes of the next word not yet taken
  int64_t size_ = 0;
};

// The version of a file that holds `content`.
FileVersion versionOf(std::string_view content);

// The folder part of a path ("." for a plain name).
std::string folderOf(const std::string& path);

// Makes a new folder at `path`, or where something has that name already at
// `path`-2, `path`-3 ...: never one that was there before, so that nothing
// of anyone's is written over. The folder it stands in is flushed to the
// disk, so that the new one outlasts a crash as the files put in it do. The
// path made, or empty with `error`.
std::string makeNewFolder(const std::string& path, std::string& error);

// A data file opened for reading. It never waits: a pipe, a device or a
// folder in its place is refused instead of read, and so is a file with a
// second name (a hard link), which a commit would part from this one.
class FileReader {
 public:
  FileReader() = default;
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;
  ~FileReader();

  // Opens `path`. True with `present` false when there is no such file
  // (nothing is created); false with `error` when it cannot be opened or is
  // not a regular file.
  bool open(const std::string& path, bool& present, std::string& error);
  // Reads up to `count` bytes: how many, 0 at the end, -1 with `error`.
  int64_t read(char* into, size_t count, std::string& error);
  // The file's size when it was opened.
  int64_t size() const { return size_; }

 private:
  int64_t fd_ = -1;
  int64_t size_ = 0;
  std::string path_;
};

// Reads the whole file at `path` (see FileReader::open); a file that is not
// there reads as empty with `present` false.
bool readWholeFile(const std::string& path, std::string& content, bool& present,
                   std::string& error);

// The version of the file at `path` as it is now.
bool currentVersion(const std::string& path, FileVersion& version, std::string& error);

// The lock of the folder of the data files, held for the life of the object
// once taken: with it, the lock of every folder that the year's files lead
// to through their links, where their renames happen.
//
// The lock of a folder is a lock on a file of its own there, ".files-lock",
// that only a handle open for writing can take. The file is made readable
// and writable by its owner alone, and by the folder's group or everyone
// only where they may write the folder (and it is not sticky), so that only
// those who may write the year's files there can hold it: a user who may
// only read the folder can neither open it nor make one, and so can never
// stop a program. A lock file that another user made where that user may
// not write the year's files (a sticky folder) is refused with a message.
// The file is there only while the lock is held.
//
// A folder that this program may not write is not locked: nothing can be
// written in it by this program. What a load reads in such a folder is
// checked afterwards instead (nothingHalfPlaced).
class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  // Takes the lock of `folder`, and of the folder of each of `files` past
  // its links, in one order for every program (so that two programs whose
  // folders share one take turns and never wait for each other in a
  // circle), waiting at most lockMilliseconds for each; then settles what
  // an earlier writer left unfinished in `folder`: a note of this user's
  // whose renames it completes, temporary files of this user's that it
  // removes (filestore.cc). A note that lists anything but the files of a
  // year, or a temporary file that is not the one it recorded, is refused,
  // and nothing is renamed or removed; another user's note is never acted
  // on, and refused only where it lists a temporary file that is still
  // there. False with `error` when a lock cannot be had or a placement
  // cannot be finished.
  bool acquire(const std::string& folder, const std::vector<std::string>& files,
               std::string& error);
  bool acquire(const std::string& folder, std::string& error);

  // False when the folder of the data files was left unlocked, this program
  // not being allowed to write it.
  bool whole() const { return !unlocked_; }
  // For a folder left unlocked, once its files are read: true when no group
  // of files is being put in place there (no note lists a temporary file
  // still to be renamed), otherwise false with `error`. A group whose
  // placement began and ended while the files were read shows in the files
  // themselves, which have changed since.
  bool nothingHalfPlaced(std::string& error) const;

 private:
  // Takes the lock of one folder: true with `locked` false where this
  // program may not write the folder.
  bool lockOne(const std::string& folder, uint32_t folderMode, int64_t folderOwner, bool& locked,
               std::string& error);

  struct Held {
    int64_t fd = -1;
    std::string path;  // the lock file
  };
  std::vector<Held> held_;
  std::string folder_;
  bool unlocked_ = false;
  bool acquired_ = false;
};

// Files replaced together, staged while the folder's lock is held. A group
// that ends without replaceAll (or whose replaceAll fails before its note
// is in place) removes its temporary files: every file stays as it was.
class FileGroup {
 public:
  // Whether the group's files and their folders are flushed to the disk
  // (by stage, restage, resync and replaceAll): always for data files; a
  // report file, made again from them at any time, is put in place
  // without.
  enum class Flush { toDisk, none };
  // `folder` is the folder of the data files, whose lock is held and where
  // the note of a group of several files goes.
  explicit FileGroup(std::string folder, Flush flush = Flush::toDisk);
  FileGroup(const FileGroup&) = delete;
  FileGroup& operator=(const FileGroup&) = delete;
  ~FileGroup();

  // Writes `content` to a new temporary file for `path` and flushes it to
  // the disk. A path that is a symbolic link is written through to the file
  // it leads to, and the link stays. The temporary file takes the mode of
  // the file it replaces; a new file, that of `modeOf` when that file is
  // there (next year's files take this year's), else the usual mode.
  // Refused, with nothing left behind, when the file is there but not a
  // regular file or this process may not write it.
  bool stage(const std::string& path, std::string_view content, std::string& error,
             const std::string& modeOf = {});
  // The temporary file staged for `path`, empty when there is none.
  std::string temporaryOf(const std::string& path) const;
  // Writes the staged file of `path` again, whole, with `content`.
  bool restage(const std::string& path, std::string_view content, std::string& error);
  // Flushes the staged file of `path` to the disk again, after another
  // program has rewritten it.
  bool resync(const std::string& path, std::string& error);

  // Puts every staged file in place. False with `error` when that failed:
  // before the note was in place nothing has changed; after it, the note
  // stays and the next holder of the lock finishes the renames.
  bool replaceAll(std::string& error);
  // True once the group can end only with every file new: its note is in
  // place (or its one file renamed), though a failure may have left the
  // rest to the next holder of the lock.
  bool decided() const { return decided_; }

 private:
  struct Staged {
    std::string path;       // as the caller names it
    std::string target;     // the file it leads to, past any links
    std::string temporary;  // beside the target
  };
  const Staged* find(const std::string& path) const;
  // Puts the temporary file of `s` in place; 0 or the failure.
  int64_t place(const Staged& s);
  bool writeNote(std::string& error);
  void removeTemporaries();

  std::string folder_;
  bool flush_;
  std::vector<Staged> staged_;
  std::string note_;  // the note's name, once it has one
  bool noteInPlace_ = false;
  bool decided_ = false;
};

}  // namespace mq::core

#endif  // CORE_FILESTORE_H_
