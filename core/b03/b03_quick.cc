// The account enquiry's lines worked out from the journal's index.
#include "core/b03/b03_quick.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/b99/b99.h"
#include "core/contract.h"
#include "core/journal_index.h"
#include "core/state.h"
#include "runtime/common/picture.h"
#include "runtime/decisions/decisions.h"
#include "runtime/numbers/numbers.h"

namespace mq::core {

namespace {

// Whether arithmetic on `n` works at the scale its picture gives: its header
// is that scale's, or not yet worked out (the first use works out that
// one).
bool pictureScale(const Number& n) {
  if (n.header.NoOfDigits == 0) return true;
  const Number::PictureDigits& d = n.pictureDigits();
  return n.header.NoOfPlaces == d.places && n.header.Scale == (d.places > 0 ? d.placesScale : 1);
}

// The line images of one build, as rput would pack B03_Record.
class LineImages {
 public:
  LineImages() : s_(state()), record_(s_.B03_Record), scratch_(Number::integer()) {
    line_.assign(record_.length(), ' ');
  }

  void number(int field, int64_t value) {
    const Number& item = *static_cast<const Number*>(record_.fields()[field - 1]);
    scratch_.setValue(value);
    formatInto(scratch_, item.picture(), line_.data() + record_.column(field));
  }
  void text(int field, std::string_view text) {
    const size_t width = record_.fields()[field - 1]->header.length;
    const size_t n = std::min(width, text.size());
    char* at = line_.data() + record_.column(field);
    std::copy_n(text.data(), n, at);
    std::fill(at + n, at + width, ' ');
  }
  // The description of an entry's line: the other account in its own
  // picture from column 1, a blank, the narration from column 7.
  void description(const Number& otherItem, int64_t other, std::string_view narration) {
    std::string& d = description_;
    d.assign(s_.B03_Description.length(), ' ');
    scratch_.setValue(other);
    std::string shown = formatNumber(scratch_, otherItem.picture());
    std::copy_n(shown.data(), std::min(shown.size(), d.size()), d.data());
    const size_t at = std::min<size_t>(6, d.size());
    std::copy_n(narration.data(), std::min(narration.size(), d.size() - at), d.data() + at);
    text(6, d);
  }
  const std::string& line() const { return line_; }

