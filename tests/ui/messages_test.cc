// The message seam: the layer's positioned dialog, a message window that
// answers later, the test script, the echo on standard error, and fatal
// errors of the runtime shown through it.
// GoogleTest before the toolkit, whose X headers define None.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/common/common.h"
#include "tests/window/window_kit.h"
#include "ui/message_script.h"
#include "ui/ui.h"

namespace mq::ui {
namespace {

using namespace windowkit;

Message question(std::string text, int x = 150, int y = 150) {
  return Message{.text = std::move(text), .x = x, .y = y, .buttons = Buttons::yesNoCancel};
}

// The layer's own dialog, answered the ways a user answers it.
TEST(Dialog, AnswersAsTheUserChoosesAndReturnNeverDiscards) {
  enum class How { returnKey, escape, closeBox, click, space };
  struct Case {
    Buttons buttons;
    How how;
    const char* button;  // clicked, or focused before Space
    Answer answer;
  };
  const Case cases[] = {
      {Buttons::yesNoCancel, How::returnKey, "Yes", Answer::cancel},
      {Buttons::yesNoCancel, How::escape, nullptr, Answer::cancel},
      {Buttons::yesNoCancel, How::closeBox, nullptr, Answer::cancel},
      {Buttons::yesNoCancel, How::click, "Yes", Answer::yes},
      {Buttons::yesNoCancel, How::click, "No", Answer::no},
      {Buttons::yesNoCancel, How::space, "No", Answer::no},
      {Buttons::ok, How::returnKey, nullptr, Answer::ok},
      {Buttons::ok, How::closeBox, nullptr, Answer::ok},
      {Buttons::cancel, How::returnKey, nullptr, Answer::cancel},
      {Buttons::yesNo, How::returnKey, "Yes", Answer::no},
      {Buttons::yesNo, How::escape, nullptr, Answer::no},
      {Buttons::yesNo, How::closeBox, nullptr, Answer::no},
      {Buttons::yesNo, How::click, "Yes", Answer::yes},
      {Buttons::yesNo, How::space, "Yes", Answer::yes},
  };
  for (const Case& c : cases) {
    const std::string name =
        std::string(answerName(c.answer)) + " by " + std::to_string(static_cast<int>(c.how));
    std::vector<std::string> labels;
    Bounds where;
    onModal([&](Fl_Window* d) {
      where = Bounds{d->x(), d->y(), d->w(), d->h()};
      findWidget(d, [&](Fl_Widget* w) {
        if (dynamic_cast<Fl_Button*>(w)) labels.push_back(labelOf(w));
        return false;
      });
      Fl_Widget* named = c.button ? widgetLabelled(d, c.button) : nullptr;
      switch (c.how) {
        case How::returnKey:
          // Whatever button has the focus.
          if (named) Fl::focus(named);
          pressKey(d, FL_Enter);
          break;
        case How::escape:
          pressKey(d, FL_Escape);
          break;
        case How::closeBox:
          closeWindow(d);
          break;
        case How::click:
          click(named);
          break;
        case How::space:
          Fl::focus(named);
          pressKey(d, ' ', 0, " ");
          break;
      }
    });
    Message m{.text = "Are you sure", .x = 150, .y = 150, .buttons = c.buttons};
    std::vector<Answer> replies;
    ask(m, [&](Answer a) { replies.push_back(a); });
    // The dialog blocks: the answer is in before ask returns.
    EXPECT_EQ(replies, (std::vector<Answer>{c.answer})) << name;
    EXPECT_EQ(where.x, 150) << name;
    EXPECT_EQ(where.y, 150) << name;
    std::vector<std::string> offered;
    for (Answer a : answersOf(c.buttons)) offered.emplace_back(answerName(a));
    EXPECT_EQ(labels, offered) << name;
  }
  EXPECT_EQ(Fl::first_window(), nullptr);
}

TEST(Dialog, ShowsItsTextAsTypedAndStaysOnTheScreen) {
  std::string shown;
  Bounds where;
  onModal([&](Fl_Window* d) {
    shown = windowText(d);
    where = Bounds{d->x(), d->y(), d->w(), d->h()};
    screenshot("dialog");
    click(widgetLabelled(d, "OK"));
  });
  const std::string text =
      "Company belong longs to consolidated group \n cannot be deleted @ 5% & co";
  ask(Message{.text = text, .caption = "Confirmation", .x = 1000, .y = 740});
  EXPECT_EQ(shown, text);
  EXPECT_LE(where.x + where.w, 1024);
  EXPECT_LE(where.y + where.h, 768);
  EXPECT_GT(where.x, 0);
}

// A text too long for one line of the screen wraps between its words: the
// dialog keeps to a width that every screen takes and grows in height, and
// every word of the text is in it.
TEST(Dialog, WrapsALongTextBetweenWordsSoThatEveryWordStandsOnTheScreen) {
  std::string longText;
  for (int i = 0; i < 10; ++i) longText += "every word of this message stands on the screen, ";
  longText += "to the last.";
  std::map<std::string, Bounds> where;
  for (const std::string& text : {std::string("Are you sure"), longText}) {
    onModal([&](Fl_Window* d) {
      EXPECT_EQ(windowText(d), text);
      where[text] = Bounds{d->x(), d->y(), d->w(), d->h()};
      if (text == longText) screenshot("dialog-wrapped");
      click(widgetLabelled(d, "OK"));
    });
    ask(Message{.text = text, .caption = "Confirmation", .x = 100, .y = 100});
  }
  const Bounds one = where["Are you sure"];
  const Bounds wrapped = where[longText];
  EXPECT_EQ(wrapped.x, 100);
  EXPECT_EQ(wrapped.y, 100);
  EXPECT_LE(wrapped.w, 590);
  EXPECT_GT(wrapped.w, one.w);
  // Some 3,000 pixels of text: five lines and more.
  EXPECT_GE(wrapped.h - one.h, 4 * FL_NORMAL_SIZE);
}

// A program's own message window: it shows, returns at once, and answers
// when the user presses one of its buttons.
class MessageWindow : public Presenter {
 public:
  MessageWindow() {
    window.create({80, 120, 300, 90}, "", {.modal = true});
    text.create(10, 10, 280, 40);
    yes.create(65, 60, 50, 20, "Yes");
    no.create(125, 60, 50, 20, "No");
    cancel.create(185, 60, 50, 20, "Cancel");
    window.end();
    yes.onClick([this] { answer(Answer::yes); });
    no.onClick([this] { answer(Answer::no); });
    cancel.onClick([this] { answer(Answer::cancel); });
  }
  void present(const Message& m, Reply r) override {
    text.setLabel(m.text);
    reply = std::move(r);
    window.show();
  }
  void answer(Answer a) {
    window.hide();
    if (reply) std::exchange(reply, {})(a);
  }
  Window window;
  Box text;
  Button yes, no, cancel;
  Reply reply;
};

TEST(Seam, OneCallerServesABlockingDialogAndAWindowThatAnswersLater) {
  // The caller: asks, and does what follows the answer in its reply.
  std::vector<std::string> log;
  auto commitQuestion = [&] {
    ask(question("Commit changes to database ?", 80, 120),
        [&](Answer a) { log.push_back(a == Answer::yes ? "commit" : "no commit"); });
    log.push_back("handler ends");
  };

  answerDialog("Yes");
  commitQuestion();
  EXPECT_EQ(log, (std::vector<std::string>{"commit", "handler ends"}));

  MessageWindow window;
  setPresenter(&window);
  log.clear();
  commitQuestion();
  EXPECT_EQ(log, (std::vector<std::string>{"handler ends"}));
  settle();
  click(static_cast<Fl_Widget*>(window.yes.native()));
  EXPECT_EQ(log, (std::vector<std::string>{"handler ends", "commit"}));

  // A caller that cannot go on without the answer waits for it.
  onModal([&](Fl_Window*) { click(static_cast<Fl_Widget*>(window.no.native())); });
  EXPECT_EQ(askAndWait(question("Split for GST")), Answer::no);
  // The one message that must take the layer's dialog whatever the program
  // shows its messages in.
  answerDialog("OK");
  Answer got = Answer::cancel;
  ask(
      Message{.text = "Unknown Comapny No - Press any key to continue"}, [&](Answer a) { got = a; },
      positionedDialog());
  EXPECT_EQ(got, Answer::ok);
  setPresenter(nullptr);
}

TEST(Seam, AScriptTakesEveryMessageAndKeepsWhatWasAsked) {
  MessageWindow window;
  setPresenter(&window);  // the script stands in front of it
  MessageScript script;
  script.answer({Answer::yes, Answer::no});
  std::vector<Answer> replies;
  auto keep = [&](Answer a) { replies.push_back(a); };
  ask(Message{.text = "Invalid Date", .x = 150, .y = 150}, keep);  // OK only: Yes waits
  ask(question("Are you sure"), keep);
  ask(question("Split for GST", 200, 200), keep);
  ask(question("Save Changes", 100, 100), keep);  // nothing queued: Return's answer
  EXPECT_FALSE(window.window.visible());
  EXPECT_EQ(replies, (std::vector<Answer>{Answer::ok, Answer::yes, Answer::no, Answer::cancel}));
  ASSERT_EQ(script.asked().size(), 4u);
  EXPECT_EQ(script.texts(), (std::vector<std::string>{"Invalid Date", "Are you sure",
                                                      "Split for GST", "Save Changes"}));
  const auto& split = script.asked()[2];
  EXPECT_EQ(split.message.x, 200);
  EXPECT_EQ(split.message.y, 200);
  EXPECT_EQ(split.message.buttons, Buttons::yesNoCancel);
  EXPECT_TRUE(split.scripted);
  EXPECT_FALSE(script.asked()[0].scripted);
  EXPECT_FALSE(script.asked()[3].scripted);
  EXPECT_EQ(script.queued(), 0u);

  // Held answers: the handler that asked ends first, as with a message
  // window.
  script.holdAnswers(true);
  script.answer(Answer::yes);
  std::vector<std::string> log;
  ask(question("Commit changes to database ?"),
      [&](Answer a) { log.push_back(std::string("answer ") + std::string(answerName(a))); });
  log.push_back("handler ends");
  EXPECT_EQ(script.deliver(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"handler ends", "answer Yes"}));
  setPresenter(nullptr);
}

TEST(Seam, EveryMessageAndAnswerCanBeEchoedOnStandardError) {
  MessageScript script;
  script.answer(Answer::no);
  echoMessages(true);
  ::testing::internal::CaptureStderr();
  ask(Message{.text = "Say \"yes\"\nor \\no",
              .caption = "Confirmation",
              .x = 100,
              .y = 100,
              .buttons = Buttons::yesNoCancel});
  ask(Message{.text = "This menu option is not defined \n at present",
              .x = 10,
              .y = 10,
              .underMouse = true,
              .buttons = Buttons::cancel});
  const std::string echoed = ::testing::internal::GetCapturedStderr();
  echoMessages(false);
  EXPECT_EQ(echoed,
            "message at 100,100 [Yes No Cancel] caption \"Confirmation\" "
            "\"Say \\\"yes\\\"\\nor \\\\no\"\n"
            "answer No\n"
            "message under mouse 10,10 [Cancel] \"This menu option is not defined \\n at "
            "present\"\n"
            "answer Cancel\n");
}

// A fatal error of the runtime is shown in the dialog before the process
// ends with the runtime's status; the console gets its lines as ever.
TEST(SeamDeathTest, AFatalErrorIsShownBeforeTheProcessEnds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        echoMessages(true);
        showFatalErrors(150, 150);
        answerDialog("OK");
        _SYSERROR(msg::err02);
      },
      ::testing::ExitedWithCode(1),
      "message at 150,150 \\[OK\\] \"000:Marrowquill error\\\\nNUMBERS\\[error\\]:- result has "
      "exceeded its range\"\nanswer OK\n");
}

}  // namespace
}  // namespace mq::ui
