// ledgerpanel: the panel ledger over the core. See panel/startup.h for its
// command line.
#include "panel/startup.h"

int main(int argc, char** argv) {
  return mq::panel::panel_main(argc, argv);
}
