// The look and the behaviour that the panel's windows share: the menu
// entries of both menus, and the parts of every data window (System
// Parameters, Chart of Accounts, General Journal, Account Enquiry):
//
//   key group    a framed box with the key inputs and "Exit";
//   detail group a framed box with the details and, bottom right,
//                "Cancel", "Delete" and "Okay";
//   list group   a heading box per column, the list, and a footer
//                ("(F5) Accept; (F3) Print").
//
// Key mode: key group and list usable, details not; details mode the other
// way round, with "Delete" unusable while the record is new. The lists
// show blue lines in columns, every second line on background 52, each
// line with the core row it shows as its item data; every text shows as
// typed.
#ifndef PANEL_LAYOUT_H_
#define PANEL_LAYOUT_H_

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "panel/panes.h"
#include "runtime/common/item.h"
#include "ui/label.h"
#include "ui/ui.h"

namespace mq::panel {

// The grey of the menus' frames and headings and of the whole program.
inline constexpr ui::Color kPanelGrey = ui::Color::rgb(225, 225, 225);
// The background of every second list line.
inline constexpr ui::Color kStripe = ui::Color::index(52);

// A menu entry: a round radio button that acts like a push button (its
// mark is taken off again before the action runs).
void menu_entry(ui::RadioButton& entry, std::function<void()> action);

// The callback of every "Exit" button; `exit` gets the panel's thin frame.
void exit_button(ui::Button& exit);

// Whether a window works on the company or group chosen on the Systems
// Menu (the windows of the General Ledger menu) or on the whole system.
enum class Of { system, company };
// The title a window shows in its frame, so that a user with two windows
// up knows which is which: its name, and for a window of the general
// ledger the company or group it works on, as it is each time the window
// comes up ("General Journal - 02 North Pty Ltd").
void title_window(ui::Window& window, std::string_view title, Of of);

// The groups of a data window, and its "Delete" button.
struct DataGroups {
  ui::Widget* key = nullptr;
  ui::Widget* detail = nullptr;
  ui::Widget* list = nullptr;
  ui::Button* remove = nullptr;

  void key_mode();
  // `is_new`: the record is new (kNewRecord), so it cannot be deleted.
  void details_mode(bool is_new);
  bool in_key_mode() const;
};

// What a data window brings to the build its windows share: the names of
// its key group (the detail group is "detail" or "detailGroup", the list's
// "listGroup"), its column headings, its list's columns, what its
// "Cancel", "Delete" and "Okay" do, and what a pick of a list line does
// with the core row the line shows.
struct DataWindow {
  PaneId pane;
  std::string_view keyGroup;
  std::string_view detailGroup;
  struct Heading {
    std::string_view name;
    ui::Align align;
  };
  std::span<const Heading> headings;
  std::span<const int> widths;
  std::span<const ui::Align> aligns;
  void (*cancel)();
  void (*remove)();
  void (*okay)();
  void (*picked)(int64_t row);
};

// The shared build of a data window whose form is created: its close box
// and "Exit" leave it (exit_window_cb); "Cancel", "Delete" and "Okay" with
// thin frames and their callbacks; the headings, the footer ("footer") and
// the list ("list") set up, a pick handing over its line's row; the window
// into its pane. Answers its groups, in key mode.
DataGroups build_data_window(ui::Form& form, const DataWindow& window);

// A list of the panel: several lines selectable, blue text, the columns'
// widths and alignments, striped. Its lines are added with addRow(cells,
// row): numbered in order from 1, each with the core row it shows.
void set_up_list(ui::List& list, std::span<const int> widths,
                 std::span<const ui::Align> aligns = {});
// A pick in a list hands over the item data of the line picked; a click
// that lands on no line is ignored.
void on_pick_row(ui::List& list, std::function<void(int64_t row)> picked);

// A column heading: thin frame, its label left, right or centred inside.
void set_up_heading(ui::Box& heading, ui::Align align);
// The footer under a list: sunken thin frame, label left inside.
void set_up_footer(ui::Box& footer);

// A date typed into its three inputs (day, month, year) into a core date
// field: year/month/day, a day or month of one character with a leading
// "0", the year as typed.
void date_into_field(const ui::Input& day, const ui::Input& month, const ui::Input& year,
                     Word& field);
// A core date YYYY/MM/DD shown back: characters 1-4 into the year input,
// 6-7 into the month, 9-10 into the day.
void show_date(const Word& date, ui::Input& day, ui::Input& month, ui::Input& year);
// Today's date (the core's date program) shown in three date inputs.
void show_today(ui::Input& day, ui::Input& month, ui::Input& year);
// A typed date into `field` and into w_Date, checked by the core's date
// program: true when it is a date.
bool date_is_valid(const ui::Input& day, const ui::Input& month, const ui::Input& year,
                   Word& field);
// A number input into a core number field, exactly as typed (an empty
// input is 0). A number that the field cannot hold (too many digits, a
// sign where it has none) is refused with a message naming the field by
// its label: false, and the field is as it was.
bool number_into_field(const ui::IntInput& input, Number& field);
// A typed amount into the text mirror of an amount field, its grouping
// commas left out; a blank input leaves the mirror blank. Refused like a
// number by the amount field's picture (no minus sign, at most its digits
// and places).
bool amount_into_field(const ui::Input& input, Word& mirror, const Number& field);

// The three date inputs of a window's row of them: day and month take two
// digits, the year four.
void set_up_date_inputs(ui::Input& day, ui::Input& month, ui::Input& year);

}  // namespace mq::panel

#endif  // PANEL_LAYOUT_H_
