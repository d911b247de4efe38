// The financial statements program: the run, the layout engine, and the
// stock and profit postings.
#include "core/b04/b04.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/b02/b02.h"
#include "core/b99/b99.h"
#include "core/frame.h"
#include "core/journal_fields.h"
#include "core/process.h"
#include "core/report.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "runtime/common/date.h"
#include "runtime/common/picture.h"
#include "runtime/common/typed.h"
#include "runtime/numbers/numbers.h"

namespace mq::core {

namespace {

// Running totals exist for levels 0 to 4; values go into levels 1 to 4.
constexpr int64_t kTopLevel = 4;
// The journal's rows that can hold entries (its last row is the scratch row
// of a save).
constexpr int64_t kJournalRows = kB02Capacity - 1;
// Amounts that the journal's value field "######9.99" can hold, in
// hundredths.
constexpr int64_t kLargestPostable = 999999999;

constexpr std::string_view kValuePicture = "#,###,##9";
constexpr std::string_view kPostingPicture = "######9.99";
constexpr std::string_view kOpeningStockTime = "23:59:01";
constexpr std::string_view kClosingStockTime = "23:59:02";
constexpr std::string_view kProfitTime = "23:59:03";
constexpr std::string_view kSystemReference = "System";

// What each report prints: its account range, the extension of its print
// file and the tag of its heading.
struct Statement {
  int64_t firstAcct;
  int64_t lastAcct;
  std::string_view extension;
  std::string_view tag;
};
// By report number; any number but those of the profit and loss and the
// trading statements is the balance sheet's, the first.
static_assert(kProfitAndLoss == 1 && kTrading == 2);
constexpr Statement kStatements[] = {
    {kFirstBalanceSheetAccount, kLastBalanceSheetAccount, ".BAL", "[B0400001-BAL]"},
    {kFirstProfitAccount, kLastProfitAccount, ".P&L", "[B0400001-P/L]"},
    {kFirstProfitAccount, kLastProfitAccount, ".TRD", "[B0400001-TRD]"},
};

const Statement& statementOf(int64_t report) {
  const bool profit = report == kProfitAndLoss || report == kTrading;
  return kStatements[profit ? report : 0];
}

int64_t currentCompany() {
  return state().A01_Parameter.value();
}

// ---- The run.

// What one run (B04_Process) keeps while it runs: the run under way is the
// one last made, until it ends.
struct StatementRun;
StatementRun* currentRun = nullptr;
struct StatementRun {
  StatementRun() { currentRun = this; }
  ~StatementRun() { currentRun = nullptr; }
  StatementRun(const StatementRun&) = delete;
  StatementRun& operator=(const StatementRun&) = delete;
  // The journal as the run found it, put back when its statement cannot be
  // written. It is taken just before the run's first change to the
  // journal, which the rows in use stand as they were until then; a run
  // that changes nothing takes none.
  std::optional<TableSnapshot> journalAsFound;
  // Set when a posting found the journal full although the run had made
  // sure of the room: the run then ends with code 1 and writes no
  // statement.
  bool postingFoundTableFull = false;
};

void beforeJournalChanges() {
  if (currentRun != nullptr && !currentRun->journalAsFound) {
    currentRun->journalAsFound.emplace(state().B02_Table);
  }
}

// ---- Print line. No layout code can place anything outside the line:
// putText drops what would fall outside it.

int64_t magnitude(int64_t v) {
  return v < 0 ? checkedSub(0, v) : v;
}

// A whole-unit value at `location` with its brackets when it stands on the
// side opposite to the account's indicator.
void placeValue(int64_t location, int64_t value) {
  CoreState& s = state();
  const std::string_view indicator = s.w_PreviousIndicator.view();
  if ((indicator == kDebit && value < 0) || (indicator == kCredit && value > 0)) {
    putText(location - 1, s.x_OpenBracket.view());
    putText(location + 9, s.x_CloseBracket.view());
  }
  Number shown{kValuePicture, magnitude(value)};
  putText(location, formatNumber(shown));
}

int64_t descriptionColumn() {
  return state().n_PreviousFlag2.value() * 2 - 1;
}

int64_t valueColumn(int64_t level) {
  return level * 10 + 30;
}

// ---- Running totals. A level outside 0 to 4 has no total: it reads as 0
// and takes nothing.

bool isLevel(int64_t level) {
  return level >= 0 && level <= kTopLevel;
}

int64_t totalOf(int64_t level) {
  return isLevel(level) ? state().n_Totals[level] : 0;
}

void addToTotal(int64_t level, int64_t value) {
  if (level < 1 || level > kTopLevel) return;
  int64_t& total = state().n_Totals[level];
  total = checkedAdd(total, value);
}

void resetTotal(int64_t level) {
  if (isLevel(level)) state().n_Totals[level] = 0;
}

// ---- The current company's entries.

int64_t journalRequest(int64_t request, int64_t recNo) {
  CoreState& s = state();
  s.x_Request.setValue(request);
  s.x_RecNo.setValue(recNo);
  B02_Process();
  return errorCode();
}

// What a walk over the company's entries does with the entry it stands on.
enum class Act { next, remove, removeAndEnd };

// Walks the current company's entries in key order as the journal's start
// request (record number 1) and its next requests (step +1) walk them: from
// the company's first row to the row before the next company's. `act`
// (Act act(const Table::RowView&)) sees each entry as a read gives it. An
// entry it removes goes through the journal's delete request, validated
// like any other; after a removal the entry that moves into the row is
// looked at in its turn, so that none is passed over, unless the walk ends
// there. Past the start, the walk looks at the rows themselves and runs the
// journal's own requests only where it acts and where it ends, which leaves
// the journal's record, its record number and its mirrors as the walk by
// requests leaves them.
template <class ActOn>
void walkCompanyEntries(ActOn act) {
  CoreState& s = state();
  Table& journal = s.B02_Table;
  const Table::NumberField company = journal.numberField(s.B02_Company);
  if (journalRequest(c_Start, 1) != 0) return;
  int64_t row = s.B02_Record_NO.value();
  while (row <= journal.ubound()) {
    const Table::RowView entry = journal.view(row);
    if (!entry.written() || entry[company] != currentCompany()) break;
    const Act what = act(entry);
    if (what != Act::next) {
      journalRequest(c_Read, row);
      if (journalRequest(c_Delete, row) == 0) {
        if (what == Act::removeAndEnd) return;
        if (journalRequest(c_Read, row) != 0 || s.B02_Company.value() != currentCompany()) return;
        continue;
      }
    }
    ++row;
  }
  // The last steps: onto the company's last entry, and past it.
  journalRequest(c_Read, row - 1);
  journalRequest(c_PreviousNext, 1);
}

// The stock entries that the trading statement replaces: into opening stock
// (a debit of the "TO" account) and out of closing stock (a credit of the
// "TC" account).
bool isStockEntry(const Table::RowView& entry, const JournalFields& f) {
  const CoreState& s = state();
  return entry[f.debit] == s.n_TOAcctNo.value() || entry[f.credit] == s.n_TCAcctNo.value();
}

// A profit entry that an earlier statement posted: on the "PA" account, of
// the system's own reference and the profit entry's time.
bool isEarlierProfitPosting(const Table::RowView& entry, const JournalFields& f) {
  const int64_t pa = state().n_PAAcctNo.value();
  if (entry[f.debit] != pa && entry[f.credit] != pa) return false;
  std::string_view reference = entry[f.reference];
  reference = reference.substr(0, reference.find_last_not_of(' ') + 1);
  return reference == kSystemReference && entry[f.time] == kProfitTime;
}

// A statement keeps entries of its own only for a single company: a company
// row whose member list is that company.
bool postsEntries() {
  CoreState& s = state();
  return s.A01_ParameterNo.value() == kCompanyRow && s.A01_Company02.value() == 0;
}

// Saves one entry of the statement's own as a new journal entry. The amount
// travels to the save as text, as a front end's would; `amount` is the text
// to convert. A posting that the journal refuses (an account missing, a value
// of 0) is simply not stored.
void postEntry(int64_t dr, int64_t cr, std::string_view description, std::string_view time,
               std::string_view amount) {
  CoreState& s = state();
  freshEntry();
  s.B02_Company.setValue(currentCompany());
  s.B02_TranDate.assign(s.w_Date.view());
  s.B02_TranTime.assign(time);
  s.B02_DRAcctNo.setValue(dr);
  s.B02_CRAcctNo.setValue(cr);
  s.B02_Description.assign(description);
  s.w_B02_Value.assign(amount);
  s.B02_Reference.assign(kSystemReference);
  s.w_B02_FrankedAmt.assign("0");
  s.w_B02_ImputedCredit.assign("0");
  s.w_B02_SUnitPrice.assign("0");
  if (journalRequest(c_Write, 0) == code::rows::kTableFull && currentRun != nullptr) {
    currentRun->postingFoundTableFull = true;
  }
}

// The same with an amount in hundredths, saved as its magnitude. An amount
// that the journal's value field cannot hold is not posted: its text would
// lose leading digits and store another amount.
void postAmount(int64_t dr, int64_t cr, std::string_view description, std::string_view time,
                int64_t hundredths) {
  const int64_t amount = magnitude(hundredths);
  if (amount > kLargestPostable) return;
  Number value{kPostingPicture, amount};
  postEntry(dr, cr, description, time, formatNumber(value));
}

// ---- The checks.

bool validWorkingDate() {
  Number day = Number::integer();
  _DATE(date::toDays, day, Slice(state().w_Date));
  return errorCode() == 0;
}

// The current company's "PL" accounts in the statement's range: each prints
// a profit line, and each profit line makes one posting. A look along the
// company's chart rows, which leaves the chart's record on the last row
// looked at; a row never written holds no account.
int64_t profitLinesInRange() {
  CoreState& s = state();
  const MaintainedTable chart = chartTable();
  const Table::NumberField acct = chart.table.numberField(s.B01_AcctNo);
  const Table::TextField type = chart.table.textField(s.B01_Flag1);
  int64_t lines = 0;
  walkCompanyRows(chart, s.B01_Company, currentCompany(), 1, [&](const Table::RowView& account) {
    if (account.written() && account[acct] >= s.n_StartAcctNo.value() &&
        account[acct] <= s.n_EndAcctNo.value() && account[type] == "PL") {
      ++lines;
    }
    return false;
  });
  return lines;
}

// Whether the journal can take every entry the run will post, after the
// entries they replace are gone. Checked before anything changes, so that a
// full journal refuses the statement as a whole.
bool roomForPostings(bool trading) {
  const int64_t profitLines = profitLinesInRange();
  if (!trading && profitLines == 0) return true;
  // One look at the company's entries, changing none: those that the
  // postings replace. The journal's record number is left where the run
  // found it: the postings' own walks set it afresh, and where none follows
  // (a row whose members leave its profit lines out) the statement does not
  // move it.
  CoreState& s = state();
  const int64_t recNo = s.B02_Record_NO.value();
  int64_t staleStock = 0;
  int64_t earlierProfit = 0;
  const JournalFields f;
  walkCompanyEntries([&](const Table::RowView& entry) {
    if (isStockEntry(entry, f)) ++staleStock;
    if (isEarlierProfitPosting(entry, f)) ++earlierProfit;
    return Act::next;
  });
  s.B02_Record_NO.setValue(recNo);
  int64_t needed = 0;
  if (trading) needed += 2 - staleStock;
  if (profitLines > 0) needed += profitLines - std::min(profitLines, earlierProfit);
  return needed <= kJournalRows - s.B02_Table.ubound();
}

// Replaces the current company's stock entries: the earlier opening- and
// closing-stock entries are removed, then the stock on hand moves into
// opening stock and w_Closing becomes the new stock on hand.
void B04_1_1_StockTransactions() {
  CoreState& s = state();
  // The stock on hand is the balance of the "AS" account without the
  // entries being replaced, whatever their dates, and whether or not the
  // journal lets them go. Each entry is looked at whole, also one that
  // moves into the row of an entry removed.
  const JournalFields f;
  const int64_t as = s.n_ASAcctNo.value();
  int64_t onHand = 0;
  beforeJournalChanges();
  walkCompanyEntries([&](const Table::RowView& entry) {
    if (isStockEntry(entry, f)) return Act::remove;
    if (entry[f.debit] == as) onHand = checkedAdd(onHand, entry[f.value]);
    if (entry[f.credit] == as) onHand = checkedSub(onHand, entry[f.value]);
    return Act::next;
  });
  s.n_AcctBalance.setValue(onHand);
  postAmount(s.n_TOAcctNo.value(), s.n_ASAcctNo.value(), "Stock on Hand to Opening Stock",
             kOpeningStockTime, onHand);
  postEntry(s.n_ASAcctNo.value(), s.n_TCAcctNo.value(), "Closing Stock to Stock on Hand",
            kClosingStockTime, s.w_Closing.view());
}

// The checks of a run and, for the trading statement of a company, the
// stock postings. True when the run may print; otherwise its code is in
// ERROR_CODE.
bool f_B04_1_ValidRequest() {
  CoreState& s = state();
  if (!validWorkingDate()) {
    setErrorCode(code::statements::kInvalidDate);
    return false;
  }
  if (s.A01_ParameterNo.value() == kGroupRow) return true;
  X_GetSpecialAccts();
  const int64_t report = s.n_ReportNo.value();
  const bool trading = report == kTrading;
  if (report == kProfitAndLoss || trading) {
    if (s.n_PAAcctNo.value() == 0 || s.n_PLAcctNo.value() == 0) {
      setErrorCode(code::statements::kNoProfitAccounts);
      return false;
    }
  }
  if (trading &&
      (s.n_ASAcctNo.value() == 0 || s.n_TOAcctNo.value() == 0 || s.n_TCAcctNo.value() == 0)) {
    setErrorCode(code::statements::kNoStockAccounts);
    return false;
  }
  if (postsEntries()) {
    if (!roomForPostings(trading)) {
      tableFull(std::string(kB02Full) +
                ": the statement posts its entries into the general journal, which holds at most " +
                typed::grouped(kJournalRows, 0) +
                " entries of all companies; nothing was posted or printed");
      return false;
    }
    if (trading) B04_1_1_StockTransactions();
  }
  setErrorCode(0);
  return true;
}

// n_AcctBalance := the balance of the pending account (debits minus
// credits) over the covered companies' entries dated up to w_Date.
void B04_1_1_3_GetBalance() {
  CoreState& s = state();
  const int64_t acct = s.n_PreviousAcctNo.value();
  if (acct < s.n_StartAcctNo.value() || acct > s.n_EndAcctNo.value()) {
    s.n_AcctBalance.setValue(0);
    return;
  }
  s.n_AcctBalance.setValue(s.B04_Balances.of(acct));
}

// The page heading: three lines (dashes, title, dashes) once the page is
// full; a statement has no form feed and no column headings.
void B04_1_1_1_Headings() {
  PageHeading heading{{{1, state().w_ReportName.view()}}, 16, 19, {}, {}, true};
  pageHeading(heading);
}

// The pending account's description and `value` in its value column, onto
// the print line as it stands; the line is written.
void writeValueLine(int64_t value) {
  CoreState& s = state();
  s.n_ValueLocation.setValue(valueColumn(s.n_PreviousFlag3.value()));
  putText(descriptionColumn(), s.w_PreviousDescription.view());
  placeValue(valueColumn(s.n_PreviousFlag3.value()), value);
  writeCountedLine();
}

// A totals line: the underline under the column whose values the total sums,
// then the description and the total in the line's own value column. The
// total goes on into the next level (none past the top); printing it does
// not clear it.
void B04_1_1_1_Totals() {
  CoreState& s = state();
  const int64_t level = s.n_PreviousFlag4.value();
  const int64_t total = totalOf(level);
  s.n_Value.setValue(total);
  clearLine();
  putText(valueColumn(level), "---------");
  writeCountedLine();
  clearLine();
  addToTotal(level + 1, total);
  writeValueLine(total);
}

// The profit appropriation entry: the result of the "PL" line closes into
// the "PA" account. An earlier one of the company replaces itself.
void B04_1_1_2_ProfitLoss() {
  CoreState& s = state();
  if (!postsEntries()) return;
  beforeJournalChanges();
  const JournalFields f;
  walkCompanyEntries([&](const Table::RowView& entry) {
    return isEarlierProfitPosting(entry, f) ? Act::removeAndEnd : Act::next;
  });
  const int64_t result = totalOf(s.n_PreviousFlag4.value());
  const int64_t pa = s.n_PAAcctNo.value();
  const int64_t pl = s.n_PreviousAcctNo.value();
  // Debits are positive: a positive result is a loss.
  if (result > 0) {
    postAmount(pa, pl, "Loss", kProfitTime, checkedMul(result, 100));
  } else {
    postAmount(pl, pa, "Profit", kProfitTime, checkedMul(checkedSub(0, result), 100));
  }
  // The walk goes on with the account it stood at.
  s.B01_Record_NO.setValue(s.B01_AltIdx_RecNo.value());
  s.B01_Table.rget(s.B01_AltIdx_RecNo.value());
}

void valueLine() {
  CoreState& s = state();
  B04_1_1_3_GetBalance();
  if (s.w_Sub.view() == "C") {
    const int64_t cntl = s.n_PreviousCntlAcctNo.value();
    if (cntl == kControlAccount) {
      s.n_AcctBalance.setValue(s.n_CntlAcctBalance.value());
      s.n_CntlAcctBalance.setValue(0);
    } else if (cntl >= 1 && cntl <= kHighestControlOfSubAccount) {
      s.n_CntlAcctBalance.setValue(
          checkedAdd(s.n_CntlAcctBalance.value(), s.n_AcctBalance.value()));
      return;
    }
  }
  if (s.n_AcctBalance.value() == 0) return;
  // Whole units, half up on the magnitude.
  numEquals(s.n_Value, s.n_AcctBalance);
  addToTotal(s.n_PreviousFlag3.value(), s.n_Value.value());
  writeValueLine(s.n_Value.value());
}

// The line of the pending account, as its type code says.
void B04_2_DetailLine() {
  CoreState& s = state();
  B04_1_1_1_Headings();
  if (s.n_PreviousAcctNo.value() == 0) return;
  clearLine();
  const std::string_view code = s.w_PreviousFlag1.view();
  if (code == "C ") {
    resetTotal(s.n_PreviousFlag4.value());
  } else if (code == "X ") {
    putText(descriptionColumn(), s.w_PreviousDescription.view());
    writeCountedLine();
  } else if (code == "T " || code == "BA") {
    B04_1_1_1_Totals();
  } else if (code == "PL") {
    B04_1_1_1_Totals();
    B04_1_1_2_ProfitLoss();
  } else if (isOneOf(code, kStatementValueTypes)) {
    valueLine();
  }
}

// The account in B01_Record becomes the pending one.
void takePending() {
  CoreState& s = state();
  s.n_PreviousAcctNo.setValue(s.B01_AcctNo.value());
  s.w_PreviousDescription.assign(s.B01_Description.view());
  s.n_PreviousCntlAcctNo.setValue(s.B01_CntlAcctNo.value());
  s.w_PreviousFlag1.assign(s.B01_Flag1.view());
  s.n_PreviousFlag2.setValue(s.B01_Flag2.value());
  s.n_PreviousFlag3.setValue(s.B01_Flag3.value());
  s.n_PreviousFlag4.setValue(s.B01_Flag4.value());
  s.w_PreviousIndicator.assign(s.B01_BalanceIndicator.view());
}

// ---- Several companies in one statement.

// What decides where an account's figure stands and which way it counts:
// its type code, its three layout codes and its balance side.
struct Layout {
  std::string_view type;
  int64_t flag2 = 0;
  int64_t flag3 = 0;
  int64_t flag4 = 0;
  std::string_view side;
  bool operator==(const Layout&) const = default;
};

std::string twoDigits(int64_t n) {
  return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n);
}

// A statement of several companies prints each account number once, laid
// out by the last member's row of that number and summed over them all.
// Where the members' rows of one number are laid out differently, that
// line would place or sign the others' figures as none of them means: the
// statement is refused, with a message that names the first such account
// and how each member has it. Their descriptions may differ; the last
// member's is printed.
bool membersLayAccountsOutAlike() {
  CoreState& s = state();
  Table& index = s.B01_AltIdx_Table;
  Table& chart = s.B01_Table;
  const Table::NumberField acctAt = index.numberField(s.B01_AltIdx_AcctNo);
  const Table::NumberField rowAt = index.numberField(s.B01_AltIdx_RecNo);
  const Table::NumberField company = chart.numberField(s.B01_Company);
  const Table::TextField type = chart.textField(s.B01_Flag1);
  const Table::NumberField flag2 = chart.numberField(s.B01_Flag2);
  const Table::NumberField flag3 = chart.numberField(s.B01_Flag3);
  const Table::NumberField flag4 = chart.numberField(s.B01_Flag4);
  const Table::TextField side = chart.textField(s.B01_BalanceIndicator);
  struct Member {
    int64_t company;
    Layout layout;
  };
  std::vector<Member> members;
  const int64_t rows = index.ubound();
  for (int64_t first = 1; first <= rows;) {
    const int64_t acct = index.view(first)[acctAt];
    members.clear();
    int64_t next = first;
    for (; next <= rows && index.view(next)[acctAt] == acct; ++next) {
      const Table::RowView account = chart.view(index.view(next)[rowAt]);
      if (!account.written()) continue;
      members.push_back(
          {account[company],
           {account[type], account[flag2], account[flag3], account[flag4], account[side]}});
    }
    first = next;
    const bool alike = std::all_of(members.begin(), members.end(), [&](const Member& m) {
      return m.layout == members.front().layout;
    });
    if (alike) continue;
    std::string how;
    for (const Member& m : members) {
      const Layout& l = m.layout;
      how += (how.empty() ? "company " : ", company ") + twoDigits(m.company) + " (type \"" +
             std::string(l.type.substr(0, l.type.find_last_not_of(' ') + 1)) + "\", flags " +
             std::to_string(l.flag2) + "," + std::to_string(l.flag3) + "," +
             std::to_string(l.flag4) + ", " + std::string(l.side) + ")";
    }
    const bool group = s.A01_ParameterNo.value() == kGroupRow;
    coreMessage("The statement of " + std::string(group ? "group " : "company ") +
                std::to_string(s.A01_Parameter.value()) + " was not written: account " +
                std::to_string(acct) + " differs between the members' charts, " + how +
                "; give it the same type code, layout flags and balance side in each of them");
    setErrorCode(code::statements::kMembersDiffer);
    return false;
  }
  return true;
}

// Puts the report's extension over the ".PRT" (characters 11 to 14) of the
// print file's name.
void setExtension(std::string_view extension) {
  Word& name = state().B04_PRINT.name;
  std::memcpy(name.data() + 10, extension.data(), extension.size());
}

}  // namespace

