// The panel's own message window: a small modal window with the message
// and the buttons "Yes", "No" and "Cancel", shown in place of the layer's
// dialogs when the program is started with its message-window option.
//
// Showing it does not wait: show_message() returns at once, the handler
// that asked ends, and the answer arrives later, when a button (or the
// close box) hides the window, as the reply of the one message seam. So
// the callers are the same in both message modes; the window only renders
// a question and hands back which button was pressed.
//
// It is built once, before the year is loaded (a failed load is reported
// through it), and kept for the life of the process.
#ifndef PANEL_MSGWIN_MESSAGE_WINDOW_H_
#define PANEL_MSGWIN_MESSAGE_WINDOW_H_

#include <string>
#include <string_view>

#include "ui/message.h"
#include "ui/ui.h"

namespace mq::panel {

// Where the message window stands on the screen.
inline constexpr int kMessageWindowX = 80;
inline constexpr int kMessageWindowY = 120;

// The words of a message in the message window: most read as in the
// dialogs, a few longer ("Invalid Date \n Press any key to exit").
std::string message_window_text(std::string_view text);

class MessageWindow final : public ui::Presenter {
 public:
  // build_message_window: the window at 80, 120, 300 x 90, modal; its
  // title is each message's caption, the program's name.
  void build();
  bool built() { return form_.window().built(); }

  // show_message: the message text is copied into the window's own text,
  // which the message box shows, and the window comes up. A message shown
  // while another is up replaces it; the one replaced is answered as its
  // close box would answer it.
  void present(const ui::Message& message, ui::Reply reply) override;

  // The buttons and the close box: each hides the window, then answers.
  // For a message without a question every one of them closes it (OK);
  // for a question they answer Yes, No and Cancel (the close box Cancel).
  void message_yes_cb();
  void message_no_cb();
  void message_cancel_cb();

  ui::Form& form() { return form_; }
  ui::Window& window() { return form_.window(); }
  // The text shown, as the program-wide copy holds it.
  const std::string& text() const { return message_text_; }

 private:
  void answer(ui::Answer pressed);
  void fitText();
  ui::Form form_;
  std::string message_text_;
  ui::Buttons buttons_ = ui::Buttons::ok;
  ui::Reply pending_;
};

MessageWindow& message_window();

}  // namespace mq::panel

#endif  // PANEL_MSGWIN_MESSAGE_WINDOW_H_
