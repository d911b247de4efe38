// The layer's positioned dialog. FLTK 1.3.8's own message dialogs open
// where the toolkit likes and pick their default as they like; this one
// opens at the message's position (kept on screen), wraps a long text
// between words, answers Return with the message's default answer whatever
// button has the focus, and answers its close box (and Escape) the same
// way. Space presses the button that has the focus, as a deliberate choice.
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ui/message.h"
#include "ui/native.h"

namespace mq::ui {

namespace {

constexpr int kMargin = 15;
constexpr int kButtonW = 75;
constexpr int kButtonH = 25;
constexpr int kGap = 10;
constexpr int kMinTextW = 200;
// A longer text is wrapped between words into lines of this width at most,
// so that every word of it stands on the screen.
constexpr int kMaxTextW = 560;

struct Pending {
  std::optional<Answer> answer;
  Answer fallback = Answer::ok;
};

// What one button answers.
struct Choice {
  Pending* pending = nullptr;
  Answer answer = Answer::ok;
};

void answered(Fl_Widget* button, void* data) {
  auto* choice = static_cast<Choice*>(data);
  choice->pending->answer = choice->answer;
  button->window()->hide();
}

void closed(Fl_Widget* window, void* data) {
  auto* pending = static_cast<Pending*>(data);
  pending->answer = pending->fallback;
  window->hide();
}

class PositionedDialog : public Presenter {
 public:
  void present(const Message& m, Reply reply) override {
    const Answer a = run(m);
    if (reply) reply(a);
  }

 private:
  static Answer run(const Message& m) {
    Pending pending;
    pending.fallback = defaultAnswer(m.buttons);
    const std::vector<Answer> answers = answersOf(m.buttons);

    // The text is measured before any window may have opened the display
    // (a fatal error at start-up).
    fl_open_display();
    native::takeOwnWindowEnds();
    fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
    int textW = kMaxTextW, textH = 0;
    fl_measure(m.text.c_str(), textW, textH, 0);
    const int buttonsW = static_cast<int>(answers.size()) * (kButtonW + kGap) - kGap;
    const int w = std::max({textW, buttonsW, kMinTextW}) + 2 * kMargin;
    const int h = kMargin + std::max(textH, FL_NORMAL_SIZE) + kMargin + kButtonH + kMargin;

    Fl_Group* building = Fl_Group::current();
    Fl_Group::current(nullptr);
    auto* win = new Fl_Double_Window(w, h);
    win->copy_label(m.caption.c_str());
    auto* text = new Fl_Box(kMargin, kMargin, w - 2 * kMargin, h - 3 * kMargin - kButtonH);
    native::setPlainLabel(text, m.text);
    text->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    int x = (w - buttonsW) / 2;
    Fl_Button* preferred = nullptr;
    std::vector<Choice> choices;
    choices.reserve(answers.size());
    for (Answer a : answers) {
      const std::string name(answerName(a));
      const int y = h - kMargin - kButtonH;
      Fl_Button* b = a == pending.fallback ? new Fl_Return_Button(x, y, kButtonW, kButtonH)
                                           : new Fl_Button(x, y, kButtonW, kButtonH);
      b->copy_label(name.c_str());
      choices.push_back(Choice{&pending, a});
      b->callback(answered, &choices.back());
      if (a == pending.fallback) preferred = b;
      x += kButtonW + kGap;
    }
    win->end();
    Fl_Group::current(building);
    win->callback(closed, &pending);
    win->set_modal();

    if (m.underMouse) {
      win->hotspot(m.x, m.y);
    } else {
      const Bounds on = native::keptOnScreen(Bounds{m.x, m.y, w, h});
      win->position(on.x, on.y);
    }
    win->show();
    if (preferred) preferred->take_focus();
    while (win->shown() && !pending.answer) Fl::wait();
    win->hide();
    delete win;
    // Gone from the screen before the caller acts on the answer: a commit
    // or an end of year that runs on would otherwise leave the dialog shown
    // until the program next waits for events.
    XSync(fl_display, False);
    return pending.answer.value_or(pending.fallback);
  }
};

}  // namespace

Presenter& positionedDialog() {
  static PositionedDialog dialog;
  return dialog;
}

}  // namespace mq::ui
