// The layer's widgets driven as a user drives them: typing, pasting,
// clicking; checked by what they hold and what they show.
// GoogleTest before the toolkit, whose X headers define None.
#include <gtest/gtest.h>

#include <FL/Fl_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Tree.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

#include <string>
#include <vector>

#include "frontend/typing.h"
#include "tests/ui/ui_test_util.h"
#include "tests/window/window_kit.h"
#include "ui/message_script.h"
#include "ui/ui.h"

namespace mq::ui {
namespace {

using namespace windowkit;

// Types each UTF-8 character of the text as one key, as the X server
// delivers a typed character.
void typeText(Widget& w, std::string_view text) {
  Fl::focus(fl(w));
  for (size_t i = 0; i < text.size();) {
    size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) n++;
    std::string ch(text.substr(i, n));
    pressKey(fl(w)->window(), static_cast<unsigned char>(ch[0]), 0, ch);
    i += n;
  }
}

// The widgets under the typing rule that both programs set at their start;
// what the rule tells the user, and what each bell rang for, kept for the
// test to read.
class Widgets : public ::testing::Test {
 protected:
  void SetUp() override {
    window.create({40, 40, 640, 480}, "widgets", {});
    setTypingRule(frontend::admit, [this](std::string_view why) { told.emplace_back(why); });
  }
  void TearDown() override { setTypingRule(nullptr, nullptr); }
  void showAll() {
    window.end();
    window.show();
    settle();
  }
  // What was told or rung since the last call, a bell as "bell: ...".
  std::vector<std::string> said() {
    std::vector<std::string> all = told;
    for (const std::string& b : script.bells()) all.push_back("bell: " + b);
    told.clear();
    script.forget();
    return all;
  }
  Window window;
  MessageScript script;
  std::vector<std::string> told;
};

TEST_F(Widgets, InputsLetThroughOnlyWhatTheirRulesAllow) {
  struct Case {
    const char* what;
    KeyFilter filter;
    int maxBytes;
    const char* before;
    const char* typed;   // typed key by key
    const char* pasted;  // or pasted at once
    const char* after;
    const char* said;  // told, or rung for ("bell: ..."); empty: nothing
  };
  const Case cases[] = {
      {"digits drop letters and points", KeyFilter::digits, 0, "", "12a.3", nullptr, "123", ""},
      {"a minus is refused with a word", KeyFilter::digitsAndPoint, 0, "", "1.5x-", nullptr, "1.5",
       "Input cannot be negative"},
      {"a paste of what a number takes", KeyFilter::digits, 0, "", nullptr, " 4,500 ", "4500", ""},
      {"a paste of what it does not", KeyFilter::digits, 0, "", nullptr, "4a5 6", "",
       "Input is not a number"},
      {"typing stops at the limit", KeyFilter::none, 5, "", "abcdef", nullptr, "abcde",
       "bell: Input is full"},
      {"the limit counts bytes", KeyFilter::none, 4, "", "a\xc3\xa9\xc3\xa9", nullptr, "a\xc3\xa9",
       "bell: Input is full"},
      {"a number is full at its width", KeyFilter::digits, 3, "12", "34", nullptr, "123",
       "bell: Input takes at most 3 characters"},
      {"a paste is cut at a character", KeyFilter::none, 4, "ab", nullptr, "\xc3\xa9\xc3\xa9",
       "ab\xc3\xa9", "Left out of the text pasted into Input: the end that did not fit"},
      {"no half character in one byte of room", KeyFilter::none, 3, "ab", nullptr, "\xc3\xa9", "ab",
       "Left out of the text pasted into Input: the end that did not fit"},
      {"a paste keeps its first line", KeyFilter::none, 0, "", nullptr, "line one\r\nline two",
       "line one", "Left out of the text pasted into Input: the lines after the first"},
      {"and loses control characters", KeyFilter::none, 0, "", nullptr,
       "a\tb\x01"
       "c",
       "abc", "Left out of the text pasted into Input: the tabs and control characters"},
      {"a number is never cut", KeyFilter::digits, 4, "12", nullptr, "345", "12",
       "Input takes at most 4 characters"},
      {"a rejected key leaves the text alone", KeyFilter::digits, 0, "12", "x", nullptr, "12", ""},
  };
  Input input;
  input.create(100, 10, 200, 24, "Input");
  Input other;
  other.create(100, 40, 200, 24, "Other");
  showAll();
  for (const Case& c : cases) {
    input.setFilter(c.filter);
    input.setMaxBytes(c.maxBytes);
    input.setValue(c.before);
    input.setInsertionPoint(static_cast<int>(std::string(c.before).size()));
    if (c.typed) typeText(input, c.typed);
    if (c.pasted) pasteText(fl(input), c.pasted);
    EXPECT_EQ(input.value(), c.after) << c.what;
    EXPECT_EQ(said(), *c.said ? std::vector<std::string>{c.said} : std::vector<std::string>{})
        << c.what;
  }
  // A selection is replaced by what is typed, within the limit.
  input.setFilter(KeyFilter::none);
  input.setMaxBytes(3);
  input.setValue("abc");
  Fl::focus(fl(input));
  static_cast<Fl_Input*>(fl(input))->position(0, 3);
  typeText(input, "xy");
  EXPECT_EQ(input.value(), "xy");
  // Code may set any text.
  input.setValue("longer than three");
  EXPECT_EQ(input.value(), "longer than three");
  // Read-only: nothing typed or pasted gets in.
  input.setReadOnly(true);
  typeText(input, "z");
  pasteText(fl(input), "z");
  EXPECT_EQ(input.value(), "longer than three");
  EXPECT_TRUE(input.readOnly());
}

// The layer hands the rule the input as a field and the entry as the user
// made it, puts in what the rule answers, and only then rings or tells;
// without a rule an input takes the first line of what comes, without its
// control characters.
TEST_F(Widgets, EveryKeyAndPasteGoesToTheProgramsRule) {
  IntInput number;
  number.create(100, 10, 200, 24, "No Of Units.:");
  number.setMaxBytes(6);
  Input amount;
  amount.create(100, 40, 200, 24, "");
  amount.setNumber(true);
  amount.setName("Value");
  showAll();
  std::vector<std::string> seen;
  const auto record = [&](typed::Admitted answer) {
    return [&seen, answer](const typed::Field& f, const typed::Entry& e) {
      seen.push_back(std::string(f.name) + "|" + std::to_string(static_cast<int>(f.filter)) + "|" +
                     (f.number ? "number" : "text") + "|" + std::to_string(f.width) + "|" +
                     std::string(e.text) + "|" + std::to_string(e.from) + "-" +
                     std::to_string(e.to) + "|" + std::string(e.typed) + "|" +
                     (e.pasted ? "pasted" : "typed"));
      return answer;
    };
  };
  std::vector<std::string> heldWhenTold;
  setTypingRule(record(typed::Admitted{"7", "", false}), [&](std::string_view why) {
    heldWhenTold.push_back(number.text() + " " + std::string(why));
  });
  number.setValue(12);
  Fl::focus(fl(number));
  static_cast<Fl_Input*>(fl(number))->position(1, 2);
  pressKey(fl(window), '9', 0, "9");
  EXPECT_EQ(number.text(), "17");
  setTypingRule(record(typed::Admitted{"8", "left out", false}), [&](std::string_view why) {
    heldWhenTold.push_back(number.text() + " " + std::string(why));
  });
  // Pasted from another program, through the X server's clipboard.
  ASSERT_TRUE(pasteFromOtherProgram(fl(window), "x\ny"));
  EXPECT_EQ(number.text(), "178");
  setTypingRule(record(typed::Admitted{"", "full", true}),
                [&](std::string_view why) { heldWhenTold.push_back(std::string(why)); });
  amount.focus();
  pressKey(fl(window), '5', 0, "5");
  EXPECT_EQ(amount.value(), "");
  EXPECT_EQ(seen, (std::vector<std::string>{"No Of Units|1|text|6|12|1-2|9|typed",
                                            "No Of Units|1|text|6|17|2-2|x\ny|pasted",
                                            "Value|0|number|0||0-0|5|typed"}));
  // The message comes once the entry is in; a bell is no message.
  EXPECT_EQ(heldWhenTold, std::vector<std::string>{"178 left out"});
  EXPECT_EQ(script.bells(), std::vector<std::string>{"full"});
  // A text put in through the rule replaces the whole text, as a paste over
  // all of it does.
  setTypingRule(record(typed::Admitted{"15.50", "", false}), nullptr);
  amount.setValue("3");
  amount.enter("15.5");
  EXPECT_EQ(amount.value(), "15.50");
  EXPECT_EQ(seen.back(), "Value|0|number|0|3|0-1|15.5|pasted");
  // No rule: one line, no control characters.
  setTypingRule(nullptr, nullptr);
  amount.setValue("");
  pasteText(fl(amount), "a\tb\nc");
  EXPECT_EQ(amount.value(), "ab");
}

TEST_F(Widgets, InsertionPointAndFocusAreTheCallersToSet) {
  Input a, b;
  a.create(100, 10, 200, 24, "A");
  b.create(100, 40, 200, 24, "B");
  showAll();
  a.setValue("Petty cash");
  EXPECT_TRUE(a.focus());
  EXPECT_TRUE(a.hasFocus());
  a.setInsertionPoint(0);
  EXPECT_EQ(a.insertionPoint(), 0);
  typeText(a, "X");
  EXPECT_EQ(a.value(), "XPetty cash");
  a.setInsertionPoint(99);  // beyond the end: at the end
  EXPECT_EQ(a.insertionPoint(), 11);
  EXPECT_TRUE(b.focus());
  EXPECT_FALSE(a.hasFocus());
}

TEST_F(Widgets, LeavingAnInputTellsItsOwner) {
  Input a, b;
  a.create(100, 10, 200, 24, "A");
  b.create(100, 40, 200, 24, "B");
  showAll();
  std::vector<std::string> left;
  a.onLeave([&] { left.push_back(a.value()); });
  typeText(a, "11");
  pressKey(fl(a)->window(), FL_Tab);
  EXPECT_TRUE(b.hasFocus());
  typeText(a, "0");
  click(fl(b));
  // Coming back, or typing on, is not leaving.
  typeText(a, "9");
  EXPECT_EQ(left, (std::vector<std::string>{"11", "110"}));
}

TEST_F(Widgets, NothingCanBeCopiedOutOfASecretInput) {
  Input plain;
  plain.create(100, 10, 200, 24, "Plain");
  SecretInput secret;
  secret.create(100, 40, 200, 24, "Secret");
  secret.setMaxBytes(8);
  Input target;
  target.create(100, 70, 200, 24, "Target");
  showAll();
  typeText(secret, "pa55word-too-long");
  EXPECT_EQ(secret.value(), "pa55word");

  struct Case {
    Input* from;
    const char* copied;  // what a paste then brings
  };
  plain.setValue("visible");
  for (Case c : {Case{&plain, "visible"}, Case{&secret, ""}}) {
    for (int clipboard : {0, 1}) {  // the selection (middle button) and the clipboard
      Fl::copy("", 0, clipboard);
      Fl::focus(fl(*c.from));
      pressKey(fl(window), 'a', FL_CTRL);  // select all
      auto* in = static_cast<Fl_Input*>(fl(*c.from));
      in->copy(clipboard);
      if (clipboard == 1) pressKey(fl(window), 'c', FL_CTRL);
      target.setValue("");
      Fl::paste(*fl(target), clipboard);
      settle();
      EXPECT_EQ(target.value(), c.copied) << c.from->label() << " clipboard " << clipboard;
    }
  }
  // Cut takes the text away and leaves nothing to paste.
  Fl::focus(fl(secret));
  pressKey(fl(window), 'a', FL_CTRL);
  pressKey(fl(window), 'x', FL_CTRL);
  target.setValue("");
  Fl::paste(*fl(target), 1);
  settle();
  EXPECT_EQ(target.value(), "");
  EXPECT_EQ(secret.value(), "");
}

TEST_F(Widgets, WholeNumberInputsKeepTheirRange) {
  struct Case {
    int64_t low, high;
    const char* typed;
    int64_t value;
    const char* shownAfterLeaving;
  };
  const Case cases[] = {
      {1, 99, "150", 99, "99"},
      {1, 99, "", 1, "1"},
      {1, 99, "07", 7, "7"},
      // A number field takes no minus sign, whatever its range: the rule
      // refuses it.
      {-10, 10, "-5", 5, "5"},
      {0, 99, "-5", 5, "5"},
      {INT64_MIN, INT64_MAX, "99999999999999999999", INT64_MAX, "9223372036854775807"},
  };
  IntInput number;
  number.create(100, 10, 200, 24, "Number");
  Input next;
  next.create(100, 40, 200, 24, "Next");
  showAll();
  for (const Case& c : cases) {
    number.setRange(c.low, c.high);
    number.setValue(c.low);
    Fl::focus(fl(number));
    static_cast<Fl_Input*>(fl(number))->position(0, static_cast<int>(number.text().size()));
    pressKey(fl(window), FL_BackSpace);
    typeText(number, c.typed);
    EXPECT_EQ(number.value(), c.value) << c.typed;
    next.focus();
    settle();
    EXPECT_EQ(number.text(), c.shownAfterLeaving) << c.typed;
  }
  number.setRange(0, 50);
  number.setValue(75);
  EXPECT_EQ(number.text(), "50");
}

// The toolkit reads "@" in a label as a symbol and "&" in a button's label
// as the mark of an underlined letter. Shown as typed, a label measures
// exactly as wide as its text.
TEST_F(Widgets, LabelsAndCaptionsShowDataAsTyped) {
  const char* texts[] = {"@-38>", "a&b", "Bills @ 5%", "@@x", "&Save"};
  Box box;
  box.create(10, 10, 300, 24);
  Button button;
  button.create(10, 40, 300, 24, "");
  Label label;
  label.create(10, 70, 300, 24);
  GroupBox group;
  group.create(10, 100, 300, 60, "");
  group.end();
  Choice choice;
  choice.create(10, 170, 300, 24);
  showAll();
  for (const char* t : texts) {
    for (Widget* w : std::vector<Widget*>{&box, &button, &label, &group}) {
      w->setLabel(t);
      EXPECT_EQ(w->label(), t);
      int lw = 0, lh = 0;
      fl(*w)->measure_label(lw, lh);
      fl_font(fl(*w)->labelfont(), fl(*w)->labelsize());
      EXPECT_NEAR(lw, fl_width(t), 1.0) << t;
    }
    choice.clear();
    choice.add(t);
    EXPECT_EQ(choice.text(0), t);
  }
  box.setLabel("Bills @ 5% & more");
  screenshot("labels-as-typed");
}

TEST_F(Widgets, ChoiceTextsAreNotReadAsMenuSyntax) {
  Choice choice;
  choice.create(100, 10, 80, 24);
  showAll();
  for (const char* t : {"A ", "a/b", "x&y", "p|q"}) choice.add(t);
  ASSERT_EQ(choice.size(), 4);
  EXPECT_EQ(choice.text(1), "a/b");
  EXPECT_EQ(choice.text(2), "x&y");
  EXPECT_EQ(choice.text(3), "p|q");
  choice.setValue(3);
  EXPECT_EQ(choice.value(), 3);
  choice.setValue(-1);
  EXPECT_EQ(choice.value(), -1);
  choice.setValue(9);
  EXPECT_EQ(choice.value(), -1);
}

TEST_F(Widgets, TabsTellWhichPageComesToFrontAndKeepInactivePagesBack) {
  Tabs tabs;
  tabs.create(10, 10, 400, 200);
  Group menu, ledger, companies;
  menu.create(10, 35, 400, 175, "Menu");
  menu.end();
  ledger.create(10, 35, 400, 175, "General Ledger");
  ledger.end();
  companies.create(10, 35, 400, 175, "Companies");
  companies.end();
  tabs.end();
  showAll();
  std::vector<std::string> heard;
  tabs.onSelect([&](Group& page) { heard.push_back(page.label()); });
  EXPECT_EQ(tabs.selected(), &menu);

  auto* t = static_cast<Fl_Tabs*>(fl(tabs));
  auto clickTab = [&](Group& page) {
    for (int x = t->x(); x < t->x() + t->w(); x++) {
      if (t->which(x, t->y() + 10) == fl(page)) {
        clickAt(fl(window), x + 3, t->y() + 10);
        return;
      }
    }
    ADD_FAILURE() << "no tab for " << page.label();
  };
  // Code selects any page, active or not.
  menu.deactivate();
  companies.deactivate();
  tabs.select(ledger);
  clickTab(companies);  // inactive: stays back
  EXPECT_EQ(tabs.selected(), &ledger);
  companies.activate();
  clickTab(companies);
  EXPECT_EQ(tabs.selected(), &companies);
  tabs.select(companies);  // already in front: nothing to hear
  tabs.select(menu);
  EXPECT_EQ(heard, (std::vector<std::string>{"General Ledger", "Companies", "Menu"}));
}

TEST_F(Widgets, UpDownStepsUpAndDown) {
  UpDown updown;
  updown.create(100, 10, 17, 31);
  showAll();
  std::vector<int> steps;
  updown.onStep([&](int direction) { steps.push_back(direction); });
  clickAt(fl(window), 108, 15);
  clickAt(fl(window), 108, 35);
  clickAt(fl(window), 108, 15);
  EXPECT_EQ(steps, (std::vector<int>{1, -1, 1}));
}

TEST_F(Widgets, GroupBoxCaptionChangesAtRunTimeAndPlacesItsClientArea) {
  GroupBox box;
  box.create(20, 52, 264, 176, "Year");
  box.end();
  showAll();
  EXPECT_EQ(box.clientX(), 20 + GroupBox::kInset);
  EXPECT_EQ(box.clientY(), 52 + GroupBox::kCaptionHeight);
  box.setLabel("2026");
  EXPECT_EQ(box.label(), "2026");
  screenshot("group-box");
}

class Trees : public Widgets {
 protected:
  // The desk's sidebar: two groups that start open, with their commands.
  void build() {
    tree.create(10, 10, 250, 300);
    showAll();
    system = tree.add("System", 1);
    ledger = tree.add("General ledger", 2);
    chart = tree.add("Chart Of Accounts", 21, ledger);
    tree.add("General Journal", 22, ledger);
    assets = tree.add("Asset Management", 3);
    tree.add("Franked Dividend", 31, assets);
    tree.expand(ledger);
    tree.expand(assets);
    tree.onClick([&](int node) { clicks.push_back(tree.code(node)); });
    settle();
  }
  void clickNode(int node) {
    Bounds b = tree.nodeBounds(node);
    ASSERT_GT(b.w, 0) << "node " << node << " is not on view";
    clickAt(fl(window), b.x + b.w / 2, b.y + b.h / 2);
  }
  Tree tree;
  int system = 0, ledger = 0, chart = 0, assets = 0;
  std::vector<int> clicks;
};

TEST_F(Trees, EveryClickOnANodeActsAlsoOnTheSelectedOne) {
  build();
  clickNode(system);
  clickNode(system);
  clickNode(chart);
  clickNode(chart);
  EXPECT_EQ(clicks, (std::vector<int>{1, 1, 21, 21}));
  EXPECT_EQ(tree.selected(), chart);
  EXPECT_EQ(tree.caption(chart), "Chart Of Accounts");
  tree.select(system);
  EXPECT_EQ(tree.selected(), system);
}

TEST_F(Trees, HiddenNodesTakeTheirChildrenWithThem) {
  build();
  tree.setShown(ledger, false);
  settle();
  EXPECT_FALSE(tree.shown(chart));
  EXPECT_EQ(tree.nodeBounds(chart), Bounds{});
  EXPECT_EQ(tree.nodeBounds(ledger), Bounds{});
  // The nodes below move up into the place of the hidden ones.
  Bounds assetsRow = tree.nodeBounds(assets);
  EXPECT_EQ(assetsRow.y, tree.nodeBounds(system).y + tree.nodeBounds(system).h);
  clickNode(assets);
  tree.setShown(ledger, true);
  settle();
  clickNode(chart);
  EXPECT_EQ(clicks, (std::vector<int>{3, 21}));
  // Node numbers stay what they were when added.
  EXPECT_EQ(tree.size(), 6);
  EXPECT_EQ(tree.code(5), 31);
}

TEST_F(Trees, TheOpenSignOnlyOpensAndCloses) {
  build();
  Bounds row = tree.nodeBounds(ledger);
  // Where the open sign of the row is, as the tree itself tells it.
  auto* t = static_cast<Fl_Tree*>(fl(tree));
  Fl_Tree_Item* item = t->find_item("General ledger");
  ASSERT_NE(item, nullptr);
  int signX = -1;
  for (int x = row.x; x < row.x + row.w && signX < 0; x++) {
    Fl::e_x = x;
    Fl::e_y = row.y + row.h / 2;
    if (item->event_on_collapse_icon(t->prefs())) signX = x;
  }
  ASSERT_GE(signX, 0);
  clickAt(fl(window), signX + 2, row.y + row.h / 2);
  settle();
  EXPECT_EQ(tree.nodeBounds(chart), Bounds{}) << "closing the group hides its commands";
  EXPECT_TRUE(clicks.empty());
  screenshot("tree-closed-group");
}

TEST_F(Widgets, ListLinesShowTheirTextsAsTypedWithDataAndStripes) {
  List list;
  list.create(10, 10, 400, 200);
  list.setMultiSelect();
  list.setColumns({{60, Align::right}, {300}});
  list.setStripes(Color::index(52));
  showAll();
  struct Row {
    const char* number;
    const char* text;
    int64_t data;
  };
  const Row rows[] = {{"1", "@C1 red?", 17}, {"2", "52 Bank", 4095}, {"3", "a\tb @.", -1}};
  for (const Row& r : rows) list.addRow({r.number, r.text}, r.data);
  ASSERT_EQ(list.size(), 3);
  auto* b = static_cast<Fl_Browser*>(fl(list));
  for (int n = 1; n <= 3; n++) {
    const Row& r = rows[n - 1];
    std::string text = r.text;
    for (char& c : text) c = c == '\t' ? ' ' : c;
    EXPECT_EQ(list.cell(n, 0), r.number);
    EXPECT_EQ(list.cell(n, 1), text);
    EXPECT_EQ(shownColumns(b, n), (std::vector<std::string>{r.number, text}));
    EXPECT_EQ(list.data(n), r.data);
    EXPECT_EQ(list.lineText(n).rfind("@B52", 0) == 0, n % 2 == 0) << n;
    EXPECT_EQ(list.lineText(n).find("@r"), n % 2 == 0 ? 4u : 0u) << n;
  }
  for (int i = 0; i < 40; i++) list.addRow({"x", "filler"});
  list.showLine(30);
  settle();
  EXPECT_EQ(b->topline(), 30);
  list.showLine(1);
  settle();
  EXPECT_EQ(b->topline(), 1);
  list.select(2);
  EXPECT_EQ(list.selected(), 2);
  list.select(0);
  EXPECT_EQ(list.selected(), 0);
}

TEST_F(Widgets, PickReportsTheLineUnderTheMouseAndNoneBelowTheLastLine) {
  List list;
  list.create(10, 10, 200, 120);
  list.setMultiSelect();
  list.setColumns({{40}, {100}});
  showAll();
  list.addRow({"one", "first"});
  list.addRow({"two", "second"});
  std::vector<int> picks;
  list.onPick([&](int line) { picks.push_back(line); });
  auto* b = static_cast<Fl_Browser*>(fl(list));
  ASSERT_TRUE(clickListLine(b, 2));
  // Below the two lines: the selection goes, and no line is picked.
  clickAt(fl(window), 60, 110);
  ASSERT_TRUE(clickListLine(b, 1));
  EXPECT_EQ(picks, (std::vector<int>{2, 0, 1}));
}

TEST_F(Widgets, ReportListsHaveAHeaderRowOfCaptions) {
  ReportList list;
  list.create(10, 10, 595, 300);
  list.setColumns({{60, Align::left, "Record"},
                   {80, Align::right, "Account No"},
                   {0, Align::left, "Description"}});
  showAll();
  list.addRow({"001", "10000", "Sales"});
  list.addRow({"002", "20000", "Bank"});
  std::vector<int> picks;
  list.onPick([&](int line) { picks.push_back(line); });
  auto* root = fl(list);
  for (const char* caption : {"Record", "Account No", "Description"}) {
    Fl_Widget* header = widgetLabelled(root, caption);
    ASSERT_NE(header, nullptr) << caption;
    EXPECT_EQ(header->y(), 10);
    EXPECT_EQ(header->h(), ReportList::kHeaderHeight);
  }
  EXPECT_EQ(widgetLabelled(root, "Description")->x() + widgetLabelled(root, "Description")->w(),
            10 + 595);
  // The rows begin below the header.
  Fl_Widget* rows = findWidget(root, [](Fl_Widget* w) { return dynamic_cast<Fl_Browser*>(w); });
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->y(), 10 + ReportList::kHeaderHeight);
  ASSERT_TRUE(clickListLine(static_cast<Fl_Browser*>(rows), 2));
  EXPECT_EQ(picks, (std::vector<int>{2}));
  EXPECT_EQ(list.cell(list.selected(), 1), "20000");
  screenshot("report-list");
}

