// The System Parameters window as its user drives it: opened by "SYSTEM",
// rows added, changed and deleted by their key or picked from the list,
// committed on leaving, and the data file read back line by line; every
// refusal with its message and the file as it was; the print window. Every
// case in both message modes.
#include <FL/Fl_Browser.H>
#include <FL/Fl_Tabs.H>

#include <string>
#include <vector>

#include "core/contract.h"
#include "panel/params_window.h"
#include "panel/systems_menu.h"
#include "tests/panel/panel_fixture.h"
#include "tests/support/typing_cases.h"
#include "tests/window/window_kit.h"
#include "ui/message.h"

namespace paneltest {
namespace {

using namespace windowkit;
using mq::panel::panel;
using mq::panel::Started;

std::string padded(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

// The fixture's parameter file as the commit writes it.
const std::string kModuleRows =
    "01,01,\"System                        \",\"        \",\"          \",00000,0000,0000.0000,"
    "00,00,00,00,00,00,00,00,00,00,00,00,\"\"\n"
    "01,02,\"General Ledger                \",\"        \",\"          \",00000,0000,0000.0000,"
    "00,00,00,00,00,00,00,00,00,00,00,00,\"\"\n";
const std::string kAlpha =
    "02,02,\"Alpha Trading                 \",\"        \",\"A-0001    \",21500,2019,0012.5000,"
    "02,00,00,00,00,00,00,00,00,00,00,00,\"\"\n";
const std::string kGamma =
    "02,05,\"Gamma Farms                   \",\"        \",\"          \",45000,2021,0001.2500,"
    "05,00,00,00,00,00,00,00,00,00,00,00,\"\"\n";

class Params : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ASSERT_EQ(start(), Started::systemsMenu);
    original_ = coretest::readFile("A01_2025.CSV");
  }

  static mq::ui::Form& f() { return mq::panel::params_window(); }
  static mq::ui::Form& print() { return mq::panel::params_print_window(); }
  void open() {
    clickOn(mq::panel::systems_menu(), "system");
    ASSERT_TRUE(isShown(f()));
  }
  Fl_Window* win() { return windowOf(f()); }
  void type(std::string_view input, std::string_view text) { retype(f(), input, text); }
  std::string text(std::string_view input) { return textOf(f(), input); }
  // The input of the `place`th member (1 to 12) of a group.
  static std::string member(int place) {
    return std::string("company") + (place < 10 ? "0" : "") + std::to_string(place);
  }
  void button(std::string_view name) { clickOn(f(), name); }
  bool inKeyMode() { return mq::panel::params_in_key_mode(); }
  // F5 on a typed key.
  void key(std::string_view k, std::string_view n) {
    type("parameterNo", k);
    type("parameter", n);
    pressKey(win(), FL_F + 5);
  }
  Fl_Browser* browser() { return named<Fl_Browser>(f(), "list"); }
  // The list's line showing this key.
  int lineOf(int k, int n) {
    const mq::ui::List& list = f().list("list");
    for (int line = 1; line <= list.size(); line++) {
      if (list.cell(line, 0) == " " + std::to_string(k) &&
          list.cell(line, 1) == std::to_string(n)) {
        return line;
      }
    }
    ADD_FAILURE() << "no line " << k << "/" << n;
    return 0;
  }
  void pick(int k, int n) { ASSERT_TRUE(clickListLine(browser(), lineOf(k, n))); }
  // Whether this page ("menuTab", "ledgerTab", "companiesTab") is in front.
  bool onTab(std::string_view page) {
    return named<Fl_Tabs>(f(), "tabs")->value() == named(f(), page);
  }

  // Leaves the window and the program with Yes to the commit question.
  void commit() {
    button("exit");
    script().forget();
    script().answer(mq::ui::Answer::yes);
    clickOn(mq::panel::systems_menu(), "exit");
    deliver();
    EXPECT_EQ(systemsMenu(), nullptr);
  }

