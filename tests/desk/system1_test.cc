// The system parameters form and its print dialog as a user drives them:
// keys typed and F5 or F3 pressed, rows clicked, the tabs' edits filled,
// Save, Delete and Cancel clicked, the main window used beside the form;
// every message read back through the message seam.
// GoogleTest before the toolkit, whose X headers define None.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <string>
#include <vector>

#include "core/contract.h"
#include "desk/forms.h"
#include "desk/unit0.h"
#include "tests/desk/desk_window_util.h"
#include "tests/support/typing_cases.h"
#include "tests/window/window_kit.h"

namespace mq::desk {
namespace {

using namespace windowkit;
using coretest::pad;
using desktest::fl;

// Each test opens its own year through openWith; beforeOpen writes the stored parameters_ to
// A01_2025.CSV, and openWith sets parameters_ before calling openYear.
class SystemParameters : public desktest::FormSteps {
 protected:
  void SetUp() override {}
  // The year with this system-parameter file (the fixture's when empty),
  // and the form opened from the main window's "System".
  void openWith(const std::string& parameters = desktest::fixtureFile("A01_2025.CSV")) {
    parameters_ = parameters;
    // The form is hidden first if it is already up, because clicking the sidebar while the form is
    // up keeps what is being edited rather than loading again.
    if (Sys1().window().built()) Sys1().window().hide();
    openYear();
    // Sidebar entry 0 opens this form.
    desktest::clickSidebar(0);
  }
  void beforeOpen() override { coretest::writeFile("A01_2025.CSV", parameters_); }

  ui::Form& form() override { return Sys1().form(); }
  // Retypes both key edits; F5 afterwards takes the key.
  void keyIn(const char* parameterNo, const char* parameter) {
    retype(edit("key_parameterno"), parameterNo);
    retype(edit("key_parameter"), parameter);
  }
  // Four columns per row, e.g. "003|  2|  1|" followed by "North Pty Ltd" padded to 30.
  std::vector<std::string> rows() { return shownRows(4); }
  // Which page is in front, and which pages can be used.
  std::string pages() {
    // Builds, for the three pages in order, each label with " (off)" when inactive and brackets
    // when in front, each followed by ";", e.g. "Menu (off);[General Ledger];Companies (off);".
    ui::Tabs& tabs = form().tabs("PageControl1");
    std::string shown;
    for (const char* page : {"TabSheet1", "TabSheet2", "TabSheet3"}) {
      ui::Group& g = form().page(page);
      shown += std::string(tabs.selected() == &g ? "[" : "") + g.label() +
               (g.active() ? "" : " (off)") + (tabs.selected() == &g ? "]" : "") + ";";
    }
    return shown;
  }
  bool inKeyMode() {
    // Key mode means the key edits and the list can be used, while the details and the Save,
    // Delete and Cancel buttons cannot.
    return usableNow("key_parameterno") && usableNow("key_parameter") &&
           !usableNow("description") && !usableNow("bSave") && !usableNow("bDelete") &&
           !usableNow("bCancel") && usableNow("ListView");
  }
  // The core's A01 table as rows, compared before and after to prove that a refused save or delete
  // changed nothing.
  std::vector<std::string> table() { return desktest::tableRows(core::state().A01_Table); }

