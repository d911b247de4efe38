// The account enquiry's lines worked out from the journal's index.
#include "core/b03/b03_quick.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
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

// A date of the range, to be compared as compareText compares: a date of
// ten characters without trailing blanks against one such bound is
// compared as two numbers, byte for byte as signed characters; any other
// falls to compareText.
class DateBound {
 public:
  explicit DateBound(std::string_view bound) : bound_(bound) {
    plain_ = bound.size() == kDate && bound[kDate - 1] != ' ';
    if (plain_) {
      high_ = high(bound.data());
      low_ = low(bound.data());
    }
  }
  // Below 0, 0 or above as compareText(date, bound).
  int compare(std::string_view date) const {
    if (!plain_ || date.size() != kDate || date[kDate - 1] == ' ') return compareText(date, bound_);
    const uint64_t h = high(date.data());
    if (h != high_) return h < high_ ? -1 : 1;
    const uint32_t l = low(date.data());
    return l == low_ ? 0 : l < low_ ? -1 : 1;
  }

 private:
  static constexpr size_t kDate = 10;
  // The first eight and the last two characters, each turned so that
  // unsigned order is the order of signed characters.
  static uint64_t high(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return __builtin_bswap64(v) ^ 0x8080808080808080ULL;
  }
  static uint32_t low(const char* p) {
    uint16_t v;
    std::memcpy(&v, p + 8, 2);
    return static_cast<uint32_t>(__builtin_bswap16(v) ^ 0x8080U);
  }

  std::string_view bound_;
  bool plain_ = false;
  uint64_t high_ = 0;
  uint32_t low_ = 0;
};

// The enquiry line's fields, 1-based as in B03_Record.
enum LineField {
  kRecNo = 1,
  kDate,
  kCompany,
  kDebitAcct,
  kCreditAcct,
  kDescription,
  kValue,
  kUnits,
  kBalance,
  kIndicator,
  kLineFields = kIndicator
};

// The widest balance indicator a line kept for later holds.
constexpr size_t kIndicatorWidest = 4;

// The line images of one build, as rput would pack B03_Record, one after
// the other in one buffer.
class LineImages {
 public:
  // False where a picture cannot be worked out here.
  bool start() {
    const CoreState& s = state();
    const Record& record = s.B03_Record;
    length_ = record.length();
    if (record.fields().size() != kLineFields) return false;
    for (int f = 1; f <= kLineFields; ++f) {
      const Item& item = *record.fields()[static_cast<size_t>(f - 1)];
      column_[static_cast<size_t>(f)] = record.column(static_cast<size_t>(f));
      width_[static_cast<size_t>(f)] = item.header.length;
      if (item.isNumber()) {
        const Number& n = static_cast<const Number&>(item);
        if (!shown_[static_cast<size_t>(f)].set(n.picture())) return false;
        if (shown_[static_cast<size_t>(f)].width() > n.header.length) return false;
      }
    }
    if (width_[kIndicator] > kIndicatorWidest) return false;
    descriptionWidth_ = s.B03_Description.length();
    entryDate_ = {s.B02_Record.column(2), s.B02_TranDate.length()};
    entryNarration_ = {s.B02_Record.column(8), s.B02_Description.length()};
    startDate_ = s.w_StartDate.view();
    if (!debitShown_.set(s.B02_DRAcctNo.picture()) || !creditShown_.set(s.B02_CRAcctNo.picture()))
      return false;
    used_ = 0;
    return true;
  }

  // Removes every line.
  void clear() { used_ = 0; }
  // A new line, blank, at the end of the buffer.
  void add() {
    if (used_ + length_ > images_.size())
      images_.resize(std::max(2 * images_.size(), used_ + length_));
    at_ = images_.data() + used_;
    used_ += length_;
    std::memset(at_, ' ', length_);
  }
  size_t lines() const { return length_ == 0 ? 0 : used_ / length_; }

