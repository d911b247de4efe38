// Benchmarks of the ledger core's requests on a full year: 98 system
// parameter rows, 1,023 accounts and 4,095 journal entries (full_year.h).
// Each benchmark measures one request as a front end sends it; what a
// request needs first (the year loaded, a company chosen) is set up outside
// the timed loop.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/bench_year.h"
#include "bench/full_year.h"
#include "core/lookups.h"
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

// The floor under the commit: the same three files' bytes written as a plain
// program writes a file safely, each to a temporary file that is flushed to
// the disk and renamed over the file, then the folder flushed.
void BM_BareWriteFullYear(benchmark::State& st) {
  restoreBenchYear();
  if (!loadBenchYear()) {
    st.SkipWithError("the year did not load");
    return;
  }
  // The bytes the commit writes.
  MQ_PROCESS(0, core::c_Commit, 0, 0, 0);
  std::vector<std::pair<std::string, std::string>> files;
  for (const char* kind : {"A01", "B01", "B02"}) {
    const std::string name = std::string(kind) + "_" + std::to_string(kBenchYear) + ".CSV";
    std::ifstream in(name, std::ios::binary);
    files.emplace_back(name, std::string(std::istreambuf_iterator<char>(in), {}));
  }
  auto fail = [&](const char* what) {
    st.SkipWithError(what);
    return false;
  };
  auto writeOne = [&](const std::string& name, const std::string& bytes) {
    const std::string temporary = name + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return fail("cannot create a temporary file");
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) {
        ::close(fd);
        return fail("cannot write");
      }
      done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) return fail("cannot flush");
    if (::rename(temporary.c_str(), name.c_str()) != 0) return fail("cannot rename");
    return true;
  };
  for (auto _ : st) {
    bool ok = true;
    for (const auto& [name, bytes] : files) ok = ok && writeOne(name, bytes);
    if (!ok) break;
    const int folder = ::open(".", O_RDONLY | O_DIRECTORY);
    if (folder < 0 || ::fsync(folder) != 0 || ::close(folder) != 0) {
      st.SkipWithError("cannot flush the folder");
      break;
    }
  }
}
BENCHMARK(BM_BareWriteFullYear)->Unit(benchmark::kMillisecond);

// False, with the benchmark skipped, when no program answers the table.
bool programLanded(benchmark::State& st, int64_t table) {
  if (core::programFor(table) != nullptr) return true;
  st.SkipWithError("no program answers this table yet");
  return false;
}

// The largest company of the year loaded and chosen, as a front end has it
// before its first request on the company's books.
bool openLargestCompany(benchmark::State& st) {
  restoreBenchYear();
  if (!loadBenchYear() || !selectCompany(kLargestCompany)) {
    st.SkipWithError("the year did not load or the company was not found");
    return false;
  }
  return true;
}

// Fills the journal record and its amount texts as the journal form does
// for a new entry of the largest company: a stock purchase on account.
void fillNewEntry() {
  core::CoreState& s = state();
  s.B02_TranDate.assign("2025/03/14");
  s.B02_TranTime.assign("10:41:07");
  s.B02_DRAcctNo.setValue(50200);
  s.B02_CRAcctNo.setValue(21101);
  s.B02_DRCntlAcctNo.setValue(0);
  s.B02_CRCntlAcctNo.setValue(0);
  s.B02_Description.assign("Stock purchase");
  s.B02_NoOfUnits.setValue(0);
  s.B02_Reference.assign("PO9999");
  s.B02_INVTranType.setValue(0);
  s.B02_INVAcctNo.setValue(0);
  s.B02_INVParcelNo.setValue(0);
  s.B02_INVGrouping.setValue(0);
  s.B02_SReference.assign("");
  s.w_B02_Value.assign("1234.50");
  s.w_B02_FrankedAmt.assign("0");
  s.w_B02_ImputedCredit.assign("0");
  s.w_B02_SUnitPrice.assign("0");
}

// Deletes journal row `row` as the journal form does: read, then delete.
bool deleteEntry(int64_t row) {
  MQ_PROCESS(core::c_B02, core::c_Read, row, 0, 0);
  MQ_PROCESS(core::c_B02, core::c_Delete, row, 0, 0);
  return returnCode() == 0;
}

// The row of the entry that fillNewEntry describes, or 0.
int64_t newEntryRow() {
  core::CoreState& s = state();
  for (int64_t row = s.B02_Table.ubound(); row > 0; --row) {
    std::string_view image = s.B02_Table.rowImage(row);
    if (image.substr(0, 20) == "012025/03/1410:41:07") return row;
  }
  return 0;
}

