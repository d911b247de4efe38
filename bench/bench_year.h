// The year the benchmarks run on: generated once per process into a
// directory of its own, which becomes the working directory (the core names
// its data and print files relative to it).
#ifndef BENCH_BENCH_YEAR_H_
#define BENCH_BENCH_YEAR_H_

#include <cstdint>
#include <string>

#include "bench/full_year.h"

namespace mq::bench {

// The size of the year the benchmarks run on (by default the full year);
// set before the year is first used.
void setBenchYearSize(const YearSize& size);
const YearSize& benchYearSize();

// The folder in which the year's directory is made (by default /tmp); set
// before the year is first used.
void setBenchYearFolder(const std::string& folder);

// The directory holding the year, made and entered on first use.
// Ends the process with a message when the year cannot be written.
const std::string& benchYearDir();

// Restores the year's three data files as they were generated and removes
// next year's, so that a benchmark that commits or rolls the year over can
// start again from the same year.
void restoreBenchYear();

// Loads the full year (request 0); false when the core refused.
bool loadBenchYear();

// Makes a company or group row the current one (and, for a company, runs
// the chart's start request that fixes where its accounts begin).
bool selectCompany(int64_t number);

// The account of `company` that the most journal entries touch.
int64_t busiestAccount(int64_t company);

// The enquiry that fills the enquiry table, set up on the year loaded: the
// largest company chosen, its busiest account looked up, the range the
// whole year, and the company's entries of the year made to name the
// account, one after the other from the year's end back (each keeps its
// debit account and credits the account), until the account's enquiry over
// the year has a line in every row of the table (1,024). Answers the
// account; 0 where the year's entries are too few for that (the half and
// the quarter year).
int64_t setUpEnquiryAtCapacity();

}  // namespace mq::bench

#endif  // BENCH_BENCH_YEAR_H_
