// make_year DIR [YEAR]: writes the benchmarks' full financial year (by
// default 2025) as its three data files into DIR, which must exist.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/full_year.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: make_year DIR [YEAR]\n");
    return 2;
  }
  long long year = argc == 3 ? std::atoll(argv[2]) : mq::bench::kBenchYear;
  if (year < 1971 || year > 9998) {
    std::fprintf(stderr, "make_year: %s is not a financial year\n", argv[2]);
    return 2;
  }
  std::string error;
  if (!mq::bench::writeFullYear(argv[1], year, error)) {
    std::fprintf(stderr, "make_year: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
