// The end-of-year run.
#include "core/b07/b07.h"

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/b02/b02.h"
#include "core/b03/b03.h"
#include "core/b07/b07_files.h"
#include "core/b07/b07_quick.h"
#include "core/b99/b99.h"
#include "core/filestore.h"
#include "core/frame.h"
#include "core/journal_scan.h"
#include "core/process.h"
#include "core/state.h"
#include "core/yearfiles.h"
#include "runtime/common/common.h"
#include "runtime/common/picture.h"
#include "runtime/common/row.h"
#include "runtime/common/speed.h"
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
        buildYearLine(kind);
        normalised.append(w_RecordBuffer.data(), w_RecordBuffer.length());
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
      coreMessage("End of year refused: " + message + "; no file was changed");
      setErrorCode(code::endOfYear::kFailed);
      return false;
    case LineRead::refused:
      break;
  }
  coreMessage("End of year refused: " + message + "; no file was changed");
  setErrorCode(code::endOfYear::kMalformed);
  return false;
}

void appendLine(YearFile kind, std::string& content) {
  buildYearLine(kind);
  content.append(w_RecordBuffer.data(), w_RecordBuffer.length());
}

// The rows of the company in a table kept in company order: `visit` gets
// each row's number after the row has been read into the record.
template <class Visit>
void forCompanyRows(Table& table, const Number& company, const Number& rowCompany, Visit visit) {
  for (int64_t row = 1; row <= table.ubound(); ++row) {
    table.rget(row);
    if (rowCompany.value() < company.value()) continue;
    if (rowCompany.value() > company.value()) break;
    visit(row);
  }
}

// The chart rows of the company as forCompanyRows visits them, told from
// the values the chart keeps beside its rows. Only the row that walk reads
// last is read (into B01_Record), which leaves the record as that walk
// leaves it. False, with nothing read, where a row's values are not known.
bool companyChartRows(std::vector<int64_t>& rows) {
  CoreState& s = state();
  Table& chart = s.B01_Table;
  rows.clear();
  if (!speedPaths().on) return false;
  const int64_t company = s.n_CompanyNo.value();
  const int64_t companyPlace = s.B01_Record.numberPlace(s.B01_Company);
  if (companyPlace < 0) return false;
  int64_t last = 0;
  for (int64_t row = 1; row <= chart.ubound(); ++row) {
    const int64_t* values = chart.peekValues(row);
    if (values == nullptr) {
      rows.clear();
      return false;
    }
    last = row;
    if (values[companyPlace] < company) continue;
    if (values[companyPlace] > company) break;
    rows.push_back(row);
  }
  if (last > 0) chart.rget(last);
  return true;
}

// The opening entry of the account in chart row `row`, from its enquiry up
// to 30 June, appended to `journal`. False when the enquiry does not fit
// its table.
bool openingBalance(int64_t row, std::string& journal) {
  CoreState& s = state();
  s.B01_Record_NO.setValue(row);
  s.B01_Table.rget(row);
  s.x_AcctNo.setValue(s.B01_AcctNo.value());
  if (!B03_1_BuildTable()) return false;
  if (s.n_RunningBalance.value() != 0) B07_1_Transactions(journal);
  return true;
}

