// The end of year's opening balances worked out from the journal's index.
#include "core/b07/b07_quick.h"

#include <algorithm>
#include <string_view>

#include "core/contract.h"
#include "core/journal_index.h"
#include "core/state.h"
#include "runtime/decisions/decisions.h"

namespace mq::core {

namespace {

// Whether arithmetic on `n` works at the scale its picture gives: its header
// is that scale's, or not yet worked out (the first use works out that
// one).
bool atPictureScale(const Number& n) {
  if (n.header.NoOfDigits == 0) return true;
  const Number::PictureDigits& d = n.pictureDigits();
  return n.header.NoOfPlaces == d.places && n.header.Scale == (d.places > 0 ? d.placesScale : 1);
}

}  // namespace

bool planOpeningBalances(const std::vector<int64_t>& rows, std::vector<OpeningAccount>& plan) {
  CoreState& s = state();
  plan.clear();
  const JournalIndex* index = journalIndex();
  if (index == nullptr || rows.empty() || !index->oddRows().empty()) return false;
  for (const Number* n :
       {&s.n_RunningBalance, &s.B03_Value, &s.B03_NoOfUnits, &s.B03_RunningBalance}) {
    if (!atPictureScale(*n)) return false;
  }
  // The builds examine the entries of the companies the current row covers:
  // here its own company, once, or the walk is left to do it.
  const int64_t company = s.n_CompanyNo.value();
  int64_t times = 0;
  for (const Number* m : s.A01_Members) times += m->value() == company ? 1 : 0;
  if (times != 1 || s.A01_Parameter.value() != company) return false;

  const std::string_view start = s.w_StartDate.view();
  const std::string_view end = s.w_EndDate.view();
  // An entry before the range only adds to the balance, and one that names
  // neither account leaves a note of it: the builds are left to do those.
  const std::vector<int32_t>& all = index->rowsOf(company);
  if (index->datesAscend(company)) {
    if (!all.empty() && compareText(index->keys(all.front()).date, start) < 0) return false;
  } else {
    for (int32_t r : all) {
      if (compareText(index->keys(r).date, start) < 0) return false;
    }
  }

  Table& chart = s.B01_Table;
  const int64_t acctPlace = s.B01_Record.numberPlace(s.B01_AcctNo);
  const size_t indicatorAt = s.B01_Record.column(s.B01_Record.place(s.B01_BalanceIndicator));
  const size_t indicatorWidth = s.B01_BalanceIndicator.length();
  const size_t dateAt = s.B02_Record.column(2);
  const size_t narrationAt = s.B02_Record.column(8);
  if (acctPlace < 0) return false;

  // What each build gives, and how many lines it writes.
  std::vector<int64_t> lines;
  for (int64_t row : rows) {
    const int64_t* chartValues = chart.peekValues(row);
    const std::string_view chartImage = chart.rowImage(row);
    if (chartValues == nullptr || chartImage.size() < indicatorAt + indicatorWidth) return false;
    OpeningAccount a;
    a.row = row;
    a.acct = chartValues[acctPlace];
    a.indicator = chartImage.substr(indicatorAt, indicatorWidth);
    const bool debitSide = a.indicator == kDebit;
    int64_t count = 0;
    bool opening = false;
    for (int32_t r : index->rowsNaming(company, a.acct)) {
      const int64_t* v = index->values(r);
      if (v == nullptr) return false;
      const std::string_view image = s.B02_Table.rowImage(r);
      if (compareText(image.substr(dateAt, s.B02_TranDate.length()), end) > 0) continue;
      // The first entry in the range places the opening line, unless it is
      // an opening entry itself.
      if (count == 0) {
        opening = compareText(image.substr(narrationAt, s.B02_Description.length()),
                              "Opening Balance") != 0;
      }
      ++count;
      const int64_t rising = debitSide ? v[entry::kDebitAccount] : v[entry::kCreditAccount];
      const int64_t falling = debitSide ? v[entry::kCreditAccount] : v[entry::kDebitAccount];
      if (rising == a.acct && __builtin_add_overflow(a.balance, v[entry::kValue], &a.balance))
        return false;
      if (falling == a.acct && __builtin_sub_overflow(a.balance, v[entry::kValue], &a.balance))
        return false;
      a.units = v[entry::kUnits];
    }
    a.examined = count > 0;
    const int64_t written = count + (opening ? 1 : 0);
    // The last row of the table is never written by a build that fits.
    if (written >= s.B03_Table.capacity()) return false;
    lines.push_back(written);
    plan.push_back(a);
  }

  // A build leaves something when it is the last, or when its lines reach
  // further down the table than those of every later one.
  int64_t reach = 0;
  for (size_t k = plan.size(); k-- > 0;) {
    plan[k].build = k + 1 == plan.size() || lines[k] > reach;
    reach = std::max(reach, lines[k]);
  }
  return true;
}

}  // namespace mq::core
