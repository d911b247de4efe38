#include "tests/panel/panel_fixture.h"

#include "core/contract.h"
#include "panel/msgwin/message_window.h"
#include "panel/panes.h"
#include "tests/window/window_kit.h"

namespace paneltest {

using namespace windowkit;
using mq::panel::MessageMode;

namespace {

Fl_Window* shownTitled(std::string_view title) {
  for (Fl_Window* w : shownWindows()) {
    if (labelOf(w) == title) return w;
  }
  return nullptr;
}

}  // namespace

std::string modeName(const ::testing::TestParamInfo<MessageMode>& info) {
  return info.param == MessageMode::window ? "MessageWindow" : "Dialogs";
}

void PanelTest::SetUp() {
  dir_ = std::make_unique<coretest::FixtureDir>("maint");
  script_ = std::make_unique<mq::ui::MessageScript>();
  script_->holdAnswers(messageWindowMode());
}

void PanelTest::TearDown() {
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

Fl_Window* PanelTest::systemsMenu() {
  return shownTitled("Systems Menu");
}

Fl_Window* PanelTest::ledgerMenu() {
  return shownTitled("General Ledger");
}

Fl_Window* PanelTest::openLedger(std::string_view company) {
  Fl_Window* menu = systemsMenu();
  EXPECT_NE(menu, nullptr);
  if (!menu) return nullptr;
  Fl_Widget* number = widgetAt(menu, 70, 10, 30, 20);
  clearInput(number);
  typeInto(number, company);
  click(widgetLabelled(menu, "General Ledger"));
  return ledgerMenu();
}

void PanelTest::openFromLedger(std::string_view entry) {
  Fl_Window* menu = ledgerMenu();
  ASSERT_NE(menu, nullptr);
  Fl_Widget* e = widgetLabelled(menu, entry);
  ASSERT_NE(e, nullptr) << entry;
  click(e);
}

void PanelTest::renameCompany(int company, std::string_view name) {
  mq::core::CoreState& s = mq::core::state();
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
