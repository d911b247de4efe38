// The end-of-year run.
#include "core/b07/b07.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/b02/b02.h"
#include "core/b03/b03.h"
#include "core/b07/b07_files.h"
#include "core/b99/b99.h"
#include "core/filestore.h"
#include "core/frame.h"
#include "core/process.h"
#include "core/state.h"
#include "core/yearfiles.h"
#include "runtime/common/common.h"
#include "runtime/common/picture.h"
#include "runtime/common/row.h"
#include "runtime/common/typed.h"
#include "runtime/decisions/decisions.h"
#include "runtime/files/fields.h"
#include "runtime/numbers/numbers.h"

namespace mq::core {

namespace {

// Everything the run writes, worked out before any of it is written.
struct Rollover {
  std::string nextParameters;
  std::string nextChart;
  std::string nextJournal;
  std::string parameters;
  std::string chart;
  std::string journal;
};

// The run rolls over exactly one company: the current row must be a company
// row whose member places name that company and no other. A group row, or a
// row that would take other companies' entries into the balances, is
// refused.
bool coversItsCompanyOnly() {
  CoreState& s = state();
  if (s.A01_ParameterNo.value() != kCompanyRow) return false;
  const int64_t company = s.A01_Parameter.value();
  bool itself = false;
  for (const Number* m : s.A01_Members) {
    if (m->value() == company) {
      itself = true;
    } else if (m->value() != 0) {
      return false;
    }
  }
  return itself;
}

void nameNextYear() {
  CoreState& s = state();
  s.n_nextYear.setValue(s.n_finYear.value() + 1);
  s.w_nextYear.assign(formatNumber(s.n_nextYear));
  for (FileControlBlock* f : {&s.A01_EOY, &s.B01_EOY, &s.B02_EOY}) {
    putYearInName(*f, s.w_nextYear.view());
  }
  s.w_StartDate.assign("0001/01/01");
  s.w_EndDate.assign(s.w_finYear.str() + "/06/30");
}

// What a run says when next year's chart or journal would hold more rows
// than its table, which holds one row less than its capacity: the table's
// own message, then what would not fit.
std::string nextYearTooLarge(std::string_view full, int64_t capacity, std::string_view file,
                             std::string_view rows) {
  const std::string company = std::to_string(state().n_CompanyNo.value());
  return std::string(full) + ": with company " + company + "'s, next year's " + std::string(file) +
         " would hold more than its " + typed::grouped(capacity - 1, 0) + " " + std::string(rows) +
         ": company " + company + " cannot be rolled over; no file was changed";
}

// Ends a run refused before any file changed: the message says why.
bool refuseRun(const std::string& why, int64_t code) {
  coreMessage("End of year refused: " + why + "; no file was changed");
  setErrorCode(code);
  return false;
}

void appendLine(YearFile kind, std::string& content) {
  buildYearLine(kind);
  content.append(w_RecordBuffer.data(), w_RecordBuffer.length());
}

// Reads next year's chart or journal into `normalised`, each line as the
// commit writes it. False (with ERROR_CODE set, and a message but for the
// company found there) when the file cannot be read, holds a line that is
// not a line of its record, or holds the company.
bool takeNextYearFile(YearFile kind, FileControlBlock& file, const Number& company,
                      std::string& normalised) {
  CoreState& s = state();
  normalised.clear();
  const Number& lineCompany = kind == YearFile::B01 ? s.B01_Company : s.B02_Company;
  FileVersion version;
  std::string message;
  const LineRead read = readYearLines(
      kind, file, std::numeric_limits<int64_t>::max(),
      [&] {
        if (lineCompany.value() == company.value()) return false;
        appendLine(kind, normalised);
        return true;
      },
      version, message);
  switch (read) {
    case LineRead::whole:
    case LineRead::full:
      return true;
    case LineRead::stopped:
      setErrorCode(code::endOfYear::kAlreadyRolledOver);
      return false;
    case LineRead::unreadable:
      return refuseRun(message, code::endOfYear::kFailed);
    case LineRead::refused:
      break;
  }
  return refuseRun(message, code::endOfYear::kMalformed);
}

// The company's chart rows in order (a row never written holds no
// account). The chart's record is left on the last row looked at, as
// reading each row in turn leaves it.
std::vector<int64_t> companyChartRows() {
  CoreState& s = state();
  std::vector<int64_t> rows;
  walkCompanyRows(chartTable(), s.B01_Company, s.n_CompanyNo.value(), 1,
                  [&](const Table::RowView& account) {
                    if (account.written()) rows.push_back(account.row());
                    return false;
                  });
  return rows;
}

// The opening-balance entry of the account in B01_Record, whose enquiry up
// to 30 June has just been built (its balance in B03_RunningBalance, the
// units of its last entry in B03_NoOfUnits), into B02_Record, and its line
// appended to `journal`.
void B07_1_Transactions(std::string& journal) {
  CoreState& s = state();
  freshEntry();
  s.B02_Company.setValue(s.n_CompanyNo.value());
  s.B02_TranDate.assign(s.w_finYear.str() + "/07/01");
  s.B02_TranTime.assign("12:00:01");
  // The balance goes to the same side of the account in the new year: a
  // balance on the account's own side (positive) stays there, one on the
  // other side (negative) goes to that side; the capital account takes the
  // other leg, and the amount is the balance's magnitude.
  const bool debitSide = s.B01_BalanceIndicator.view() == kDebit;
  const bool positive = s.B03_RunningBalance.value() > 0;
  const bool accountDebited = debitSide == positive;
  s.B02_DRAcctNo.setValue(accountDebited ? s.B01_AcctNo.value() : s.n_CAAcctNo.value());
  s.B02_CRAcctNo.setValue(accountDebited ? s.n_CAAcctNo.value() : s.B01_AcctNo.value());
  // The control account goes beside the side the account's indicator names,
  // whichever side the balance puts it on; a control account carries none.
  const int64_t cntl = s.B01_CntlAcctNo.value() == kControlAccount ? 0 : s.B01_CntlAcctNo.value();
  s.B02_DRCntlAcctNo.setValue(debitSide ? cntl : 0);
  s.B02_CRCntlAcctNo.setValue(debitSide ? 0 : cntl);
  s.B02_Description.assign("Opening Balance");
  numEquals(s.B02_Value, s.B03_RunningBalance);
  if (s.B02_Value.value() < 0) s.B02_Value.setValue(-s.B02_Value.value());
  numEquals(s.B02_NoOfUnits, s.B03_NoOfUnits);
  s.B02_Reference.assign("OpeningBal");
  appendLine(YearFile::B02, journal);
}

// The opening entries of the balance-sheet accounts in chart rows
// `accounts`, appended to `journal`: each account's enquiry up to 30 June
// gives its balance and the units of its last entry, which its last line
// holds. The enquiry table is left holding every line of the last one.
// False when an enquiry does not fit its table (ERROR_CODE 1, with the
// enquiry's message).
bool openingBalances(const std::vector<int64_t>& accounts, std::string& journal) {
  CoreState& s = state();
  for (int64_t row : accounts) {
    s.B01_Record_NO.setValue(row);
    s.B01_Table.rget(row);
    s.x_AcctNo.setValue(s.B01_AcctNo.value());
    if (!B03_1_BuildTable(Written::last, BuiltFor::endOfYear)) return false;
    if (s.n_RunningBalance.value() != 0) B07_1_Transactions(journal);
  }
  if (!accounts.empty()) B03_1_WriteEveryLine();
  return true;
}

// Moves the company's entries dated after 30 June from this year's journal
// table into `journal`, removing each the way the journal program deletes
// an entry. The walk looks at the rows in order from the first and stops
// at the first row of a higher company number; after a removal the next
// entry stands in the removed one's row, and the walk looks at that row
// again. B02_Record_NO is left on the last row looked at.
void moveLaterEntries(std::string& journal) {
  CoreState& s = state();
  Table& table = s.B02_Table;
  const Table::NumberField company = table.numberField(s.B02_Company);
  const Table::TextField date = table.textField(s.B02_TranDate);
  const int64_t ours = s.n_CompanyNo.value();
  const std::string_view yearEnd = s.w_EndDate.view();
  for (int64_t row = 1; row <= table.ubound();) {
    bool later = false;
    const int64_t at = table.scan(row, table.ubound(), [&](const Table::RowView& entry) {
      if (!entry.written() || entry[company] < ours) return false;
      later = entry[company] > ours;
      return later || compareText(entry[date], yearEnd) > 0;
    });
    if (at == 0) {
      s.B02_Record_NO.setValue(table.ubound());
      return;
    }
    s.B02_Record_NO.setValue(at);
    if (later) return;
    appendLine(YearFile::B02, journal);
    B02_DeletedKey();
    removeRecord(journalTable(), at);
    row = at;
  }
}

int64_t lineCount(std::string_view content) {
  return std::count(content.begin(), content.end(), '\n');
}

// Works out every file of the run. Changes this year's journal table (the
// moved entries); the caller puts it back when the run goes no further.
bool workOut(Rollover& r) {
  CoreState& s = state();
  if (!takeNextYearFile(YearFile::B01, s.B01_EOY, s.n_CompanyNo, r.nextChart)) return false;
  if (!takeNextYearFile(YearFile::B02, s.B02_EOY, s.n_CompanyNo, r.nextJournal)) return false;

  // Next year's system parameters are this year's, all rows, and this
  // year's file is written with the same lines: building them leaves in
  // each row the stored form of a password held in clear, which building
  // them again would give. The current row is read back for the
  // enquiries, which cover its companies.
  const RecordSnapshot current(s.A01_Record);
  const bool stored = buildYearContent(YearFile::A01, s.A01_Table, r.nextParameters);
  current.restore();
  if (!stored) {
    coreMessage("A password could not be stored: the end of year was refused");
    setErrorCode(code::endOfYear::kFailed);
    return false;
  }

  // The company's chart goes to next year's, each line as the commit writes
  // it; its balance-sheet accounts of the types that carry a balance over
  // open next year.
  Table& chart = s.B01_Table;
  const Table::NumberField acct = chart.numberField(s.B01_AcctNo);
  const Table::TextField type = chart.textField(s.B01_Flag1);
  std::vector<int64_t> accounts;
  for (int64_t row : companyChartRows()) {
    appendRowLine(YearFile::B01, chart, row, r.nextChart);
    const Table::RowView account = chart.view(row);
    if (account[acct] < kLastBalanceSheetAccount && isOneOf(account[type], kOpeningBalanceTypes)) {
      accounts.push_back(row);
    }
  }
  if (!openingBalances(accounts, r.nextJournal)) return false;
  moveLaterEntries(r.nextJournal);

  // Next year has to load what this run leaves it.
  if (lineCount(r.nextChart) >= kB01Capacity) {
    tableFull(nextYearTooLarge(kB01Full, kB01Capacity, "chart of accounts", "accounts"));
    return false;
  }
  if (lineCount(r.nextJournal) >= kB02Capacity) {
    tableFull(nextYearTooLarge(kB02Full, kB02Capacity, "general journal", "entries"));
    return false;
  }

  // Only a password is ever refused its line.
  r.parameters = r.nextParameters;
  buildYearContent(YearFile::B01, s.B01_Table, r.chart);
  buildYearContent(YearFile::B02, s.B02_Table, r.journal);
  return true;
}

// Writes the six files: next year's first, its chart and journal sorted,
// then this year's, and puts them all in place together.
bool writeAll(const Rollover& r) {
  CoreState& s = state();
  FileGroup group(folderOf(s.A01_FILE.path()));
  std::string error;
  const std::string nextChart = s.B01_EOY.path();
  const std::string nextJournal = s.B02_EOY.path();
  // Next year's files, when they are new, take the modes of this year's:
  // the system parameters hold the stored passwords.
  bool ok = group.stage(s.A01_EOY.path(), r.nextParameters, error, s.A01_FILE.path()) &&
            group.stage(nextChart, r.nextChart, error, s.B01_FILE.path()) &&
            group.stage(nextJournal, r.nextJournal, error, s.B02_FILE.path()) &&
            sortStaged(group, nextChart, sortedLines(r.nextChart), error) &&
            sortStaged(group, nextJournal, sortedLines(r.nextJournal), error) &&
            group.stage(s.A01_FILE.path(), r.parameters, error) &&
            group.stage(s.B01_FILE.path(), r.chart, error) &&
            group.stage(s.B02_FILE.path(), r.journal, error) && group.replaceAll(error);
  // Past its note the group ends with the new files, now or at the next
  // load: this year's are what the program stands on from then on.
  if (ok || group.decided()) rememberYearFiles({r.parameters, r.chart, r.journal});
  if (!ok) {
    coreMessage("End of year failed: " + error +
                (group.decided() ? "" : "; no file of either year was changed"));
    setErrorCode(code::endOfYear::kFailed);
  }
  return ok;
}

}  // namespace

void B07_Process() {
  CoreState& s = state();
  if (!coversItsCompanyOnly()) {
    setErrorCode(code::endOfYear::kRefused);
    return;
  }
  X_GetSpecialAccts();
  setErrorCode(0);
  if (s.n_CAAcctNo.value() == 0) {
    setErrorCode(code::endOfYear::kRefused);
    return;
  }
  s.n_CompanyNo.setValue(s.A01_Parameter.value());
  nameNextYear();

  // The run holds the folder's lock from its first read of next year's
  // files to the last file put in place: no other program writes either
  // year meanwhile, and this year's files must still be those it loaded.
  FolderLock lock;
  std::string error;
  std::vector<std::string> files = yearFilePaths();
  for (const FileControlBlock* f : {&s.A01_EOY, &s.B01_EOY, &s.B02_EOY}) files.push_back(f->path());
  if (!lock.acquire(folderOf(s.A01_FILE.path()), files, error)) {
    refuseRun(error, code::endOfYear::kFailed);
    return;
  }
  switch (yearFilesNow(error)) {
    case YearFilesNow::unchanged:
      break;
    case YearFilesNow::writtenElsewhere:
      // The run would commit this year over the other program's work; the
      // year as this program holds it is kept aside instead.
      coreMessage("End of year refused: " + error + "; no file of either year was changed." +
                  keepYearAside("run the end of year"));
      setErrorCode(code::endOfYear::kFailed);
      return;
    case YearFilesNow::unreadable:
      refuseRun(error, code::endOfYear::kFailed);
      return;
  }
  const TableSnapshot journal(s.B02_Table);
  const RecordSnapshot current(s.A01_Record);
  Rollover r;
  if (!workOut(r) || !writeAll(r)) {
    journal.restore();
    current.restore();
    return;
  }
  current.restore();
  setErrorCode(0);
}

}  // namespace mq::core
