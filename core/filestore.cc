// Reading data files, the folder's lock, and files replaced together.
#include "core/filestore.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "runtime/linux/callsys.h"

namespace mq::core {

FileStoreSettings& fileStoreSettings() {
  static FileStoreSettings settings;
  return settings;
}

namespace {

// A group's placement note, beside the data files. Hidden: it exists only
// while its group is being put in place. Each note has a name of its own
// ("...-4242-3", after its writer and a counter), which it takes only where
// no file has it, so that no file that someone else leaves in a shared
// folder stands in the way of a group; the plain name is a note's too, as
// earlier writers named them all.
constexpr std::string_view kNoteName = ".files-being-placed";
// The lock file of a folder (FolderLock), there while its lock is held.
constexpr std::string_view kLockName = ".files-lock";
// What follows a file's name in the name of its temporary files.
constexpr std::string_view kTemporaryMark = ".tmp-";
// Links followed before a path counts as a loop.
constexpr int kMostLinks = 40;
// A note holds a line for each of at most six files; one far bigger than
// that is none that a group wrote, and is not read.
constexpr int64_t kLargestNote = 64 * 1024;

// The test seam before a step; 0 lets the step run.
int64_t beforeStep(std::string_view step, const std::string& path) {
  const FileStoreSettings& settings = fileStoreSettings();
  return settings.beforeStep ? settings.beforeStep(step, path) : 0;
}

// A call that changes the disk, preceded by its step.
int64_t stepCall(std::string_view step, const std::string& path, sys::Call c, const sys::Args& a) {
  if (int64_t r = beforeStep(step, path); r < 0) return r;
  return sys::call(c, a);
}

void closeHandle(int64_t fd) {
  if (fd >= 0) sys::call(sys::Call::close, {.fd = fd});
}

void removeFile(const std::string& path) {
  sys::call(sys::Call::unlink, {.path = path.c_str()});
}

int64_t statusOf(const std::string& path, sys::FileStatus& status) {
  return sys::call(sys::Call::fileStatus,
                   {.path = path.c_str(), .flags = sys::kNoFollow, .status = &status});
}

int64_t thisUser() {
  return sys::call(sys::Call::userId, {});
}

// The login name of user `id`, or "user ID" for an id without one.
std::string userNamed(int64_t id) {
  char name[256];
  const int64_t n =
      sys::call(sys::Call::userName, {.fd = id, .buffer = name, .count = sizeof name});
  return n > 0 ? std::string(name, static_cast<size_t>(n)) : "user " + std::to_string(id);
}

// A refusal of the system: the process may not do this here.
bool mayNotDo(int64_t result) {
  return result == -EACCES || result == -EPERM || result == -EROFS;
}

bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "PID-N", the end of the names that uniqueName gives.
bool isNumberPair(std::string_view s) {
  const size_t dash = s.find('-');
  return dash != std::string_view::npos && allDigits(s.substr(0, dash)) &&
         allDigits(s.substr(dash + 1));
}

// "PID-N": this process and a counter of its own, for names that no other
// process and no earlier name of this one has.
std::string uniqueEnd() {
  static int64_t counter = 0;
  const int64_t pid = sys::call(sys::Call::processId, {});
  return std::to_string(pid) + "-" + std::to_string(++counter);
}

// The file that `name`, "FILE.tmp-PID-N", is a temporary file of: FILE, or
// nothing when the name is not one that temporaryName gives.
std::string_view fileOfTemporary(std::string_view name) {
  const size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark == 0 ||
      !isNumberPair(name.substr(mark + kTemporaryMark.size()))) {
    return {};
  }
  return name.substr(0, mark);
}

// Whether `name` is a placement note's: the plain name, or the plain name,
// a dash and "PID-N".
bool isNoteName(std::string_view name) {
  if (name.substr(0, kNoteName.size()) != kNoteName) return false;
  name.remove_prefix(kNoteName.size());
  return name.empty() || (name.front() == '-' && isNumberPair(name.substr(1)));
}

// The name of a file of a year that the core writes, of any year: a data
// file ("A01_2025.CSV", "B01_2025.CSV", "B02_2025.CSV") or a report file
// ("A01_2025.PRT" to "B04_2025.PRT", and the statements' "B04_2025.P&L",
// "B04_2025.TRD", "B04_2025.BAL"), as the core's file items name them.
// Only these, and their temporary files, may a placement note list or the
// clean-up of a killed writer remove.
bool isYearFileName(std::string_view name) {
  if (name.size() != 12 || name[3] != '_' || name[8] != '.' || !allDigits(name.substr(4, 4))) {
    return false;
  }
  const std::string_view table = name.substr(0, 3);
  const std::string_view kind = name.substr(9);
  const bool data = table == "A01" || table == "B01" || table == "B02";
  if (kind == "CSV") return data;
  if (kind == "PRT") return data || table == "B03" || table == "B04";
  return table == "B04" && (kind == "P&L" || kind == "TRD" || kind == "BAL");
}

// The part of `path` after its folder.
std::string_view nameOf(std::string_view path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A name of its own for a new temporary file of `target`.
std::string temporaryName(const std::string& target) {
  return target + std::string(kTemporaryMark) + uniqueEnd();
}

// The file that `path` leads to, past any symbolic links: the path itself
// when it is no link or not there at all.
bool followLinks(const std::string& path, std::string& target, std::string& error) {
  std::string at = path;
  for (int links = 0; links <= kMostLinks; ++links) {
    sys::FileStatus status;
    const int64_t r = statusOf(at, status);
    if (sys::notThere(r) || (r == 0 && status.kind != sys::kLink)) {
      // A name with a tab or a line end cannot stand in a placement note.
      if (at.find_first_of("\t\n") != std::string::npos) {
        error = "cannot write " + path + ": the file it leads to has a tab or line end in its name";
        return false;
      }
      target = at;
      return true;
    }
    if (r < 0) {
      error = sys::failureText("look up", at, r);
      return false;
    }
    char buffer[4096];
    const int64_t n = sys::call(sys::Call::readLink,
                                {.path = at.c_str(), .buffer = buffer, .count = sizeof buffer});
    if (n < 0) {
      error = sys::failureText("follow the link", at, n);
      return false;
    }
    std::string leads(buffer, static_cast<size_t>(n));
    at = leads.front() == '/' ? leads : folderOf(at) + "/" + leads;
  }
  error = sys::failureText("follow the links of", path, -ELOOP);
  return false;
}

// Writes all of `content` to the open handle; 0 or the failure.
int64_t writeAll(int64_t fd, std::string_view content, const std::string& path) {
  if (int64_t r = beforeStep("write", path); r < 0) return r;
  size_t done = 0;
  while (done < content.size()) {
    const int64_t n =
        sys::call(sys::Call::write,
                  {.fd = fd, .data = content.data() + done, .count = content.size() - done});
    if (n < 0) return n;
    if (n == 0) return -EIO;
    done += static_cast<size_t>(n);
  }
  return 0;
}

// Writes `content` into the open handle, flushes it to the disk when
// `flush` says so and closes it; 0 or the failure (the handle is closed
// either way).
int64_t fillAndClose(int64_t fd, std::string_view content, const std::string& path, bool flush) {
  int64_t r = writeAll(fd, content, path);
  if (r == 0 && flush) r = stepCall("sync", path, sys::Call::sync, {.fd = fd});
  const int64_t closed = sys::call(sys::Call::close, {.fd = fd});
  return r < 0 ? r : std::min<int64_t>(closed, 0);
}

// Writes a new temporary file beside `target` holding `content`, flushed to
// the disk when `flush` says so, with the mode of `replaced` when there is
// one (the file-creation mask's default otherwise): the file it replaces, or
// the one whose mode a new file takes. `named` is the file as the user knows
// it.
bool writeTemporary(const std::string& target, const std::string& named,
                    const sys::FileStatus* replaced, std::string_view content, bool flush,
                    std::string& temporary, std::string& error) {
  // A write past the file-size limit is refused like any other that fails,
  // and the program goes on with every change it holds.
  sys::call(sys::Call::keepOnPastFileSizeLimit, {});
  int flags = sys::kWrite | sys::kCreate | sys::kExclusive;
  // A file that takes another's mode is closed to everyone until it has
  // it: the system-parameter file holds the stored passwords.
  if (replaced != nullptr) flags |= sys::kPrivate;
  int64_t fd;
  do {
    temporary = temporaryName(target);
    fd =
        stepCall("create", temporary, sys::Call::open, {.path = temporary.c_str(), .flags = flags});
  } while (fd == -EEXIST);
  if (fd < 0) {
    error = sys::failureText("create", temporary, fd);
    return false;
  }
  int64_t r = 0;
  if (replaced != nullptr) {
    r = sys::call(sys::Call::setMode, {.fd = fd, .length = replaced->mode});
    if (r < 0) {
      closeHandle(fd);
      removeFile(temporary);
      error = sys::failureText("give the mode of " + named + " to", temporary, r);
      return false;
    }
  }
  r = fillAndClose(fd, content, temporary, flush);
  if (r < 0) {
    removeFile(temporary);
    error = sys::failureText("write", named, r);
    return false;
  }
  return true;
}

int64_t syncFolder(const std::string& folder) {
  const int64_t fd = sys::call(sys::Call::openFolder, {.path = folder.c_str()});
  if (fd < 0) return fd;
  const int64_t r = stepCall("sync folder", folder, sys::Call::sync, {.fd = fd});
  closeHandle(fd);
  return r;
}

// Flushes every folder of `paths` (and `folder`) to the disk, each once.
int64_t syncFolders(const std::string& folder, const std::vector<std::string>& paths,
                    std::string& failed) {
  std::vector<std::string> folders{folder};
  for (const std::string& p : paths) {
    std::string f = folderOf(p);
    if (std::find(folders.begin(), folders.end(), f) == folders.end()) folders.push_back(f);
  }
  for (const std::string& f : folders) {
    if (int64_t r = syncFolder(f); r < 0) {
      failed = f;
      return r;
    }
  }
  return 0;
}

// ---- placement notes

struct NoteEntry {
  std::string temporary;
  std::string target;
  // The temporary file as it was written: its number on its disk and its
  // size. A file found under its name afterwards is put in place only when
  // it is still that one.
  uint64_t inode = 0;
  int64_t size = 0;
};

// The lines of a note: "place", the temporary file, its target, the
// temporary file's number on its disk and its size, separated by tabs; the
// last line "end".
std::string noteText(const std::vector<NoteEntry>& entries) {
  std::string text;
  for (const NoteEntry& e : entries) {
    text += "place\t" + e.temporary + "\t" + e.target + "\t" + std::to_string(e.inode) + "\t" +
            std::to_string(e.size) + "\n";
  }
  return text + "end\n";
}

template <class Whole>
bool parseWhole(std::string_view digits, Whole& value) {
  const char* end = digits.data() + digits.size();
  const auto [at, ec] = std::from_chars(digits.data(), end, value);
  return allDigits(digits) && ec == std::errc() && at == end;
}

bool parseNote(std::string_view text, std::vector<NoteEntry>& entries) {
  entries.clear();
  while (!text.empty()) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) return false;
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (line == "end") return text.empty();
    if (line.substr(0, 6) != "place\t") return false;
    line.remove_prefix(6);
    std::string_view fields[4];
    for (size_t i = 0; i < 4; ++i) {
      const size_t tab = i < 3 ? line.find('\t') : line.size();
      if (tab == std::string_view::npos || tab == 0) return false;
      fields[i] = line.substr(0, tab);
      line.remove_prefix(std::min(tab + 1, line.size()));
    }
    NoteEntry e{std::string(fields[0]), std::string(fields[1])};
    if (fields[3].find('\t') != std::string_view::npos || !parseWhole(fields[2], e.inode) ||
        !parseWhole(fields[3], e.size)) {
      return false;
    }
    entries.push_back(std::move(e));
  }
  return false;
}

