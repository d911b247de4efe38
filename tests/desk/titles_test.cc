// What a window manager shows as the title of each of the desk's forms,
// read back from the X server as each comes up the way a user opens it:
// the main window the year, the forms of the ledger the company with their
// names, the others their fixed captions.
#include <gtest/gtest.h>

#include <FL/Enumerations.H>
#include <FL/Fl_Window.H>

#include <string>
#include <string_view>

#include "desk/forms.h"
#include "tests/desk/desk_window_util.h"
#include "tests/window/window_kit.h"

namespace mq::desk {
namespace {

using desktest::flWindow;
using desktest::whileOpen;
using windowkit::pressKey;
using windowkit::XTitles;

// The sidebar's nodes that open forms.
enum Node { kSystem = 0, kChart = 2, kJournal = 3, kEnquiry = 4, kReports = 5 };

class Titles : public desktest::DeskForms {
 protected:
  // WM_NAME and _NET_WM_NAME of the window up are both `title`.
  static void expectTitled(Fl_Window* shown, std::string_view title) {
    EXPECT_EQ(windowkit::xTitles(shown), (XTitles{std::string(title), std::string(title)}))
        << title << ": " << windowkit::xTitle(shown);
  }
  // F3 on the form up opens `dialog`, whose title is `title`.
  static void printDialog(Fl_Window* form, ui::Window& dialog, std::string_view title) {
    whileOpen(
        dialog, [form] { pressKey(form, FL_F + 3); },
        [title](Fl_Window* shown) { expectTitled(shown, title); });
  }
  static void fromSidebar(int node, ui::Window& form,
                          const std::function<void(Fl_Window*)>& inside) {
    whileOpen(
        form, [node] { desktest::clickSidebar(node); }, inside);
  }
};

TEST_F(Titles, EveryFormIsTitled) {
  expectTitled(flWindow(men1().window()), "2025");

  desktest::clickSidebar(kSystem);
  Fl_Window* system = flWindow(Sys1().window());
  ASSERT_TRUE(system->shown());
  expectTitled(system, "System Parameters");
  printDialog(system, Sys2().window(), "Print System Parameters");
  windowkit::closeWindow(system);

  fromSidebar(kChart, Coa1().window(), [](Fl_Window* chart) {
    expectTitled(chart, "01 Chart Of Accounts");
    printDialog(chart, Coa2().window(), "01 Print Chart Of Accounts");
  });
  fromSidebar(kJournal, Jrn1().window(), [](Fl_Window* journal) {
    expectTitled(journal, "01 General Journal");
    printDialog(journal, Jrn2().window(), "01 Print General Journal");
  });
  fromSidebar(kEnquiry, Enq1().window(), [](Fl_Window* enquiry) {
    expectTitled(enquiry, "01 Account Enquiry");
    printDialog(enquiry, Enq2().window(), "01 Print Accounts");
    // F2 in the account edit, which has the focus: the search.
    whileOpen(
        Sch1().window(), [enquiry] { pressKey(enquiry, FL_F + 2); },
        [](Fl_Window* search) { expectTitled(search, "Account Search"); });
  });
  fromSidebar(kReports, Rpt1().window(), [](Fl_Window* reports) {
    expectTitled(reports, "01 Print Reports");
    // A statement printed: the display.
    whileOpen(
        Dsp1().window(), [] { windowkit::click(desktest::fl(Rpt1().form().button("bBalance"))); },
        [](Fl_Window* display) { expectTitled(display, "Display"); });
  });
  EXPECT_TRUE(messages.asked().empty()) << ::testing::PrintToString(messages.texts());
}

}  // namespace
}  // namespace mq::desk
