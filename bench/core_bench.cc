// Benchmarks of the ledger core's requests on a full year: 98 system
// parameter rows, 1,023 accounts and 4,095 journal entries (full_year.h).
// Each benchmark measures one request as a front end sends it; what a
// request needs first (the year loaded, a company chosen) is set up outside
// the timed loop.
#include <benchmark/benchmark.h>

#include "bench/bench_year.h"
#include "bench/full_year.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"

namespace mq::bench {
namespace {

using core::MQ_PROCESS;
using core::state;

// Request 0: the three data files read and checked line by line into the
// tables.
void BM_LoadFullYear(benchmark::State& st) {
  restoreBenchYear();
  for (auto _ : st) {
    MQ_PROCESS(0, core::c_Initial, kBenchYear, 0, 0);
    if (returnCode() != 0) {
      st.SkipWithError("the year did not load");
      break;
    }
  }
  st.counters["rows"] = static_cast<double>(
      state().A01_Table.ubound() + state().B01_Table.ubound() + state().B02_Table.ubound());
}
BENCHMARK(BM_LoadFullYear)->Unit(benchmark::kMillisecond);

// Request 6: the three tables written back, each file through a temporary
// file that is flushed to the disk and renamed over the data file.
void BM_CommitFullYear(benchmark::State& st) {
  restoreBenchYear();
  if (!loadBenchYear()) {
    st.SkipWithError("the year did not load");
    return;
  }
  for (auto _ : st) {
    setErrorCode(0);
    MQ_PROCESS(0, core::c_Commit, 0, 0, 0);
    if (errorCode() != 0) {
      st.SkipWithError("the commit failed");
      break;
    }
  }
}
BENCHMARK(BM_CommitFullYear)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mq::bench

BENCHMARK_MAIN();
