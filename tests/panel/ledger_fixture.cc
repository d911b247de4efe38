/*
 * Helpers for ledger panel tests: they start the panel and open a company's ledger, find choices
 * and the list by name in a form, and read back the shown lines. They also press function keys,
 * return only the messages that arrived since the previous check, and commit.
 */
#include "tests/panel/ledger_fixture.h"

#include "frontend/session.h"
#include "tests/core/core_test_util.h"
#include "tests/window/window_kit.h"

namespace paneltest {

using namespace windowkit;

void LedgerTest::openLedger(int company) {
  // An ASSERT failure here only returns from this helper; the calling test goes on unless it
  // checks for fatal failures.
  ASSERT_EQ(start(), mq::panel::Started::systemsMenu);
  ASSERT_NE(PanelTest::openLedger(std::to_string(company)), nullptr);
}

void LedgerTest::choose(mq::ui::Form& form, std::string_view choice, std::string_view text) {
  EXPECT_TRUE(pickChoice(named<Fl_Choice>(form, choice), text))
      << "no item \"" << text << "\" in " << choice;
}

std::string LedgerTest::chosen(mq::ui::Form& form, std::string_view choice) {
  auto* c = named<Fl_Choice>(form, choice);
  // Returns an empty string when nothing is selected.
  return c->mvalue() ? c->mvalue()->label() : "";
}

void LedgerTest::pressF(mq::ui::Form& form, int n) {
  pressKey(windowOf(form), FL_F + n);
}

Fl_Browser* LedgerTest::list(mq::ui::Form& form) {
  return named<Fl_Browser>(form, "list");
}

std::vector<std::vector<std::string>> LedgerTest::lines(mq::ui::Form& form) {
  std::vector<std::vector<std::string>> all;
  Fl_Browser* l = list(form);
  for (int n = 1; n <= l->size(); n++) all.push_back(shownColumns(l, n));
  return all;
}

std::vector<std::string> LedgerTest::taken() {
  const std::vector<std::string> all = messages();
  // The count of messages already seen is capped at the current size, so a shorter message list
  // cannot start past its end.
  std::vector<std::string> fresh(all.begin() + static_cast<long>(std::min(seen_, all.size())),
                                 all.end());
  seen_ = all.size();
  return fresh;
}

void LedgerTest::expectMessage(std::string_view expected) {
  const std::vector<std::string> fresh = taken();
  if (expected.empty()) {
    // On failure, the first unexpected message is printed.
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
  // resize truncates longer text and pads shorter text with spaces, for example "ab" at width 4
  // becomes "ab  ".
  std::string s(text);
  s.resize(width, ' ');
  return s;
}

}  // namespace paneltest
