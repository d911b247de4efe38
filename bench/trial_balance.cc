// trial_balance DIR [YEAR]: loads a financial year (by default 2025) from
// the data files in DIR and writes the trial balance of every company that
// keeps books, over the whole financial year, to standard output, as the
// account listing request prints it: each company's report file in turn.
//
// It is one side of the process-level comparison (bench/compare): a whole
// process that reads the year's files and reports every account's balance.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/full_year.h"
#include "core/filestore.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "runtime/stdio/terminal.h"

namespace {

using mq::core::MQ_PROCESS;
using mq::core::state;

int fail(const std::string& what) {
  std::fprintf(stderr, "trial_balance: %s\n", what.c_str());
  return 1;
}

// Copies the file `path` to standard output through `buffer`, kept from
// file to file. A file that is not there copies as empty.
bool copyOut(const std::string& path, std::vector<char>& buffer) {
  mq::core::FileReader in;
  bool present = false;
  std::string error;
  if (!in.open(path, present, error)) return false;
  if (!present) return true;
  for (;;) {
    const int64_t got = in.read(buffer.data(), buffer.size(), error);
    if (got <= 0) return got == 0;
    if (!mq::term::writeAll(STDOUT_FILENO, buffer.data(), static_cast<size_t>(got))) return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: trial_balance DIR [YEAR]\n");
    return 2;
  }
  long long year = argc == 3 ? std::atoll(argv[2]) : mq::bench::kBenchYear;
  if (year < 1971 || year > 9998) return fail(std::string(argv[2]) + " is not a financial year");
  if (chdir(argv[1]) != 0) return fail(std::string("cannot work in ") + argv[1]);

  mq::core::CoreState& s = state();
  MQ_PROCESS(0, mq::core::c_Initial, year, 0, 0);
  if (mq::returnCode() != 0) return fail("the year did not load: " + s.message);

  // The company rows, in key order: reading one makes it the current
  // company.
  const std::string report = "./B03_" + std::to_string(year) + ".PRT";
  std::vector<char> buffer(16 * 1024);
  for (int64_t row = 1; row <= s.A01_Table.ubound(); ++row) {
    MQ_PROCESS(mq::core::c_A01, mq::core::c_Read, row, 0, 0);
    if (s.A01_ParameterNo.value() != 2) continue;
    const int64_t company = s.A01_Parameter.value();
    // The chart's start fixes where the company's accounts begin; one
    // without accounts keeps no books and has no trial balance.
    MQ_PROCESS(mq::core::c_B01, mq::core::c_Start, 1, 0, 1);
    if (mq::returnCode() != 0) continue;
    s.n_StartAcctNo.setValue(0);
    s.n_EndAcctNo.setValue(99999);
    s.w_StartDate.assign(std::to_string(year - 1) + "/07/01");
    s.w_EndDate.assign(std::to_string(year) + "/06/30");
    s.w_PrintTrans.assign("N");
    s.w_PrintZero.assign("N");
    s.w_PrintNewPage.assign("N");
    MQ_PROCESS(mq::core::c_B03, mq::core::c_Print, 0, 0, 0);
    if (mq::returnCode() != 0 && mq::returnCode() != 10) {
      return fail("the trial balance of company " + std::to_string(company) + " failed");
    }
    if (!copyOut(report, buffer)) return fail("cannot write the trial balance out");
  }
  return 0;
}
