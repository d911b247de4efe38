// The panel's own message window as the user meets it, and the program's
// questions in each message mode with nothing scripted: the message window
// and the layer's dialog themselves come up and are answered by clicks and
// keys.
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "panel/messages.h"
#include "panel/msgwin/message_window.h"
#include "panel/panel.h"
#include "panel/panes.h"
#include "panel/systems_menu.h"
#include "tests/panel/panel_fixture.h"
#include "tests/window/window_kit.h"

namespace paneltest {
namespace {

using namespace windowkit;
using mq::panel::message_window;
using mq::panel::MessageMode;
using mq::panel::panel;
using mq::panel::Started;
using mq::ui::Answer;

mq::ui::Form& form() {
  return message_window().form();
}

Fl_Window* messageWindowShown() {
  return isShown(form()) ? windowOf(form()) : nullptr;
}

// The message box: at 10, 10, as wide as the window leaves, as high as its
// text needs (40 at least).
Fl_Widget* messageBox() {
  return named(form(), "message");
}

std::string messageText() {
  return labelOf(messageBox());
}

// A click on the message window's button that reads `label`: the button
// named as it reads, in lower case.
void press(std::string_view label) {
  std::string name(label);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  clickOn(form(), name);
}

// The message window on its own, built once for the whole program.
class MessageWindowAlone : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!message_window().built()) message_window().build();
  }
  void TearDown() override {
    message_window().window().hide();
    settle();
  }
};

TEST_F(MessageWindowAlone, IsASmallModalWindowWithThreeButtons) {
  message_window().present({.text = "Invalid Date \n Press any key to exit"}, {});
  settle();
  Fl_Window* w = messageWindowShown();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->modal());
  EXPECT_EQ(labelOf(w), "");
  const Placed widgets[] = {
      {"message", "Invalid Date \n Press any key to exit", 10, 10, 280, 40},
      {"yes", "Yes", 65, 60, 50, 20},
      {"no", "No", 125, 60, 50, 20},
      {"cancel", "Cancel", 185, 60, 50, 20},
  };
  expectPlaced(form(), {80, 120, 300, 90}, widgets);
  EXPECT_EQ(messageBox()->box(), FL_NO_BOX);
  EXPECT_EQ(messageBox()->labelcolor(), FL_BLUE);
  for (const char* button : {"yes", "no", "cancel"}) {
    EXPECT_EQ(named(form(), button)->box(), FL_THIN_UP_BOX) << button;
  }
  screenshot("message-window");
}

