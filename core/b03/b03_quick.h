// The account enquiry's lines worked out from the journal's index.
//
// The enquiry as written reads every journal row and examines those of the
// companies it covers. Most of what it does to the core's items on the way
// is overwritten before it ends; what remains is the lines it writes, the
// running balance, whether it has placed its opening line, and what its
// last examinations leave in the records. So the quick part works the lines
// out from the index (the rows that name the account, the values their
// reads would give) up to the last row that adds a line, writes them into
// the enquiry table as the walk would have written them, and leaves the rows
// from there on to the walk itself, which examines them as it always does.
#ifndef CORE_B03_B03_QUICK_H_
#define CORE_B03_B03_QUICK_H_

#include <cstdint>
#include <vector>

namespace mq::core {

// What the walk still has to do after the quick part.
struct EnquiryTail {
  // The rows still to examine, in row order (each for every place that
  // covers its company).
  std::vector<int32_t> rows;
  // Whether the walk passed over a covered entry before the range that
  // names neither account, and whether it read the journal's last row.
  bool skippedEarly = false;
  bool lastRead = false;
  // Whether the lines are deferred and the whole walk is worked out (rows
  // is then empty): B03_Record is left as it was, to be read from the last
  // line, and the journal's record is still to be left on its last row.
  bool whole = false;
};

// After the start of a build (no lines, balance 0, the companies loaded):
// the lines up to the last row that adds one into B03_Table with its
// UBOUND, n_RunningBalance and b_Start as the walk leaves them there, and
// the rest of the walk in `tail`. False, with nothing changed, where the
// index cannot tell: the speed paths off, a row whose values need reading,
// more lines than the table takes, an amount beyond the range, an item
// whose header is not the one its picture gives.
bool enquiryFromIndex(EnquiryTail& tail);

// While one lives, the lines that enquiryFromIndex works out are not
// written into B03_Table at once but kept, and written when they are
// settled: a trial balance reads only each account's last line, and reads
// it back into B03_Record after each build that leaves lines, before
// anything looks at that record; every row of the table ends as the last
// enquiry to reach it left it. Its end (and its start) settles every line
// kept. With `on` false nothing is deferred.
class DeferredLines {
 public:
  explicit DeferredLines(bool on);
  ~DeferredLines();
  DeferredLines(const DeferredLines&) = delete;
  DeferredLines& operator=(const DeferredLines&) = delete;
};

// Writes the kept lines of rows `from` to `to` into B03_Table.
void settleDeferredLines(int64_t from, int64_t to);
// Drops the kept lines of rows `from` to `to`: the walk has written those
// rows itself.
void forgetDeferredLines(int64_t from, int64_t to);

}  // namespace mq::core

#endif  // CORE_B03_B03_QUICK_H_
