// ledgerdesk: the desktop ledger. Opens the financial year given on the
// command line (or the one today's date falls in), builds its forms once and
// runs until the main window closes.
#include "desk/forms.h"
#include "desk/unit0.h"
#include "ui/window.h"

int main(int argc, char** argv) {
  using namespace mq;
  desk::prepareDesk();
  if (int status = desk::mq_Initialisation(argc, argv)) return status;
  desk::createForms();
  ui::run(desk::men1().window());
  return 0;
}
