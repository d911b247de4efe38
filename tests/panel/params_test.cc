// The System Parameters window as its user drives it: opened by "SYSTEM",
// rows added, changed and deleted by their key or picked from the list,
// committed on leaving, and the data file read back line by line; every
// refusal with its message and the file as it was; the print window. Every
// case in both message modes.
#include <FL/Fl_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Tabs.H>

#include <string>
#include <vector>

#include "core/contract.h"
#include "panel/panes.h"
#include "panel/params_window.h"
#include "tests/panel/panel_fixture.h"
#include "tests/window/window_kit.h"
#include "ui/message.h"

namespace paneltest {
namespace {

using namespace windowkit;
using mq::panel::PaneId;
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

  void open() {
    Fl_Widget* entry = widgetLabelled(systemsMenu(), "SYSTEM");
    ASSERT_NE(entry, nullptr);
    click(entry);
    ASSERT_TRUE(mq::panel::pane_shown(PaneId::params));
  }
  Fl_Window* win() { return static_cast<Fl_Window*>(mq::panel::params_window().window().native()); }
  Fl_Input* at(int x, int y, int w, int h) {
    auto* input = static_cast<Fl_Input*>(widgetAt(win(), x, y, w, h));
    EXPECT_NE(input, nullptr) << x << "," << y;
    return input;
  }
  void type(Fl_Input* input, std::string_view text) {
    clearInput(input);
    typeInto(input, text);
  }
  std::string text(Fl_Input* input) { return input->value(); }
  Fl_Input* kind() { return at(130, 20, 25, 20); }
  Fl_Input* number() { return at(130, 45, 25, 20); }
  Fl_Input* description() { return at(130, 100, 300, 20); }
  Fl_Input* menuName() { return at(125, 175, 80, 20); }
  Fl_Input* lastReference() { return at(145, 165, 80, 20); }
  Fl_Input* gst() { return at(145, 190, 50, 20); }
  Fl_Input* startYear() { return at(145, 215, 40, 20); }
  Fl_Input* unitPrice() { return at(145, 240, 80, 20); }
  Fl_Input* member(int place) { return at(125 + 25 * (place - 1), 175, 20, 20); }
  void button(std::string_view label) {
    Fl_Widget* b = widgetLabelled(win(), label);
    ASSERT_NE(b, nullptr) << label;
    click(b);
  }
  bool inKeyMode() { return mq::panel::params_in_key_mode(); }
  // F5 on a typed key.
  void key(std::string_view k, std::string_view n) {
    type(kind(), k);
    type(number(), n);
    pressKey(win(), FL_F + 5);
  }
  Fl_Browser* browser() {
    return static_cast<Fl_Browser*>(mq::panel::params_window().list("list").native());
  }
  // The list's line showing this key.
  int lineOf(int k, int n) {
    const mq::ui::List& list = mq::panel::params_window().list("list");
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
  // The label of the tab in front.
  std::string frontTab() {
    auto* tabs = static_cast<Fl_Tabs*>(widgetAt(win(), 35, 130, 555, 140));
    return tabs && tabs->value() ? labelOf(tabs->value()) : "";
  }

  // Leaves the window and the program with Yes to the commit question.
  void commit() {
    button("Exit");
    script().forget();
    script().answer(mq::ui::Answer::yes);
    click(widgetLabelled(systemsMenu(), "Exit"));
    deliver();
    EXPECT_EQ(systemsMenu(), nullptr);
  }

  std::string original_;
};

// The list of every row, the key inputs on 2 and 1, row 1 current; a pick
// shows a row in details mode on its kind's tab.
TEST_P(Params, ListsEveryRowAndShowsARowPicked) {
  open();
  Fl_Window* w = win();
  EXPECT_EQ(w->x(), 40);
  EXPECT_EQ(w->y(), 80);
  EXPECT_EQ(w->w(), 625);
  EXPECT_EQ(w->h(), 580);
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
  EXPECT_EQ(text(kind()), "2");
  EXPECT_EQ(text(number()), "1");
  EXPECT_EQ(mq::core::state().A01_Record_NO.value(), 1);
  EXPECT_TRUE(inKeyMode());
  for (const char* label : {"Parameter No", "Parameter", "Description", "(F5) Accept; (F3) Print",
                            "Menu", "General Ledger", "Companies", "Cancel", "Delete", "Okay"}) {
    EXPECT_NE(widgetLabelled(w, label), nullptr) << label;
  }

  pick(2, 2);
  EXPECT_FALSE(inKeyMode());
  EXPECT_EQ(text(kind()), "2");
  EXPECT_EQ(text(number()), "2");
  EXPECT_EQ(text(description()), padded("Alpha Trading", 30));
  EXPECT_EQ(text(lastReference()), padded("A-0001", 10));
  EXPECT_EQ(text(gst()), "21500");
  EXPECT_EQ(text(startYear()), "2019");
  EXPECT_EQ(text(unitPrice()), "0012.5000");
  EXPECT_EQ(frontTab(), "General Ledger");
  EXPECT_FALSE(widgetLabelled(w, "Menu")->active());
  EXPECT_FALSE(widgetLabelled(w, "Companies")->active());
  EXPECT_TRUE(widgetLabelled(w, "Delete")->active());
  screenshot(std::string("params-") + (messageWindowMode() ? "msgwin" : "dialogs"));
  button("Cancel");
  EXPECT_TRUE(inKeyMode());

  pick(3, 7);
  EXPECT_EQ(frontTab(), "Companies");
  EXPECT_EQ(text(member(1)), "5");
  EXPECT_EQ(text(member(2)), "3");
  EXPECT_EQ(text(member(3)), "0");
  button("Cancel");

  // A module row read from the files shows no password.
  pick(1, 1);
  EXPECT_EQ(frontTab(), "Menu");
  EXPECT_EQ(text(menuName()), "");
  EXPECT_TRUE(messages().empty());
}

// A new company row, a company renamed and a group deleted, committed: the
// file's lines are exactly those rows.
TEST_P(Params, AddChangeAndDeleteAreCommittedLineByLine) {
  open();
  key("2", "4");
  EXPECT_FALSE(inKeyMode());
  EXPECT_EQ(panel().params_record_no, mq::panel::kNewRecord);
  EXPECT_FALSE(widgetLabelled(win(), "Delete")->active());
  EXPECT_EQ(frontTab(), "General Ledger");
  EXPECT_EQ(text(description()), "");
  EXPECT_EQ(text(gst()), "0");
  type(description(), "Delta Ltd");
  type(lastReference(), "D-1");
  type(gst(), "21500");
  type(startYear(), "2022");
  type(unitPrice(), "1,234.5");
  button("Okay");
  EXPECT_TRUE(inKeyMode());
  EXPECT_EQ(mq::panel::params_window().list("list").size(), 7);

  pick(2, 3);
  type(description(), "Beta Holdings Ltd");
  type(lastReference(), "B-1");
  button("Okay");
  EXPECT_TRUE(inKeyMode());

  pick(3, 7);
  button("Delete");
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

// The key shown is the key saved: a save after something else moved the
// core's record (here a read of row 1) still changes the row shown, under
// its own key, and no other.
TEST_P(Params, ASaveKeepsTheKeyShownWhateverTheRecordHolds) {
  open();
  pick(2, 2);
  ASSERT_TRUE(
      mq::core::request(mq::core::TableNo::parameters, mq::core::RequestCode::read, 1).ok());
  type(description(), "Alpha Renamed");
  button("Okay");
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
    const char* button;  // "Okay" or "Delete"; null: F5 alone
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
       "Okay",
       "Please enter a description"},
      {"menu name",
       "1",
       "3",
       {"Assets", "", "", "", "", "", ""},
       "Okay",
       "Please enter a Menu Name"},
      {"last reference",
       "2",
       "6",
       {"Epsilon", "", "", "", "2020", "", ""},
       "Okay",
       "Please enter a Last Reference"},
      {"start year",
       "2",
       "6",
       {"Epsilon", "", "E-1", "", "0", "", ""},
       "Okay",
       "Please enter a Start Year"},
      {"GST on a control account",
       "2",
       "6",
       {"Epsilon", "", "E-1", "12000", "2020", "", ""},
       "Okay",
       "Invalid GST Account"},
      {"unit price digits",
       "2",
       "6",
       {"Epsilon", "", "E-1", "", "2020", "12345", ""},
       "Okay",
       "Unit Price takes at most 4 digits before the point"},
      {"unit price places",
       "2",
       "6",
       {"Epsilon", "", "E-1", "", "2020", "1.23456", ""},
       "Okay",
       "Unit Price takes at most 4 digits after the point"},
      {"member without a company",
       "3",
       "8",
       {"Group", "", "", "", "", "", "9"},
       "Okay",
       "Invalid Company in Consolidated Group"},
      {"group of a company's number",
       "3",
       "5",
       {"Group", "", "", "", "", "", "2"},
       "Okay",
       "Consolidated Group No must be different to Company No"},
      {"company with accounts",
       "2",
       "2",
       {},
       "Delete",
       "Accounts exist for this Company so it cannot be deleted"},
      {"company in a group",
       "2",
       "4",
       {},
       "Delete",
       "Company belong longs to consolidated group \n cannot be deleted"},
      {"a module row read from the files",
       "1",
       "1",
       {"System", "", "", "", "", "", ""},
       "Okay",
       "Please enter a Menu Name"},
  };
  const std::string before = coretest::readFile("A01_2025.CSV");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    key(c.kind, c.number);
    if (c.button) {
      ASSERT_FALSE(inKeyMode());
      Fl_Input* inputs[] = {description(), menuName(),  lastReference(), gst(),
                            startYear(),   unitPrice(), member(1)};
      for (int i = 0; i < 7; i++) {
        if (c.fields[i] && *c.fields[i] && inputs[i]->active_r()) type(inputs[i], c.fields[i]);
      }
      button(c.button);
    }
    EXPECT_EQ(messages(), std::vector<std::string>{shown(c.message)});
    deliver();
    script().forget();
    // The window stays in its mode, with what was typed.
    EXPECT_EQ(inKeyMode(), c.button == nullptr);
    if (c.button && c.fields[0] && *c.fields[0]) {
      EXPECT_EQ(text(description()).substr(0, std::string(c.fields[0]).size()), c.fields[0]);
    }
    if (!inKeyMode()) button("Cancel");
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
  ASSERT_TRUE(mq::panel::pane_shown(PaneId::paramsPrint));
  EXPECT_EQ(panel().window_substate, mq::panel::kParamsState);
  auto* print = static_cast<Fl_Window*>(mq::panel::params_print_window().window().native());
  EXPECT_EQ(print->x(), 60);
  EXPECT_EQ(print->y(), 100);
  EXPECT_EQ(print->w(), 400);
  EXPECT_EQ(print->h(), 80);
  auto input = [&](int x, int y) { return static_cast<Fl_Input*>(widgetAt(print, x, y, 20, 20)); };
  EXPECT_EQ(std::string(input(135, 15)->value()), "1");
  EXPECT_EQ(std::string(input(290, 15)->value()), "3");
  EXPECT_EQ(std::string(input(135, 40)->value()), "1");
  EXPECT_EQ(std::string(input(290, 40)->value()), "99");

  clearInput(input(290, 40));
  typeInto(input(290, 40), "0");
  click(widgetLabelled(print, "Print"));
  EXPECT_EQ(messages(), std::vector<std::string>{shown("Invalid selection criteria")});
  EXPECT_FALSE(coretest::fileExists("A01_2025.PRT"));
  deliver();
  script().forget();

  clearInput(input(290, 40));
  typeInto(input(290, 40), "3");
  click(widgetLabelled(print, "Print"));
  EXPECT_TRUE(messages().empty());
  EXPECT_FALSE(mq::panel::pane_shown(PaneId::paramsPrint));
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
