// panelproto: the prototype window set over the test engine. It takes no
// arguments and ends when its last window is closed.
#include "panelproto/proto.h"

int main() {
  return mq::proto::proto_main();
}
