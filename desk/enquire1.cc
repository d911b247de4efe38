// The account enquiry: the account and the period, the lines the core
// builds, and a line opened in the journal.
#include "desk/enquire1.h"

#include "core/contract.h"
#include "desk/account_edit.h"
#include "desk/forms.h"
#include "desk/messages.h"
#include "desk/period.h"
#include "desk/unit0.h"
#include "frontend/fields.h"
#include "frontend/session.h"
#include "runtime/common/common.h"
#include "runtime/common/typed.h"

namespace mq::desk {

namespace {

using ui::Kind;

const ui::Place kEnq1[] = {
    {"lAcct", Kind::label, "Account", 10, 10, 65, 24},
    {"acctno", Kind::input, "", 80, 10, 60, 24, {}, digitEdit(5, "Account")},
    {"acctno_spinner", Kind::upDown, "", 140, 10, 16, 24},
    {"acctno_description", Kind::label, "", 165, 10, 300, 24},
    {"lFrom", Kind::label, "From", 10, 40, 65, 24},
    {"start_dd", Kind::input, "", 80, 40, 30, 24, {}, digitEdit(2, "From")},
    {"start_mm", Kind::input, "", 115, 40, 30, 24, {}, digitEdit(2, "From")},
    {"start_ccyy", Kind::input, "", 150, 40, 50, 24, {}, digitEdit(4, "From")},
    {"lTo", Kind::label, "To", 220, 40, 30, 24},
    {"end_dd", Kind::input, "", 255, 40, 30, 24, {}, digitEdit(2, "To")},
    {"end_mm", Kind::input, "", 290, 40, 30, 24, {}, digitEdit(2, "To")},
    {"end_ccyy", Kind::input, "", 325, 40, 50, 24, {}, digitEdit(4, "To")},
    {"lCalc", Kind::label, "Calculator", 10, 72, 65, 24},
    {"calc1", Kind::input, "", 80, 72, 80, 24},
    {"calcWhat", Kind::button, "", 165, 72, 25, 24},
    {"calc2", Kind::input, "", 195, 72, 80, 24},
    {"result", Kind::button, "", 280, 72, 105, 24},
    {"ListView", Kind::reportList, "", 10, 104, 595, 496},
    {"pfkey", Kind::box, "(PF5)Enquire; (PF3)Print", 10, 608, 595, 24, {}, {}, ui::Frame::thinDown},
};

constexpr std::string_view kOpeningBalance = "Opening Balance";
constexpr int kEnquiryTextSize = 11;

bool companyIsCurrent() {
  return core::state().A01_ParameterNo.value() == core::kCompanyRow;
}

// The account as the enquiry lists it, of the company or through the
// consolidated lookup of the group (value accounts only): its record
// number, which then is the current account record, or 0 for none.
int64_t findEnquired(int64_t account) {
  return frontend::groupIsCurrent() ? core::mq_findConsAcct(account, mq_False)
                                    : core::mq_findAcct(account, mq_False);
}

std::string enquiredName(int64_t account) {
  return findEnquired(account) != 0 ? core::state().B01_Description.str() : "";
}

}  // namespace

std::string balanceText(int64_t hundredths) {
  if (hundredths < 0) return "(" + typed::grouped(-hundredths, 2) + ")";
  return " " + typed::grouped(hundredths, 2) + " ";
}

void TEnq1::create() {
  form_.create(kBounds, "", {.modal = true}, kEnq1);
  ui::ReportList& list = form_.reportList("ListView");
  // A group's line puts the company before the 36 characters of its
  // description: a size smaller than the form's lets it show whole beside
  // amounts and balances to 999,999.99, all inside the list.
  list.setTextSize(kEnquiryTextSize);
  list.setColumns({{27, ui::Align::left, ""},
                   {70, ui::Align::left, "Date"},
                   {255, ui::Align::left, "Description"},
                   {70, ui::Align::right, "Debit"},
                   {70, ui::Align::right, "Credit"},
                   {0, ui::Align::right, "Balance"}});
  list.onPick([this](int line) { ListViewClick(line); });

  calc_.bind(form_);
  calc_.addKeys(keys_);
  keys_.on(ui::Key::F3, [](const ui::KeyEvent&) {
    if (!companyIsCurrent()) return false;
    Enq2().window().showModal();
    return true;
  });
  keys_.on(ui::Key::F5, [this](const ui::KeyEvent&) {
    TRAN_LISTVIEW();
    return true;
  });
  plugAccountEdits(keys_,
                   {{4, &form_.input("acctno"), &form_.label("acctno_description"),
                     &form_.upDown("acctno_spinner"), "Account"}},
                   enquiredName, [] { return !frontend::groupIsCurrent(); });
  keys_.install(window());
  window().onShow([this] { FormShow(); });
}

void TEnq1::FormShow() {
  core::CoreState& s = core::state();
  window().setTitle(companyCaption(" Account Enquiry"));
  if (frontend::groupIsCurrent()) {
    form_.upDown("acctno_spinner").hide();
    form_.input("acctno").setValue("0");
    form_.label("acctno_description").setLabel("");
  } else {
    form_.upDown("acctno_spinner").show();
    mq_Call(TableNo::chart, RequestCode::start, 1);
    form_.input("acctno").setValue(std::to_string(s.B01_AcctNo.value()));
    form_.label("acctno_description").setLabel(s.B01_Description.view());
  }
  showFinancialYear(form_);
  form_.reportList("ListView").clear();
}

void TEnq1::TRAN_LISTVIEW() {
  putPeriod(form_);
  const std::optional<int64_t> account =
      wholeNumber(form_.input("acctno").value(), "Account", kFormMessages);
  if (!account) return;
  const bool group = frontend::groupIsCurrent();
  // The lookup leaves the account as the current account record, whose
  // number and balance side place each amount, and whose name goes beside
  // the number typed (none for a number that lists nothing).
  unit0().b01_recNo = findEnquired(*account);
  form_.label("acctno_description")
      .setLabel(unit0().b01_recNo != 0 ? core::state().B01_Description.view() : "");
  if (returnCode() != 0) {
    ask("Account does not exist", kFormMessages);
    return;
  }
  ui::ReportList& list = form_.reportList("ListView");
  list.clear();
  const core::Outcome built = mq_Call(TableNo::enquiry, RequestCode::enquire, 0, *account);
  if (!built.ok()) {
    // More lines than an enquiry holds: the core says so.
    showCoreMessage(built, kFormMessages);
    return;
  }
  const int64_t lines = frontend::readRows(TableNo::enquiry, [&](int64_t) { addLine(group); });
  if (lines == 0) {
    inform("No transactions for this account as yet", kFormMessages);
    return;
  }
  showFirstRow(list);
}

void TEnq1::addLine(bool group) {
  const core::CoreState& s = core::state();
  const frontend::DateParts date = frontend::dateParts(s.B03_TranDate);
  const std::string_view line = s.B03_Description.view();
  const std::string description =
      group ? whole(s.B03_Company.value(), 2, '0') + " " + std::string(line) : std::string(line);
  std::string debit, credit;
  if (line.substr(0, kOpeningBalance.size()) != kOpeningBalance) {
    const int64_t acct = s.B01_AcctNo.value();
    const bool onDebit = s.B01_BalanceIndicator.view() == core::kDebit
                             ? s.B03_DRAcctNo.value() == acct
                             : s.B03_CRAcctNo.value() != acct;
    (onDebit ? debit : credit) = typed::grouped(s.B03_Value.value(), 2);
  }
  addRecordRow(form_.reportList("ListView"), s.B03_TranRecNo.value(),
               {date.year + "/" + date.month + "/" + date.day, description, debit, credit,
                balanceText(s.B03_RunningBalance.value())});
}

void TEnq1::ListViewClick(int line) {
  if (!companyIsCurrent()) return;
  const std::optional<int64_t> recNo = recordOfRow(form_.reportList("ListView"), line);
  if (!recNo) return;
  unit0().b02_recNo = *recNo;
  if (Jrn1().FROM_ENQUIRY()) TRAN_LISTVIEW();
}

}  // namespace mq::desk