// The opening entries of the company's balance-sheet accounts, appended to
// `journal`. False when an account's enquiry does not fit its table
// (ERROR_CODE 1, with the enquiry's message).
bool openingBalances(std::string& journal) {
  CoreState& s = state();
  std::vector<int64_t> accounts;
  std::vector<int64_t> rows;
  if (companyChartRows(rows)) {
    const int64_t acctPlace = s.B01_Record.numberPlace(s.B01_AcctNo);
    const size_t flagAt = s.B01_Record.column(s.B01_Record.place(s.B01_Flag1));
    for (int64_t row : rows) {
      const std::string_view flag = s.B01_Table.rowImage(row).substr(flagAt, s.B01_Flag1.length());
      if (s.B01_Table.peekValues(row)[acctPlace] < kLastBalanceSheetAccount &&
          isOneOf(flag, kOpeningBalanceTypes)) {
        accounts.push_back(row);
      }
    }
  } else {
    forCompanyRows(s.B01_Table, s.n_CompanyNo, s.B01_Company, [&](int64_t row) {
      if (s.B01_AcctNo.value() < kLastBalanceSheetAccount &&
          isOneOf(s.B01_Flag1.view(), kOpeningBalanceTypes)) {
        accounts.push_back(row);
      }
    });
  }
  std::vector<OpeningAccount> plan;
  if (planOpeningBalances(accounts, plan)) {
    // What the last build not run would have left in the line items that
    // the next build reads before it sets them.
    const OpeningAccount* left = nullptr;
    for (const OpeningAccount& a : plan) {
      if (a.build) {
        if (left != nullptr) {
          s.B03_RunningBalance.setValue(left->balance);
          s.B03_NoOfUnits.setValue(left->units);
          s.B03_BalanceIndicator.assign(left->indicator);
          left = nullptr;
        }
        if (!openingBalance(a.row, journal)) return false;
        continue;
      }
      if (a.examined) left = &a;
      if (a.balance == 0) continue;
      s.B01_Record_NO.setValue(a.row);
      s.B01_Table.rget(a.row);
      s.x_AcctNo.setValue(a.acct);
      s.B03_RunningBalance.setValue(a.balance);
      s.B03_NoOfUnits.setValue(a.units);
      B07_1_Transactions(journal);
    }
    return true;
  }
  for (int64_t row : accounts) {
    if (!openingBalance(row, journal)) return false;
  }
  return true;
}

// Moves the company's entries dated after 30 June from this year's journal
// table into `journal`, removing each the way the journal program deletes
// an entry.
void moveLaterEntries(std::string& journal) {
  CoreState& s = state();
  Table& table = s.B02_Table;
  // With the speed paths, a row the loop passes over is not read when its
  // image tells its company and date; the row it stops on, or else the last
  // one it looks at, is read all the same, so the record ends as reading
  // every row leaves it.
  const bool quick = speedPaths().on;
  const int64_t company = s.n_CompanyNo.value();
  int64_t unread = 0;
  for (int64_t row = 1; row <= table.ubound();) {
    s.B02_Record_NO.setValue(row);
    JournalKeys keys;
    const bool told = quick && journalKeys(row, keys);
    if (told && keys.company > company) {
      unread = 0;
      table.rget(row);
      break;
    }
    if (told && (keys.company < company || compareText(keys.date, s.w_EndDate.view()) <= 0)) {
      unread = row;
      ++row;
      continue;
    }
    unread = 0;
    table.rget(row);
    if (s.B02_Company.value() < s.n_CompanyNo.value()) {
      ++row;
      continue;
    }
    if (s.B02_Company.value() > s.n_CompanyNo.value()) break;
    if (compareWords(Slice(s.B02_TranDate), Slice(s.w_EndDate)) <= 0) {
      ++row;
      continue;
    }
    appendLine(YearFile::B02, journal);
    B02_DeletedKey();
    // The next entry moves up into this row: look at it again.
    removeRecord(journalTable(), row);
  }
  if (unread > 0) table.rget(unread);
}

int64_t lineCount(std::string_view content) {
  int64_t n = 0;
  for (char c : content) n += c == '\n';
  return n;
}

// The company's chart lines appended to next year's chart straight from
// their rows; the record buffer is left holding the last of them, as
// building each line there leaves it (they are all of one length). False,
// with `chart` as it was, where the rows cannot tell.
bool quickNextChart(std::string& chart) {
  CoreState& s = state();
  std::vector<int64_t> rows;
  if (s.B01_EOY.DELIMITER != c_CSV || !companyChartRows(rows)) return false;
  const size_t before = chart.size();
  for (int64_t row : rows) {
    if (!appendRowLine(YearFile::B01, s.B01_Table, row, chart)) {
      chart.resize(before);
      return false;
    }
  }
  if (!rows.empty()) {
    const size_t length = (chart.size() - before) / rows.size();
    std::memcpy(w_RecordBuffer.data(), chart.data() + chart.size() - length, length);
    w_RecordBuffer.setLength(length);
  }
  return true;
}

