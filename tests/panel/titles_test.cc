// What a window manager shows as the title of each of the panel's windows,
// read back from the X server as the windows come up: each window's name,
// and for a window of the general ledger the company or group it works on,
// so that a user with two windows up knows which is which.
#include <FL/Enumerations.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Window.H>

#include <string>
#include <string_view>

#include "panel/chart_print_window.h"
#include "panel/chart_window.h"
#include "panel/enquiry_window.h"
#include "panel/journal_print_window.h"
#include "panel/journal_window.h"
#include "panel/ledger_menu.h"
#include "panel/listing_print_window.h"
#include "panel/lookup_window.h"
#include "panel/params_window.h"
#include "panel/reports_window.h"
#include "panel/systems_menu.h"
#include "tests/panel/panel_fixture.h"
#include "tests/window/window_kit.h"

namespace paneltest {
namespace {

using namespace windowkit;
using mq::panel::Started;

class Titles : public PanelTest {
 protected:
  // The form's window is up, and its title, WM_NAME and _NET_WM_NAME
  // alike, is `title`.
  static void expectTitled(mq::ui::Form& form, std::string_view title) {
    SCOPED_TRACE(title);
    ASSERT_TRUE(isShown(form));
    const XTitles shown = xTitles(windowOf(form));
    EXPECT_EQ(shown.wmName, title);
    EXPECT_EQ(shown.netWmName, title);
  }
  static void exit(mq::ui::Form& form) {
    clickOn(form, "exit");
    EXPECT_FALSE(isShown(form));
  }
};

TEST_P(Titles, EachWindowIsNamedAndAWindowOfTheLedgerNamesItsCompany) {
  ASSERT_EQ(start(), Started::systemsMenu);
  expectTitled(mq::panel::systems_menu(), "Systems Menu");

  // The system parameters belong to no company.
  clickOn(mq::panel::systems_menu(), "system");
  expectTitled(mq::panel::params_window(), "System Parameters");
  pressKey(windowOf(mq::panel::params_window()), FL_F + 3);
  expectTitled(mq::panel::params_print_window(), "Print System Parameters");
  exit(mq::panel::params_print_window());
  exit(mq::panel::params_window());

  const std::string alpha = " - 02 Alpha Trading";
  ASSERT_NE(openLedger("2"), nullptr);
  expectTitled(mq::panel::ledger_menu(), "General Ledger" + alpha);

  openFromLedger("chart");
  expectTitled(mq::panel::chart_window(), "Chart of Accounts" + alpha);
  pressKey(windowOf(mq::panel::chart_window()), FL_F + 3);
  expectTitled(mq::panel::chart_print_window(), "Print Chart of Accounts" + alpha);
  exit(mq::panel::chart_print_window());
  exit(mq::panel::chart_window());

  openFromLedger("journal");
  expectTitled(mq::panel::journal_window(), "General Journal" + alpha);
  pressKey(windowOf(mq::panel::journal_window()), FL_F + 3);
  expectTitled(mq::panel::journal_print_window(), "Print General Journal" + alpha);
  exit(mq::panel::journal_print_window());
  exit(mq::panel::journal_window());

  // Over the enquiry: its look-up, the journal of a line, its print window.
  openFromLedger("enquiry");
  mq::ui::Form& enquiry = mq::panel::enquiry_window();
  expectTitled(enquiry, "Account Enquiry" + alpha);
  clickOn(enquiry, "lookup");
  expectTitled(mq::panel::lookup_window(), "Account Look-up" + alpha);
  exit(mq::panel::lookup_window());
  retype(enquiry, "account", "41000");
  pressKey(windowOf(enquiry), FL_F + 5);
  ASSERT_TRUE(clickListLine(named<Fl_Browser>(enquiry, "list"), 2));
  expectTitled(mq::panel::journal_window(), "General Journal" + alpha);
  screenshot("journal-over-enquiry");
  // The entry is up in details mode: Cancel, then Exit.
  clickOn(mq::panel::journal_window(), "cancel");
  exit(mq::panel::journal_window());
  pressKey(windowOf(enquiry), FL_F + 3);
  expectTitled(mq::panel::listing_print_window(), "Print Account Listing" + alpha);
  exit(mq::panel::listing_print_window());
  exit(enquiry);

  openFromLedger("reports");
  expectTitled(mq::panel::reports_window(), "Reports" + alpha);
  exit(mq::panel::reports_window());
  exit(mq::panel::ledger_menu());

  // A group: its chart is its print window alone.
  const std::string group = " - 07 Beta and Gamma";
  ASSERT_NE(openLedger("7"), nullptr);
  expectTitled(mq::panel::ledger_menu(), "General Ledger" + group);
  openFromLedger("chart");
  expectTitled(mq::panel::chart_print_window(), "Print Chart of Accounts" + group);
  exit(mq::panel::chart_print_window());
  openFromLedger("enquiry");
  expectTitled(mq::panel::enquiry_window(), "Account Enquiry" + group);
  exit(mq::panel::enquiry_window());
  exit(mq::panel::ledger_menu());

  // Another company: the titles go with it.
  ASSERT_NE(openLedger("3"), nullptr);
  expectTitled(mq::panel::ledger_menu(), "General Ledger - 03 Beta Holdings");
  openFromLedger("enquiry");
  expectTitled(mq::panel::enquiry_window(), "Account Enquiry - 03 Beta Holdings");
  EXPECT_TRUE(messages().empty()) << ::testing::PrintToString(messages());
}

INSTANTIATE_TEST_SUITE_P(BothModes, Titles,
                         ::testing::Values(mq::panel::MessageMode::toolkit,
                                           mq::panel::MessageMode::window),
                         modeName);

}  // namespace
}  // namespace paneltest