 private:
  CoreState& s_;
  const Record& record_;
  Number scratch_;
  std::string line_;
  std::string description_;
};

// One examined row and what the walk sees of it.
struct Examined {
  int32_t row;
  const int64_t* values;
  std::string_view date;
  std::string_view narration;
  int64_t times;
};

}  // namespace

bool enquiryFromIndex(EnquiryTail& tail) {
  CoreState& s = state();
  const JournalIndex* index = journalIndex();
  if (index == nullptr) return false;
  for (const Number* n :
       {&s.n_RunningBalance, &s.B03_Value, &s.B03_NoOfUnits, &s.B03_RunningBalance}) {
    if (!pictureScale(*n)) return false;
  }
  const int64_t acct = s.x_AcctNo.value();
  const int64_t balanced = s.B01_AcctNo.value();
  const std::string_view start = s.w_StartDate.view();
  const std::string_view end = s.w_EndDate.view();
  const int64_t last = s.B02_Table.ubound();
  const size_t dateAt = s.B02_Record.column(2);
  const size_t narrationAt = s.B02_Record.column(8);

  // The rows the walk reads: those of the covered companies that name
  // either account, and those whose keys it cannot tell without reading.
  std::vector<int64_t> companies;
  for (int64_t place = s.n_CpyIdx.value(); place <= kMemberPlaces; ++place) {
    const int64_t c = s.n_Companies[static_cast<size_t>(place)];
    if (std::find(companies.begin(), companies.end(), c) == companies.end()) companies.push_back(c);
  }
  std::vector<int32_t> rows(index->oddRows());
  for (int64_t c : companies) {
    std::vector<int32_t> naming = index->rowsNaming(c, acct);
    if (balanced != acct) {
      std::vector<int32_t> more = index->rowsNaming(c, balanced);
      naming.insert(naming.end(), more.begin(), more.end());
    }
    // The walk passes over a covered entry before the range that names
    // neither account without reading it, but not without note.
    if (!tail.skippedEarly) {
      int64_t early = 0;
      const std::vector<int32_t>& all = index->rowsOf(c);
      if (index->datesAscend(c)) {
        early = std::partition_point(
                    all.begin(), all.end(),
                    [&](int32_t r) { return compareText(index->keys(r).date, start) < 0; }) -
                all.begin();
      } else {
        for (int32_t r : all) early += compareText(index->keys(r).date, start) < 0;
      }
      std::sort(naming.begin(), naming.end());
      naming.erase(std::unique(naming.begin(), naming.end()), naming.end());
      int64_t namingEarly = 0;
      for (int32_t r : naming) namingEarly += compareText(index->keys(r).date, start) < 0;
      tail.skippedEarly = early > namingEarly;
    }
    rows.insert(rows.end(), naming.begin(), naming.end());
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  tail.lastRead = !rows.empty() && rows.back() == last;

  // What the walk sees of each: the values its read gives, the date and
  // narration of its image, and how often the covered places name its
  // company.
  std::vector<Examined> seen;
  seen.reserve(rows.size());
  size_t lastLine = rows.size();
  for (int32_t row : rows) {
    const int64_t* v = index->values(row);
    if (v == nullptr) return false;
    const std::string_view image = s.B02_Table.rowImage(row);
    Examined e{row, v, image.substr(dateAt, s.B02_TranDate.length()),
               image.substr(narrationAt, s.B02_Description.length()),
               timesCovered(v[entry::kCompany])};
    if (e.times > 0 && compareText(e.date, start) >= 0 && compareText(e.date, end) <= 0 &&
        (v[entry::kDebitAccount] == acct || v[entry::kCreditAccount] == acct)) {
      lastLine = seen.size();
    }
    seen.push_back(e);
  }
  // The journal's last row, when the walk reads it, is read by the walk
  // itself: what it leaves in the journal's record is then the walk's own.
  if (tail.lastRead) lastLine = std::min(lastLine, seen.size() - 1);

  // The walk up to the last row that adds a line.
  const bool debitSide = s.B01_BalanceIndicator.view() == kDebit;
  int64_t balance = s.n_RunningBalance.value();
  bool placed = s.b_Start.value() != 1;
  bool sideSet = false;
  std::vector<std::string> lines;
  LineImages image;
  for (size_t k = 0; k < lastLine; ++k) {
    const Examined& e = seen[k];
    const int64_t* v = e.values;
    for (int64_t n = 0; n < e.times; ++n) {
      if (compareText(e.date, end) > 0 && compareText(e.date, start) >= 0) continue;
      const bool early = compareText(e.date, start) < 0;
      const bool names = v[entry::kDebitAccount] == acct || v[entry::kCreditAccount] == acct;
      if (!early && !names) continue;
      if (!early && !placed) {
        placed = true;
        if (compareText(e.narration, "Opening Balance") != 0) {
          image.number(1, 0);
          image.text(2, start);
          image.number(3, v[entry::kCompany]);
          image.number(4, 0);
          image.number(5, 0);
          image.text(6, "Opening Balance");
          image.number(7, 0);
          image.number(8, s.B03_NoOfUnits.value());
          image.number(9, balance);
          image.text(10, sideSet ? s.B01_BalanceIndicator.view() : s.B03_BalanceIndicator.view());
          lines.assign(1, image.line());
        }
      }
      // The running balance on the side of the account in B01_Record.
      const int64_t rising = debitSide ? v[entry::kDebitAccount] : v[entry::kCreditAccount];
      const int64_t falling = debitSide ? v[entry::kCreditAccount] : v[entry::kDebitAccount];
      if (rising == balanced && __builtin_add_overflow(balance, v[entry::kValue], &balance))
        return false;
      if (falling == balanced && __builtin_sub_overflow(balance, v[entry::kValue], &balance))
        return false;
      sideSet = true;
      if (early) continue;
      if (static_cast<int64_t>(lines.size()) >= s.B03_Table.capacity()) return false;
      const bool debitNamesIt = v[entry::kDebitAccount] == balanced;
      image.number(1, e.row);
      image.text(2, e.date);
      image.number(3, v[entry::kCompany]);
      image.number(4, v[entry::kDebitAccount]);
      image.number(5, v[entry::kCreditAccount]);
      image.description(debitNamesIt ? s.B02_CRAcctNo : s.B02_DRAcctNo,
                        debitNamesIt ? v[entry::kCreditAccount] : v[entry::kDebitAccount],
                        e.narration);
      image.number(7, v[entry::kValue]);
      image.number(8, v[entry::kUnits]);
      image.number(9, balance);
      image.text(10, s.B01_BalanceIndicator.view());
      lines.push_back(image.line());
    }
  }

  // The lines into the table, the walk's items as it leaves them there.
  for (size_t k = 0; k < lines.size(); ++k) {
    s.B03_Table.putImage(static_cast<int64_t>(k) + 1, lines[k]);
  }
  s.B03_Table.setUbound(static_cast<int64_t>(lines.size()));
  s.n_RunningBalance.setValue(balance);
  if (placed) s.b_Start.setValue(0);
  if (sideSet) {
    numEquals(s.B03_RunningBalance, s.n_RunningBalance);
    s.B03_BalanceIndicator.assign(s.B01_BalanceIndicator.view());
  }
  tail.rows.clear();
  for (size_t k = lastLine; k < seen.size(); ++k) tail.rows.push_back(seen[k].row);
  return true;
}

}  // namespace mq::core
