/*
 * Implements the shared panel test helpers. Free functions cast a form's native handles to reach
 * its toolkit window and named widgets, which they then click, retype, read or check for
 * placement. SeamWatch is the message presenter while it lives: it records each message's text and
 * passes the message to the panel's message window or the positioned dialog, by the current mode.
 * PanelTest's SetUp creates the working directory and the message script. Its TearDown delivers
 * held answers, hides every pane and settles, then releases the script before the directory.
 */
#include "tests/panel/panel_fixture.h"

#include <FL/Fl_Input_.H>

#include <algorithm>
#include <utility>

#include "core/contract.h"
#include "panel/ledger_menu.h"
#include "panel/msgwin/message_window.h"
#include "panel/panes.h"
#include "panel/systems_menu.h"
#include "tests/window/window_kit.h"

namespace paneltest {

using namespace windowkit;
using mq::panel::MessageMode;

namespace {

// Gives null for a hidden window, so callers can test whether a menu is up by comparing with null.
Fl_Window* ifShown(mq::ui::Form& form) {
  return isShown(form) ? windowOf(form) : nullptr;
}

}  // namespace

Fl_Window* windowOf(mq::ui::Form& form) {
  return static_cast<Fl_Window*>(form.window().native());
}

Fl_Widget* named(mq::ui::Form& form, std::string_view name) {
  return static_cast<Fl_Widget*>(form.widget(name).native());
}

bool isShown(mq::ui::Form& form) {
  Fl_Window* w = windowOf(form);
  return w && w->shown() && w->visible();
}

std::string textOf(mq::ui::Form& form, std::string_view name) {
  auto* text = named<Fl_Input_>(form, name);
  // Sized by the input's own count rather than read up to a NUL.
  return std::string(text->value(), static_cast<size_t>(text->size()));
}

void clickOn(mq::ui::Form& form, std::string_view name) {
  click(named(form, name));
}

void retype(mq::ui::Form& form, std::string_view name, std::string_view text) {
  Fl_Widget* input = named(form, name);
  clearInput(input);
  // An empty text leaves the input just cleared, with no typing.
  if (!text.empty()) typeInto(input, text);
}

void expectPlaced(mq::ui::Form& form, mq::ui::Bounds window, std::span<const Placed> widgets) {
  ASSERT_TRUE(isShown(form));
  const Fl_Window* w = windowOf(form);
  EXPECT_EQ((mq::ui::Bounds{w->x(), w->y(), w->w(), w->h()}), window);
  for (const Placed& p : widgets) {
    SCOPED_TRACE(p.name);
    const Fl_Widget* w = named(form, p.name);
    EXPECT_EQ(labelOf(w), p.label);
    // Compared as vectors so a failure prints all four numbers together under the widget's traced
    // name.
    EXPECT_EQ((std::vector<int>{w->x(), w->y(), w->w(), w->h()}),
              (std::vector<int>{p.x, p.y, p.w, p.h}));
  }
}

SeamWatch::SeamWatch() {
  // The override holds for the object's whole lifetime; the destructor sets it back to null.
  mq::ui::setOverride(this);
}

SeamWatch::~SeamWatch() {
  mq::ui::setOverride(nullptr);
}

void SeamWatch::present(const mq::ui::Message& message, mq::ui::Reply reply) {
  texts_.push_back(message.text);
  // The presenter is chosen anew for each message from the panel's mode at that moment.
  mq::ui::Presenter& shows = mq::panel::panel().message_mode == MessageMode::window
                                 ? static_cast<mq::ui::Presenter&>(mq::panel::message_window())
                                 : mq::ui::positionedDialog();
  shows.present(message, std::move(reply));
}

std::vector<std::string> SeamWatch::taken() {
  // Leaves texts_ empty, so the next call returns only texts recorded after this one.
  return std::exchange(texts_, {});
}

std::string modeName(const ::testing::TestParamInfo<MessageMode>& info) {
  return info.param == MessageMode::window ? "MessageWindow" : "Dialogs";
}

void PanelTest::SetUp() {
  dir_ = std::make_unique<coretest::FixtureDir>("maint");
  script_ = std::make_unique<mq::ui::MessageScript>();
  // Answers are held only in message-window mode; otherwise each is given as asked.
  script_->holdAnswers(messageWindowMode());
}

void PanelTest::TearDown() {
  // Held answers go out before the panes close, so no message is left waiting on them.
  if (script_) script_->deliver();
  for (int i = 0; i < mq::panel::kPaneCount; i++) {
    mq::panel::hide_pane(static_cast<mq::panel::PaneId>(i));
  }
  settle();
  script_.reset();
  dir_.reset();
}

mq::panel::Started PanelTest::start(std::optional<std::string> year) {
  const mq::panel::Started started = mq::panel::panel_open({mode(), std::move(year)});
  settle();
  return started;
}

void PanelTest::deliver() {
  if (script_ && messageWindowMode()) script_->deliver();
  settle();
}

std::string PanelTest::shown(std::string_view text) const {
  return messageWindowMode() ? mq::panel::message_window_text(text) : std::string(text);
}

std::vector<std::string> PanelTest::rang() {
  const std::vector<std::string>& all = script_->bells();
  // The min keeps the start inside the list. Example: with 3 seen and 5 rung, the last 2 are
  // returned and 5 becomes seen.
  std::vector<std::string> fresh(all.begin() + static_cast<long>(std::min(bellsSeen_, all.size())),
                                 all.end());
  bellsSeen_ = all.size();
  return fresh;
}

Fl_Window* PanelTest::systemsMenu() {
  return ifShown(mq::panel::systems_menu());
}

Fl_Window* PanelTest::ledgerMenu() {
  return ifShown(mq::panel::ledger_menu());
}

Fl_Window* PanelTest::openLedger(std::string_view company) {
  EXPECT_NE(systemsMenu(), nullptr);
  // EXPECT_NE records the failure but does not stop; this check returns null so nothing is typed
  // into a closed menu.
  if (!systemsMenu()) return nullptr;
  retype(mq::panel::systems_menu(), "company", company);
  clickOn(mq::panel::systems_menu(), "ledger");
  return ledgerMenu();
}

void PanelTest::openFromLedger(std::string_view entry) {
  // A failed ASSERT returns from this method, so no click follows.
  ASSERT_NE(ledgerMenu(), nullptr);
  clickOn(mq::panel::ledger_menu(), entry);
}

void PanelTest::renameCompany(int company, std::string_view name) {
  mq::core::CoreState& s = mq::core::state();
  // The save uses the record number that the find left in the core state.
  ASSERT_NE(mq::core::mq_findParameters(mq::core::kCompanyRow, company), 0);
  s.A01_Description.assign(name);
  ASSERT_TRUE(mq::core::request(mq::core::TableNo::parameters, mq::core::RequestCode::save,
                                s.A01_Record_NO.value())
                  .ok());
}

std::string PanelTest::yearFiles() const {
  return coretest::readFile("A01_2025.CSV") + coretest::readFile("B01_2025.CSV") +
         coretest::readFile("B02_2025.CSV");
}

}  // namespace paneltest