TEST_F(Widgets, TextViewShowsAPrintFileInFixedPitchWithoutItsFormFeeds) {
  TextView view;
  view.create(0, 0, 615, 480);
  showAll();
  const std::string dashes(80, '-');
  const std::string line80 = "Account listing" + std::string(56, ' ') + "Page    1";
  ASSERT_EQ(line80.size(), 80u);
  view.setText("\f\r\n" + dashes + "\r\n" + line80 + "\r\n" + dashes + "\r\n\f\n" + dashes + "\n");
  ASSERT_EQ(view.lineCount(), 6);
  const std::vector<std::string> lines = {"", dashes, line80, dashes, "", dashes};
  for (int n = 1; n <= 6; n++) EXPECT_EQ(view.line(n), lines[static_cast<size_t>(n - 1)]) << n;
  auto* d = static_cast<Fl_Text_Display*>(fl(view));
  EXPECT_EQ(d->textfont(), FL_COURIER);
  // Eighty columns fit beside the scroll bar.
  fl_font(d->textfont(), d->textsize());
  EXPECT_EQ(fl_width("i"), fl_width("W"));
  EXPECT_LT(80 * fl_width("W"), 615 - d->scrollbar_width());
  // Typing changes nothing unless editing is allowed.
  Fl::focus(d);
  pressKey(fl(window), 'x', 0, "x");
  EXPECT_EQ(view.line(1), "");
  view.setEditable(true);
  Fl::focus(d);
  pressKey(fl(window), 'x', 0, "x");
  EXPECT_EQ(view.line(1), "x");
  screenshot("text-view");
}

}  // namespace
}  // namespace mq::ui
