// A full financial year for the benchmarks: every table of the core at the
// size its users can reach, so that each request is measured at capacity.
//
// The year holds 98 system-parameter rows (the three module rows with their
// passwords, company rows and consolidation groups), 1,023 accounts over the
// trading companies and 4,095 journal entries: opening balances, invoices,
// receipts, purchases, payments, wages, loan and GST payments, dividends with
// their franking details, depreciation, the year-end stock and profit
// postings, and a few entries of the following July for the end of year to
// carry over. Entries with GST are stored split as the journal's save splits
// them: the amount less its eleventh, and the GST entry beside it.
//
// The rows are written straight into the core's tables and the files are
// written by the core's own commit, so they have the data files' exact form.
// The chart and journal come from a fixed pseudo-random sequence and are the
// same on every run; the module passwords are drawn from the system's random
// source and only their stored form reaches the file.
#ifndef BENCH_FULL_YEAR_H_
#define BENCH_FULL_YEAR_H_

#include <cstdint>
#include <string>

namespace mq::bench {

// The financial year the benchmarks work on (1 July 2024 to 30 June 2025).
inline constexpr int64_t kBenchYear = 2025;
// The trading companies, numbered 1 to kTradingCompanies; company 1 is the
// largest, by accounts and by entries.
inline constexpr int64_t kTradingCompanies = 8;
inline constexpr int64_t kLargestCompany = 1;
// The consolidation group of every trading company.
inline constexpr int64_t kGroup = 61;
// The last day of the year, where the statements are drawn up.
inline constexpr const char* kYearEnd = "2025/06/30";

// The size of a generated year: its journal entries, accounts and trading
// companies. The accounts and entries are shared out over the companies as
// in the full year (company 1 the largest), which fills every table.
struct YearSize {
  int64_t entries = 4095;
  int64_t accounts = 1023;
  int64_t companies = kTradingCompanies;
};

// The full year (4), its half (2) and its quarter (1): entries, accounts and
// companies each that part of the full year's.
YearSize yearSizeOf(int64_t quarters);

// Writes the year's three data files into `dir` (which must exist) through
// a load of the empty year and the core's commit. The core state is reset
// before and left holding the year. False, with `error` saying why, when
// the size cannot be made (more than the tables take, or a company too
// small for its chart's frame) or the core refused.
bool writeYear(const std::string& dir, int64_t year, const YearSize& size, std::string& error);
bool writeFullYear(const std::string& dir, int64_t year, std::string& error);

}  // namespace mq::bench

#endif  // BENCH_FULL_YEAR_H_