// Reads the note at `path` into `entries`: false when it cannot be read
// (nor through a link), is larger than any note, or is not a note's text.
bool readNote(const std::string& path, std::vector<NoteEntry>& entries) {
  const int64_t fd = sys::call(
      sys::Call::open, {.path = path.c_str(), .flags = sys::kRead | sys::kNoWait | sys::kNoLinks});
  if (fd < 0) return false;
  sys::FileStatus status;
  std::string text;
  bool read = sys::call(sys::Call::fileStatus, {.fd = fd, .status = &status}) == 0 &&
              status.kind == sys::kRegularFile;
  char block[4096];
  while (read) {
    const int64_t n =
        sys::call(sys::Call::read, {.fd = fd, .buffer = block, .count = sizeof block});
    if (n <= 0) {
      read = n == 0;
      break;
    }
    text.append(block, static_cast<size_t>(n));
    read = static_cast<int64_t>(text.size()) <= kLargestNote;
  }
  closeHandle(fd);
  return read && parseNote(text, entries);
}

// What a look into a folder finds of what the system writes there: the
// year's files, placement notes, and the temporary files of both.
struct FolderLook {
  std::vector<std::string> yearFiles;
  std::vector<std::string> notes;
  std::vector<std::string> temporaries;
};

bool lookInto(const std::string& folder, FolderLook& look, std::string& error) {
  const int64_t fd = sys::call(sys::Call::openDirectory, {.path = folder.c_str()});
  if (fd < 0) {
    error = sys::failureText("look into the folder", folder, fd);
    return false;
  }
  sys::DirEntry entry;
  while (sys::call(sys::Call::readDirectory, {.fd = fd, .entry = &entry}) == 1) {
    const std::string_view name(entry.name, entry.nameLength);
    if (isYearFileName(name)) {
      look.yearFiles.emplace_back(name);
    } else if (isNoteName(name)) {
      look.notes.emplace_back(name);
    } else if (const std::string_view file = fileOfTemporary(name);
               isYearFileName(file) || isNoteName(file)) {
      look.temporaries.emplace_back(name);
    }
  }
  sys::call(sys::Call::closeDirectory, {.fd = fd});
  return true;
}

