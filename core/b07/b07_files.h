// The files of an end-of-year run beyond what every group of files does
// (filestore.h): next year's chart and journal put into the byte order of
// their lines, by the sort program or by the run itself.
#ifndef CORE_B07_B07_FILES_H_
#define CORE_B07_B07_FILES_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "core/filestore.h"

namespace mq::core {

// What a test may change about the end-of-year run; the system itself never
// does. The sort program is started with the fixed arguments {program,
// FILE, "-o", FILE}.
struct EndOfYearSettings {
  std::string sortProgram = "/usr/bin/sort";
  int64_t sortMilliseconds = 60000;
};
EndOfYearSettings& endOfYearSettings();

// The lines of `content`, each ended by LF, in ascending byte order.
std::string sortedLines(std::string_view content);

// Puts the staged file of `path` into `sorted`, the byte order of its lines
// worked out beforehand. The sort program is started on the temporary file
// without a shell, with the fixed arguments {program, FILE, "-o", FILE},
// the environment LC_ALL=C alone and its standard handles on the null
// device, and is waited for a bounded time. Its work counts only when it
// ends with status 0 and leaves exactly `sorted`, which is then flushed to
// the disk; otherwise, or when it cannot be started, the file is written
// again in that order here.
bool sortStaged(FileGroup& group, const std::string& path, const std::string& sorted,
                std::string& error);

}  // namespace mq::core

#endif  // CORE_B07_B07_FILES_H_
