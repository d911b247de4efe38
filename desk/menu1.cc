// The main window: company selection, the command tree, commit and close.
#include "desk/menu1.h"

#include <string>

#include "core/contract.h"
#include "desk/messages.h"
#include "desk/unit0.h"
#include "frontend/session.h"
#include "runtime/common/common.h"

namespace mq::desk {

namespace {

// The company edit takes at most two digits, so a typed company number runs from 0 to 99; its
// messages name it "Company No".
const ui::Place kMen1[] = {
    {"Label1", ui::Kind::label, "Company No.:", 10, 10, 85, 24},
    {"company_no",
     ui::Kind::input,
     "",
     100,
     10,
     30,
     24,
     {},
     {.maxBytes = 2, .filter = ui::KeyFilter::digits, .name = "Company No"}},
    {"company_spinner", ui::Kind::upDown, "", 130, 10, 16, 24},
    {"company_desc", ui::Kind::label, "", 160, 10, 300, 24},
    {"sidebar", ui::Kind::tree, "", 10, 42, 330, 230},
    {"bCommit", ui::Kind::button, "Commit", 495, 245, 80, 25},
};

// The sidebar's nodes in order; a group's commands follow it.
struct Node {
  std::string_view caption;
  // The command code that sidebarClick switches on, read back from the node with sidebar.code.
  int code;
  int parent;  // node number, -1 for the top
};
// Node numbers are positions in this array, since create adds the rows in order: "General ledger"
// is node 1 and "Asset Management" node 8, matching kGeneralLedgerNode and kAssetManagementNode. A
// row inserted before them shifts both numbers and every parent. Each parent stands before its
// children, so it exists when they are added.
constexpr Node kSidebar[] = {
    {"System", command::kSystem, -1},
    {"General ledger", command::kGeneralLedger, -1},
    {"Chart Of Accounts", command::kChartOfAccounts, kGeneralLedgerNode},
    {"General Journal", command::kGeneralJournal, kGeneralLedgerNode},
    {"Account Enquiry", command::kAccountEnquiry, kGeneralLedgerNode},
    {"Reports", command::kReports, kGeneralLedgerNode},
    {"Generate Depreciation", command::kGenerateDepreciation, kGeneralLedgerNode},
    {"End Of Year", command::kEndOfYear, kGeneralLedgerNode},
    {"Asset Management", command::kAssetManagement, -1},
    {"Franked Dividend", command::kFrankedDividend, kAssetManagementNode},
    {"Asst History", command::kAsstHistory, kAssetManagementNode},
    {"Generate Revaluation", command::kGenerateRevaluation, kAssetManagementNode},
    {"Asset Sale", command::kAssetSale, kAssetManagementNode},
};

const ui::Color kSidebarGrey = ui::Color::rgb(150, 150, 150);

// The end of year's question, about the company or group selected: what
// the run does to both years.
std::string endOfYearQuestion() {
  const std::string question = "Run End Of Year ? ";
  // For a group the question only warns. A Yes still runs the request, and endOfYear reports what
  // the core answers.
  if (frontend::groupIsCurrent()) {
    return question + frontend::currentCompany() +
           " is a consolidated group: the end of year rolls over one company at a time.";
  }
  // With nFinancialYear 2024 the text says "rolled over from 2024 into 2025", with entries dated
  // after 30/06/2024 moving to 2025.
  const std::string year = std::to_string(unit0().nFinancialYear);
  const std::string next = std::to_string(unit0().nFinancialYear + 1);
  std::string told = question + "Company " + frontend::currentCompany();
  told += " is rolled over from " + year + " into " + next + ": ";
  told += "its chart of accounts and the opening balances of its accounts go into ";
  told += "the data files of " + next + ", ";
  told += "its entries dated after 30/06/" + year + " move there, ";
  told += "the system parameters of " + next + " become those of " + year + ", ";
  told += "and " + year + " is committed with every change made since the last commit.";
  return told;
}

// The commit's question: what a commit writes.
std::string commitQuestion() {
  return "Are you sure you want to commit " + std::to_string(unit0().nFinancialYear) +
         "? Every change made since the last commit is written to the year's data files.";
}

}  // namespace

void Tmen1::create() {
  form_.create(kBounds, "", {}, kMen1);
  ui::Input& company = form_.input("company_no");
  // A placeholder only: FormCreate's ValidCompanyNo(1) replaces it with company 1, or leaves 0
  // when there is none.
  company.setValue("0");
  form_.upDown("company_spinner").onStep([this](int direction) {
    company_spinnerClick(direction);
  });

  ui::Tree& sidebar = form_.tree("sidebar");
  for (const Node& n : kSidebar) sidebar.add(n.caption, n.code, n.parent);
  // Both groups start expanded; buildMenu then decides whether they are shown at all.
  sidebar.expand(kGeneralLedgerNode);
  sidebar.expand(kAssetManagementNode);
  sidebar.setColor(kSidebarGrey);
  sidebar.setLineColor(ui::Color::white());
  sidebar.hideSelection();
  sidebar.onClick([this](int node) { sidebarClick(node); });

  form_.button("bCommit").onClick([this] { bCommitClick(); });
  // Closing the window goes through FormCloseQuery, and its false keeps the window open.
  window().onCloseQuery([this] { return FormCloseQuery(); });
  // FormCreate comes last because it fills the edit, label and tree built above.
  FormCreate();
}

void Tmen1::FormCreate() {
  window().setTitle(unit0().aFinancialYear);
  // Company 1 is the first selection; with no such row the edit shows 0 and the description is
  // blank.
  ValidCompanyNo(1);
  buildMenu();
  // Node 0, "System", starts selected.
  form_.tree("sidebar").select(0);
}

void Tmen1::showCompany() {
  // Reads the core's current record, so it is only called right after a successful find or step.
  core::CoreState& s = core::state();
  form_.input("company_no").setValue(std::to_string(s.A01_Parameter.value()));
  form_.label("company_desc").setLabel(s.A01_Description.view());
}

int64_t Tmen1::ValidCompanyNo(int64_t CompanyNo) {
  // Cleared first, so a failed lookup shows 0 and no description rather than the previous company.
  form_.input("company_no").setValue("0");
  form_.label("company_desc").setLabel("");
  const int64_t found = core::mq_findCompany(CompanyNo);
  if (found != 0) {
    // The record number is remembered so the up-down steps from this company even after other
    // reads have moved the core's current row.
    unit0().a01_system_recno = core::state().A01_Record_NO.value();
    showCompany();
  }
  return found;
}

void Tmen1::buildMenu() {
  ui::Tree& sidebar = form_.tree("sidebar");
  // Both groups are hidden first and shown again only by a matching password row, so each call
  // works out the sidebar afresh.
  sidebar.setShown(kGeneralLedgerNode, false);
  sidebar.setShown(kAssetManagementNode, false);
  // The password rows 1/1, 1/2 and 1/3 sort first: when they exist they are
  // records 1 to 3, and 1/2 and 1/3 switch their groups on.
  core::CoreState& s = core::state();
  // These reads leave the core on another row than the selected company; sidebarClick re-selects
  // the typed company before any command.
  for (int64_t record : {2, 3}) {
    if (!mq_Call(TableNo::parameters, RequestCode::read, record).ok()) continue;
    // Only module rows count. For example, record 2 with parameter 2 shows the General ledger
    // group.
    if (s.A01_ParameterNo.value() != core::kModuleRow) continue;
    if (s.A01_Parameter.value() == 2) sidebar.setShown(kGeneralLedgerNode, true);
    if (s.A01_Parameter.value() == 3) sidebar.setShown(kAssetManagementNode, true);
  }
}

void Tmen1::getStart() {
  Unit0& g = unit0();
  core::CoreState& s = core::state();
  // A company without accounts has no first account: the start leaves the
  // record number one past the chart, which names no account of it.
  g.b01_recNo = frontend::startChart() ? s.B01_Record_NO.value() : 0;
  // The journal's start position is taken as its record number after this start request.
  mq_Call(TableNo::journal, RequestCode::start, 1, 0, 0);
  g.b02_recNo = s.B02_Record_NO.value();
}

void Tmen1::company_spinnerClick(int direction) {
  // Re-reads the remembered record first, because buildMenu or a form may have left the core on
  // another row, and the step moves from the current row.
  mq_Call(TableNo::parameters, RequestCode::read, unit0().a01_system_recno);
  // Past either end the step fails, and the remembered record and the display stay as they were.
  if (!mq_Call(TableNo::parameters, RequestCode::step, direction).ok()) return;
  unit0().a01_system_recno = core::state().A01_Record_NO.value();
  showCompany();
  form_.input("company_no").focus();
}

void Tmen1::sidebarClick(int node) {
  const ui::Tree& sidebar = form_.tree("sidebar");
  const int code = sidebar.code(node);
  // Text that is not a whole number gets the conversion error, and no command runs.
  const std::optional<int64_t> typed =
      wholeNumber(form_.input("company_no").value(), "Company No.", kMainMessages);
  if (!typed) return;
  // The lookup runs for every node, but only codes above kSystem need a company. With no company 7
  // typed in, System still opens, while Chart Of Accounts, and even a group node, reports "Invalid
  // Company No". The edit is reset to 0 in either case.
  if (ValidCompanyNo(*typed) == 0 && code > command::kSystem) {
    inform("Invalid Company No", kMainMessages);
    return;
  }
  switch (code) {
    case command::kSystem:
      open(openers_.system, node, false);
      break;
    case command::kChartOfAccounts:
      open(openers_.chart, node, true);
      break;
    case command::kGeneralJournal:
      open(openers_.journal, node, true);
      break;
    case command::kAccountEnquiry:
      open(openers_.enquiry, node, true);
      break;
    case command::kReports:
      open(openers_.reports, node, true);
      break;
    case command::kEndOfYear:
      if (askYes(endOfYearQuestion(), kMainMessages)) endOfYear();
      break;
    default:
      // The groups, and the commands that have no work behind them.
      break;
  }
}

void Tmen1::open(const std::function<void()>& opener, int node, bool ledgerForm) {
  // A form that has not plugged in its opener leaves the command empty.
  if (!opener) {
    inform(form_.tree("sidebar").caption(node) + " is not available yet", kMainMessages);
    return;
  }
  // Only ledger forms need the chart and journal start positions, and these are set before the
  // form opens.
  if (ledgerForm) getStart();
  opener();
}

void Tmen1::endOfYear() {
  const core::Outcome run = mq_Call(TableNo::endOfYear, RequestCode::endOfYear);
  // After success, or once the core's own message has been shown, nothing more is said.
  if (run.ok() || showCoreMessage(run, kMainMessages)) return;
  switch (run.code) {
    case core::code::endOfYear::kRefused:
      // A refusal is worded by the current row: on a company row the CA account is missing; on any
      // other row it is a group.
      inform(core::state().A01_ParameterNo.value() == core::kCompanyRow
                 ? "Missing CA Account"
                 : "End Of Year is run for a Company, not a Consolidated Group",
             kMainMessages);
      break;
    case core::code::endOfYear::kAlreadyRolledOver:
      inform("End Of Year has already been run for this Company", kMainMessages);
      break;
    default:
      inform("End Of Year failed", kMainMessages);
      break;
  }
}

bool Tmen1::commit() {
  const core::Outcome done = frontend::commit();
  if (done.ok()) return true;
  // The core's message when it left one, otherwise a general failure text.
  if (!showCoreMessage(done, kMainMessages)) inform("Commit failed", kMainMessages);
  return false;
}

void Tmen1::bCommitClick() {
  if (askYes(commitQuestion(), kMainMessages)) commit();
}

bool Tmen1::FormCloseQuery() {
  switch (ask("Save Changes", kMainMessages)) {
    case ui::Answer::yes:
      // A commit that failed keeps the window open with every change.
      return commit();
    // No closes the window without committing.
    case ui::Answer::no:
      return true;
    // Cancel, or closing the dialog, keeps the window open with nothing written.
    default:
      return false;
  }
}

}  // namespace mq::desk
