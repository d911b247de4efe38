// What reaches the disk before a write counts as done: every data file of a
// commit and of an end of year is flushed between its last write and its
// rename, and its folder after the rename; a report file is renamed into
// place without either flush, since the data files make it again at any
// time. Seen through the steps the file store announces before each change
// of the disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/filestore.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "tests/core/core_test_util.h"

namespace {

using coretest::WorkDir;
using mq::core::MQ_PROCESS;
using mq::core::state;

struct Step {
  std::string step;
  std::string path;
};

// Records every step of the file store while it lives.
class StepLog {
 public:
  StepLog() : saved_(mq::core::fileStoreSettings()) {
    mq::core::fileStoreSettings().beforeStep = [this](std::string_view step,
                                                      const std::string& path) {
      steps.push_back({std::string(step), path});
      return int64_t{0};
    };
  }
  ~StepLog() { mq::core::fileStoreSettings() = saved_; }

  // Where the first step `step` on `path` at or after `from` is; -1 when
  // there is none.
  int find(std::string_view step, std::string_view path, int from = 0) const {
    for (int i = from; i < static_cast<int>(steps.size()); ++i) {
      if (steps[i].step == step && steps[i].path == path) return i;
    }
    return -1;
  }
  // The temporary file last created for `target`.
  std::string temporaryOf(const std::string& target) const {
    std::string found;
    for (const Step& s : steps) {
      if (s.step == "create" && s.path.rfind(target + ".tmp-", 0) == 0) found = s.path;
    }
    return found;
  }

  std::vector<Step> steps;

 private:
  mq::core::FileStoreSettings saved_;
};

// `target` was written to its temporary file, which was flushed after its
// last write and before it was renamed over `target`, and the folder was
// flushed after the rename.
void expectFlushedInOrder(const StepLog& log, const std::string& target) {
  SCOPED_TRACE(target);
  const std::string temporary = log.temporaryOf(target);
  ASSERT_FALSE(temporary.empty()) << "no temporary file was created";
  int lastWrite = -1;
  for (int at = log.find("write", temporary); at >= 0; at = log.find("write", temporary, at + 1)) {
    lastWrite = at;
  }
  ASSERT_GE(lastWrite, 0) << "the temporary file was not written";
  const int sync = log.find("sync", temporary, lastWrite);
  EXPECT_GE(sync, 0) << "the temporary file was not flushed after its last write";
  const int place = log.find("place", target, sync);
  EXPECT_GE(place, 0) << "the file was not renamed into place after its flush";
  EXPECT_GE(log.find("sync folder", ".", place), 0) << "the folder was not flushed after";
}

void choose(int64_t company) {
  coretest::chooseCompany(company);
}

TEST(Flushes, EveryDataFileOfACommitIsFlushedBeforeItsRenameAndItsFolderAfter) {
  WorkDir dir;
  coretest::loadFixture("eoy");
  StepLog log;
  mq::setErrorCode(0);
  MQ_PROCESS(0, mq::core::c_Commit, 0, 0, 0);
  ASSERT_EQ(mq::errorCode(), 0) << mq::core::lastMessage();
  for (const char* file : {"./A01_2025.CSV", "./B01_2025.CSV", "./B02_2025.CSV"}) {
    expectFlushedInOrder(log, file);
  }
}

TEST(Flushes, EveryFileOfBothYearsAtTheEndOfYearIsFlushedBeforeItsRenameAndItsFolderAfter) {
  WorkDir dir;
  coretest::loadFixture("eoy");
  choose(2);
  StepLog log;
  MQ_PROCESS(mq::core::c_B07, mq::core::c_EOY, 0, 0, 0);
  ASSERT_EQ(mq::returnCode(), 0) << mq::core::lastMessage();
  for (const char* file : {"./A01_2026.CSV", "./B01_2026.CSV", "./B02_2026.CSV", "./A01_2025.CSV",
                           "./B01_2025.CSV", "./B02_2025.CSV"}) {
    expectFlushedInOrder(log, file);
  }
}

TEST(Flushes, AReportFileIsRenamedIntoPlaceWithoutAFlush) {
  struct Case {
    const char* what;
    void (*print)();
    const char* file;
  } cases[] = {
      {"the system-parameters listing",
       [] {
         auto& s = state();
         s.n_StartParmNo.setValue(1);
         s.n_EndParmNo.setValue(3);
         s.n_StartParm.setValue(0);
         s.n_EndParm.setValue(99);
         MQ_PROCESS(mq::core::c_A01, mq::core::c_Print, 0, 0, 0);
       },
       "./A01_2025.PRT"},
      {"a trial balance",
       [] {
         auto& s = state();
         choose(1);
         s.n_StartAcctNo.setValue(0);
         s.n_EndAcctNo.setValue(99999);
         s.w_StartDate.assign("2024/07/01");
         s.w_EndDate.assign("2025/06/30");
         s.w_PrintTrans.assign("N");
         s.w_PrintZero.assign("N");
         s.w_PrintNewPage.assign("N");
         MQ_PROCESS(mq::core::c_B03, mq::core::c_Print, 0, 0, 0);
       },
       "./B03_2025.PRT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir dir;
    coretest::loadFixture("eoy");
    const std::vector<std::string> dataFiles = coretest::listDir();
    // The first print makes the report; the second replaces one.
    std::string first;
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      StepLog log;
      c.print();
      // (A trial balance answers 10, the end of the chart it walked.)
      ASSERT_NE(mq::returnCode(), mq::core::code::print::kNotWritten) << mq::core::lastMessage();
      const std::string temporary = log.temporaryOf(c.file);
      ASSERT_FALSE(temporary.empty());
      const int write = log.find("write", temporary);
      EXPECT_GE(write, 0);
      EXPECT_GT(log.find("place", c.file, write), write);
      for (const Step& s : log.steps) {
        EXPECT_NE(s.step, "sync") << s.path;
        EXPECT_NE(s.step, "sync folder") << s.path;
      }
      // The report is the new one, and nothing of the old is left beside.
      std::vector<std::string> expected = dataFiles;
      expected.push_back(std::string(c.file).substr(2));
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(coretest::listDir(), expected);
      if (round == 0) {
        first = coretest::readFile(c.file);
        ASSERT_FALSE(first.empty());
        coretest::writeFile(c.file, "an earlier report\n");
      } else {
        EXPECT_EQ(coretest::readFile(c.file), first);
      }
    }
  }
}

}  // namespace
