// The system parameters form: the list of every row, the key rules, the
// three tabs by the kind of row, save and delete.
#include "desk/system1.h"

#include <string>

#include "core/contract.h"
#include "desk/forms.h"
#include "desk/messages.h"
#include "desk/unit0.h"
#include "frontend/fields.h"
#include "frontend/session.h"

namespace mq::desk {

namespace {

// The two key edits take at most two digits, so a typed parameter number or parameter is limited
// to 0 to 99 before GET_SYS checks its range.
constexpr ui::Edit kDigits2{.maxBytes = 2, .filter = ui::KeyFilter::digits};
// A member's edit, named as the save names it ("Company 7").
constexpr ui::Edit kMember(std::string_view name) {
  return {.maxBytes = 2, .filter = ui::KeyFilter::digits, .name = name};
}

// Every page names PageControl1 as its parent, and each detail edit names the page of the kind of
// row it belongs to. kDigits2 and kMember set each edit's byte limit and key filter.
const ui::Place kSys1[] = {
    {"key_parameterno", ui::Kind::input, "Parameter No", 110, 15, 30, 24, {}, kDigits2},
    {"key_parameter", ui::Kind::input, "Parameter", 235, 15, 30, 24, {}, kDigits2},
    {"description", ui::Kind::input, "Description", 110, 50, 250, 24, {}, {.maxBytes = 30}},
    {"PageControl1", ui::Kind::tabs, "", 10, 85, 595, 190},
    {"TabSheet1", ui::Kind::page, "Menu", 10, 110, 595, 165, "PageControl1"},
    {"password", ui::Kind::secretInput, "Password", 110, 125, 90, 24, "TabSheet1", {.maxBytes = 8}},
    {"TabSheet2", ui::Kind::page, "General Ledger", 10, 110, 595, 165, "PageControl1"},
    {"lastreference",
     ui::Kind::input,
     "Last Reference",
     110,
     125,
     100,
     24,
     "TabSheet2",
     {.maxBytes = 10}},
    {"gstaccount",
     ui::Kind::input,
     "GST Account",
     110,
     155,
     60,
     24,
     "TabSheet2",
     {.maxBytes = 5, .filter = ui::KeyFilter::digits}},
    {"startyear",
     ui::Kind::input,
     "Start Year",
     110,
     185,
     50,
     24,
     "TabSheet2",
     {.maxBytes = 4, .filter = ui::KeyFilter::digits}},
    {"unitprice",
     ui::Kind::input,
     "Unit Price",
     110,
     215,
     90,
     24,
     "TabSheet2",
     {.maxBytes = 9, .number = true}},
    {"TabSheet3", ui::Kind::page, "Companies", 10, 110, 595, 165, "PageControl1"},
    {"companies_label", ui::Kind::label, "Companies", 20, 125, 80, 24, "TabSheet3"},
    {"company01", ui::Kind::input, "1", 130, 125, 30, 24, "TabSheet3", kMember("Company 1")},
    {"company02", ui::Kind::input, "2", 200, 125, 30, 24, "TabSheet3", kMember("Company 2")},
    {"company03", ui::Kind::input, "3", 270, 125, 30, 24, "TabSheet3", kMember("Company 3")},
    {"company04", ui::Kind::input, "4", 340, 125, 30, 24, "TabSheet3", kMember("Company 4")},
    {"company05", ui::Kind::input, "5", 410, 125, 30, 24, "TabSheet3", kMember("Company 5")},
    {"company06", ui::Kind::input, "6", 480, 125, 30, 24, "TabSheet3", kMember("Company 6")},
    {"company07", ui::Kind::input, "7", 130, 160, 30, 24, "TabSheet3", kMember("Company 7")},
    {"company08", ui::Kind::input, "8", 200, 160, 30, 24, "TabSheet3", kMember("Company 8")},
    {"company09", ui::Kind::input, "9", 270, 160, 30, 24, "TabSheet3", kMember("Company 9")},
    {"company10", ui::Kind::input, "10", 340, 160, 30, 24, "TabSheet3", kMember("Company 10")},
    {"company11", ui::Kind::input, "11", 410, 160, 30, 24, "TabSheet3", kMember("Company 11")},
    {"company12", ui::Kind::input, "12", 480, 160, 30, 24, "TabSheet3", kMember("Company 12")},
    {"bSave", ui::Kind::button, "Save", 110, 285, 75, 25},
    {"bDelete", ui::Kind::button, "Delete", 195, 285, 75, 25},
    {"bCancel", ui::Kind::button, "Cancel", 280, 285, 75, 25},
    {"ListView", ui::Kind::reportList, "", 10, 320, 595, 280},
    kRecordPrompt,
};

// The pages by the kind of row they edit (A01_ParameterNo 1, 2, 3).
constexpr const char* kPages[] = {"TabSheet1", "TabSheet2", "TabSheet3"};

// Pads places below ten to match the layout's names: place 7 gives "company07" and place 10 gives
// "company10".
std::string memberEdit(int place) {
  return std::string(place < 10 ? "company0" : "company") + std::to_string(place);
}

void tell(std::string_view text) {
  inform(text, kFormMessages);
}

// The delete's question about the row in the core's record.
std::string rowDeleteQuestion() {
  const core::CoreState& s = core::state();
  // Names the row by its two keys and its description, for example "system parameter 2/5".
  return deleteQuestion("system parameter " + std::to_string(s.A01_ParameterNo.value()) + "/" +
                            std::to_string(s.A01_Parameter.value()),
                        s.A01_Description.view());
}

}  // namespace

// The form is not modal, unlike the print dialogs and the search.
void Tsys1::create() {
  form_.create(kBounds, "System Parameters", {}, kSys1);
  form_.secretInput("password").setMask('#');
  form_.reportList("ListView")
      .setColumns({{50, ui::Align::left, ""},
                   {90, ui::Align::right, "Parameter No"},
                   {70, ui::Align::right, "Parameter"},
                   {0, ui::Align::left, "Description"}});

  // Key mode and details mode switch between these two sets. PageControl1 is in the details set,
  // so all three pages go inactive together in key mode.
  modes_.keys = {&form_.widget("key_parameterno"), &form_.widget("key_parameter")};
  modes_.details = {&form_.widget("description"), &form_.widget("PageControl1")};
  wireRecords();
  // Shown again while it is up, the form only comes to the front.
  window().onShow([this] {
    if (!window().visible()) FormShow();
  });
  window().onClosed([this] { FormClose(); });
}

void Tsys1::open() {
  window().show();
}

void Tsys1::FormShow() {
  Key_Enable();
  SYS_LISTVIEW();
}

void Tsys1::FormClose() {
  // On each closing, ValidCompanyNo is called with 1 and the menu is rebuilt, so the menu picks up
  // the saves and deletes made here.
  men1().ValidCompanyNo(1);
  men1().buildMenu();
}

bool Tsys1::inKeyMode() {
  // Key mode is read from whether the parameter-number edit is active, which keyMode and
  // detailsMode switch.
  return form_.widget("key_parameterno").active();
}

bool Tsys1::enter() {
  // Returns false outside key mode, so the caller's own handling of the key goes on. Clearing
  // a01_recNo makes GET_SYS look the row up by the typed keys instead of rereading the last row
  // picked.
  if (!inKeyMode()) return false;
  unit0().a01_recNo = 0;
  if (GET_SYS()) Details_Enable();
  return true;
}

bool Tsys1::print() {
  // The parameter listing can be opened only from key mode.
  if (!inKeyMode()) return false;
  Sys2().window().showModal();
  return true;
}

void Tsys1::Key_Enable() {
  modes_.keyMode();
  // A password is on screen only while its row is being edited.
  form_.secretInput("password").setValue("");
}

void Tsys1::Details_Enable() {
  // Passes whether the row already exists, along with the description edit.
  modes_.detailsMode(!unit0().newRecord, &form_.widget("description"));
  // Only the page of the row's kind can be used, and it is in front.
  const int64_t kind = core::state().A01_ParameterNo.value();
  ui::Tabs& tabs = form_.tabs("PageControl1");
  for (int64_t n = 1; n <= 3; ++n) {
    ui::Group& page = form_.page(kPages[n - 1]);
    page.setActive(n == kind);
    if (n == kind) tabs.select(page);
  }
}

void Tsys1::SYS_LISTVIEW() {
  core::CoreState& s = core::state();
  Unit0& g = unit0();
  ui::ReportList& list = form_.reportList("ListView");
  list.clear();
  g.a01_recNo = 0;
  // readRows calls back once for each row with its record number. Record 1 also fills the key
  // edits and sets a01_recNo to 1, so the GET_SYS below rereads that record by number.
  const int64_t rows = frontend::readRows(TableNo::parameters, [&](int64_t n) {
    addRecordRow(list, n,
                 {whole(s.A01_ParameterNo.value(), 3), whole(s.A01_Parameter.value(), 3),
                  s.A01_Description.view()});
    if (n == 1) {
      form_.input("key_parameterno").setValue(std::to_string(s.A01_ParameterNo.value()));
      form_.input("key_parameter").setValue(std::to_string(s.A01_Parameter.value()));
      g.a01_recNo = 1;
    }
  });
  // With no rows, a01_recNo stays 0 and mq_Initial keeps its value, so only 1/1 can then be
  // entered.
  if (rows == 0) {
    tell("No System records exist as yet");
    return;
  }
  // Rows exist, so GET_SYS's rule that only record 1/1 may be entered no longer applies.
  g.mq_Initial = false;
  showFirstRow(list);
  // Record 1 in the disabled detail fields; the form stays in key mode,
  // where no password is shown.
  GET_SYS();
  form_.secretInput("password").setValue("");
}

// Both keys are converted before any rule applies, and any failed conversion ends with false. The
// rules then run in this order: empty system, a company without a General Ledger row, a picked
// row, the key ranges, and the lookup.
bool Tsys1::GET_SYS() {
  Unit0& g = unit0();
  core::CoreState& s = core::state();
  const std::optional<int64_t> X =
      wholeNumberOrZero(form_.input("key_parameterno").value(), "Parameter No", kFormMessages);
  if (!X) return false;
  const std::optional<int64_t> Y =
      wholeNumberOrZero(form_.input("key_parameter").value(), "Parameter", kFormMessages);
  if (!Y) return false;
  // While the system is empty, the first row must be 1/1; for example, 2/1 is refused.
  if (g.mq_Initial && (*X != 1 || *Y != 1)) {
    tell("blank System, please enter record 1/1");
    return false;
  }
  // mq_findParameters returns 0 when the row is missing, so a company row needs row 1/2 to exist.
  // This check also applies to rows picked from the list.
  if (*X == core::kCompanyRow && core::mq_findParameters(1, 2) == 0) {
    tell("No General Ledger defined, please enter record 1/2");
    return false;
  }
  // A picked row is reread by its record number, and the key edits are overwritten from it. The
  // range checks are skipped because the row already exists.
  if (g.a01_recNo != 0) {
    g.newRecord = false;
    mq_Call(TableNo::parameters, RequestCode::read, g.a01_recNo);
    form_.input("key_parameterno").setValue(std::to_string(s.A01_ParameterNo.value()));
    form_.input("key_parameter").setValue(std::to_string(s.A01_Parameter.value()));
    showRecord();
    return true;
  }
  // Only the three kinds of row that have pages are accepted; for example, 3/99 passes this check
  // and fails the next one.
  if (*X < 1 || *X > 3) {
    tell("ParameterNo must be 1,2 or 3");
    return false;
  }
  if (*Y < 1 || *Y > 98) {
    tell("Parameter must be between 1 and 98");
    return false;
  }
  // A record number of 0 from the lookup means no such row exists. The row is then new, the
  // details open on defaults and the save creates it.
  g.a01_recNo = core::mq_findParameters(*X, *Y);
  g.newRecord = g.a01_recNo == 0;
  if (g.newRecord) {
    init_parms(*X, *Y);
  } else {
    showRecord();
  }
  return true;
}

void Tsys1::showRecord() {
  core::CoreState& s = core::state();
  form_.input("description").setValue(s.A01_Description.trimmed());
  // Blank for a row whose password the core holds only in its stored form.
  form_.secretInput("password").setValue(s.A01_Password.trimmed());
  form_.input("lastreference").setValue(s.A01_LastReference.trimmed());
  form_.input("gstaccount").setValue(std::to_string(s.A01_GSTAccount.value()));
  form_.input("startyear").setValue(std::to_string(s.A01_StartYear.value()));
  // The unit price is shown from its text item, w_A01_UnitPrice, not from the number
  // A01_UnitPrice.
  form_.input("unitprice").setValue(s.w_A01_UnitPrice.view());
  // Each place needs its companyNN edit in kSys1, which has twelve.
  for (int place = 1; place <= core::kMemberPlaces; ++place) {
    form_.input(memberEdit(place)).setValue(std::to_string(core::memberPlace(place).value()));
  }
}

// a01_recNo is left at 0 by the lookup, which marks the row as new for the save.
void Tsys1::init_parms(int64_t X, int64_t Y) {
  // The kind of row picks the page that the details show.
  core::state().A01_ParameterNo.setValue(X);
  core::state().A01_Parameter.setValue(Y);
  for (const char* edit : {"description", "password", "lastreference"}) {
    form_.input(edit).setValue("");
  }
  form_.input("gstaccount").setValue("0");
  form_.input("startyear").setValue("0");
  // The unit price default is written as text, matching the text item that showRecord displays.
  form_.input("unitprice").setValue("0000.0000");
  for (int place = 1; place <= core::kMemberPlaces; ++place) {
    form_.input(memberEdit(place)).setValue("0");
  }
}

bool Tsys1::DETAILS_OKAY() {
  Unit0& g = unit0();
  core::CoreState& s = core::state();
  // The main window may have read other rows since this one was shown.
  if (g.a01_recNo != 0) {
    mq_Call(TableNo::parameters, RequestCode::read, g.a01_recNo);
  } else {
    core::freshParameterRow();
    s.w_A01_UnitPrice.assign("");
    const std::optional<int64_t> X =
        wholeNumberOrZero(form_.input("key_parameterno").value(), "Parameter No", kFormMessages);
    const std::optional<int64_t> Y =
        wholeNumberOrZero(form_.input("key_parameter").value(), "Parameter", kFormMessages);
    // No range check is done here, because GET_SYS checked these keys before the details were
    // enabled.
    if (!X || !Y) return false;
    s.A01_ParameterNo.setValue(*X);
    s.A01_Parameter.setValue(*Y);
  }
  const std::string description = form_.input("description").value();
  if (frontend::isBlank(description)) {
    tell(frontend::words::kEnterDescription);
    return false;
  }
  frontend::putText(s.A01_Description, description);
  switch (s.A01_ParameterNo.value()) {
    case core::kModuleRow:
      if (!ValidParm1()) return false;
      break;
    case core::kCompanyRow:
      if (!ValidParm2()) return false;
      break;
    case core::kGroupRow:
      if (!ValidParm3()) return false;
      break;
    // A kind not listed here is saved with only its description taken from the form.
    default:
      break;
  }
  // A company is the first member of itself.
  if (g.a01_recNo == 0 && s.A01_ParameterNo.value() == core::kCompanyRow) {
    // Only a new row gets this; for example, a new row 2/7 gets Company01 = 7.
    s.A01_Company01.setValue(s.A01_Parameter.value());
  }
  // Record number 0 asks the core to create the row; any other number saves over that record.
  const core::Outcome saved = mq_Call(TableNo::parameters, RequestCode::save, g.a01_recNo);
  if (!saved.ok()) {
    // Maps the core's refusal codes for a save to the texts shown at the form's place.
    static constexpr frontend::CodeText kSaveCodes[] = {
        {core::code::parameters::kCompanyHasAccounts,
         "Cannot Delete - Company has active accounts"},
        {core::code::parameters::kCompanyInGroup,
         "Invalid - Company belongs to a Consolidated Group"},
        frontend::words::kInvalidGSTAccount,
        {core::code::parameters::kGroupMemberMissing, "Invalid Company No"},
        frontend::words::kGroupNumberTaken,
    };
    tellOutcome(saved, kSaveCodes, kFormMessages);
    return false;
  }
  // Any successful save ends the empty-system state. The list is rebuilt, which also resets
  // a01_recNo.
  g.mq_Initial = false;
  SYS_LISTVIEW();
  return true;
}

bool Tsys1::ValidParm1() {
  const std::string password = form_.secretInput("password").value();
  // A blank password is refused, so a module row can only be saved with one typed in again, even
  // when showRecord left the edit blank.
  if (frontend::isBlank(password)) {
    tell("Please enter password");
    return false;
  }
  // The core keeps only the stored form of it from the next commit on.
  frontend::putText(core::state().A01_Password, password);
  return true;
}

// Checks run in the order the fields sit on the page, and the first failure stops the save. Fields
// already written stay in the core's record, but nothing is saved.
bool Tsys1::ValidParm2() {
  core::CoreState& s = core::state();
  const std::string reference = form_.input("lastreference").value();
  if (frontend::isBlank(reference)) {
    tell("Please enter last reference");
    return false;
  }
  frontend::putText(s.A01_LastReference, reference);
  const std::string gst = form_.input("gstaccount").value();
  // A blank GST account leaves the field as it was.
  if (!frontend::isBlank(gst) && !takeNumber(s.A01_GSTAccount, gst, "GST Account", kFormMessages)) {
    return false;
  }
  const std::string startYear = form_.input("startyear").value();
  if (!frontend::isBlank(startYear) &&
      !takeNumber(s.A01_StartYear, startYear, "Start Year", kFormMessages)) {
    return false;
  }
  // A start year that is blank, or typed as 0, is refused. A failed conversion has already
  // returned false above.
  if (frontend::isBlank(startYear) || s.A01_StartYear.value() == 0) {
    tell("Please enter Start Year");
    return false;
  }
  const std::string price = form_.input("unitprice").value();
  // A blank price leaves both the text item and the number as they were. For a new row, that means
  // the empty text.
  return frontend::isBlank(price) ||
         takeAmount(s.w_A01_UnitPrice, s.A01_UnitPrice, price, "Unit Price", kFormMessages);
}

bool Tsys1::ValidParm3() {
  // The core refuses members without a company row (33) and a group
  // numbered as a company (34).
  for (int place = 1; place <= core::kMemberPlaces; ++place) {
    // Goes through places 1 to kMemberPlaces in order. A failure names its place, for example
    // "Company 7", and the places before it stay written in the core.
    const std::string member = form_.input(memberEdit(place)).value();
    Number& field = core::memberPlace(place);
    if (frontend::isBlank(member)) {
      field.setValue(0);
    } else if (!takeNumber(field, member, "Company " + std::to_string(place), kFormMessages)) {
      return false;
    }
  }
  return true;
}

void Tsys1::bSaveClick() {
  // Only a successful save returns to key mode. A refused save leaves the details open for
  // correction.
  if (DETAILS_OKAY()) Key_Enable();
}

void Tsys1::bDeleteClick() {
  Unit0& g = unit0();
  core::CoreState& s = core::state();
  // Only a row that exists can be deleted.
  if (g.newRecord || g.a01_recNo == 0) return;
  // The delete takes the row as it is stored, whatever the main window
  // read meanwhile, and the question names it so.
  mq_Call(TableNo::parameters, RequestCode::read, g.a01_recNo);
  if (!askYes(rowDeleteQuestion(), kFormMessages)) return;
  // Deleting module row 1/1 puts the form back in its empty-system state. SYS_LISTVIEW clears that
  // state again if any rows remain.
  if (s.A01_ParameterNo.value() == core::kModuleRow && s.A01_Parameter.value() == 1) {
    g.mq_Initial = true;
  }
  const core::Outcome deleted = mq_Call(TableNo::parameters, RequestCode::remove, g.a01_recNo);
  // A successful delete rebuilds the list and returns to key mode. A refusal leaves the form as it
  // was, with the core's message shown.
  if (deleted.ok()) {
    SYS_LISTVIEW();
    Key_Enable();
    return;
  }
  static constexpr frontend::CodeText kDeleteCodes[] = {
      frontend::words::kCompanyHasAccounts,
      {core::code::parameters::kCompanyInGroup,
       "Company belongs to consolidated group so it cannot be deleted"},
  };
  tellOutcome(deleted, kDeleteCodes, kFormMessages);
}

void Tsys1::ListViewClick(int line) {
  const std::optional<int64_t> recNo = recordOfRow(form_.reportList("ListView"), line);
  if (!recNo) return;
  // Setting the record number makes GET_SYS reread the picked row by number, whatever the key
  // edits hold.
  unit0().a01_recNo = *recNo;
  if (GET_SYS()) Details_Enable();
}

}  // namespace mq::desk
