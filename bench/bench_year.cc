// The benchmarks' year directory and the requests that set a benchmark up.
#include "bench/bench_year.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "bench/full_year.h"
#include "core/lookups.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "runtime/decisions/decisions.h"

namespace mq::bench {

namespace {

// One data file's name and its bytes as first generated, kept so restoreBenchYear can write them
// back.
struct SavedFile {
  std::string name;
  std::string bytes;
};

std::vector<SavedFile>& savedFiles() {
  static std::vector<SavedFile> files;
  return files;
}

// For example, kind "B02" and year 2025 give "B02_2025.CSV", a name relative to the working
// directory.
std::string yearFile(const char* kind, int64_t year) {
  return std::string(kind) + "_" + std::to_string(year) + ".CSV";
}

// The directory's name for its removal at exit, which runs after the
// static string of benchYearDir is gone.
char madeDir[4096];

// Registered with atexit; errors are ignored, so a directory that is already gone does not disturb
// the exit.
void removeDir() {
  std::error_code ignored;
  std::filesystem::remove_all(madeDir, ignored);
}

// Read only when benchYearDir first runs, so setBenchYearSize after that has no effect on the
// year.
YearSize& yearSize() {
  static YearSize size;
  return size;
}

std::string& yearFolder() {
  static std::string folder = "/tmp";
  return folder;
}

}  // namespace

void setBenchYearSize(const YearSize& size) {
  yearSize() = size;
}
const YearSize& benchYearSize() {
  return yearSize();
}

void setBenchYearFolder(const std::string& folder) {
  yearFolder() = folder;
}

const std::string& benchYearDir() {
  // The lambda runs once, on the first call; later calls return the same directory.
  static const std::string dir = [] {
    std::string pattern = yearFolder() + "/gl_bench_XXXXXX";
    // Sets errno so that perror reports the too-long name, and keeps the path short enough to fit
    // madeDir.
    if (pattern.size() >= sizeof madeDir) errno = ENAMETOOLONG;
    if (pattern.size() >= sizeof madeDir || mkdtemp(pattern.data()) == nullptr) {
      std::perror(("gl bench: cannot make a folder in " + yearFolder()).c_str());
      std::exit(1);
    }
    std::string made = pattern;
    std::snprintf(madeDir, sizeof madeDir, "%s", pattern.c_str());
    std::string error;
    if (!writeYear(made, kBenchYear, yearSize(), error)) {
      std::fprintf(stderr, "gl bench: %s\n", error.c_str());
      std::exit(1);
    }
    // The saved file names are relative, so the snapshot below has to come after this chdir.
    if (chdir(made.c_str()) != 0) {
      std::perror("gl bench: chdir");
      std::exit(1);
    }
    for (const char* kind : {"A01", "B01", "B02"}) {
      std::ifstream in(yearFile(kind, kBenchYear), std::ios::binary);
      savedFiles().push_back(
          {yearFile(kind, kBenchYear), std::string(std::istreambuf_iterator<char>(in), {})});
    }
    // Registered only once the directory exists and has been filled, so a failed setup leaves
    // nothing to remove.
    std::atexit(removeDir);
    return made;
  }();
  return dir;
}

void restoreBenchYear() {
  // Creates and enters the year first, so that the snapshot exists before it is written back.
  benchYearDir();
  for (const SavedFile& f : savedFiles()) {
    std::ofstream out(f.name, std::ios::binary | std::ios::trunc);
    out << f.bytes;
  }
  // Next year's files may not exist, so the result of std::remove is ignored.
  for (const char* kind : {"A01", "B01", "B02"}) {
    std::remove(yearFile(kind, kBenchYear + 1).c_str());
  }
}

bool loadBenchYear() {
  benchYearDir();
  core::MQ_PROCESS(0, core::c_Initial, kBenchYear, 0, 0);
  return returnCode() == 0;
}

bool selectCompany(int64_t number) {
  // mq_findCompany answers the number it found; any other answer means the row is missing.
  if (core::mq_findCompany(number) != number) return false;
  if (core::state().A01_ParameterNo.value() == 2) {
    core::MQ_PROCESS(core::c_B01, core::c_Start, 1, 0, 1);
    return returnCode() == 0;
  }
  return true;
}

int64_t busiestAccount(int64_t company) {
  core::CoreState& s = core::state();
  std::map<int64_t, int64_t> uses;
  for (int64_t row = 1; row <= s.B02_Table.ubound(); ++row) {
    s.B02_Table.rget(row);
    if (s.B02_Company.value() != company) continue;
    // An entry that debits and credits the same account counts once for it.
    ++uses[s.B02_DRAcctNo.value()];
    if (s.B02_CRAcctNo.value() != s.B02_DRAcctNo.value()) ++uses[s.B02_CRAcctNo.value()];
  }
  // With ties, the lowest account number wins: the map iterates in ascending order and the
  // comparison is strict. With no entries, the result is 0.
  int64_t best = 0, most = -1;
  for (auto [acct, n] : uses) {
    if (n > most) best = acct, most = n;
  }
  return best;
}

int64_t setUpEnquiryAtCapacity() {
  core::CoreState& s = core::state();
  if (!selectCompany(kLargestCompany)) return 0;
  const int64_t account = busiestAccount(kLargestCompany);
  if (core::mq_findAcct(account, 0) == 0) return 0;
  s.w_StartDate.assign("2024/07/01");
  s.w_EndDate.assign(kYearEnd);
  auto lines = [&] {
    core::MQ_PROCESS(core::c_B03, core::c_Enquire, 0, account, 0);
    return returnCode() == 0 ? s.B03_Table.ubound() : -1;
  };
  int64_t more = s.B03_Table.capacity() - lines();
  // Walks back from the journal's end and skips other companies, entries after kYearEnd, and
  // entries already naming the account. Each rewrite adds one enquiry line, so 700 lines against a
  // capacity of 1,024 needs 324 rewrites.
  for (int64_t row = s.B02_Table.ubound(); row >= 1 && more > 0; --row) {
    s.B02_Table.rget(row);
    if (s.B02_Company.value() != kLargestCompany ||
        compareText(s.B02_TranDate.view(), kYearEnd) > 0) {
      continue;
    }
    if (s.B02_DRAcctNo.value() == account || s.B02_CRAcctNo.value() == account) continue;
    s.B02_CRAcctNo.setValue(account);
    s.B02_Table.rput(row);
    --more;
  }
  // Runs the enquiry again to confirm that the table is exactly full; if too few entries
  // qualified, more stays above 0.
  return more == 0 && lines() == s.B03_Table.capacity() ? account : 0;
}

}  // namespace mq::bench
