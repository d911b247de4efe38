// Sorting the staged files of an end-of-year run.
#include "core/b07/b07_files.h"

#include <algorithm>
#include <vector>

#include "runtime/common/common.h"
#include "runtime/process/process.h"

namespace mq::core {

EndOfYearSettings& endOfYearSettings() {
  static EndOfYearSettings settings;
  return settings;
}

namespace {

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

bool sortStaged(FileGroup& group, const std::string& path, const std::string& sorted,
                std::string& error) {
  const std::string temporary = group.temporaryOf(path);
  if (temporary.empty()) {
    error = "cannot sort " + path + ": it was not staged";
    return false;
  }
  if (externalSort(temporary)) {
    std::string result;
    std::string ignored;
    bool present = false;
    if (readWholeFile(temporary, result, present, ignored) && result == sorted) {
      return group.resync(path, error);
    }
  }
  return group.restage(path, sorted, error);
}

}  // namespace mq::core
