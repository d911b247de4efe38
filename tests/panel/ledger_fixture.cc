#include "tests/panel/ledger_fixture.h"

#include <FL/Fl_Button.H>

#include "frontend/session.h"
#include "tests/core/core_test_util.h"
#include "tests/window/window_kit.h"

namespace paneltest {

using namespace windowkit;

void LedgerTest::openLedger(int company) {
  ASSERT_EQ(start(), mq::panel::Started::systemsMenu);
  Fl_Window* menu = systemsMenu();
  ASSERT_NE(menu, nullptr);
  Fl_Input* number = static_cast<Fl_Input*>(widgetAt(menu, 70, 10, 30, 20));
  clearInput(number);
  typeInto(number, std::to_string(company));
  click(widgetLabelled(menu, "General Ledger"));
  ASSERT_NE(ledgerMenu(), nullptr);
}

Fl_Window* LedgerTest::openFromLedger(std::string_view entry, int w, int h) {
  Fl_Window* menu = ledgerMenu();
  EXPECT_NE(menu, nullptr);
  if (!menu) return nullptr;
  click(labelled(menu, entry));
  return shownWindowSized(w, h);
}

Fl_Widget* LedgerTest::labelled(Fl_Window* window, std::string_view label) {
  Fl_Widget* w = widgetLabelled(window, label);
  EXPECT_NE(w, nullptr) << "no widget labelled \"" << label << "\"";
  return w;
}

Fl_Widget* LedgerTest::at(Fl_Window* window, int x, int y, int w, int h) {
  Fl_Widget* found = widgetAt(window, x, y, w, h);
  EXPECT_NE(found, nullptr) << "no widget at " << x << "," << y << " " << w << "x" << h;
  return found;
}

std::string LedgerTest::outputAt(Fl_Window* window, int x, int y, int w, int h) {
  Fl_Output* o = static_cast<Fl_Output*>(at(window, x, y, w, h));
  return o ? o->value() : "";
}

void LedgerTest::retype(Fl_Input* input, std::string_view text) {
  clearInput(input);
  if (!text.empty()) typeInto(input, text);
}

void LedgerTest::choose(Fl_Choice* choice, std::string_view text) {
  for (int i = 0; i < choice->size() - 1; i++) {
    if (choice->menu()[i].label() == text) {
      choice->value(i);
      choice->do_callback();
      return;
    }
  }
  ADD_FAILURE() << "no item \"" << text << "\"";
}

std::string LedgerTest::chosen(Fl_Choice* choice) {
  return choice->mvalue() ? choice->mvalue()->label() : "";
}

void LedgerTest::press(Fl_Window* window, std::string_view button) {
  Fl_Widget* b = labelled(window, button);
  if (b) click(b);
}

void LedgerTest::pressF(Fl_Window* window, int n) {
  pressKey(window, FL_F + n);
}

Fl_Browser* LedgerTest::list(Fl_Window* window) {
  return static_cast<Fl_Browser*>(
      findWidget(window, [](Fl_Widget* w) { return dynamic_cast<Fl_Browser*>(w) != nullptr; }));
}

std::vector<std::vector<std::string>> LedgerTest::lines(Fl_Window* window) {
  std::vector<std::vector<std::string>> all;
  Fl_Browser* l = list(window);
  for (int n = 1; l && n <= l->size(); n++) all.push_back(shownColumns(l, n));
  return all;
}

std::vector<std::string> LedgerTest::taken() {
  const std::vector<std::string> all = messages();
  std::vector<std::string> fresh(all.begin() + static_cast<long>(std::min(seen_, all.size())),
                                 all.end());
  seen_ = all.size();
  return fresh;
}

void LedgerTest::expectMessage(std::string_view expected) {
  const std::vector<std::string> fresh = taken();
  if (expected.empty()) {
    EXPECT_TRUE(fresh.empty()) << fresh.front();
  } else {
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0], shown(expected));
  }
  deliver();
}

void LedgerTest::commit() {
  ASSERT_TRUE(mq::frontend::commit().ok());
}

std::vector<std::string> LedgerTest::fileLines(const std::string& name) const {
  return coretest::linesOf(coretest::readFile(name));
}

std::string padded(std::string_view text, size_t width) {
  std::string s(text);
  s.resize(width, ' ');
  return s;
}

}  // namespace paneltest
