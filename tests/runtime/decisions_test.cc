// Comparisons of numbers and Words and the relation codes.
#include "runtime/decisions/decisions.h"

#include <gtest/gtest.h>

#include "runtime/common/common.h"
#include "tests/support/child.h"

namespace mq {
namespace {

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

TEST(Decisions, CompareSetsResultForWordsAndNumbers) {
  Word a = Word::literal("ABC");
  Word b = Word::literal("ABD");
  EXPECT_EQ(_COMPARE_ITEMS(_LT, Operand(a), Operand(b)), 1);
  EXPECT_EQ(b_Result, 1);
  EXPECT_EQ(_COMPARE_ITEMS(_GT, Operand(a), Operand(b)), 0);
  EXPECT_EQ(b_Result, 0);
  // Slices: 'BC' of 'ABC' against 'BC'.
  Word bc = Word::literal("BC");
  EXPECT_EQ(_COMPARE_ITEMS(_EQ, Operand(a, 2, 2), Operand(bc)), 1);

  Number x("9.99", 150);
  Number y("99", 2);
  EXPECT_EQ(_COMPARE_ITEMS(_LT, Operand(x), Operand(y)), 1);
}

TEST(Decisions, LiteralWithOverrideTakesItsPlacesOnFirstUse) {
  Number lit = Number::literal(150);
  Number x("9.99", 150);
  EXPECT_EQ(_COMPARE_NO(NumRef(lit, "9.99"), NumRef(x)), 0);
}

TEST(DecisionsFatal, NumberAgainstWordIsFatal) {
  Number n("9");
  Word w(3);
  for (bool numberFirst : {true, false}) {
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
