// Reading data files, the folder's lock, and files replaced together.
#include "core/filestore.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <utility>

#include "runtime/linux/callsys.h"

namespace mq::core {

FileStoreSettings& fileStoreSettings() {
  static FileStoreSettings settings;
  return settings;
}

namespace {

// The placement note of a group, beside the data files. Hidden: it exists
// only while a group is being put in place.
constexpr std::string_view kNoteName = ".files-being-placed";
// What follows a file's name in the name of its temporary files.
constexpr std::string_view kTemporaryMark = ".tmp-";
// Links followed before a path counts as a loop.
constexpr int kMostLinks = 40;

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

bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The file that `name`, "FILE.tmp-PID-N", is a temporary file of: FILE, or
// nothing when the name is not one that temporaryName gives.
std::string_view fileOfTemporary(std::string_view name) {
  const size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark == 0) return {};
  std::string_view rest = name.substr(mark + kTemporaryMark.size());
  const size_t dash = rest.find('-');
  if (dash == std::string_view::npos || !allDigits(rest.substr(0, dash)) ||
      !allDigits(rest.substr(dash + 1))) {
    return {};
  }
  return name.substr(0, mark);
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
  static int64_t counter = 0;
  const int64_t pid = sys::call(sys::Call::processId, {});
  return target + std::string(kTemporaryMark) + std::to_string(pid) + "-" +
         std::to_string(++counter);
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

struct NoteEntry {
  std::string temporary;
  std::string target;
};

// The lines of a note: "place", a tab, the temporary file, a tab, its
// target; the last line "end".
std::string noteText(const std::vector<NoteEntry>& entries) {
  std::string text;
  for (const NoteEntry& e : entries) text += "place\t" + e.temporary + "\t" + e.target + "\n";
  return text + "end\n";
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
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0 || tab + 1 == line.size() ||
        line.find('\t', tab + 1) != std::string_view::npos) {
      return false;
    }
    entries.push_back({std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))});
  }
  return false;
}

