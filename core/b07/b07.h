// The end of year (table 7): rolls the current company over from the open
// financial year into the next.
//
// Next year's system-parameter file becomes a copy of this year's; the
// company's chart is added to next year's chart; each of its balance-sheet
// accounts ("A ", "AB", "AS", below 39999) with a balance at 30 June opens
// next year with an entry against the company's capital account ("CA"); its
// entries dated after 30 June move to next year's journal. Next year's chart
// and journal are kept in ascending byte order of their lines, which is the
// key order their load relies on. Then this year is committed.
//
// The run works everything out before it writes anything, writes all six
// files (next year's three and this year's three) as temporary files flushed
// to the disk, and only then puts them in place together: a run that is
// refused or fails leaves every file of both years, and this year's tables,
// as they were.
#ifndef CORE_B07_B07_H_
#define CORE_B07_B07_H_

namespace mq::core {

// Table 7 (any request code): the run for the company of A01_Record. Its
// codes besides 0 (rolled over and committed) are those of code::endOfYear,
// each but kRefused with a message.
void B07_Process();

}  // namespace mq::core

#endif  // CORE_B07_B07_H_
