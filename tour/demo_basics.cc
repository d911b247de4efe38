// The first sections of the tour: integer statements, displaying Words and
// numbers, the command line and line input, Word slices, number pictures and
// cursor placement.
#include "runtime/common/common.h"
#include "runtime/stdio/stdio.h"
#include "tour/control.h"
#include "tour/conventions.h"
#include "tour/tour.h"

namespace mq::tour {
namespace {

// One line of the integer section: the caption and the item.
void showResult(std::string_view caption, Number& item) {
  show(caption);
  show(Operand(item));
  lineEnd();
}

// The four steps that follow I := 80 in both halves of the integer section.
void addSubtractMultiplyDivide() {
  // From I = 80, the four lines show 160, 120, 480 and 48; each step works on the result of the
  // step before it.
  addInt(I, 80);
  showResult("  Add 80 to I;        = ", I);
  subtractInt(I, 40);
  showResult("  Subtract 40 from I; = ", I);
  multiplyInt(I, 4);
  showResult("  Multiply I by 4;    = ", I);
  divideInt(I, 10);
  showResult("  Divide I by 10;     = ", I);
}

// Shows the caption in cyan on its own line and leaves the colour green for the lines below it.
void caption(std::string_view text) {
  show(kCyan);
  show(text);
  lineEnd();
  show(kGreen);
}

// L := I, + J, / K, x I: strictly left to right.
void calcLeftToRight() {
  // With I=10, J=20, K=30, L goes 10, 30, 1 (30/30) and ends at 10. With I=30, J=20, K=10, it goes
  // 30, 50, 5 and ends at 150.
  setInt(L, I.value());
  addInt(L, J.value());
  divideInt(L, K.value());
  multiplyInt(L, I.value());
}

}  // namespace

void Demo_Integers() {
  show(kClearScreen);
  show(kDefaultBackground);
  lineEnd();
  caption("Integer functions");
  // Set here without a line of its own; the second half shows this same step before the four
  // others.
  setInt(I, 80);
  addSubtractMultiplyDivide();
  PressEnter();

  caption("Synonyms introduced in V1.17");
  setInt(I, 80);
  showResult("  Set I to 80;        = ", I);
  addSubtractMultiplyDivide();
  PressEnter();

  caption(".CALC introduced in V1.18");
  setInt(I, 10);
  setInt(J, 20);
  setInt(K, 30);
  calcLeftToRight();
  showResult("  Calc Integers L=", L);
  // These values stay in I, J and K for the two sections below, which read them without setting
  // them again.
  setInt(I, 30);
  setInt(J, 20);
  setInt(K, 10);
  calcLeftToRight();
  showResult("  Calc Synonyms L=", L);
  PressEnter();

  caption(".CALC can be inferred - introduced in V1.18");
  // With I=30, J=20, K=10, L goes 30, 50, 60, 6, 120 and ends at 119.
  setInt(L, I.value());
  addInt(L, J.value());
  addInt(L, K.value());
  divideInt(L, K.value());
  multiplyInt(L, J.value());
  subtractInt(L, 1);
  showResult("  Calc Infered - L=", L);
  PressEnter();

  // I + J + K / I * J - 1, with division and multiplication before the sums.
  caption("Integer precedence - introduced in V1.18");
  // K/I is 10/30, which truncates to 0. CALC2 becomes 19, and CALC3 becomes (30 + 20 + 0) * 19 =
  // 950, which L takes.
  setInt(CALC1, K.value());
  divideInt(CALC1, I.value());
  setInt(CALC2, J.value());
  subtractInt(CALC2, 1);
  setInt(CALC3, I.value());
  addInt(CALC3, J.value());
  addInt(CALC3, CALC1.value());
  multiplyInt(CALC3, CALC2.value());
  setInt(L, CALC3.value());
  showResult("  Precedence : [ I + J + K / I * J - 1] ", L);
  PressEnter();
}

void Demo_01A_Display() {
  show(kClearScreen);
  show(kDefaultBackground);
  lineEnd();
  heading("01A] DEMONSTRATING the Display routine");
  show(kGreen);
  // The three literals run together on one line, since only lineEnd starts a new one.
  show("The quick ");
  show("The quick brown ");
  show("The quick brown fox ");
  lineEnd();
  show(Operand(WORD1));
  show(" ");
  show(Operand(WORD2));
  indent(1);
  show("Literal after 2 Dictionary Words");
  lineEnd();
  PressEnter();
}

// Neither clears the screen nor resets the background, so it draws below whatever is already on
// the screen.
void Demo_1B_DisplayLine() {
  heading("1B] DEMONSTRATING the Display.Line routines");
  show(kGreen);
  // Each text gets its own line: the whole sentence first, then its growing prefixes.
  for (std::string_view text : {"The quick brown fox jumps over the lazy dog", "The", "The quick",
                                "The quick brown", "The quick brown fox"}) {
    show(text);
    lineEnd();
  }
  show(Operand(WORD1));
  lineEnd();
  show(Operand(WORD2));
  lineEnd();
  show("Literal after 2 Dictionary Words");
  lineEnd();
  PressEnter();
}

void Demo_1C_CommandLine() {
  heading("1C] DEMONSTRATING the Commandline/AcceptLine routines");
  show(kGreen);
  show("If you start the program with some text as a parameter");
  lineEnd();
  show("it will be echoed back to you");
  lineEnd();

  show(kGreen);
  show(Operand(w_CommandLine));
  show(kLightYellow);
  lineEnd();

  show(kGreen);
  show("AcceptLine is the \"keyword\" used to support user input");
  lineEnd();
  show("What is your full name: ");
  show(kMagenta);
  // The prompt has no line end, so the name is typed on the same line as the question, in magenta.
  acceptLine(Operand(NAME80));
  show(kGreen);
  show("Hello ");
  show(Operand(NAME80));
  lineEnd();
  PressEnter();

  show(kGreen);
  show("Input into a number with a picture: ");
  show(kMagenta);
  // NumberWithPicture is also displayed in 2B and compared in the fixed-point decisions, so those
  // sections read the same item that this input goes into.
  acceptLine(Operand(NumberWithPicture));
  show(kGreen);
  show("Your no is ");
  show(Operand(NumberWithPicture));
  lineEnd();
  PressEnter();

  // The item has no picture yet: the typed text builds one.
  show(kGreen);
  show("Input into a number without a picture: ");
  show(kMagenta);
  acceptLine(Operand(NumberWithoutPicture));
  show(kGreen);
  show("Your no is ");
  show(Operand(NumberWithoutPicture));
  lineEnd();
  PressEnter();
}

void Demo_02A_Dissect() {
  // Static, so the literal is built once on the first call and reused on every later pass.
  static Word fox = Word::literal("The quick brown fox jumps over the lazy dog");
  heading("02A] DEMONSTRATING the way Words can be dissected");
  show(kGreen);
  // A slice from position 5 with the Word's full length as count: the
  // runtime cuts it to the rest of the Word.
  for (Word* w : {&fox, &SENTENCE}) {
    show(Operand(*w));
    lineEnd();
    show(Operand(*w, 5, static_cast<int64_t>(w->length())));
    lineEnd();
    // From position 5 for 11 characters: for the fox sentence, that is quick brown.
    show(Operand(*w, 5, 11));
    lineEnd();
  }
  // Same cut, but the start comes from SLICESTART and the count from SLICECOUNT, so those items
  // choose the slice instead of constants.
  show(Operand(fox, SLICESTART.value(), static_cast<int64_t>(fox.length())));
  lineEnd();
  show(Operand(fox, SLICESTART.value(), SLICECOUNT.value()));
  lineEnd();
  PressEnter();
}

void Demo_2B_NumberDisplay() {
  static Number minus1234567 = Number::literal(-1234567);
  static Number minus1234567Short = Number::literal(-1234567);
  static Number rational = Number::literal(1234567);
  static Number fixedPoint = Number::literal(-1234567);
  heading("2B]  Display_Line  DEMONSTRATING number Displays");
  show(kGreen);
  show("Integer literal alone ");
  show(Operand(minus1234567));
  lineEnd();
  show("Integer literal with picture override ");
  show(Operand(minus1234567Short, "999-"));
  lineEnd();
  show("Matrix integer WITHOUT picture override ");
  show(Operand(NumberWithPicture));
  lineEnd();
  show("Matrix integer WITH picture override [999.999] ");
  // The same item as the line before, now read through the 999.999 override instead of its own
  // picture.
  show(Operand(NumberWithPicture, "999.999"));
  lineEnd();
  lineEnd();
  show("Rational literal must be followed by a picture ");
  show(Operand(rational, "99.9999"));
  lineEnd();
  lineEnd();
  show("V1.18 - Translator provides the picture when coding a fixed point number");
  lineEnd();
  show("Fixed Point number, tanslator supplying the picture  ");
  show(Operand(fixedPoint, "999.9999-"));
  lineEnd();
  PressEnter();
}

// Ends on the last answer, with no PressEnter, and leaves the colour cyan.
void Demo_2C_Cursor() {
  show(kClearScreen);
  // Positions are 1-based, so row 2, column 2 is one in from the top-left corner of the cleared
  // screen.
  cursorTo(2, 2);
  headingText("2C] Routine TO DEMONSTRATE Cursor CONTROL");
  cursorTo(4, 5);
  show(kDefaultForeground);
  show("Prompt No 1");
  cursorTo(5, 5);
  show("Prompt No 2");
  cursorTo(6, 5);
  show("Prompt No 3");
  // Each answer replaces the one before it.
  for (int64_t row : {4, 5, 6}) {
    // Column 18 puts each answer to the right of its prompt: the prompts start at column 5 and are
    // 11 characters long, so they end at column 15.
    cursorTo(row, 18);
    show(kCyan);
    acceptLine(Operand(NAME80));
  }
}

}  // namespace mq::tour
