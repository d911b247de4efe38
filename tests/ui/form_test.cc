// Windows built from tables: every row's widget where its row puts it,
// of its kind, with its caption and its input rules; the table is what the
// tests read to find a widget.
// GoogleTest before the toolkit, whose X headers define None.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <string>

#include "frontend/typing.h"
#include "tests/window/window_kit.h"
#include "ui/form.h"

namespace mq::ui {
namespace {

using namespace windowkit;

// A form of every kind of row, the minimal main window's group box among
// them (its rows placed relative to the box).
const Place kEveryKind[] = {
    {"Label1", Kind::label, "Company No.:", 10, 10, 71, 16},
    {"company_no",
     Kind::input,
     "",
     84,
     8,
     24,
     27,
     {},
     {.maxBytes = 2, .filter = KeyFilter::digits, .name = "Company No"}},
    {"company_spinner", Kind::upDown, "", 108, 4, 17, 31},
    {"win1_title", Kind::groupBox, "Year", 20, 52, 264, 176},
    {"win1_but1", Kind::radioButton, "SYSTEM", 32, 10, 64, 21, "win1_title"},
    {"win1_but2", Kind::radioButton, "General Ledger", 32, 48, 103, 21, "win1_title"},
    {"win1_exit", Kind::button, "Exit", 92, 120, 75, 25, "win1_title"},
    {"password", Kind::secretInput, "", 300, 10, 80, 24, {}, {.maxBytes = 8}},
    {"value", Kind::input, "Value", 300, 40, 80, 24, {}, {.filter = KeyFilter::digitsAndPoint}},
    {"price", Kind::input, "Unit Price..:", 300, 220, 80, 24, {}, {.maxBytes = 9, .number = true}},
    {"count", Kind::intInput, "", 300, 70, 50, 24},
    {"name", Kind::output, "", 300, 100, 150, 24},
    {"flag2", Kind::spinner, "Flag2..:", 300, 130, 35, 20},
    {"combo", Kind::choice, "", 300, 160, 45, 20},
    {"frame", Kind::box, "", 290, 0, 300, 200, {}, {}, Frame::thinUp},
    {"PageControl1", Kind::tabs, "", 10, 250, 400, 150},
    {"TabSheet1", Kind::page, "Menu", 10, 275, 400, 125, "PageControl1"},
    {"TabSheet2", Kind::page, "General Ledger", 10, 275, 400, 125, "PageControl1"},
    {"lastreference", Kind::input, "", 100, 290, 80, 24, "TabSheet2", {.maxBytes = 10}},
    {"picks", Kind::list, "", 420, 250, 160, 150},
    {"ListView", Kind::reportList, "", 600, 10, 300, 200},
    {"sidebar", Kind::tree, "", 600, 220, 140, 180},
    {"Memo1", Kind::textView, "", 750, 220, 200, 180},
    {"menu", Kind::menuBar, "", 600, 410, 300, 25},
    {"detail", Kind::group, "", 10, 410, 400, 60},
    {"bSave", Kind::button, "Save", 20, 420, 75, 25, "detail"},
};

TEST(Form, EveryRowIsBuiltWhereItsRowPutsIt) {
  Form form;
  form.create({20, 20, 960, 480}, "Brantwick P/L", {}, kEveryKind);
  form.window().show();
  settle();
  auto* root = static_cast<Fl_Window*>(form.window().native());
  EXPECT_EQ(form.window().title(), "Brantwick P/L");
  GroupBox& box = form.groupBox("win1_title");
  for (const Place& p : form.layout()) {
    Widget& w = form.widget(p.name);
    int x = p.x, y = p.y;
    if (p.in == "win1_title") {
      x += box.clientX();
      y += box.clientY();
    }
    EXPECT_EQ(w.bounds(), (Bounds{x, y, p.w, p.h})) << p.name;
    if (p.kind != Kind::tabs && p.kind != Kind::menuBar && p.kind != Kind::list &&
        p.kind != Kind::reportList && p.kind != Kind::tree && p.kind != Kind::textView &&
        p.kind != Kind::upDown) {
      EXPECT_EQ(w.label(), p.caption) << p.name;
    }
    // The widget sits inside its container.
    if (!p.in.empty()) {
      EXPECT_EQ(static_cast<Fl_Widget*>(w.native())->parent(), form.widget(p.in).native())
          << p.name;
    } else {
      EXPECT_EQ(static_cast<Fl_Widget*>(w.native())->parent(), root) << p.name;
    }
  }
  EXPECT_EQ(form.input("company_no").maxBytes(), 2);
  EXPECT_EQ(form.input("company_no").filter(), KeyFilter::digits);
  EXPECT_EQ(form.secretInput("password").maxBytes(), 8);
  EXPECT_EQ(form.input("value").filter(), KeyFilter::digitsAndPoint);
  EXPECT_EQ(form.input("lastreference").maxBytes(), 10);
  EXPECT_EQ(form.intInput("count").filter(), KeyFilter::digits);
  // The names the typing rule's messages give them: the one given, else the
  // caption without the dots and the colon it ends in.
  EXPECT_EQ(form.input("company_no").name(), "Company No");
  EXPECT_EQ(form.input("price").name(), "Unit Price");
  EXPECT_TRUE(form.input("price").number());
  EXPECT_EQ(static_cast<Fl_Widget*>(form.box("frame").native())->box(), FL_THIN_UP_BOX);
  // The tabs begin on their first page.
  EXPECT_EQ(form.tabs("PageControl1").selected(), &form.page("TabSheet1"));
  // A radio button of the group box: choosing one turns the other off.
  form.radioButton("win1_but2").setValue(true);
  click(static_cast<Fl_Widget*>(form.radioButton("win1_but1").native()));
  EXPECT_TRUE(form.radioButton("win1_but1").value());
  EXPECT_FALSE(form.radioButton("win1_but2").value());
  // Typed through the row's rules, under the programs' typing rule.
  setTypingRule(frontend::admit, nullptr);
  form.input("company_no").focus();
  for (char c : std::string("1x23")) pressKey(root, c, 0, std::string(1, c));
  EXPECT_EQ(form.input("company_no").value(), "12");
  setTypingRule(nullptr, nullptr);
  form.groupBox("win1_title").setLabel("2026");
  screenshot("form-every-kind");
}

TEST(FormDeathTest, ANameTheTableDoesNotHaveIsAFaultOfTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const Place rows[] = {{"bSave", Kind::button, "Save", 10, 10, 75, 25},
                        {"bSave", Kind::button, "Save", 10, 40, 75, 25}};
  EXPECT_DEATH(
      {
        Form form;
        form.create({0, 0, 100, 100}, "", {}, std::span(rows, 1));
        form.input("bSave");
      },
      "window layout: a row of another kind: \"bSave\"");
  EXPECT_DEATH(
      {
        Form form;
        form.create({0, 0, 100, 100}, "", {}, std::span(rows, 1));
        form.button("bCancel");
      },
      "window layout: no row named \"bCancel\"");
  EXPECT_DEATH(
      {
        Form form;
        form.create({0, 0, 100, 100}, "", {}, rows);
      },
      "window layout: a second row named \"bSave\"");
}

}  // namespace
}  // namespace mq::ui
