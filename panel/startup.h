// ledgerpanel's start: the command line, the year, the look, the load of
// the year's tables, every window built once, and the Systems Menu.
//
//   ledgerpanel [--message-window] [YEAR]
//
// YEAR is the financial year (a whole number from 1 to 9999); without it
// the panel opens the one today falls in, as the desk does.
// --message-window shows every message and question in the panel's own
// message window instead of the layer's dialogs.
#ifndef PANEL_STARTUP_H_
#define PANEL_STARTUP_H_

#include <optional>
#include <string>

#include "panel/panel.h"

namespace mq::panel {

struct StartOptions {
  MessageMode mode = MessageMode::toolkit;
  // The year argument as given; none: the financial year today falls in.
  std::optional<std::string> year;
};

struct CommandLine {
  StartOptions options;
  bool help = false;
  // Set when the command line is not one the program takes.
  std::string error;
};
CommandLine parse_command_line(int argc, const char* const* argv);
// What --help prints.
std::string usage_text();

// How start-up ended.
enum class Started {
  systemsMenu,  // the Systems Menu has the user
  badYear,      // the year argument was refused; its message is up or shown
  loadFailed,   // the year did not load; its message is up or shown
  notWanted,    // the year has no data files here, and its user did not begin it
};

// Everything before the event loop. Shows the message of a refused year or
// of a failed load (in the message window: shown, and the event loop then
// runs until it is closed). A year none of whose data files is in the
// working directory is begun only when the question before it is answered
// Yes. The windows are built on the first start only; a later start (the
// tests') starts from the Systems Menu again.
Started panel_open(const StartOptions& options);

// The program: its exit status is 0 after the Systems Menu was left, 1
// after a failed load or a new year not wanted, 2 for a command line it
// does not take.
int panel_main(int argc, const char* const* argv);

}  // namespace mq::panel

#endif  // PANEL_STARTUP_H_
