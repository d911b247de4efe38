// The account enquiry.
#include "core/b03/b03.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/b03/b03_print.h"
#include "core/b03/enquiry_build.h"
#include "core/b99/b99.h"
#include "core/frame.h"
#include "core/journal_fields.h"
#include "core/journal_index.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"
#include "runtime/common/picture.h"
#include "runtime/common/typed.h"
#include "runtime/decisions/decisions.h"
#include "runtime/numbers/numbers.h"

namespace mq::core {

namespace {

// A journal entry as the enquiry examines it: what a read of its row into
// B02_Record gives.
struct Entry {
  int32_t row = 0;
  int64_t company = 0;
  int64_t debit = 0;
  int64_t credit = 0;
  int64_t value = 0;
  int64_t units = 0;
  std::string_view date;
  std::string_view narration;
};

// The row images of enquiry lines, as rput packs B03_Record holding a line:
// each number by its field's picture, the texts at their widths.
class LineImages {
 public:
  LineImages() {
    const CoreState& s = state();
    const Record& r = s.B03_Record;
    length_ = r.length();
    auto number = [&](Field& f, const Number& n) {
      f.at = r.column(r.place(n));
      f.text.set(n.picture());
    };
    number(recNo_, s.B03_TranRecNo);
    number(company_, s.B03_Company);
    number(debit_, s.B03_DRAcctNo);
    number(credit_, s.B03_CRAcctNo);
    number(value_, s.B03_Value);
    number(units_, s.B03_NoOfUnits);
    number(balance_, s.B03_RunningBalance);
    dateAt_ = r.column(r.place(s.B03_TranDate));
    dateWidth_ = s.B03_TranDate.length();
    descriptionAt_ = r.column(r.place(s.B03_Description));
    descriptionWidth_ = s.B03_Description.length();
    indicatorAt_ = r.column(r.place(s.B03_BalanceIndicator));
    indicatorWidth_ = s.B03_BalanceIndicator.length();
    debitShown_.set(s.B02_DRAcctNo.picture());
    creditShown_.set(s.B02_CRAcctNo.picture());
    sameShown_ = s.B02_DRAcctNo.picture() == s.B03_DRAcctNo.picture() &&
                 s.B02_CRAcctNo.picture() == s.B03_CRAcctNo.picture();
  }
  size_t length() const { return length_; }

  // The image of `line` at out[0, length()), which holds the image of
  // `before` where that is not null: the numbers both lines hold alike
  // stand there already (the lines of one account share their company, one
  // of their accounts, often their units).
  void write(const EnquiryBuild& build, const EnquiryLine& line, const EnquiryLine* before,
             char* out) const {
    auto number = [&](const Field& f, int64_t value, int64_t was) {
      if (before == nullptr || value != was) f.text.write(value, out + f.at);
    };
    const EnquiryLine none;
    const EnquiryLine& was = before == nullptr ? none : *before;
    number(recNo_, line.row, was.row);
    padded(out + dateAt_, dateWidth_, line.date);
    number(company_, line.company, was.company);
    number(debit_, line.debit, was.debit);
    number(credit_, line.credit, was.credit);
    description(line, out + descriptionAt_, out);
    number(value_, line.value, was.value);
    number(units_, line.units, was.units);
    number(balance_, line.balance, was.balance);
    padded(out + indicatorAt_, indicatorWidth_,
           line.accountSide ? build.accountSide : build.sideBefore);
  }
  // The description alone, into a field of its width. `image` is the
  // line's image whose accounts are written, or null.
  void description(const EnquiryLine& line, char* out, const char* image = nullptr) const {
    std::memset(out, ' ', descriptionWidth_);
    if (line.row == 0) {
      text(out, descriptionWidth_, "Opening Balance");
      return;
    }
    // The other account in its own picture from the first column (the
    // text of its field in the line where that has the same picture), a
    // blank, the narration from the seventh.
    const PictureText& shown = line.otherIsCredit ? creditShown_ : debitShown_;
    const size_t width = std::min(shown.width(), descriptionWidth_);
    if (image != nullptr && sameShown_) {
      std::memcpy(out, image + (line.otherIsCredit ? credit_ : debit_).at, width);
    } else {
      char digits[PictureText::kWidest];
      shown.write(line.otherIsCredit ? line.credit : line.debit, digits);
      std::memcpy(out, digits, width);
    }
    const size_t at = std::min<size_t>(6, descriptionWidth_);
    text(out + at, descriptionWidth_ - at, line.narration);
  }

