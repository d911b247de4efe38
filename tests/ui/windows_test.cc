// The layer's windows: where they go, how they are shown and closed, how
// modal windows nest, and how keys reach them.
// GoogleTest before the toolkit, whose X headers define None.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <string>
#include <vector>

#include "tests/ui/ui_test_util.h"
#include "tests/window/window_kit.h"
#include "ui/ui.h"

namespace mq::ui {
namespace {

using namespace windowkit;

// The test programs' display is 1024 x 768: the desk's report display at
// (150, 150) reaches y = 790 and the minimal window sits at x = 1452. A
// window kept on screen keeps room for a frame: 20 above, 1 at the sides.
TEST(Windows, PlacedWindowsStayWhereTheyAreSentAsFarAsTheScreenAllows) {
  struct Case {
    Bounds asked;
    Bounds shown;
  };
  const Case cases[] = {
      {{100, 100, 615, 640}, {100, 100, 615, 640}},
      {{150, 150, 615, 640}, {150, 768 - 1 - 640, 615, 640}},
      {{1452, 251, 310, 240}, {1024 - 1 - 310, 251, 310, 240}},
      {{-20, -5, 300, 200}, {1, 20, 300, 200}},
  };
  for (const Case& c : cases) {
    Window w;
    w.create(c.asked, "placed", {});
    w.end();
    w.show();
    settle();
    EXPECT_EQ(w.screenBounds(), c.shown) << c.asked.x << "," << c.asked.y;
  }
  // Moved and resized while up, as the journal is when the enquiry opens it.
  Window journal;
  journal.create({100, 100, 615, 640}, "journal", {});
  journal.end();
  journal.show();
  settle();
  journal.setBounds({150, 150, 615, 600});
  settle();
  EXPECT_EQ(journal.screenBounds(), (Bounds{150, 150, 615, 600}));
  journal.setBounds({100, 100, 615, 640});
  settle();
  EXPECT_EQ(journal.screenBounds(), (Bounds{100, 100, 615, 640}));
  // And kept on screen when moved there while up.
  journal.setBounds({150, 150, 615, 640});
  settle();
  EXPECT_EQ(journal.screenBounds(), (Bounds{150, 127, 615, 640}));
}

// A form's print dialog may be made while the form is still being built:
// it is a window of its own all the same, not a part of the form.
TEST(Windows, AWindowMadeWhileAnotherIsBuiltIsAWindowOfItsOwn) {
  Window form, dialog;
  form.create({100, 100, 615, 640}, "form", {});
  dialog.create({150, 150, 295, 80}, "dialog", {.modal = true});
  dialog.end();
  Button save;
  save.create(10, 10, 75, 25, "Save");
  form.end();
  EXPECT_EQ(fl(dialog)->parent(), nullptr);
  EXPECT_EQ(fl(save)->window(), fl(form)) << "the form's building goes on";
}

// Every way of closing a window asks its close query; Escape is a way only
// where the window allows it.
TEST(Windows, EveryWayOfClosingPassesTheCloseQuery) {
  enum class Way { closeBox, escape, code };
  struct Case {
    Way way;
    bool escapeCloses;
    bool agree;
    bool asked;
    bool closed;
  };
  const Case cases[] = {
      {Way::closeBox, false, false, true, false}, {Way::closeBox, false, true, true, true},
      {Way::escape, true, false, true, false},    {Way::escape, true, true, true, true},
      {Way::escape, false, true, false, false},   {Way::code, false, false, true, false},
      {Way::code, false, true, true, true},
  };
  for (const Case& c : cases) {
    const std::string name = std::to_string(static_cast<int>(c.way)) + " escapeCloses " +
                             std::to_string(c.escapeCloses) + " agree " + std::to_string(c.agree);
    Window w;
    w.create({100, 100, 300, 200}, "main", {.escapeCloses = c.escapeCloses});
    w.end();
    int asked = 0, closedRuns = 0;
    w.onCloseQuery([&] {
      asked++;
      return c.agree;
    });
    w.onClosed([&] { closedRuns++; });
    w.show();
    settle();
    switch (c.way) {
      case Way::closeBox:
        closeWindow(fl(w));
        break;
      case Way::escape:
        pressKey(fl(w), FL_Escape);
        break;
      case Way::code:
        EXPECT_EQ(w.close(), c.closed) << name;
        break;
    }
    EXPECT_EQ(asked, c.asked ? 1 : 0) << name;
    EXPECT_EQ(w.visible(), !c.closed) << name;
    EXPECT_EQ(closedRuns, c.closed ? 1 : 0) << name;
  }
}

TEST(Windows, ACloseBoxActionDecidesAlone) {
  Window w;
  w.create({100, 100, 300, 200}, "state machine", {});
  w.end();
  int boxes = 0;
  w.onCloseQuery([] {
    ADD_FAILURE() << "the close query is not asked";
    return true;
  });
  w.onCloseBox([&] { boxes++; });
  w.show();
  settle();
  closeWindow(fl(w));
  EXPECT_EQ(boxes, 1);
  EXPECT_TRUE(w.visible());
  w.hide();  // hiding is not closing: no query
  EXPECT_FALSE(w.visible());
}

// A modal form opens another; each show returns when its window closes,
// the inner one first.
TEST(Windows, BlockingModalWindowsNest) {
  Window outer, inner;
  outer.create({100, 100, 615, 640}, "outer", {});
  Button print;
  print.create(10, 10, 75, 25, "Print");
  outer.end();
  inner.create({150, 150, 295, 80}, "inner", {});
  Button done;
  done.create(10, 10, 75, 25, "Done");
  inner.end();

  std::vector<std::string> events;
  print.onClick([&] {
    events.push_back("inner opens");
    inner.showModal();
    events.push_back("inner returned");
  });
  done.onClick([&] { inner.close(); });

  onModal([&](Fl_Window* up) {
    EXPECT_EQ(up, fl(outer));
    events.push_back("outer is up");
    click(fl(print));  // runs the inner window's loop inside this body
    events.push_back("outer closes");
    outer.close();
  });
  onModal([&](Fl_Window* up) {
    EXPECT_EQ(up, fl(inner));
    EXPECT_TRUE(outer.visible());
    events.push_back("inner is up");
    click(fl(done));
  });
  outer.showModal();
  events.push_back("outer returned");
  EXPECT_EQ(pendingModalBodies(), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"outer is up", "inner opens", "inner is up",
                                              "inner returned", "outer closes", "outer returned"}));
  // Shown modally once, a window that is not modal shows beside the others
  // again.
  inner.show();
  settle();
  EXPECT_EQ(Fl::modal(), nullptr);
  inner.hide();
}