  std::string original_;
};

// Where the System Parameters window and its print window put their
// widgets.
TEST_P(Params, LayoutPlacesEveryWidget) {
  open();
  std::vector<Placed> params = {
      {"keyFrame", "", 25, 10, 575, 70},
      {"parameterNo", "Parameter No...:", 130, 20, 25, 20},
      {"parameter", "Parameter ...:", 130, 45, 25, 20},
      {"exit", "Exit", 535, 50, 50, 20},
      {"detailFrame", "", 25, 90, 575, 190},
      {"description", "Description..:", 130, 100, 300, 20},
      {"tabs", "", 35, 130, 555, 140},
      {"menuTab", "Menu", 50, 155, 525, 175},
      {"menuName", "Menu Name..:", 125, 175, 80, 20},
      {"ledgerTab", "General Ledger", 50, 155, 525, 175},
      {"lastReference", "Last Reference..:", 145, 165, 80, 20},
      {"gstAccount", "GST Account..:", 145, 190, 50, 20},
      {"startYear", "Start Year..:", 145, 215, 40, 20},
      {"unitPrice", "Unit Price..:", 145, 240, 80, 20},
      {"companiesTab", "Companies", 50, 155, 525, 175},
      {"cancel", "Cancel", 415, 240, 50, 20},
      {"delete", "Delete", 470, 240, 50, 20},
      {"okay", "Okay", 525, 240, 50, 20},
      {"numberHeading", "Parameter No", 25, 290, 85, 15},
      {"parameterHeading", "Parameter", 110, 290, 70, 15},
      {"descriptionHeading", "Description", 180, 290, 425, 15},
      {"list", "", 25, 305, 575, 230},
      {"footer", "(F5) Accept; (F3) Print", 25, 545, 575, 25},
  };
  std::vector<std::string> members;
  for (int place = 1; place <= 12; place++) members.push_back(member(place));
  for (int place = 1; place <= 12; place++) {
    params.push_back(
        {members[place - 1], place == 1 ? "Companies..:" : "", 100 + 25 * place, 175, 20, 20});
  }
  expectPlaced(f(), {40, 80, 625, 580}, params);
  pressKey(win(), FL_F + 3);
  ASSERT_TRUE(isShown(print()));
  const Placed printing[] = {
      {"startParameterNo", "Start Parameter No..:", 135, 15, 20, 20},
      {"endParameterNo", "End Parameter No..:", 290, 15, 20, 20},
      {"startParameter", "Start Parameter..:", 135, 40, 20, 20},
      {"endParameter", "End Parameter..:", 290, 40, 20, 20},
      {"print", "Print", 335, 15, 50, 20},
      {"exit", "Exit", 335, 40, 50, 20},
  };
  expectPlaced(print(), {60, 100, 400, 80}, printing);
}

// The list of every row, the key inputs on 2 and 1, row 1 current; a pick
// shows a row in details mode on its kind's tab.
TEST_P(Params, ListsEveryRowAndShowsARowPicked) {
  open();
  EXPECT_TRUE(win()->modal());
  EXPECT_EQ(panel().window_state, mq::panel::kParamsState);
  const mq::ui::List& list = mq::panel::params_window().list("list");
  ASSERT_EQ(list.size(), 6);
  const std::vector<std::string> first = {" 1", "1", " " + padded("System", 30)};
  const std::vector<std::string> group = {" 3", "7", " " + padded("Beta and Gamma", 30)};
  for (int c = 0; c < 3; c++) {
    EXPECT_EQ(list.cell(1, c), first[c]);
    EXPECT_EQ(list.cell(6, c), group[c]);
  }
  EXPECT_EQ(list.data(6), 6);
  EXPECT_EQ(text("parameterNo"), "2");
  EXPECT_EQ(text("parameter"), "1");
  EXPECT_EQ(mq::core::state().A01_Record_NO.value(), 1);
  EXPECT_TRUE(inKeyMode());

  pick(2, 2);
  EXPECT_FALSE(inKeyMode());
  EXPECT_EQ(text("parameterNo"), "2");
  EXPECT_EQ(text("parameter"), "2");
  EXPECT_EQ(text("description"), padded("Alpha Trading", 30));
  EXPECT_EQ(text("lastReference"), padded("A-0001", 10));
  EXPECT_EQ(text("gstAccount"), "21500");
  EXPECT_EQ(text("startYear"), "2019");
  EXPECT_EQ(text("unitPrice"), "0012.5000");
  EXPECT_TRUE(onTab("ledgerTab"));
  EXPECT_FALSE(named(f(), "menuTab")->active());
  EXPECT_FALSE(named(f(), "companiesTab")->active());
  EXPECT_TRUE(named(f(), "delete")->active());
  screenshot(std::string("params-") + (messageWindowMode() ? "msgwin" : "dialogs"));
  button("cancel");
  EXPECT_TRUE(inKeyMode());

  pick(3, 7);
  EXPECT_TRUE(onTab("companiesTab"));
  EXPECT_EQ(text(member(1)), "5");
  EXPECT_EQ(text(member(2)), "3");
  EXPECT_EQ(text(member(3)), "0");
  button("cancel");

  // A module row read from the files shows no password.
  pick(1, 1);
  EXPECT_TRUE(onTab("menuTab"));
  EXPECT_EQ(text("menuName"), "");
  EXPECT_TRUE(messages().empty());
}

// A new company row, a company renamed and a group deleted, committed: the
// file's lines are exactly those rows.
TEST_P(Params, AddChangeAndDeleteAreCommittedLineByLine) {
  open();
  key("2", "4");
  EXPECT_FALSE(inKeyMode());
  EXPECT_EQ(panel().params_record_no, mq::panel::kNewRecord);
  EXPECT_FALSE(named(f(), "delete")->active());
  EXPECT_TRUE(onTab("ledgerTab"));
  EXPECT_EQ(text("description"), "");
  EXPECT_EQ(text("gstAccount"), "0");
  type("description", "Delta Ltd");
  type("lastReference", "D-1");
  type("gstAccount", "21500");
  type("startYear", "2022");
  type("unitPrice", "1,234.5");
  button("okay");
  EXPECT_TRUE(inKeyMode());
  EXPECT_EQ(mq::panel::params_window().list("list").size(), 7);

  pick(2, 3);
  type("description", "Beta Holdings Ltd");
  type("lastReference", "B-1");
  button("okay");
  EXPECT_TRUE(inKeyMode());

  pick(3, 7);
  button("delete");
  EXPECT_TRUE(inKeyMode());
  EXPECT_EQ(mq::panel::params_window().list("list").size(), 6);
  EXPECT_TRUE(messages().empty());

  commit();
  EXPECT_EQ(coretest::readFile("A01_2025.CSV"),
            kModuleRows + kAlpha +
                "02,03,\"Beta Holdings Ltd             \",\"        \",\"B-1       \",00000,2020,"
                "0000.0000,03,00,00,00,00,00,00,00,00,00,00,00,\"\"\n"
                "02,04,\"Delta Ltd                     \",\"        \",\"D-1       \",21500,2022,"
                "1234.5000,04,00,00,00,00,00,00,00,00,00,00,00,\"\"\n" +
                kGamma);
}

// A number input takes no minus sign and nothing past its width: a minus
// typed or pasted is refused with a message naming the input, a key past
// the width rings the bell, a paste past it is refused whole, never cut.
// What is saved is what was typed.
TEST_P(Params, ANumberTakesNoMinusAndNothingPastItsWidth) {
  open();
  pick(2, 2);
  ASSERT_TRUE(onTab("ledgerTab"));
  const testsupport::TypingCase cases[] = {
      {"startYear", "-2018", nullptr, "2018", "Start Year cannot be negative", nullptr},
      {"startYear", "12345", nullptr, "1234", nullptr, "Start Year takes at most 4 characters"},
      {"gstAccount", "215001", nullptr, "21500", nullptr, "GST Account takes at most 5 characters"},
      {"gstAccount", nullptr, "215001", "", "GST Account takes at most 5 characters", nullptr},
      {"gstAccount", nullptr, "-21500", "", "GST Account cannot be negative", nullptr},
      {"unitPrice", "-1.5", nullptr, "1.5", "Unit Price cannot be negative", nullptr},
      {"gstAccount", nullptr, "21500", "21500", nullptr, nullptr},
      {"startYear", "-2018", nullptr, "2018", "Start Year cannot be negative", nullptr},
  };
  size_t seen = 0;
  for (const testsupport::TypingCase& c : cases) {
    SCOPED_TRACE(c.name());
    type(c.field, "");
    ASSERT_TRUE(testsupport::enter(win(), c));
    EXPECT_EQ(text(c.field), c.holds);
    const std::vector<std::string> all = messages();
    std::vector<std::string> told = c.toldAll();
    for (std::string& t : told) t = shown(t);
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(seen), all.end()), told);
    seen = all.size();
    EXPECT_EQ(rang(), c.rangAll());
    // Once the message is closed the keys go on where they were typed.
    deliver();
    EXPECT_EQ(Fl::focus(), named(f(), c.field));
  }
  screenshot(std::string("params-number-refused-") + (messageWindowMode() ? "msgwin" : "dialogs"));
  button("okay");
  EXPECT_TRUE(inKeyMode());
  commit();
  // Alpha Trading with the start year typed after its refused minus, and the
  // unit price typed after its own.
  std::string alpha = kAlpha;
  alpha.replace(alpha.find("2019,0012.5000"), 14, "2018,0001.5000");
  EXPECT_EQ(coretest::readFile("A01_2025.CSV"),
            std::string(original_).replace(original_.find(kAlpha), kAlpha.size(), alpha));
}

