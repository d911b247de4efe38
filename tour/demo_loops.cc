// The last sections of the tour: conditional, nested and counted loops,
// decisions and loops combined with cursor placement, and a small complete
// program that measures and reverses a typed name.
#include "runtime/common/common.h"
#include "runtime/decisions/decisions.h"
#include "runtime/words/words.h"
#include "tour/control.h"
#include "tour/conventions.h"
#include "tour/tour.h"

namespace mq::tour {
namespace {

// Indent n, the colour, the Word, line end.
void showIn(int64_t n, Word& colour, Word& item) {
  indent(n);
  show(colour);
  show(Operand(item));
  lineEnd();
}

void loop1Named() {
  static Number one = Number::literal(1), other = Number::literal(1);
  static Number five = Number::literal(5);
  setInt(I, 0);
  while (_COMPARE_ITEMS(_EQ, Operand(one), Operand(other))) {
    addInt(I, 1);
    if (_COMPARE_ITEMS(_GT, Operand(I), Operand(five))) break;
    indent(5);
    show(kGreen);
    show("Loop1 - Display 5 times");
    lineEnd();
  }
  PressEnter();
}

void loop2Conditional() {
  static Number zero = Number::literal(0);
  show(kRed);
  show("LOOP 2 - Conditional Loop");
  lineEnd();
  setInt(I, 5);
  while (_COMPARE_ITEMS(_GT, Operand(I), Operand(zero))) {
    indent(5);
    show(kGreen);
    show("Loop2 - Display 5 times");
    lineEnd();
    subtractInt(I, 1);
  }
  PressEnter();
}

void loop3Nested() {
  static Number two = Number::literal(2), twoJ = Number::literal(2), twoK = Number::literal(2);
  lineEnd();
  indent(5);
  show("Loop3 - Nested Loop");
  lineEnd();
  setInt(I, 0);
  // Each level counts from 0 while below 2. That gives 2 outer, 4 middle and 8 inner lines, 14 in
  // all, and each word is shown before its own counter is raised.
  while (_COMPARE_ITEMS(_LT, Operand(I), Operand(two))) {
    showIn(5, kRed, OUTERWORD);
    addInt(I, 1);
    // J is reset on every outer pass. Without that, J would already be 2 under the second outer
    // word and the middle loop would not run there.
    setInt(J, 0);
    while (_COMPARE_ITEMS(_LT, Operand(J), Operand(twoJ))) {
      showIn(10, kGreen, MIDDLEWORD);
      addInt(J, 1);
      setInt(K, 0);
      while (_COMPARE_ITEMS(_LT, Operand(K), Operand(twoK))) {
        showIn(15, kCyan, INNERWORD);
        addInt(K, 1);
      }
    }
  }
  PressEnter();
}

void loop4NestedWithExit() {
  static Number ten = Number::literal(10), oneI = Number::literal(1);
  static Number twenty = Number::literal(20), oneJ = Number::literal(1);
  static Number thirty = Number::literal(30), twoK = Number::literal(2);
  lineEnd();
  indent(5);
  show(kRed);
  show("Loop4 - Nested Loop with exit");
  lineEnd();
  setInt(I, 0);
  while (_COMPARE_ITEMS(_LT, Operand(I), Operand(ten))) {
    if (_COMPARE_ITEMS(_GT, Operand(I), Operand(oneI))) break;
    showIn(5, kRed, OUTERWORD);
    addInt(I, 1);
    setInt(J, 0);
    while (_COMPARE_ITEMS(_LT, Operand(J), Operand(twenty))) {
      if (_COMPARE_ITEMS(_GT, Operand(J), Operand(oneJ))) break;
      showIn(10, kGreen, MIDDLEWORD);
      addInt(J, 1);
      setInt(K, 0);
      while (_COMPARE_ITEMS(_LT, Operand(K), Operand(thirty))) {
        if (_COMPARE_ITEMS(_GT, Operand(K), Operand(twoK))) break;
        showIn(15, kCyan, INNERWORD);
        addInt(K, 1);
      }
    }
  }
  PressEnter();
}

// One pass of a counted loop of Loop5: indent 5, the colour, I, the text.
void countedLine(Word& colour, std::string_view text) {
  indent(5);
  show(colour);
  show(Operand(I));
  show(text);
  lineEnd();
}

void loop5Counters() {
  // Each counted loop gets its own pair of bound literals. As function statics they are built once
  // and kept across calls.
  static Number one1 = Number::literal(1), five1 = Number::literal(5);
  static Number five2 = Number::literal(5), one2 = Number::literal(1);
  static Number one3 = Number::literal(1), ten3 = Number::literal(10);
  static Number ten4 = Number::literal(10), one4 = Number::literal(1);
  static Number one5 = Number::literal(1), ten5 = Number::literal(10);
  static Number three5 = Number::literal(3);

  show(kClearScreen);
  indent(5);
  show(kRed);
  show("Loop5 - Loops with counters");
  lineEnd();
  forLoop(I, one1, five1, 1, [] {
    countedLine(kGreen, " For I,1,5");
    return true;
  });
  lineEnd();
  // The start is above the end while the step stays 1, so forLoop takes the direction from the
  // bounds and shows 5, 4, 3, 2, 1.
  forLoop(I, five2, one2, 1, [] {
    countedLine(kYellow, " For I,5,1  counting backwards ");
    return true;
  });
  lineEnd();
  // With step 2 from 1 to 10 the values are 1, 3, 5, 7 and 9; the next value, 11, is past the end.
  forLoop(I, one3, ten3, 2, [] {
    countedLine(kCyan, " ForI,1,10,2  with step ");
    return true;
  });
  lineEnd();
  // Counting down by 2 from 10 gives 10, 8, 6, 4 and 2.
  forLoop(I, ten4, one4, 2, [] {
    countedLine(kLightYellow, " For I,10,1,2  backwards with step ");
    return true;
  });
  lineEnd();
  forLoop(I, one5, ten5, 1, [] {
    // Returning false ends the loop. I = 1, 2 and 3 show their lines, and the pass with I = 4
    // stops before its line.
    if (_COMPARE_ITEMS(_GT, Operand(I), Operand(three5))) return false;
    countedLine(kBlue, " For I,1,10  with exit ");
    return true;
  });
  lineEnd();
  PressEnter();
}

// Cursor to (I, 2), the label, I through "99", " times", line end.
void timesLine(std::string_view label) {
  cursorTo(I.value(), 2);
  show(label);
  show(Operand(I, "99"));
  show(" times");
  lineEnd();
}

// Decisions nested inside loops nested inside decisions, each comparison on
// its own pair of literals.
void combiningPlain() {
  static Number a1 = Number::literal(1), b1 = Number::literal(1);
  static Number a2 = Number::literal(1), b2 = Number::literal(1);
  static Number five = Number::literal(5), ten = Number::literal(10);
  static Number a3 = Number::literal(1), b3 = Number::literal(1);
  static Number a4 = Number::literal(1), b4 = Number::literal(1);
  static Number three = Number::literal(3);
  static Number a5 = Number::literal(1), b5 = Number::literal(1);
  static Number a6 = Number::literal(1), b6 = Number::literal(1);
  static Number fiveLt = Number::literal(5);

  show(kClearScreen);
  cursorTo(1, 1);
  show("Combining Marrowquill utilities");
  setInt(I, 2);
  if (_COMPARE_ITEMS(_EQ, Operand(a1), Operand(b1))) {
    if (_COMPARE_ITEMS(_EQ, Operand(a2), Operand(b2))) {
      while (_COMPARE_ITEMS(_NGT, Operand(I), Operand(five))) {
        // The leave does not end the pass: the increment after it still runs.
        bool leave = false;
        if (_COMPARE_ITEMS(_EQ, Operand(a3), Operand(b3))) {
          if (_COMPARE_ITEMS(_EQ, Operand(a4), Operand(b4))) {
            if (_COMPARE_ITEMS(_NGT, Operand(I), Operand(three))) {
              timesLine("First ");
            } else {
              leave = true;
            }
          }
        }
        addInt(I, 1);
        if (leave) break;
      }
    } else {
      while (_COMPARE_ITEMS(_NGT, Operand(I), Operand(ten))) {
        if (_COMPARE_ITEMS(_EQ, Operand(a5), Operand(b5))) {
          if (_COMPARE_ITEMS(_EQ, Operand(a6), Operand(b6))) {
            if (_COMPARE_ITEMS(_LT, Operand(I), Operand(fiveLt))) timesLine("Second ");
          }
        }
        addInt(I, 1);
      }
    }
  } else {
    show("Third - very bottom");
    lineEnd();
  }
  PressEnter();
}

// The same with conditions joined by AND and fixed-point literals.
void combiningFixedPoint() {
  static Number a1 = Number::literal(1), b1 = Number::literal(1);
  static Number ten = Number::literal(10), hundred = Number::literal(100);
  static Number five = Number::literal(5), tenLimit = Number::literal(10);
  static Number a2 = Number::literal(1), b2 = Number::literal(1);
  static Number twoFixed = Number::literal(2000), two = Number::literal(2);
  static Number threeFixed = Number::literal(3000);
  static Number a3 = Number::literal(1), b3 = Number::literal(1);
  static Number one = Number::literal(1), oneFixed = Number::literal(10000);
  static Number fiveFixed = Number::literal(5000);

  show(kClearScreen);
  show("Combining Marrowquill utilities  V1.18 ");
  lineEnd();
  setInt(I, 2);
  // 1.0 against 1.00.
  const bool outer = condition(
      [] { return _COMPARE_ITEMS(_EQ, Operand(a1), Operand(b1)); },
      {{Join::kAnd,
        [] { return _COMPARE_ITEMS(_EQ, Operand(ten, "9.9"), Operand(hundred, "9.99")); }}});
  if (outer) {
    while (_COMPARE_ITEMS(_NGT, Operand(I), Operand(five))) {
      bool leave = false;
      // condition takes a first test and a list of further tests, each tied on by its join; here a
      // single AND joins the two.
      if (condition([] { return _COMPARE_ITEMS(_EQ, Operand(a2), Operand(b2)); },
                    {{Join::kAnd, [] {
                        // Like "1.0 against 1.00" above, the picture places the decimal point:
                        // 2000 under "9.999" stands for 2.000 against the plain 2, and the limit
                        // below is 3000 as 3.000.
                        return _COMPARE_ITEMS(_EQ, Operand(twoFixed, "9.999"), Operand(two));
                      }}})) {
        if (_COMPARE_ITEMS(_NGT, Operand(I), Operand(threeFixed, "9.999"))) {
          timesLine("First ");
        } else {
          leave = true;
        }
      }
      addInt(I, 1);
      if (leave) break;
    }
  } else {
    while (_COMPARE_ITEMS(_NGT, Operand(I), Operand(tenLimit))) {
      if (condition([] { return _COMPARE_ITEMS(_EQ, Operand(a3), Operand(b3)); },
                    {{Join::kAnd, [] {
                        return _COMPARE_ITEMS(_EQ, Operand(one), Operand(oneFixed, "9.9999"));
                      }}})) {
        // Here the limit is 5000 under "9.999", which stands for 5.000.
        if (_COMPARE_ITEMS(_LT, Operand(I), Operand(fiveFixed, "9.999"))) timesLine("Second ");
      }
      addInt(I, 1);
    }
  }
  PressEnter();
}

}  // namespace

void Demo_05A_Looping() {
  show(kClearScreen);
  heading("05A] Routine TO DEMONSTRATE LOOPING");
  // Loop 1's title is shown here, right after the heading, while each later loop shows its own
  // title. Every loop ends at a PressEnter.
  show("LOOP 1 - Named Loop");
  lineEnd();
  loop1Named();
  loop2Conditional();
  loop3Nested();
  loop4NestedWithExit();
  loop5Counters();
}

void Demo_Combining() {
  // The plain and fixed-point versions run one after the other, and each clears the screen first.
  combiningPlain();
  combiningFixedPoint();
}

void Demo_10A_SimpleProgram() {
  static Number eighty = Number::literal(80), one = Number::literal(1);
  static Number oneJ = Number::literal(1);

  show(kClearScreen);
  cursorTo(2, 2);
  headingText("10A] Routine TO DEMONSTRATE A SIMPLE PROGRAM");
  cursorTo(3, 2);
  show(kCyan);
  show("What is your full name: ");
  show(kLightYellow);
  cursorTo(3, 26);
  acceptLine(Operand(NAME80));
  // The whole 80 characters of NAME80 are the source and NAME80 is also the destination, so the
  // typed name is uppercased in place.
  _WORDS(wrd::uppercase, Operand(NAME80, 1, 80), Operand(NAME80));

  // Counting down from the end, I stops at the last non-blank character, or
  // runs out to 0 when the name is all blanks.
  forLoop(I, eighty, one, 1, [] {
    // The test is NEQ, so "== 0" makes the body return true on a blank and go on. It returns false
    // at the first non-blank from the end. For "AB" followed by 78 blanks, the loop stops at I =
    // 2.
    return _COMPARE_ITEMS(_NEQ, Operand(NAME80, I.value(), 1), Operand(w_Spaces, 1, 1)) == 0;
  });
  cursorTo(4, 2);
  show("Input Line is ");
  show(Operand(I));
  show(" characters long");
  lineEnd();

  // The name reversed. From a length of 0 the loop counts up to 1, and a
  // start of 0 is read as the first position.
  cursorTo(5, 2);
  // J runs from the length down to 1. With a length of 2, J is 2 and then 1, which shows the
  // second character and then the first.
  forLoop(J, I, oneJ, 1, [] {
    show(Operand(NAME80, J.value(), 1));
    return true;
  });
  lineEnd();
  PressEnter();

  // The error code is set before _ENDPROGRAM ends the process, so the tour exits with status 49
  // and nothing after this call runs.
  setErrorCode(49);
  _ENDPROGRAM();
}

}  // namespace mq::tour
