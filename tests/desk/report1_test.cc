// The reports form opened from the main window's "Reports" as a user opens
// it: the period end, the roll-up choice and the closing stock typed, a
// statement's button clicked, the statement read in the report display;
// every message read back through the message seam.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/contract.h"
#include "desk/forms.h"
#include "desk/unit0.h"
#include "tests/desk/desk_window_util.h"
#include "tests/window/window_kit.h"

namespace mq::desk {
namespace {

using namespace windowkit;
using coretest::pad;
using desktest::fl;

constexpr int kReportsNode = 5;

class Reports : public desktest::DeskForms {
 protected:
  ui::Form& form() { return Rpt1().form(); }
  Fl_Window* win() { return static_cast<Fl_Window*>(Rpt1().window().native()); }
  ui::Input& edit(const char* name) { return form().input(name); }

  // The reports form opened from the main window for `company`; `inside`
  // runs while it is up, and the form is closed after it if still up.
  void openReports(const char* company, std::function<void()> inside) {
    men1().form().input("company_no").setValue(company);
    onModal([&](Fl_Window* shown) {
      EXPECT_EQ(shown, win());
      inside();
      if (win()->shown()) closeWindow(win());
    });
    desktest::clickSidebar(kReportsNode);
    EXPECT_EQ(pendingModalBodies(), 0);
  }
  void period(const char* dd, const char* mm, const char* ccyy) {
    retype(edit("eop_dd"), dd);
    retype(edit("eop_mm"), mm);
    retype(edit("eop_ccyy"), ccyy);
  }
  // Clicks a statement's button; the text the report display then shows.
  std::string print(const char* button) {
    std::string shown;
    onModal([&](Fl_Window* display) {
      EXPECT_EQ(display, Dsp1().window().native());
      EXPECT_FALSE(win()->shown());
      shown = Dsp1().form().textView("Memo1").text();
      closeWindow(display);
    });
    windowkit::click(fl(form().button(button)));
    return shown;
  }
  // Clicks a statement's button that must print nothing.
  void refused(const char* button) {
    windowkit::click(fl(form().button(button)));
    EXPECT_FALSE(Dsp1().window().visible());
  }
  std::vector<std::string> journal() { return desktest::tableRows(core::state().B02_Table); }
};

TEST_F(Reports, OpensOnTheYearsEndWithSubAccountsAndNoClosingStockEachTime) {
  for (int opening = 0; opening < 2; ++opening) {
    openReports("2", [&] {
      EXPECT_EQ(Rpt1().window().screenBounds(), (ui::Bounds{100, 100, 340, 220}));
      EXPECT_EQ(Rpt1().window().title(), "02 Print Reports");
      EXPECT_EQ(
          edit("eop_dd").value() + "/" + edit("eop_mm").value() + "/" + edit("eop_ccyy").value(),
          "30/06/2025");
      ui::Choice& sub = form().choice("sub_Combo");
      ASSERT_EQ(sub.size(), 2);
      EXPECT_EQ(sub.text(0), "S");
      EXPECT_EQ(sub.text(1), "C");
      EXPECT_EQ(sub.value(), 0);
      EXPECT_EQ(edit("closing").value(), "0.0");
      if (opening == 0) screenshot("reports");
      // Changed, and put back by the next opening.
      period("31", "12", "2024");
      sub.setValue(1);
      retype(edit("closing"), "100");
    });
  }
  EXPECT_TRUE(messages.asked().empty());
}

TEST_F(Reports, AStatementIsRefusedWithoutAValidPeriodEndOrItsSpecialAccounts) {
  struct Case {
    const char* company;
    const char* dd;
    const char* button;
    const char* told;
  } cases[] = {
      {"2", "31", "bProfit", "Invalid Date"},
      {"2", "", "bBalance", "Invalid Date"},
      {"1", "30", "bProfit", "Missing PA or PL Account"},
      {"1", "30", "bTrading", "Missing PA or PL Account"},
      {"2", "30", "bTrading", "Missing AS,TO or TC Account"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.company) + " " + c.dd + " " + c.button);
    openReports(c.company, [&] {
      const std::vector<std::string> before = journal();
      period(c.dd, "06", "2025");
      refused(c.button);
      expectTold({c.told});
      // The form stays open; nothing is written or posted.
      EXPECT_TRUE(win()->shown());
      EXPECT_EQ(journal(), before);
    });
    for (const char* file : {"B04_2025.P&L", "B04_2025.TRD", "B04_2025.BAL"}) {
      EXPECT_FALSE(coretest::fileExists(file)) << file;
    }
  }
}

TEST_F(Reports, EachStatementIsShownOnceItIsWritten) {
  struct Case {
    const char* company;
    const char* button;
    const char* file;
    const char* tag;
  } cases[] = {
      {"2", "bProfit", "./B04_2025.P&L", "[B0400001-P/L] 02 South Pty Ltd"},
      {"2", "bBalance", "./B04_2025.BAL", "[B0400001-BAL] 02 South Pty Ltd"},
      {"1", "bBalance", "./B04_2025.BAL", "[B0400001-BAL] 01 North Pty Ltd"},
      // A group's statements need no special accounts.
      {"5", "bProfit", "./B04_2025.P&L", "[B0400001-P/L] 05 North and South"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string shown;
    openReports(c.company, [&] {
      shown = print(c.button);
      EXPECT_FALSE(win()->shown());
    });
    EXPECT_EQ(unit0().Str, c.file);
    EXPECT_EQ(shown, coretest::readFile(c.file));
    EXPECT_EQ(coretest::linesOf(shown).at(1).rfind(c.tag, 0), 0u) << coretest::linesOf(shown).at(1);
  }
  EXPECT_TRUE(messages.asked().empty()) << ::testing::PrintToString(messages.texts());
}

// Company 2 with the stock accounts of a trading statement.
class Trading : public Reports {
 protected:
  void beforeOpen() override {
    std::string chart = desktest::fixtureFile("B01_2025.CSV");
    chart.insert(chart.find("02,30000"),
                 coretest::chartLine(2, 25000, "Stock on Hand", "AS", 0, "DR"));
    chart.insert(chart.find("02,59000"),
                 coretest::chartLine(2, 45000, "Opening Stock", "TO", 0, "DR") +
                     coretest::chartLine(2, 46000, "Closing Stock", "TC", 0, "CR"));
    coretest::writeFile("B01_2025.CSV", chart);
  }
};

TEST_F(Trading, TakesTheRollUpChoiceAndPostsTheClosingStock) {
  std::string shown;
  openReports("2", [&] {
    form().choice("sub_Combo").setValue(1);
    retype(edit("closing"), "1500.00");
    shown = print("bTrading");
  });
  core::CoreState& s = core::state();
  EXPECT_EQ(s.w_Sub.view(), "C");
  EXPECT_EQ(s.w_Closing.view(), "1500.00   ");
  EXPECT_EQ(unit0().Str, "./B04_2025.TRD");
  EXPECT_EQ(shown, coretest::readFile("B04_2025.TRD"));
  // The closing stock stands in the journal as the statement posted it.
  bool posted = false;
  for (const std::string& row : journal()) {
    if (row.find("Closing Stock to Stock on Hand") == std::string::npos) continue;
    posted = true;
    EXPECT_EQ(row.substr(0, 30), "022025/06/3023:59:022500046000");
    EXPECT_NE(row.find("   1500.00"), std::string::npos) << row;
  }
  EXPECT_TRUE(posted);
  EXPECT_TRUE(messages.asked().empty()) << ::testing::PrintToString(messages.texts());
}

TEST_F(Trading, AClosingStockTheJournalCannotHoldIsRefusedBeforeAnythingIsPosted) {
  struct Case {
    const char* closing;
    const char* told;
  } cases[] = {
      {"12345678", "Closing Stock takes at most 7 digits before the point"},
      {"1.234", "Closing Stock takes at most 2 digits after the point"},
      {"1,500", "Closing Stock is not a number"},
  };
  openReports("2", [&] {
    const std::vector<std::string> before = journal();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.closing);
      retype(edit("closing"), c.closing);
      refused("bTrading");
      expectTold({c.told});
      EXPECT_EQ(journal(), before);
      EXPECT_FALSE(coretest::fileExists("B04_2025.TRD"));
    }
    // The profit and loss takes no closing stock: it prints all the same.
    EXPECT_NE(print("bProfit"), "");
  });
}

