// What ledgerdesk's command line asks for: the main window over a financial
// year (the one named, or the one today falls in), the minimal main window
// over its fixed year, or the usage.
#ifndef DESK_COMMAND_LINE_H_
#define DESK_COMMAND_LINE_H_

#include <optional>
#include <string>
#include <string_view>

namespace mq::desk {

// The options, as the first argument.
inline constexpr std::string_view kMinimalOption = "--minimal";
inline constexpr std::string_view kHelpOption = "--help";

enum class StartForm {
  main,     // the main window; the first argument, if any, names the year
  minimal,  // the minimal main window
  usage,    // the usage on standard output, nothing else
};

struct CommandLine {
  StartForm form = StartForm::main;
  // With the minimal window: the argument that follows its option, which it
  // does not take (it opens its fixed year only).
  std::optional<std::string_view> extra;
};
CommandLine readCommandLine(int argc, const char* const* argv);

// What --help writes.
std::string usage();

// The message that refuses an argument after the minimal window's option.
std::string extraArgumentRefusal(std::string_view extra);

}  // namespace mq::desk

#endif  // DESK_COMMAND_LINE_H_
