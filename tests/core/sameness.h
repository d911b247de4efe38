// The proof that the core's accelerators change nothing a caller can see
// (the values a table caches beside its rows and its sort on the keys, the
// journal's index, the statements' cached balances, the enquiry's reuse of
// the image of its last line): a run of requests made twice, once as the
// system runs and once, in a child process working in a copy of the working
// directory, with one accelerator or every one off, each going its plain
// way; after each step of the run, what the step leaves for its caller is
// compared. With one off, a difference names that accelerator.
//
// What a step leaves is what core/contract.h says a request leaves: its
// code (RETURN_CODE) and its message, what it wrote to the console, every
// file of the working directory (byte for byte, with its mode), every row
// of every table up to its UBOUND with the UBOUND, the record number item
// of each table, and the record fields and work items that the contract
// lists for the step's last request. Nothing else: the core may leave the
// rest of its state as it likes. The two runs go on each from its own state,
// so that what one path leaves behind where no caller looks, and a later
// request then reads, shows in what that later request leaves.
//
// A plain way leaves what it leaves by doing the work as it is written
// (the enquiry's walk over every journal row leaves the journal's record
// number with its own counter), not by what the accelerated way works out:
// what both ways work out alike is compared with nothing, and only the tests
// of the requests themselves catch it.
#ifndef TESTS_CORE_SAMENESS_H_
#define TESTS_CORE_SAMENESS_H_

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "core/contract.h"

namespace coretest {

// What a step that ended with the request whose contract is `leaves` left,
// one item a line; `console` is what it wrote there.
std::string describeLeft(const mq::core::Leaves& leaves, const std::string& console);
// Where two descriptions part, the one of the plain way first: the first
// line that differs, as each has it; "" where they do not.
std::string firstDifference(const std::string& plain, const std::string& fast);

// The accelerators, each turned off by an option of its own.
enum class Accelerator {
  cachedValues,       // a table's reads from the values cached beside its rows
  keySort,            // a table's sort worked out on the keys
  journalIndex,       // the journal's index of rows by company and account
  statementBalances,  // the statements' cached balances
  enquiryImage,       // the enquiry's lines made in the image of the last one
};
inline constexpr Accelerator kAccelerators[] = {
    Accelerator::cachedValues, Accelerator::keySort, Accelerator::journalIndex,
    Accelerator::statementBalances, Accelerator::enquiryImage};
// Its name, as a test's name may hold it.
const char* nameOf(Accelerator accelerator);
std::vector<Accelerator> everyAccelerator();

// The accelerators in `off` off in the core's state (in every table of it
// for a table's), the others as they are.
void usePlainPaths(const std::vector<Accelerator>& off);

// The run made twice. Made at the run's start: the process forks there,
// and the child goes on through the same code with the plain paths of the
// accelerators in `off` (by default every one), in a copy of the working
// directory, to finish() (or to the run's end), where it ends. Each step
// goes through step(), which runs it, describes what it left (in the child,
// for the parent) and answers, in the parent, where the two descriptions
// part ("" when they do not, and always "" in the child).
class TwoRuns {
 public:
  TwoRuns();
  explicit TwoRuns(const std::vector<Accelerator>& off);
  ~TwoRuns();
  TwoRuns(const TwoRuns&) = delete;
  TwoRuns& operator=(const TwoRuns&) = delete;

  std::string step(const mq::core::Leaves& leaves, const std::function<void()>& request);
  // The child ends here; the parent answers whether it ended well, after
  // taking every step ("" when it did).
  std::string finish();
  bool plain() const { return child_ == 0; }

 private:
  std::string compare(const std::string& description);

  pid_t child_ = -1;
  int fd_ = -1;
  std::string dir_;
  bool parted_ = false;  // once the runs part, the rest is not compared
  bool finished_ = false;
};

}  // namespace coretest

#endif  // TESTS_CORE_SAMENESS_H_
