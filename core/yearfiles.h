// The year's three data files: loading them into the core's tables (request
// 0) and writing the tables back over them (request 6).
//
// A data file holds one row a line, in table order: the record's fields in
// order, separated by commas, texts in double quotes at their full width,
// numbers unquoted at their picture's width, LF at the end. A system-parameter
// line carries one more column, the stored form of its row's password, and
// writes its clear-password column blank.
//
// The load reads strictly: a line that is not a line of its record (wrong
// length, a quote or comma out of place, a number that its picture cannot
// have produced) stops the load with a message naming the file and the line,
// and nothing of the year is loaded. A line ended by CR LF reads as the same
// line ended by LF. A system-parameter line of the earlier format, without
// the stored-form column, is read with its clear password, which the next
// commit writes back in stored form.
//
// A load reads the files under the folder's lock and never waits on one: a
// pipe, a device or anything else that is not a regular file in a data
// file's place is refused with a message, as is a file that cannot be read.
// A load that fails creates no file; one that succeeds creates the year's
// missing files empty.
//
// The commit builds the three files whole and puts them in place together
// as one group (filestore.h): after any failure or kill the next load finds
// the whole year as it was before the commit or the whole year committed.
// It first checks that the files are still those the year was loaded from:
// when another program has written one of them since, it refuses, and
// nothing is written.
#ifndef CORE_YEARFILES_H_
#define CORE_YEARFILES_H_

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/filestore.h"
#include "runtime/files/files.h"
#include "runtime/tables/tables.h"

namespace mq::core {

// Request 0: loads the financial year in x_RecNo. ERROR_CODE 0, or 1, 2, 3
// when the system-parameter, chart or journal file has more lines than its
// table can take, or code::load::kMalformed for a line that is not a line of its
// record.
void mq_loadTables();

// Request 6: writes the system-parameter, chart and journal tables over the
// year's data files. ERROR_CODE 0 when all three are in place. Refused with
// a message and code::commit::kFailed, every file as it was, when no year is loaded
// whole, when another program has written the files since they were
// loaded, when a file is not a regular file or may not be written, and when
// a file cannot be written; a failure after the group's point of no return
// says so, and the next load finishes it.
void Z_1_Finalise();

// The three kinds of data file.
enum class YearFile { A01, B01, B02 };

// Builds the data-file line of the kind's current record in w_RecordBuffer,
// its line end included (w_RecordBuffer's length is the line's). A
// system-parameter line gets a blank password column and the stored form of
// the record: a password in clear in A01_Password is stored first (a new
// salt), and the record then holds that stored form and a blank password.
// False only when the password could not be hashed.
bool buildYearLine(YearFile kind);

// Whether a text field of a data file's line can hold `text` and read back
// as it was: a line end cannot stand in a line, neither LF nor the CR of a
// CR LF. The load refuses a line whose text holds one, and the save refuses
// such a text before it changes anything.
bool lineHoldsText(std::string_view text);

// For a save of `record` (a system-parameter, account or journal record):
// true when the line of its data file can hold every text the record's
// fields hold; otherwise false with the message that names the first field
// that it cannot, and the file.
bool lineHoldsTexts(const Record& record, std::string& message);

// How a walk over a data file's lines ended.
enum class LineRead {
  whole,       // every line was taken (a file that is not there has none)
  full,        // `most` lines were taken and the walk stopped there
  stopped,     // `row` answered false
  refused,     // a line is no line of the record
  unreadable,  // the file cannot be read, or is not a regular file
};

// Reads the data file of `file` line by line into the kind's record and
// calls `row` after each line; at most `most` lines. `version` is the
// file's when it was read whole; `message` says why it was refused: the
// file, the line and the column, or the operation and the system's reason.
// Never waits and never creates a file.
LineRead readYearLines(YearFile kind, FileControlBlock& file, int64_t most,
                       const std::function<bool()>& row, FileVersion& version,
                       std::string& message);

// The paths of the year's three data files, as the load names them.
std::vector<std::string> yearFilePaths();

// How the year's three files stand against those it was loaded from (or
// last committed). Called with the folder's lock held.
enum class YearFilesNow {
  unchanged,
  writtenElsewhere,  // another program has written one since: `error` names it
  unreadable,        // one cannot be read: `error` says why
};
YearFilesNow yearFilesNow(std::string& error);

// For a commit or an end of year refused because another program has
// written the year since it was loaded: the year as this program holds it
// (the three files as a commit would write them from the tables) goes into
// a new folder beside the year's files named for the year and the local
// time ("./unsaved-2025-20261216-141502"), never one that was there, with
// the year's file names and modes, put in place as a commit puts its files.
// The records are left as they were. The answer is the text that ends the
// refusal's message: where the year is kept and what the user can do next,
// `retry` being the step to take again once the changes are made again
// ("commit"); or, where it could not be kept, why, and that the changes are
// still held.
std::string keepYearAside(std::string_view retry);
// After the year's files were written: their contents are what the year
// now stands on.
void rememberYearFiles(const std::array<std::string, 3>& contents);

// Puts the four characters of `year` over positions 7 to 10 of the file's
// name ("./A01_9999.CSV" becomes "./A01_2025.CSV").
void putYearInName(FileControlBlock& file, std::string_view year);

// The content of the kind's data file from `table`, rows 1 to UBOUND, as
// the commit writes it. The record then holds the last row, and its record
// number item stands one past it. A system-parameter row whose password was
// in clear keeps its stored form in place of it. False only when a password
// could not be hashed.
bool buildYearContent(YearFile kind, Table& table, std::string& content);
// The same for the three data files, in the order of the load.
bool buildYearContents(std::array<std::string, 3>& contents);
// Appends the line of row `row` of `table` to `content`, as the commit
// writes it (a system-parameter row's clear password stored first). False,
// and nothing appended, for a row never written, which has no line of its
// own, and when a password could not be hashed.
bool appendRowLine(YearFile kind, Table& table, int64_t row, std::string& content);

// For the save of a system-parameter row over row `row` in use: the record
// takes that row's stored form, which belongs to the row and not to whatever
// row was read into the record last. For a new row: the stored form blank.
void keepStoredForm(int64_t row);

}  // namespace mq::core

#endif  // CORE_YEARFILES_H_
