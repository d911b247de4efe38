// The tour's program entry.
#include "runtime/stdio/stdio.h"
#include "tour/tour.h"

namespace mq::tour {

void Demo_Main(int argc, char** argv) {
  _getSTDIOhandles();
  _getCommandLine(argc, argv);
  Demo_Integers();
  Demo_01A_Display();
  Demo_1B_DisplayLine();
  Demo_1C_CommandLine();
  Demo_02A_Dissect();
  Demo_2B_NumberDisplay();
  Demo_2C_Cursor();
  Demo_3A_Words();
  Demo_3B_WordsNumbers();
  Demo_3C_Environment();
  Demo_04A_Decisions();
  Demo_04B_AndOr();
  Demo_05A_Looping();
  Demo_Combining();
  // Sets the exit code 49 and ends the process; it does not return.
  Demo_10A_SimpleProgram();
}

}  // namespace mq::tour
