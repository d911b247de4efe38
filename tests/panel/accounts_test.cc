// The account fields that the chart, journal and enquiry windows share:
// their arrows, which step through the current company's accounts, and the
// account look-up that their "?" opens. Driven by clicks on a window that
// carries one field of every code, in both message modes.
#include <FL/Fl_Browser.H>

#include <string>
#include <vector>

#include "core/contract.h"
#include "frontend/session.h"
#include "panel/account_field.h"
#include "panel/lookup_window.h"
#include "panel/panel.h"
#include "panel/panes.h"
#include "tests/panel/panel_fixture.h"
#include "tests/window/window_kit.h"

namespace paneltest {
namespace {

using namespace windowkit;
using mq::panel::AccountField;
using mq::panel::panel;
using mq::panel::Started;

// One field of every code, a row each: the number at x 125, the arrows at
// 170, the "?" at 185 (none for the chart's key account), the name at 200.
constexpr int64_t kCodes[] = {41, 42, 51, 52, 53, 61};
constexpr int rowY(size_t i) {
  return 20 + 30 * static_cast<int>(i);
}
// The rows of the window: names "n41", "next41", "previous41", "lookup41",
// "name41" and so on.
const std::vector<mq::ui::Place>& fieldRows() {
  static std::vector<std::string> names;
  static std::vector<mq::ui::Place> rows;
  if (!rows.empty()) return rows;
  names.reserve(5 * std::size(kCodes));
  auto row = [&](std::string name, mq::ui::Kind kind, std::string_view caption, int x, int y, int w,
                 int h) {
    names.push_back(std::move(name));
    rows.push_back({names.back(), kind, caption, x, y, w, h});
  };
  for (size_t i = 0; i < std::size(kCodes); i++) {
    const std::string c = std::to_string(kCodes[i]);
    const int y = rowY(i);
    row("n" + c, mq::ui::Kind::intInput, "", 125, y, 45, 20);
    row("next" + c, mq::ui::Kind::button, "", 170, y, 13, 10);
    row("previous" + c, mq::ui::Kind::button, "", 170, y + 10, 13, 10);
    if (kCodes[i] != 41) row("lookup" + c, mq::ui::Kind::button, "?", 185, y, 13, 20);
    row("name" + c, mq::ui::Kind::output, "", 200, y, 300, 20);
  }
  return rows;
}

// The window of the fields, and the state its user is in.
struct FieldWindow {
  mq::ui::Form form;
  std::vector<AccountField> fields;

  void build() {
    form.create({60, 120, 625, 220}, "", {.doubleBuffered = true, .modal = true}, fieldRows());
    fields.resize(std::size(kCodes));
    for (size_t i = 0; i < std::size(kCodes); i++) {
      const std::string c = std::to_string(kCodes[i]);
      AccountField& f = fields[i];
      f.code = kCodes[i];
      f.window = &form.window();
      f.number = &form.intInput("n" + c);
      f.next = &form.button("next" + c);
      f.previous = &form.button("previous" + c);
      f.lookup = kCodes[i] == 41 ? nullptr : &form.button("lookup" + c);
      f.name = &form.output("name" + c);
      mq::panel::set_up_account_field(f);
    }
  }
};

FieldWindow& fieldWindow() {
  static FieldWindow w;
  return w;
}

size_t indexOf(int64_t code) {
  for (size_t i = 0; i < std::size(kCodes); i++) {
    if (kCodes[i] == code) return i;
  }
  ADD_FAILURE() << "no field " << code;
  return 0;
}

// The state of the window each field is in: the chart's, the journal's,
// the enquiry's.
int64_t stateOf(int64_t code) {
  return code < 50   ? mq::panel::kChartState
         : code < 60 ? mq::panel::kJournalState
                     : mq::panel::kEnquiryState;
}

std::string padded(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

// A company of the fixture with forty more accounts: company 3 gets the
// value accounts 30000 to 30390, so that its look-up scrolls.
std::string chartWithManyAccounts() {
  std::string chart;
  for (const std::string& line : coretest::linesOf(coretest::readFile("B01_2025.CSV"))) {
    if (line.starts_with("03,40000")) {
      for (int acct = 30000; acct < 30400; acct += 10) {
        chart += coretest::chartLine(3, acct, "Holding " + std::to_string(acct), "A ");
      }
    }
    chart += line + "\n";
  }
  return chart;
}

class Accounts : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    coretest::writeFile("B01_2025.CSV", chartWithManyAccounts());
    ASSERT_EQ(start(), Started::systemsMenu);
    if (!fieldWindow().form.window().built()) fieldWindow().build();
    ASSERT_TRUE(mq::frontend::chooseCompany(2));
  }
  void TearDown() override {
    fieldWindow().form.window().hide();
    PanelTest::TearDown();
  }

