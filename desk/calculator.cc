// The calculator panel: operands in hundredths, computed without rounding
// until the result's own 2 places.
#include "desk/calculator.h"

#include <cstdint>

#include "runtime/common/typed.h"

namespace mq::desk {

namespace {

__extension__ typedef __int128 Wide;

constexpr std::string_view kZero = "0.00";

// a / b rounded half away from zero (b > 0).
Wide dividedRounded(Wide a, Wide b) {
  const Wide q = a / b;
  const Wide r = a % b;
  if (2 * (r < 0 ? -r : r) >= b) return a < 0 ? q - 1 : q + 1;
  return q;
}

// The operand as hundredths: the text read exactly as the number typed, then
// rounded to 2 places; 0 when it does not read as a number.
Wide hundredths(std::string_view text) {
  const size_t point = text.find('.');
  size_t places = 0;
  if (point != std::string_view::npos) {
    const size_t end = text.find_last_not_of(' ');
    places = end > point ? end - point : 0;
  }
  // More places than 64 bits can scale do not read cleanly either.
  if (places > 18) return 0;
  int64_t held = 0;
  if (!typed::read(text, static_cast<int>(places), held)) return 0;
  if (places <= 2) {
    for (size_t p = places; p < 2; ++p) held *= 10;
    return held;
  }
  Wide scale = 1;
  for (size_t p = 2; p < places; ++p) scale *= 10;
  return dividedRounded(held, scale);
}

std::string fixedTwo(Wide cents) {
  const bool negative = cents < 0;
  if (negative) cents = -cents;
  // The digits from the last: two places, the point, then at least one
  // whole digit.
  std::string reversed;
  for (int n = 0; n < 3 || cents > 0; ++n) {
    if (n == 2) reversed.push_back('.');
    reversed.push_back(static_cast<char>('0' + static_cast<int>(cents % 10)));
    cents /= 10;
  }
  if (negative) reversed.push_back('-');
  return std::string(reversed.rbegin(), reversed.rend());
}

}  // namespace

std::string calculate(std::string_view first, std::string_view op, std::string_view second) {
  const Wide a = hundredths(first);
  const Wide b = hundredths(second);
  if (op == "+") return fixedTwo(a + b);
  if (op == "-") return fixedTwo(a - b);
  if (op == "*") return fixedTwo(dividedRounded(a * b, 100));
  if (op == "/" && b > 0) return fixedTwo(dividedRounded(a * 100, b));
  return std::string(kZero);
}

void Calculator::bind(ui::Form& form) {
  calc1_ = &form.input("calc1");
  calcWhat_ = &form.button("calcWhat");
  calc2_ = &form.input("calc2");
  result_ = &form.button("result");
  calc1_->setFilter(ui::KeyFilter::digitsAndPoint);
  calc2_->setFilter(ui::KeyFilter::digitsAndPoint);
  calc1_->setName("The calculator's first number");
  calc2_->setName("The calculator's second number");
  calc1_->setValue(kZero);
  calc2_->setValue(kZero);
  calcWhat_->setLabel("+");
  result_->setLabel(kZero);
}

void Calculator::addKeys(FunctionKeys& keys) {
  const std::pair<ui::Key, std::string_view> operators[] = {
      {ui::Key::padMultiply, "*"},
      {ui::Key::padPlus, "+"},
      {ui::Key::padMinus, "-"},
      {ui::Key::padDivide, "/"},
  };
  for (const auto& [key, op] : operators) {
    keys.on(key, [this, op = op](const ui::KeyEvent&) {
      setOperator(op);
      return true;
    });
    // The keypad's minus is the calculator's, never a sign typed.
    keys.ownPresses(key);
  }
  keys.on(ui::Key::F1, [this](const ui::KeyEvent&) {
    chain();
    return true;
  });
  keys.onOtherRelease([this](const ui::KeyEvent& key) {
    if (key.focus == calc2_) recompute();
  });
}

void Calculator::recompute() {
  result_->setLabel(calculate(calc1_->value(), calcWhat_->label(), calc2_->value()));
}

std::string Calculator::result() const {
  return result_->label();
}

void Calculator::setOperator(std::string_view op) {
  calcWhat_->setLabel(op);
  recompute();
  calc2_->focus();
}

void Calculator::chain() {
  calc1_->setValue(result_->label());
  calc2_->setValue(kZero);
  result_->setLabel(kZero);
  calc2_->focus();
}

}  // namespace mq::desk
