// The minimal main window: a fixed year, its companies and groups stepped
// through the field addresses, the module buttons and Exit.
#include "desk/linux/menu1.h"

#include <string>

#include "core/contract.h"
#include "desk/linux/unit0.h"
#include "desk/messages.h"
#include "desk/unit0.h"
#include "frontend/session.h"

namespace mq::desk {

namespace {

// The rows in tab order: the company edit, the up-down, then the group box
// with SYSTEM, Asset Management, Exit and General Ledger. The group box's
// rows stand in its client area.
const ui::Place kForm1[] = {
    {"Label1", ui::Kind::label, "Company No.:", 10, 10, 71, 16},
    {"win1_company_no", ui::Kind::input, "", 84, 8, 24, 27},
    {"win1_company_spinner", ui::Kind::upDown, "", 108, 4, 17, 31},
    {"win1_company_desc", ui::Kind::label, "Company Description 1234567890", 132, 12, 172, 16},
    {"win1_title", ui::Kind::groupBox, "Year", 20, 52, 264, 176},
    {"win1_but1", ui::Kind::radioButton, "SYSTEM", 32, 10, 64, 21, "win1_title"},
    {"win1_but3", ui::Kind::radioButton, "Asset Management", 32, 76, 123, 21, "win1_title"},
    {"win1_exit", ui::Kind::button, "Exit", 92, 120, 75, 25, "win1_title"},
    {"win1_but2", ui::Kind::radioButton, "General Ledger", 32, 48, 103, 21, "win1_title"},
};

TForm1 form1;

// The core's current system-parameter row := `row` (0: before the rows).
void standAt(int64_t row) {
  mq_Call(TableNo::parameters, RequestCode::read, row);
}

}  // namespace

TForm1& win1() {
  return form1;
}

std::string yearNotThereMessage(int64_t year, const std::vector<std::string>& missing) {
  std::string files;
  for (size_t i = 0; i < missing.size(); ++i) {
    if (i > 0) files += i + 1 == missing.size() ? " and " : ", ";
    files += missing[i];
  }
  return "The financial year " + std::to_string(year) + " cannot be opened in " +
         frontend::workingFolder() + ": " + files + (missing.size() == 1 ? " is" : " are") +
         " missing (no file was created)";
}

int TForm1::create() {
  form_.create(kBounds, kCaption, {}, kForm1);
  form_.input("win1_company_no").setValue("99");
  ui::RadioButton& ledger = form_.radioButton("win1_but2");
  ledger.setValue(true);
  ledger.setColor(ui::Color::black());  // the window-frame colour
  form_.upDown("win1_company_spinner").onStep([this](int direction) {
    win1_company_spinnerClick(direction);
  });
  // The module buttons do nothing yet: a click only chooses one.
  form_.button("win1_exit").onClick([this] { win1_exitClick(); });
  return FormCreate();
}

int TForm1::FormCreate() {
  MQ_GetAddress();
  mq_Call(TableNo::date, RequestCode::today);
  if (int status = openFixedYear()) return status;
  // The calendar year of today's date, not the year opened.
  form_.groupBox("win1_title").setLabel(MQ_String_To_Text(coreItems().pSysDate, 4));
  return 0;
}

int TForm1::openFixedYear() {
  // A load would begin a year whose files are not there, creating them
  // empty: the year is fixed here, not one the user chose, so it opens
  // only when it is there.
  const std::vector<std::string> missing = core::missingYearFiles(kFixedYear);
  if (!missing.empty()) {
    inform(yearNotThereMessage(kFixedYear, missing), kFormMessages);
    return kExitLoadFailed;
  }
  if (int status = openFinancialYear(kFixedYear)) return status;
  // The core leaves a year just opened on its first row; the steps start
  // before it (a read of row 0 stands there, the record untouched), so that
  // the first step up reaches the first company or group row whatever the
  // first row is.
  standAt(0);
  return 0;
}

void TForm1::win1_company_spinnerClick(int direction) {
  const CoreItems& items = coreItems();
  const int64_t shown = static_cast<const Number*>(items.fields[field::kRecordNo - 1])->value();
  if (!mq_Call(TableNo::parameters, RequestCode::step, direction).ok()) {
    // Past either end there is no further company or group. The walk has
    // left the core beyond the rows, or on a module row that it passed
    // over: the core goes back to the row shown (or before the rows), and
    // the window keeps what it shows.
    standAt(shown);
    return;
  }
  form_.label("win1_company_desc")
      .setLabel(MQ_String_To_Text(items.fields[field::kDescription - 1], 30));
  form_.input("win1_company_no").setValue(numberText(items.fields[field::kParameter - 1]));
}

void TForm1::win1_exitClick() {
  // Nothing is committed: this window changes no data.
  window().close();
}

}  // namespace mq::desk
