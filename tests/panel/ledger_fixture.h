// What the tests of the General Ledger's data windows share: the way to
// them through the two menus as a user goes, the keys, widgets found by
// their labels and places, the commit, and the data files' lines.
#ifndef TESTS_PANEL_LEDGER_FIXTURE_H_
#define TESTS_PANEL_LEDGER_FIXTURE_H_

#include <FL/Fl_Browser.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>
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
  // Clicks the entry of the General Ledger menu with this label; the window
  // that it opens is found by `w` x `h`.
  Fl_Window* openFromLedger(std::string_view entry, int w, int h);

  // The widget of `window` with exactly this label, or at this place.
  Fl_Widget* labelled(Fl_Window* window, std::string_view label);
  Fl_Widget* at(Fl_Window* window, int x, int y, int w, int h);
  Fl_Input* input(Fl_Window* window, std::string_view label) {
    return static_cast<Fl_Input*>(labelled(window, label));
  }
  Fl_Input* inputAt(Fl_Window* window, int x, int y, int w, int h) {
    return static_cast<Fl_Input*>(at(window, x, y, w, h));
  }
  std::string outputAt(Fl_Window* window, int x, int y, int w, int h);
  // The input emptied, then the text typed into it.
  void retype(Fl_Input* input, std::string_view text);
  // A choice put on the item with this text, as a pick in its menu does.
  void choose(Fl_Choice* choice, std::string_view text);
  std::string chosen(Fl_Choice* choice);
  void press(Fl_Window* window, std::string_view button);
  void pressF(Fl_Window* window, int n);
  // The first list of the window, and the columns of its lines as shown.
  Fl_Browser* list(Fl_Window* window);
  std::vector<std::vector<std::string>> lines(Fl_Window* window);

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