  void number(int field, int64_t value) {
    shown_[static_cast<size_t>(field)].write(value, at_ + column_[static_cast<size_t>(field)]);
  }
  void text(int field, std::string_view text) {
    const size_t width = width_[static_cast<size_t>(field)];
    const size_t n = std::min(width, text.size());
    copySmall(at_ + column_[static_cast<size_t>(field)], text.data(), n);
  }
  // The description of an entry's line: the other account in its own
  // picture from column 1, a blank, the narration from column 7.
  void description(bool otherIsCredit, int64_t other, std::string_view narration) {
    char* d = at_ + column_[kDescription];
    const size_t width = std::min(descriptionWidth_, width_[kDescription]);
    const PictureText& shown = otherIsCredit ? creditShown_ : debitShown_;
    char buffer[PictureText::kWidest];
    shown.write(other, buffer);
    std::memcpy(d, buffer, std::min({shown.width(), width, sizeof buffer}));
    const size_t at = std::min<size_t>(6, width);
    std::memcpy(d + at, narration.data(), std::min(narration.size(), width - at));
  }
  std::string_view images() const { return {images_.data(), used_}; }

  // The date and the narration of journal row `row`, and the date of the
  // enquiry's start, as they stood when the lines began: nothing an enquiry
  // or a listing does changes them.
  std::string_view entryDate(int32_t row) const { return entryDate_.of(row); }
  std::string_view entryNarration(int32_t row) const { return entryNarration_.of(row); }
  std::string_view startDate() const { return startDate_; }

 private:
  struct EntryText {
    size_t column = 0;
    size_t width = 0;
    std::string_view of(int32_t row) const {
      return state().B02_Table.rowImage(row).substr(column, width);
    }
  };
  EntryText entryDate_;
  EntryText entryNarration_;
  std::string_view startDate_;
  size_t length_ = 0;
  std::array<size_t, kLineFields + 1> column_{};
  std::array<size_t, kLineFields + 1> width_{};
  std::array<PictureText, kLineFields + 1> shown_{};
  PictureText debitShown_;
  PictureText creditShown_;
  size_t descriptionWidth_ = 0;
  std::vector<char> images_;
  size_t used_ = 0;
  char* at_ = nullptr;
};

// What one line of the enquiry shows, before it is written: an entry's
// line (row > 0), or the opening line (row 0). Its texts are those of the
// journal's row, or the date of the enquiry's start (LineImages).
struct LineParts {
  int32_t row = 0;
  int64_t company = 0;
  int64_t debit = 0;
  int64_t credit = 0;
  int64_t value = 0;
  int64_t units = 0;
  int64_t balance = 0;
  bool otherIsCredit = false;
  uint8_t indicatorSize = 0;
  std::array<char, kIndicatorWidest> indicator{};

  void setIndicator(std::string_view text) {
    indicatorSize = static_cast<uint8_t>(std::min(text.size(), indicator.size()));
    copySmall(indicator.data(), text.data(), indicatorSize);
  }
};

// The line as the walk packs it into its row.
void writeLine(LineImages& image, const LineParts& p) {
  image.add();
  image.number(kRecNo, p.row);
  image.text(kDate, p.row == 0 ? image.startDate() : image.entryDate(p.row));
  image.number(kCompany, p.company);
  image.number(kDebitAcct, p.debit);
  image.number(kCreditAcct, p.credit);
  if (p.row == 0) {
    image.text(kDescription, "Opening Balance");
  } else {
    image.description(p.otherIsCredit, p.otherIsCredit ? p.credit : p.debit,
                      image.entryNarration(p.row));
  }
  image.number(kValue, p.value);
  image.number(kUnits, p.units);
  image.number(kBalance, p.balance);
  image.text(kIndicator, std::string_view(p.indicator.data(), p.indicatorSize));
}

// One examined row and what the walk sees of it.
struct Examined {
  const int64_t* values;
  int32_t row;
  int16_t times;  // at most one a place
  bool early;     // dated before the range
  bool late;      // dated after it
};
static_assert(kMemberPlaces <= INT16_MAX);

