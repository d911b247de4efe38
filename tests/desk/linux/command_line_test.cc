// ledgerdesk's command line: which window it starts with, and the usage
// that lists the minimal main window's option.
#include "desk/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace mq::desk {
namespace {

// Each case gives the arguments after the program's name, the window readCommandLine picks and the
// extra argument it keeps. Only a first argument of --minimal or --help changes the window, so
// "2025 --minimal" still starts the main window. After --minimal, the next argument is kept as
// extra without being acted on, even when it is "--help".
TEST(CommandLine, TheFirstArgumentChoosesTheWindow) {
  struct Case {
    std::vector<const char*> arguments;  // after the program's name
    StartForm form;
    std::optional<std::string> extra;
  } cases[] = {
      {{}, StartForm::main, std::nullopt},
      {{"2025"}, StartForm::main, std::nullopt},
      {{"2025", "--minimal"}, StartForm::main, std::nullopt},
      {{"--minimal"}, StartForm::minimal, std::nullopt},
      {{"--minimal", "2025"}, StartForm::minimal, "2025"},
      {{"--minimal", "--help"}, StartForm::minimal, "--help"},
      {{"--help"}, StartForm::usage, std::nullopt},
      {{"--help", "--minimal"}, StartForm::usage, std::nullopt},
  };
  for (const Case& c : cases) {
    // argv[0] is the program's name, so a case with no arguments is read with an argc of 1.
    std::vector<const char*> argv{"ledgerdesk"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    SCOPED_TRACE(::testing::PrintToString(argv));
    const CommandLine line = readCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(line.form, c.form);
    // An absent extra becomes nullopt, so it compares equal to a case that expects no extra
    // argument.
    EXPECT_EQ(line.extra ? std::optional<std::string>(*line.extra) : std::nullopt, c.extra);
  }
}

TEST(CommandLine, TheUsageListsEveryForm) {
  const std::string text = usage();
  for (const char* line : {"usage: ledgerdesk [YEAR]\n", "       ledgerdesk --minimal\n",
                           "       ledgerdesk --help\n", "financial year 2024"}) {
    // Each expected piece may sit anywhere in the usage text, so their order is not checked. A
    // failure prints the piece that was not found.
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(extraArgumentRefusal("2025"),
            "The minimal main window opens the financial year 2024 and takes no other "
            "argument: \"2025\"");
}

}  // namespace
}  // namespace mq::desk
