// Where the keyboard focus goes and what the user's keys then do: a field
// that the keyboard or the program focuses holds its text selected, a click
// puts the insertion point where it lands, and after a message or a window
// over it the focus is back in the field that had it, with its text as it
// was. Every key is typed to the window, as the X server delivers it to
// whatever has the focus.
// GoogleTest before the toolkit, whose X headers define None.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>

#include <string>
#include <string_view>

#include "tests/ui/ui_test_util.h"
#include "tests/window/window_kit.h"
#include "ui/message_script.h"
#include "ui/ui.h"

namespace mq::ui {
namespace {

using namespace windowkit;

void typeKeys(Window& window, std::string_view text) {
  windowkit::typeKeys(fl(window), text);
}

class Focus : public ::testing::Test {
 protected:
  void SetUp() override {
    window.create({40, 40, 400, 200}, "focus", {});
    day.create(100, 10, 40, 24, "Day");
    account.create(100, 40, 80, 24, "Account");
    save.create(100, 80, 80, 25, "Save");
    window.end();
    window.show();
    settle();
    day.setValue("15");
    account.setValue("0");
  }
  void TearDown() override { window.hide(); }
  Window window;
  Input day, account;
  Button save;
};

TEST_F(Focus, AFieldFocusedByTheKeyboardOrTheProgramTakesWhatIsTypedInPlaceOfItsText) {
  // The program puts the focus into the account: the "0" goes.
  ASSERT_TRUE(account.focus());
  typeKeys(window, "53200");
  EXPECT_EQ(account.value(), "53200");
  // Tab and Shift+Tab likewise.
  pressKey(fl(window), FL_Tab, FL_SHIFT);
  ASSERT_TRUE(day.hasFocus());
  typeKeys(window, "28");
  EXPECT_EQ(day.value(), "28");
  // Focused again by the program, after the user has typed in it.
  ASSERT_TRUE(account.focus());
  typeKeys(window, "1");
  EXPECT_EQ(account.value(), "1");
  screenshot("focus_program");
}

TEST_F(Focus, AClickPutsTheInsertionPointWhereItLands) {
  account.setValue("532");
  auto* in = static_cast<Fl_Input*>(fl(account));
  clickAt(fl(window), in->x() + in->w() - 4, in->y() + in->h() / 2);
  ASSERT_TRUE(account.hasFocus());
  typeKeys(window, "00");
  EXPECT_EQ(account.value(), "53200");
}

TEST_F(Focus, AWindowGettingTheFocusBackGivesItToItsFieldAsItWas) {
  ASSERT_TRUE(account.focus());
  typeKeys(window, "12");
  // The window system takes the focus away and gives it back.
  Fl::handle(FL_UNFOCUS, fl(window));
  EXPECT_FALSE(account.hasFocus());
  Fl::handle(FL_FOCUS, fl(window));
  ASSERT_TRUE(account.hasFocus());
  typeKeys(window, "3");
  EXPECT_EQ(account.value(), "123");
  // Shown afresh, the window starts anew: its field is selected.
  window.hide();
  window.show();
  settle();
  ASSERT_TRUE(account.focus());
  typeKeys(window, "4");
  EXPECT_EQ(account.value(), "4");
}

// The user types, presses the button, and the message it brings up is
// answered: the keys go on in the field, not on the button.
TEST_F(Focus, AfterAMessageTheFieldThatHadTheFocusHasItAgainNotTheButtonPressed) {
  std::string asked;
  save.onClick([&] { askAndWait(Message{.text = "Please enter a description"}); });
  for (bool scripted : {true, false}) {
    SCOPED_TRACE(scripted ? "scripted" : "the dialog");
    account.setValue("0");
    ASSERT_TRUE(account.focus());
    typeKeys(window, "12");
    if (scripted) {
      MessageScript script;
      click(fl(save));
      EXPECT_EQ(script.texts().size(), 1u);
    } else {
      answerDialog("OK", &asked);
      click(fl(save));
    }
    if (!scripted) {
      EXPECT_EQ(asked, "Please enter a description");
    }
    ASSERT_TRUE(account.hasFocus());
    typeKeys(window, "3");
    EXPECT_EQ(account.value(), "123");
  }
}

TEST_F(Focus, AWindowClosedOverAnotherGivesTheFieldBeneathTheFocusBack) {
  Window print;
  print.create({80, 80, 200, 80}, "print", {.modal = true});
  Input start;
  start.create(60, 10, 60, 24, "Start");
  Button close;
  close.create(60, 45, 60, 25, "Exit");
  print.end();
  close.onClick([&] { print.hide(); });

  ASSERT_TRUE(account.focus());
  typeKeys(window, "12");
  // Shown without blocking, then hidden.
  print.show();
  settle();
  ASSERT_TRUE(start.focus());
  typeKeys(print, "7");
  print.hide();
  settle();
  ASSERT_TRUE(account.hasFocus());
  typeKeys(window, "3");
  EXPECT_EQ(account.value(), "123");
  // Shown blocking, and closed by its own button.
  onModal([&](Fl_Window*) {
    ASSERT_TRUE(start.focus());
    click(fl(close));
  });
  print.showModal();
  ASSERT_TRUE(account.hasFocus());
  typeKeys(window, "4");
  EXPECT_EQ(account.value(), "1234");
  EXPECT_EQ(start.value(), "7");
}

}  // namespace
}  // namespace mq::ui