// What one build works with, kept from build to build so that a trial
// balance's builds do not allocate.
struct Scratch {
  std::vector<int64_t> companies;
  std::vector<int64_t> times;
  std::vector<int32_t> rows;
  std::vector<int32_t> naming;
  std::vector<Examined> seen;
  std::vector<LineParts> parts;
  LineImages images;

  // Room for builds over `rows` journal rows into a table of `lines`.
  void reserve(size_t rows, size_t lines) {
    // Each row is examined once and named once or twice per company.
    if (seen.capacity() < rows) {
      seen.reserve(rows);
      this->rows.reserve(rows);
      naming.reserve(2 * rows);
    }
    // The opening line and a full table.
    if (parts.capacity() < lines + 1) parts.reserve(lines + 1);
  }
};

// The lines left unwritten while a listing defers them: by row, what the
// row is to hold, and whether it is still to be written.
struct Deferred {
  bool on = false;
  std::vector<LineParts> lines;  // lines[row - 1]
  std::vector<bool> pending;
  int64_t count = 0;

  void forget(int64_t row) {
    const auto at = static_cast<size_t>(row - 1);
    if (row < 1 || at >= pending.size() || !pending[at]) return;
    pending[at] = false;
    --count;
  }
  void put(int64_t row, const LineParts& line) {
    const auto at = static_cast<size_t>(row - 1);
    if (at >= lines.size()) {
      // Room for a full table at once: the lines are not moved as they grow.
      const auto most = static_cast<size_t>(state().B03_Table.capacity());
      if (lines.capacity() < most) {
        lines.reserve(most);
        pending.reserve(most);
      }
      lines.resize(at + 1);
      pending.resize(at + 1, false);
    }
    lines[at] = line;
    if (!pending[at]) ++count;
    pending[at] = true;
  }
};

Deferred& deferred() {
  static Deferred d;
  return d;
}

Scratch& scratch() {
  static Scratch s;
  return s;
}

}  // namespace

