// How the panel tells its user something and asks its one question. Every
// message goes through the window layer's one message seam, so that the
// same callers serve both message modes: the layer's dialogs, which answer
// before the call returns, and the panel's own message window, which
// answers when the user presses one of its buttons. Whatever follows the
// answer is written in the reply.
#ifndef PANEL_MESSAGES_H_
#define PANEL_MESSAGES_H_

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/contract.h"
#include "frontend/fields.h"
#include "ui/message.h"

namespace mq::panel {

// Shows a message with the words of the data windows ("Invalid Date" ...);
// in the message window some read longer (message_window_text). What the
// core said about it, if anything, follows on a line of its own. `closed`,
// if given, runs once the message is closed.
void tell(std::string_view text, std::string_view core_message = {},
          std::function<void()> closed = {});

// A window's words for a code that a request of it answers.
using CodeText = frontend::CodeText;

// Tells why a request was refused: the window's words for its code; else
// the message the core left with it; else what the code means for a row
// ("The record is no longer in the table" ...). Every refusal says
// something, but a table that ran full: call_core has shown the core's
// message for it.
void tell_refused(const core::Outcome& refused, std::span<const CodeText> texts);

// Asks a Yes/No/Cancel question.
void ask(std::string_view text, ui::Reply reply);

// Asks a question with Yes and No alone, whose default is No, and waits for
// its answer: true only for Yes.
bool confirm(std::string_view text);

// A message that always goes to the layer's dialog, even where the message
// window shows the others (the Systems Menu's unknown company).
void tell_in_dialog(std::string_view text);

}  // namespace mq::panel

#endif  // PANEL_MESSAGES_H_
