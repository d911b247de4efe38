// The files of an end-of-year run: next year's files read whole, and the six
// files of both years staged as temporary files, next year's chart and
// journal put into byte order, and all of them put in place together.
#ifndef CORE_B07_B07_FILES_H_
#define CORE_B07_B07_FILES_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mq::core {

// What a test may change about the end-of-year run; the system itself never
// does. The
// sort program is started with the fixed arguments {program, FILE, "-o",
// FILE}; writeTemporary writes one temporary file the way
// writeTemporaryFile does.
struct EndOfYearSettings {
  std::string sortProgram = "/usr/bin/sort";
  int64_t sortMilliseconds = 60000;
  std::function<bool(const std::string& path, std::string_view content, std::string& temporary,
                     std::string& error)>
      writeTemporary;
};
EndOfYearSettings& endOfYearSettings();

// Reads the whole file at `path`; a file that does not exist reads as empty
// (and is not created). False, with `error`, when it cannot be read.
bool readWholeFile(const std::string& path, std::string& content, std::string& error);

// The lines of `content`, each ended by LF, in ascending byte order.
std::string sortedLines(std::string_view content);

// Files replaced together: each is first staged as a temporary file on the
// disk; replaceAll then renames them over their files in the order staged.
// Whatever has not been put in place when the group ends is removed, so an
// abandoned group leaves every file as it was.
class FileGroup {
 public:
  FileGroup() = default;
  FileGroup(const FileGroup&) = delete;
  FileGroup& operator=(const FileGroup&) = delete;
  ~FileGroup();

  // Writes `content` as the temporary file of `path`.
  bool stage(const std::string& path, std::string_view content, std::string& error);

  // Puts the staged file of `path` into `sorted`, the byte order of its
  // lines worked out beforehand. The sort program is started on the
  // temporary file without a shell, with the fixed arguments {program,
  // FILE, "-o", FILE}, the environment LC_ALL=C alone and its standard
  // handles on the null device, and is waited for a bounded time. Its work
  // counts only when it ends with status 0 and leaves exactly `sorted`;
  // otherwise, or when it cannot be started, the file is written again in
  // that order here.
  bool sortStaged(const std::string& path, const std::string& sorted, std::string& error);

  // Renames every staged file over its path. When one rename fails, the
  // files already put in place get their earlier content back (or are
  // removed, where there was none) and the rest stay as they were.
  bool replaceAll(std::string& error);

 private:
  struct Staged {
    std::string path;
    std::string temporary;
  };
  const Staged* find(const std::string& path) const;
  void removeTemporaries();

  std::vector<Staged> staged_;
};

}  // namespace mq::core

#endif  // CORE_B07_B07_FILES_H_
