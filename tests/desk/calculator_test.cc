// The calculator panel of the journal and the enquiry: its arithmetic, and
// its keys on a form of its own as those forms hold it.
#include <FL/Enumerations.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <string>

#include "desk/calculator.h"
#include "desk/form_behaviour.h"
#include "tests/window/window_kit.h"
#include "ui/form.h"

namespace mq::desk {
namespace {

using namespace windowkit;

// Each case is traced through calculate. For example, "1.005" rounds half up to 1.01, and 1.25 *
// 1.25 = 1.5625 shows as 1.56. Dividing by zero or by a negative number gives 0.00, as do an
// operand that is not a number and an unknown operator.
TEST(Calculate, TakesEachOperandRoundedToTwoPlacesAndShowsTwoPlaces) {
  struct Case {
    const char *first, *op, *second, *result;
  } cases[] = {
      {"1.5", "+", "2.25", "3.75"},    {"12", "-", "20", "-8.00"},
      {"5", "/", "0", "0.00"},   // no division by 0
      {"5", "/", "-2", "0.00"},  // nor by a negative number
      {"10", "/", "4", "2.50"},        {"1", "/", "3", "0.33"},
      {"2", "/", "3", "0.67"},         {"1.2.3", "*", "4", "0.00"},  // not a number: 0
      {"", "+", "", "0.00"},           {".", "+", "7", "7.00"},
      {"1.005", "+", "0", "1.01"},  // rounded half up
      {"-8.00", "*", "3", "-24.00"},   {"1.25", "*", "1.25", "1.56"},
      {"-1.25", "*", "1.25", "-1.56"}, {"99999999.99", "*", "99999999.99", "9999999998000000.00"},
      {"3", "?", "4", "0.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(calculate(c.first, c.op, c.second), c.result)
        << c.first << " " << c.op << " " << c.second;
  }
}

// "other" is an input outside the panel, so a keypad operator can be pressed while the focus is
// away from the calculator. The "calcWhat" button shows the operator and the "result" button shows
// the answer.
const ui::Place kCalc[] = {
    {"other", ui::Kind::input, "", 10, 10, 100, 24},
    {"calc1", ui::Kind::input, "", 10, 50, 80, 24},
    {"calcWhat", ui::Kind::button, "", 95, 50, 25, 24},
    {"calc2", ui::Kind::input, "", 125, 50, 80, 24},
    {"result", ui::Kind::button, "", 210, 50, 80, 24},
};

// The form, calculator and keys are static, so every test of the fixture shares one window. The
// built() check means the form is created and the keys are added and installed only on the first
// SetUp. Later SetUps only bind again and show the window.
class CalculatorPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    static ui::Form form;
    static Calculator calc;
    static FunctionKeys keys;
    if (!form.window().built()) {
      form.create({300, 300, 300, 90}, "Calculator", {}, kCalc);
      calc.bind(form);
      calc.addKeys(keys);
      keys.install(form.window());
    }
    form_ = &form;
    calc.bind(form);
    form.window().show();
    // The native window is what pressKey sends key events to.
    win_ = static_cast<Fl_Window*>(form.window().native());
    settle();
  }
  void TearDown() override { form_->window().hide(); }
  Fl_Widget* widget(const char* name) {
    return static_cast<Fl_Widget*>(form_->widget(name).native());
  }
  // type clears the input first, so its text replaces what was there. typeInto alone appends to
  // the current text.
  void type(const char* name, const char* text) {
    clearInput(widget(name));
    typeInto(widget(name), text);
  }
  std::string result() { return form_->button("result").label(); }
  std::string op() { return form_->button("calcWhat").label(); }
  ui::Form* form_ = nullptr;
  Fl_Window* win_ = nullptr;
};

TEST_F(CalculatorPanel, StartsAtZeroAndRecomputesAsTheSecondOperandIsTyped) {
  EXPECT_EQ(form_->input("calc1").value(), "0.00");
  EXPECT_EQ(form_->input("calc2").value(), "0.00");
  EXPECT_EQ(op(), "+");
  EXPECT_EQ(result(), "0.00");
  type("calc1", "1.5");
  type("calc2", "2.2");
  EXPECT_EQ(result(), "3.70");
  // Appending "5" turns "2.2" into "2.25", and 1.5 + 2.25 gives 3.75.
  typeInto(widget("calc2"), "5");
  EXPECT_EQ(result(), "3.75");
  // Letters do not get into the operands.
  typeInto(widget("calc2"), "x");
  EXPECT_EQ(form_->input("calc2").value(), "2.25");
}

TEST_F(CalculatorPanel, AKeypadOperatorAnywhereSetsTheOperatorAndFocusesTheSecondOperand) {
  type("calc1", "12");
  type("calc2", "20");
  Fl::focus(widget("other"));
  // The focus is on "other", yet the keypad minus still reaches the calculator: 12 - 20 = -8.00.
  pressKey(win_, FL_KP + '-', 0, "-");
  EXPECT_EQ(op(), "-");
  EXPECT_EQ(result(), "-8.00");
  EXPECT_TRUE(form_->input("calc2").hasFocus());
  // Only the operator changes and the operand stays "20": 12 * 20 = 240.00, 12 / 20 = 0.60, 12 +
  // 20 = 32.00.
  for (auto [key, shown, value] : {std::tuple{'*', "*", "240.00"}, std::tuple{'/', "/", "0.60"},
                                   std::tuple{'+', "+", "32.00"}}) {
    pressKey(win_, FL_KP + key, 0, std::string(1, key));
    EXPECT_EQ(op(), shown);
    EXPECT_EQ(result(), value);
    EXPECT_EQ(form_->input("calc2").value(), "20");
  }
}

// The keys put the cursor into the second operand: what is typed there
// takes the place of its 0.00, as it does after F1.
TEST_F(CalculatorPanel, TheSecondOperandTheKeysFocusTakesWhatIsTypedInPlaceOfItsZero) {
  type("calc1", "1100");
  pressKey(win_, FL_KP + '/', 0, "/");
  ASSERT_TRUE(form_->input("calc2").hasFocus());
  EXPECT_EQ(form_->input("calc2").value(), "0.00");
  // The typed "11" replaces the focused "0.00", and 1100 / 11 = 100.00.
  typeKeys(win_, "11");
  EXPECT_EQ(form_->input("calc2").value(), "11");
  EXPECT_EQ(result(), "100.00");
  pressKey(win_, FL_F + 1);
  ASSERT_TRUE(form_->input("calc2").hasFocus());
  // After F1 the first operand holds 100.00, so typing 4 gives 100 / 4 = 25.00.
  typeKeys(win_, "4");
  EXPECT_EQ(form_->input("calc2").value(), "4");
  EXPECT_EQ(result(), "25.00");
}

TEST_F(CalculatorPanel, F1ChainsTheResultIntoTheFirstOperand) {
  type("calc1", "12");
  type("calc2", "20");
  pressKey(win_, FL_KP + '-', 0, "-");
  pressKey(win_, FL_F + 1);
  // F1 moves -8.00 into the first operand and resets the second. The result reads 0.00 rather than
  // -8.00 until a second operand is typed; then -8 - 2 gives -10.00.
  EXPECT_EQ(form_->input("calc1").value(), "-8.00");
  EXPECT_EQ(form_->input("calc2").value(), "0.00");
  EXPECT_EQ(result(), "0.00");
  EXPECT_TRUE(form_->input("calc2").hasFocus());
  type("calc2", "2");
  EXPECT_EQ(result(), "-10.00");
  screenshot("calculator_panel");
}

}  // namespace
}  // namespace mq::desk
