// The panel's text helpers and its command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/dispatch.h"
#include "panel/msgwin/message_window.h"
#include "panel/panel.h"
#include "panel/startup.h"

namespace mq::panel {
namespace {

TEST(FormatAmount, BlanksLeadingZerosAndGroupsThousands) {
  struct Case {
    const char* field;
    const char* shown;
  };
  const Case cases[] = {
      {"1234567.89", "1,234,567.89"},
      {"   1234.56", "   1,234.56"},
      {"     12.50", "     12.50"},
      {"0001234.56", "   1,234.56"},
      {"0000000.50", "       .50"},
      {"      0.00", "      0.00"},
      {"0000000.00", ""},
      {"     12.5 ", ""},
      {"          ", ""},
      {"", ""},
      {"9999999.99", "9,999,999.99"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_amount(c.field), c.shown) << '"' << c.field << '"';
}

TEST(IsBlank, EveryKindOfWhiteSpaceAndNothingElse) {
  EXPECT_TRUE(is_blank(""));
  EXPECT_TRUE(is_blank(" \t\n\v\f\r"));
  EXPECT_FALSE(is_blank("  x "));
  EXPECT_FALSE(is_blank(std::string_view("\0", 1)));
}

TEST(CommandLine, YearAndMessageModeInAnyOrder) {
  struct Case {
    std::vector<const char*> args;
    MessageMode mode;
    const char* year;  // nullptr: none
    bool help;
    bool error;
  };
  const Case cases[] = {
      {{}, MessageMode::toolkit, nullptr, false, false},
      {{"2024"}, MessageMode::toolkit, "2024", false, false},
      {{"--message-window", "2024"}, MessageMode::window, "2024", false, false},
      {{"2024", "--message-window"}, MessageMode::window, "2024", false, false},
      {{"abc"}, MessageMode::toolkit, "abc", false, false},
      {{"-5"}, MessageMode::toolkit, "-5", false, false},
      {{"--help"}, MessageMode::toolkit, nullptr, true, false},
      {{"-h"}, MessageMode::toolkit, nullptr, true, false},
      {{"--messages"}, MessageMode::toolkit, nullptr, false, true},
      {{"2024", "2025"}, MessageMode::toolkit, "2024", false, true},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"ledgerpanel"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const CommandLine line = parse_command_line(static_cast<int>(argv.size()), argv.data());
    const std::string shown = argv.size() > 1 ? argv[1] : "(none)";
    EXPECT_EQ(line.options.mode, c.mode) << shown;
    EXPECT_EQ(line.options.year.has_value(), c.year != nullptr) << shown;
    if (c.year && line.options.year) {
      EXPECT_EQ(*line.options.year, c.year);
    }
    EXPECT_EQ(line.help, c.help) << shown;
    EXPECT_EQ(!line.error.empty(), c.error) << shown;
  }
  EXPECT_NE(usage_text().find("--message-window"), std::string::npos);
}

TEST(MessageWindowText, TheLongerWordsOfTheMessageWindow) {
  EXPECT_EQ(message_window_text("Missing/Full file system"),
            "Missing/Full file system \n contact supplier");
  EXPECT_EQ(message_window_text("Invalid Date"), "Invalid Date \n Press any key to exit");
  EXPECT_EQ(message_window_text("Invalid Report Date"),
            "Invalid Report Date \n Press any key to exit");
  // Everything else reads as in the dialogs.
  EXPECT_EQ(message_window_text("Commit changes to database ?"), "Commit changes to database ?");
  EXPECT_EQ(message_window_text("Invalid Date "), "Invalid Date ");
}

TEST(LookupKind, HandsTheUserBackToTheWindowOfTheField) {
  EXPECT_EQ(state_of_lookup_kind(1), kChartState);
  for (int kind : {2, 3, 4}) EXPECT_EQ(state_of_lookup_kind(kind), kJournalState);
  EXPECT_EQ(state_of_lookup_kind(5), kEnquiryState);
}

}  // namespace
}  // namespace mq::panel
