// Comparisons of numbers and Words and the relation codes.
#include "runtime/decisions/decisions.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/common/common.h"
#include "tests/support/child.h"

namespace mq {
namespace {

// Each case pairs a relation code with a comparison outcome of -1, 0 or 1; codes can be joined
// with |, and _LT | _EQ is expected to hold for the equal outcome 0.
TEST(Decisions, RelationCodesFollowTheOutcome) {
  struct Case {
    int relation, outcome;
    bool holds;
  };
  const Case cases[] = {
      {_EQ, 0, true},   {_EQ, 1, false},      {_NEQ, -1, true},        {_NEQ, 0, false},
      {_LT, -1, true},  {_LT, 0, false},      {_NLT, 0, true},         {_NLT, -1, false},
      {_GT, 1, true},   {_NGT, 1, false},     {_NGT, 0, true},         {_IN, 0, false},
      {_NIN, 1, false}, {_LT | _EQ, 0, true}, {_IN | _NIN, -1, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(relationHolds(c.relation, c.outcome), c.holds) << c.relation << " " << c.outcome;
}

// Trailing blanks are ignored, so "   " equals " " and "ABC" equals "ABC   ", but the inner blank
// of "A B" makes it longer than "A". Bytes compare as signed chars: 0x80 is -128, below 'A' at 65.
TEST(Decisions, WordsIgnoreTrailingBlanksAndCompareSignedBytes) {
  struct Case {
    std::string a, b;
    int want;
  };
  const Case cases[] = {
      {"ABC", "ABC   ", 0}, {"AB", "ABC", -1}, {"ABC", "AB", 1},  {"   ", " ", 0},
      {"", "A", -1},        {"B", "AZ", 1},    {"\x80", "A", -1}, {"A B", "A", 1},
  };
  for (const auto& c : cases) {
    Word a = Word::literal(c.a);
    Word b = Word::literal(c.b);
    EXPECT_EQ(compareWords(Slice(a), Slice(b)), c.want) << "'" << c.a << "' '" << c.b << "'";
  }
}

// A bound orders dates as compareText does, by two numbers where both are
// plain dates of ten characters and by compareText otherwise: a byte above
// 0x7F before every digit, 0x7F after them, trailing blanks ignored.
TEST(Decisions, DateBoundOrdersDatesAsTexts) {
  // `text` with `byte` at `at`.
  auto with = [](std::string text, size_t at, char byte) {
    text[at] = byte;
    return text;
  };
  struct Case {
    std::string date, bound;
    int want;
  };
  const Case cases[] = {
      {"2025/06/30", "2025/06/30", 0},
      {"2025/06/29", "2025/06/30", -1},
      {"2025/07/01", "2025/06/30", 1},
      {with("2025/01/01", 5, '\xE9'), "2025/06/30", -1},
      {"2025/06/30", with("2025/01/01", 5, '\xE9'), 1},
      {with("2025/06/30", 9, '\x80'), "2025/06/30", -1},
      {with("2025/06/30", 0, '\xFF'), "0000/00/00", -1},
      {with("2025/06/30", 9, '\x7F'), "2025/06/39", 1},
      {with("2025/06/30", 5, '\x80'), with("2025/06/30", 5, '\xFF'), -1},
      {"2025/06/3 ", "2025/06/30", -1},
      {"2025/06/30  ", "2025/06/30", 0},
      {"2025/06/30", "2025/06/30 ", 0},
      {"2025/06", "2025/06/30", -1},
      {"", "2025/06/30", -1},
      {"2025/06/30", "", 1},
      {"          ", " ", 0},
  };
  // Each case is checked both through a DateBound and through compareText, so the two orderings
  // are held to the same table.
  for (const Case& c : cases) {
    const int got = DateBound(c.bound).compare(c.date);
    // compare may return any int of the right sign, so it is reduced to -1, 0 or 1; for example 7
    // gives (1) - (0) = 1.
    EXPECT_EQ((got > 0) - (got < 0), c.want) << "'" << c.date << "' against '" << c.bound << "'";
    EXPECT_EQ(compareText(c.date, c.bound), c.want) << "'" << c.date << "' '" << c.bound << "'";
  }
}

// _COMPARE_ITEMS returns 1 when the relation holds and 0 when it does not, and leaves that same
// value in b_Result.
TEST(Decisions, CompareSetsResultForWordsAndNumbers) {
  Word a = Word::literal("ABC");
  Word b = Word::literal("ABD");
  EXPECT_EQ(_COMPARE_ITEMS(_LT, Operand(a), Operand(b)), 1);
  EXPECT_EQ(b_Result, 1);
  EXPECT_EQ(_COMPARE_ITEMS(_GT, Operand(a), Operand(b)), 0);
  EXPECT_EQ(b_Result, 0);
  // Slices: 'BC' of 'ABC' against 'BC'.
  Word bc = Word::literal("BC");
  // The slice starts at position 2 and runs for 2 characters, so positions count from 1.
  EXPECT_EQ(_COMPARE_ITEMS(_EQ, Operand(a, 2, 2), Operand(bc)), 1);

  // With picture 9.99 the held 150 reads as 1.50, which is below 2; comparing the raw held values
  // instead would give 150 > 2, and _LT would fail.
  Number x("9.99", 150);
  Number y("99", 2);
  EXPECT_EQ(_COMPARE_ITEMS(_LT, Operand(x), Operand(y)), 1);
}

TEST(Decisions, LiteralWithOverrideTakesItsPlacesOnFirstUse) {
  Number lit = Number::literal(150);
  Number x("9.99", 150);
  // The override picture makes the literal's 150 read as 1.50 like x, so the outcome is 0.
  EXPECT_EQ(_COMPARE_NO(NumRef(lit, "9.99"), NumRef(x)), 0);
}

TEST(DecisionsFatal, NumberAgainstWordIsFatal) {
  Number n("9");
  Word w(3);
  for (bool numberFirst : {true, false}) {
    // The fatal error ends the process, so each order runs in a child and the test reads its
    // output and exit status.
    auto r = testsupport::runInChild([&] {
      if (numberFirst)
        _COMPARE_ITEMS(_EQ, Operand(n), Operand(w));
      else
        _COMPARE_ITEMS(_EQ, Operand(w), Operand(n));
    });
    EXPECT_EQ(r.out, testsupport::fatalText(msg::err08));
    EXPECT_EQ(r.status, 1);
  }
}

}  // namespace
}  // namespace mq
