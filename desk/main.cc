// ledgerdesk: the desktop ledger. Opens the financial year given on the
// command line (or the one today's date falls in), builds its forms once and
// runs until the main window closes; with --minimal, the minimal main window
// over its fixed year instead; with --help, the usage.
#include <cstdio>

#include "desk/command_line.h"
#include "desk/forms.h"
#include "desk/linux/menu1.h"
#include "desk/messages.h"
#include "desk/unit0.h"
#include "ui/window.h"

int main(int argc, char** argv) {
  using namespace mq;
  const desk::CommandLine line = desk::readCommandLine(argc, argv);
  if (line.form == desk::StartForm::usage) {
    std::fputs(desk::usage().c_str(), stdout);
    return 0;
  }
  const bool minimal = line.form == desk::StartForm::minimal;
  desk::prepareDesk(minimal ? desk::TForm1::kTextSize : desk::kDeskTextSize);
  if (minimal) {
    if (line.extra) {
      desk::inform(desk::extraArgumentRefusal(*line.extra), desk::kFormMessages);
      return desk::kExitYearRefused;
    }
    if (int status = desk::win1().create()) return status;
    ui::run(desk::win1().window());
    return 0;
  }
  if (int status = desk::mq_Initialisation(argc, argv)) return status;
  desk::createForms();
  ui::run(desk::men1().window());
  return 0;
}
