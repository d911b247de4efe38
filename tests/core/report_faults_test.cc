// Report files against real faults: a folder in the way, a disk that runs
// full, a file too large for its limit, a report or folder the user may not
// write. Each answers 5 with a message that names the file and the reason,
// leaves the previous report whole and the tables as they were, and the
// program goes on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "tests/core/core_test_util.h"
#include "tests/support/child.h"
#include "tests/support/faults.h"

namespace {

using coretest::readFile;
using coretest::WorkDir;
using coretest::writeFile;
using mq::core::MQ_PROCESS;
using mq::core::state;

// The system-parameters listing of the kinds from 1 to `toKind`; its code.
int64_t printParameters(int64_t toKind) {
  auto& s = state();
  s.n_StartParmNo.setValue(1);
  s.n_EndParmNo.setValue(toKind);
  s.n_StartParm.setValue(0);
  s.n_EndParm.setValue(99);
  MQ_PROCESS(mq::core::c_A01, mq::core::c_Print, 0, 0, 0);
  return mq::returnCode();
}

// Fills the disk of the working directory to its last byte.
void fillDisk() {
  FILE* filler = std::fopen("filler", "wb");
  const std::string block(65536, 'x');
  while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
  }
  std::fclose(filler);
}

TEST(ReportFileFaults, FailedWriteAnswersFiveKeepsThePreviousReportAndTheProgramGoesOn) {
  struct Case {
    const char* what;
    int (*arrange)();  // 0 when the fault could be brought about, else why not
    void (*lift)();
    const char* reason;
  } cases[] = {
      // The earlier report is moved aside for the folder, and back after.
      {"a folder in the way",
       [] { return ::rename("A01_2025.PRT", "aside") | ::mkdir("A01_2025.PRT", 0755); },
       [] {
         ::rmdir("A01_2025.PRT");
         ::rename("aside", "A01_2025.PRT");
       },
       "cannot write ./A01_2025.PRT: it is not a regular file"},
      {"a disk that is full",
       [] {
         fillDisk();
         return 0;
       },
       [] { ::unlink("filler"); }, "cannot write ./A01_2025.PRT: No space left on device"},
      {"a file size limit",
       [] {
         testsupport::limitFileSize(100);
         return 0;
       },
       [] { testsupport::limitFileSize(RLIM_INFINITY); },
       "cannot write ./A01_2025.PRT: File too large"},
      {"a report its user may not write", [] { return ::chmod("A01_2025.PRT", 0444); },
       [] { ::chmod("A01_2025.PRT", 0644); }, "cannot write ./A01_2025.PRT: Permission denied"},
      {"a folder its user may not write", [] { return ::chmod(".", 0555); },
       [] { ::chmod(".", 0755); }, "cannot create ./A01_2025.PRT.tmp-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir dir;
    // The fixture is read while the test may still read the source tree: an
    // ordinary user may not (a checkout below /root, say).
    const std::string fixtures = std::string(GL_FIXTURES_DIR) + "/reports/";
    const std::string a01 = readFile(fixtures + "A01_2025.CSV");
    const std::string b01 = readFile(fixtures + "B01_2025.CSV");
    const std::string b02 = readFile(fixtures + "B02_2025.CSV");
    const testsupport::ChildResult r = testsupport::runInChild([&] {
      if (std::string(c.what) == "a disk that is full" && !testsupport::mountSmallDisk(4 << 20)) {
        std::printf("no disk of its own can be mounted here\n");
        std::fflush(stdout);
        _exit(7);
      }
      if (!testsupport::becomeOrdinaryUser()) _exit(3);
      coretest::loadYearFrom(a01, b01, b02);
      if (printParameters(3) != 0) _exit(4);
      const std::string previous = readFile("A01_2025.PRT");
      const std::string rows(state().A01_Table.rowImage(1));
      if (c.arrange() != 0) _exit(5);
      std::printf("code %d\n", static_cast<int>(printParameters(99)));
      std::printf("message %s\n", mq::core::lastMessage().c_str());
      c.lift();
      std::printf("previous report %s\n", readFile("A01_2025.PRT") == previous ? "kept" : "lost");
      std::printf("tables %s\n", state().A01_Table.rowImage(1) == rows ? "kept" : "changed");
      std::printf("next listing %d\n", static_cast<int>(printParameters(99)));
      std::fflush(stdout);
      _exit(0);
    });
    if (r.status == 7) {
      // Without a disk of its own the full disk is the file size limit's
      // case, which runs anyway.
      std::printf("%s: %s", c.what, r.out.c_str());
      continue;
    }
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string report = r.out.substr(r.out.find("code "));
    EXPECT_THAT(report, testing::StartsWith("code 5\nmessage The report was not written: " +
                                            std::string(c.reason)));
    EXPECT_THAT(report, testing::EndsWith("; ./A01_2025.PRT is as it was\n"
                                          "previous report kept\n"
                                          "tables kept\n"
                                          "next listing 0\n"));
  }
}

}  // namespace