// The save and the delete need the nearly full journal of the full year.
bool fullYearOnly(benchmark::State& st) {
  if (benchYearSize().entries == YearSize{}.entries) return true;
  st.SkipWithError("runs on the full year only");
  return false;
}

// Request 2 of table 3 with record number 0: a new entry saved into a
// journal that it fills to its last row (4,095 entries), which is validated,
// inserted and sorts the table; with the GST split (argument 1) the save
// stores two entries. Each new entry is deleted again outside the timing.
void BM_JournalSaveIntoNearlyFullTable(benchmark::State& st) {
  if (!fullYearOnly(st) || !openLargestCompany(st)) return;
  const int64_t gst = st.range(0);
  core::CoreState& s = state();
  // Make room: the save's new rows fill the table to its last row in use.
  // Row 100 is among the largest company's entries, which come first.
  while (s.B02_Table.ubound() > 4095 - (gst ? 2 : 1)) {
    if (!deleteEntry(100)) {
      st.SkipWithError("an entry could not be deleted");
      return;
    }
  }
  for (auto _ : st) {
    fillNewEntry();
    MQ_PROCESS(core::c_B02, core::c_Write, 0, gst, 0);
    st.PauseTiming();
    bool saved = returnCode() == 0 && s.B02_Table.ubound() == 4095;
    for (int64_t n = 0; saved && n < (gst ? 2 : 1); ++n) saved = deleteEntry(newEntryRow());
    st.ResumeTiming();
    if (!saved) {
      st.SkipWithError("the entry was not saved, or not deleted again");
      break;
    }
  }
}
BENCHMARK(BM_JournalSaveIntoNearlyFullTable)
    ->ArgName("gst")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// Request 5 of table 3: an entry of the largest company deleted from the
// full journal (validated, its key set to nines, the table sorted); it is
// saved again, filling the table, outside the timing.
void BM_JournalDeleteFromFullTable(benchmark::State& st) {
  if (!fullYearOnly(st) || !openLargestCompany(st)) return;
  core::CoreState& s = state();
  if (!deleteEntry(100)) {
    st.SkipWithError("no room could be made for the entry");
    return;
  }
  for (auto _ : st) {
    st.PauseTiming();
    fillNewEntry();
    MQ_PROCESS(core::c_B02, core::c_Write, 0, 0, 0);
    int64_t row = newEntryRow();
    MQ_PROCESS(core::c_B02, core::c_Read, row, 0, 0);
    st.ResumeTiming();
    MQ_PROCESS(core::c_B02, core::c_Delete, row, 0, 0);
    if (returnCode() != 0 || s.B02_Table.ubound() != 4094) {
      st.SkipWithError("the entry was not deleted");
      break;
    }
  }
}
BENCHMARK(BM_JournalDeleteFromFullTable)->Unit(benchmark::kMicrosecond);

// The journal form's list of the largest company's entries: request 3 of
// table 3 (start before the company's first entry), then request 4 with
// step +1 until the answer is not 0.
void BM_JournalStartAndWalkCompany(benchmark::State& st) {
  if (!openLargestCompany(st)) return;
  int64_t entries = 0;
  for (auto _ : st) {
    entries = 0;
    MQ_PROCESS(core::c_B02, core::c_Start, 0, 0, 0);
    if (returnCode() != 0) {
      st.SkipWithError("the company has no entry");
      break;
    }
    for (;;) {
      MQ_PROCESS(core::c_B02, core::c_PreviousNext, 1, 0, 0);
      if (returnCode() != 0) break;
      ++entries;
    }
  }
  st.counters["entries"] = static_cast<double>(entries);
  st.SetItemsProcessed(st.iterations() * entries);
}
BENCHMARK(BM_JournalStartAndWalkCompany)->Unit(benchmark::kMicrosecond);

// Choosing each trading company in turn, as a front end does: its company
// row found, then request 3 of table 2 (start on its accounts, every
// account qualifying), which passes over the rows of the companies before
// it.
void BM_ChartStartEveryCompany(benchmark::State& st) {
  restoreBenchYear();
  if (!loadBenchYear()) {
    st.SkipWithError("the year did not load");
    return;
  }
  for (auto _ : st) {
    for (int64_t company = 1; company <= benchYearSize().companies; ++company) {
      if (!selectCompany(company)) {
        st.SkipWithError("a company was not found");
        return;
      }
    }
  }
  st.counters["companies"] = static_cast<double>(benchYearSize().companies);
}
BENCHMARK(BM_ChartStartEveryCompany)->Unit(benchmark::kMicrosecond);

