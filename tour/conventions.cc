// Display conventions and the shared subroutines of the tour.
#include "tour/conventions.h"

#include "runtime/common/common.h"
#include "runtime/stdio/stdio.h"
#include "tour/tour.h"

namespace mq::tour {

// Each is a literal Word holding an escape sequence. Displaying one through show changes how later
// text appears, so a routine that shows one leaves that setting for whatever is displayed after
// it.
Word kRed = Word::literal("\x1b[31m");
Word kGreen = Word::literal("\x1b[32m");
Word kYellow = Word::literal("\x1b[33m");
Word kBlue = Word::literal("\x1b[34m");
Word kMagenta = Word::literal("\x1b[35m");
Word kCyan = Word::literal("\x1b[36m");
Word kDefaultForeground = Word::literal("\x1b[39m");
Word kDefaultBackground = Word::literal("\x1b[49m");
Word kLightYellow = Word::literal("\x1b[93m");
Word kLightBlue = Word::literal("\x1b[94m");
Word kBrightWhite = Word::literal("\x1b[97m");
Word kUnderlineOn = Word::literal("\x1b[4m");
Word kUnderlineOff = Word::literal("\x1b[24m");
// The literal is split in two because a hex escape takes every hex digit that follows it, and c is
// a hex digit, so a single literal would read as one escape.
Word kClearScreen = Word::literal(
    "\x1b"
    "c");

// A fresh literal Word wraps the text on each call, so callers pass plain strings and declare no
// items.
void show(std::string_view text) {
  Word literal = Word::literal(text);
  _DISPLAY(Operand(literal));
}

void show(Operand item) {
  _DISPLAY(item);
}

void lineEnd() {
  _DISPLAY(Operand(LF));
}

void indent(int64_t n) {
  _DISPLAY(Operand(w_Spaces, 1, n));
}

void headingText(std::string_view text) {
  show(kRed);
  show(kUnderlineOn);
  show(text);
  show(kUnderlineOff);
}

void heading(std::string_view text) {
  headingText(text);
  lineEnd();
}

void cursorTo(int64_t row, int64_t column) {
  // _CURSOR turns both items into 0-based positions, so they are set afresh
  // before every move.
  Row9.setValue(row);
  Col9.setValue(column);
  _CURSOR();
}

void acceptLine(Operand item) {
  _ACCEPTLINE(*item.item);
}

// The typed reply goes into REPLY1, and the colour is left bright white after the pause.
void PressEnter() {
  indent(5);
  show(kLightBlue);
  show("Press <ENTER> to continue ");
  acceptLine(Operand(REPLY1));
  show(kBrightWhite);
  lineEnd();
}

void ShowWords() {
  show(kGreen);
  indent(5);
  show(Operand(WORD1));
  show(" Word1 ");
  lineEnd();
  indent(5);
  show(Operand(WORD2));
  show(" Word2 ");
  lineEnd();
  show(kLightYellow);
}

}  // namespace mq::tour