// The names in `folder` that `keep` keeps; false when it cannot be listed.
template <class Keep>
bool namesIn(const std::string& folder, Keep keep, std::vector<std::string>& names) {
  const int64_t fd = sys::call(sys::Call::openDirectory, {.path = folder.c_str()});
  if (fd < 0) return false;
  sys::DirEntry entry;
  while (sys::call(sys::Call::readDirectory, {.fd = fd, .entry = &entry}) == 1) {
    std::string_view name(entry.name, entry.nameLength);
    if (keep(name)) names.emplace_back(name);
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

// Finishes the placement of a note left by a writer that did not live to
// remove it: each temporary file still there is renamed over its target
// (those already renamed are gone), then the note goes. A note that is not
// this user's own file, or that lists anything but the year's files, is
// refused and left as it is, and nothing is renamed or removed.
bool finishNote(const std::string& folder, std::string& error) {
  const std::string note = folder + "/" + std::string(kNoteName);
  const std::string refused =
      ", so nothing it lists is put in place and no file was renamed or "
      "removed; remove it to go on with the files as they are";
  sys::FileStatus noteStatus;
  if (int64_t r = statusOf(note, noteStatus); r < 0) {
    if (sys::notThere(r)) return true;
    error = sys::failureText("look up", note, r);
    return false;
  }
  if (noteStatus.kind != sys::kRegularFile) {
    error = note + " is not a file of its own" + refused;
    return false;
  }
  if (noteStatus.owner != sys::call(sys::Call::userId, {})) {
    error = note + " belongs to another user" + refused;
    return false;
  }
  std::string text;
  bool present = false;
  if (!readWholeFile(note, text, present, error)) return false;
  if (!present) return true;
  std::vector<NoteEntry> entries;
  if (!parseNote(text, entries)) {
    error = note +
            " is damaged, so the files it lists cannot be put in place; remove it to "
            "go on with the files as they are";
    return false;
  }
  std::vector<std::string> yearFiles;
  namesIn(folder, isYearFileName, yearFiles);
  for (const NoteEntry& e : entries) {
    if (!isYearFilesEntry(folder, e, yearFiles)) {
      error = note + " lists " + e.target +
              ", which is not a file of a year here, to be replaced by " + e.temporary + refused;
      return false;
    }
  }
  std::vector<std::string> targets;
  for (const NoteEntry& e : entries) {
    targets.push_back(e.target);
    sys::FileStatus status;
    int64_t r = statusOf(e.temporary, status);
    if (sys::notThere(r)) continue;
    if (r == 0) {
      r = stepCall("place", e.target, sys::Call::rename,
                   {.path = e.temporary.c_str(), .newPath = e.target.c_str()});
    }
    if (r < 0) {
      error = sys::failureText("finish putting in place", e.target, r);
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

// Removes the temporary files that writers of the year's files left when
// they died before their note: those of a file of a year, and of a note.
// Nothing else in the folder is the system's to remove.
void removeLeftovers(const std::string& folder) {
  std::vector<std::string> names;
  namesIn(
      folder,
      [](std::string_view name) {
        const std::string_view file = fileOfTemporary(name);
        return isYearFileName(file) || file == kNoteName;
      },
      names);
  for (const std::string& name : names) removeFile(folder + "/" + name);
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
  // Let go in the order taken, each lock with its handle.
  for (int64_t fd : fds_) {
    sys::call(sys::Call::lockFolder, {.fd = fd, .flags = sys::kUnlock});
    closeHandle(fd);
  }
}

bool FolderLock::acquire(const std::string& folder, std::string& error) {
  return acquire(folder, {}, error);
}

bool FolderLock::acquire(const std::string& folder, const std::vector<std::string>& files,
                         std::string& error) {
  if (!fds_.empty()) return true;
  struct Opened {
    int64_t fd;
    uint64_t device;
    uint64_t inode;
    std::string path;
  };
  std::vector<Opened> folders;
  // Each folder once, however many paths reach it.
  auto open = [&](const std::string& path) {
    const int64_t fd = sys::call(sys::Call::openFolder, {.path = path.c_str()});
    if (fd < 0) {
      // Nothing is renamed in a folder that is not there.
      if (sys::notThere(fd) && path != folder) return true;
      error = sys::failureText("open the folder", path, fd);
      return false;
    }
    sys::FileStatus status;
    if (const int64_t r = sys::call(sys::Call::fileStatus, {.fd = fd, .status = &status}); r < 0) {
      closeHandle(fd);
      error = sys::failureText("look up the folder", path, r);
      return false;
    }
    for (const Opened& o : folders) {
      if (o.device == status.device && o.inode == status.inode) {
        closeHandle(fd);
        return true;
      }
    }
    folders.push_back({fd, status.device, status.inode, path});
    return true;
  };
  bool opened = open(folder);
  for (size_t i = 0; opened && i < files.size(); ++i) {
    // A file whose links cannot be followed is refused by its read or its
    // write, which say why.
    std::string target;
    std::string ignored;
    if (followLinks(files[i], target, ignored)) opened = open(folderOf(target));
  }
  if (!opened) {
    for (const Opened& o : folders) closeHandle(o.fd);
    return false;
  }
  // One order for every program, whatever paths it took to the folders, so
  // that two programs whose folders share one never wait for each other in
  // a circle.
  std::sort(folders.begin(), folders.end(), [](const Opened& a, const Opened& b) {
    return a.device != b.device ? a.device < b.device : a.inode < b.inode;
  });
  const int64_t wait = fileStoreSettings().lockMilliseconds;
  for (size_t i = 0; i < folders.size(); ++i) {
    const Opened& o = folders[i];
    const int64_t r = sys::call(sys::Call::lockFolder,
                                {.fd = o.fd, .length = wait, .flags = sys::kLockExclusive});
    if (r < 0) {
      error = sys::timedOut(r) ? "another program is still writing the files in " + o.path +
                                     " after " + std::to_string(wait / 1000) + " seconds"
                               : sys::failureText("lock the folder", o.path, r);
      for (size_t j = i; j < folders.size(); ++j) closeHandle(folders[j].fd);
      return false;
    }
    fds_.push_back(o.fd);
  }
  if (!finishNote(folder, error)) return false;
  removeLeftovers(folder);
  return true;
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
  std::vector<NoteEntry> entries;
  for (const Staged& s : staged_) entries.push_back({s.temporary, s.target});
  const std::string note = folder_ + "/" + std::string(kNoteName);
  std::string temporary;
  if (!writeTemporary(note, note, nullptr, noteText(entries), true, temporary, error)) {
    return false;
  }
  int64_t r = stepCall("note", note, sys::Call::rename,
                       {.path = temporary.c_str(), .newPath = note.c_str()});
  if (r < 0) {
    removeFile(temporary);
    error = sys::failureText("put in place", note, r);
    return false;
  }
  // The note counts only once it is on the disk; until then the renames
  // may not start.
  if (r = syncFolder(folder_); r < 0) {
    removeFile(note);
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
    const std::string note = folder_ + "/" + std::string(kNoteName);
    // The removal need not reach the disk at once: a note that comes back
    // after a crash is settled by the next holder of the lock, which finds
    // its files already in place.
    stepCall("finish", note, sys::Call::unlink, {.path = note.c_str()});
    noteInPlace_ = false;
  }
  staged_.clear();
  return true;
}

}  // namespace mq::core