// Whether a note's entry is one that a group of the year's files writes:
// its target is a file of a year in `folder`, or the file that one of them
// leads to through its links as a write follows them, and its temporary is
// that target's own temporary file beside it. Any other entry would rename
// a file of someone's choosing over another.
bool isYearFilesEntry(const std::string& folder, const NoteEntry& e,
                      const std::vector<std::string>& yearFiles) {
  if (fileOfTemporary(e.temporary) != e.target) return false;
  auto leadsToTarget = [&](std::string_view name) {
    std::string target;
    std::string ignored;
    return isYearFileName(name) && followLinks(folder + "/" + std::string(name), target, ignored) &&
           target == e.target;
  };
  // A file that is not there yet is its own target.
  if (folderOf(e.target) == folder && leadsToTarget(nameOf(e.target))) return true;
  return std::any_of(yearFiles.begin(), yearFiles.end(), leadsToTarget);
}

// Where an entry of a note of this user's stands: put in place already (its
// target is the file the note recorded), still to be put in place (the
// file at its temporary's name is the one recorded), or neither, with why.
enum class EntryState { placed, pending, foreign };

EntryState stateOf(const NoteEntry& e, int64_t me, std::string& why) {
  sys::FileStatus target;
  if (statusOf(e.target, target) == 0 && target.kind == sys::kRegularFile &&
      target.inode == e.inode) {
    return EntryState::placed;
  }
  sys::FileStatus t;
  const int64_t r = statusOf(e.temporary, t);
  // Gone, and not in place either: its target was replaced since, as the
  // next group's files replace this one's.
  if (sys::notThere(r)) return EntryState::placed;
  if (r < 0) {
    why = sys::reasonOf(r);
  } else if (t.kind != sys::kRegularFile) {
    why = "it is not a regular file";
  } else if (t.owner != me) {
    why = "it belongs to " + userNamed(t.owner);
  } else if (t.links != 1) {
    why = "it has " + std::to_string(t.links) + " hard links";
  } else if (t.inode != e.inode) {
    why = "it is another file";
  } else if (t.size != e.size) {
    why = "it holds " + std::to_string(t.size) + " bytes where " + std::to_string(e.size) +
          " were written";
  } else {
    return EntryState::pending;
  }
  return EntryState::foreign;
}