void B04_Process() {
  CoreState& s = state();
  s.n_ReportNo.setValue(s.x_RecNo.value());
  const Statement& statement = statementOf(s.n_ReportNo.value());
  s.n_StartAcctNo.setValue(statement.firstAcct);
  s.n_EndAcctNo.setValue(statement.lastAcct);
  setExtension(statement.extension);
  s.w_ReportName.assign(statement.tag);

  // A statement that cannot be written takes its postings back with it.
  StatementRun run;
  if (!f_B04_1_ValidRequest()) return;
  X_LoadCompany_Array();
  if (!B99_AltIndex()) {
    tableFull(kAltIdxFull);
    return;
  }
  if (!membersLayAccountsOutAlike()) return;

  s.n_Totals.fill(0);
  s.n_PreviousAcctNo.setValue(0);
  s.n_CntlAcctBalance.setValue(0);
  openListing(s.B04_PRINT);
  for (int64_t idx = 1; idx <= s.B01_AltIdx_Table.ubound(); ++idx) {
    s.n_Idx.setValue(idx);
    s.B01_AltIdx_Table.rget(idx);
    s.B01_Record_NO.setValue(s.B01_AltIdx_RecNo.value());
    s.B01_Table.rget(s.B01_AltIdx_RecNo.value());
    // In a group one account number stands once per member: only a new
    // number produces the line of the one before.
    if (s.n_PreviousAcctNo.value() > 0 && s.B01_AcctNo.value() > s.n_PreviousAcctNo.value()) {
      B04_2_DetailLine();
    }
    takePending();
  }
  B04_2_DetailLine();
  if (run.postingFoundTableFull) {
    abandonListing();
    if (run.journalAsFound) run.journalAsFound->restore();
    setErrorCode(code::rows::kTableFull);
    return;
  }
  setErrorCode(0);
  if (!closeListing() && run.journalAsFound) run.journalAsFound->restore();
}

}  // namespace mq::core
