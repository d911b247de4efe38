// Reading, staging, sorting and replacing the files of an end-of-year run.
#include "core/b07/b07_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/yearfiles.h"
#include "runtime/common/common.h"
#include "runtime/linux/callsys.h"
#include "runtime/process/process.h"

namespace mq::core {

EndOfYearSettings& endOfYearSettings() {
  static EndOfYearSettings settings;
  return settings;
}

namespace {

std::string systemText(int64_t result) {
  return std::strerror(result < 0 ? static_cast<int>(-result) : EIO);
}

void removeFile(const std::string& path) {
  sys::call(sys::Call::unlink, {.path = path.c_str()});
}

bool writeTemporary(const std::string& path, std::string_view content, std::string& temporary,
                    std::string& error) {
  const EndOfYearSettings& settings = endOfYearSettings();
  if (settings.writeTemporary) return settings.writeTemporary(path, content, temporary, error);
  return writeTemporaryFile(path, content, temporary, error);
}

// Runs the sort program over `temporary`; true when it ended with status 0
// in time.
bool externalSort(const std::string& temporary) {
  const EndOfYearSettings& settings = endOfYearSettings();
  const int64_t saved = returnCode();
  _RUN_DETACHED(ChildProgram{{settings.sortProgram, temporary, "-o", temporary}, {"LC_ALL=C"}});
  bool ended = false;
  if (returnCode() == 0) {
    _WAIT(CHILD_PID, settings.sortMilliseconds);
    ended = returnCode() == 0;
  }
  setReturnCode(saved);
  return ended;
}

}  // namespace

bool readWholeFile(const std::string& path, std::string& content, std::string& error) {
  content.clear();
  int64_t fd = sys::call(sys::Call::open, {.path = path.c_str(), .flags = sys::kRead});
  if (fd == -ENOENT) return true;
  if (fd < 0) {
    error = path + ": " + systemText(fd);
    return false;
  }
  char block[16384];
  int64_t n;
  while ((n = sys::call(sys::Call::read, {.fd = fd, .buffer = block, .count = sizeof block})) > 0) {
    content.append(block, static_cast<size_t>(n));
  }
  sys::call(sys::Call::close, {.fd = fd});
  if (n < 0) {
    error = path + ": " + systemText(n);
    return false;
  }
  return true;
}

std::string sortedLines(std::string_view content) {
  std::vector<std::string_view> lines;
  for (size_t at = 0; at < content.size();) {
    size_t end = content.find('\n', at);
    end = end == std::string_view::npos ? content.size() : end + 1;
    lines.push_back(content.substr(at, end - at));
    at = end;
  }
  // Lines compare without their line ends, byte by byte as unsigned values
  // (std::string_view's order), as the sort program compares them under
  // LC_ALL=C: a line sorts before the longer lines it begins.
  auto text = [](std::string_view l) { return l.substr(0, l.size() - (l.back() == '\n')); };
  std::stable_sort(lines.begin(), lines.end(),
                   [&](std::string_view a, std::string_view b) { return text(a) < text(b); });
  std::string out;
  out.reserve(content.size());
  for (std::string_view l : lines) out.append(l);
  return out;
}

FileGroup::~FileGroup() {
  removeTemporaries();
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

bool FileGroup::stage(const std::string& path, std::string_view content, std::string& error) {
  std::string temporary;
  if (!writeTemporary(path, content, temporary, error)) return false;
  staged_.push_back({path, temporary});
  return true;
}

bool FileGroup::sortStaged(const std::string& path, const std::string& sorted, std::string& error) {
  const Staged* s = find(path);
  if (s == nullptr) {
    error = path + ": not staged";
    return false;
  }
  if (externalSort(s->temporary)) {
    std::string result;
    std::string ignored;
    if (readWholeFile(s->temporary, result, ignored) && result == sorted) return true;
  }
  std::string temporary;
  return writeTemporary(path, sorted, temporary, error);
}

bool FileGroup::replaceAll(std::string& error) {
  struct Placed {
    std::string path;
    std::string backup;  // empty when there was no earlier file
  };
  std::vector<Placed> placed;
  bool ok = true;
  for (const Staged& s : staged_) {
    // A second name keeps the earlier file until every file is in place.
    std::string backup = s.path + ".old";
    removeFile(backup);
    int64_t r = sys::call(sys::Call::link, {.path = s.path.c_str(), .newPath = backup.c_str()});
    if (r < 0 && r != -ENOENT) {
      error = s.path + ": " + systemText(r);
      ok = false;
      break;
    }
    if (r < 0) backup.clear();
    if (!renameIntoPlace(s.temporary, s.path, error)) {
      if (!backup.empty()) removeFile(backup);
      ok = false;
      break;
    }
    placed.push_back({s.path, backup});
  }
  for (auto p = placed.rbegin(); p != placed.rend(); ++p) {
    if (p->backup.empty()) {
      if (!ok) removeFile(p->path);
    } else if (ok) {
      removeFile(p->backup);
    } else {
      sys::call(sys::Call::rename, {.path = p->backup.c_str(), .newPath = p->path.c_str()});
    }
  }
  removeTemporaries();
  return ok;
}

}  // namespace mq::core
