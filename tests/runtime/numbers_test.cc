// Decimal arithmetic: alignment, rounding into the target, the decimal
// fallback for wide products, and the fatal misuse errors.
#include "runtime/numbers/numbers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/common/common.h"
#include "runtime/common/picture.h"
#include "tests/support/child.h"

namespace mq {
namespace {

struct ArithCase {
  const char* what;
  int code;
  std::string targetPic;
  int64_t target;
  std::string operandPic;
  int64_t operand;
  int64_t want;
};

TEST(Numbers, ArithmeticRoundsHalfAwayFromZeroIntoTheTarget) {
  const ArithCase cases[] = {
      {"10.00 + 0.005", num::add, "######9.99", 1000, "9.999", 5, 1001},
      {"10.00 + 0.004", num::add, "######9.99", 1000, "9.999", 4, 1000},
      {"-10.00 - 0.005", num::subtract, "######9.99-", -1000, "9.999", 5, -1001},
      {"1.25 x 0.5", num::multiply, "######9.99", 125, "9.9", 5, 63},
      {"10 / 3", num::divide, "######9.99", 1000, "9", 3, 333},
      {"2 / 3", num::divide, "######9.99", 200, "9", 3, 67},
      {"-10 / 4 one place", num::divide, "####9.9-", -100, "9", 4, -25},
      {"-10 / 4 no places", num::divide, "####9-", -10, "9", 4, -3},
      {"10 / 0.5", num::divide, "####9.99", 1000, "9.9", 5, 2000},
      {"equals with more places", num::equals, "######9.99", 0, "9.999", 1235, 124},
      {"equals with fewer places", num::equals, "######9.999", 0, "9.9", 15, 1500},
      {"integer + places", num::add, "999999-", 5, "9.99", 150, 7},
      {"picture does not limit the value", num::add, "99", 99, "99", 99, 198},
  };
  for (const auto& c : cases) {
    Number t(c.targetPic, c.target);
    Number o(c.operandPic, c.operand);
    _NUMBERS(c.code, Operand(t), Operand(o));
    EXPECT_EQ(t.value(), c.want) << c.what;
  }
}

TEST(Numbers, WideProductGoesThroughTheDecimalFallback) {
  // The square of 12,345,678,901 keeps only one digit more than the
  // target's nine digit positions.
  Number t("999999999", 12345678901);
  Number o("99999999999", 12345678901);
  numMultiply(t, o);
  EXPECT_TRUE(b_BCD_Flag);
  EXPECT_EQ(t.value(), 6596567801);
}

TEST(Numbers, FallbackWithPlacesRoundsOnTheFirstDroppedDigit) {
  // 9,000,000,000.00 x 9,000,000,000.5 (one place): the product exceeds 63
  // bits; the operand's place is dropped with rounding.
  Number t("#,###,###,###,###,##9.99", 900000000000);
  Number o("99999999999.9", 90000000005);
  numMultiply(t, o);
  EXPECT_TRUE(b_BCD_Flag);
  // 900000000000 x 90000000005 = 81000000004500000000000; one digit dropped
  // (0, no rounding), then at most 19 digits packed.
  EXPECT_EQ(t.value(), 450000000000);
}

TEST(Numbers, FallbackByAnIntegerIsNeverRoundedUp) {
  Number t("9999999999999999999", 999999999999);
  Number o("9999999999", 99999999);
  numMultiply(t, o);
  EXPECT_TRUE(b_BCD_Flag);
  // 99,999,998,999,900,000,001: nineteen digits are kept, and the highest of
  // them goes too because they pass the signed range.
  EXPECT_EQ(t.value(), 999998999900000001);
}

TEST(Numbers, LiteralTakesItsPlacesFromItsFirstOverride) {
  Number lit = Number::literal(1234567);
  Number t("####9.9999");
  _NUMBERS(num::equals, Operand(t), Operand(lit, "999.9999-"));
  EXPECT_EQ(t.value(), 1234567);  // 123.4567
  // The scale is settled: a later plain use keeps the four places.
  Number u("####9.99");
  _NUMBERS(num::equals, Operand(u), Operand(lit));
  EXPECT_EQ(u.value(), 12346);
}

TEST(Numbers, ScaleIsSettledOnFirstUseAndSticks) {
  Number t("####9.99", 100);
  Number one = Number::literal(1);
  numAdd(t, one);
  EXPECT_EQ(t.value(), 200);
  EXPECT_EQ(t.header.Scale, 100);
}

TEST(Numbers, EqualsFromTextAndFormatToText) {
  Number t("######9.99");
  Word w(12, "  1,234.5");
  numEquals(t, Slice(w));
  EXPECT_EQ(t.value(), 123450);
  EXPECT_EQ(returnCode(), 9);

  Word out(12, "xxxxxxxxxxxx");
  _NUMBERS(num::format, Operand(t), Operand(out, 2));
  EXPECT_EQ(out.str(), "x   1234.50x");
}

TEST(NumbersFatal, MisuseIsFatalWithThePackageMessage) {
  Word w(5, "12");
  Number n("999");
  Number noPic = Number::integer(3);
  Number huge("9999999999999999999", INT64_MAX);
  Number min("9999999999999999999-", INT64_MIN);
  Number zero("9");
  struct Case {
    std::function<void()> body;
    std::string_view message;
  };
  const Case cases[] = {
      {[&] { _NUMBERS(num::add, Operand(w), Operand(n)); }, msg::err03},
      {[&] { _NUMBERS(num::add, Operand(n), Operand(w)); }, msg::err04},
      {[&] { numAdd(noPic, n); }, msg::err06},
      {[&] { numAdd(huge, huge); }, msg::err02},
      {[&] { numAdd(n, min); }, msg::err05},
      {[&] { numDivide(n, zero); }, msg::err02},
  };
  for (const auto& c : cases) {
    auto r = testsupport::runInChild(c.body);
    EXPECT_EQ(r.out, testsupport::fatalText(c.message));
    EXPECT_EQ(r.status, 1);
  }
  EXPECT_EQ(n.value(), 0);  // nothing stored by a call that ended the program
}

TEST(NumbersFatal, AlignmentOverflowIsTheRangeError) {
  Number big("9999999999999999999", INT64_MAX / 10);
  Number places("9.999", 1);
  auto r = testsupport::runInChild([&] { numAdd(big, places); });
  EXPECT_EQ(r.out, testsupport::fatalText(msg::err02));
}

}  // namespace
}  // namespace mq