// The key shown is the key saved: a save after something else moved the
// core's record (here a read of row 1) still changes the row shown, under
// its own key, and no other.
TEST_P(Params, ASaveKeepsTheKeyShownWhateverTheRecordHolds) {
  open();
  pick(2, 2);
  ASSERT_TRUE(
      mq::core::request(mq::core::TableNo::parameters, mq::core::RequestCode::read, 1).ok());
  type("description", "Alpha Renamed");
  button("okay");
  EXPECT_TRUE(messages().empty());
  commit();
  EXPECT_EQ(coretest::readFile("A01_2025.CSV"),
            kModuleRows +
                "02,02,\"Alpha Renamed                 \",\"        \",\"A-0001    \",21500,2019,"
                "0012.5000,02,00,00,00,00,00,00,00,00,00,00,00,\"\"\n" +
                original_.substr(original_.find("02,03")));
}

// Every refusal: its message, the window in its mode with what was typed,
// and, committed afterwards, the file as it was.
TEST_P(Params, EveryRefusalSaysWhyAndChangesNothing) {
  // Company 4 has no accounts and belongs to group 7.
  std::string a01 = coretest::readFile("A01_2025.CSV");
  const std::string company4 =
      "02,04,\"Delta Ltd                     \",\"        \",\"D-1       \",00000,2022,0000.0000,"
      "04,00,00,00,00,00,00,00,00,00,00,00,\"\"\n";
  a01.insert(a01.find("02,05"), company4);
  const std::string group7 = "05,03,00";
  a01.replace(a01.find(group7), group7.size(), "05,03,04");
  coretest::writeFile("A01_2025.CSV", a01);
  ASSERT_EQ(start(), Started::systemsMenu);
  open();

  struct Case {
    const char* name;
    const char* kind;
    const char* number;
    // Typed before Okay, when the key opened a row: description, menu name,
    // last reference, GST account, start year, unit price, first member.
    const char* fields[7];
    const char* button;  // "okay" or "delete"; null: F5 alone
    const char* message;
  };
  const Case cases[] = {
      {"kind", "4", "1", {}, nullptr, "ParameterNo must be 1,2 or 3"},
      {"kind 0", "0", "1", {}, nullptr, "ParameterNo must be 1,2 or 3"},
      {"number", "2", "0", {}, nullptr, "Parameter must be between 1 and 99"},
      {"description",
       "3",
       "8",
       {"", "", "", "", "", "", "5"},
       "okay",
       "Please enter a description"},
      {"menu name",
       "1",
       "3",
       {"Assets", "", "", "", "", "", ""},
       "okay",
       "Please enter a Menu Name"},
      {"last reference",
       "2",
       "6",
       {"Epsilon", "", "", "", "2020", "", ""},
       "okay",
       "Please enter a Last Reference"},
      {"start year",
       "2",
       "6",
       {"Epsilon", "", "E-1", "", "0", "", ""},
       "okay",
       "Please enter a Start Year"},
      {"GST on a control account",
       "2",
       "6",
       {"Epsilon", "", "E-1", "12000", "2020", "", ""},
       "okay",
       "Invalid GST Account"},
      {"unit price digits",
       "2",
       "6",
       {"Epsilon", "", "E-1", "", "2020", "12345", ""},
       "okay",
       "Unit Price takes at most 4 digits before the point"},
      {"unit price places",
       "2",
       "6",
       {"Epsilon", "", "E-1", "", "2020", "1.23456", ""},
       "okay",
       "Unit Price takes at most 4 digits after the point"},
      {"member without a company",
       "3",
       "8",
       {"Group", "", "", "", "", "", "9"},
       "okay",
       "Invalid Company in Consolidated Group"},
      {"group of a company's number",
       "3",
       "5",
       {"Group", "", "", "", "", "", "2"},
       "okay",
       "Consolidated Group No must be different to Company No"},
      {"company with accounts",
       "2",
       "2",
       {},
       "delete",
       "Accounts exist for this Company so it cannot be deleted"},
      {"company in a group",
       "2",
       "4",
       {},
       "delete",
       "Company belong longs to consolidated group \n cannot be deleted"},
      {"a module row read from the files",
       "1",
       "1",
       {"System", "", "", "", "", "", ""},
       "okay",
       "Please enter a Menu Name"},
  };
  const std::string before = coretest::readFile("A01_2025.CSV");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    key(c.kind, c.number);
    if (c.button) {
      ASSERT_FALSE(inKeyMode());
      const std::string inputs[] = {"description", "menuName",  "lastReference", "gstAccount",
                                    "startYear",   "unitPrice", member(1)};
      for (int i = 0; i < 7; i++) {
        if (c.fields[i] && *c.fields[i] && named(f(), inputs[i])->active_r()) {
          type(inputs[i], c.fields[i]);
        }
      }
      button(c.button);
    }
    EXPECT_EQ(messages(), std::vector<std::string>{shown(c.message)});
    deliver();
    script().forget();
    // The window stays in its mode, with what was typed.
    EXPECT_EQ(inKeyMode(), c.button == nullptr);
    if (c.button && c.fields[0] && *c.fields[0]) {
      EXPECT_EQ(text("description").substr(0, std::string(c.fields[0]).size()), c.fields[0]);
    }
    if (!inKeyMode()) button("cancel");
  }
  EXPECT_EQ(mq::panel::params_window().list("list").size(), 7);
  commit();
  EXPECT_EQ(coretest::readFile("A01_2025.CSV"), before);
}

