// The input method and the end of windows: closing the program's own
// windows (a dialog answered, a window hidden, a modal form closed) opens
// no input method, where each of them used to make the toolkit open and
// close a throwaway one (which parses the whole Compose table); the end of
// another program's window still gets the toolkit's check, and a window of
// the program's destroyed by another program still closes as its close box
// closes it.
//
// Every input method this program opens is counted: XOpenIM is defined
// here, in the program itself, and hands on to the X library's.
// GoogleTest before the toolkit, whose X headers define None.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xresource.h>
#include <dlfcn.h>

#include "tests/ui/ui_test_util.h"
#include "tests/window/window_kit.h"
#include "ui/ui.h"

namespace {

int inputMethodsOpened = 0;

}  // namespace

extern "C" XIM XOpenIM(Display* display, XrmDatabase db, char* name, char* className) {
  ++inputMethodsOpened;
  using Open = XIM (*)(Display*, XrmDatabase, char*, char*);
  static const Open open = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "XOpenIM"));
  return open(display, db, name, className);
}

namespace mq::ui {
namespace {

using namespace windowkit;

// Everything the program has asked of the X server is done, and every event
// it made (the DestroyNotify of a window destroyed) has been handled.
void settleWithServer() {
  settle();
  XSync(fl_display, False);
  settle();
}

const Place kForm[] = {
    {"name", Kind::input, "", 10, 10, 200, 24, {}, {.maxBytes = 30}},
    {"okay", Kind::button, "Okay", 220, 10, 75, 25},
};

TEST(InputMethod, ClosingTheProgramsOwnWindowsOpensNone) {
  Form main;
  main.create({100, 100, 310, 50}, "main", {}, kForm);
  main.window().show();
  settleWithServer();
  // The toolkit has opened the program's own input method by now.
  ASSERT_GE(inputMethodsOpened, 1);
  const int opened = inputMethodsOpened;

  // A question answered in the layer's dialog.
  answerDialog("Yes");
  const Message question{
      .text = "Are you sure", .x = 150, .y = 150, .buttons = Buttons::yesNoCancel};
  EXPECT_EQ(askAndWait(question), Answer::yes);
  settleWithServer();
  EXPECT_EQ(inputMethodsOpened, opened) << "after a dialog";

  // A modal form shown and closed by its button, as a print window is.
  Form print;
  print.create({150, 150, 310, 50}, "print", {.modal = true}, kForm);
  print.button("okay").onClick([&] { print.window().hide(); });
  onModal([&](Fl_Window* up) { click(widgetLabelled(up, "Okay")); });
  print.window().showModal();
  settleWithServer();
  EXPECT_EQ(inputMethodsOpened, opened) << "after a modal form";

  // A window closed, shown again and hidden.
  main.window().close();
  settleWithServer();
  main.window().show();
  settleWithServer();
  main.window().hide();
  settleWithServer();
  EXPECT_EQ(inputMethodsOpened, opened) << "after a window closed and hidden";
}

// Another program's window, made on a connection of its own, whose end this
// program asked to hear of, as it hears of an input-method server's.
TEST(InputMethod, TheEndOfAnotherProgramsWindowIsStillChecked) {
  Form main;
  main.create({100, 100, 310, 50}, "main", {}, kForm);
  main.window().show();
  settleWithServer();

  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  const ::Window theirs =
      XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 10, 10, 0, 0, 0);
  XMapWindow(other, theirs);
  XSync(other, False);
  XSelectInput(fl_display, theirs, StructureNotifyMask);
  XSync(fl_display, False);
  const int opened = inputMethodsOpened;
  XDestroyWindow(other, theirs);
  XSync(other, False);
  settleWithServer();
  XCloseDisplay(other);
  EXPECT_EQ(inputMethodsOpened, opened + 1);
  main.window().hide();
  settleWithServer();
}

TEST(InputMethod, AWindowDestroyedByAnotherProgramClosesAsItsCloseBoxCloses) {
  Form main;
  main.create({100, 100, 310, 50}, "main", {}, kForm);
  bool closed = false;
  main.window().onClosed([&] { closed = true; });
  main.window().show();
  settleWithServer();

  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  XDestroyWindow(other, fl_xid(fl(main.window())));
  XSync(other, False);
  XCloseDisplay(other);
  settleWithServer();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(fl(main.window())->shown());
}

}  // namespace
}  // namespace mq::ui
