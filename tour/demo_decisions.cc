// The decision sections of the tour: comparisons of Words, slices, integers
// and fixed-point values, nested and chained decisions, and conditions joined
// by AND and OR.
#include "runtime/decisions/decisions.h"

#include "runtime/common/common.h"
#include "tour/control.h"
#include "tour/conventions.h"
#include "tour/tour.h"

namespace mq::tour {
namespace {

// Indent 5, the colour, the text, line end.
void resultLine(Word& colour, std::string_view text) {
  indent(5);
  show(colour);
  show(text);
  lineEnd();
}

// Like resultLine but always in red, used for the headings of the parts of 04A.
void subHeading(std::string_view text) {
  indent(5);
  show(kRed);
  show(text);
  lineEnd();
}

void wordDecisions() {
  // Each comparison has its own static literals, built once on the first call.
  static Word lower = Word::literal("abcdef");
  static Word upper = Word::literal("ABCDEF");
  static Word lower2 = Word::literal("abcdef");
  static Word upper2 = Word::literal("ABCDEF");
  static Word lower3 = Word::literal("abcdef");
  static Word mixed3 = Word::literal("ABcdef");
  static Word lower4 = Word::literal("abcdef");
  static Word mixed4 = Word::literal("ABcdEF");
  static Word lower5 = Word::literal("abcdef");
  static Word mixed5 = Word::literal("ABcdEF");

  subHeading("DEMONSTRATE Word Decisions");
  // A lower-case letter compares greater than its capital.
  if (_COMPARE_ITEMS(_LT, Operand(lower), Operand(upper))) {
    resultLine(kRed, "NOT WORK-abcdef,_LT,ABCDEF");
  } else {
    resultLine(kGreen, "abcdef,isNOTLessThan,ABCDEF");
  }
  if (_COMPARE_ITEMS(_GT, Operand(lower2), Operand(upper2))) {
    resultLine(kGreen, "{abcdef},_GT,{ABCDEF}");
  } else {
    resultLine(kRed, "NOT WORK-{abcdef},isNOTGreaterThan,{ABCDEF}");
  }
  // A slice runs from its start for the count, cut at the Word's end: both sides here are cdef, so
  // the green line shows.
  if (_COMPARE_ITEMS(_EQ, Operand(lower3, 3, 6), Operand(mixed3, 3, 6))) {
    resultLine(kGreen, "{abcdef,3},_EQ,{ABcdef,3}");
  }
  // Compares cd from the first Word with the rest of ABcdEF from position 2. A line shows only
  // when they compare equal; nothing is shown otherwise.
  if (_COMPARE_ITEMS(_EQ, Operand(lower4, 3, 2), Operand(mixed4, 2, 6))) {
    resultLine(kGreen, "{abcdef,3,2},_EQ,{ABcdEF,2}");
  }
  // Compares bc with EF; the slices differ, so the red line shows.
  if (_COMPARE_ITEMS(_EQ, Operand(lower5, 2, 2), Operand(mixed5, 5, 6))) {
    resultLine(kGreen, "{abcdef,2,2},_EQ,{ABcdEF,5}");
  } else {
    resultLine(kRed, "{abcdef,2,2},Does Not Equal,{ABcdEF,5}");
  }
  PressEnter();
}

// All ten literals are 1. The chain passes _NEQ, _GT and _LT and lands on _NLT, which shows one
// green line; since _NGT also holds, a second green line follows.
void integerDecisions1() {
  static Number a1 = Number::literal(1), b1 = Number::literal(1);
  static Number a2 = Number::literal(1), b2 = Number::literal(1);
  static Number a3 = Number::literal(1), b3 = Number::literal(1);
  static Number a4 = Number::literal(1), b4 = Number::literal(1);
  static Number a5 = Number::literal(1), b5 = Number::literal(1);

  subHeading("DEMONSTRATE Integer Decisions -1");
  if (_COMPARE_ITEMS(_NEQ, Operand(a1, "9"), Operand(b1, "9"))) {
    resultLine(kRed, "1,isNOTEqua_LTo,1");
  } else if (_COMPARE_ITEMS(_GT, Operand(a2), Operand(b2))) {
    resultLine(kRed, "1,_GT,1");
  } else if (_COMPARE_ITEMS(_LT, Operand(a3), Operand(b3))) {
    resultLine(kRed, "1,_LT,1");
  } else if (_COMPARE_ITEMS(_NLT, Operand(a4), Operand(b4))) {
    resultLine(kGreen, "1,isNOTLessThan,1");
    if (_COMPARE_ITEMS(_NGT, Operand(a5), Operand(b5))) {
      resultLine(kGreen, "1,isNOTGreaterThan,1");
    }
  }
  PressEnter();
}

// Six nested tests on equal pairs of 1. Each green line needs every test above it to go the way
// its text says, so with equal values all six lines show.
void integerDecisions2() {
  static Number a1 = Number::literal(1), b1 = Number::literal(1);
  static Number a2 = Number::literal(1), b2 = Number::literal(1);
  static Number a3 = Number::literal(1), b3 = Number::literal(1);
  static Number a4 = Number::literal(1), b4 = Number::literal(1);
  static Number a5 = Number::literal(1), b5 = Number::literal(1);
  static Number a6 = Number::literal(1), b6 = Number::literal(1);

  subHeading("DEMONSTRATE Integer Decisions -2");
  if (_COMPARE_ITEMS(_EQ, Operand(a1), Operand(b1))) {
    resultLine(kGreen, "1 _EQ 1");
    if (_COMPARE_ITEMS(_NLT, Operand(a2), Operand(b2))) {
      resultLine(kGreen, "1 isNOTLessThan 1");
      if (_COMPARE_ITEMS(_NGT, Operand(a3), Operand(b3))) {
        resultLine(kGreen, "1 isNOTGreaterThan 1");
        // The then-branch is empty so that the green line sits on the else and shows when the
        // inequality does not hold.
        if (_COMPARE_ITEMS(_NEQ, Operand(a4), Operand(b4))) {
        } else {
          resultLine(kGreen, "1 isEqua_LTo 1");
          if (_COMPARE_ITEMS(_GT, Operand(a5), Operand(b5))) {
          } else {
            resultLine(kGreen, "1 isNOTGreaterThan 1");
            if (_COMPARE_ITEMS(_LT, Operand(a6), Operand(b6))) {
            } else {
              resultLine(kGreen, "1 isNOTLessThan 1");
            }
          }
        }
      }
    }
  }
  PressEnter();
}

// Each test shows a green line only when it holds. A failed test shows nothing, so a missing line
// marks it.
void fixedPointDecisions() {
  static Number l1 = Number::literal(1), r1 = Number::literal(1);
  static Number l2 = Number::literal(10), r2 = Number::literal(1);
  static Number l3 = Number::literal(1230000);
  static Number l4 = Number::literal(123000);
  static Number l5 = Number::literal(1234567);
  static Number l6 = Number::literal(123000);

  subHeading("DEMONSTRATE Fixed PointNumeric Decisions -3");
  if (_COMPARE_ITEMS(_NEQ, Operand(l1, "9.9"), Operand(r1, "9"))) {
    resultLine(kGreen, "{1,'9.9'},_NEQ,{1,'9'}");
  }
  if (_COMPARE_ITEMS(_EQ, Operand(l2, "9.9"), Operand(r2, "9"))) {
    resultLine(kGreen, "{10,'9.9'},_EQ,{1,'9'}");
  }
  // 1C takes line input into this same NumberWithPicture, so these four results follow whatever
  // value the item holds when this part runs.
  if (_COMPARE_ITEMS(_EQ, Operand(l3, "999.9999-"), Operand(NumberWithPicture))) {
    resultLine(kGreen, "{1230000,'999.9999-'},_EQ,NumberWithPicture");
  }
  if (_COMPARE_ITEMS(_EQ, Operand(l4, "999.999"), Operand(NumberWithPicture))) {
    resultLine(kGreen, "{123000,'999.999-'},_EQ,NumberWithPicture");
  }
  if (_COMPARE_ITEMS(_EQ, Operand(l5, "999.9999-"), Operand(NumberWithPicture))) {
    resultLine(kGreen, "{1234567,'999.9999-'},_EQ,NumberWithPicture");
  }
  if (_COMPARE_ITEMS(_NEQ, Operand(l6, "999.9999-"), Operand(NumberWithPicture))) {
    resultLine(kGreen, "{123000,'999.9999-'},_NEQ,NumberWithPicture");
  }
  PressEnter();
}

}  // namespace

// The four parts run in this order, each ending with its own PressEnter, followed by one last
// comparison and a pause.
void Demo_04A_Decisions() {
  static Number first = Number::literal(123456);
  static Number second = Number::literal(123456);
  heading("04A] Routine TO DEMONSTRATE THE Decisions PACKAGE");
  wordDecisions();
  integerDecisions1();
  integerDecisions2();
  fixedPointDecisions();
  // Two separate literals read through the same override are equal.
  if (_COMPARE_ITEMS(_EQ, Operand(first, "999.999"), Operand(second, "999.999"))) {
    resultLine(kGreen, "{123.456 = 123.456},_EQ,Literals Without Picture");
  } else {
    resultLine(kRed, "This should not fail");
  }
  PressEnter();
}

void Demo_04B_AndOr() {
  // Each comparison of the five conditions is an equality of two literals,
  // the second optionally read through an override.
  struct Equality {
    // left and right are the two literals; the picture is applied as an override to right only.
    Number left;
    Number right;
    std::string_view picture;
    // Answers the raw _COMPARE_ITEMS result, which condition treats as true when it is non-zero.
    int64_t operator()() { return _COMPARE_ITEMS(_EQ, Operand(left), Operand(right, picture)); }
  };
  // Builds an Equality from two plain integers, turning each into a literal Number.
  auto eq = [](int64_t l, int64_t r, std::string_view picture = {}) {
    return Equality{Number::literal(l), Number::literal(r), picture};
  };
  // Static so that the Equalities outlive every call: run captures them by reference, and the
  // Comparisons it makes call back into these objects.
  static Equality c1a = eq(0, 1), c1b = eq(1, 1);
  static Equality c2a = eq(0, 1), c2b = eq(1, 1);
  static Equality c3a = eq(0, 1, "9"), c3b = eq(1, 20, "9.9"), c3c = eq(3, 300, "9.99");
  static Equality c4a = eq(1, 1), c4b = eq(2, 20, "9.9"), c4c = eq(3, 300, "9.99");
  static Equality c5a = eq(0, 1), c5b = eq(2, 2), c5c = eq(3, 300, "9.99");
  // Wraps a reference, not a copy, so the returned Comparison runs the static Equality each time
  // condition calls it.
  auto run = [](Equality& e) { return Comparison([&e] { return e(); }); };

  heading("04B] Routine TO DEMONSTRATE THE Decisions PACKAGE");
  indent(5);
  show("DEMONSTRATE AND, OR");
  lineEnd();

  indent(5);
  show(kGreen);
  // 0=1 is false, so the OR runs 1=1, whose true result replaces it: the TRUE text shows.
  show(condition(run(c1a), {{Join::kOr, run(c1b)}}) ? "0=1 OR 1=1 is evaluated as TRUE"
                                                    : "0=1 OR 1=1 is evaluated as FALSE");
  lineEnd();

  indent(5);
  show(kGreen);
  // 0=1 is false, and an AND is skipped while the result is false, so 1=1 never runs and the FALSE
  // text shows.
  show(condition(run(c2a), {{Join::kAnd, run(c2b)}}) ? "0=1 AND 1=1 is evaluated as TRUE"
                                                     : "0=1 AND 1=1 is evaluated as FALSE");
  lineEnd();

  indent(5);
  // Both later terms are ORs, so each runs only while the result is still false; the first
  // comparison that answers true settles the condition.
  show(condition(run(c3a), {{Join::kOr, run(c3b)}, {Join::kOr, run(c3c)}})
           ? "0=1 OR 1=2 OR 3=3 is evaluated as TRUE"
           : "0=1 OR 1=2 OR 3=3  is evaluated as FALSE");
  lineEnd();

  indent(5);
  // 1=1 is true, so the first AND runs its comparison; if that answers false, the last AND is
  // skipped and the result stays false.
  show(condition(run(c4a), {{Join::kAnd, run(c4b)}, {Join::kAnd, run(c4c)}})
           ? "1=1 AND 2=2 AND 3=3 is evaluated as TRUE"
           : "1=1 AND 2=2 AND 3=3  is evaluated as FALSE");
  lineEnd();

  indent(5);
  // There is no precedence: 0=1 is false, the OR runs 2=2 and makes the result true, and then the
  // AND runs, so its comparison alone gives the final result.
  show(condition(run(c5a), {{Join::kOr, run(c5b)}, {Join::kAnd, run(c5c)}})
           ? "0=1 OR 2=2 AND 3=3 is evaluated as TRUE"
           : "0=1 OR 2=2 AND 3=3  is evaluated as FALSE");
  lineEnd();
  PressEnter();
}

}  // namespace mq::tour
