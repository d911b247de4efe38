// The financial statements program: the run, the layout engine, and the
// stock and profit postings.
#include "core/b04/b04.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/b02/b02.h"
#include "core/b04/b04_quick.h"
#include "core/b99/b99.h"
#include "core/frame.h"
#include "core/journal_index.h"
#include "core/journal_scan.h"
#include "core/process.h"
#include "core/report.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "runtime/common/date.h"
#include "runtime/common/picture.h"
#include "runtime/numbers/numbers.h"

namespace mq::core {

namespace {

constexpr int64_t kLineWidth = 80;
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
constexpr Statement kProfitAndLossStatement{kFirstProfitAccount, kLastProfitAccount, ".P&L",
                                            "[B0400001-P/L]"};
constexpr Statement kTradingStatement{kFirstProfitAccount, kLastProfitAccount, ".TRD",
                                      "[B0400001-TRD]"};
constexpr Statement kBalanceSheetStatement{kFirstBalanceSheetAccount, kLastBalanceSheetAccount,
                                           ".BAL", "[B0400001-BAL]"};

const Statement& statementOf(int64_t report) {
  if (report == kProfitAndLoss) return kProfitAndLossStatement;
  if (report == kTrading) return kTradingStatement;
  return kBalanceSheetStatement;
}

// Set when a posting found the journal full although the run had made sure
// of the room: the run then ends with code 1 and writes no statement.
bool postingFoundTableFull = false;

// The journal as a run that keeps entries found it, put back when its
// statement cannot be written. It is taken just before the run's first
// change to the journal, which the rows in use stand as they were until
// then; a run that changes nothing takes none.
std::optional<TableSnapshot>* journalAsFound = nullptr;

void beforeJournalChanges() {
  if (journalAsFound != nullptr && !journalAsFound->has_value()) {
    journalAsFound->emplace(state().B02_Table);
  }
}

// ---- Print line.

// Puts `text` on the print line from `column`. Characters that would fall
// before column 1 or after column 80 are dropped, so that no layout code can
// place anything outside the line.
void place(int64_t column, std::string_view text) {
  Word& line = state().w_prtLine;
  for (size_t i = 0; i < text.size(); ++i) {
    const int64_t at = column + static_cast<int64_t>(i);
    if (at >= 1 && at <= kLineWidth) line.data()[at - 1] = text[i];
  }
}

void writeCountedLine() {
  CoreState& s = state();
  writeLine();
  s.n_LineCtr.setValue(checkedAdd(s.n_LineCtr.value(), 1));
}

int64_t magnitude(int64_t v) {
  return v < 0 ? checkedSub(0, v) : v;
}

// A whole-unit value at `location` with its brackets when it stands on the
// side opposite to the account's indicator.
void placeValue(int64_t location, int64_t value) {
  CoreState& s = state();
  const std::string_view indicator = s.w_PreviousIndicator.view();
  if ((indicator == kDebit && value < 0) || (indicator == kCredit && value > 0)) {
    place(location - 1, s.x_OpenBracket.view());
    place(location + 9, s.x_CloseBracket.view());
  }
  Number shown{kValuePicture, magnitude(value)};
  place(location, formatNumber(shown));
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

// ---- The journal program's requests.

int64_t journalRequest(int64_t request, int64_t recNo) {
  CoreState& s = state();
  s.x_Request.setValue(request);
  s.x_RecNo.setValue(recNo);
  B02_Process();
  return errorCode();
}

int64_t currentCompany() {
  return state().A01_Parameter.value();
}

// Visits the current company's entries in key order, each read into
// B02_Record by the journal's start and next requests. `visitAt` does for
// an entry what `visit` does for it read, or declines.
template <class Visit, class VisitAt>
void forEachCompanyEntry(Visit visit, VisitAt visitAt) {
  for (int64_t code = journalRequest(c_Start, 1); code == 0;
       code = journalRequest(c_PreviousNext, 1)) {
    visit();
    passOverEntries(visitAt);
  }
}

// Removes the current company's entries that `matches` (`matchesAt` as an
// entry's image tells it), the first only when `firstOnly`. After a removal
// the entry that moved into the row is examined in its turn, so that no
// entry is passed over.
template <class Matches, class MatchesAt>
void removeCompanyEntries(Matches matches, MatchesAt matchesAt, bool firstOnly) {
  CoreState& s = state();
  int64_t code = journalRequest(c_Start, 1);
  while (code == 0) {
    if (matches()) {
      const int64_t row = s.B02_Record_NO.value();
      if (journalRequest(c_Delete, row) == 0) {
        if (firstOnly) return;
        if (journalRequest(c_Read, row) != 0 || s.B02_Company.value() != currentCompany()) return;
        continue;
      }
    }
    passOverEntries([&](const EntryAt& e) { return !matchesAt(e); });
    code = journalRequest(c_PreviousNext, 1);
  }
}

bool stockEntry(int64_t dr, int64_t cr) {
  CoreState& s = state();
  return dr == s.n_TOAcctNo.value() || cr == s.n_TCAcctNo.value();
}

bool isStockEntry() {
  CoreState& s = state();
  return stockEntry(s.B02_DRAcctNo.value(), s.B02_CRAcctNo.value());
}

bool isStockEntryAt(const EntryAt& e) {
  return stockEntry(e.values[entry::kDebitAccount], e.values[entry::kCreditAccount]);
}

bool earlierProfitPosting(int64_t dr, int64_t cr, std::string_view reference,
                          std::string_view time) {
  const int64_t pa = state().n_PAAcctNo.value();
  return (dr == pa || cr == pa) && reference == kSystemReference && time == kProfitTime;
}

bool isEarlierProfitPosting() {
  CoreState& s = state();
  return earlierProfitPosting(s.B02_DRAcctNo.value(), s.B02_CRAcctNo.value(),
                              s.B02_Reference.trimmed(), s.B02_TranTime.view());
}

bool isEarlierProfitPostingAt(const EntryAt& e) {
  CoreState& s = state();
  const int64_t pa = s.n_PAAcctNo.value();
  if (e.values[entry::kDebitAccount] != pa && e.values[entry::kCreditAccount] != pa) return false;
  std::string_view reference = e.text(s.B02_Reference);
  reference = reference.substr(0, reference.find_last_not_of(' ') + 1);
  return earlierProfitPosting(e.values[entry::kDebitAccount], e.values[entry::kCreditAccount],
                              reference, e.text(s.B02_TranTime));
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
  if (journalRequest(c_Write, 0) == code::rows::kTableFull) postingFoundTableFull = true;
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
// a profit line, and each profit line makes one posting.
int64_t profitLinesInRange() {
  CoreState& s = state();
  if (const std::optional<int64_t> lines = quickProfitLines()) return *lines;
  int64_t lines = 0;
  for (int64_t row = 1; row <= s.B01_Table.ubound(); ++row) {
    s.B01_Table.rget(row);
    if (s.B01_Company.value() != currentCompany()) continue;
    if (s.B01_AcctNo.value() < s.n_StartAcctNo.value()) continue;
    if (s.B01_AcctNo.value() > s.n_EndAcctNo.value()) continue;
    if (s.B01_Flag1.view() == "PL") ++lines;
  }
  return lines;
}

struct StockScan {
  int64_t onHand = 0;  // balance of the "AS" account, earlier stock entries left out
  int64_t stale = 0;   // earlier stock entries, which the postings replace
};

// One pass over the company's entries, changing nothing: the entries that
// the stock postings replace, and the stock on hand without them.
StockScan scanStock() {
  CoreState& s = state();
  StockScan scan;
  const int64_t as = s.n_ASAcctNo.value();
  forEachCompanyEntry(
      [&] {
        if (isStockEntry()) {
          ++scan.stale;
          return;
        }
        if (s.B02_DRAcctNo.value() == as)
          scan.onHand = checkedAdd(scan.onHand, s.B02_Value.value());
        if (s.B02_CRAcctNo.value() == as)
          scan.onHand = checkedSub(scan.onHand, s.B02_Value.value());
      },
      [&](const EntryAt& e) {
        if (isStockEntryAt(e)) {
          ++scan.stale;
          return true;
        }
        // A sum beyond the range is left to the walk, which reports it.
        const int64_t* v = e.values;
        int64_t onHand = scan.onHand;
        if (v[entry::kDebitAccount] == as &&
            __builtin_add_overflow(onHand, v[entry::kValue], &onHand))
          return false;
        if (v[entry::kCreditAccount] == as &&
            __builtin_sub_overflow(onHand, v[entry::kValue], &onHand))
          return false;
        scan.onHand = onHand;
        return true;
      });
  return scan;
}

int64_t earlierProfitPostings() {
  int64_t found = 0;
  forEachCompanyEntry(
      [&] {
        if (isEarlierProfitPosting()) ++found;
      },
      [&](const EntryAt& e) {
        if (isEarlierProfitPostingAt(e)) ++found;
        return true;
      });
  return found;
}

// Whether the journal can take every entry the run will post, after the
// entries they replace are gone. Checked before anything changes, so that a
// full journal refuses the statement as a whole.
bool roomForPostings(const StockScan* stock) {
  CoreState& s = state();
  int64_t needed = 0;
  if (stock != nullptr) needed += 2 - stock->stale;
  const int64_t profitLines = profitLinesInRange();
  if (profitLines > 0) needed += profitLines - std::min(profitLines, earlierProfitPostings());
  return needed <= kJournalRows - s.B02_Table.ubound();
}

}  // namespace

// ---- The run.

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
    StockScan stock;
    if (trading) stock = scanStock();
    if (!roomForPostings(trading ? &stock : nullptr)) {
      tableFull(kB02Full);
      return false;
    }
    if (trading) B04_1_1_StockTransactions();
  }
  setErrorCode(0);
  return true;
}

void B04_1_1_StockTransactions() {
  CoreState& s = state();
  // The sum is taken in a pass of its own, before anything is removed: a
  // walk that removed and summed at once would examine the entry that moves
  // into a removed entry's row only in part.
  const StockScan stock = scanStock();
  s.n_AcctBalance.setValue(stock.onHand);
  beforeJournalChanges();
  removeCompanyEntries(isStockEntry, isStockEntryAt, false);
  postAmount(s.n_TOAcctNo.value(), s.n_ASAcctNo.value(), "Stock on Hand to Opening Stock",
             kOpeningStockTime, stock.onHand);
  postEntry(s.n_ASAcctNo.value(), s.n_TCAcctNo.value(), "Closing Stock to Stock on Hand",
            kClosingStockTime, s.w_Closing.view());
}

void B04_1_1_3_GetBalance() {
  CoreState& s = state();
  int64_t balance = 0;
  const int64_t acct = s.n_PreviousAcctNo.value();
  const bool inRange = acct >= s.n_StartAcctNo.value() && acct <= s.n_EndAcctNo.value();
  const std::string_view upTo = s.w_Date.view();
  const int64_t last = s.B02_Table.ubound();
  // The walk's last read is of the journal's last row, whether it names the
  // account or not.
  if (const std::optional<int64_t> quick = inRange ? quickBalance(acct) : std::nullopt) {
    if (last >= 1) s.B02_Table.rget(last);
    s.n_AcctBalance.setValue(*quick);
    return;
  }
  bool lastRead = true;
  for (int64_t row = 1; inRange && row <= last; ++row) {
    // Only entries of the account change its balance.
    lastRead = journalRowNames(row, acct);
    if (!lastRead) continue;
    s.B02_Table.rget(row);
    for (int64_t n = timesCovered(s.B02_Company.value()); n > 0; --n) {
      if (s.B02_TranDate.view() > upTo) continue;
      if (s.B02_DRAcctNo.value() == acct) balance = checkedAdd(balance, s.B02_Value.value());
      if (s.B02_CRAcctNo.value() == acct) balance = checkedSub(balance, s.B02_Value.value());
    }
  }
  if (inRange && !lastRead) s.B02_Table.rget(last);
  s.n_AcctBalance.setValue(balance);
}

namespace {

// The page heading: three lines (dashes, title, dashes) once the page is
// full; a statement has no form feed and no column headings.
void B04_1_1_1_Headings() {
  PageHeading heading{{{1, state().w_ReportName.view()}}, 16, 19, {}, {}, true};
  pageHeading(heading);
}

// A totals line: the underline under the column whose values the total sums,
// then the description and the total in the line's own value column. The
// total goes on into the next level; printing it does not clear it.
void B04_1_1_1_Totals() {
  CoreState& s = state();
  const int64_t level = s.n_PreviousFlag4.value();
  const int64_t total = totalOf(level);
  s.n_Value.setValue(total);
  s.n_ValueLocation.setValue(valueColumn(s.n_PreviousFlag3.value()));
  clearLine();
  place(valueColumn(level), "---------");
  writeCountedLine();
  clearLine();
  place(descriptionColumn(), s.w_PreviousDescription.view());
  if (isLevel(level) && level < kTopLevel) addToTotal(level + 1, total);
  placeValue(valueColumn(s.n_PreviousFlag3.value()), total);
  writeCountedLine();
}

// The profit appropriation entry: the result of the "PL" line closes into
// the "PA" account. An earlier one of the company replaces itself.
void B04_1_1_2_ProfitLoss() {
  CoreState& s = state();
  if (!postsEntries()) return;
  beforeJournalChanges();
  removeCompanyEntries(isEarlierProfitPosting, isEarlierProfitPostingAt, true);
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
  place(descriptionColumn(), s.w_PreviousDescription.view());
  // Whole units, half up on the magnitude.
  numEquals(s.n_Value, s.n_AcctBalance);
  const int64_t value = s.n_Value.value();
  addToTotal(s.n_PreviousFlag3.value(), value);
  s.n_ValueLocation.setValue(valueColumn(s.n_PreviousFlag3.value()));
  placeValue(valueColumn(s.n_PreviousFlag3.value()), value);
  writeCountedLine();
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
    place(descriptionColumn(), s.w_PreviousDescription.view());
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
  std::optional<TableSnapshot> journal;
  struct AsFound {
    explicit AsFound(std::optional<TableSnapshot>* j) { journalAsFound = j; }
    ~AsFound() { journalAsFound = nullptr; }
  } asFound(postsEntries() ? &journal : nullptr);
  if (!f_B04_1_ValidRequest()) return;
  X_LoadCompany_Array();
  if (!B99_AltIndex()) {
    tableFull(kAltIdxFull);
    return;
  }

  s.n_Totals.fill(0);
  s.n_PreviousAcctNo.setValue(0);
  s.n_CntlAcctBalance.setValue(0);
  postingFoundTableFull = false;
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
  if (postingFoundTableFull) {
    abandonListing();
    setErrorCode(code::rows::kTableFull);
    return;
  }
  setErrorCode(0);
  if (!closeListing() && journal) journal->restore();
}

}  // namespace mq::core
