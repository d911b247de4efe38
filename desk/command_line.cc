// ledgerdesk's options and its usage.
#include "desk/command_line.h"

#include <string>

#include "desk/linux/menu1.h"

namespace mq::desk {

// The fixed year of the minimal window is spliced into the text from TForm1::kFixedYear, so the
// usage always names the year that window opens.
std::string usage() {
  const std::string year = std::to_string(TForm1::kFixedYear);
  return "usage: ledgerdesk [YEAR]\n"
         "       ledgerdesk --minimal\n"
         "       ledgerdesk --help\n"
         "\n"
         "Opens the financial year YEAR (a whole number from 1 to 9999; without it,\n"
         "the year today falls in, 1 July to 30 June, named by the June) from its\n"
         "data files in the working directory, on the main window.\n"
         "\n"
         "  --minimal  the minimal main window instead, over the financial year " +
         year +
         ",\n"
         "             whose files must be there: its companies and groups one by\n"
         "             one, and Exit, which writes nothing\n"
         "  --help     this text\n"
         "\n"
         "A year none of whose data files is in the working directory is begun\n"
         "only when the question before it is answered Yes.\n"
         "\n"
         "Ends with status 0 when the main window closes, 1 when the year does not\n"
         "open (the message says why) or a new year is not wanted, 2 when the\n"
         "command line names no year it can open.\n";
}

// Only argv[1] is read as an option. No argument, or a first argument that is neither option,
// leaves the main window with no extra; anything after --help is ignored.
CommandLine readCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  if (argc < 2) return line;
  const std::string_view first = argv[1];
  if (first == kHelpOption) {
    line.form = StartForm::usage;
  } else if (first == kMinimalOption) {
    line.form = StartForm::minimal;
    // Only the first argument after --minimal is kept, and only as a view into argv, so it stays
    // valid while argv does. Arguments after it are not looked at.
    if (argc > 2) line.extra = argv[2];
  }
  return line;
}

// Quotes the refused argument as typed; "--minimal 2024" gives a message ending in ": \"2024\"".
std::string extraArgumentRefusal(std::string_view extra) {
  return "The minimal main window opens the financial year " + std::to_string(TForm1::kFixedYear) +
         " and takes no other argument: \"" + std::string(extra) + "\"";
}

}  // namespace mq::desk
