// panelproto: the prototype of the panel's window set, over the test engine.
// A main window with a company spinner and three entries, a message window,
// and a general-ledger window with a menu bar, an account bar, an account
// editor, an account list and three tabs. Browsing the generated companies
// and accounts and editing accounts in memory work; every other entry says
// that it is not defined.
#ifndef PANELPROTO_PROTO_H_
#define PANELPROTO_PROTO_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "panelproto/engine/engine.h"
#include "runtime/common/item.h"
#include "ui/ui.h"

namespace mq::proto {

// ---- Program-wide state

extern ProtoBlock proto_block;
// The twelve item addresses that function 0 handed back, in block order.
extern std::array<int64_t, 12> proto_item_ptrs;
// Windows the user has open: 1 with the main window, 2 with the
// general-ledger window over it, one more while the message window is up.
extern int32_t proto_window_count;
extern int32_t proto_row;           // the account row shown, 1 to 26
extern int32_t proto_last_company;  // the company number last shown

// Positions in proto_item_ptrs.
enum ProtoItem {
  kCompanyNo,
  kCompanyName,
  kAcctNo,
  kDescription,
  kFlag1,
  kFlag2,
  kFlag3,
  kFlag4,
  kDebitCredit,
  kCntlAcct,
  kDepreciation,
  kUnitPrice,
};
// The item at a position, read through its address.
Number& proto_number(ProtoItem item);
Word& proto_word(ProtoItem item);

// The account-type codes and the debit/credit codes the editor offers.
extern const std::array<std::string_view, 13> proto_type_codes;
extern const std::array<std::string_view, 2> proto_side_codes;

// The messages of the entries that do nothing yet.
inline constexpr std::string_view kMenuNotDefined = "This menu option is not defined \n at present";
inline constexpr std::string_view kKeyNotDefined = "This option is not defined \n at present";
// The editor's refusals of what its number fields cannot hold.
inline constexpr std::string_view kBadDepreciation =
    "Depreciation must be a whole number \n from 0 to 999";
inline constexpr std::string_view kBadUnitPrice =
    "Unit Price must be a number \n from 0 to 9999.9999";

// ---- The windows and the widgets the callbacks work on

struct MainWindow {
  ui::Window window;
  ui::Spinner company;
  ui::Box companyName;
  ui::Box frame;
  ui::Output heading;
  ui::RadioButton system;
  ui::RadioButton ledger;
  ui::RadioButton assets;
};

struct MessageWindow {
  ui::Window window;
  ui::Box message;
  ui::Button cancel;
};

struct LedgerWindow {
  ui::Window window;
  ui::MenuBar menu;
  ui::Group accountArea;
  ui::Group accountBar;
  ui::Input acctNo;
  ui::Button next;
  ui::Button previous;
  ui::Output description;
  ui::Button accountCancel;
  ui::Group editor;
  ui::Input editDescription;
  ui::Choice flag1;
  ui::Spinner flag2;
  ui::Spinner flag3;
  ui::Spinner flag4;
  ui::Choice debitCredit;
  ui::Input cntlAcct;
  ui::Input depreciation;
  ui::Input unitPrice;
  ui::Button editorCancel;
  ui::Button okay;
  ui::Box acctHeading;
  ui::Box descriptionHeading;
  ui::Group listGroup;
  ui::List list;
  ui::Box footer;
  ui::Tabs tabs;
  ui::Group transaction;
  ui::Button tabsCancel;
  ui::Group investment;
  ui::Group dividends;
};

extern MainWindow proto_main_window;
extern MessageWindow proto_message_window;
extern LedgerWindow proto_ledger_window;

// ---- Engine bridge

// Stores function and value into words 0 and 1 and calls the engine; the
// status is then in word 0.
void proto_call(int64_t function, int64_t value);
int64_t proto_status();
void proto_start_engine();

// ---- Start

// Everything the program does before its event loop: style, engine, the
// message and main windows (built on the first call only), the company
// shown, the main window up. A later call starts the screens afresh.
void proto_open();
// The program: proto_open, then the event loop until the last window hides.
int proto_main();

void proto_build_main_window();
void proto_build_message_window();
void proto_build_ledger_window();

// ---- Callbacks

void proto_company_cb();
void proto_ledger_cb();
void proto_not_defined_cb();
void proto_message_cancel_cb();
void proto_close_cb(ui::Window& window);
void proto_exit_cb();
void proto_next_cb();
void proto_previous_cb();
void proto_chart_open_cb();
void proto_journal_new_cb();
void proto_account_cancel_cb();
void proto_tabs_cancel_cb();
void proto_list_cb(int line);
void proto_editor_cancel_cb();
void proto_okay_cb();
bool proto_dispatch_event(const ui::KeyEvent& key, ui::Window* receiver);

void proto_list_mode();
void proto_edit_mode();
void proto_fill_list();
void proto_show_account(bool details);
// Shows a text in the message window (through the message seam) and
// counts the window.
void proto_show_message(std::string_view text);

// The message window as the program's presenter of messages: it shows a
// message and returns; its Cancel or close box gives the answer, Cancel.
class ProtoMessagePresenter : public ui::Presenter {
 public:
  void present(const ui::Message& message, ui::Reply reply) override;
  // The message window was closed: its message is answered.
  void answered();

 private:
  ui::Reply reply_;
};
ProtoMessagePresenter& proto_message_presenter();

// ---- Prices

// The number's value as decimal text with as many decimals as it has
// places: 11000 in four places is "1.1000".
std::string proto_format_price(const Number& item);
// The decimal number in the text (blanks around it allowed, digits beyond
// the item's places cut off) as the item's scaled value. False, and the item
// unchanged, for text that is not such a number or that the item's picture
// cannot hold.
bool proto_parse_price(std::string_view text, Number& item);
// The whole number the text begins with (after blanks). False, and the item
// unchanged, when there is none or it is negative or the picture cannot
// hold it.
bool proto_parse_whole(std::string_view text, Number& item);

}  // namespace mq::proto

#endif  // PANELPROTO_PROTO_H_
