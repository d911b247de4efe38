// Opening a year, choosing a company, the record numbers of the walks, the
// commit.
#include "frontend/session.h"

#include "runtime/common/date.h"
#include "runtime/common/typed.h"
#include "runtime/linux/callsys.h"

namespace mq::frontend {

using core::RequestCode;
using core::TableNo;

// Only one to four ASCII digits: "2025" gives 2025, while "12345", "-1", " 25" and "0000" (below
// 1) give no year.
std::optional<int64_t> yearFromArgument(std::string_view text) {
  if (text.empty() || text.size() > 4) return std::nullopt;
  int64_t year = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    year = year * 10 + (c - '0');
  }
  if (year < 1) return std::nullopt;
  return year;
}

int64_t financialYearToday() {
  // w_Date is read as YYYY/MM/DD: "2025/07/15" has month 7, past 6, so it gives 2026, and
  // "2025/06/30" gives 2025.
  core::request(TableNo::date, RequestCode::today);
  int64_t year = 0;
  typed::leadingWhole(core::state().w_Date.view().substr(0, 4), year);
  int64_t month = 0;
  typed::leadingWhole(core::state().w_Date.view().substr(5, 2), month);
  return month > 6 ? year + 1 : year;
}

std::string timeOfDay() {
  Number seconds = Number::integer();
  Word unused{10};
  // The call writes the seconds since midnight into `seconds`, so 45296 becomes "12:34:56".
  _DATE(date::secondsOfDay, seconds, Slice(unused));
  const int64_t t = seconds.value();
  const auto two = [](int64_t n) { return std::string{char('0' + n / 10), char('0' + n % 10)}; };
  return two(t / 3600) + ":" + two(t / 60 % 60) + ":" + two(t % 60);
}

std::string workingFolder() {
  char path[4096];
  // The call's answer is used as the path's length; zero or less falls back to ".".
  const int64_t length = sys::call(sys::Call::getcwd, {.buffer = path, .count = sizeof path});
  return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string(".");
}

std::string newYearQuestion(int64_t year) {
  // Asks only when the list of missing files has three or more entries.
  if (core::missingYearFiles(year).size() < 3) return {};
  return "The financial year " + std::to_string(year) + " has no data files in " + workingFolder() +
         ". Start a new year there?";
}

std::string_view tooLongMessage(int64_t code) {
  switch (code) {
    case core::code::load::kParametersTooLong:
      return "A01 System parameter file has exceeded its bounds";
    case core::code::load::kChartTooLong:
      return "B01 Chart of Account file has exceeded its bounds";
    case core::code::load::kJournalTooLong:
      return "B02 General Journal file has exceeded its bounds";
    default:
      return "";
  }
}

Opened openYear(int64_t year) {
  const core::Outcome outcome = core::request(TableNo::none, RequestCode::load, year);
  // A too-long data file's message comes first; any other failure falls back to the core's
  // message, and success leaves why empty.
  Opened opened{outcome.code, std::string(tooLongMessage(outcome.code))};
  if (!outcome.ok() && opened.why.empty()) opened.why = outcome.message;
  return opened;
}

bool startChart() {
  return core::request(TableNo::chart, RequestCode::start, 1, 0, 1).ok();
}

core::Outcome saveEntry(int64_t row, int64_t splitGST, Bridge call) {
  // The start's answer is ignored: it runs only to put the account checks' scan back on the
  // company's first account.
  startChart();
  return call(TableNo::journal, RequestCode::save, row, splitGST, 0);
}

core::Outcome deleteEntry(int64_t row, Bridge call) {
  startChart();
  // Reading first makes row `row` the entry the remove acts on.
  call(TableNo::journal, RequestCode::read, row, 0, 0);
  return call(TableNo::journal, RequestCode::remove, row, 0, 0);
}

bool chooseCompany(int64_t number) {
  // mq_findCompany answers 0 when there is no such row; only a found company gets the chart's
  // start.
  if (core::mq_findCompany(number) == 0) return false;
  startChart();
  return true;
}

std::string accountName(int64_t number, int64_t accts) {
  // A number of 0 or less is never looked up; a found account leaves its chart row current, and
  // its description is read from there.
  if (number <= 0 || core::mq_findAcct(number, accts) == 0) return "";
  return core::state().B01_Description.str();
}

bool groupIsCurrent() {
  return core::state().A01_ParameterNo.value() == core::kGroupRow;
}

std::string currentCompany() {
  const core::CoreState& s = core::state();
  const std::string number = std::to_string(s.A01_Parameter.value());
  // Pads to two digits: 2 becomes "02", and 12 stays "12".
  std::string named = number.size() < 2 ? "0" + number : number;
  if (!s.A01_Description.trimmed().empty()) {
    named += ' ';
    named += s.A01_Description.trimmed();
  }
  return named;
}

const Number& recordNumberOf(TableNo table) {
  core::CoreState& s = core::state();
  switch (table) {
    case TableNo::parameters:
      return s.A01_Record_NO;
    case TableNo::chart:
      return s.B01_Record_NO;
    case TableNo::enquiry:
      return s.B03_Record_NO;
    // The journal, and any table not named above, moves B02_Record_NO.
    default:
      return s.B02_Record_NO;
  }
}

core::Outcome commit() {
  return core::request(TableNo::none, RequestCode::commit);
}

}  // namespace mq::frontend