 private:
  struct Field {
    size_t at = 0;
    PictureText text;
  };
  static void text(char* out, size_t width, std::string_view text) {
    std::memcpy(out, text.data(), std::min(width, text.size()));
  }
  // The text at out[0, width), blank after it.
  static void padded(char* out, size_t width, std::string_view text) {
    const size_t n = std::min(width, text.size());
    std::memcpy(out, text.data(), n);
    std::memset(out + n, ' ', width - n);
  }

  size_t length_ = 0;
  Field recNo_, company_, debit_, credit_, value_, units_, balance_;
  size_t dateAt_ = 0, dateWidth_ = 0;
  size_t descriptionAt_ = 0, descriptionWidth_ = 0;
  size_t indicatorAt_ = 0, indicatorWidth_ = 0;
  PictureText debitShown_, creditShown_;
  bool sameShown_ = false;  // the journal's accounts show as the line's
};

// The images of the lines, laid out once: the records' layouts never
// change.
const LineImages& lineImages() {
  static const LineImages images;
  return images;
}

// One build: the account, its side and range, and what the walk leaves as
// it goes; its lines go into the build that the core's state holds.
struct Walk {
  explicit Walk(EnquiryBuild& into) : build(into) {}
  EnquiryBuild& build;
  int64_t acct = 0;      // the enquiry's account, x_AcctNo: its entries get lines
  int64_t balanced = 0;  // the account whose balance runs, B01_AcctNo
  bool debitSide = false;
  DateBound from{""};
  DateBound to{""};
  std::string_view start;
  // The units that B03_Record held when the build began: the opening line
  // keeps them (and the side, EnquiryBuild::sideBefore).
  int64_t unitsBefore = 0;
  int64_t firstEarly = 0;  // the first covered row dated before the range, 0 none
  int64_t balance = 0;     // n_RunningBalance
  bool placed = false;     // the opening line is placed (b_Start 0)
};

// Lines `first` to `last` of the build into their rows of B03_Table,
// each with the values of its numbers, which a read of it then gives. The
// image written last, of this build or an earlier one, is where each line's
// image is made (unless the build's options say otherwise).
void writeLines(EnquiryBuild& build, int64_t first, int64_t last) {
  if (first > last) return;
  const LineImages& images = lineImages();
  const bool reuse = build.options().reuseImage;
  std::string& image = build.image;
  const EnquiryLine* before = image.empty() || !reuse ? nullptr : &build.imaged;
  image.resize(images.length());
  for (int64_t k = first; k <= last; ++k) {
    const EnquiryLine& line = build.lines[static_cast<size_t>(k - 1)];
    images.write(build, line, before, image.data());
    // In the order of the record's number fields.
    const int64_t values[] = {line.row,   line.company, line.debit,  line.credit,
                              line.value, line.units,   line.balance};
    state().B03_Table.putImage(k, image, values);
    if (reuse) before = &line;
  }
  build.imaged = build.lines[static_cast<size_t>(last - 1)];
}

// B03_1_1_RunningBalance: the entry added to the running balance on the side
// of the account in B01_Record (an entry on both sides changes nothing).
void runningBalance(Walk& b, const Entry& e) {
  const int64_t rising = b.debitSide ? e.debit : e.credit;
  const int64_t falling = b.debitSide ? e.credit : e.debit;
  if (rising == b.balanced) b.balance = checkedAdd(b.balance, e.value);
  if (falling == b.balanced) b.balance = checkedSub(b.balance, e.value);
}

// B03_1_2_OpeningBalance: the opening line, placed once, before the line of
// the range's first entry of the account, unless that entry is the
// account's "Opening Balance" posting of the end of year, which then opens
// the lines itself.
void openingLine(Walk& b, const Entry& e) {
  if (compareText(e.narration, "Opening Balance") == 0) return;
  EnquiryLine& line = b.build.lines.emplace_back();
  line.company = e.company;
  line.units = b.unitsBefore;
  line.balance = b.balance;
  line.date = b.start;
  // The side the record shows is the account's once a running balance has
  // been worked out in this build, before the range.
  line.accountSide = b.firstEarly != 0 && b.firstEarly < e.row;
}

// One examination of an entry (once for each place that covers its
// company). False when the lines would not fit the table.
bool examine(Walk& b, const Entry& e) {
  if (b.from.compare(e.date) < 0) {
    runningBalance(b, e);
    return true;
  }
  // An entry after the range gets no line. The entries of one company stand
  // in date order, so the rest of this company's entries are after it too;
  // those of the group's later members still have to be seen.
  if (b.to.compare(e.date) > 0) return true;
  if (e.debit != b.acct && e.credit != b.acct) return true;
  if (!b.placed) {
    b.placed = true;
    openingLine(b, e);
  }
  runningBalance(b, e);
  EnquiryLine& line = b.build.lines.emplace_back();
  line.row = e.row;
  line.company = e.company;
  line.debit = e.debit;
  line.credit = e.credit;
  line.otherIsCredit = e.debit == b.balanced;
  line.value = e.value;
  line.units = e.units;
  line.balance = b.balance;
  line.date = e.date;
  line.narration = e.narration;
  return static_cast<int64_t>(b.build.lines.size()) <= state().B03_Table.capacity();
}

// B03_Record as the walk leaves it: the last line it filled, and the
// running balance and the side of its last examination. `image` is the
// last line's image where that is written, or null.
void leaveRecord(const Walk& b, bool examined, const char* image) {
  CoreState& s = state();
  if (!b.build.lines.empty()) {
    const EnquiryLine& line = b.build.lines.back();
    s.B03_TranRecNo.setValue(line.row);
    s.B03_TranDate.assign(line.date);
    s.B03_Company.setValue(line.company);
    s.B03_DRAcctNo.setValue(line.debit);
    s.B03_CRAcctNo.setValue(line.credit);
    lineImages().description(line, s.B03_Description.data(), image);
    s.B03_Value.setValue(line.value);
    s.B03_NoOfUnits.setValue(line.units);
  }
  if (examined) {
    numEquals(s.B03_RunningBalance, s.n_RunningBalance);
    s.B03_BalanceIndicator.assign(b.build.accountSide);
  }
}

void readLine() {
  CoreState& s = state();
  const int64_t line = s.x_RecNo.value();
  s.B03_Record_NO.setValue(line);
  if (line > s.B03_Table.ubound()) {
    setErrorCode(code::rows::kNoFurtherRow);
    return;
  }
  setErrorCode(s.B03_Table.rget(line));
  fillMirror(s.w_B03_Value, s.B03_Value);
  fillMirror(s.w_B03_RunningBalance, s.B03_RunningBalance);
}

// What a build that needs more lines than the table holds tells its user:
// the table's own message first, then the account and what an enquiry
// holds, and what can be done, by what the build was for.
std::string tooManyEntries(BuiltFor purpose) {
  const CoreState& s = state();
  const std::string start(s.w_StartDate.view());
  const std::string end(s.w_EndDate.view());
  const std::string holds = " than an enquiry holds (at most " +
                            typed::grouped(s.B03_Table.capacity(), 0) +
                            " lines, the opening balance among them)";
  std::string m = std::string(kB03Full) + ": account " + std::to_string(s.x_AcctNo.value());
  switch (purpose) {
    case BuiltFor::enquiry:
      m += " has more entries from " + start + " to " + end + holds +
           "; enquire over a shorter period";
      break;
    case BuiltFor::listing:
      m += " has more entries from " + start + " to " + end + holds +
           ", and the listing takes each account from its enquiry; print a shorter period (a "
           "later start date keeps each balance whole: the entries before it make the opening "
           "balance); the report file is as it was";
      break;
    case BuiltFor::endOfYear: {
      const std::string company = std::to_string(s.n_CompanyNo.value());
      m += " has more entries up to " + end + holds +
           ", and the end of year takes each balance from its account's enquiry: company " +
           company + " cannot be rolled over while an account has more; no file was changed";
      break;
    }
  }
  return m;
}

}  // namespace

bool B03_1_BuildTable(Written written, BuiltFor purpose) {
  CoreState& s = state();
  setErrorCode(0);
  s.B03_Table.setUbound(0);
  s.n_RunningBalance.setValue(0);
  s.w_B03_Value.fill(' ');
  s.w_B03_RunningBalance.fill(' ');
  s.b_Start.setValue(1);
  X_LoadCompany_Array();

  EnquiryBuild& build = s.B03_Build;
  build.lines.clear();
  build.unwritten = false;
  build.accountSide.assign(s.B01_BalanceIndicator.view());
  build.sideBefore.assign(s.B03_BalanceIndicator.view());
  Walk b(build);
  b.acct = s.x_AcctNo.value();
  b.balanced = s.B01_AcctNo.value();
  b.debitSide = s.B01_BalanceIndicator.view() == kDebit;
  b.start = s.w_StartDate.view();
  b.from = DateBound(s.w_StartDate.view());
  b.to = DateBound(s.w_EndDate.view());
  b.unitsBefore = s.B03_NoOfUnits.value();

  // The companies covered, each once, and the rows that can concern the
  // enquiry: the journal walk examines every row of them, but only those
  // that name one of the two accounts change anything.
  std::vector<int64_t>& companies = build.companies;
  companies.clear();
  for (int64_t place = s.n_CpyIdx.value(); place <= kMemberPlaces; ++place) {
    const int64_t c = s.n_Companies[static_cast<size_t>(place)];
    if (std::find(companies.begin(), companies.end(), c) == companies.end()) companies.push_back(c);
  }
  b.firstEarly = firstRowDatedBefore(companies, b.start);
  // The walk reads every row in use into the journal's record, with
  // B02_Record_NO as its counter, and ends on the last, where it leaves
  // that counter.
  const int64_t lastVisited = rowsToVisit(companies, b.acct, b.balanced, build.rows);
  const JournalFields f;
  Table& journal = s.B02_Table;
  for (int32_t row : build.rows) {
    const Table::RowView v = journal.view(row);
    if (!v.written()) continue;
    const Entry e{row,        v[f.company], v[f.debit], v[f.credit],
                  v[f.value], v[f.units],   v[f.date],  v[f.narration]};
    if (e.debit != b.acct && e.credit != b.acct && e.debit != b.balanced &&
        e.credit != b.balanced) {
      continue;
    }
    for (int64_t n = timesCovered(e.company); n > 0; --n) {
      if (examine(b, e)) continue;
      // No part of an enquiry that does not fit is shown; the record holds
      // the line that did not fit, and the walk stops on its entry.
      s.n_RunningBalance.setValue(b.balance);
      leaveRecord(b, true, nullptr);
      s.B02_Record_NO.setValue(build.lines.back().row);
      build.lines.clear();
      tableFull(tooManyEntries(purpose));
      return false;
    }
  }
  if (lastVisited > 0) s.B02_Record_NO.setValue(lastVisited);

  // The lines into the table, and the walk's items as it leaves them.
  const auto count = static_cast<int64_t>(build.lines.size());
  const int64_t first = written == Written::every ? 1 : std::max<int64_t>(count, 1);
  writeLines(build, first, count);
  build.unwritten = first > 1;
  build.tableGeneration = s.B03_Table.generation();
  build.journalGeneration = journal.generation();
  s.B03_Table.setUbound(count);
  s.n_RunningBalance.setValue(b.balance);
  if (b.placed) s.b_Start.setValue(0);
  leaveRecord(b, b.firstEarly != 0 || b.placed,
              build.options().reuseImage ? build.image.data() : nullptr);
  return true;
}

void B03_1_WriteEveryLine() {
  CoreState& s = state();
  EnquiryBuild& build = s.B03_Build;
  if (!build.unwritten || build.tableGeneration != s.B03_Table.generation() ||
      build.journalGeneration != s.B02_Table.generation()) {
    return;
  }
  writeLines(build, 1, static_cast<int64_t>(build.lines.size()) - 1);
  build.unwritten = false;
}

void B03_Process() {
  switch (state().x_Request.value()) {
    case c_Enquire:
      B03_1_BuildTable();
      break;
    case c_Read:
      readLine();
      break;
    case c_Print:
      B03_Process_Print();
      break;
    default:
      break;
  }
}

}  // namespace mq::core
