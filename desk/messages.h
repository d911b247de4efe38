// The desk's messages: every one a positioned confirmation dialog with an
// OK button or with Yes, No and Cancel, asked through the window layer's one
// message seam. A question acts only on Yes; No, Cancel and closing the
// dialog act alike unless a form says otherwise.
#ifndef DESK_MESSAGES_H_
#define DESK_MESSAGES_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/contract.h"
#include "frontend/fields.h"
#include "ui/message.h"
#include "ui/widget.h"

namespace mq::desk {

// Where the messages stand on the screen.
struct MessagePlace {
  int x = 0;
  int y = 0;
};
inline constexpr MessagePlace kMainMessages{100, 100};  // the main window's
inline constexpr MessagePlace kFormMessages{150, 150};  // start-up and most forms'
inline constexpr MessagePlace kDateMessages{200, 200};  // date order of the print dialogs

// The caption of every desk message.
inline constexpr std::string_view kMessageCaption = "Confirmation";

// A message with an OK button.
void inform(std::string_view text, MessagePlace at);
// A question with Yes, No and Cancel; its answer.
ui::Answer ask(std::string_view text, MessagePlace at);
// True only when the question is answered Yes.
bool askYes(std::string_view text, MessagePlace at);
// A question with Yes and No alone, for a step that nothing takes back; No
// is its default. True only when it is answered Yes.
bool confirm(std::string_view text, MessagePlace at);

// The question before a delete, naming the record as the user knows it:
// "Are you sure you want to delete account 10000 (Cash at Bank)?" (the
// description's trailing blanks left out; none where it is blank).
std::string deleteQuestion(std::string_view record, std::string_view description);

// The message a request left, when it left one: shown with an OK button.
// True when there was one to show.
bool showCoreMessage(const core::Outcome& outcome, MessagePlace at);

// The whole number in an edit's text: digits only, at least one. None for
// any other text.
std::optional<int64_t> readWhole(std::string_view text);
// The same, where an empty text, or one that is not a whole number, gets
// the conversion error (an OK message naming the field as the form labels
// it: "Account No is empty: please enter a whole number", "Account No:
// "1.5" is not a whole number") and no number: the handler that asked
// stops there and sends nothing to the core.
std::optional<int64_t> wholeNumber(std::string_view text, std::string_view fieldName,
                                   MessagePlace at);
// The same for an edit whose blank text counts as 0.
std::optional<int64_t> wholeNumberOrZero(std::string_view text, std::string_view fieldName,
                                         MessagePlace at);

// What a refused request tells its user: the core's own message when it
// left one (a table run full, a file it could not write), otherwise the
// form's text for the code, otherwise nothing.
void tellOutcome(const core::Outcome& outcome, std::span<const frontend::CodeText> texts,
                 MessagePlace at);

// The one way the desk's forms take what was typed into a number: a whole
// number into a core number field, or an amount into its text mirror,
// exactly as typed. An edit that holds no whole number gets the conversion
// error (wholeNumber); a text the field cannot hold is refused with an OK
// message that names the field as the form labels it. Either comes before
// any request; false then, and the field is as it was.
bool takeNumber(Number& field, std::string_view text, std::string_view fieldName, MessagePlace at);
bool takeAmount(Word& mirror, const Number& field, std::string_view text,
                std::string_view fieldName, MessagePlace at);

}  // namespace mq::desk

#endif  // DESK_MESSAGES_H_