// Each way of closing it: the buttons answer a question as they read, and
// close a message without a question, which only has OK to give; so does
// any key but Shift and the like ("Press any key to exit"), which leaves a
// question up.
TEST_F(MessageWindowAlone, EachButtonClosesItAndAnswers) {
  enum class How { yes, no, cancel, closeBox, escape, returnKey, letter, shift };
  struct Case {
    mq::ui::Buttons buttons;
    How how;
    std::optional<Answer> answer;  // none: still up, no answer yet
  };
  const Case cases[] = {
      {mq::ui::Buttons::yesNoCancel, How::yes, Answer::yes},
      {mq::ui::Buttons::yesNoCancel, How::no, Answer::no},
      {mq::ui::Buttons::yesNoCancel, How::cancel, Answer::cancel},
      {mq::ui::Buttons::yesNoCancel, How::closeBox, Answer::cancel},
      {mq::ui::Buttons::yesNoCancel, How::returnKey, std::nullopt},
      {mq::ui::Buttons::yesNoCancel, How::escape, std::nullopt},
      {mq::ui::Buttons::yesNoCancel, How::letter, std::nullopt},
      {mq::ui::Buttons::ok, How::yes, Answer::ok},
      {mq::ui::Buttons::ok, How::no, Answer::ok},
      {mq::ui::Buttons::ok, How::cancel, Answer::ok},
      {mq::ui::Buttons::ok, How::closeBox, Answer::ok},
      {mq::ui::Buttons::ok, How::returnKey, Answer::ok},
      {mq::ui::Buttons::ok, How::escape, Answer::ok},
      {mq::ui::Buttons::ok, How::letter, Answer::ok},
      {mq::ui::Buttons::ok, How::shift, std::nullopt},
      // A question with Yes and No alone: Cancel and the close box say No,
      // and it waits for a button as every question does.
      {mq::ui::Buttons::yesNo, How::yes, Answer::yes},
      {mq::ui::Buttons::yesNo, How::no, Answer::no},
      {mq::ui::Buttons::yesNo, How::cancel, Answer::no},
      {mq::ui::Buttons::yesNo, How::closeBox, Answer::no},
      {mq::ui::Buttons::yesNo, How::returnKey, std::nullopt},
      {mq::ui::Buttons::yesNo, How::letter, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.how));
    std::vector<Answer> answers;
    message_window().present({.text = "Commit changes to database ?", .buttons = c.buttons},
                             [&](Answer a) { answers.push_back(a); });
    settle();
    Fl_Window* w = messageWindowShown();
    ASSERT_NE(w, nullptr);
    switch (c.how) {
      case How::yes:
        clickOn(form(), "yes");
        break;
      case How::no:
        clickOn(form(), "no");
        break;
      case How::cancel:
        clickOn(form(), "cancel");
        break;
      case How::closeBox:
        closeWindow(w);
        break;
      case How::escape:
        pressKey(w, FL_Escape);
        break;
      case How::returnKey:
        pressKey(w, FL_Enter);
        break;
      case How::letter:
        pressKey(w, 'q', 0, "q");
        break;
      case How::shift:
        pressKey(w, FL_Shift_L);
        break;
    }
    if (c.answer) {
      EXPECT_EQ(messageWindowShown(), nullptr);
      ASSERT_EQ(answers.size(), 1u);
      EXPECT_EQ(answers[0], *c.answer);
    } else {
      EXPECT_NE(messageWindowShown(), nullptr);
      EXPECT_TRUE(answers.empty());
      clickOn(form(), "cancel");
    }
  }
}

// A text longer than the box is broken into lines, and the window grows
// down to show them all, its buttons under them; the next short message
// has the window back at its own size.
TEST_F(MessageWindowAlone, GrowsForATextLongerThanItsBox) {
  const std::string longText =
      "Missing/Full file system \n contact supplier\n./B01_2025.CSV line 7 is not an account "
      "line: the year was not loaded and no file was changed";
  message_window().present({.text = longText}, {});
  settle();
  Fl_Window* w = messageWindowShown();
  ASSERT_NE(w, nullptr);
  Fl_Widget* box = messageBox();
  EXPECT_GT(box->h(), 40);
  EXPECT_EQ(w->w(), 300);
  EXPECT_EQ(w->h(), 90 + box->h() - 40);
  EXPECT_EQ(named(form(), "yes")->y(), 60 + box->h() - 40);
  EXPECT_EQ(labelOf(box), longText);
  screenshot("message-window-long");
  message_window().present({.text = "Invalid Date \n Press any key to exit"}, {});
  settle();
  EXPECT_EQ(w->h(), 90);
  EXPECT_EQ(messageBox()->h(), 40);
  EXPECT_EQ(named(form(), "yes")->y(), 60);
}

TEST_F(MessageWindowAlone, ASecondMessageReplacesTheFirst) {
  std::vector<std::string> answered;
  message_window().present(
      {.text = "first", .buttons = mq::ui::Buttons::yesNoCancel},
      [&](Answer a) { answered.push_back("first " + std::string(mq::ui::answerName(a))); });
  message_window().present({.text = "second"}, [&](Answer a) {
    answered.push_back("second " + std::string(mq::ui::answerName(a)));
  });
  settle();
  Fl_Window* w = messageWindowShown();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(messageText(), "second");
  EXPECT_EQ(message_window().text(), "second");
  // The one replaced is answered as its close box would answer it.
  EXPECT_EQ(answered, std::vector<std::string>{"first Cancel"});
  clickOn(form(), "yes");
  EXPECT_EQ(answered, (std::vector<std::string>{"first Cancel", "second OK"}));
}

