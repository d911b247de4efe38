// mq: the ledger core as a program of its own (see core/mq.h).
#include "core/mq.h"

int main(int argc, char** argv) {
  mq::core::_mq(argc, argv);
}
