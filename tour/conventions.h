// The display conventions every section of the tour follows: colours set by
// displaying escape-sequence Words, indentation cut from w_Spaces, headings,
// cursor moves, line input, and the two subroutines PressEnter and ShowWords.
// Each routine here is one or a few runtime console calls; nothing is written
// around the runtime.
#ifndef TOUR_CONVENTIONS_H_
#define TOUR_CONVENTIONS_H_

#include <cstdint>
#include <string_view>

#include "runtime/common/item.h"

namespace mq::tour {

// The escape-sequence Words of the tour's colours.
extern Word kRed;
extern Word kGreen;
extern Word kYellow;
extern Word kBlue;
extern Word kMagenta;
extern Word kCyan;
extern Word kDefaultForeground;
extern Word kDefaultBackground;
extern Word kLightYellow;
extern Word kLightBlue;
extern Word kBrightWhite;
extern Word kUnderlineOn;
extern Word kUnderlineOff;
extern Word kClearScreen;

// Displays a text literal of the program.
void show(std::string_view text);
// Displays one item as _DISPLAY does: a Word from start for count characters
// (all of it by default), a number in its own picture or the override.
void show(Operand item);
void lineEnd();
// n blanks: the slice of w_Spaces from position 1 for n characters.
void indent(int64_t n);
// [red], [underline on], the text, [underline off]; the line end is the
// caller's, since the sections that place their heading omit it.
void headingText(std::string_view text);
// A section heading on its own line.
void heading(std::string_view text);
// Sets Row9 and Col9 and moves the cursor there (1-based).
void cursorTo(int64_t row, int64_t column);
// Line input into an item.
void acceptLine(Operand item);

// Indent 5, "Press <ENTER> to continue ", waits for a line.
void PressEnter();
// Shows WORD1 and WORD2 in green and leaves the colour light yellow.
void ShowWords();

}  // namespace mq::tour

#endif  // TOUR_CONVENTIONS_H_