// Finishes the placement of a note of this user's, `name` in `folder`, left
// by a writer that did not live to remove it: each temporary file still to
// be put in place is renamed over its target, then the note goes. Every
// entry is looked at before anything is renamed: a note that lists
// anything but the year's files, or a temporary file that is not the one it
// recorded, is refused, and nothing is renamed or removed. Where `mayPlace`
// is false (a folder this program may not write) nothing is renamed: a note
// with files still to place is refused, one whose files are all in place is
// left for a program that may remove it.
bool settleOwnNote(const std::string& folder, const std::string& name,
                   const sys::FileStatus& status, const FolderLook& look, bool mayPlace,
                   std::string& error) {
  const std::string note = folder + "/" + name;
  const std::string refused =
      ", so nothing it lists is put in place and no file was renamed or "
      "removed; remove it to go on with the files as they are";
  if (status.kind != sys::kRegularFile) {
    error = note + " is not a file of its own" + refused;
    return false;
  }
  std::vector<NoteEntry> entries;
  if (!readNote(note, entries)) {
    error = note +
            " is damaged, so the files it lists cannot be put in place; remove it to "
            "go on with the files as they are";
    return false;
  }
  for (const NoteEntry& e : entries) {
    if (!isYearFilesEntry(folder, e, look.yearFiles)) {
      error = note + " lists " + e.target +
              ", which is not a file of a year here, to be replaced by " + e.temporary + refused;
      return false;
    }
  }
  const int64_t me = thisUser();
  std::vector<const NoteEntry*> pending;
  for (const NoteEntry& e : entries) {
    std::string why;
    const EntryState entry = stateOf(e, me, why);
    if (entry == EntryState::foreign) {
      error = note + " lists " + e.temporary + " to be put in place as " + e.target +
              ", but that is not the file written there (" + why + ")" + refused;
      return false;
    }
    if (entry == EntryState::pending) pending.push_back(&e);
  }
  if (!mayPlace) {
    if (pending.empty()) return true;
    error = note + " lists " + pending.front()->temporary +
            ", still to be put in place: a commit was stopped while it put the year's files in "
            "place, and only a program that may write " +
            folder + " can finish it";
    return false;
  }
  std::vector<std::string> targets;
  for (const NoteEntry* e : pending) {
    targets.push_back(e->target);
    const int64_t r = stepCall("place", e->target, sys::Call::rename,
                               {.path = e->temporary.c_str(), .newPath = e->target.c_str()});
    if (r < 0) {
      error = sys::failureText("finish putting in place", e->target, r);
      return false;
    }
  }
  std::string failed;
  if (int64_t r = syncFolders(folder, targets, failed); r < 0) {
    error = sys::failureText("flush the folder", failed, r);
    return false;
  }
  stepCall("finish", note, sys::Call::unlink, {.path = note.c_str()});
  return true;
}

// Another user's note, `name` in `folder`, is never acted on: this user's
// program renames and removes nothing it lists. It stops the user's work
// only where it lists, as a group of the year's files would, a temporary
// file that is still there: its owner's files were left half placed, and
// only its owner can finish them. A note that cannot be read counts as
// listing every temporary file of its owner's in the folder.
bool strangersNoteAllows(const std::string& folder, const std::string& name,
                         const sys::FileStatus& status, const FolderLook& look,
                         std::string& error) {
  if (status.kind != sys::kRegularFile) return true;
  const std::string note = folder + "/" + name;
  std::string left;
  std::vector<NoteEntry> entries;
  if (readNote(note, entries)) {
    for (const NoteEntry& e : entries) {
      sys::FileStatus t;
      if (isYearFilesEntry(folder, e, look.yearFiles) && statusOf(e.temporary, t) == 0) {
        left = e.temporary;
        break;
      }
    }
  } else {
    for (const std::string& temporary : look.temporaries) {
      sys::FileStatus t;
      const std::string path = folder + "/" + temporary;
      if (statusOf(path, t) == 0 && t.owner == status.owner) {
        left = path;
        break;
      }
    }
  }
  if (left.empty()) return true;
  const std::string owner = userNamed(status.owner);
  error = note + " belongs to " + owner + " and lists " + left +
          ", which is still there: a program of " + owner +
          "'s was stopped while it put files in place here, and only " + owner +
          " can finish that, by opening a year in " + folder +
          "; nothing was renamed or removed. Ask " + owner +
          " to do so, and keep the year's books in a folder of your own: a folder that others "
          "can write is no place for them";
  return false;
}

// Settles what earlier writers left in `folder`: the notes of this user's
// are finished (settleOwnNote), those of other users looked at
// (strangersNoteAllows), then the temporary files of this user's that
// writers left when they died before their note are removed: those of a
// file of a year, and of a note. Nothing else in the folder is the system's
// to remove. Where `mayPlace` is false, nothing is renamed or removed.
bool settleFolder(const std::string& folder, bool mayPlace, std::string& error) {
  FolderLook look;
  if (!lookInto(folder, look, error)) return false;
  const int64_t me = thisUser();
  std::vector<std::pair<std::string, sys::FileStatus>> strangers;
  for (const std::string& name : look.notes) {
    sys::FileStatus status;
    const int64_t r = statusOf(folder + "/" + name, status);
    if (sys::notThere(r)) continue;
    if (r < 0) {
      error = sys::failureText("look up", folder + "/" + name, r);
      return false;
    }
    if (status.owner != me) {
      strangers.emplace_back(name, status);
    } else if (!settleOwnNote(folder, name, status, look, mayPlace, error)) {
      return false;
    }
  }
  for (const auto& [name, status] : strangers) {
    if (!strangersNoteAllows(folder, name, status, look, error)) return false;
  }
  if (!mayPlace) return true;
  for (const std::string& name : look.temporaries) {
    const std::string path = folder + "/" + name;
    sys::FileStatus status;
    if (statusOf(path, status) == 0 && status.owner == me && status.kind == sys::kRegularFile) {
      removeFile(path);
    }
  }
  return true;
}

