// The desk's bridge to the core, its globals and its start.
#include "desk/unit0.h"

#include <string>

#include "desk/messages.h"
#include "frontend/session.h"
#include "runtime/common/common.h"
#include "runtime/common/typed.h"

namespace mq::desk {

namespace {

Unit0 globals;

}  // namespace

Unit0& unit0() {
  return globals;
}

void resetUnit0() {
  globals = Unit0{};
}

std::string mq_getDate(std::string_view dd, std::string_view mm, std::string_view ccyy) {
  return typed::joinDate(dd, mm, ccyy);
}

int64_t ACCT_SPINNER(int64_t AcctNo, int64_t Direction) {
  core::CoreState& s = core::state();
  core::mq_findAcct(AcctNo, mq_False);
  const int64_t found = returnCode();
  if (found == core::code::rows::kNoFurtherRow) return 0;
  core::Outcome step;
  if (found == core::code::rows::kRowNotInUse) {
    // The record holds the next higher account: that is the next one; the
    // previous one is a step below it.
    if (Direction > 0) return s.B01_AcctNo.value();
    step = mq_Call(TableNo::chart, RequestCode::step, -1, 0, unit0().b01_AllAccts);
  } else {
    step = mq_Call(TableNo::chart, RequestCode::step, Direction, 0, 0);
  }
  if (step.code == core::code::rows::kNoFurtherRow) return 0;
  return s.B01_AcctNo.value();
}

YearArgument readYearArgument(int argc, const char* const* argv) {
  YearArgument a;
  if (argc < 2) return a;
  const std::string_view text = argv[1];
  if (const std::optional<int64_t> year = frontend::yearFromArgument(text)) {
    a.kind = YearArgument::Kind::year;
    a.year = *year;
  } else if (typed::fits(text, "9999") != typed::Fit::notANumber) {
    // A number, but not one of the years the data files can name.
    a.kind = YearArgument::Kind::refused;
  }
  return a;
}

int openFinancialYear(int64_t year) {
  const frontend::Opened opened = frontend::openYear(year);
  if (opened.ok()) return 0;
  inform(opened.why.empty() ? "The financial year " + std::to_string(year) + " could not be opened"
                            : opened.why,
         kFormMessages);
  return kExitLoadFailed;
}

int mq_Initialisation(int argc, const char* const* argv) {
  Unit0& g = unit0();
  const YearArgument argument = readYearArgument(argc, argv);
  switch (argument.kind) {
    case YearArgument::Kind::refused:
      // A year of five digits would name files of another year ("20245"
      // writes "0245" files): only the years the files can name are taken.
      inform(std::string("The financial year \"") + argv[1] +
                 "\" must be a whole number from 1 to 9999",
             kFormMessages);
      return kExitYearRefused;
    case YearArgument::Kind::year:
      g.nFinancialYear = argument.year;
      break;
    case YearArgument::Kind::none:
      g.nFinancialYear = frontend::financialYearToday();
      break;
  }
  // The year's decimal text, as the core names its files by it.
  g.aFinancialYear = std::to_string(g.nFinancialYear);

  // A year none of whose files is here begins only when its user says so.
  if (const std::string question = frontend::newYearQuestion(g.nFinancialYear);
      !question.empty() && !confirm(question, kFormMessages)) {
    return kExitLoadFailed;
  }
  if (int status = openFinancialYear(g.nFinancialYear)) return status;
  g.a01_recNo = core::state().A01_Record_NO.value();
  g.a01_system_recno = g.a01_recNo;
  return 0;
}

}  // namespace mq::desk