// The whole financial year as the enquiry and listing forms offer it.
void setYearRange() {
  state().w_StartDate.assign("2024/07/01");
  state().w_EndDate.assign(kYearEnd);
}

// Request 11 of table 4: the enquiry of the largest company's busiest
// account (its bank account, on about 700 entries) over the whole year,
// after the form's account lookup.
void BM_EnquiryBusiestAccount(benchmark::State& st) {
  if (!openLargestCompany(st)) return;
  const int64_t account = busiestAccount(kLargestCompany);
  if (core::mq_findAcct(account, 0) == 0) {
    st.SkipWithError("the account was not found");
    return;
  }
  setYearRange();
  for (auto _ : st) {
    MQ_PROCESS(core::c_B03, core::c_Enquire, 0, account, 0);
    if (returnCode() != 0) {
      st.SkipWithError("the enquiry failed");
      break;
    }
  }
  st.counters["account"] = static_cast<double>(account);
  st.counters["lines"] = static_cast<double>(state().B03_Table.ubound());
}
BENCHMARK(BM_EnquiryBusiestAccount)->Unit(benchmark::kMicrosecond);

// Request 11 of table 4 at the enquiry table's capacity: the busiest
// account's enquiry with the largest company's entries made to name it
// until its lines fill the table (setUpEnquiryAtCapacity).
void BM_EnquiryAtCapacity(benchmark::State& st) {
  restoreBenchYear();
  if (!loadBenchYear()) {
    st.SkipWithError("the year did not load");
    return;
  }
  const int64_t account = setUpEnquiryAtCapacity();
  if (account == 0) {
    st.SkipWithError("the enquiry does not reach the table's capacity");
    return;
  }
  for (auto _ : st) {
    MQ_PROCESS(core::c_B03, core::c_Enquire, 0, account, 0);
    if (returnCode() != 0) {
      st.SkipWithError("the enquiry failed");
      break;
    }
  }
  // What was measured is an enquiry of as many lines as the table holds.
  if (state().B03_Table.ubound() != state().B03_Table.capacity()) {
    st.SkipWithError("the enquiry did not fill the table");
  }
  st.counters["account"] = static_cast<double>(account);
  st.counters["lines"] = static_cast<double>(state().B03_Table.ubound());
}
BENCHMARK(BM_EnquiryAtCapacity)->Unit(benchmark::kMicrosecond);

// Request 7 of table 4 as a trial balance: every value account of a
// company from 00000 to 99999 over the whole year, one enquiry per account,
// printed into the report file.
void printTrialBalance() {
  core::CoreState& s = state();
  s.n_StartAcctNo.setValue(0);
  s.n_EndAcctNo.setValue(99999);
  setYearRange();
  s.w_PrintTrans.assign("N");
  s.w_PrintZero.assign("N");
  s.w_PrintNewPage.assign("N");
  MQ_PROCESS(core::c_B03, core::c_Print, 0, 0, 0);
}

// The trial balance of the largest company (240 accounts, 1,300 entries).
void BM_TrialBalanceLargestCompany(benchmark::State& st) {
  if (!openLargestCompany(st)) return;
  for (auto _ : st) {
    printTrialBalance();
    if (returnCode() != 0 && returnCode() != 10) {
      st.SkipWithError("the trial balance failed");
      break;
    }
  }
}
BENCHMARK(BM_TrialBalanceLargestCompany)->Unit(benchmark::kMillisecond);

// The trial balances of every trading company in turn: all 1,023 accounts.
void BM_TrialBalanceEveryCompany(benchmark::State& st) {
  restoreBenchYear();
  if (!loadBenchYear()) {
    st.SkipWithError("the year did not load");
    return;
  }
  for (auto _ : st) {
    for (int64_t company = 1; company <= benchYearSize().companies; ++company) {
      if (!selectCompany(company)) {
        st.SkipWithError("a company was not found");
        return;
      }
      printTrialBalance();
      if (returnCode() != 0 && returnCode() != 10) {
        st.SkipWithError("a trial balance failed");
        return;
      }
    }
  }
}
BENCHMARK(BM_TrialBalanceEveryCompany)->Unit(benchmark::kMillisecond);