bool enquiryFromIndex(EnquiryTail& tail) {
  CoreState& s = state();
  const JournalIndex* index = journalIndex();
  if (index == nullptr) return false;
  for (const Number* n :
       {&s.n_RunningBalance, &s.B03_Value, &s.B03_NoOfUnits, &s.B03_RunningBalance}) {
    if (!pictureScale(*n)) return false;
  }
  Scratch& w = scratch();
  LineImages& image = w.images;
  // Deferred lines are written when they are settled; their pictures were
  // found workable when the deferral began.
  Deferred& later = deferred();
  if (!later.on && !image.start()) return false;
  const int64_t acct = s.x_AcctNo.value();
  const int64_t balanced = s.B01_AcctNo.value();
  const std::string_view start = s.w_StartDate.view();
  const std::string_view end = s.w_EndDate.view();
  const DateBound from(start);
  const DateBound to(end);
  const int64_t last = s.B02_Table.ubound();
  const size_t dateAt = s.B02_Record.column(2);
  const size_t narrationAt = s.B02_Record.column(8);

  // The rows the walk reads: those of the covered companies that name
  // either account, and those whose keys it cannot tell without reading.
  // The covered companies, each with the number of places that hold it
  // (timesCovered).
  std::vector<int64_t>& companies = w.companies;
  std::vector<int64_t>& times = w.times;
  companies.clear();
  times.clear();
  for (int64_t place = s.n_CpyIdx.value(); place <= kMemberPlaces; ++place) {
    const int64_t c = s.n_Companies[static_cast<size_t>(place)];
    const auto at = std::find(companies.begin(), companies.end(), c);
    if (at == companies.end()) {
      companies.push_back(c);
      times.push_back(1);
    } else {
      ++times[static_cast<size_t>(at - companies.begin())];
    }
  }
  const auto timesOf = [&](int64_t company) -> int64_t {
    for (size_t k = 0; k < companies.size(); ++k) {
      if (companies[k] == company) return times[k];
    }
    return 0;
  };
  // Room for the most a build can take, at once: the vectors are not moved
  // as they grow, and the pages never used are never touched.
  w.reserve(static_cast<size_t>(last), static_cast<size_t>(s.B03_Table.capacity()));
  std::vector<int32_t>& rows = w.rows;
  rows.assign(index->oddRows().begin(), index->oddRows().end());
  std::vector<int32_t>& naming = w.naming;
  for (int64_t c : companies) {
    naming.clear();
    index->rowsNaming(c, acct, naming);
    if (balanced != acct) index->rowsNaming(c, balanced, naming);
    // The walk passes over a covered entry before the range that names
    // neither account without reading it, but not without note.
    if (!tail.skippedEarly) {
      int64_t early = 0;
      const std::vector<int32_t>& all = index->rowsOf(c);
      if (index->datesAscend(c)) {
        early = std::partition_point(all.begin(), all.end(),
                                     [&](int32_t r) { return from.compare(index->date(r)) < 0; }) -
                all.begin();
      } else {
        for (int32_t r : all) early += from.compare(index->date(r)) < 0;
      }
      if (balanced != acct) {
        std::sort(naming.begin(), naming.end());
        naming.erase(std::unique(naming.begin(), naming.end()), naming.end());
      }
      int64_t namingEarly = 0;
      for (int32_t r : naming) namingEarly += from.compare(index->date(r)) < 0;
      tail.skippedEarly = early > namingEarly;
    }
    rows.insert(rows.end(), naming.begin(), naming.end());
  }
  // One company's rows, without rows that need reading, come in order.
  if (std::adjacent_find(rows.begin(), rows.end(), std::greater_equal<>()) != rows.end()) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  }
  tail.lastRead = !rows.empty() && rows.back() == last;

  // What the walk sees of each: the values its read gives, where the date
  // of its image lies against the range, and how often the covered places
  // name its company.
  std::vector<Examined>& seen = w.seen;
  seen.clear();
  size_t lastLine = rows.size();
  const size_t dateWidth = s.B02_TranDate.length();
  for (int32_t row : rows) {
    const int64_t* v = index->values(row);
    if (v == nullptr) return false;
    const std::string_view date = s.B02_Table.rowImage(row).substr(dateAt, dateWidth);
    Examined e{v, row, static_cast<int16_t>(timesOf(v[entry::kCompany])), false, false};
    e.early = from.compare(date) < 0;
    e.late = !e.early && to.compare(date) > 0;
    if (e.times > 0 && !e.early && !e.late &&
        (v[entry::kDebitAccount] == acct || v[entry::kCreditAccount] == acct)) {
      lastLine = seen.size();
    }
    seen.push_back(e);
  }
  // While lines are deferred the whole walk is worked out here: the build's
  // last line is read back into B03_Record before anything looks at that
  // record, and the journal's record is left as its last row's read leaves
  // it (restoreLastRow). Otherwise the journal's last row, when the walk
  // reads it, is read by the walk itself: what it leaves in the journal's
  // record is then the walk's own.
  tail.whole = later.on;
  if (tail.whole) {
    lastLine = seen.size();
  } else if (tail.lastRead) {
    lastLine = std::min(lastLine, seen.size() - 1);
  }

  // The walk up to the last row that adds a line (or to its end).
  const bool debitSide = s.B01_BalanceIndicator.view() == kDebit;
  const std::string_view indicator = s.B01_BalanceIndicator.view();
  int64_t balance = s.n_RunningBalance.value();
  bool placed = s.b_Start.value() != 1;
  bool sideSet = false;
  std::vector<LineParts>& parts = w.parts;
  parts.clear();
  for (size_t k = 0; k < lastLine; ++k) {
    const Examined& e = seen[k];
    if (e.late) continue;
    const int64_t* v = e.values;
    const bool names = v[entry::kDebitAccount] == acct || v[entry::kCreditAccount] == acct;
    if (!e.early && !names) continue;
    for (int64_t n = 0; n < e.times; ++n) {
      if (!e.early && !placed) {
        placed = true;
        const std::string_view narration =
            s.B02_Table.rowImage(e.row).substr(narrationAt, s.B02_Description.length());
        if (compareText(narration, "Opening Balance") != 0) {
          LineParts& opening = parts.emplace_back();
          opening.company = v[entry::kCompany];
          opening.units = s.B03_NoOfUnits.value();
          opening.balance = balance;
          opening.setIndicator(sideSet ? indicator : s.B03_BalanceIndicator.view());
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
      if (e.early) continue;
      if (static_cast<int64_t>(parts.size()) >= s.B03_Table.capacity()) return false;
      LineParts& line = parts.emplace_back();
      line.row = e.row;
      line.company = v[entry::kCompany];
      line.debit = v[entry::kDebitAccount];
      line.credit = v[entry::kCreditAccount];
      line.otherIsCredit = v[entry::kDebitAccount] == balanced;
      line.value = v[entry::kValue];
      line.units = v[entry::kUnits];
      line.balance = balance;
      line.setIndicator(indicator);
    }
  }

  // The lines into the table (or left for later), the walk's items as it
  // leaves them there.
  const auto lines = static_cast<int64_t>(parts.size());
  if (later.on) {
    for (int64_t k = 0; k < lines; ++k) later.put(k + 1, parts[static_cast<size_t>(k)]);
  } else {
    for (const LineParts& line : parts) writeLine(image, line);
    const std::string_view images = image.images();
    const size_t length = s.B03_Record.length();
    for (int64_t k = 0; k < lines; ++k) {
      s.B03_Table.putImage(k + 1, images.substr(static_cast<size_t>(k) * length, length));
    }
  }
  s.B03_Table.setUbound(lines);
  s.n_RunningBalance.setValue(balance);
  if (placed) s.b_Start.setValue(0);
  if (sideSet) {
    numEquals(s.B03_RunningBalance, s.n_RunningBalance);
    s.B03_BalanceIndicator.assign(indicator);
  }
  tail.rows.clear();
  for (size_t k = lastLine; k < seen.size(); ++k) tail.rows.push_back(seen[k].row);
  return true;
}

DeferredLines::DeferredLines(bool on) {
  Deferred& d = deferred();
  settleDeferredLines(1, INT64_MAX);
  // Lines whose pictures cannot be worked out here are not deferred: the
  // enquiries then take the walk as written.
  d.on = on && scratch().images.start();
}

DeferredLines::~DeferredLines() {
  settleDeferredLines(1, INT64_MAX);
  deferred().on = false;
}

void settleDeferredLines(int64_t from, int64_t to) {
  Deferred& d = deferred();
  if (d.count == 0) return;
  CoreState& s = state();
  LineImages& image = scratch().images;
  const size_t length = s.B03_Record.length();
  const int64_t last = std::min<int64_t>(to, static_cast<int64_t>(d.pending.size()));
  // The pictures are those the lines were worked out with: nothing a
  // listing does changes them. While the deferral lasts they stay worked
  // out from its start.
  bool started = d.on;
  bool workable = d.on;
  for (int64_t row = std::max<int64_t>(from, 1); row <= last && d.count > 0; ++row) {
    if (!d.pending[static_cast<size_t>(row - 1)]) continue;
    if (!started) {
      started = true;
      workable = image.start();
    }
    if (workable) {
      image.clear();
      writeLine(image, d.lines[static_cast<size_t>(row - 1)]);
      s.B03_Table.putImage(row, image.images().substr(0, length));
    }
    d.forget(row);
  }
}

void forgetDeferredLines(int64_t from, int64_t to) {
  Deferred& d = deferred();
  const int64_t last = std::min<int64_t>(to, static_cast<int64_t>(d.pending.size()));
  for (int64_t row = std::max<int64_t>(from, 1); row <= last && d.count > 0; ++row) d.forget(row);
}

}  // namespace mq::core
