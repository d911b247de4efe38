// quilltour: the console tour of the runtime library.
#include "tour/tour.h"

int main(int argc, char** argv) {
  mq::tour::Demo_Main(argc, argv);
}
