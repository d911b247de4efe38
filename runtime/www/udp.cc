// Single UDP datagrams of the WWW package: one message sent to, or received
// from, a dotted-decimal address and a port, each held in a Word.
#include <algorithm>
#include <cstring>
#include <vector>

#include "runtime/common/common.h"
#include "runtime/linux/callsys.h"
#include "runtime/www/request.h"
#include "runtime/www/www.h"

namespace mq {

namespace {

// The operands of a message's address, or false when the Words do not hold
// a dotted-decimal address and a port number.
bool messageAddress(const Word& address, const Word& port, sys::Args& a) {
  uint32_t host = 0;
  uint16_t number = 0;
  if (!www::parseDottedAddress(address.view(), host) || !www::parsePortText(port.view(), number)) {
    return false;
  }
  a.address = host;
  a.port = number;
  return true;
}

}  // namespace

void _SENDMSG(const Word& address, const Word& port, const Word& message) {
  sys::Args a;
  if (!messageAddress(address, port, a)) {
    setReturnCode(23);
    return;
  }
  a.data = message.data();
  a.count = message.length();
  _CALLSYS(sys::Call::udpSend, a);
  setReturnCode(0);
}

void _RECVMSG(const Word& address, const Word& port, Word& message) {
  sys::Args a;
  if (!messageAddress(address, port, a)) {
    setReturnCode(23);
    return;
  }
  // Received into a buffer of the Word's length, so that a longer datagram
  // is cut and a shorter one leaves the rest of the Word as it was.
  std::vector<char> buffer(std::max<size_t>(message.length(), 1));
  a.buffer = buffer.data();
  a.count = message.length();
  const int waitMs = wwwLimits().udpReceiveTimeoutMs;
  a.length = waitMs > 0 ? waitMs : -1;
  const int64_t got = sys::call(sys::Call::udpReceive, a);
  if (sys::timedOut(got)) {
    setReturnCode(10);
    return;
  }
  if (got < 0) _SYSERROR_SYSTEM(static_cast<int>(-got));
  std::memcpy(message.data(), buffer.data(), static_cast<size_t>(got));
  setReturnCode(0);
}

}  // namespace mq