  std::string parameters_;
};

TEST_F(SystemParameters, OpensBesideTheMainWindowWithEveryRowAndTheFirstInKeyMode) {
  openWith();
  EXPECT_TRUE(win()->shown());
  EXPECT_EQ(Sys1().window().screenBounds(), (ui::Bounds{100, 100, 615, 640}));
  EXPECT_EQ(Sys1().window().title(), "System Parameters");
  EXPECT_EQ(rows(), (std::vector<std::string>{
                        "001|  1|  1|" + pad("System", 30),
                        "002|  1|  2|" + pad("General Ledger", 30),
                        "003|  2|  1|" + pad("North Pty Ltd", 30),
                        "004|  2|  2|" + pad("South Pty Ltd", 30),
                        "005|  2|  3|" + pad("West Pty Ltd", 30),
                        "006|  3|  5|" + pad("North and South", 30),
                    }));
  EXPECT_EQ(edit("key_parameterno").value(), "1");
  EXPECT_EQ(edit("key_parameter").value(), "1");
  EXPECT_EQ(unit0().a01_recNo, 1);
  EXPECT_TRUE(inKeyMode());
  // Record 1 in the disabled details; no password outside details mode.
  EXPECT_EQ(edit("description").value(), "System");
  EXPECT_EQ(edit("password").value(), "");
  EXPECT_TRUE(messages.asked().empty());
  screenshot("system_parameters");

  // The main window goes on working beside it.
  Fl_Widget* upDown = fl(men1().form().upDown("company_spinner"));
  clickAt(static_cast<Fl_Window*>(men1().window().native()), upDown->x() + upDown->w() / 2,
          upDown->y() + 3);
  EXPECT_EQ(men1().form().input("company_no").value(), "2");
  EXPECT_TRUE(win()->shown());
}

TEST_F(SystemParameters, KeysAreTakenOnlyInTheirOrderAndRanges) {
  struct Case {
    // Chooses the file: "empty" writes nothing, "no 1/2" writes parametersWithModules({1}), and
    // "fixture" writes the fixture file.
    const char* year;  // the system-parameter rows
    const char* parameterNo;
    const char* parameter;
    std::vector<std::string> told;
    const char* pages;  // the new or existing row's pages, "" when refused
  } cases[] = {
      {"empty", "2", "1", {"blank System, please enter record 1/1"}, ""},
      {"empty", "1", "1", {}, "[Menu];General Ledger (off);Companies (off);"},
      {"no 1/2", "2", "5", {"No General Ledger defined, please enter record 1/2"}, ""},
      {"fixture", "4", "1", {"ParameterNo must be 1,2 or 3"}, ""},
      {"fixture", "2", "99", {"Parameter must be between 1 and 98"}, ""},
      {"fixture", "2", "0", {"Parameter must be between 1 and 98"}, ""},
      {"fixture", "2", "7", {}, "Menu (off);[General Ledger];Companies (off);"},
      {"fixture", "3", "6", {}, "Menu (off);General Ledger (off);[Companies];"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.year) + " " + c.parameterNo + "/" + c.parameter);
    const std::string year = c.year;
    // The messages from the previous case are forgotten before each open, so that only this case's
    // messages are checked.
    messages.forget();
    openWith(year == "empty"    ? ""
             : year == "no 1/2" ? desktest::parametersWithModules({1})
                                : desktest::fixtureFile("A01_2025.CSV"));
    // An empty file is told about when the form opens and lists no rows.
    if (year == "empty") {
      expectTold({"No System records exist as yet"});
      EXPECT_TRUE(rows().empty());
    }
    messages.forget();
    keyIn(c.parameterNo, c.parameter);
    // F5 takes the typed key.
    press(5);
    std::vector<std::string> told = messages.texts();
    EXPECT_EQ(told, c.told);
    // An empty pages string marks a refused key: the form stays in key mode and the case ends.
    if (*c.pages == '\0') {
      EXPECT_TRUE(inKeyMode());
      continue;
    }
    // A new row: its details to fill, its own page, no Delete.
    EXPECT_TRUE(unit0().newRecord);
    EXPECT_EQ(unit0().a01_recNo, 0);
    EXPECT_EQ(pages(), c.pages);
    EXPECT_TRUE(usableNow("description"));
    EXPECT_TRUE(form().widget("description").hasFocus());
    EXPECT_FALSE(usableNow("key_parameterno"));
    EXPECT_FALSE(usableNow("ListView"));
    EXPECT_TRUE(usableNow("bSave"));
    EXPECT_FALSE(usableNow("bDelete"));
    EXPECT_EQ(edit("unitprice").value(), "0000.0000");
    EXPECT_EQ(edit("startyear").value(), "0");
    EXPECT_EQ(edit("company12").value(), "0");
  }
}

// The page follows the row's ParameterNo: row 1 (1/1) shows Menu, row 3 (2/1) shows General
// Ledger, and row 6 (3/5) shows Companies.
TEST_F(SystemParameters, ARowClickedShowsItsFieldsOnThePageOfItsKind) {
  openWith();
  struct Case {
    int line;
    const char* pages;
    std::vector<std::pair<const char*, std::string>> shown;
  } cases[] = {
      {1, "[Menu];General Ledger (off);Companies (off);", {{"description", "System"}}},
      {3,
       "Menu (off);[General Ledger];Companies (off);",
       {{"description", "North Pty Ltd"},
        {"lastreference", "JNL-0009"},
        {"gstaccount", "20500"},
        {"startyear", "2019"},
        {"unitprice", "0000.0000"},
        {"company01", "1"}}},
      {6,
       "Menu (off);General Ledger (off);[Companies];",
       {{"description", "North and South"},
        {"company01", "1"},
        {"company02", "2"},
        {"company03", "0"},
        {"company12", "0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    clickRow(c.line);
    EXPECT_EQ(unit0().a01_recNo, c.line);
    EXPECT_FALSE(unit0().newRecord);
    EXPECT_EQ(pages(), c.pages);
    for (const auto& [name, text] : c.shown) EXPECT_EQ(edit(name).value(), text) << name;
    EXPECT_TRUE(usableNow("bDelete"));
    screenshot("system_parameters_row_" + std::to_string(c.line));
    // Cancel returns to key mode before the next row is clicked.
    click("bCancel");
    EXPECT_TRUE(inKeyMode());
  }
  EXPECT_TRUE(messages.asked().empty());
}

TEST_F(SystemParameters, ANewCompanyRowIsItsOwnFirstMemberAndTakesNothingOfTheRowShownBefore) {
  openWith();
  // The group row loads members 1 and 2, which the new row must not inherit.
  clickRow(6);  // the group, with members 1 and 2
  click("bCancel");
  keyIn("2", "7");
  press(5);
  retype(edit("description"), "East Pty Ltd");
  retype(edit("lastreference"), "E-1");
  retype(edit("startyear"), "2024");
  retype(edit("unitprice"), "12.5");
  click("bSave");
  EXPECT_TRUE(messages.asked().empty()) << ::testing::PrintToString(messages.texts());
  EXPECT_TRUE(inKeyMode());
  EXPECT_EQ(rows()[5], "006|  2|  7|" + pad("East Pty Ltd", 30));

  core::CoreState& s = core::state();
  ASSERT_NE(core::mq_findParameters(2, 7), 0);
  EXPECT_EQ(s.A01_Description.view(), pad("East Pty Ltd", 30));
  EXPECT_EQ(s.A01_LastReference.view(), pad("E-1", 10));
  EXPECT_EQ(s.A01_StartYear.value(), 2024);
  // The unit price is stored with four decimal places: 12.5 × 10000 = 125000.
  EXPECT_EQ(s.A01_UnitPrice.value(), 125000);
  EXPECT_EQ(s.A01_GSTAccount.value(), 0);
  EXPECT_EQ(s.A01_Password.view(), pad("", 8));
  // A new company row lists itself, 7 from its key 2/7, as its first member, and every other
  // member place is 0.
  EXPECT_EQ(s.A01_Company01.value(), 7);
  for (int place = 2; place <= core::kMemberPlaces; ++place) {
    EXPECT_EQ(core::memberPlace(place).value(), 0) << place;
  }
}

TEST_F(SystemParameters, ASaveThatFailsItsChecksSaysWhyAndChangesNothing) {
  struct Case {
    const char* key;  // a row clicked ("3"), or a new key typed ("3/3")
    desktest::Typed typed;
    const char* told;
  } cases[] = {
      {"3", {{"description", ""}}, "Please enter a description"},
      {"3", {{"description", "   "}}, "Please enter a description"},
      {"3", {{"lastreference", ""}}, "Please enter last reference"},
      {"3", {{"startyear", "0"}}, "Please enter Start Year"},
      {"3", {{"startyear", ""}}, "Please enter Start Year"},
      {"3", {{"unitprice", "12345"}}, "Unit Price takes at most 4 digits before the point"},
      {"3", {{"unitprice", "1.23456"}}, "Unit Price takes at most 4 digits after the point"},
      {"3", {{"unitprice", "1a"}}, "Unit Price is not a number"},
      {"3", {{"gstaccount", "45000"}}, "Invalid GST Account"},
      {"1", {{"password", ""}}, "Please enter password"},
      {"6", {{"company03", "9"}}, "Invalid Company No"},
      {"6", {{"company01", ""}, {"company02", "0"}}, "Invalid Company No"},
      {"3/3",
       {{"description", "Third"}, {"company01", "1"}},
       "Consolidated Group No must be different to Company No"},
  };
  openWith();
  const std::vector<std::string> before = table();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.told);
    const std::string key = c.key;
    // A one-character key is a row number ('3' - '0' = 3); "3/3" is split into "3" and "3", then
    // F5 is pressed.
    if (key.size() == 1) {
      clickRow(key[0] - '0');
    } else {
      keyIn(key.substr(0, 1).c_str(), key.substr(2).c_str());
      press(5);
    }
    // Types the case's fields, clicks Save and expects the one message told.
    expectSaveRefused(c.typed, c.told);
    EXPECT_EQ(table(), before);
    click("bCancel");
  }
}

// A number field takes no minus sign and nothing past its width: a minus
// typed or pasted is refused with a message naming the field, a key past
// the width rings the bell, a paste past it is refused whole.
TEST_F(SystemParameters, ANumberFieldTakesNoMinusAndNothingPastItsWidth) {
  // Each case is typed (second) or pasted (third) into the field after it is cleared; the fourth
  // is what the field then holds, and the last two are what is told and what rings the bell, e.g.
  // pasting six characters into the 5-wide GST Account is refused whole and leaves "".
  const testsupport::TypingCase cases[] = {
      {"unitprice", "-1", nullptr, "1", "Unit Price cannot be negative", nullptr},
      {"startyear", "-2018", nullptr, "2018", "Start Year cannot be negative", nullptr},
      {"startyear", "12345", nullptr, "1234", nullptr, "Start Year takes at most 4 characters"},
      {"gstaccount", nullptr, "215001", "", "GST Account takes at most 5 characters", nullptr},
      {"gstaccount", nullptr, "21500", "21500", nullptr, nullptr},
  };
  openWith();
  const std::vector<std::string> before = table();
  clickRow(3);
  for (const testsupport::TypingCase& c : cases) {
    SCOPED_TRACE(c.name());
    type(c.field, "");
    ASSERT_TRUE(testsupport::enter(win(), c));
    EXPECT_EQ(edit(c.field).value(), c.holds);
    EXPECT_EQ(messages.bells(), c.rangAll());
    expectTold(c.toldAll());
  }
  // The members of a group, the same.
  click("bCancel");
  clickRow(6);
  type("company03", "");
  // The minus is refused with a message naming the member place, and the 3 typed after it is kept.
  typeKeys(win(), "-3");
  EXPECT_EQ(edit("company03").value(), "3");
  expectTold({"Company 3 cannot be negative"});
  click("bCancel");
  // None of the typing reached the table, because every change ended with Cancel.
  EXPECT_EQ(table(), before);
}

TEST_F(SystemParameters, DeleteAsksFirstAndSaysWhyTheCoreRefuses) {
  // A company without accounts that a group lists: company 4 in group 6;
  // and a group whose member has no company row, which its delete refuses.
  std::string parameters = desktest::parametersWithCompany(4, "Spare Pty Ltd");
  parameters += coretest::parameterLine(3, 6, "Spare group", "", {4});
  parameters += coretest::parameterLine(3, 8, "Broken group", "", {9});
  openWith(parameters);
  // The question names the row as it is stored.
  const std::string kNorth =
      "Are you sure you want to delete system parameter 2/1 (North Pty Ltd)?";
  struct Case {
    int line;
    std::vector<ui::Answer> answers;
    std::vector<std::string> told;
    bool deleted;
  } cases[] = {
      {3, {ui::Answer::no}, {kNorth}, false},
      {3, {ui::Answer::cancel}, {kNorth}, false},
      {3,
       {ui::Answer::yes},
       {kNorth, "Accounts exist for this Company so it cannot be deleted"},
       false},
      {6,
       {ui::Answer::yes},
       {"Are you sure you want to delete system parameter 2/4 (Spare Pty Ltd)?",
        "Company belongs to consolidated group so it cannot be deleted"},
       false},
      // Refused by the core without a text of the form: nothing more is said.
      {9,
       {ui::Answer::yes},
       {"Are you sure you want to delete system parameter 3/8 (Broken group)?"},
       false},
      {8,
       {ui::Answer::yes},
       {"Are you sure you want to delete system parameter 3/6 (Spare group)?"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::vector<std::string> before = table();
    clickRow(c.line);
    const std::string row = rows()[static_cast<size_t>(c.line - 1)];
    // Answers are queued before the delete is clicked, so the question is answered from the queue
    // in order.
    for (ui::Answer a : c.answers) messages.answer(a);
    expectDeleteAsked(c.told);
    if (c.deleted) {
      EXPECT_EQ(table().size(), before.size() - 1);
      EXPECT_TRUE(inKeyMode());
      // Compares each row from its fourth character, skipping the three-digit line number that
      // shifts after a delete.
      for (const std::string& r : rows()) EXPECT_NE(r.substr(3), row.substr(3));
    } else {
      EXPECT_EQ(table(), before);
      // A refused delete leaves the details open, so Save stays usable and Cancel returns to key
      // mode.
      EXPECT_TRUE(usableNow("bSave"));
      click("bCancel");
    }
  }
}

TEST_F(SystemParameters, DeletingTheGeneralLedgersRowHidesItsCommandsWhenTheFormCloses) {
  openWith();
  // Row 2 is key 1/2, the General Ledger row.
  clickRow(2);
  messages.answer(ui::Answer::yes);
  click("bDelete");
  EXPECT_EQ(rows().size(), 5u);
  // Sidebar entry 1 stays shown while the form is up and is hidden only when the form closes.
  EXPECT_TRUE(men1().form().tree("sidebar").shown(1));
  // Another company chosen meanwhile: closing chooses company 1 again.
  men1().ValidCompanyNo(3);
  closeWindow(win());
  EXPECT_FALSE(win()->shown());
  EXPECT_FALSE(men1().form().tree("sidebar").shown(1));
  EXPECT_EQ(men1().form().input("company_no").value(), "1");
  EXPECT_EQ(unit0().a01_system_recno, 2);
}

TEST_F(SystemParameters, DeletingEveryRowLeavesOnlyTheKeyOneOne) {
  openWith(coretest::parameterLine(1, 1, "System"));
  clickRow(1);
  messages.answer(ui::Answer::yes);
  click("bDelete");
  // Deleting the only row asks first and then tells that no rows remain.
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{
                                  "Are you sure you want to delete system parameter 1/1 (System)?",
                                  "No System records exist as yet"}));
  messages.forget();
  EXPECT_TRUE(rows().empty());
  keyIn("2", "1");
  press(5);
  // With no rows, only 1/1 is taken as a new key; 2/1 is refused.
  expectTold({"blank System, please enter record 1/1"});
  keyIn("1", "1");
  press(5);
  EXPECT_TRUE(messages.asked().empty());
  EXPECT_TRUE(unit0().newRecord);
}

TEST_F(SystemParameters, ARowBeingEditedIsSavedWithItsOwnKeyWhateverTheMainWindowReadMeanwhile) {
  openWith();
  // Row 4 is key 2/2; the edits change its description and last reference.
  clickRow(4);  // South, company 2
  retype(edit("description"), "South Holdings");
  retype(edit("lastreference"), "S-1");
  // The main window steps to the group: the core's current row is another.
  Fl_Widget* upDown = fl(men1().form().upDown("company_spinner"));
  // Three steps of the spinner move the core's current A01 row to the group row, away from the row
  // being edited.
  for (int i = 0; i < 3; ++i) {
    clickAt(static_cast<Fl_Window*>(men1().window().native()), upDown->x() + upDown->w() / 2,
            upDown->y() + 3);
  }
  ASSERT_EQ(core::state().A01_ParameterNo.value(), core::kGroupRow);
  const std::vector<std::string> before = table();
  click("bSave");
  EXPECT_TRUE(messages.asked().empty()) << ::testing::PrintToString(messages.texts());
  const std::vector<std::string> after = table();
  ASSERT_EQ(after.size(), before.size());
  for (size_t row = 0; row < after.size(); ++row) {
    if (row == 3) continue;
    EXPECT_EQ(after[row], before[row]) << row;
  }
  ASSERT_EQ(core::mq_findParameters(2, 2), 4);
  core::CoreState& s = core::state();
  EXPECT_EQ(s.A01_Description.view(), pad("South Holdings", 30));
  // The start year and members come from row 2/2 as it was loaded, not from the group row the core
  // read meanwhile.
  EXPECT_EQ(s.A01_StartYear.value(), 2021);
  EXPECT_EQ(s.A01_Company01.value(), 2);
  EXPECT_EQ(s.A01_Company02.value(), 0);
}

// The pixels of a widget as the screen shows it, red, green and blue.
std::vector<unsigned char> pixelsOf(Fl_Widget* w) {
  // Settles drawing first, then reads the widget's rectangle from its own window as three bytes
  // per pixel; the buffer returned is freed with delete[] once it has been copied.
  settle();
  w->window()->make_current();
  unsigned char* read = fl_read_image(nullptr, w->x(), w->y(), w->w(), w->h());
  std::vector<unsigned char> pixels(read, read + 3 * w->w() * w->h());
  delete[] read;
  return pixels;
}

// The password edit shows a "#" for each character typed: it looks as a
// plain edit of its size holding one "#" a character looks.
TEST_F(SystemParameters, ThePasswordShowsAHashForEachCharacter) {
  openWith();
  keyIn("1", "3");
  press(5);
  // The new key 1/3 is taken with F5 first, so the password edit is usable.
  retype(edit("password"), "s3cret");
  screenshot("system_password_typing");
  // Left: no insertion point is drawn.
  pressKey(win(), FL_Tab);
  auto* password = static_cast<Fl_Input*>(fl(edit("password")));
  ASSERT_FALSE(password->contains(Fl::focus()));
  screenshot("system_password");

  Fl_Group* building = Fl_Group::current();
  // New widgets join the current group, so it is cleared while the plain window is built and
  // restored afterwards, keeping the plain window out of the form being built.
  Fl_Group::current(nullptr);
  Fl_Window plain(800, 600, password->w() + 20, password->h() + 20);
  Fl_Input hashes(10, 10, password->w(), password->h());
  plain.end();
  Fl_Group::current(building);
  // Copies the box, colours and font, so only the text could make the pixels differ.
  hashes.box(password->box());
  hashes.color(password->color());
  hashes.textfont(password->textfont());
  hashes.textsize(password->textsize());
  hashes.textcolor(password->textcolor());
  // One "#" for each of the six characters of "s3cret".
  hashes.value("######");
  plain.show();
  EXPECT_EQ(pixelsOf(password), pixelsOf(&hashes));
  plain.hide();
  click("bCancel");
}

TEST_F(SystemParameters, APasswordIsMaskedAndLeavesTheEditAndNeverShows) {
  openWith();
  // Messages are echoed to stderr and captured, so the test can check that no echoed error carries
  // the password.
  ui::echoMessages(true);
  ::testing::internal::CaptureStderr();
  keyIn("1", "3");
  press(5);
  retype(edit("description"), "Asset Management");
  retype(edit("password"), "s3cret");
  click("bSave");
  clickRow(3);  // 1/3, saved since the load: its password still in clear in the core
  EXPECT_EQ(edit("password").value(), "s3cret");
  click("bCancel");
  // After Cancel the password edit is blank again.
  EXPECT_EQ(edit("password").value(), "");
  clickRow(3);
  retype(edit("password"), "");
  // The blank password is refused, so the captured errors contain this message.
  click("bSave");  // "Please enter password"
  click("bCancel");
  const std::string errors = ::testing::internal::GetCapturedStderr();
  ui::echoMessages(false);
  EXPECT_NE(errors.find("Please enter password"), std::string::npos);
  EXPECT_EQ(errors.find("s3cret"), std::string::npos);
  for (const std::string& text : messages.texts())
    EXPECT_EQ(text.find("s3cret"), std::string::npos);
  // Sidebar entry 8 appears only after the form closes.
  EXPECT_FALSE(men1().form().tree("sidebar").shown(8));
  closeWindow(win());
  // The asset-management commands come with the new row 1/3.
  EXPECT_TRUE(men1().form().tree("sidebar").shown(8));
}

TEST_F(SystemParameters, ShownAgainWhileUpItKeepsWhatIsBeingEdited) {
  openWith();
  clickRow(3);
  retype(edit("description"), "North Holdings");
  // Clicking the sidebar again while the form is up keeps the edit and details mode.
  desktest::clickSidebar(0);
  EXPECT_TRUE(usableNow("bSave"));
  EXPECT_EQ(edit("description").value(), "North Holdings");
}

TEST_F(SystemParameters, ThePrintDialogChecksItsRangesThenShowsTheListing) {
  openWith();
  TSys2& dialog = Sys2();
  // Retypes the four range edits in the order start and end parameter number, then start and end
  // parameter.
  auto range = [&](const char* a, const char* b, const char* c, const char* d) {
    retype(dialog.form().input("start_parameterno"), a);
    retype(dialog.form().input("end_parameterno"), b);
    retype(dialog.form().input("start_parameter"), c);
    retype(dialog.form().input("end_parameter"), d);
  };
  std::string shown;
  onModal([&](Fl_Window* print) {
    EXPECT_EQ(print, dialog.window().native());
    EXPECT_EQ(dialog.window().screenBounds(), (ui::Bounds{150, 150, 400, 80}));
    EXPECT_EQ(dialog.window().title(), "Print System Parameters");
    for (const char* edit :
         {"start_parameterno", "end_parameterno", "start_parameter", "end_parameter"}) {
      // The defaults are 1 to 3 for the parameter number and 1 to 99 for the parameter.
      EXPECT_EQ(dialog.form().input(edit).value(), std::string(edit) == "end_parameterno" ? "3"
                                                   : std::string(edit) == "end_parameter" ? "99"
                                                                                          : "1");
    }
    screenshot("print_system_parameters");
    const struct {
      const char* a;
      const char* b;
      const char* c;
      const char* d;
      const char* told;
    } refused[] = {
        {"3", "1", "1", "99", "End Parameter No cannot be less then Start Parameter No"},
        {"1", "3", "50", "49", "End Parameter cannot be less then Start Parameter"},
        {"", "3", "1", "99", "Start Parameter No is empty: please enter a whole number"},
        {"1", "3", "1", "", "End Parameter is empty: please enter a whole number"},
    };
    // Each refused range is told, and the dialog stays up.
    for (const auto& r : refused) {
      range(r.a, r.b, r.c, r.d);
      windowkit::click(fl(dialog.form().button("bPrint")));
      expectTold({r.told});
      EXPECT_TRUE(print->shown());
    }
    // No refused range wrote a print file.
    EXPECT_FALSE(coretest::fileExists("A01_2025.PRT"));
    // From parameter number 2, so rows 1/1 and 1/2 are left out of the listing.
    range("2", "3", "1", "98");
    onModal([&](Fl_Window* display) {
      EXPECT_FALSE(print->shown());
      shown = Dsp1().form().textView("Memo1").text();
      closeWindow(display);
    });
    windowkit::click(fl(dialog.form().button("bPrint")));
  });
  // F3 in key mode opens the print dialog; the body above runs while the dialog is up.
  press(3);
  EXPECT_EQ(pendingModalBodies(), 0);
  EXPECT_EQ(unit0().Str, "./A01_2025.PRT");
  std::string listing = coretest::readFile("A01_2025.PRT");
  // The listing starts with a form feed and a newline; the display shows everything after the form
  // feed.
  ASSERT_EQ(listing.substr(0, 2), "\f\n");
  // The display shows a form feed as nothing.
  EXPECT_EQ(shown, listing.substr(1));
  EXPECT_EQ(listing.find("System"), std::string::npos);
  EXPECT_NE(listing.find("North and South"), std::string::npos);
  // The dialog keeps what was typed.
  EXPECT_EQ(dialog.form().input("start_parameterno").value(), "2");
  EXPECT_TRUE(messages.asked().empty());
}

TEST_F(SystemParameters, FunctionKeysActOnlyInKeyMode) {
  openWith();
  // A clicked row puts the form into details mode, where F3 opens no print dialog and F5 keeps
  // record 3 with Save still usable.
  clickRow(3);
  press(3);
  press(5);
  EXPECT_FALSE(Sys2().window().visible());
  EXPECT_EQ(unit0().a01_recNo, 3);
  EXPECT_TRUE(usableNow("bSave"));
}

}  // namespace
}  // namespace mq::desk
