// The window states of the panel: the exit table that every "Exit" and
// close box steps back through, the keys F3, F5 and Escape, and the menu
// entries that open the data windows. The data windows themselves are
// stood in for by plain windows in their panes, so that every row of the
// table and every key rule is driven the way the program drives them.
#include <FL/Fl_Window.H>

#include <array>
#include <memory>
#include <string>

#include "frontend/session.h"
#include "panel/dispatch.h"
#include "panel/ledger_menu.h"
#include "panel/messages.h"
#include "panel/msgwin/message_window.h"
#include "panel/panes.h"
#include "panel/systems_menu.h"
#include "tests/panel/panel_fixture.h"
#include "tests/window/window_kit.h"

namespace paneltest {
namespace {

using namespace windowkit;
using mq::panel::PaneId;
using mq::panel::panel;
using mq::panel::Started;

// A window that stands in for one of the panel's windows.
struct Stand {
  mq::ui::Window window;
  int opened = 0;
  int accepted = 0;
  int refreshed = 0;
  bool keyMode = true;
};

std::array<std::unique_ptr<Stand>, mq::panel::kPaneCount>& stands() {
  static std::array<std::unique_ptr<Stand>, mq::panel::kPaneCount> all;
  return all;
}

Stand& stand(PaneId id) {
  return *stands()[static_cast<size_t>(id)];
}

// Every pane but the two menus gets a stand-in, each of a size of its own,
// before the program first builds its windows.
void installStands() {
  for (int i = static_cast<int>(PaneId::params); i < mq::panel::kPaneCount; i++) {
    const PaneId id = static_cast<PaneId>(i);
    stands()[static_cast<size_t>(i)] = std::make_unique<Stand>();
    mq::panel::Pane& p = mq::panel::pane(id);
    p.build = [id, i] {
      Stand& s = stand(id);
      s.window.create({300 + 10 * i, 300, 200 + 10 * i, 100}, "", {.modal = true});
      s.window.end();
      s.window.onCloseBox(mq::panel::exit_window_cb);
      mq::panel::pane(id).window = &s.window;
    };
    p.open = [id] {
      stand(id).opened++;
      stand(id).window.show();
    };
    p.accept = [id] { stand(id).accepted++; };
    p.in_key_mode = [id] { return stand(id).keyMode; };
    p.refresh = [id] { stand(id).refreshed++; };
  }
}

class States : public PanelTest {
 protected:
  static void SetUpTestSuite() { installStands(); }

  void SetUp() override {
    PanelTest::SetUp();
    ASSERT_EQ(start(), Started::systemsMenu);
    for (auto& s : stands()) {
      if (!s) continue;
      s->opened = s->accepted = s->refreshed = 0;
      s->keyMode = true;
    }
  }

  Fl_Window* fl(PaneId id) { return static_cast<Fl_Window*>(mq::panel::pane(id).window->native()); }
  bool up(PaneId id) { return mq::panel::pane_shown(id); }
  // The panes shown, in pane order.
  std::vector<PaneId> shownPanes() {
    std::vector<PaneId> shown;
    for (int i = 0; i < mq::panel::kPaneCount; i++) {
      if (up(static_cast<PaneId>(i))) shown.push_back(static_cast<PaneId>(i));
    }
    return shown;
  }

  // The user in a state: the windows up that it has, the company or group
  // current.
  void enter(int64_t state, int64_t substate, std::initializer_list<PaneId> upWindows,
             int company = 2) {
    ASSERT_TRUE(mq::frontend::chooseCompany(company));
    panel().window_state = state;
    panel().window_substate = substate;
    for (PaneId id : upWindows) mq::panel::pane(id).window->show();
    settle();
  }