// ---- the lock file

// The mode of a folder's lock file: readable and writable by its owner, and
// by the group or by everyone only where they may write the folder and it is
// not sticky, so that they may replace the year's files there anyway. A
// user who may only read the folder can neither open the file nor make one.
uint32_t lockModeIn(uint32_t folderMode) {
  uint32_t mode = 0600;
  if ((folderMode & 01000) == 0) {
    if (folderMode & 020) mode |= 060;
    if (folderMode & 02) mode |= 06;
  }
  return mode;
}

// Why the lock file `lock` that this program found in a folder (it did not
// make it) is none to hold, or "": the lock may be one that only those who
// may write the year's files there can hold. Its owner may always hold it:
// this user, root, the folder's owner, or in a folder that is not sticky
// whoever made a file there (who may as well replace the year's files); in a
// sticky folder another user may not.
std::string lockNotToHold(const sys::FileStatus& lock, uint32_t folderMode, int64_t folderOwner,
                          uint32_t mode, int64_t me) {
  if (lock.kind != sys::kRegularFile) return "it is not a file of its own";
  if (lock.owner == me) return {};
  const bool sticky = (folderMode & 01000) != 0;
  if (sticky && lock.owner != 0 && lock.owner != folderOwner) {
    return "it belongs to " + userNamed(lock.owner) + ", who may not write the year's files there";
  }
  if ((lock.mode & 0777 & ~mode) != 0) {
    return "it belongs to " + userNamed(lock.owner) +
           " and lets users who may not write the folder hold it";
  }
  return {};
}

}  // namespace

