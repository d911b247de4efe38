// The prototype's windows driven through FLTK as a user drives them: clicks
// at the widgets' places, keys, menu picks; checked by what the widgets show
// and by the test engine's items behind them.
#include <FL/Fl_Browser.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Spinner.H>
#include <FL/Fl_Tabs.H>
#include <gtest/gtest.h>

#include <string>

#include "panelproto/proto.h"
#include "tests/window/window_kit.h"

namespace mq::proto {
namespace {

using namespace windowkit;

// Pads with spaces or cuts to exactly n characters, matching the fixed 30-character name and
// description fields the windows show; for example "02 Test Name" gains 18 trailing spaces.
std::string padded(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

// Each test starts with the prototype opened and its event loop settled, and finds its windows by
// their sizes rather than by pointers the prototype hands out: 300x250 for the main window,
// 625x580 for the general ledger, 300x90 for a message. Widgets are then found by exact place and
// size, or by label, so a moved or resized widget fails the lookup instead of matching something
// else.
class Proto : public ::testing::Test {
 protected:
  // `settle` runs before the lookup so the main window is already shown; without it
  // `shownWindowSized` could find nothing and every test would stop here.
  void SetUp() override {
    proto_open();
    settle();
    main_ = shownWindowSized(300, 250);
    ASSERT_NE(main_, nullptr);
  }

  // Uses EXPECT rather than ASSERT so that the lookup can be used inside expressions; the caller
  // still gets a null pointer back and must not use it when the lookup failed.
  Fl_Widget* at(Fl_Widget* w, int x, int y, int wd, int ht) {
    Fl_Widget* found = widgetAt(w, x, y, wd, ht);
    EXPECT_NE(found, nullptr) << "no widget at " << x << "," << y << " " << wd << "x" << ht;
    return found;
  }
  Fl_Widget* labelled(Fl_Widget* w, std::string_view label) {
    Fl_Widget* found = widgetLabelled(w, label);
    EXPECT_NE(found, nullptr) << "no widget labelled " << label;
    return found;
  }

  // Main window parts.
  Fl_Spinner* spinner() { return static_cast<Fl_Spinner*>(at(main_, 70, 10, 40, 20)); }
  // The name is the label of the box beside the spinner, which is why tests compare it with a
  // 30-wide padded text.
  std::string companyName() { return labelOf(at(main_, 160, 10, 70, 20)); }
  // The spinner's up and down buttons: the right part of its box.
  void spinUp() { clickAt(main_, 104, 14); }
  // The spinner's box spans y 10 to 30, so y 14 hits the upper (up) button and y 25 the lower
  // (down) button; x 104 falls in the last 10 pixels of the 40-wide box.
  void spinDown() { clickAt(main_, 104, 25); }

  // Opens the general-ledger window and returns it with what it printed.
  Fl_Window* openLedger(std::string* printed = nullptr) {
    ::testing::internal::CaptureStdout();
    // Stdout is captured only around the click, because opening the ledger prints the chosen
    // company's number and name.
    click(labelled(main_, "General Ledger"));
    std::string out = ::testing::internal::GetCapturedStdout();
    if (printed) *printed = out;
    // Found again on each open; the helpers below that look inside the ledger use this pointer, so
    // they are valid only after `openLedger`.
    ledger_ = shownWindowSized(625, 580);
    EXPECT_NE(ledger_, nullptr);
    return ledger_;
  }
  Fl_Menu_Bar* menu() { return static_cast<Fl_Menu_Bar*>(at(ledger_, 0, 0, 625, 25)); }
  Fl_Widget* accountArea() { return at(ledger_, 25, 25, 600, 545); }
  Fl_Widget* tabs() { return at(ledger_, 25, 50, 425, 225); }
  Fl_Widget* accountBar() { return at(ledger_, 25, 40, 585, 40); }
  Fl_Widget* editor() { return at(ledger_, 25, 95, 585, 175); }
  Fl_Browser* list() { return static_cast<Fl_Browser*>(at(ledger_, 25, 297, 585, 240)); }
  // The account number is an input at the start of the account bar; the description beside it is
  // an output, so browsing can show it but not change it.
  std::string acctNo() { return static_cast<Fl_Input*>(at(ledger_, 125, 50, 60, 20))->value(); }
  std::string shownDescription() {
    return static_cast<Fl_Output*>(at(ledger_, 225, 50, 300, 20))->value();
  }
  Fl_Input* input(std::string_view label) {
    return static_cast<Fl_Input*>(labelled(ledger_, label));
  }
  Fl_Choice* choice(std::string_view label) {
    return static_cast<Fl_Choice*>(labelled(ledger_, label));
  }
  Fl_Spinner* flagSpinner(std::string_view label) {
    return static_cast<Fl_Spinner*>(labelled(ledger_, label));
  }
  std::string chosen(std::string_view label) {
    Fl_Choice* c = choice(label);
    // A choice with nothing chosen has no `mvalue`, and an empty text stands for it.
    return c->mvalue() ? c->mvalue()->label() : "";
  }
  void chooseText(std::string_view label, std::string_view text) {
    Fl_Choice* c = choice(label);
    // FLTK's menu size counts the terminating empty item, hence the minus one here and in the item
    // counts below. There is no break, so if two items had the same label the last one would be
    // chosen; an unknown text leaves the choice as it was.
    for (int i = 0; i < c->size() - 1; i++) {
      if (c->menu()[i].label() == text) c->value(i);
    }
  }
  void pickLine(int n) { ASSERT_TRUE(clickListLine(list(), n)) << "line " << n; }
  // Answers null when no message is up, which lets tests check that a message has closed.
  Fl_Window* messageWindow() { return shownWindowSized(300, 90); }
  std::string message() {
    Fl_Window* m = messageWindow();
    // The message text is the label of the large box at the top of the message window; with no
    // window up this answers "".
    return m ? labelOf(at(m, 10, 10, 280, 40)) : "";
  }
  void cancelMessage() { click(labelled(messageWindow(), "Cancel")); }

  // Both pointers belong to FLTK and the prototype; the fixture only looks at them and never
  // deletes them.
  Fl_Window* main_ = nullptr;
  Fl_Window* ledger_ = nullptr;
};

TEST_F(Proto, MainWindowStartsOnTheFirstCompany) {
  EXPECT_EQ(labelOf(main_), "Pellan's Window");
  EXPECT_FALSE(main_->modal());
  // The first company is number 2, not 0: the spinner's range of 0 to 99 is wider than the company
  // numbers it actually steps through.
  EXPECT_EQ(spinner()->value(), 2);
  EXPECT_EQ(spinner()->minimum(), 0);
  EXPECT_EQ(spinner()->maximum(), 99);
  EXPECT_EQ(spinner()->textcolor(), FL_BLUE);
  EXPECT_EQ(labelOf(spinner()), "Company");
  EXPECT_EQ(companyName(), padded("02 Test Name", 30));
  EXPECT_EQ(static_cast<Fl_Output*>(at(main_, 25, 40, 60, 20))->value(), std::string("Systems"));
  EXPECT_EQ(at(main_, 20, 50, 260, 150)->box(), FL_ENGRAVED_BOX);
  struct Radio {
    const char* label;
    int y;
  };
  // The three radio entries sit 40 and then 20 pixels apart in the same column, each 70x15.
  for (Radio r :
       {Radio{"SYSTEM", 70}, Radio{"General Ledger", 110}, Radio{"Asset/Investment", 130}}) {
    Fl_Widget* b = at(main_, 35, r.y, 70, 15);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(labelOf(b), r.label);
    EXPECT_EQ(b->type(), FL_RADIO_BUTTON);
  }
  EXPECT_EQ(labelled(main_, "General Ledger")->labelcolor(), FL_BLUE);
  // `proto_window_count` counts the prototype's open windows: 1 for the main window alone, 2 with
  // the ledger or one message open, and 3 with a message over the ledger.
  EXPECT_EQ(proto_window_count, 1);
  EXPECT_EQ(shownWindows().size(), 1u);
}

TEST_F(Proto, SpinnerMovesOneCompanyPerChangeAndStopsAtTheEnds) {
  // Each step up moves to the next company row, and the numbers here double from row to row (2, 4,
  // 8, 16, 32), so the value jumps by more than one.
  for (int no : {4, 8, 16, 32}) {
    spinUp();
    EXPECT_EQ(spinner()->value(), no);
    EXPECT_EQ(companyName(), padded((no < 10 ? "0" : "") + std::to_string(no) + " Test Name", 30));
  }
  spinUp();
  // 32 is the last company, and the spinner stays there even though its own maximum is 99.
  EXPECT_EQ(spinner()->value(), 32);
  EXPECT_EQ(proto_last_company, 32);
  spinDown();
  EXPECT_EQ(spinner()->value(), 16);
  // Four steps down from 16 go through 8, 4 and 2; the last step is pressed at the bottom and
  // leaves the value at 2.
  for (int i = 0; i < 4; i++) spinDown();
  EXPECT_EQ(spinner()->value(), 2);
  EXPECT_EQ(companyName(), padded("02 Test Name", 30));
}

TEST_F(Proto, TypedCompanyNumberStillMovesOneRow) {
  // The width 40 - 20/2 - 2 = 28 takes only the typing part of the spinner and leaves out its
  // buttons, so the text is typed into the field.
  Fl_Widget* field = at(main_, 70, 10, 40 - 20 / 2 - 2, 20);
  clearInput(field);
  typeInto(field, "30");
  pressKey(main_, FL_Enter);
  // The typed 30 is not taken as a company number: the spinner moves one row, from 2 to 4.
  EXPECT_EQ(spinner()->value(), 4);
  EXPECT_EQ(companyName(), padded("04 Test Name", 30));
}

TEST_F(Proto, GeneralLedgerOpensWithTheMenuOnlyAndPrintsTheCompany) {
  spinUp();
  std::string printed;
  Fl_Window* l = openLedger(&printed);
  ASSERT_NE(l, nullptr);
  // The printed line holds the company number without its leading zero, then the padded
  // 30-character name.
  EXPECT_EQ(printed, "4 " + padded("04 Test Name", 30) + "\n");
  EXPECT_TRUE(l->modal());
  EXPECT_EQ(labelOf(l), "");
  EXPECT_EQ(proto_window_count, 2);
  // The radio button is left unset after it opens the ledger, so the same button can be pressed
  // again.
  EXPECT_FALSE(static_cast<Fl_Button*>(labelled(main_, "General Ledger"))->value());
  EXPECT_TRUE(usable(menu()));
  EXPECT_FALSE(accountArea()->visible());
  EXPECT_FALSE(tabs()->visible());
  // Flag1 offers 13 entries and Debit/Credit 2 (DR and CR); they are counted here so that a later
  // test can show they are not added a second time.
  EXPECT_EQ(choice("Flag1..:")->size() - 1, 13);
  EXPECT_EQ(choice("Debit/Credit..:")->size() - 1, 2);
}

TEST_F(Proto, LedgerWindowIsBuiltOnceAndOpensAgainAsNew) {
  Fl_Window* first = openLedger();
  pickMenu(menu(), "ChartOfAccounts/Open");
  pickLine(3);
  EXPECT_EQ(input("Description..:")->value(), std::string("Description AAAAC"));
  pressKey(ledger_, FL_Escape);  // the close box
  EXPECT_EQ(shownWindowSized(625, 580), nullptr);
  EXPECT_EQ(proto_window_count, 1);

  spinUp();
  std::string printed;
  Fl_Window* second = openLedger(&printed);
  // Closing only hides the window; the second open shows the same window object again, with its
  // editor and account number emptied.
  EXPECT_EQ(second, first);
  EXPECT_EQ(printed, "4 " + padded("04 Test Name", 30) + "\n");
  EXPECT_EQ(proto_window_count, 2);
  EXPECT_EQ(choice("Flag1..:")->size() - 1, 13);  // not filled twice
  EXPECT_EQ(choice("Debit/Credit..:")->size() - 1, 2);
  EXPECT_EQ(input("Description..:")->value(), std::string(""));
  EXPECT_EQ(acctNo(), "");
  EXPECT_TRUE(usable(menu()));
  EXPECT_FALSE(accountArea()->visible());
  // The list still holds all 26 account rows after the window is reopened.
  EXPECT_EQ(list()->size(), 26);
}

TEST_F(Proto, LedgerWindowPutsEveryWidgetInItsPlace) {
  openLedger();
  // Alt+o opens the chart of accounts, so the account area's widgets are shown and can be found at
  // their places.
  pressAlt(ledger_, 'o');
  struct Place {
    int x, y, w, h;
    const char* label;
    Fl_Boxtype box;  // FL_FREE_BOXTYPE: not checked
  };
  const Place places[] = {
      {25, 40, 585, 40, "", FL_THIN_UP_BOX},
      {125, 50, 60, 20, "Account No...:", FL_FREE_BOXTYPE},
      {185, 46, 13, 13, "@-2redo", FL_THIN_UP_BOX},
      {185, 60, 13, 13, "@-2undo", FL_THIN_UP_BOX},
      {225, 50, 300, 20, "", FL_FLAT_BOX},
      {535, 50, 50, 20, "Cancel", FL_THIN_UP_BOX},
      {25, 95, 585, 175, "", FL_THIN_UP_BOX},
      {125, 105, 300, 20, "Description..:", FL_FREE_BOXTYPE},
      {125, 130, 45, 20, "Flag1..:", FL_FREE_BOXTYPE},
      {220, 130, 35, 20, "Flag2..:", FL_FREE_BOXTYPE},
      {305, 130, 35, 20, "Flag3..:", FL_FREE_BOXTYPE},
      {390, 130, 35, 20, "Flag4..:", FL_FREE_BOXTYPE},
      {125, 155, 45, 20, "Debit/Credit..:", FL_FREE_BOXTYPE},
      {125, 180, 55, 20, "Cntrl Acct..:", FL_FREE_BOXTYPE},
      {125, 205, 55, 20, "Depreciation..:", FL_FREE_BOXTYPE},
      {125, 230, 100, 20, "Unit Price..:", FL_FREE_BOXTYPE},
      {475, 230, 50, 20, "Cancel", FL_THIN_UP_BOX},
      {535, 230, 50, 20, "Okay", FL_THIN_UP_BOX},
      {25, 280, 65, 15, "Acct No", FL_THIN_UP_BOX},
      {90, 280, 520, 15, "Description", FL_THIN_UP_BOX},
      {25, 295, 585, 175, "", FL_FREE_BOXTYPE},
      {25, 297, 585, 240, "", FL_FREE_BOXTYPE},
      {25, 545, 585, 25, "(F5) Accept", FL_THIN_UP_BOX},
      {25, 75, 425, 200, "Transaction", FL_FREE_BOXTYPE},
      {390, 245, 50, 20, "Cancel", FL_FREE_BOXTYPE},
  };
  for (const Place& p : places) {
    Fl_Widget* w = at(ledger_, p.x, p.y, p.w, p.h);
    // A failed lookup has already been reported by `at`; skipping avoids using a null pointer and
    // lets the rest of the table still be checked.
    if (!w) continue;
    EXPECT_EQ(labelOf(w), p.label) << p.x << "," << p.y;
    if (p.box != FL_FREE_BOXTYPE) {
      EXPECT_EQ(w->box(), p.box) << p.label;
    }
  }
  // The description output is drawn as a light grey flat box with blue text, which sets it apart
  // from the editable inputs.
  EXPECT_EQ(at(ledger_, 225, 50, 300, 20)->color(), fl_rgb_color(225, 225, 225));
  EXPECT_EQ(static_cast<Fl_Output*>(at(ledger_, 225, 50, 300, 20))->textcolor(), FL_BLUE);
  EXPECT_EQ(at(ledger_, 90, 280, 520, 15)->align(), FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  EXPECT_EQ(at(ledger_, 25, 545, 585, 25)->align(), FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  EXPECT_EQ(menu()->box(), FL_THIN_UP_BOX);
}

TEST_F(Proto, MenuItemsLookAsTheyWork) {
  openLedger();
  struct Item {
    const char* path;
    Fl_Color color;
    int shortcut;
    bool divider;
  };
  // Blue marks the entries that do something (Open, GeneralJournal/New, Exit); every entry uses
  // text size 10; the Cancel entries carry a divider below them.
  const Item items[] = {
      {"ChartOfAccounts", FL_BLUE, 0, false},
      {"ChartOfAccounts/New", FL_BLACK, FL_ALT + 'n', false},
      {"ChartOfAccounts/Open", FL_BLUE, FL_ALT + 'o', false},
      {"ChartOfAccounts/Save", FL_BLACK, FL_ALT + 's', false},
      {"ChartOfAccounts/Cancel", FL_BLACK, FL_ALT + 'a', true},
      {"ChartOfAccounts/Exit", FL_BLACK, FL_ALT + 'x', false},
      {"GeneralJournal", FL_BLUE, 0, false},
      {"GeneralJournal/New", FL_BLUE, FL_ALT + 'n', false},
      {"GeneralJournal/Open", FL_BLACK, FL_ALT + 'o', false},
      {"GeneralJournal/Cancel", FL_BLACK, FL_ALT + 'a', true},
      {"AccountEnquiry", FL_BLACK, 0, false},
      {"AccountEnquiry/Open", FL_BLACK, FL_ALT + 'o', false},
      {"AccountEnquiry/Cancel", FL_BLACK, FL_ALT + 'a', true},
      {"AccountEnquiry/Exit", FL_BLACK, FL_ALT + 'x', false},
      {"Reports", FL_BLACK, 0, false},
      {"Depreciation", FL_BLACK, 0, false},
      {"Exit", FL_BLUE, 0, false},
  };
  // `menuItemLook` finds each item by its path; a wrong path would show up as a mismatch on all
  // four checks.
  for (const Item& i : items) {
    MenuItemLook look = menuItemLook(menu(), i.path);
    EXPECT_EQ(look.color, i.color) << i.path;
    EXPECT_EQ(look.size, 10) << i.path;
    EXPECT_EQ(look.shortcut, i.shortcut) << i.path;
    EXPECT_EQ(look.divider, i.divider) << i.path;
  }
}

// Each undefined entry opens the same modal message and changes nothing else. The message must be
// cancelled before the next pick, or the next pick would go to the message window.
TEST_F(Proto, EveryEntryNotYetDefinedSaysSo) {
  const char* paths[] = {"ChartOfAccounts/New",   "ChartOfAccounts/Save", "ChartOfAccounts/Cancel",
                         "ChartOfAccounts/Exit",  "GeneralJournal/Open",  "GeneralJournal/Save",
                         "GeneralJournal/Cancel", "GeneralJournal/Exit",  "AccountEnquiry/Open",
                         "AccountEnquiry/Cancel", "AccountEnquiry/Exit",  "Reports",
                         "Depreciation"};
  openLedger();
  for (const char* path : paths) {
    ASSERT_TRUE(pickMenu(menu(), path)) << path;
    ASSERT_NE(messageWindow(), nullptr) << path;
    EXPECT_EQ(message(), "This menu option is not defined \n at present") << path;
    // Three windows are open: main, ledger and the message.
    EXPECT_EQ(proto_window_count, 3) << path;
    // Nothing else happened.
    EXPECT_TRUE(usable(menu())) << path;
    EXPECT_FALSE(accountArea()->visible()) << path;
    EXPECT_FALSE(tabs()->visible()) << path;
    cancelMessage();
    EXPECT_EQ(messageWindow(), nullptr) << path;
    EXPECT_EQ(proto_window_count, 2) << path;
  }
}

TEST_F(Proto, SystemAndAssetEntriesOfTheMainWindowSayTheyAreNotDefined) {
  for (const char* label : {"SYSTEM", "Asset/Investment"}) {
    click(labelled(main_, label));
    EXPECT_EQ(message(), "This menu option is not defined \n at present") << label;
    EXPECT_EQ(proto_window_count, 2) << label;
    // The message is modal, so the main window cannot be used while it is up.
    EXPECT_TRUE(messageWindow()->modal());
    // The close box (Escape) closes it as Cancel does.
    pressKey(messageWindow(), FL_Escape);
    EXPECT_EQ(messageWindow(), nullptr) << label;
    EXPECT_EQ(proto_window_count, 1) << label;
  }
  EXPECT_EQ(shownWindows().size(), 1u);
}

// Both ChartOfAccounts and GeneralJournal carry Alt+n, Alt+o and Alt+a, and a shortcut goes to the
// earlier item: Alt+o opens the chart here, not the journal.
TEST_F(Proto, AltShortcutsGoToTheFirstItemThatHasThem) {
  openLedger();
  pressAlt(ledger_, 'o');
  EXPECT_TRUE(accountArea()->visible());
  EXPECT_FALSE(usable(menu()));
  EXPECT_EQ(acctNo(), "AAAAA");
  // The menu cannot be used while the account area is open, so the bar's Cancel must close it
  // before the shortcuts below can reach the menu.
  click(at(ledger_, 535, 50, 50, 20));  // the account bar's Cancel
  EXPECT_TRUE(usable(menu()));

  // Alt+n belongs to ChartOfAccounts/New before GeneralJournal/New.
  for (char key : {'n', 's', 'a', 'x'}) {
    pressAlt(ledger_, key);
    // Every one of these shortcuts lands on a ChartOfAccounts entry; Alt+x reaches
    // ChartOfAccounts/Exit, which is not defined, rather than the working top-level Exit.
    EXPECT_EQ(message(), "This menu option is not defined \n at present") << key;
    EXPECT_FALSE(tabs()->visible()) << key;
    cancelMessage();
  }
}

TEST_F(Proto, F5IsTheGeneralLedgerWindowsOwnKey) {
  // In the main window alone F5 does nothing.
  pressKey(main_, FL_F + 5);
  EXPECT_EQ(messageWindow(), nullptr);
  EXPECT_EQ(proto_window_count, 1);

  // Nor with a message over the main window, although two windows are open.
  click(labelled(main_, "SYSTEM"));
  ASSERT_EQ(proto_window_count, 2);
  // The key is sent to the message window, and the message text afterwards is still the one from
  // SYSTEM.
  pressKey(messageWindow(), FL_F + 5);
  EXPECT_EQ(message(), "This menu option is not defined \n at present");
  EXPECT_EQ(proto_window_count, 2);
  cancelMessage();

  openLedger();
  pressKey(ledger_, FL_F + 5);
  // The ledger's F5 message leaves out the word "menu", which tells it apart from the menu
  // entries' message.
  EXPECT_EQ(message(), "This option is not defined \n at present");
  EXPECT_EQ(proto_window_count, 3);
  // The message window up receives the next F5: no second message.
  pressKey(messageWindow(), FL_F + 5);
  EXPECT_EQ(proto_window_count, 3);
  cancelMessage();
  EXPECT_EQ(proto_window_count, 2);
}

TEST_F(Proto, ListShowsEveryAccountRowWithLineNBeingRowN) {
  openLedger();
  Fl_Browser* l = list();
  // A multi-select browser with tab-separated columns 65 and 300 pixels wide; the first column
  // lines up with the 65-wide "Acct No" heading.
  EXPECT_EQ(l->type(), FL_MULTI_BROWSER);
  EXPECT_EQ(l->textcolor(), FL_BLUE);
  EXPECT_EQ(l->column_char(), '\t');
  ASSERT_NE(l->column_widths(), nullptr);
  EXPECT_EQ(l->column_widths()[0], 65);
  EXPECT_EQ(l->column_widths()[1], 300);
  ASSERT_EQ(l->size(), 26);
  // FLTK browser lines are numbered from 1, and line n holds account row n; for example n = 3
  // gives letter 'C', account "AAAAC" and "Description AAAAC" padded to 30.
  for (int n = 1; n <= 26; n++) {
    std::string letter(1, static_cast<char>('A' + n - 1));
    std::vector<std::string> expected = {"AAAA" + letter, padded("Description AAAA" + letter, 30)};
    EXPECT_EQ(shownColumns(l, n), expected) << n;
    // Even lines are shaded.
    EXPECT_EQ(std::string(l->text(n)).rfind("@B52", 0) == 0, n % 2 == 0) << n;
  }
}

// FLTK's browser reads a leading '@' in a line as a format code; texts that start with '@' or with
// digits must still appear exactly as typed in the description column.
TEST_F(Proto, AccountTextsThatLookLikeFormatCodesShowAsTyped) {
  openLedger();
  pressAlt(ledger_, 'o');
  const char* texts[] = {"52 Bank", "@C1 red?", "@.", "2024 levy"};
  for (int row = 1; row <= 4; row++) {
    pickLine(row);
    ASSERT_TRUE(usable(editor())) << row;
    clearInput(input("Description..:"));
    typeInto(input("Description..:"), texts[row - 1]);
    // Okay stores each text and refills the list before the next row is picked.
    click(labelled(editor(), "Okay"));
  }
  for (int row = 1; row <= 4; row++) {
    EXPECT_EQ(shownColumns(list(), row)[1], padded(texts[row - 1], 30)) << row;
  }
}

TEST_F(Proto, ChartOpenBrowsesWithNextAndPrevious) {
  openLedger();
  ASSERT_TRUE(pickMenu(menu(), "ChartOfAccounts/Open"));
  EXPECT_TRUE(accountArea()->visible());
  EXPECT_FALSE(tabs()->visible());
  EXPECT_FALSE(usable(menu()));
  EXPECT_TRUE(usable(accountBar()));
  EXPECT_TRUE(usable(list()));
  EXPECT_FALSE(usable(editor()));
  EXPECT_EQ(acctNo(), "AAAAA");
  EXPECT_EQ(shownDescription(), padded("Description AAAAA", 30));

  Fl_Widget* next = at(ledger_, 185, 46, 13, 13);
  Fl_Widget* previous = at(ledger_, 185, 60, 13, 13);
  EXPECT_EQ(labelOf(next), "@-2redo");
  EXPECT_EQ(labelOf(previous), "@-2undo");
  click(previous);  // nothing before the first row
  EXPECT_EQ(acctNo(), "AAAAA");
  // The engine's current row stays at 1, since the browser does not wrap to the last row.
  EXPECT_EQ(proto_row, 1);
  // Twenty-five steps from row 1 reach row 26, account "AAAAZ".
  for (int i = 0; i < 25; i++) click(next);
  EXPECT_EQ(acctNo(), "AAAAZ");
  click(next);  // nothing after the last
  EXPECT_EQ(acctNo(), "AAAAZ");
  EXPECT_EQ(proto_row, 26);
  click(previous);
  EXPECT_EQ(acctNo(), "AAAAY");
  EXPECT_EQ(shownDescription(), padded("Description AAAAY", 30));
  // Browsing leaves the editor alone.
  EXPECT_EQ(input("Description..:")->value(), std::string(""));

  click(at(ledger_, 535, 50, 50, 20));  // the account bar's Cancel
  EXPECT_FALSE(accountArea()->visible());
  EXPECT_TRUE(usable(menu()));
}

TEST_F(Proto, PickingALineEditsThatAccount) {
  openLedger();
  pressAlt(ledger_, 'o');
  pickLine(3);
  EXPECT_EQ(proto_row, 3);
  EXPECT_TRUE(usable(editor()));
  // While the editor is in use, the account bar and the list are disabled, so another row cannot
  // be picked halfway through an edit.
  EXPECT_FALSE(usable(accountBar()));
  EXPECT_FALSE(usable(list()));
  EXPECT_EQ(acctNo(), "AAAAC");
  EXPECT_EQ(input("Description..:")->value(), std::string("Description AAAAC"));
  EXPECT_EQ(chosen("Flag1..:"), "T ");
  EXPECT_EQ(flagSpinner("Flag2..:")->value(), 2);
  EXPECT_EQ(flagSpinner("Flag3..:")->value(), 3);
  EXPECT_EQ(flagSpinner("Flag4..:")->value(), 4);
  EXPECT_EQ(flagSpinner("Flag4..:")->maximum(), 4);
  EXPECT_EQ(chosen("Debit/Credit..:"), "CR");
  EXPECT_EQ(input("Cntrl Acct..:")->value(), std::string("aaaaz"));
  EXPECT_EQ(input("Depreciation..:")->value(), std::string("13"));
  // The unit price is shown with four decimals even when it has fewer significant digits.
  EXPECT_EQ(input("Unit Price..:")->value(), std::string("3.3000"));

  click(at(ledger_, 475, 230, 50, 20));  // the editor's Cancel
  EXPECT_FALSE(usable(editor()));
  EXPECT_TRUE(usable(list()));
  EXPECT_TRUE(usable(accountBar()));
}

TEST_F(Proto, OkayWritesTheEditorIntoTheEngineAndRefillsTheList) {
  openLedger();
  pressAlt(ledger_, 'o');
  pickLine(3);
  clearInput(input("Description..:"));
  typeInto(input("Description..:"), "Petty cash held at the branch office");
  chooseText("Flag1..:", "BA");
  flagSpinner("Flag2..:")->value(1);
  chooseText("Debit/Credit..:", "DR");
  clearInput(input("Cntrl Acct..:"));
  typeInto(input("Cntrl Acct..:"), "BANK01");
  clearInput(input("Depreciation..:"));
  typeInto(input("Depreciation..:"), "25");
  clearInput(input("Unit Price..:"));
  typeInto(input("Unit Price..:"), "9.9999");
  click(at(ledger_, 535, 230, 50, 20));  // Okay

  EXPECT_FALSE(usable(editor()));
  EXPECT_TRUE(usable(list()));
  ASSERT_EQ(list()->size(), 26);
  // Stored fields have fixed widths: the 36-character description is cut to its first 30
  // characters, and the control account "BANK01" to five characters.
  EXPECT_EQ(shownColumns(list(), 3)[1], "Petty cash held at the branch ");
  EXPECT_EQ(shownColumns(list(), 4)[0], "AAAAD");
  // The row image is the stored row as one text: five characters of account number, 30 of
  // description, then the flags, Debit/Credit, control account, a three-digit depreciation and the
  // price.
  EXPECT_EQ(PROTO_AccountTable.rowImage(3),
            "AAAACPetty cash held at the branch BA134DRBANK00250009.9999");

  // Reopening the row shows what was stored.
  pickLine(3);
  // The input shows the description with its trailing padding removed.
  EXPECT_EQ(input("Description..:")->value(), std::string("Petty cash held at the branch"));
  EXPECT_EQ(chosen("Flag1..:"), "BA");
  EXPECT_EQ(flagSpinner("Flag2..:")->value(), 1);
  EXPECT_EQ(chosen("Debit/Credit..:"), "DR");
  EXPECT_EQ(input("Cntrl Acct..:")->value(), std::string("BANK0"));
  EXPECT_EQ(input("Depreciation..:")->value(), std::string("25"));
  EXPECT_EQ(input("Unit Price..:")->value(), std::string("9.9999"));
  // The unit price is held as a whole number of ten-thousandths: 9.9999 is held as 99999.
  EXPECT_EQ(proto_number(kUnitPrice).value(), 99999);
}

TEST_F(Proto, UnitPriceKeepsFourDecimalsCutNotRounded) {
  openLedger();
  pressAlt(ledger_, 'o');
  struct Case {
    const char* typed;
    const char* shown;
  };
  // Extra decimals are dropped, not rounded up: 1.23456 becomes 1.2345, and 9999.99999 keeps
  // within the field as 9999.9999. Spaces around the number are ignored, and a missing whole part
  // reads as zero.
  for (Case c : {Case{"1.23456", "1.2345"}, Case{"1.1", "1.1000"}, Case{" 7 ", "7.0000"},
                 Case{".5", "0.5000"}, Case{"9999.99999", "9999.9999"}}) {
    pickLine(5);
    clearInput(input("Unit Price..:"));
    typeInto(input("Unit Price..:"), c.typed);
    click(labelled(editor(), "Okay"));
    pickLine(5);
    EXPECT_EQ(input("Unit Price..:")->value(), std::string(c.shown)) << c.typed;
    click(at(ledger_, 475, 230, 50, 20));
  }
}

TEST_F(Proto, EditorRefusesNumbersItsFieldsCannotHold) {
  openLedger();
  pressAlt(ledger_, 'o');
  std::string before(PROTO_AccountTable.rowImage(2));
  struct Case {
    const char* depreciation;
    const char* price;
    std::string_view message;
  };
  // Depreciation must be a whole number from 0 to 999, since it is stored in three digits; the
  // price must be a single non-negative number below 10000. An empty field is refused in both
  // cases.
  const Case cases[] = {
      {"abc", "1.0", kBadDepreciation},  {"", "1.0", kBadDepreciation},
      {"1000", "1.0", kBadDepreciation}, {"-5", "1.0", kBadDepreciation},
      {"12", "abc", kBadUnitPrice},      {"12", "", kBadUnitPrice},
      {"12", "10000", kBadUnitPrice},    {"12", "1.2.3", kBadUnitPrice},
      {"12", "-1.5", kBadUnitPrice},
  };
  for (const Case& c : cases) {
    pickLine(2);
    clearInput(input("Description..:"));
    typeInto(input("Description..:"), "should not be stored");
    clearInput(input("Depreciation..:"));
    typeInto(input("Depreciation..:"), c.depreciation);
    clearInput(input("Unit Price..:"));
    typeInto(input("Unit Price..:"), c.price);
    click(labelled(editor(), "Okay"));
    EXPECT_EQ(message(), c.message) << c.depreciation << " " << c.price;
    cancelMessage();
    // After a refusal, the editor stays open with what was typed, and the stored row, description
    // included, is unchanged.
    EXPECT_TRUE(usable(editor())) << c.depreciation << " " << c.price;
    EXPECT_EQ(PROTO_AccountTable.rowImage(2), before) << c.depreciation << " " << c.price;
    // Cancel leaves the editor so the next case starts from a fresh pick of row 2.
    click(at(ledger_, 475, 230, 50, 20));
  }
  // A depreciation that begins with a whole number is that number.
  pickLine(2);
  clearInput(input("Depreciation..:"));
  typeInto(input("Depreciation..:"), "40 per cent");
  click(labelled(editor(), "Okay"));
  EXPECT_EQ(messageWindow(), nullptr);
  // Depreciation starts at offset 47 of the row image (5 + 30 + 2 + 3 + 2 + 5), and 40 is stored
  // as three digits, "040"; the words after the number are ignored.
  EXPECT_EQ(PROTO_AccountTable.rowImage(2).substr(47, 3), "040");
}

TEST_F(Proto, JournalNewShowsTheTabs) {
  openLedger();
  ASSERT_TRUE(pickMenu(menu(), "GeneralJournal/New"));
  EXPECT_TRUE(tabs()->visible());
  EXPECT_FALSE(accountArea()->visible());
  EXPECT_FALSE(usable(menu()));
  auto* t = static_cast<Fl_Tabs*>(tabs());
  // The journal shows three tabs, and Transaction comes first and is the one selected.
  ASSERT_EQ(t->children(), 3);
  EXPECT_EQ(labelOf(t->child(0)), "Transaction");
  EXPECT_EQ(labelOf(t->child(1)), "Investment");
  EXPECT_EQ(labelOf(t->child(2)), "Dividends");
  EXPECT_EQ(t->value(), t->child(0));
  click(at(ledger_, 390, 245, 50, 20));  // Cancel on the Transaction tab
  EXPECT_FALSE(tabs()->visible());
  EXPECT_FALSE(accountArea()->visible());
  EXPECT_TRUE(usable(menu()));
}

TEST_F(Proto, ExitAndTheCloseBoxCloseTheLedgerWindow) {
  openLedger();
  ASSERT_TRUE(pickMenu(menu(), "Exit"));
  // Exit closes only the ledger; the main window stays open.
  EXPECT_EQ(shownWindowSized(625, 580), nullptr);
  EXPECT_EQ(proto_window_count, 1);
  openLedger();
  pressKey(ledger_, FL_Escape);
  EXPECT_EQ(shownWindowSized(625, 580), nullptr);
  EXPECT_EQ(proto_window_count, 1);
  EXPECT_EQ(shownWindows().size(), 1u);
}

TEST(ProtoPrices, FormatShowsEveryPlaceOfTheItem) {
  struct Case {
    const char* picture;
    int64_t held;
    const char* text;
  };
  // The held integer is scaled by the number of decimals in the picture, and every decimal place
  // is shown. For example, 11000 under "9999.9999" is 1.1000, -5 is -0.0005, and with no decimals
  // 36 is simply "36", without leading zeros.
  for (Case c : {Case{"9999.9999", 11000, "1.1000"}, Case{"9999.9999", 0, "0.0000"},
                 Case{"9999.9999", 99999999, "9999.9999"}, Case{"9999.9999", -5, "-0.0005"},
                 Case{"99.99", 1234, "12.34"}, Case{"999", 36, "36"}}) {
    Number n(c.picture, c.held);
    EXPECT_EQ(proto_format_price(n), c.text) << c.picture << " " << c.held;
  }
}

}  // namespace
}  // namespace mq::proto