  Fl_Window* top() {
    std::vector<Fl_Window*> shown = shownWindows();
    return shown.empty() ? nullptr : shown.front();
  }
};

// Every row of the exit table, left through the close box of the window
// that has the user.
TEST_P(States, ExitStepsBackOneWindow) {
  using P = PaneId;
  struct Row {
    const char* name;
    int64_t state, substate;
    int company;
    std::vector<PaneId> up;  // the window that has the user last
    int64_t lookupKind = 0;
    bool overEnquiry = false;
    int64_t nextState, nextSubstate;
    std::vector<PaneId> after;
    bool enquiryRebuilt = false;
  };
  const Row rows[] = {
      {"ledger menu", 2, 1, 2, {P::systemsMenu, P::ledgerMenu}, 0, false, 1, 1, {P::systemsMenu}},
      {"parameter print",
       3,
       3,
       2,
       {P::systemsMenu, P::params, P::paramsPrint},
       0,
       false,
       3,
       1,
       {P::systemsMenu, P::params}},
      {"parameters", 3, 1, 2, {P::systemsMenu, P::params}, 0, false, 1, 0, {P::systemsMenu}},
      {"chart print",
       4,
       4,
       2,
       {P::systemsMenu, P::ledgerMenu, P::chart, P::chartPrint},
       0,
       false,
       4,
       2,
       {P::systemsMenu, P::ledgerMenu, P::chart}},
      {"group's chart print",
       4,
       2,
       7,
       {P::systemsMenu, P::ledgerMenu, P::chartPrint},
       0,
       false,
       2,
       1,
       {P::systemsMenu, P::ledgerMenu}},
      {"chart",
       4,
       2,
       2,
       {P::systemsMenu, P::ledgerMenu, P::chart},
       0,
       false,
       2,
       1,
       {P::systemsMenu, P::ledgerMenu}},
      {"journal print",
       5,
       5,
       2,
       {P::systemsMenu, P::ledgerMenu, P::journal, P::journalPrint},
       0,
       false,
       5,
       2,
       {P::systemsMenu, P::ledgerMenu, P::journal}},
      {"journal print over the enquiry",
       5,
       5,
       2,
       {P::systemsMenu, P::ledgerMenu, P::journal, P::enquiry, P::journalPrint},
       0,
       true,
       5,
       6,
       {P::systemsMenu, P::ledgerMenu, P::journal, P::enquiry}},
      {"journal over the enquiry",
       5,
       6,
       2,
       {P::systemsMenu, P::ledgerMenu, P::enquiry, P::journal},
       0,
       true,
       6,
       2,
       {P::systemsMenu, P::ledgerMenu, P::enquiry},
       true},
      {"journal",
       5,
       2,
       2,
       {P::systemsMenu, P::ledgerMenu, P::journal},
       0,
       false,
       2,
       1,
       {P::systemsMenu, P::ledgerMenu}},
      {"listing print",
       6,
       6,
       2,
       {P::systemsMenu, P::ledgerMenu, P::enquiry, P::listingPrint},
       0,
       false,
       6,
       2,
       {P::systemsMenu, P::ledgerMenu, P::enquiry}},
      {"enquiry",
       6,
       2,
       2,
       {P::systemsMenu, P::ledgerMenu, P::enquiry},
       0,
       false,
       2,
       1,
       {P::systemsMenu, P::ledgerMenu}},
      {"reports",
       7,
       2,
       2,
       {P::systemsMenu, P::ledgerMenu, P::reports},
       0,
       false,
       2,
       1,
       {P::systemsMenu, P::ledgerMenu}},
      {"look-up from the chart",
       99,
       2,
       2,
       {P::systemsMenu, P::ledgerMenu, P::chart, P::lookup},
       1,
       false,
       4,
       2,
       {P::systemsMenu, P::ledgerMenu, P::chart}},
      {"look-up from the journal",
       99,
       2,
       2,
       {P::systemsMenu, P::ledgerMenu, P::journal, P::lookup},
       3,
       false,
       5,
       2,
       {P::systemsMenu, P::ledgerMenu, P::journal}},
      {"look-up from the enquiry",
       99,
       2,
       2,
       {P::systemsMenu, P::ledgerMenu, P::enquiry, P::lookup},
       5,
       false,
       6,
       2,
       {P::systemsMenu, P::ledgerMenu, P::enquiry}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_EQ(start(), Started::systemsMenu);
    for (auto& s : stands()) {
      if (s) s->refreshed = 0;
    }
    ASSERT_TRUE(mq::frontend::chooseCompany(r.company));
    panel().window_state = r.state;
    panel().window_substate = r.substate;
    panel().lookup_kind = r.lookupKind;
    panel().journal_over_enquiry = r.overEnquiry;
    for (PaneId id : r.up) mq::panel::pane(id).window->show();
    settle();
    closeWindow(fl(r.up.back()));
    EXPECT_EQ(shownPanes(), r.after);
    EXPECT_EQ(panel().window_state, r.nextState);
    EXPECT_EQ(panel().window_substate, r.nextSubstate);
    EXPECT_EQ(stand(P::enquiry).refreshed, r.enquiryRebuilt ? 1 : 0);
    // The enquiry runs again (from its own inputs) when the journal
    // opened from it closes.
    if (r.enquiryRebuilt) {
      EXPECT_FALSE(panel().journal_over_enquiry);
    }
    EXPECT_TRUE(messages().empty());
  }
}

// F3 opens the print window of the data window that has the user, with its
// defaults (the listing for a company only); nowhere else, and never over
// a message.
TEST_P(States, F3OpensThePrintWindowOfTheDataWindow) {
  using P = PaneId;
  struct Case {
    const char* name;
    int64_t state;
    P window;
    int company;
    P print;  // P::systemsMenu: none
  };
  const Case cases[] = {
      {"parameters", 3, P::params, 2, P::paramsPrint},
      {"chart", 4, P::chart, 2, P::chartPrint},
      {"journal", 5, P::journal, 2, P::journalPrint},
      {"enquiry of a company", 6, P::enquiry, 2, P::listingPrint},
      {"enquiry of a group", 6, P::enquiry, 7, P::systemsMenu},
      {"reports", 7, P::reports, 2, P::systemsMenu},
      {"look-up", 99, P::lookup, 2, P::systemsMenu},
      {"ledger menu", 2, P::ledgerMenu, 2, P::systemsMenu},
      {"systems menu", 1, P::systemsMenu, 2, P::systemsMenu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(start(), Started::systemsMenu);
    enter(c.state, 2, {c.window});
    if (c.company != 2) {
      ASSERT_TRUE(mq::frontend::chooseCompany(c.company));
    }
    const int64_t substate = panel().window_substate;
    pressKey(fl(c.window), FL_F + 3);
    if (c.print == P::systemsMenu) {
      for (P print : {P::paramsPrint, P::chartPrint, P::journalPrint, P::listingPrint}) {
        EXPECT_FALSE(up(print));
        EXPECT_EQ(stand(print).opened, 0);
      }
      EXPECT_EQ(panel().window_substate, substate);
    } else {
      EXPECT_TRUE(up(c.print));
      EXPECT_EQ(stand(c.print).opened, 1);
      EXPECT_EQ(panel().window_substate, c.state);
      EXPECT_EQ(panel().window_state, c.state);
      // Over its print window F3 opens nothing more.
      pressKey(fl(c.print), FL_F + 3);
      EXPECT_EQ(stand(c.print).opened, 1);
      stand(c.print).opened = 0;
    }
  }
}

// F5 runs the accept of the data window that receives it, only in key mode;
// in details mode F3 opens no print window either.
TEST_P(States, F5AcceptsInTheDataWindowInKeyModeOnly) {
  using P = PaneId;
  const std::pair<P, int64_t> windows[] = {
      {P::params, 3}, {P::chart, 4}, {P::journal, 5}, {P::enquiry, 6}};
  for (const auto& [window, state] : windows) {
    SCOPED_TRACE(static_cast<int>(window));
    ASSERT_EQ(start(), Started::systemsMenu);
    enter(state, 2, {window});
    stand(window).keyMode = false;
    pressKey(fl(window), FL_F + 5);
    EXPECT_EQ(stand(window).accepted, 0);
    pressKey(fl(window), FL_F + 3);
    EXPECT_EQ(panel().window_substate, 2);
    for (P print : {P::paramsPrint, P::chartPrint, P::journalPrint, P::listingPrint}) {
      EXPECT_FALSE(up(print));
    }
    stand(window).keyMode = true;
    pressKey(fl(window), FL_F + 5);
    EXPECT_EQ(stand(window).accepted, 1);
    stand(window).accepted = 0;
  }
  // Nowhere else.
  ASSERT_EQ(start(), Started::systemsMenu);
  enter(mq::panel::kReportsState, 2, {P::ledgerMenu, P::reports, P::chartPrint});
  for (P window : {P::systemsMenu, P::ledgerMenu, P::reports, P::chartPrint}) {
    pressKey(fl(window), FL_F + 5);
  }
  for (P window : {P::params, P::chart, P::journal, P::enquiry}) {
    EXPECT_EQ(stand(window).accepted, 0);
  }
}

// Over a message the keys do nothing to the windows under it: in the
// dialog they act on nothing, and in the message window each closes the
// message (it only informs) and acts on nothing else.
TEST_P(States, KeysActNeverOverAMessage) {
  using P = PaneId;
  script_.reset();
  enter(mq::panel::kParamsState, 1, {P::params});
  const int keys[] = {FL_F + 3, FL_F + 5, FL_Escape};
  if (messageWindowMode()) {
    for (int key : keys) {
      SCOPED_TRACE(key);
      mq::panel::tell("Invalid Date");
      settle();
      Fl_Window* message = top();
      ASSERT_EQ(message, mq::panel::message_window().window().native());
      pressKey(message, key);
      EXPECT_NE(top(), message);
    }
  } else {
    bool ran = false;
    onModal([&](Fl_Window* dialog) {
      ran = true;
      for (int key : keys) pressKey(dialog, key);
      EXPECT_TRUE(dialog->shown());
      EXPECT_FALSE(up(P::paramsPrint));
      click(widgetLabelled(dialog, "OK"));
    });
    mq::panel::tell("Invalid Date");
    EXPECT_TRUE(ran);
  }
  settle();
  EXPECT_FALSE(up(P::paramsPrint));
  EXPECT_EQ(stand(P::paramsPrint).opened, 0);
  EXPECT_EQ(stand(P::params).accepted, 0);
  EXPECT_TRUE(up(P::params));
  EXPECT_EQ(panel().window_substate, 1);
}

TEST_P(States, EscapeClosesNoWindow) {
  for (int i = 0; i < mq::panel::kPaneCount; i++) {
    const PaneId id = static_cast<PaneId>(i);
    ASSERT_EQ(start(), Started::systemsMenu);
    mq::panel::pane(id).window->show();
    settle();
    const int64_t state = panel().window_state;
    pressKey(fl(id), FL_Escape);
    EXPECT_TRUE(up(id)) << i;
    EXPECT_EQ(panel().window_state, state);
  }
  EXPECT_TRUE(messages().empty());
}

// The menu entries open their windows with the states that they give them.
TEST_P(States, MenuEntriesOpenTheirWindows) {
  using P = PaneId;
  ASSERT_NE(systemsMenu(), nullptr);
  ASSERT_TRUE(named(mq::panel::systems_menu(), "system")->active());
  clickOn(mq::panel::systems_menu(), "system");
  EXPECT_TRUE(up(P::params));
  EXPECT_EQ(stand(P::params).opened, 1);
  EXPECT_EQ(panel().window_state, mq::panel::kParamsState);
  EXPECT_EQ(panel().window_substate, mq::panel::kNothingOpen);
  closeWindow(fl(P::params));
  EXPECT_EQ(panel().window_state, mq::panel::kSystemsMenuState);

  struct Entry {
    const char* entry;
    P window;
    int64_t state;
  };
  for (Entry e : {Entry{"chart", P::chart, 4}, Entry{"journal", P::journal, 5},
                  Entry{"enquiry", P::enquiry, 6}, Entry{"reports", P::reports, 7}}) {
    SCOPED_TRACE(e.entry);
    Fl_Window* ledger = openLedger("2");
    ASSERT_NE(ledger, nullptr);
    ASSERT_TRUE(named(mq::panel::ledger_menu(), e.entry)->active());
    clickOn(mq::panel::ledger_menu(), e.entry);
    EXPECT_TRUE(up(e.window));
    EXPECT_EQ(stand(e.window).opened, 1);
    EXPECT_EQ(panel().window_state, e.state);
    EXPECT_EQ(panel().window_substate, mq::panel::kLedgerWindowOpen);
    closeWindow(fl(e.window));
    EXPECT_EQ(panel().window_state, mq::panel::kLedgerMenuState);
    closeWindow(ledger);
    EXPECT_EQ(panel().window_state, mq::panel::kSystemsMenuState);
  }
  EXPECT_TRUE(messages().empty());
}

INSTANTIATE_TEST_SUITE_P(BothMessageModes, States,
                         ::testing::Values(MessageMode::toolkit, MessageMode::window), modeName);

}  // namespace
}  // namespace paneltest
