// The prototype's windows and callbacks. The windows read and write the test
// engine's items in place through the addresses the engine handed out.
#include "panelproto/proto.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "runtime/common/typed.h"

namespace mq::proto {

// The block exchanged with the engine on each proto_call. Word 0 carries the function in and the
// status out, and word 1 carries the value. After kInitialise, words 2 to 13 hold the twelve item
// addresses.
ProtoBlock proto_block;
// Filled only by proto_start_engine. proto_number and proto_word dereference these entries, so no
// item may be read before the engine has been started.
std::array<int64_t, 12> proto_item_ptrs{};
// Raised each time a window or message is shown, and lowered by the close and message-cancel
// callbacks.
int32_t proto_window_count = 0;
// The engine row handed to kReadAccount and kWriteAccount. It counts from 1, as proto_fill_list
// reads the rows.
int32_t proto_row = 0;
// proto_company_cb compares the spinner's new value with this to choose the direction of a step.
// It changes only when the engine answers kDone, so a refused step leaves it as it was.
int32_t proto_last_company = 0;

// The flag1 choice's selected position indexes this table, and positionOf maps an engine code back
// to that position. One-letter codes carry a trailing blank, and the comparison is on whole texts,
// so an engine word must match an entry exactly.
const std::array<std::string_view, 13> proto_type_codes = {"A ", "X ", "T ", "C ", "AB", "CA", "PA",
                                                           "BA", "PL", "DA", "AS", "TO", "TC"};
// The same pairing for the debitCredit choice: position 0 is "DR" and position 1 is "CR".
const std::array<std::string_view, 2> proto_side_codes = {"DR", "CR"};

// The three windows live for the whole program. Their widgets are created on first build and
// reused after that.
MainWindow proto_main_window;
MessageWindow proto_message_window;
LedgerWindow proto_ledger_window;

namespace {

// The grey shared by the systems frame, the heading, the account description and the base style.
const ui::Color kPanel = ui::Color::rgb(225, 225, 225);
const ui::Color kBlue = ui::Color::blue();
// Shading of the list's even lines: the toolkit's colour 52.
const ui::Color kStripe = ui::Color::index(52);
// Column widths of the account list: the account number, then the description. proto_fill_list
// sets them again after each clear.
const std::vector<ui::Column> kListColumns = {{65}, {300}};
// The toolkit's windows close on Escape as on their close box.
const ui::Window::Options kEscapeCloses{
    .doubleBuffered = false, .modal = false, .escapeCloses = true};

// The integer part of a scaled number, for example value 12345 with scale 100 gives 123. The
// division truncates toward zero, so -150 with scale 100 gives -1.
int64_t wholeValue(const Number& n) {
  return n.value() / typed::scaleOf(n);
}

// Only trailing blanks go: "AB  " becomes "AB", a leading blank stays, and an all-blank text
// becomes empty.
std::string_view trimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Returns the index of the first entry equal to code, or -1 when there is none; -1 is also the
// no-selection value that clearLedgerWindow gives the choices. For example, "CA" in
// proto_type_codes gives 5, while "C" without its blank gives -1.
int positionOf(std::string_view code, const auto& codes) {
  for (size_t i = 0; i < codes.size(); i++) {
    if (codes[i] == code) return static_cast<int>(i);
  }
  return -1;
}

// A ui action that closes the given window as its close box does.
ui::Action closer(ui::Window& w) {
  // The window is captured by reference. That is sound here because every window passed in is one
  // of the global windows.
  return [&w] { proto_close_cb(w); };
}

// Both choices are emptied before their entries are added, so opening the ledger window again does
// not list each code twice.
void fillChoices() {
  LedgerWindow& l = proto_ledger_window;
  l.flag1.clear();
  for (std::string_view code : proto_type_codes) l.flag1.add(code);
  l.debitCredit.clear();
  for (std::string_view code : proto_side_codes) l.debitCredit.add(code);
}

// Puts the account bar, the editor and the tabs back as they are when the
// window is first built.
void clearLedgerWindow() {
  LedgerWindow& l = proto_ledger_window;
  l.acctNo.setValue("");
  l.description.setValue("");
  l.editDescription.setValue("");
  // -1 leaves flag1 with nothing chosen. The three spinners go back to 1, the bottom of their 1 to
  // 4 range.
  l.flag1.setValue(-1);
  l.flag2.setValue(1);
  l.flag3.setValue(1);
  l.flag4.setValue(1);
  l.debitCredit.setValue(-1);
  l.cntlAcct.setValue("");
  l.depreciation.setValue("");
  l.unitPrice.setValue("");
  // Transaction becomes the selected tab, so it is the page in front the next time the tabs are
  // shown.
  l.tabs.select(l.transaction);
}

void showCompany() {
  MainWindow& m = proto_main_window;
  // The spinner takes the whole part of the engine's company number. The name label is read from
  // the engine on every call, so both follow whatever company the engine now holds.
  m.company.setValue(static_cast<int>(wholeValue(proto_number(kCompanyNo))));
  m.companyName.setLabel(proto_word(kCompanyName).view());
}

}  // namespace

// The stored 64-bit address is cast back to a pointer, so the caller must ask for the kind the
// item really is. In this file, kCompanyName, kAcctNo, kDescription, kFlag1, kDebitCredit and
// kCntlAcct are read as words, and the rest as numbers.
Number& proto_number(ProtoItem item) {
  return *reinterpret_cast<Number*>(static_cast<intptr_t>(proto_item_ptrs[item]));
}
Word& proto_word(ProtoItem item) {
  return *reinterpret_cast<Word*>(static_cast<intptr_t>(proto_item_ptrs[item]));
}

// ---- Engine bridge

void proto_call(int64_t function, int64_t value) {
  // The engine overwrites word 0 with its status. proto_status must therefore be read before the
  // next proto_call replaces it.
  proto_block.word[0] = function;
  proto_block.word[1] = value;
  PROTO_PROCESS(&proto_block);
}

int64_t proto_status() {
  return proto_block.word[0];
}

void proto_start_engine() {
  proto_call(kInitialise, 0);
  // Word i+2 goes to position i, so the addresses land in ProtoItem order.
  for (size_t i = 0; i < proto_item_ptrs.size(); i++) proto_item_ptrs[i] = proto_block.word[i + 2];
}

// ---- Windows

void proto_build_main_window() {
  MainWindow& m = proto_main_window;
  m.window.create(300, 250, "Pellan's Window", kEscapeCloses);
  // The close box and Escape both go through proto_close_cb, which lowers the window count as it
  // hides the window.
  m.window.onCloseBox(closer(m.window));

  m.company.create(70, 10, 40, 20, "Company");
  // The spinner's number is only compared with proto_last_company. The company actually shown is
  // whatever the engine steps to.
  m.company.setRange(0, 99);
  m.company.setTextColor(kBlue);
  m.company.onChange(proto_company_cb);

  m.companyName.create(160, 10, 70, 20);
  m.companyName.setFrame(ui::Frame::none);
  m.companyName.setLabelColor(kBlue);

  m.frame.create(20, 50, 260, 150);
  m.frame.setFrame(ui::Frame::engraved);
  m.frame.setColor(kPanel);

  m.heading.create(25, 40, 60, 20);
  m.heading.setFrame(ui::Frame::flat);
  m.heading.setColor(kPanel);
  m.heading.setValue("Systems");

  m.system.create(35, 70, 70, 15, "SYSTEM");
  m.system.setDownFrame(ui::Frame::roundDown);
  m.system.onClick(proto_not_defined_cb);

  // Blue marks the one entry with its own action; the other two show the not-defined message.
  m.ledger.create(35, 110, 70, 15, "General Ledger");
  m.ledger.setDownFrame(ui::Frame::roundDown);
  m.ledger.setLabelColor(kBlue);
  m.ledger.onClick(proto_ledger_cb);

  m.assets.create(35, 130, 70, 15, "Asset/Investment");
  m.assets.setDownFrame(ui::Frame::roundDown);
  m.assets.onClick(proto_not_defined_cb);

  m.window.end();
}

void proto_build_message_window() {
  MessageWindow& m = proto_message_window;
  m.window.create(
      300, 90, "",
      ui::Window::Options{.doubleBuffered = false, .modal = true, .escapeCloses = true});
  // The window is hidden and the count lowered first; then the waiting reply is given Cancel. A
  // close box therefore answers the message just as the Cancel button does.
  m.window.onCloseBox([&m] {
    proto_close_cb(m.window);
    proto_message_presenter().answered();
  });
  m.message.create(10, 10, 280, 40);
  m.message.setFrame(ui::Frame::none);
  m.message.setLabelColor(kBlue);
  m.cancel.create(125, 60, 50, 20, "Cancel");
  m.cancel.setFrame(ui::Frame::thinUp);
  m.cancel.onClick(proto_message_cancel_cb);
  m.window.end();
}

void proto_build_ledger_window() {
  LedgerWindow& l = proto_ledger_window;
  l.window.create(625, 580, "",
                  ui::Window::Options{.doubleBuffered = true, .modal = true, .escapeCloses = true});
  l.window.onCloseBox(closer(l.window));

  l.menu.create(0, 0, 625, 25);
  l.menu.setFrame(ui::Frame::thinUp);
  // Items that do something are blue, the others black.
  const ui::MenuBar::ItemStyle live{.color = kBlue, .labelSize = 10, .dividerBelow = false};
  // idleDivider is idle with a divider below it. Each submenu's Cancel uses it, so the Exit entry
  // sits apart.
  const ui::MenuBar::ItemStyle idle{
      .color = ui::Color::black(), .labelSize = 10, .dividerBelow = false};
  ui::MenuBar::ItemStyle idleDivider = idle;
  idleDivider.dividerBelow = true;
  using ui::Shortcut;
  l.menu.add("ChartOfAccounts/New", Shortcut::alt('n'), proto_not_defined_cb, idle);
  l.menu.add("ChartOfAccounts/Open", Shortcut::alt('o'), proto_chart_open_cb, live);
  l.menu.add("ChartOfAccounts/Save", Shortcut::alt('s'), proto_not_defined_cb, idle);
  l.menu.add("ChartOfAccounts/Cancel", Shortcut::alt('a'), proto_not_defined_cb, idleDivider);
  l.menu.add("ChartOfAccounts/Exit", Shortcut::alt('x'), proto_not_defined_cb, idle);
  // styleSubmenu colours a submenu's title. AccountEnquiry has no live entry, so its title stays
  // black.
  l.menu.styleSubmenu("ChartOfAccounts", live);
  l.menu.add("GeneralJournal/New", Shortcut::alt('n'), proto_journal_new_cb, live);
  l.menu.add("GeneralJournal/Open", Shortcut::alt('o'), proto_not_defined_cb, idle);
  l.menu.add("GeneralJournal/Save", Shortcut::alt('s'), proto_not_defined_cb, idle);
  l.menu.add("GeneralJournal/Cancel", Shortcut::alt('a'), proto_not_defined_cb, idleDivider);
  l.menu.add("GeneralJournal/Exit", Shortcut::alt('x'), proto_not_defined_cb, idle);
  l.menu.styleSubmenu("GeneralJournal", live);
  l.menu.add("AccountEnquiry/Open", Shortcut::alt('o'), proto_not_defined_cb, idle);
  l.menu.add("AccountEnquiry/Cancel", Shortcut::alt('a'), proto_not_defined_cb, idleDivider);
  l.menu.add("AccountEnquiry/Exit", Shortcut::alt('x'), proto_not_defined_cb, idle);
  l.menu.styleSubmenu("AccountEnquiry", idle);
  l.menu.add("Reports", Shortcut::none(), proto_not_defined_cb, idle);
  l.menu.add("Depreciation", Shortcut::none(), proto_not_defined_cb, idle);
  // Only this top-level Exit closes the ledger window. The submenus' Exit entries show the
  // not-defined message.
  l.menu.add("Exit", Shortcut::none(), proto_exit_cb, live);

  // accountArea holds the account bar, editor, headings, list and footer, so one hide or show
  // switches them all. The tabs are built after it, over the same place, and are switched in turn
  // with it.
  l.accountArea.create(25, 25, 600, 545);

  l.accountBar.create(25, 40, 585, 40);
  l.accountBar.setFrame(ui::Frame::thinUp);
  l.acctNo.create(125, 50, 60, 20, "Account No...:");
  l.next.create(185, 46, 13, 13, "");
  l.next.setSymbol("@-2redo");
  l.next.setFrame(ui::Frame::thinUp);
  l.next.onClick(proto_next_cb);
  l.previous.create(185, 60, 13, 13, "");
  l.previous.setSymbol("@-2undo");
  l.previous.setFrame(ui::Frame::thinUp);
  l.previous.onClick(proto_previous_cb);
  l.description.create(225, 50, 300, 20);
  l.description.setFrame(ui::Frame::flat);
  l.description.setTextColor(kBlue);
  l.description.setColor(kPanel);
  l.accountCancel.create(535, 50, 50, 20, "Cancel");
  l.accountCancel.setFrame(ui::Frame::thinUp);
  l.accountCancel.onClick(proto_account_cancel_cb);
  l.accountBar.end();

  l.editor.create(25, 95, 585, 175);
  l.editor.setFrame(ui::Frame::thinUp);
  l.editDescription.create(125, 105, 300, 20, "Description..:");
  l.flag1.create(125, 130, 45, 20, "Flag1..:");
  l.flag2.create(220, 130, 35, 20, "Flag2..:");
  l.flag3.create(305, 130, 35, 20, "Flag3..:");
  l.flag4.create(390, 130, 35, 20, "Flag4..:");
  // proto_okay_cb writes these spinner values back scaled into the engine's numbers, so this range
  // also bounds what can be stored.
  for (ui::Spinner* s : {&l.flag2, &l.flag3, &l.flag4}) s->setRange(1, 4);
  l.debitCredit.create(125, 155, 45, 20, "Debit/Credit..:");
  l.cntlAcct.create(125, 180, 55, 20, "Cntrl Acct..:");
  l.depreciation.create(125, 205, 55, 20, "Depreciation..:");
  l.unitPrice.create(125, 230, 100, 20, "Unit Price..:");
  l.editorCancel.create(475, 230, 50, 20, "Cancel");
  l.editorCancel.setFrame(ui::Frame::thinUp);
  l.editorCancel.onClick(proto_editor_cancel_cb);
  l.okay.create(535, 230, 50, 20, "Okay");
  l.okay.setFrame(ui::Frame::thinUp);
  l.okay.onClick(proto_okay_cb);
  l.editor.end();

  l.acctHeading.create(25, 280, 65, 15, "Acct No");
  l.acctHeading.setFrame(ui::Frame::thinUp);
  l.descriptionHeading.create(90, 280, 520, 15, "Description");
  l.descriptionHeading.setFrame(ui::Frame::thinUp);
  l.descriptionHeading.alignLabelLeftInside();

  l.listGroup.create(25, 295, 585, 175);
  l.list.create(25, 297, 585, 240);
  l.list.setMultiSelect();
  l.list.setTextColor(kBlue);
  l.list.setColumns(kListColumns);
  l.list.setStripes(kStripe);
  // proto_list_cb receives the picked line. Rows are added in engine row order from 1, so line n
  // is engine row n.
  l.list.onPick(proto_list_cb);
  l.listGroup.end();

  l.footer.create(25, 545, 585, 25, "(F5) Accept");
  l.footer.setFrame(ui::Frame::thinUp);
  l.footer.alignLabelLeftInside();
  l.accountArea.end();

  l.tabs.create(25, 50, 425, 225);
  // The three tabs share one place. Only Transaction holds a widget, its Cancel.
  l.transaction.create(25, 75, 425, 200, "Transaction");
  l.tabsCancel.create(390, 245, 50, 20, "Cancel");
  l.tabsCancel.onClick(proto_tabs_cancel_cb);
  l.transaction.end();
  l.investment.create(25, 75, 425, 200, "Investment");
  l.investment.end();
  l.dividends.create(25, 75, 425, 200, "Dividends");
  l.dividends.end();
  l.tabs.end();

  l.window.end();
}

// ---- Start

void proto_open() {
  // Every key passes through proto_dispatch_event before the windows see it.
  ui::setKeyHook(proto_dispatch_event);
  // ui::ask hands each message to this presenter, which shows it in the message window.
  ui::setPresenter(&proto_message_presenter());
  ui::echoMessagesIfAsked();
  ui::showFatalErrors(150, 150);
  ui::setStyle("base", kPanel, 11);
  // The engine must be started before showCompany, which reads the company items through the
  // addresses the engine hands back.
  proto_start_engine();
  // A later proto_open finds the main window already built and reuses both windows instead of
  // creating them again.
  if (!proto_main_window.window.built()) {
    proto_build_message_window();
    proto_build_main_window();
  }
  // A restart begins with the main window alone.
  if (proto_ledger_window.window.built()) proto_ledger_window.window.hide();
  proto_message_window.window.hide();
  proto_window_count = 0;

  // The starting company becomes the reference, so the first spinner change is compared with what
  // is actually shown.
  proto_last_company = static_cast<int32_t>(wholeValue(proto_number(kCompanyNo)));
  showCompany();
  proto_window_count++;
  proto_main_window.window.show();
}

int proto_main() {
  proto_open();
  // The exit status is whatever ui::run returns when its event loop ends.
  return ui::run();
}

// ---- Callbacks

void proto_company_cb() {
  MainWindow& m = proto_main_window;
  int shown = m.company.value();
  // The engine is asked for at most one step, whatever the jump. Going from 3 to 7 sends +1, and
  // an unchanged value sends 0.
  int64_t step = shown > proto_last_company ? 1 : shown < proto_last_company ? -1 : 0;
  proto_call(kStepCompany, step);
  if (proto_status() == kDone) {
    proto_last_company = static_cast<int32_t>(wholeValue(proto_number(kCompanyNo)));
  }
  // The company is shown again whatever the status. A refused step thus puts the spinner back on
  // the engine's company, and a jump from 3 to 7 shows 4.
  showCompany();
  m.window.redraw();
}

void proto_ledger_cb() {
  LedgerWindow& l = proto_ledger_window;
  // Releases the General Ledger radio button so the entry can be pressed again later.
  proto_main_window.ledger.setValue(false);
  // Built once; every later press shows it again as it was first built.
  if (!l.window.built()) {
    proto_build_ledger_window();
  } else {
    clearLedgerWindow();
  }
  fillChoices();
  proto_list_mode();
  proto_fill_list();
  proto_window_count++;
  // At first only the menu is live. The account area and the tabs stay hidden until Open or New is
  // chosen.
  l.accountArea.hide();
  l.tabs.hide();
  l.menu.activate();
  // The company number and name are echoed to standard output and flushed at once.
  std::cout << wholeValue(proto_number(kCompanyNo)) << ' ' << proto_word(kCompanyName).view()
            << '\n'
            << std::flush;
  l.window.showUnderMouse(10, 10);
}

void ProtoMessagePresenter::present(const ui::Message& message, ui::Reply reply) {
  // The reply is kept until answered() hands it Cancel. present itself returns as soon as the
  // window is showing.
  reply_ = std::move(reply);
  proto_message_window.message.setLabel(message.text);
  proto_window_count++;
  proto_message_window.window.showUnderMouse(message.x, message.y);
}

void ProtoMessagePresenter::answered() {
  // exchange empties reply_ before the call, so a reply runs at most once, even when both Cancel
  // and the close box lead here.
  if (reply_) std::exchange(reply_, {})(ui::Answer::cancel);
}

ProtoMessagePresenter& proto_message_presenter() {
  // Created on first use, which is already in proto_open, before any message is shown.
  static ProtoMessagePresenter presenter;
  return presenter;
}

void proto_show_message(std::string_view text) {
  ui::Message m;
  m.text = std::string(text);
  m.x = 10;
  m.y = 10;
  m.underMouse = true;
  // Cancel is the only button, and the window count is raised in present, not here.
  m.buttons = ui::Buttons::cancel;
  ui::ask(std::move(m));
}

void proto_not_defined_cb() {
  proto_show_message(kMenuNotDefined);
}

void proto_message_cancel_cb() {
  // The window is hidden and the count lowered before the reply runs, so the reply already sees
  // the message window gone.
  proto_window_count--;
  proto_message_window.window.hide();
  proto_message_presenter().answered();
}

void proto_close_cb(ui::Window& window) {
  proto_window_count--;
  window.hide();
}

void proto_exit_cb() {
  // Closes only the ledger window; the main window stays up.
  proto_close_cb(proto_ledger_window.window);
}

void proto_list_mode() {
  LedgerWindow& l = proto_ledger_window;
  l.accountBar.activate();
  l.listGroup.activate();
  // At any time, either the editor or the account bar with the list takes input, never both.
  l.editor.deactivate();
}

void proto_edit_mode() {
  LedgerWindow& l = proto_ledger_window;
  l.editor.activate();
  l.accountBar.deactivate();
  l.listGroup.deactivate();
}

void proto_fill_list() {
  ui::List& list = proto_ledger_window.list;
  list.clear();
  list.setColumns(kListColumns);
  // Even lines are shaded; the texts show as typed (a leading digit, an
  // '@' are not read as codes).
  for (int64_t row = 1;; row++) {
    // Rows are read from 1 upward until the engine answers anything other than kDone. The item
    // words are read right after each call because the next call overwrites them.
    proto_call(kReadAccount, row);
    if (proto_status() != kDone) break;
    list.addRow({proto_word(kAcctNo).view(), proto_word(kDescription).view()});
  }
}

void proto_show_account(bool details) {
  LedgerWindow& l = proto_ledger_window;
  // The account at proto_row is read. When the read fails, the row steps back and the fields keep
  // their values, so Next past the last row n tries n+1 and returns to n.
  proto_call(kReadAccount, proto_row);
  if (proto_status() != kDone) {
    proto_row--;
    return;
  }
  l.acctNo.setValue(proto_word(kAcctNo).view());
  l.description.setValue(proto_word(kDescription).view());
  if (details) {
    // The editor shows texts without their padding, so that typing at the
    // end of a text is not cut off at the field's width.
    l.editDescription.setValue(trimRight(proto_word(kDescription).view()));
    // A code not in the table gives -1, and the choice then shows nothing.
    l.flag1.setValue(positionOf(proto_word(kFlag1).view(), proto_type_codes));
    l.flag2.setValue(static_cast<int>(wholeValue(proto_number(kFlag2))));
    l.flag3.setValue(static_cast<int>(wholeValue(proto_number(kFlag3))));
    l.flag4.setValue(static_cast<int>(wholeValue(proto_number(kFlag4))));
    l.debitCredit.setValue(positionOf(proto_word(kDebitCredit).view(), proto_side_codes));
    l.cntlAcct.setValue(trimRight(proto_word(kCntlAcct).view()));
    // Depreciation shows only its whole part, while the unit price shows every place its picture
    // has.
    l.depreciation.setValue(std::to_string(wholeValue(proto_number(kDepreciation))));
    l.unitPrice.setValue(proto_format_price(proto_number(kUnitPrice)));
  }
  l.window.redraw();
}

void proto_next_cb() {
  proto_row++;
  proto_show_account(false);
}

void proto_previous_cb() {
  // Row 1 is the first row, so Previous does nothing there.
  if (proto_row > 1) {
    proto_row--;
    proto_show_account(false);
  }
}

void proto_chart_open_cb() {
  LedgerWindow& l = proto_ledger_window;
  // Open always starts at the first account, with the editor left as it is.
  proto_row = 1;
  proto_show_account(false);
  // The menu stays off while a panel is up; the Cancel callbacks turn it back on.
  l.menu.deactivate();
  l.tabs.hide();
  l.accountArea.show();
  l.window.redraw();
}

void proto_journal_new_cb() {
  LedgerWindow& l = proto_ledger_window;
  l.menu.deactivate();
  l.accountArea.hide();
  l.tabs.show();
}

void proto_account_cancel_cb() {
  LedgerWindow& l = proto_ledger_window;
  l.accountArea.hide();
  l.tabs.hide();
  l.menu.activate();
  // Returns the window to the menu-only state in which proto_ledger_cb leaves it.
  l.window.show();
}

void proto_tabs_cancel_cb() {
  proto_account_cancel_cb();
}

void proto_list_cb(int line) {
  // A click below the last line picks no account.
  if (line < 1) return;
  // The picked line is used directly as the engine row.
  proto_row = line;
  proto_show_account(true);
  proto_edit_mode();
}

void proto_editor_cancel_cb() {
  // Nothing is written back. The editor keeps its typed text until the next pick fills it again.
  proto_list_mode();
}

void proto_okay_cb() {
  LedgerWindow& l = proto_ledger_window;
  // The number fields are checked first, so that a refused entry changes
  // nothing at all.
  Number depreciation = proto_number(kDepreciation);
  if (!proto_parse_whole(l.depreciation.value(), depreciation)) {
    proto_show_message(kBadDepreciation);
    return;
  }
  std::string price = l.unitPrice.value();
  Number unitPrice = proto_number(kUnitPrice);
  if (!proto_parse_price(price, unitPrice)) {
    proto_show_message(kBadUnitPrice);
    return;
  }

  proto_word(kDescription).assign(l.editDescription.value());
  // A choice left empty (-1) keeps the engine's old code.
  if (l.flag1.value() >= 0) proto_word(kFlag1).assign(proto_type_codes[l.flag1.value()]);
  Number& flag2 = proto_number(kFlag2);
  // Spinner values are whole numbers scaled to the item, so a flag of 3 with scale 100 is stored
  // as 300.
  flag2.setValue(l.flag2.value() * typed::scaleOf(flag2));
  Number& flag3 = proto_number(kFlag3);
  flag3.setValue(l.flag3.value() * typed::scaleOf(flag3));
  Number& flag4 = proto_number(kFlag4);
  flag4.setValue(l.flag4.value() * typed::scaleOf(flag4));
  if (l.debitCredit.value() >= 0) {
    proto_word(kDebitCredit).assign(proto_side_codes[l.debitCredit.value()]);
  }
  proto_word(kCntlAcct).assign(l.cntlAcct.value());
  proto_number(kDepreciation).setValue(depreciation.value());
  proto_number(kUnitPrice).setValue(unitPrice.value());

  // The account is written back at the row it was read from. The list is then refilled from the
  // engine, so it shows what was stored.
  proto_call(kWriteAccount, proto_row);
  proto_fill_list();
  proto_list_mode();
}

bool proto_dispatch_event(const ui::KeyEvent& key, ui::Window* receiver) {
  // F5 belongs to the general-ledger window: only a key that this window
  // itself receives (no message window over it) counts. The key goes on to
  // the windows all the same.
  if (key.key == ui::Key::F5 && !key.released && receiver == &proto_ledger_window.window) {
    proto_show_message(kKeyNotDefined);
  }
  // Returning false never consumes a key.
  return false;
}

// ---- Prices

std::string proto_format_price(const Number& item) {
  // The text has exactly as many decimals as the item's picture has places.
  return typed::plain(item.value(), typed::roomOf(item.picture()).places);
}

bool proto_parse_price(std::string_view text, Number& item) {
  // Digits beyond the item's places are cut off, not rounded.
  std::string cut(text);
  // Suppose "12.345678" goes to a four-place item. The point is at 2 and the digits end at 9. keep
  // is min(9, 7) = 7, and erasing two characters leaves "12.3456". Text after the digits is kept.
  const size_t point = cut.find('.');
  if (point != std::string::npos) {
    size_t end = point + 1;
    while (end < cut.size() && cut[end] >= '0' && cut[end] <= '9') ++end;
    const size_t keep =
        std::min(end, point + 1 + static_cast<size_t>(typed::roomOf(item.picture()).places));
    cut.erase(keep, end - keep);
  }
  return typed::read(cut, item);
}

bool proto_parse_whole(std::string_view text, Number& item) {
  int64_t whole = 0;
  if (!typed::leadingWhole(text, whole)) return false;
  // The probe carries the item's picture, so the fit check uses the real picture before the item
  // changes. A number wider than that picture fails, and the item keeps its value.
  Number probe(item.picture(), whole * typed::scaleOf(item));
  if (!typed::valueFits(probe)) return false;
  item.setValue(probe.value());
  return true;
}

}  // namespace mq::proto
