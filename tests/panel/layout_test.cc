// The parts that the panel's data windows share: striped lists with the
// core row of each line, picks, the key and details modes, headings,
// footers and the three-part dates.
#include <gtest/gtest.h>

#include <FL/Fl_Browser.H>
#include <FL/Fl_Input.H>

#include <string>
#include <vector>

#include "panel/layout.h"
#include "panel/panel.h"
#include "runtime/common/item.h"
#include "tests/window/window_kit.h"
#include "ui/ui.h"

namespace mq::panel {
namespace {

using namespace windowkit;

// Builds one window laid out like a panel data window: a key group with the day, month and year
// inputs, a details group with the Delete button, and a list group with two headings, the list and
// a footer.
struct ListWindow {
  ui::Window window;
  ui::Group key, detail, listGroup;
  ui::Button remove;
  ui::List list;
  ui::Box heading, amountHeading, footer;
  ui::Input day, month, year;

  ListWindow() {
    window.create({40, 80, 625, 580}, "", {.doubleBuffered = true});
    key.create(0, 0, 625, 90);
    day.create(130, 20, 20, 20);
    month.create(150, 20, 20, 20);
    year.create(170, 20, 40, 20);
    // Each end() closes the group opened above it, so the widgets created next are not placed
    // inside that group.
    key.end();
    detail.create(25, 90, 625, 190);
    remove.create(470, 240, 50, 20, "Delete");
    detail.end();
    listGroup.create(25, 280, 625, 300);
    heading.create(180, 290, 425, 15, "Description");
    amountHeading.create(25, 290, 85, 15, "Debit");
    list.create(25, 305, 575, 230);
    footer.create(25, 545, 575, 25, "(F5) Accept; (F3) Print");
    listGroup.end();
    window.end();
  }
  // Assumes the list's native widget is an Fl_Browser, because the tests read lines, colours and
  // columns from it directly.
  Fl_Browser* browser() { return static_cast<Fl_Browser*>(list.native()); }
};

class Layout : public ::testing::Test {
 protected:
  // The function-local static builds the window once and shares it across every test, so list
  // contents and group states carry over between tests, and each test sets up what it checks.
  static ListWindow& w() {
    static ListWindow window;
    return window;
  }
  // settle() lets pending events run, so the window is really shown or hidden before the checks or
  // the next test.
  void SetUp() override {
    w().window.show();
    settle();
  }
  void TearDown() override {
    w().window.hide();
    settle();
  }
};

TEST_F(Layout, ListsAreBlueStripedAndKeepTheRowOfEachLine) {
  ListWindow& lw = w();
  // One alignment per column of kParamsColumns; the widths checked below are 85, 65 and 200.
  const ui::Align aligns[] = {ui::Align::right, ui::Align::right, ui::Align::left};
  set_up_list(lw.list, kParamsColumns, aligns);
  lw.list.clear();
  // Texts show as typed: what looks like a format code is text.
  lw.list.addRow({" 1", "1", " System"}, 1);
  // The row (4) differs from the line number (2), so later checks prove the list keeps the row
  // given, not the position.
  lw.list.addRow({" 2", "3", " @B52@r Beta & Sons"}, 4);
  lw.list.addRow({" 2", "5", " Gamma"}, 5);
  Fl_Browser* b = lw.browser();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->type(), FL_MULTI_BROWSER);
  EXPECT_EQ(b->textcolor(), FL_BLUE);
  EXPECT_EQ(b->column_char(), '\t');
  const int* widths = b->column_widths();
  EXPECT_EQ(std::vector<int>(widths, widths + 3), (std::vector<int>{85, 65, 200}));
  ASSERT_EQ(lw.list.size(), 3);
  EXPECT_EQ(shownColumns(b, 2), (std::vector<std::string>{" 2", "3", " @B52@r Beta & Sons"}));
  // Every second line on background 52; the others plain.
  EXPECT_EQ(std::string(b->text(1)).find("@B52"), std::string::npos);
  // rfind with start position 0 only matches at the very beginning, so this checks that the line
  // starts with the background code.
  EXPECT_EQ(std::string(b->text(2)).rfind("@B52", 0), 0u);
  EXPECT_EQ(lw.list.data(2), 4);
  EXPECT_EQ(lw.list.data(3), 5);
  screenshot("striped-list");
}

// A pick hands over the row of the line picked; a click below the last line
// opens nothing.
TEST_F(Layout, APickGivesTheRowAndAClickOnNoLineNothing) {
  ListWindow& lw = w();
  set_up_list(lw.list, kChartColumns);
  lw.list.clear();
  // The three lines are identical except for rows 7, 8 and 9, so the picked row alone shows which
  // line was hit.
  for (int64_t row : {7, 8, 9}) lw.list.addRow({"@r 10000", " Cash"}, row);
  std::vector<int64_t> picked;
  on_pick_row(lw.list, [&](int64_t row) { picked.push_back(row); });
  ASSERT_TRUE(clickListLine(lw.browser(), 2));
  EXPECT_EQ(picked, std::vector<int64_t>{8});
  // The list spans y 305 to 535 and has only three lines near its top, so y 520 falls below the
  // last line and the picked list must stay {8}.
  clickAt(static_cast<Fl_Window*>(lw.window.native()), 300, 520);
  EXPECT_EQ(picked, std::vector<int64_t>{8});
}

TEST_F(Layout, KeyModeAndDetailsMode) {
  ListWindow& lw = w();
  DataGroups groups{&lw.key, &lw.detail, &lw.listGroup, &lw.remove};
  // Details mode leaves only the details group active; turning it off brings back the Delete
  // button.
  groups.details_mode(true);
  EXPECT_FALSE(groups.in_key_mode());
  EXPECT_FALSE(lw.key.active());
  EXPECT_TRUE(lw.detail.active());
  EXPECT_FALSE(lw.listGroup.active());
  EXPECT_FALSE(lw.remove.active());
  groups.details_mode(false);
  EXPECT_TRUE(lw.remove.active());
  groups.key_mode();
  EXPECT_TRUE(groups.in_key_mode());
  EXPECT_TRUE(lw.key.active());
  EXPECT_FALSE(lw.detail.active());
  EXPECT_TRUE(lw.listGroup.active());
}

TEST_F(Layout, HeadingsAndFooter) {
  ListWindow& lw = w();
  set_up_heading(lw.heading, ui::Align::left);
  set_up_heading(lw.amountHeading, ui::Align::right);
  set_up_footer(lw.footer);
  auto* heading = static_cast<Fl_Widget*>(lw.heading.native());
  auto* amount = static_cast<Fl_Widget*>(lw.amountHeading.native());
  auto* footer = static_cast<Fl_Widget*>(lw.footer.native());
  EXPECT_EQ(heading->box(), FL_THIN_UP_BOX);
  EXPECT_EQ(heading->align(), FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
  EXPECT_EQ(amount->align(), FL_ALIGN_INSIDE | FL_ALIGN_RIGHT);
  EXPECT_EQ(footer->box(), FL_THIN_DOWN_BOX);
  // Only the inside and left bits are compared, so any other alignment flags on the footer do not
  // matter.
  EXPECT_EQ(footer->align() & (FL_ALIGN_INSIDE | FL_ALIGN_LEFT), FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
  EXPECT_EQ(labelOf(footer), "(F5) Accept; (F3) Print");
}

// Dates are typed day, month, year and kept year/month/day.
TEST_F(Layout, DatesGoInAndComeBackInThreeParts) {
  ListWindow& lw = w();
  // The field is 10 characters wide: "2024/07/05" fills it, and a one-digit month like "7" is
  // stored as "07".
  Word date(10);
  struct Case {
    const char *day, *month, *year, *kept;
  };
  for (Case c : {Case{"5", "7", "2024", "2024/07/05"}, Case{"31", "12", "2999", "2999/12/31"},
                 Case{"", "", "", "//        "}}) {
    lw.day.setValue(c.day);
    lw.month.setValue(c.month);
    lw.year.setValue(c.year);
    date_into_field(lw.day, lw.month, lw.year, date);
    EXPECT_EQ(date.str(), c.kept);
  }
  date.assign("2025/06/30");
  // Splitting back keeps the leading zero of the month, so "06" comes back and not "6".
  show_date(date, lw.day, lw.month, lw.year);
  EXPECT_EQ(lw.day.value(), "30");
  EXPECT_EQ(lw.month.value(), "06");
  EXPECT_EQ(lw.year.value(), "2025");
}

}  // namespace
}  // namespace mq::panel