// Whether this year's system-parameter file can be next year's as built:
// no row holds a clear password, which would be stored with a new salt, so
// the lines are the same again, and the lines built since leave the
// record buffer as building them again would (a line of this year's
// journal, built last, writes over every shorter line).
bool sameParameters() {
  CoreState& s = state();
  if (!speedPaths().on || s.A01_EOY.DELIMITER != s.A01_FILE.DELIMITER || s.B02_Table.ubound() < 1) {
    return false;
  }
  const size_t at = s.A01_Record.column(s.A01_Record.place(s.A01_Password));
  for (int64_t row = 1; row <= s.A01_Table.ubound(); ++row) {
    const std::string_view image = s.A01_Table.rowImage(row);
    if (image.size() < at + s.A01_Password.length()) return false;
    const std::string_view password = image.substr(at, s.A01_Password.length());
    if (password.find_first_not_of(' ') != std::string_view::npos) return false;
  }
  return true;
}

// Works out every file of the run. Changes this year's journal table (the
// moved entries); the caller puts it back when the run goes no further.
bool workOut(Rollover& r) {
  CoreState& s = state();
  if (!takeNextYearFile(YearFile::B01, s.B01_EOY, s.n_CompanyNo, r.nextChart)) return false;
  if (!takeNextYearFile(YearFile::B02, s.B02_EOY, s.n_CompanyNo, r.nextJournal)) return false;

  // Next year's system parameters are this year's, all rows; the current
  // row is read back for the enquiries, which cover its companies.
  const RecordSnapshot current(s.A01_Record);
  bool stored = buildYearContent(YearFile::A01, s.A01_Table, r.nextParameters);
  current.restore();
  if (!stored) {
    coreMessage("A password could not be stored: the end of year was refused");
    setErrorCode(code::endOfYear::kFailed);
    return false;
  }

  if (!quickNextChart(r.nextChart)) {
    forCompanyRows(s.B01_Table, s.n_CompanyNo, s.B01_Company,
                   [&](int64_t) { appendLine(YearFile::B01, r.nextChart); });
  }
  if (!openingBalances(r.nextJournal)) return false;
  moveLaterEntries(r.nextJournal);

  // Next year has to load what this run leaves it.
  if (lineCount(r.nextChart) >= kB01Capacity) {
    tableFull(kB01Full);
    return false;
  }
  if (lineCount(r.nextJournal) >= kB02Capacity) {
    tableFull(kB02Full);
    return false;
  }

  if (sameParameters()) {
    r.parameters = r.nextParameters;
  } else {
    stored = buildYearContent(YearFile::A01, s.A01_Table, r.parameters);
  }
  stored = stored && buildYearContent(YearFile::B01, s.B01_Table, r.chart) &&
           buildYearContent(YearFile::B02, s.B02_Table, r.journal);
  current.restore();
  if (!stored) {
    coreMessage("A password could not be stored: the end of year was refused");
    setErrorCode(code::endOfYear::kFailed);
    return false;
  }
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

void B07_Process() {
  CoreState& s = state();
  setErrorCode(0);
  if (!s.yearLoaded) {
    coreMessage("No financial year is loaded whole: the end of year was refused");
    setErrorCode(code::endOfYear::kFailed);
    return;
  }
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
  if (!lock.acquire(folderOf(s.A01_FILE.path()), files, error) || !yearFilesUnchanged(error)) {
    coreMessage("End of year refused: " + error + "; no file was changed");
    setErrorCode(code::endOfYear::kFailed);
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