// The chart for a group opens its print dialog from its show handler and
// closes itself; the journal for a group closes at once.
TEST(Windows, AWindowThatClosesItselfWhileBeingShownReturnsCleanly) {
  Window chart, print;
  chart.create({100, 100, 615, 640}, "chart", {.modal = true});
  chart.end();
  print.create({150, 150, 295, 80}, "print", {.modal = true});
  print.end();
  std::vector<std::string> events;
  int closedRuns = 0;
  chart.onClosed([&] { closedRuns++; });
  chart.onShow([&] {
    events.push_back("chart shows");
    print.showModal();
    events.push_back("print returned");
    chart.close();
  });
  onModal([&](Fl_Window* up) {
    EXPECT_EQ(up, fl(print));
    EXPECT_FALSE(chart.visible());
    print.close();
  });
  chart.showModal();
  EXPECT_EQ(events, (std::vector<std::string>{"chart shows", "print returned"}));
  EXPECT_EQ(closedRuns, 1);
  EXPECT_FALSE(chart.visible());
  EXPECT_EQ(Fl::modal(), nullptr);

  // Closing at once: never on screen, every way of showing returns.
  Window journal;
  journal.create({100, 100, 615, 640}, "journal", {});
  journal.end();
  int shows = 0;
  journal.onShow([&] {
    shows++;
    journal.close();
  });
  journal.showModal();
  journal.show();
  journal.showUnderMouse(10, 10);
  settle();
  EXPECT_EQ(shows, 3);
  EXPECT_FALSE(fl(journal)->shown());
}

TEST(Windows, NonBlockingModalAndNonModalWindows) {
  Window main, beside, message;
  main.create({50, 50, 585, 280}, "main", {});
  Button mainButton;
  mainButton.create(10, 10, 75, 25, "Main");
  main.end();
  beside.create({100, 100, 615, 640}, "beside", {});
  Button besideButton;
  besideButton.create(10, 10, 75, 25, "Beside");
  beside.end();
  message.create({80, 120, 300, 90}, "", {.modal = true});
  message.end();
  int mainClicks = 0, besideClicks = 0;
  mainButton.onClick([&] { mainClicks++; });
  besideButton.onClick([&] { besideClicks++; });

  main.show();
  beside.show();  // returns at once; both windows take input
  settle();
  click(fl(mainButton));
  click(fl(besideButton));
  EXPECT_EQ(mainClicks, 1);
  EXPECT_EQ(besideClicks, 1);

  message.show();  // returns at once, and takes all input while up
  settle();
  EXPECT_EQ(Fl::modal(), fl(message));
  click(fl(mainButton));
  EXPECT_EQ(mainClicks, 1);
  message.hide();
  settle();
  click(fl(mainButton));
  EXPECT_EQ(mainClicks, 2);
}

