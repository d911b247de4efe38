// The WWW package: a small HTTP server that answers GET and POST requests on
// a TCP port, one connection at a time on the calling thread, with program
// routines as handlers; and single UDP datagrams sent to or received from a
// dotted-decimal address.
//
// Every reply begins with the 19-byte header "HTTP/1.1 200 OK" CR LF CR LF
// (or, for a file that cannot be served, "HTTP/1.1 204 OK" CR LF CR LF) and
// carries at most 65,517 bytes of body, so that header and body fit the
// 64 KB reply buffer.
//
// The server listens on 127.0.0.1 unless its caller names another address,
// and serves files only from the document folder its caller names: a path
// that is absolute, holds "..", or names anything but a regular file reached
// through real folders inside that folder is answered as a missing file.
#ifndef RUNTIME_WWW_WWW_H_
#define RUNTIME_WWW_WWW_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/common/item.h"

namespace mq {

// WWW function codes, the first operand of _WWW.
enum class WwwFunction : int {
  wwwOpen = 0,     // start the server
  wwwProcess = 1,  // serve requests until told to stop
  wwwClose = 2,    // stop the server
  wwwSendMsg = 3,  // send one UDP datagram
  wwwRecvMsg = 4,  // receive one UDP datagram
};

// A handler is called without operands: it reads the request from the
// exchange Word and answers through RETURN_CODE and ERROR_CODE. The server
// sets both to 0 before it calls a handler, so a handler that sets neither
// gets the requested file served.
//   ERROR_CODE 99      the 200 header alone is sent and serving ends;
//   RETURN_CODE n > 0  the header and the first n characters of the exchange
//                      Word (at most its length and at most 65,517);
//   RETURN_CODE < 0    the header alone;
//   RETURN_CODE 23     (POST handler) the next part of the request body is
//                      received on the same connection and handed to the
//                      POST handler again before anything is answered;
//   RETURN_CODE 0      the file named by the request's path is served.
using WebHandler = void (*)();

inline constexpr std::string_view kReplyHeader = "HTTP/1.1 200 OK\r\n\r\n";
inline constexpr std::string_view kNoContent = "HTTP/1.1 204 OK\r\n\r\n";
inline constexpr size_t kReplyBufferSize = 65536;
inline constexpr size_t kMaxReplyBody = kReplyBufferSize - kReplyHeader.size();  // 65,517

// Every read and wait of the package is bounded by these. Programs keep the
// defaults; tests shorten them so that no run can hang.
struct WwwLimits {
  // A connection whose request does not arrive within this time is closed
  // unanswered; a reply that the client does not take within it is dropped.
  int receiveTimeoutMs = 5000;
  // wwwProcess stops the server and returns when no connection arrives
  // within this time; 0 waits for ever.
  int acceptTimeoutMs = 0;
  // wwwProcess stops the server and returns after this many connections;
  // 0 means no limit.
  int64_t maxConnections = 0;
  // _RECVMSG gives up after this time, leaving RETURN_CODE 10 and the
  // message Word as it was; 0 waits for ever.
  int udpReceiveTimeoutMs = 0;
};
void setWwwLimits(const WwwLimits& limits);
const WwwLimits& wwwLimits();

// Starts the server: writes "[000001]Starting HTML Server" to the console,
// creates a TCP socket, binds it to the port given by the low 16 bits of
// `port`'s value on `bindAddress` (dotted decimal; empty means 127.0.0.1) and
// listens. Any failure, an address that is not dotted decimal included, ends
// the program with the system's error.
void wwwOpen(const Number& port, std::string_view bindAddress = {});

// Serves connections one at a time until a handler sets ERROR_CODE 99 (or a
// limit of WwwLimits ends it); the server is closed on return.
//   documentFolder   the folder files are served from; empty serves no file
//                    at all (every file request gets the 204 reply). A
//                    folder that cannot be opened ends the program.
//   defaultDocument  served for an empty path; cut at its first zero byte.
//   exchange         receives each request before a handler runs, and holds
//                    a handler's reply.
//   getHandler, postHandler  nullptr means none.
void wwwProcess(std::string_view documentFolder, std::string_view defaultDocument, Word* exchange,
                WebHandler getHandler, WebHandler postHandler);

// Closes the listening socket; closing a server that is not open does nothing.
void wwwClose();

// The port the server listens on (useful after opening port 0); 0 when closed.
int wwwPort();

// Sends the whole of `message` as one UDP datagram to the address and port
// held in the two Words. RETURN_CODE 0 when sent; an address that is not four
// numbers from 0 to 255, or a port that is not a number up to 65535, is
// refused with RETURN_CODE 23 and nothing is sent. Socket failures are fatal.
void _SENDMSG(const Word& address, const Word& port, const Word& message);

// Binds to the address and port and waits for one datagram, which fills
// `message` from its first position up to its length (the rest of the Word
// keeps its characters; a longer datagram is cut). RETURN_CODE 0 when a
// datagram arrived, 23 for a refused address or port as above, 10 when the
// receive timeout of WwwLimits ran out. Socket failures are fatal.
void _RECVMSG(const Word& address, const Word& port, Word& message);

// Copies a request into the exchange Word as a handler sees it: the Word
// blank filled, then the bytes from its first position up to its length,
// each zero byte becoming a blank.
void _LOAD_RESPONSE(Word& exchange, const char* data, size_t size);

// The operands of _WWW; each function reads those it needs.
struct WwwOperands {
  const Number* port = nullptr;      // wwwOpen
  std::string_view bindAddress;      // wwwOpen
  std::string_view documentFolder;   // wwwProcess
  std::string_view defaultDocument;  // wwwProcess
  Word* exchange = nullptr;          // wwwProcess
  WebHandler getHandler = nullptr;   // wwwProcess
  WebHandler postHandler = nullptr;  // wwwProcess
  const Word* address = nullptr;     // _SENDMSG, _RECVMSG
  const Word* portText = nullptr;    // _SENDMSG, _RECVMSG
  Word* message = nullptr;           // _SENDMSG, _RECVMSG
};

// The one entry of the package: runs the routine of `code` through
// _WWW_callTable.
void _WWW(WwwFunction code, const WwwOperands& operands);
using WwwRoutine = void (*)(const WwwOperands&);
extern const WwwRoutine _WWW_callTable[5];

}  // namespace mq

#endif  // RUNTIME_WWW_WWW_H_
