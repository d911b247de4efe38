// The Words sections of the tour: the Words operations on the tour's Words,
// numbers copied into Words through their pictures, and the look-up of an
// environment variable.
#include "runtime/common/common.h"
#include "runtime/words/words.h"
#include "tour/control.h"
#include "tour/conventions.h"
#include "tour/tour.h"

namespace mq::tour {
namespace {

// Indent I, [light yellow], the item, line end.
void showItem(Word& item) {
  indent(I.value());
  show(kLightYellow);
  show(Operand(item));
  lineEnd();
}

// Indent I, the Word, line end: in the colour in force.
void showIndented(Word& item) {
  indent(I.value());
  show(Operand(item));
  lineEnd();
}

void restoreWord2() {
  // This puts back WORD2's starting digits, so each copy step below starts from the same 26
  // characters whatever the step before wrote into it.
  static Word digits = Word::literal("12345678901234567890123456");
  _WORDS(wrd::copy, Operand(digits), Operand(WORD2));
}

// Indent I, [red], the title, line end.
void stepTitle(std::string_view title) {
  indent(I.value());
  show(kRed);
  show(title);
  lineEnd();
}

void wordsStep1to5() {
  static Word literal = Word::literal("THIS IS A LITERAL");
  static Word padded = Word::literal("literal with padding");
  static Word backToLower = Word::literal("CONVERT BACK TO LOWERCASE");

  stepTitle("SIMPLE COPY - WORD TO WORD");
  _WORDS(wrd::copy, Operand(SENTENCE), Operand(TEXT80));
  showItem(TEXT80);
  PressEnter();

  stepTitle("SIMPLE COPY - LITERAL TO WORD");
  _WORDS(wrd::copy, Operand(literal), Operand(TEXT80));
  showItem(TEXT80);
  PressEnter();

  stepTitle("SIMPLE PAD - LITERAL TO WORD");
  _WORDS(wrd::pad, Operand(padded), Operand(TEXT80));
  showItem(TEXT80);
  PressEnter();

  stepTitle("CONVERT TO UPPERCASE");
  // TEXT80 is both source and destination over all 80 characters, so the text the pad above left
  // is converted in place.
  _WORDS(wrd::uppercase, Operand(TEXT80, 1, 80), Operand(TEXT80));
  showItem(TEXT80);
  PressEnter();

  stepTitle("AND BACK TO LOWERCASE");
  // The source is a literal that is already uppercase, and the lowercase result is written into
  // TEXT80.
  _WORDS(wrd::lowercase, Operand(backToLower), Operand(TEXT80));
  showItem(TEXT80);
  PressEnter();
}

void wordsStep6to9() {
  stepTitle("DEMONSTRATE COPY OPERATION - {WORD1,10}, WORD2");
  ShowWords();
  // The source slice starts at WORD1's tenth character, j, and is given WORD1's length of 26 as
  // its count.
  _WORDS(wrd::copy, Operand(WORD1, 10, static_cast<int64_t>(WORD1.length())), Operand(WORD2));
  showItem(WORD2);
  PressEnter();

  stepTitle("DEMONSTRATE COPY OPERATION - {WORD1,3,5}, WORD2");
  restoreWord2();
  ShowWords();
  // {WORD1,3,5} is the five letters from the third, cdefg.
  _WORDS(wrd::copy, Operand(WORD1, 3, 5), Operand(WORD2));
  showItem(WORD2);
  PressEnter();

  stepTitle("DEMONSTRATE COPY OPERATION - {WORD1,3,5}, {WORD2,11}");
  restoreWord2();
  ShowWords();
  // The destination starts at position 11 of the restored digits, so cdefg is written over
  // characters 11 to 15 of WORD2.
  _WORDS(wrd::copy, Operand(WORD1, 3, 5), Operand(WORD2, 11));
  showItem(WORD2);
  PressEnter();

  stepTitle("DEMONSTRATE INSERT OPERATION - {WORD1,1,12}, {WORD2,11}");
  restoreWord2();
  ShowWords();
  // The twelve letters abcdefghijkl are inserted into WORD2 at its position 11.
  _WORDS(wrd::insert, Operand(WORD1, 1, 12), Operand(WORD2, 11));
  showItem(WORD2);
  PressEnter();
}

// After ShowWords these steps stay in the light yellow it leaves behind.
void wordsStep10to13() {
  static Word rst = Word::literal("rst");
  static Word twelves = Word::literal("123412341234");
  static Word twelve = Word::literal("12");
  static Word tildes = Word::literal("~~");

  stepTitle("DEMONSTRATE FIND OPERATION - rst in word1");
  ShowWords();
  // r is the 18th letter of the alphabet, and that start is the position the line below reports
  // from FINDRESULT.
  _WORDS(wrd::find, Operand(rst), Operand(WORD1, 1), FINDRESULT);
  indent(5);
  show("\"rst\" starts @ character ");
  show(Operand(FINDRESULT));
  lineEnd();
  PressEnter();

  stepTitle("DEMONSTRATE FIND OPERATION - rst in word1 - starting at 19");
  ShowWords();
  // The search starts at position 19, s, which is past the r at 18. The line reports not found and
  // shows what find left in FINDRESULT.
  _WORDS(wrd::find, Operand(rst), Operand(WORD1, 19), FINDRESULT);
  indent(I.value());
  show("\"rst\" not found ");
  show(Operand(FINDRESULT));
  lineEnd();
  PressEnter();

  stepTitle("DEMONSTRATE REPLACE OPERATION - replace \"12\" with \"~~\" ");
  // For this step WORD2 holds 123412341234, so "12" stands at positions 1, 5 and 9. WORD2 is shown
  // before and after the replace.
  _WORDS(wrd::pad, Operand(twelves), Operand(WORD2));
  ShowWords();
  showIndented(WORD2);
  _WORDS(wrd::replace, Operand(twelve), Operand(WORD2), tildes);
  showIndented(WORD2);
  PressEnter();

  // Only the second character of "12" is searched for, and it is replaced
  // from the same position of "~~".
  indent(I.value());
  show(kRed);
  show("DEMONSTRATE REPLACE OPERATION - replace {\"12\",\"~~\",2,1}");
  show("= DUMB but still do-able");
  lineEnd();
  // This step works on the restored digits, not on the text of the step above, so the 2 being
  // sought stands at positions 2, 12 and 22.
  restoreWord2();
  ShowWords();
  showIndented(WORD2);
  _WORDS(wrd::replace, Operand(twelve, 2, 1), Operand(WORD2), tildes);
  showIndented(WORD2);
  PressEnter();
}

void wordsStep14to15() {
  static Word thirty = Word::literal("123456789012345678901234567890");
  static Word lowerText = Word::literal("uppercase and pad");

  stepTitle("DEMONSTRATE COMBINING OPERATIONS - Uppercase+Pad");
  // Thirty characters into a Word of 26: the copy stops at its end.
  _WORDS(wrd::copy, Operand(thirty), Operand(WORD2));
  show(kGreen);
  showIndented(WORD2);
  // The two operations are joined with | and run on one source, so the lowercase text goes into
  // WORD2 uppercased.
  _WORDS(wrd::uppercase | wrd::pad, Operand(lowerText), Operand(WORD2));
  show(kLightYellow);
  showIndented(WORD2);
  PressEnter();

  stepTitle("DEMONSTRATE INFERED MACROS");
  ShowWords();
  // WORD1 and WORD2 are both 26 long, so the alphabet fills WORD2 whole.
  _WORDS(wrd::pad, Operand(WORD1), Operand(WORD2));
  show(kGreen);
  indent(I.value());
  show("word2 = word1");
  lineEnd();
  show(kLightYellow);
  showIndented(WORD1);
  // {WORD1,26,1} is z, written from WORD2's first position.
  _WORDS(wrd::copy, Operand(WORD1, 26, 1), Operand(WORD2, 1));
  show(kGreen);
  indent(I.value());
  show("{word2,1} = {word1,26,1}");
  lineEnd();
  show(kLightYellow);
  showIndented(WORD2);
  PressEnter();
}

}  // namespace

void Demo_3A_Words() {
  heading("3A] Routine TO DEMONSTRATE THE Words PACKAGE");
  setInt(I, 5);
  wordsStep1to5();
  wordsStep6to9();
  wordsStep10to13();
  wordsStep14to15();
}

void Demo_3B_WordsNumbers() {
  static Number literal12345 = Number::literal(12345);
  static Number literal12345Override = Number::literal(12345);
  static Number literal123456 = Number::literal(123456);
  heading("3B] Routine TO DEMONSTRATE THE Words PACKAGE  # ");

  indent(5);
  show("DEMONSTRATE Numeric copy ");
  lineEnd();
  _WORDS(wrd::pad, Operand(literal12345), Operand(WORD2));
  indent(5);
  show(kLightYellow);
  show(Operand(WORD2));
  lineEnd();
  _WORDS(wrd::pad, Operand(literal12345Override, "####9"), Operand(TEXT16));
  indent(5);
  show(kLightYellow);
  show(Operand(TEXT16));
  lineEnd();
  PressEnter();

  indent(5);
  show(kRed);
  show("DEMONSTRATE Matrix copy");
  lineEnd();
  _WORDS(wrd::pad, Operand(NumberWithPicture), Operand(TEXT16));
  indent(5);
  show(kLightYellow);
  show(Operand(TEXT16));
  lineEnd();
  PressEnter();

  indent(5);
  show(kRed);
  show("DEMONSTRATE Matrix copy with picture");
  lineEnd();
  _WORDS(wrd::copy, Operand(WORD1), Operand(TEXT80));
  // TEXT80 first holds the alphabet. The number, through its picture, is then written from
  // position 30, and the first 40 characters show both together.
  _WORDS(wrd::copy, Operand(NumberWithPicture, "##9.99"), Operand(TEXT80, 30));
  indent(5);
  show(kLightYellow);
  show(Operand(TEXT80, 1, 40));
  lineEnd();
  PressEnter();

  indent(5);
  show(kRed);
  show("DEMONSTRATE Literal copy without picture");
  lineEnd();
  _WORDS(wrd::copy, Operand(WORD1), Operand(TEXT80));
  _WORDS(wrd::copy, Operand(literal123456, "999.999"), Operand(TEXT80, 30));
  indent(5);
  show(kLightYellow);
  show(Operand(TEXT80, 1, 40));
  lineEnd();
  PressEnter();
}

void Demo_3C_Environment() {
  static Word blank = Word::literal(" ");
  show(kClearScreen);
  cursorTo(2, 2);
  headingText("3C] Routine TO DEMONSTRATE the Words package - Environment variables");
  cursorTo(3, 2);
  show("Type printenv on another terminal to list environment variables");
  cursorTo(4, 2);
  show(kCyan);
  show("Please enter an Environment Variable name: ");
  show(kLightYellow);
  cursorTo(4, 45);
  acceptLine(Operand(NAME80));
  // The name is uppercased in place before it is looked up, so the look-up uses the uppercase form
  // of whatever was typed.
  _WORDS(wrd::uppercase, Operand(NAME80, 1, 80), Operand(NAME80));

  // TEXT80 is blanked first: a name the environment does not hold, or a
  // value too long for it, leaves it blank.
  _WORDS(wrd::pad, Operand(blank), Operand(TEXT80));
  _WORDS(wrd::environment, Operand(NAME80, 1, 80), Operand(TEXT80));

  cursorTo(6, 2);
  show(kCyan);
  show("The value associated with this name is=");
  show(kGreen);
  show(Operand(TEXT80));
  lineEnd();
  PressEnter();
}

}  // namespace mq::tour