// The closing stock is a number: a minus typed or pasted is refused as it
// comes, naming the field, and so is a paste past its width.
TEST_F(Trading, AClosingStockTakesNoMinusAndNothingPastItsWidth) {
  openReports("2", [&] {
    retype(edit("closing"), "");
    typeKeys(win(), "-5");
    EXPECT_EQ(edit("closing").value(), "5");
    expectTold({"Closing Stock cannot be negative"});
    retype(edit("closing"), "");
    ASSERT_TRUE(pasteFromOtherProgram(win(), "-1500.00"));
    expectTold({"Closing Stock cannot be negative"});
    ASSERT_TRUE(pasteFromOtherProgram(win(), "12345678.901"));
    expectTold({"Closing Stock takes at most 10 characters"});
    EXPECT_EQ(edit("closing").value(), "");
    EXPECT_FALSE(coretest::fileExists("B04_2025.TRD"));
  });
}

// A journal with no room left for the profit entry of company 2.
class FullJournal : public Reports {
 protected:
  void beforeOpen() override {
    std::string lines;
    for (int i = 0; i < 4095; ++i) {
      const std::string time = coretest::digits(10 + i / 3600, 2) + ":" +
                               coretest::digits(i / 60 % 60, 2) + ":" + coretest::digits(i % 60, 2);
      lines += coretest::journalLine(1, "2024/07/02", time, 10000, 40000, "Sale", "1.00");
    }
    coretest::writeFile("B02_2025.CSV", lines);
  }
};

TEST_F(FullJournal, IsToldApartFromAMissingAccount) {
  openReports("2", [&] {
    refused("bProfit");
    expectTold(
        {"B02_Table size has been exceeded: the statement posts its entries into the "
         "general journal, which holds at most 4,095 entries of all companies; nothing was "
         "posted or printed"});
    EXPECT_TRUE(win()->shown());
  });
  EXPECT_FALSE(coretest::fileExists("B04_2025.P&L"));
}

}  // namespace
}  // namespace mq::desk