// The whole program with nothing scripted: its questions in the message
// window or in the layer's dialog, answered by the user.
class Unscripted : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // The user answers, not a script.
    script_.reset();
  }

  // Clicks Exit on the Systems Menu; in the question that comes up presses
  // `key` (when given), then, if the question is still up, clicks
  // `button`. Answers what the question said and whether it was still up
  // after the key.
  struct Left {
    std::string said;
    bool upAfterKey = true;
  };
  Left leave(int key, std::string_view button) {
    EXPECT_NE(systemsMenu(), nullptr);
    Left left;
    auto answer = [&](Fl_Window* question, std::string_view shot) {
      left.said = messageWindowMode() ? messageText() : windowText(question);
      // Its title names the program whose question it is.
      EXPECT_EQ(xTitles(question), (XTitles{"ledgerpanel", "ledgerpanel"}));
      screenshot(shot);
      if (key) pressKey(question, key);
      left.upAfterKey = question->shown();
      if (!left.upAfterKey) return;
      // The layer's dialog names its buttons by their labels alone.
      if (messageWindowMode()) {
        press(button);
      } else {
        click(widgetLabelled(question, button));
      }
    };
    if (messageWindowMode()) {
      clickOn(mq::panel::systems_menu(), "exit");
      Fl_Window* w = messageWindowShown();
      EXPECT_NE(w, nullptr);
      if (w) answer(w, "commit-question-msgwin");
    } else {
      onModal([&](Fl_Window* dialog) { answer(dialog, "commit-question-dialogs"); });
      clickOn(mq::panel::systems_menu(), "exit");
      EXPECT_EQ(pendingModalBodies(), 0);
    }
    settle();
    return left;
  }
};

// Return never discards: in the dialog it answers Cancel, in the message
// window it does nothing. Escape does nothing in either.
TEST_P(Unscripted, TheCommitQuestionIsAnsweredByTheUser) {
  struct Case {
    const char* name;
    int key;
    const char* button;
    bool ends;
    bool writes;
  };
  const Case cases[] = {
      {"Cancel", 0, "Cancel", false, false},
      {"Escape", FL_Escape, "Cancel", false, false},
      {"Return", FL_Enter, "Cancel", false, false},
      {"No", 0, "No", true, false},
      {"Yes", 0, "Yes", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(start(), Started::systemsMenu);
    renameCompany(5, "Gamma Farms Renamed");
    const std::string before = yearFiles();
    const Left left = leave(c.key, c.button);
    EXPECT_NE(left.said.find("Commit changes to database ?"), std::string::npos) << left.said;
    if (c.key == FL_Escape) {
      EXPECT_TRUE(left.upAfterKey);
    }
    if (c.key == FL_Enter) {
      EXPECT_EQ(left.upAfterKey, messageWindowMode());
    }
    EXPECT_EQ(messageWindowShown(), nullptr);
    EXPECT_EQ(systemsMenu() == nullptr, c.ends);
    EXPECT_EQ(yearFiles() != before, c.writes);
  }
}

// A year that does not load: its message alone comes up; closed by any
// button, it leaves nothing behind and the year's files as they were.
TEST_P(Unscripted, AFailedLoadShowsItsMessageAlone) {
  coretest::writeFile("A01_2025.CSV", "01,01\n");
  const std::string before = yearFiles();
  for (const char* button : {"Yes", "No", "Cancel"}) {
    SCOPED_TRACE(button);
    std::string said;
    if (messageWindowMode()) {
      ASSERT_EQ(start(), Started::loadFailed);
      Fl_Window* w = messageWindowShown();
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(shownWindows().size(), 1u);
      said = messageText();
      screenshot("failed-load-msgwin");
      press(button);
    } else {
      onModal([&](Fl_Window* dialog) {
        said = windowText(dialog);
        EXPECT_EQ(shownWindows().size(), 1u);
        screenshot("failed-load-dialogs");
        click(widgetLabelled(dialog, "OK"));
      });
      ASSERT_EQ(start(), Started::loadFailed);
      EXPECT_EQ(pendingModalBodies(), 0);
    }
    settle();
    EXPECT_NE(said.find(shown("Missing/Full file system")), std::string::npos) << said;
    EXPECT_NE(said.find("A01_2025.CSV"), std::string::npos) << said;
    EXPECT_TRUE(shownWindows().empty());
    EXPECT_EQ(panel().window_state, mq::panel::kNoWindow);
    EXPECT_EQ(yearFiles(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(BothMessageModes, Unscripted,
                         ::testing::Values(MessageMode::toolkit, MessageMode::window), modeName);

}  // namespace
}  // namespace paneltest
