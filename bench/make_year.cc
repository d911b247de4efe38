// make_year DIR [YEAR [ENTRIES ACCOUNTS COMPANIES]]: writes the benchmarks'
// financial year (by default 2025, the full year of 4,095 entries, 1,023
// accounts and 8 trading companies) as its three data files into DIR, which
// must exist.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/full_year.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3 && argc != 6) {
    std::fprintf(stderr, "usage: make_year DIR [YEAR [ENTRIES ACCOUNTS COMPANIES]]\n");
    return 2;
  }
  long long year = argc >= 3 ? std::atoll(argv[2]) : mq::bench::kBenchYear;
  if (year < 1971 || year > 9998) {
    std::fprintf(stderr, "make_year: %s is not a financial year\n", argv[2]);
    return 2;
  }
  mq::bench::YearSize size;
  if (argc == 6) {
    size = {std::atoll(argv[3]), std::atoll(argv[4]), std::atoll(argv[5])};
  }
  std::string error;
  if (!mq::bench::writeYear(argv[1], year, size, error)) {
    std::fprintf(stderr, "make_year: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