  const AccountField& field(int64_t code) { return fieldWindow().fields[indexOf(code)]; }
  // The user in the field's window, the field holding `number`.
  void enter(int64_t code, int64_t number) {
    panel().window_state = stateOf(code);
    panel().window_substate = mq::panel::kLedgerWindowOpen;
    fieldWindow().form.window().show();
    field(code).number->setValue(number);
    field(code).name->setValue("as it was");
    settle();
  }
  static mq::ui::Form& fields() { return fieldWindow().form; }
  static std::string of(std::string_view part, int64_t code) {
    return std::string(part) + std::to_string(code);
  }
  std::string number(int64_t code) { return textOf(fields(), of("n", code)); }
  std::string name(int64_t code) { return textOf(fields(), of("name", code)); }
  void arrow(int64_t code, int direction) {
    clickOn(fields(), of(direction > 0 ? "next" : "previous", code));
  }
  void question(int64_t code) { clickOn(fields(), of("lookup", code)); }

  static mq::ui::Form& look() { return mq::panel::lookup_window(); }
  Fl_Window* lookup() { return windowOf(look()); }
  bool lookupUp() { return isShown(look()); }
  // The look-up's list, which fills the group that holds it: both are as
  // high as the lines listed.
  Fl_Browser* lookupList(int height) {
    auto* list = named<Fl_Browser>(look(), "list");
    Fl_Widget* group = named(look(), "listGroup");
    EXPECT_EQ(list->parent(), group);
    for (const Fl_Widget* w : {static_cast<Fl_Widget*>(list), group}) {
      EXPECT_EQ((std::vector<int>{w->x(), w->y(), w->w(), w->h()}),
                (std::vector<int>{5, 50, 355, height}));
    }
    return list;
  }
  // The account numbers the look-up lists, in order (each shown after a
  // blank, right-aligned).
  std::vector<std::string> listed() {
    std::vector<std::string> numbers;
    const mq::ui::List& list = mq::panel::lookup_window().list("list");
    for (int n = 1; n <= list.size(); n++) {
      const std::string cell = list.cell(n, 0);
      EXPECT_EQ(cell[0], ' ');
      numbers.push_back(cell.substr(1));
    }
    return numbers;
  }
};

// Company 2's accounts: 10000 (value), the control account 12000 and its
// sub account 12100, the heading 20000, then the value accounts 21000,
// 21500, 31000, 41000 and 51000. The chart's fields step through every
// account, the others through the value accounts only.
TEST_P(Accounts, ArrowsStepThroughTheQualifyingAccounts) {
  struct Case {
    const char* name;
    int64_t code;
    int64_t from;
    int direction;
    int64_t shown;        // the number afterwards
    const char* newName;  // the name afterwards; null: as it was
    int company = 2;
  };
  const Case cases[] = {
      {"an empty field shows the first account", 61, 0, 1, 10000, "Cash at Bank"},
      {"either arrow", 51, 0, -1, 10000, "Cash at Bank"},
      {"value accounts pass over the control account", 61, 10000, 1, 12100, "Debtor One"},
      {"the chart's fields stop at it", 42, 10000, 1, 12000, "Debtors Control"},
      {"the chart's key account steps on", 41, 12000, 1, 12100, "Debtor One"},
      {"back over the control account", 52, 12100, -1, 10000, "Cash at Bank"},
      {"from a heading to the next value account", 53, 20000, 1, 21000, "Creditors"},
      {"nothing after the last account", 61, 51000, 1, 51000, nullptr},
      {"nothing before the first", 51, 10000, -1, 10000, nullptr},
      {"an account the company does not have", 61, 11111, 1, 11111, nullptr},
      {"another company's accounts", 61, 11000, 1, 11000, nullptr},
      {"a company's first account of its own", 61, 0, 1, 11000, "Cash at Bank", 3},
      {"a group has no accounts of its own", 61, 0, 1, 0, nullptr, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(mq::frontend::chooseCompany(c.company));
    enter(c.code, c.from);
    arrow(c.code, c.direction);
    EXPECT_EQ(number(c.code), std::to_string(c.shown));
    EXPECT_EQ(name(c.code), c.newName ? padded(c.newName, 30) : "as it was");
    EXPECT_EQ(panel().accounts_filter, c.code < 50 ? 1 : 0);
    EXPECT_EQ(panel().step_direction, c.direction);
    EXPECT_EQ(panel().window_state, stateOf(c.code));
  }
  EXPECT_TRUE(messages().empty());
}

TEST_P(Accounts, FieldsHaveArrowsAndALookupButton) {
  enter(61, 0);
  Fl_Widget* next = named(fields(), "next61");
  Fl_Widget* previous = named(fields(), "previous61");
  Fl_Widget* q = named(fields(), "lookup61");
  EXPECT_EQ(labelOf(next), "@-38>");
  EXPECT_EQ(labelOf(previous), "@-38<");
  EXPECT_EQ(labelOf(q), "?");
  EXPECT_EQ(q->box(), FL_THIN_UP_BOX);
  EXPECT_EQ(q->color(), FL_WHITE);
  EXPECT_EQ(q->labelcolor(), FL_BLUE);
  EXPECT_FALSE(named(fields(), "name61")->active());
  // The chart's key account has no look-up.
  EXPECT_EQ(field(41).lookup, nullptr);
  mq::panel::show_account_helpers(field(61), false);
  EXPECT_FALSE(next->visible());
  EXPECT_FALSE(previous->visible());
  EXPECT_FALSE(q->visible());
  mq::panel::show_account_helpers(field(61), true);
  EXPECT_TRUE(q->visible());
  screenshot(std::string("account-fields-") + (messageWindowMode() ? "msgwin" : "dialogs"));
}

// The look-up lists the qualifying accounts from the field's number on, is
// as high as its lines, stands where the field's kind puts it, and a pick
// puts the account into the field and hands the user back.
TEST_P(Accounts, LookupListsFromTheFieldsNumberAndAPickFillsTheField) {
  struct Case {
    int64_t code;
    int64_t from;
    std::vector<std::string> listed;
    int y;
    int pick;
    const char* picked;
    const char* pickedName;
  };
  const std::vector<std::string> value = {"10000", "12100", "21000", "21500",
                                          "31000", "41000", "51000"};
  const Case cases[] = {
      {61, 0, value, 270, 2, "12100", "Debtor One"},
      {42,
       0,
       {"10000", "12000", "12100", "20000", "21000", "21500", "31000", "41000", "51000"},
       270,
       2,
       "12000",
       "Debtors Control"},
      {51, 21000, {"21000", "21500", "31000", "41000", "51000"}, 250, 5, "51000", "Purchases"},
      {52,
       12001,
       {"12100", "21000", "21500", "31000", "41000", "51000"},
       280,
       1,
       "12100",
       "Debtor One"},
      {53, 51000, {"51000"}, 270, 1, "51000", "Purchases"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    enter(c.code, c.from);
    question(c.code);
    ASSERT_TRUE(lookupUp());
    EXPECT_EQ(panel().window_state, mq::panel::kLookupState);
    EXPECT_EQ(panel().lookup_kind, mq::panel::lookup_kind_of(c.code));
    EXPECT_EQ(listed(), c.listed);
    const int height = 15 * static_cast<int>(c.listed.size());
    EXPECT_EQ(panel().lookup_list_height, height);
    EXPECT_EQ(lookup()->x(), 270);
    EXPECT_EQ(lookup()->y(), c.y);
    EXPECT_EQ(lookup()->w(), 365);
    EXPECT_EQ(lookup()->h(), height + 75);
    EXPECT_TRUE(lookup()->modal());
    Fl_Browser* list = lookupList(height);
    EXPECT_EQ(list->type(), FL_MULTI_BROWSER);
    EXPECT_EQ(list->textcolor(), FL_BLUE);
    EXPECT_EQ(shownColumns(list, 1)[0], " " + c.listed[0]);
    if (c.code == 61) {
      EXPECT_EQ(shownColumns(list, 2),
                (std::vector<std::string>{" 12100", padded("Debtor One", 30)}));
      // Where the look-up puts its widgets (the list's group as high as the
      // lines: lookupList).
      const Placed widgets[] = {
          {"exit", "Exit", 300, 5, 50, 20},
          {"acctNoHeading", "Acct No", 5, 30, 65, 15},
          {"descriptionHeading", "Description", 70, 30, 290, 15},
      };
      expectPlaced(look(), {270, c.y, 365, height + 75}, widgets);
      screenshot(std::string("lookup-") + (messageWindowMode() ? "msgwin" : "dialogs"));
    }
    ASSERT_TRUE(clickListLine(list, c.pick));
    EXPECT_FALSE(lookupUp());
    EXPECT_EQ(panel().window_state, stateOf(c.code));
    EXPECT_EQ(number(c.code), c.picked);
    EXPECT_EQ(name(c.code), padded(c.pickedName, 30));
  }
  EXPECT_TRUE(messages().empty());
}

// With more than 25 accounts to list the window stops growing at 25 lines
// and the list scrolls; a line scrolled to is picked like any other.
TEST_P(Accounts, LookupGrowsToTwentyFiveLinesThenScrolls) {
  ASSERT_TRUE(mq::frontend::chooseCompany(3));
  enter(61, 30000);
  question(61);
  ASSERT_TRUE(lookupUp());
  const std::vector<std::string> numbers = listed();
  ASSERT_EQ(numbers.size(), 41u);  // 30000 to 30390, and 40000
  EXPECT_EQ(numbers.front(), "30000");
  EXPECT_EQ(numbers.back(), "40000");
  EXPECT_EQ(panel().lookup_list_height, 375);
  EXPECT_EQ(lookup()->h(), 450);
  Fl_Browser* list = lookupList(375);
  ASSERT_TRUE(clickListLine(list, 30));
  EXPECT_EQ(number(61), "30290");
  EXPECT_EQ(name(61), padded("Holding 30290", 30));
}

// Leaving the look-up without a pick changes nothing; a click below its
// last line picks nothing; a company without qualifying accounts (a group
// has none of its own) gets no look-up at all.
TEST_P(Accounts, LookupLeftWithoutAPickOrNotOpened) {
  enter(51, 41000);
  question(51);
  ASSERT_TRUE(lookupUp());
  clickAt(lookup(), 100, 100);  // below the two lines
  EXPECT_TRUE(lookupUp());
  clickOn(look(), "exit");
  EXPECT_FALSE(lookupUp());
  EXPECT_EQ(panel().window_state, mq::panel::kJournalState);
  EXPECT_EQ(number(51), "41000");
  EXPECT_EQ(name(51), "as it was");

  question(61);
  ASSERT_TRUE(lookupUp());
  closeWindow(lookup());
  EXPECT_FALSE(lookupUp());
  EXPECT_EQ(panel().window_state, mq::panel::kEnquiryState);

  ASSERT_TRUE(mq::frontend::chooseCompany(7));
  enter(61, 0);
  question(61);
  EXPECT_FALSE(lookupUp());
  EXPECT_EQ(panel().window_state, mq::panel::kEnquiryState);
  EXPECT_EQ(number(61), "0");
  EXPECT_TRUE(messages().empty());
}

INSTANTIATE_TEST_SUITE_P(BothMessageModes, Accounts,
                         ::testing::Values(MessageMode::toolkit, MessageMode::window), modeName);

}  // namespace
}  // namespace paneltest