// F3 opens the print window with kinds 1 to 3 and numbers 1 to 99; ranges
// in the wrong order are refused; "Print" writes the listing and closes.
TEST_P(Params, PrintWindowChecksItsRangesAndWritesTheListing) {
  open();
  pressKey(win(), FL_F + 3);
  ASSERT_TRUE(isShown(print()));
  EXPECT_EQ(panel().window_substate, mq::panel::kParamsState);
  EXPECT_TRUE(windowOf(print())->modal());
  EXPECT_EQ(textOf(print(), "startParameterNo"), "1");
  EXPECT_EQ(textOf(print(), "endParameterNo"), "3");
  EXPECT_EQ(textOf(print(), "startParameter"), "1");
  EXPECT_EQ(textOf(print(), "endParameter"), "99");

  retype(print(), "endParameter", "0");
  clickOn(print(), "print");
  EXPECT_EQ(messages(), std::vector<std::string>{shown("Invalid selection criteria")});
  EXPECT_FALSE(coretest::fileExists("A01_2025.PRT"));
  deliver();
  script().forget();

  retype(print(), "endParameter", "3");
  clickOn(print(), "print");
  EXPECT_TRUE(messages().empty());
  EXPECT_FALSE(isShown(print()));
  EXPECT_EQ(panel().window_state, mq::panel::kParamsState);
  EXPECT_EQ(panel().window_substate, mq::panel::kNothingOpen);
  const std::string report = coretest::readFile("A01_2025.PRT");
  EXPECT_NE(report.find("Alpha Trading"), std::string::npos) << report;
  EXPECT_NE(report.find("Beta Holdings"), std::string::npos) << report;
  EXPECT_EQ(report.find("Gamma Farms"), std::string::npos) << report;
  EXPECT_EQ(report.find("Beta and Gamma"), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(BothMessageModes, Params,
                         ::testing::Values(MessageMode::toolkit, MessageMode::window), modeName);

}  // namespace
}  // namespace paneltest
