// The window layer's own promises, on a small window of its widgets.
#include "ui/ui.h"

#include <FL/Fl_Browser.H>
#include <FL/Fl_Choice.H>
#include <gtest/gtest.h>

#include <vector>

#include "tests/window/window_kit.h"

namespace mq::ui {
namespace {

using namespace windowkit;

// Shared widgets: a main window with a multi-select list and a choice, and a modal dialog with one
// Close button.
struct Fixture {
  Window window;
  List list;
  Choice choice;
  Window dialog;
  Button close;
};

// Built once per test program: the layer's widgets live as long as the run.
Fixture& fixture() {
  // Built on first call and never deleted; each widget created between a window's create and end
  // goes into that window.
  static Fixture* f = [] {
    auto* f = new Fixture;
    f->window.create(300, 200, "layer");
    f->list.create(10, 10, 200, 120);
    f->list.setMultiSelect();
    // Columns 40 and 100 wide, split at a tab: "one\tfirst" shows "one" and "first" in two cells.
    f->list.setColumns({40, 100}, '\t');
    f->choice.create(220, 10, 60, 20);
    f->window.end();
    f->dialog.create(100, 50, "", Window::Options{.doubleBuffered = false, .modal = true});
    f->close.create(10, 10, 50, 20, "Close");
    f->dialog.end();
    return f;
  }();
  return *f;
}

class Layer : public ::testing::Test {
 protected:
  void SetUp() override {
    Fixture& f = fixture();
    f.list.clear();
    f.list.add("one\tfirst");
    f.list.add("two\tsecond");
    f.window.show();
    settle();
  }
  // Hides the modal dialog so it cannot take the next test's keys, and drops the hook whose lambda
  // refers to this test's locals.
  void TearDown() override {
    fixture().dialog.hide();
    fixture().window.hide();
    setKeyHook(nullptr);
  }
};

TEST_F(Layer, PickReportsTheLineUnderTheMouseAndNoneBelowTheLastLine) {
  Fixture& f = fixture();
  std::vector<int> picks;
  f.list.onPick([&](int line) { picks.push_back(line); });
  auto* b = static_cast<Fl_Browser*>(f.list.native());
  ASSERT_TRUE(clickListLine(b, 2));
  // Below the two lines: the selection goes, and no line is picked.
  clickAt(static_cast<Fl_Window*>(f.window.native()), 60, 110);
  ASSERT_TRUE(clickListLine(b, 1));
  EXPECT_EQ(picks, (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(f.list.lineText(2), "two\tsecond");
  EXPECT_EQ(f.list.size(), 2);
}

TEST_F(Layer, ChoiceTextsAreNotReadAsMenuSyntax) {
  Fixture& f = fixture();
  f.choice.clear();
  for (const char* t : {"A ", "a/b", "x&y", "p|q"}) f.choice.add(t);
  ASSERT_EQ(f.choice.size(), 4);
  EXPECT_EQ(f.choice.text(1), "a/b");
  EXPECT_EQ(f.choice.text(2), "x&y");
  EXPECT_EQ(f.choice.text(3), "p|q");
  f.choice.setValue(3);
  EXPECT_EQ(f.choice.value(), 3);
  f.choice.setValue(-1);
  EXPECT_EQ(f.choice.value(), -1);
  // With four items, 9 is past the end and reads back as -1, like -1 itself.
  f.choice.setValue(9);
  EXPECT_EQ(f.choice.value(), -1);
}

TEST_F(Layer, KeyHookIsToldTheWindowThatReceivesTheKey) {
  Fixture& f = fixture();
  std::vector<std::pair<Key, Window*>> seen;
  setKeyHook([&](Key k, Window* w) { seen.emplace_back(k, w); });
  auto* main = static_cast<Fl_Window*>(f.window.native());
  pressKey(main, FL_F + 5);
  pressKey(main, 'a', 0, "a");
  // A modal window up receives every key, wherever it was sent.
  f.dialog.show();
  settle();
  // Sent to the main window, but the hook names the dialog because it is modal and showing.
  pressKey(main, FL_F + 2);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], std::make_pair(Key::F5, &f.window));
  EXPECT_EQ(seen[1], std::make_pair(Key::other, &f.window));
  EXPECT_EQ(seen[2], std::make_pair(Key::F2, &f.dialog));
}

TEST_F(Layer, CloseBoxRunsTheWindowsCloseAction) {
  Fixture& f = fixture();
  int closed = 0;
  f.dialog.onClose([&] {
    closed++;
    f.dialog.hide();
  });
  f.dialog.show();
  settle();
  // Escape counts as the close box; the handler must hide the dialog itself, and it is cleared
  // after the test so later closes leave this test's counter alone.
  pressKey(static_cast<Fl_Window*>(f.dialog.native()), FL_Escape);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(f.dialog.visible());
  f.dialog.onClose(nullptr);
}

}  // namespace
}  // namespace mq::ui
