// The report writer that every listing of the core shares: print lines of
// 80 columns assembled in w_prtLine, the line and page counters, the page
// heading, and the print file the listing goes to.
//
// A listing's lines are collected while it runs and written to its print
// file when it closes, whole, through a temporary file that is put in its
// place (filestore.h). A listing that has to stop part way (an enquiry table
// that ran full) abandons its lines instead, and so does one whose file
// cannot be written: the print file keeps what the last complete listing
// wrote, never a part of one.
//
// Every line ends with LF. An ordinary line is all 80 characters of
// w_prtLine, trailing blanks included; the form-feed line, which begins every
// page, is the single form-feed character.
#ifndef CORE_REPORT_H_
#define CORE_REPORT_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/common/item.h"
#include "runtime/files/files.h"

namespace mq::core {

// The counter value from which the next heading call starts a new page.
inline constexpr int64_t kPageLines = 55;

// Starts a listing into `file`: n_LineCtr := 99 (so that the first heading
// call starts page 1), n_PageNo := 0, no lines yet.
void openListing(FileControlBlock& file);
// Writes the collected lines over the print file and ends the listing. True
// when the file holds them; otherwise the file is as it was, the message
// names it and the reason, ERROR_CODE := code::print::kNotWritten, and the
// program goes on.
bool closeListing();
// Ends the listing without touching its print file.
void abandonListing();

// Building the print line. Columns are 1-based; a field placed later
// overwrites an earlier one where they overlap, and the characters that
// would fall before column 1 or after column 80 are dropped.
void clearLine();
void putText(int64_t column, std::string_view text);
void putWord(int64_t column, const Word& word);
// A number formatted by its own picture, so zeros show where it has a `9`.
void putNumber(int64_t column, const Number& number);
// Adds w_prtLine, as it stands, to the listing.
void writeLine();
// n_LineCtr + 1, for a listing that counts its lines.
void countLine();
// writeLine, then countLine.
void writeCountedLine();
void writeBlankLine();

// One text of a heading line and its column.
struct HeadingText {
  int64_t column;
  std::string_view text;
};

// What a listing's page heading shows: its title texts (the tag from column
// 1 and any texts written over it), the columns of the current company or
// group number and name (0 = not shown), and the column heading line with
// the line that underlines it. A financial statement's heading is the
// three-line block alone: no form feed and no column headings.
struct PageHeading {
  std::vector<HeadingText> title;
  int64_t numberColumn;
  int64_t nameColumn;
  std::vector<HeadingText> columns;
  std::vector<HeadingText> underlines;
  bool statement = false;
};

// The page heading: nothing while n_LineCtr is below 55. Otherwise the
// form-feed line, n_PageNo + 1, a dash line, the title line with "PAGE" at
// column 72 and the page number in four digits at 77, a dash line, the
// column headings, their underlines and a blank line; n_LineCtr := 7 (the
// lines it wrote). A statement's heading writes the three lines from the
// first dash line on; n_LineCtr := 3. True when it started a page.
bool pageHeading(const PageHeading& heading);

}  // namespace mq::core

#endif  // CORE_REPORT_H_
