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
// The commit builds each file whole, writes it to a temporary file beside
// it, flushes that to the disk and renames it over the data file, so that a
// data file is always either its last commit or the one before, never a
// part of one.
#ifndef CORE_YEARFILES_H_
#define CORE_YEARFILES_H_

#include <string>
#include <string_view>

#include "runtime/files/files.h"
#include "runtime/tables/tables.h"

namespace mq::core {

// Request 0: loads the financial year in x_RecNo. ERROR_CODE 0, or 1, 2, 3
// when the system-parameter, chart or journal file has more lines than its
// table can take, or code::load::kMalformed for a line that is not a line of its
// record.
void mq_loadTables();

// Request 6: writes the system-parameter, chart and journal tables over the
// year's data files. Leaves ERROR_CODE as it was when it succeeds; a file
// that cannot be written (or a commit without a complete year loaded) is
// reported with a message and code::commit::kFailed, and leaves that data file and
// those after it as they were.
void Z_1_Finalise();

// The three kinds of data file.
enum class YearFile { A01, B01, B02 };

// Builds the data-file line of the kind's current record in w_RecordBuffer,
// its line end included (w_RecordBuffer's length is the line's). A
// system-parameter line gets a blank password column and the stored form of
// the record: that of A01_Password when it is not blank (a new salt), else
// the record's A01_StoredForm. False only when the password could not be
// hashed.
bool buildYearLine(YearFile kind, FileControlBlock& file);

// Reads the line last read through `file` (w_RecordBuffer, READLENGTH; a CR
// before the line end is not part of it) into the kind's record. False when
// the line is not a line of that record; the record then holds whatever the
// fields read so far gave it.
bool takeYearLine(YearFile kind, FileControlBlock& file);

// Puts the four characters of `year` over positions 7 to 10 of the file's
// name ("./A01_9999.CSV" becomes "./A01_2025.CSV").
void putYearInName(FileControlBlock& file, std::string_view year);

// Writes `content` to `path` through a temporary file in the same directory,
// flushed to the disk and renamed over `path`. On failure `path` is left as
// it was, the temporary file is removed, and `error` says what failed.
bool writeFileAtomically(const std::string& path, std::string_view content, std::string& error);

// The two steps of writeFileAtomically, for a caller that replaces several
// files together and must have every one of them on the disk before it puts
// any in place. writeTemporaryFile writes `content` to a temporary file
// beside `path` (its name into `temporary`) and flushes it to the disk; on
// failure nothing of it is left. renameIntoPlace renames it over `path` and
// flushes the directory; on failure the temporary file is removed.
bool writeTemporaryFile(const std::string& path, std::string_view content, std::string& temporary,
                        std::string& error);
bool renameIntoPlace(const std::string& temporary, const std::string& path, std::string& error);

// The content of the kind's data file from `table`, rows 1 to UBOUND, as
// the commit writes it: each row read into the record, whose record number
// item then stands one past the last row. False only when a password could
// not be hashed.
bool buildYearContent(YearFile kind, FileControlBlock& file, Table& table, std::string& content);

// For the save of a system-parameter row over row `row` in use: the record
// takes that row's stored form, which belongs to the row and not to whatever
// row was read into the record last. For a new row: the stored form blank.
void keepStoredForm(int64_t row);

}  // namespace mq::core

#endif  // CORE_YEARFILES_H_