TEST(Windows, ClosingTheMainWindowEndsTheLoopAndHidesTheOthers) {
  Window main, other;
  main.create({50, 50, 585, 280}, "main", {});
  main.end();
  other.create({100, 100, 615, 640}, "other", {});
  other.end();
  main.show();
  other.show();
  settle();
  Fl::add_timeout(
      0.05, [](void* w) { static_cast<Window*>(w)->close(); }, &main);
  EXPECT_EQ(run(main), 0);
  EXPECT_FALSE(main.visible());
  EXPECT_FALSE(other.visible());
}

class Keys : public ::testing::Test {
 protected:
  void SetUp() override {
    window.create({100, 100, 400, 200}, "keys", {});
    edit.create(100, 10, 200, 24, "Edit");
    other.create(100, 40, 200, 24, "Other");
    window.end();
    window.show();
    settle();
  }
  void TearDown() override { setKeyHook(nullptr); }
  Window window;
  Input edit, other;
};

TEST_F(Keys, TheWindowSeesEveryKeyFirstAndAKeyActedOnIsConsumed) {
  struct Seen {
    Key key;
    bool released;
    Widget* focus;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  // Acts on F5 and F2 when they come up, on the keypad's plus going down.
  window.onKey([&](const KeyEvent& k) {
    seen.push_back({k.key, k.released, k.focus});
    return (k.released && (k.key == Key::F5 || k.key == Key::F2)) ||
           (!k.released && k.key == Key::padPlus);
  });
  edit.focus();
  pressKey(fl(window), FL_F + 5);
  pressKey(fl(window), 'a', 0, "a");
  pressKey(fl(window), FL_KP + '+', 0, "+");  // consumed going down: nothing typed
  pressKey(fl(window), FL_KP + '*', 0, "*");  // not consumed: typed
  other.focus();
  pressKey(fl(window), FL_F + 2);
  EXPECT_EQ(edit.value(), "a*");
  const std::vector<Seen> expected = {
      {Key::F5, false, &edit},          {Key::F5, true, &edit},
      {Key::other, false, &edit},       {Key::other, true, &edit},
      {Key::padPlus, false, &edit},     {Key::padPlus, true, &edit},
      {Key::padMultiply, false, &edit}, {Key::padMultiply, true, &edit},
      {Key::F2, false, &other},         {Key::F2, true, &other},
  };
  EXPECT_EQ(seen, expected);
}

TEST_F(Keys, KeysAreNamedAsTheProgramsUseThem) {
  struct Case {
    int flKey;
    Key key;
  };
  const Case cases[] = {{FL_F + 1, Key::F1},
                        {FL_F + 3, Key::F3},
                        {FL_F + 12, Key::F12},
                        {FL_Escape, Key::escape},
                        {FL_Enter, Key::enter},
                        {FL_KP_Enter, Key::enter},
                        {FL_KP + '*', Key::padMultiply},
                        {FL_KP + '+', Key::padPlus},
                        {FL_KP + '-', Key::padMinus},
                        {FL_KP + '/', Key::padDivide},
                        {FL_Shift_L, Key::modifier},
                        {FL_Control_R, Key::modifier},
                        {FL_Alt_L, Key::modifier},
                        {FL_Caps_Lock, Key::modifier},
                        {'-', Key::other},
                        {FL_F + 13, Key::other}};
  Key last = Key::other;
  window.onKey([&](const KeyEvent& k) {
    last = k.key;
    return true;  // nothing reaches the inputs
  });
  for (const Case& c : cases) {
    last = Key::F11;
    keyDown(fl(window), c.flKey);
    EXPECT_EQ(last, c.key) << c.flKey;
  }
  EXPECT_EQ(edit.value(), "");
}

TEST_F(Keys, TheProgramsHookComesFirstAndAModalWindowReceivesEveryKey) {
  std::vector<std::string> order;
  setKeyHook([&](const KeyEvent& k, Window* receiver) {
    if (k.released) return false;
    order.push_back(std::string("hook ") + (receiver == &window ? "window" : "dialog"));
    return k.key == Key::F3;
  });
  window.onKey([&](const KeyEvent& k) {
    if (!k.released) order.push_back("window");
    return false;
  });
  pressKey(fl(window), FL_F + 5);
  pressKey(fl(window), FL_F + 3);  // the hook consumes it: the window never sees it
  Window dialog;
  dialog.create({150, 150, 200, 100}, "", {.modal = true});
  dialog.end();
  dialog.show();
  settle();
  pressKey(fl(window), FL_F + 5);  // sent to the window, received by the dialog
  dialog.hide();
  EXPECT_EQ(order,
            (std::vector<std::string>{"hook window", "window", "hook window", "hook dialog"}));
}

}  // namespace
}  // namespace mq::ui
