// What the panel's window tests share: a working directory with a fixture
// year, the program started in one of its two message modes, the message
// seam scripted, and the panel's windows and their widgets found by the
// names of their layouts (each window is a form, ui/form.h); where a
// layout puts each widget, each window's layout test says, and no other
// test.
//
// In the toolkit mode the script answers every message as it is asked, as
// a blocking dialog does; in the message-window mode it holds the answers
// until deliver(), as the panel's own message window answers only when a
// button is pressed. So each case runs in both modes through the same
// callers.
#ifndef TESTS_PANEL_PANEL_FIXTURE_H_
#define TESTS_PANEL_PANEL_FIXTURE_H_

// GoogleTest before the toolkit, whose X headers define None.
#include <gtest/gtest.h>

#include <FL/Fl_Window.H>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "panel/panel.h"
#include "panel/startup.h"
#include "tests/core/core_test_util.h"
#include "ui/form.h"
#include "ui/message_script.h"

namespace paneltest {

using mq::panel::MessageMode;

// A form's window, and a widget of it by its name in the form's layout, as
// the toolkit holds them.
Fl_Window* windowOf(mq::ui::Form& form);
Fl_Widget* named(mq::ui::Form& form, std::string_view name);
template <class T>
T* named(mq::ui::Form& form, std::string_view name) {
  return static_cast<T*>(named(form, name));
}
// Whether the form's window is up.
bool isShown(mq::ui::Form& form);
// The text an input or an output of the form shows.
std::string textOf(mq::ui::Form& form, std::string_view name);
// A click on the widget; the input emptied and the text typed into it, as
// a user retypes it.
void clickOn(mq::ui::Form& form, std::string_view name);
void retype(mq::ui::Form& form, std::string_view name, std::string_view text);

// A widget where a window's layout puts it: its name, its label, its place
// and size in the window.
struct Placed {
  std::string_view name;
  std::string_view label;
  int x, y, w, h;
};
// The form's window up at `window` on the screen, and every widget of the
// table at its place in it, with its label.
void expectPlaced(mq::ui::Form& form, mq::ui::Bounds window, std::span<const Placed> widgets);

// The messages as the user meets them, while it lives: each one's text
// kept for the test to read back, then shown by the program's own
// presenter (the panel's message window, or the layer's dialog), where
// the user answers it.
class SeamWatch : public mq::ui::Presenter {
 public:
  SeamWatch();
  ~SeamWatch() override;
  SeamWatch(const SeamWatch&) = delete;
  SeamWatch& operator=(const SeamWatch&) = delete;
  void present(const mq::ui::Message& message, mq::ui::Reply reply) override;
  // The texts shown so far, taken: the next call sees only new ones.
  std::vector<std::string> taken();

 private:
  std::vector<std::string> texts_;
};

// The two modes, named for the cases' names.
std::string modeName(const ::testing::TestParamInfo<MessageMode>& info);

class PanelTest : public ::testing::TestWithParam<MessageMode> {
 protected:
  void SetUp() override;
  void TearDown() override;

  MessageMode mode() const { return GetParam(); }
  bool messageWindowMode() const { return mode() == MessageMode::window; }

  // Starts the program over the fixture year (again), in this case's mode.
  mq::panel::Started start(std::optional<std::string> year = "2025");

  // The message seam: the answers for what is asked next, the texts asked
  // so far, and (in the message-window mode) the held answers delivered.
  mq::ui::MessageScript& script() { return *script_; }
  std::vector<std::string> messages() const { return script_->texts(); }
  void deliver();

  // A message in this mode's words: the message window reads some longer.
  std::string shown(std::string_view text) const;
  // What the bells rang for since the last call (ui::ring).
  std::vector<std::string> rang();

  // The two menus, while they are up (else null).
  Fl_Window* systemsMenu();
  Fl_Window* ledgerMenu();

  // The General Ledger menu of a company or group, opened on the Systems
  // Menu as the user does (its number typed, "General Ledger" clicked), and
  // a window opened from it by its entry's label.
  Fl_Window* openLedger(std::string_view company);
  void openFromLedger(std::string_view entry);

  // A change to the year's tables in memory, as a window's save makes it:
  // company `company` gets a new name.
  void renameCompany(int company, std::string_view name);

  // The fixture's data files as they are on the disk.
  std::string yearFiles() const;

  std::unique_ptr<coretest::WorkDir> dir_;
  std::unique_ptr<mq::ui::MessageScript> script_;
  size_t bellsSeen_ = 0;
};

}  // namespace paneltest

#endif  // TESTS_PANEL_PANEL_FIXTURE_H_