// Table 5 (which reads no request code) for statement `report` (1 profit and loss, 2 trading
// statement, 3 balance sheet) drawn up on 30 June, as the reports form
// sends it after checking the date.
void printStatement(int64_t report) {
  core::CoreState& s = state();
  s.w_Date.assign(kYearEnd);
  s.w_Sub.assign("S");
  s.w_Closing.assign("84512.40");
  MQ_PROCESS(core::c_B04, core::c_Print, report, 0, 0);
}

// Each statement of the largest company. The trading statement replaces
// the company's stock entries and the profit and loss statement its profit
// entry, so each run after the first finds the journal as the first left it.
void BM_StatementLargestCompany(benchmark::State& st) {
  if (!programLanded(st, core::c_B04) || !openLargestCompany(st)) return;
  for (auto _ : st) {
    printStatement(st.range(0));
    if (returnCode() != 0) {
      st.SkipWithError("the statement was refused");
      break;
    }
  }
  st.counters["entries"] = static_cast<double>(state().B02_Table.ubound());
}
BENCHMARK(BM_StatementLargestCompany)
    ->ArgName("report")
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond);

// The statements of the consolidation group of every trading company: each
// account's balance summed over the eight members, no postings.
void BM_StatementGroup(benchmark::State& st) {
  if (!programLanded(st, core::c_B04)) return;
  restoreBenchYear();
  if (!loadBenchYear() || !selectCompany(kGroup)) {
    st.SkipWithError("the year did not load or the group was not found");
    return;
  }
  for (auto _ : st) {
    printStatement(st.range(0));
    if (returnCode() != 0) {
      st.SkipWithError("the statement was refused");
      break;
    }
  }
}
BENCHMARK(BM_StatementGroup)->ArgName("report")->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// The user and system time of the children that have ended and been
// waited for, in seconds.
double childrenSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Table 7: the end of year of the largest company, which writes next
// year's three files (its chart, opening balances from one enquiry per
// balance-sheet account, the entries after 30 June), sorts two of them with
// the sort program and commits this year. Each run starts from the year as
// generated, without next year's files; putting them back is not timed.
// The CPU time is the process's own work; the sort program's runs are
// counted apart (children_cpu_ms, per run), and the wall time holds them
// and the flushes.
void BM_EndOfYearLargestCompany(benchmark::State& st) {
  if (!programLanded(st, core::c_B07)) return;
  const double childrenBefore = childrenSeconds();
  for (auto _ : st) {
    st.PauseTiming();
    restoreBenchYear();
    bool ready = loadBenchYear() && selectCompany(kLargestCompany);
    st.ResumeTiming();
    if (!ready) {
      st.SkipWithError("the year did not load or the company was not found");
      break;
    }
    MQ_PROCESS(core::c_B07, core::c_EOY, 0, 0, 0);
    if (returnCode() != 0) {
      st.SkipWithError("the end of year was refused");
      break;
    }
  }
  st.counters["children_cpu_ms"] = benchmark::Counter((childrenSeconds() - childrenBefore) * 1e3,
                                                      benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EndOfYearLargestCompany)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mq::bench

// core_bench [--year=quarter|half|full] [--folder=DIR] [BENCHMARK_ARGS...]:
// the requests on the full year (by default), or on its half or quarter
// (entries, accounts and companies each that part of the full year's), with
// the year in a new folder in DIR (by default /tmp).
int main(int argc, char** argv) {
  std::vector<char*> args;
  std::string year = "full";
  std::string folder = "/tmp";
  for (int i = 0; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.rfind("--year=", 0) == 0) {
      year = std::string(arg.substr(7));
    } else if (arg.rfind("--folder=", 0) == 0) {
      folder = std::string(arg.substr(9));
    } else {
      args.push_back(argv[i]);
    }
  }
  const int64_t quarters = year == "quarter" ? 1 : year == "half" ? 2 : year == "full" ? 4 : 0;
  if (quarters == 0) {
    std::fprintf(stderr, "core_bench: --year is quarter, half or full\n");
    return 2;
  }
  const mq::bench::YearSize size = mq::bench::yearSizeOf(quarters);
  mq::bench::setBenchYearSize(size);
  mq::bench::setBenchYearFolder(folder);
  benchmark::AddCustomContext("year", year + ": " + std::to_string(size.entries) + " entries, " +
                                          std::to_string(size.accounts) + " accounts, " +
                                          std::to_string(size.companies) + " companies");
  benchmark::AddCustomContext("year_folder", mq::bench::benchYearDir());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
