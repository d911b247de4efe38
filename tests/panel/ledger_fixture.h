// What the tests of the General Ledger's data windows share: the way to
// them through the two menus as a user goes, the keys, their lists and
// choices, the commit, and the data files' lines.
#ifndef TESTS_PANEL_LEDGER_FIXTURE_H_
#define TESTS_PANEL_LEDGER_FIXTURE_H_

#include <FL/Fl_Browser.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Window.H>

#include <string>
#include <string_view>
#include <vector>

#include "tests/panel/panel_fixture.h"

namespace paneltest {

class LedgerTest : public PanelTest {
 protected:
  // Starts the program and opens the General Ledger menu of `company`.
  void openLedger(int company);

  // A choice of the form put on the item with this text, as a pick in its
  // menu does; the text of the item it is on.
  void choose(mq::ui::Form& form, std::string_view choice, std::string_view text);
  std::string chosen(mq::ui::Form& form, std::string_view choice);
  // F`n` pressed in the form's window.
  void pressF(mq::ui::Form& form, int n);
  // The form's list ("list"), and the columns of its lines as shown.
  Fl_Browser* list(mq::ui::Form& form);
  std::vector<std::vector<std::string>> lines(mq::ui::Form& form);

  // The messages asked so far, taken: the next call sees only new ones.
  std::vector<std::string> taken();
  // The one message that the last step showed, answered; none when
  // `expected` is empty.
  void expectMessage(std::string_view expected);

  // The year written to its files, and the lines of one of them.
  void commit();
  std::vector<std::string> fileLines(const std::string& name) const;

  size_t seen_ = 0;
};

// A text padded with blanks to a width.
std::string padded(std::string_view text, size_t width);

}  // namespace paneltest

#endif  // TESTS_PANEL_LEDGER_FIXTURE_H_