namespace {

constexpr uint64_t kPrime1 = 0x9e3779b185ebca87ull;
constexpr uint64_t kPrime2 = 0xc2b2ae3d27d4eb4full;

// One word into a lane: adding, multiplying by an odd number and rotating
// are each one to one, so a changed word or a changed lane changes the
// result.
inline uint64_t step(uint64_t lane, uint64_t word) {
  lane += word * kPrime2;
  lane = (lane << 31) | (lane >> 33);
  return lane * kPrime1;
}

// Spreads every bit over the word; one to one as well.
inline uint64_t spread(uint64_t h) {
  h ^= h >> 33;
  h *= kPrime2;
  h ^= h >> 29;
  h *= kPrime1;
  h ^= h >> 32;
  return h;
}

inline uint64_t wordAt(const unsigned char* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

}  // namespace

void Digest::addWords(const unsigned char* p, size_t words) {
  uint64_t l[4] = {lanes_[0], lanes_[1], lanes_[2], lanes_[3]};
  size_t k = 0;
  // Word n goes to lane n % 4, whatever the blocks were.
  for (; k < words && (words_ + k) % 4 != 0; ++k) {
    uint64_t& lane = l[(words_ + k) % 4];
    lane = step(lane, wordAt(p + 8 * k));
  }
  for (; k + 4 <= words; k += 4) {
    l[0] = step(l[0], wordAt(p + 8 * k));
    l[1] = step(l[1], wordAt(p + 8 * k + 8));
    l[2] = step(l[2], wordAt(p + 8 * k + 16));
    l[3] = step(l[3], wordAt(p + 8 * k + 24));
  }
  for (; k < words; ++k) {
    uint64_t& lane = l[(words_ + k) % 4];
    lane = step(lane, wordAt(p + 8 * k));
  }
  std::copy(std::begin(l), std::end(l), lanes_);
  words_ += words;
}

void Digest::add(std::string_view bytes) {
  size_ += static_cast<int64_t>(bytes.size());
  auto p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  if (heldBytes_ > 0) {
    const size_t more = std::min(n, sizeof held_ - heldBytes_);
    std::memcpy(held_ + heldBytes_, p, more);
    heldBytes_ += more;
    p += more;
    n -= more;
    if (heldBytes_ < sizeof held_) return;
    addWords(held_, 1);
    heldBytes_ = 0;
  }
  addWords(p, n / 8);
  heldBytes_ = n % 8;
  std::memcpy(held_, p + n - heldBytes_, heldBytes_);
}

FileVersion Digest::version() const {
  uint64_t l[4] = {lanes_[0], lanes_[1], lanes_[2], lanes_[3]};
  if (heldBytes_ > 0) {
    // The last bytes as a word of their own, padded with zeros: the size
    // tells it from a content that ends in zeros.
    unsigned char last[8] = {};
    std::memcpy(last, held_, heldBytes_);
    uint64_t& lane = l[words_ % 4];
    lane = step(lane, wordAt(last));
  }
  uint64_t h = spread(l[0]);
  for (int k = 1; k < 4; ++k) h = spread(h ^ l[k]);
  return {true, size_, h};
}

FileVersion versionOf(std::string_view content) {
  Digest d;
  d.add(content);
  return d.version();
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string makeNewFolder(const std::string& path, std::string& error) {
  // Far more tries than programs refused in one second.
  constexpr int kMostTries = 1000;
  for (int n = 1; n <= kMostTries; ++n) {
    const std::string made = n == 1 ? path : path + "-" + std::to_string(n);
    const int64_t r =
        stepCall("create", made, sys::Call::makeFolder, {.path = made.c_str(), .length = 0777});
    if (r == -EEXIST) continue;
    if (r < 0) {
      error = sys::failureText("create the folder", made, r);
      return {};
    }
    if (const int64_t f = syncFolder(folderOf(made)); f < 0) {
      error = sys::failureText("flush the folder", folderOf(made), f);
      return {};
    }
    return made;
  }
  error = sys::failureText("create the folder", path, -EEXIST);
  return {};
}

// ---- reading ----

FileReader::~FileReader() {
  closeHandle(fd_);
}

bool FileReader::open(const std::string& path, bool& present, std::string& error) {
  closeHandle(fd_);
  path_ = path;
  present = false;
  fd_ = sys::call(sys::Call::open, {.path = path.c_str(), .flags = sys::kRead | sys::kNoWait});
  if (sys::notThere(fd_)) {
    fd_ = -1;
    return true;
  }
  if (fd_ < 0) {
    error = sys::failureText("open", path, fd_);
    fd_ = -1;
    return false;
  }
  sys::FileStatus status;
  const int64_t r = sys::call(sys::Call::fileStatus, {.fd = fd_, .status = &status});
  if (r < 0 || status.kind != sys::kRegularFile || status.links != 1) {
    closeHandle(fd_);
    fd_ = -1;
    if (r < 0) {
      error = sys::failureText("look up", path, r);
    } else if (status.kind != sys::kRegularFile) {
      error = "cannot read " + path + ": it is not a regular file";
    } else {
      // A commit puts a new file in place under this name alone: the other
      // names would stay on the old contents.
      error = "cannot read " + path + ": it has " + std::to_string(status.links) +
              " hard links, and a commit would leave the other names on the old contents; "
              "keep one name for the file";
    }
    return false;
  }
  size_ = status.size;
  present = true;
  return true;
}

int64_t FileReader::read(char* into, size_t count, std::string& error) {
  if (fd_ < 0) return 0;
  const int64_t n = sys::call(sys::Call::read, {.fd = fd_, .buffer = into, .count = count});
  if (n < 0) {
    error = sys::failureText("read", path_, n);
    return -1;
  }
  return n;
}

bool readWholeFile(const std::string& path, std::string& content, bool& present,
                   std::string& error) {
  content.clear();
  FileReader reader;
  if (!reader.open(path, present, error)) return false;
  char block[65536];
  for (;;) {
    const int64_t n = reader.read(block, sizeof block, error);
    if (n < 0) return false;
    if (n == 0) return true;
    content.append(block, static_cast<size_t>(n));
  }
}

bool currentVersion(const std::string& path, FileVersion& version, std::string& error) {
  FileReader reader;
  bool present = false;
  version = FileVersion{};
  if (!reader.open(path, present, error)) return false;
  if (!present) return true;
  Digest digest;
  char block[65536];
  for (;;) {
    const int64_t n = reader.read(block, sizeof block, error);
    if (n < 0) return false;
    if (n == 0) break;
    digest.add(std::string_view(block, static_cast<size_t>(n)));
  }
  version = digest.version();
  return true;
}

// ---- the folder's lock ----

FolderLock::~FolderLock() {
  // Let go in the order taken, each lock file removed while it is still
  // held: whoever opened it meanwhile finds, once it holds the file, that
  // the name has gone, and makes it again.
  for (const Held& h : held_) {
    removeFile(h.path);
    closeHandle(h.fd);
  }
}

bool FolderLock::acquire(const std::string& folder, std::string& error) {
  return acquire(folder, {}, error);
}

bool FolderLock::lockOne(const std::string& folder, uint32_t folderMode, int64_t folderOwner,
                         bool& locked, std::string& error) {
  const std::string path = folder + "/" + std::string(kLockName);
  const uint32_t mode = lockModeIn(folderMode);
  const int64_t me = thisUser();
  const int64_t wait = fileStoreSettings().lockMilliseconds;
  locked = false;
  // Each turn finds the file that stands under the name, or makes it; a
  // name that keeps changing hands ends the wait like a lock held too long.
  for (int turn = 0; turn < 1000; ++turn) {
    bool made = true;
    int64_t fd =
        sys::call(sys::Call::open, {.path = path.c_str(),
                                    .flags = sys::kReadWrite | sys::kCreate | sys::kExclusive |
                                             sys::kNoLinks | sys::kNoWait | sys::kPrivate});
    if (fd == -EEXIST) {
      made = false;
      fd = sys::call(sys::Call::open, {.path = path.c_str(),
                                       .flags = sys::kReadWrite | sys::kNoLinks | sys::kNoWait});
      if (sys::notThere(fd)) continue;
    }
    if (fd < 0) {
      // Nothing can be written in a folder this program may not write:
      // there is nothing to lock it against.
      if (mayNotDo(fd) && sys::call(sys::Call::mayWrite, {.path = folder.c_str()}) < 0) {
        return true;
      }
      sys::FileStatus lock;
      if (fd == -ELOOP) {
        error = path + ", the lock of the files in " + folder +
                ", is a link, which no program of the system makes; nothing was read or written";
      } else if (mayNotDo(fd) && statusOf(path, lock) == 0 && lock.owner != me) {
        error = path + ", the lock of the files in " + folder + ", belongs to " +
                userNamed(lock.owner) +
                ", and this user may not hold it; nothing was read or written. Ask " +
                userNamed(lock.owner) + " to remove it";
      } else {
        error = sys::failureText("open the lock", path, fd);
      }
      return false;
    }
    sys::FileStatus lock;
    int64_t r = sys::call(sys::Call::fileStatus, {.fd = fd, .status = &lock});
    if (r == 0) {
      const std::string why =
          made ? std::string() : lockNotToHold(lock, folderMode, folderOwner, mode, me);
      if (!why.empty()) {
        closeHandle(fd);
        error = path + ", the lock of the files in " + folder + ", cannot be held: " + why +
                "; nothing was read or written. A folder that others can write is no place "
                "for a year's books";
        return false;
      }
      // A file made here, or one of this user's, has the lock file's mode,
      // whatever the file-creation mask took away or someone gave.
      if ((made && mode != 0600) || (lock.owner == me && (lock.mode & 0777) != mode)) {
        r = sys::call(sys::Call::setMode, {.fd = fd, .length = mode});
      }
    }
    if (r == 0) {
      r = sys::call(sys::Call::lockFolder,
                    {.fd = fd, .length = wait, .flags = sys::kLockExclusive});
    }
    if (r < 0) {
      closeHandle(fd);
      error = sys::timedOut(r) ? "another program is still writing the files in " + folder +
                                     " after " + std::to_string(wait / 1000) + " seconds"
                               : sys::failureText("lock the folder", folder, r);
      return false;
    }
    // The holder before may have removed the file after this one was
    // opened: the lock counts only on the file that has the name now.
    sys::FileStatus now;
    if (statusOf(path, now) == 0 && now.device == lock.device && now.inode == lock.inode) {
      held_.push_back({fd, path});
      locked = true;
      return true;
    }
    closeHandle(fd);
  }
  error = "another program is still writing the files in " + folder + " after " +
          std::to_string(wait / 1000) + " seconds";
  return false;
}

bool FolderLock::acquire(const std::string& folder, const std::vector<std::string>& files,
                         std::string& error) {
  if (acquired_) return true;
  struct Folder {
    std::string path;
    sys::FileStatus status;
  };
  std::vector<Folder> folders;
  // Each folder once, however many paths reach it.
  auto add = [&](const std::string& path) {
    Folder f{path, {}};
    const int64_t r = sys::call(sys::Call::fileStatus, {.path = path.c_str(), .status = &f.status});
    if (r < 0 || f.status.kind != sys::kFolder) {
      // Nothing is renamed in a folder that is not there.
      if (sys::notThere(r) && path != folder) return true;
      error = sys::failureText("open the folder", path, r < 0 ? r : -ENOTDIR);
      return false;
    }
    for (const Folder& o : folders) {
      if (o.status.device == f.status.device && o.status.inode == f.status.inode) return true;
    }
    folders.push_back(std::move(f));
    return true;
  };
  bool opened = add(folder);
  for (size_t i = 0; opened && i < files.size(); ++i) {
    // A file whose links cannot be followed is refused by its read or its
    // write, which say why.
    std::string target;
    std::string ignored;
    if (followLinks(files[i], target, ignored)) opened = add(folderOf(target));
  }
  if (!opened) return false;
  const sys::FileStatus own = folders.front().status;
  // One order for every program, whatever paths it took to the folders, so
  // that two programs whose folders share one never wait for each other in
  // a circle.
  std::sort(folders.begin(), folders.end(), [](const Folder& a, const Folder& b) {
    return a.status.device != b.status.device ? a.status.device < b.status.device
                                              : a.status.inode < b.status.inode;
  });
  for (const Folder& f : folders) {
    bool locked = false;
    if (!lockOne(f.path, f.status.mode, f.status.owner, locked, error)) return false;
    if (!locked && f.status.device == own.device && f.status.inode == own.inode) {
      unlocked_ = true;
    }
  }
  folder_ = folder;
  acquired_ = true;
  return settleFolder(folder, !unlocked_, error);
}

bool FolderLock::nothingHalfPlaced(std::string& error) const {
  return settleFolder(folder_, false, error);
}

// ---- files replaced together ----

FileGroup::FileGroup(std::string folder, Flush flush)
    : folder_(std::move(folder)), flush_(flush == Flush::toDisk) {}

FileGroup::~FileGroup() {
  if (!noteInPlace_) removeTemporaries();
}

const FileGroup::Staged* FileGroup::find(const std::string& path) const {
  for (const Staged& s : staged_) {
    if (s.path == path) return &s;
  }
  return nullptr;
}

void FileGroup::removeTemporaries() {
  for (const Staged& s : staged_) removeFile(s.temporary);
  staged_.clear();
}

bool FileGroup::stage(const std::string& path, std::string_view content, std::string& error,
                      const std::string& modeOf) {
  Staged s{path, {}, {}};
  if (!followLinks(path, s.target, error)) return false;
  sys::FileStatus status;
  const int64_t r = statusOf(s.target, status);
  const bool replaces = r == 0;
  if (r < 0 && !sys::notThere(r)) {
    error = sys::failureText("look up", path, r);
    return false;
  }
  if (replaces) {
    if (status.kind != sys::kRegularFile) {
      error = "cannot write " + path + ": it is not a regular file";
      return false;
    }
    // Renaming over a file needs only the folder's permission; the file's
    // own says whether its owner wants it written.
    const int64_t w = sys::call(sys::Call::mayWrite, {.path = s.target.c_str()});
    if (w < 0) {
      error = sys::failureText("write", path, w);
      return false;
    }
  }
  // A new file takes the mode of its counterpart, past its links.
  const bool counterpart =
      !replaces && !modeOf.empty() &&
      sys::call(sys::Call::fileStatus, {.path = modeOf.c_str(), .status = &status}) == 0 &&
      status.kind == sys::kRegularFile;
  if (!writeTemporary(s.target, path, replaces || counterpart ? &status : nullptr, content, flush_,
                      s.temporary, error)) {
    return false;
  }
  staged_.push_back(std::move(s));
  return true;
}

std::string FileGroup::temporaryOf(const std::string& path) const {
  const Staged* s = find(path);
  return s != nullptr ? s->temporary : std::string();
}

bool FileGroup::restage(const std::string& path, std::string_view content, std::string& error) {
  const Staged* s = find(path);
  if (s == nullptr) {
    error = "cannot write " + path + ": it was not staged";
    return false;
  }
  const int64_t fd =
      stepCall("write", s->temporary, sys::Call::open,
               {.path = s->temporary.c_str(), .flags = sys::kWrite | sys::kTruncate});
  const int64_t r = fd < 0 ? fd : fillAndClose(fd, content, s->temporary, flush_);
  if (r < 0) {
    error = sys::failureText("write", path, r);
    return false;
  }
  return true;
}

bool FileGroup::resync(const std::string& path, std::string& error) {
  const Staged* s = find(path);
  if (s == nullptr) {
    error = "cannot write " + path + ": it was not staged";
    return false;
  }
  if (!flush_) return true;
  const int64_t fd =
      sys::call(sys::Call::open, {.path = s->temporary.c_str(), .flags = sys::kRead});
  int64_t r = fd < 0 ? fd : stepCall("sync", s->temporary, sys::Call::sync, {.fd = fd});
  closeHandle(fd);
  if (r < 0) {
    error = sys::failureText("write", path, r);
    return false;
  }
  return true;
}

bool FileGroup::writeNote(std::string& error) {
  // Each temporary file as it stands now, after any rewrite of it.
  std::vector<NoteEntry> entries;
  for (const Staged& s : staged_) {
    sys::FileStatus status;
    if (const int64_t r = statusOf(s.temporary, status); r < 0) {
      error = sys::failureText("look up", s.temporary, r);
      return false;
    }
    entries.push_back({s.temporary, s.target, status.inode, status.size});
  }
  std::string temporary;
  if (!writeTemporary(folder_ + "/" + std::string(kNoteName),
                      folder_ + "/" + std::string(kNoteName), nullptr, noteText(entries), true,
                      temporary, error)) {
    return false;
  }
  // The note takes a name that no file has.
  int64_t r;
  do {
    note_ = folder_ + "/" + std::string(kNoteName) + "-" + uniqueEnd();
    r = stepCall("note", note_, sys::Call::renameNew,
                 {.path = temporary.c_str(), .newPath = note_.c_str()});
  } while (r == -EEXIST);
  if (r < 0) {
    removeFile(temporary);
    error = sys::failureText("put in place", note_, r);
    return false;
  }
  // The note counts only once it is on the disk; until then the renames
  // may not start.
  if (r = syncFolder(folder_); r < 0) {
    removeFile(note_);
    error = sys::failureText("flush the folder", folder_, r);
    return false;
  }
  noteInPlace_ = true;
  decided_ = true;
  return true;
}

int64_t FileGroup::place(const Staged& s) {
  if (int64_t r = beforeStep("place", s.target); r < 0) return r;
  const sys::Args names{.path = s.temporary.c_str(), .newPath = s.target.c_str()};
  if (!flush_) {
    // A rename over a file has some file systems write the new file out at
    // once, the flush that such a file does without: it trades places with
    // the file it replaces instead, which then goes. A file that is not
    // there yet, or a file system that cannot trade, takes the rename.
    const int64_t r = sys::call(sys::Call::exchange, names);
    if (r == 0) {
      removeFile(s.temporary);
      return 0;
    }
    if (r != -ENOENT && r != -EINVAL && r != -ENOSYS) return r;
  }
  return sys::call(sys::Call::rename, names);
}

bool FileGroup::replaceAll(std::string& error) {
  if (staged_.empty()) return true;
  // One file needs no note: its rename alone is all or nothing.
  if (staged_.size() > 1 && !writeNote(error)) {
    removeTemporaries();
    return false;
  }
  const std::string unfinished =
      "; the files of the group are put in place by the next load of the year";
  std::vector<std::string> targets;
  for (size_t i = 0; i < staged_.size(); ++i) {
    const Staged& s = staged_[i];
    targets.push_back(s.target);
    const int64_t r = place(s);
    if (r == 0) decided_ = true;
    if (r < 0) {
      error = sys::failureText("put in place", s.path, r);
      if (noteInPlace_) {
        error += unfinished;
      } else {
        removeTemporaries();
      }
      return false;
    }
  }
  std::string failed;
  if (int64_t r = flush_ ? syncFolders(folder_, targets, failed) : 0; r < 0) {
    error = sys::failureText("flush the folder", failed, r);
    if (noteInPlace_) error += unfinished;
    staged_.clear();
    return false;
  }
  if (noteInPlace_) {
    // The removal need not reach the disk at once: a note that comes back
    // after a crash is settled by the next holder of the lock, which finds
    // its files already in place.
    stepCall("finish", note_, sys::Call::unlink, {.path = note_.c_str()});
    noteInPlace_ = false;
  }
  staged_.clear();
  return true;
}

}  // namespace mq::core
