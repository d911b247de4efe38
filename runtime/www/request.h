// The pure parts of the WWW package: reading the request line of what a
// client sent, checking a document path before anything is opened, and
// reading dotted-decimal addresses and port numbers. None of this touches a
// socket or a file, so all of it can be driven with arbitrary bytes.
#ifndef RUNTIME_WWW_REQUEST_H_
#define RUNTIME_WWW_REQUEST_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace mq::www {

// Size of the request buffer: a request is read in one receive of at most
// this many bytes, and nothing beyond it is looked at.
inline constexpr size_t kRequestBufferSize = 2048;

// The request line as far as the server needs it.
struct RequestLine {
  // "METHOD /path ..." with a method, one blank and a slash. A request that
  // does not have that shape runs no handler and is answered as a missing
  // file.
  bool wellFormed = false;
  // The first byte of the request: 'G' goes to the GET handler, 'P' to the
  // POST handler.
  char first = 0;
  // The text after the slash up to the next blank or the end of the bytes
  // received; empty asks for the default document.
  std::string_view path;
};

// Reads the request line from exactly the `size` bytes at `data`.
RequestLine parseRequestLine(const char* data, size_t size);

// Splits a document path into its components, or answers false for a path
// that must never be opened: absolute, holding a ".." or empty component, or
// holding a control byte. The components point into `path`.
bool splitDocumentPath(std::string_view path, std::vector<std::string_view>& components);

// A dotted-decimal IPv4 address: exactly four numbers from 0 to 255 of one to
// three digits, separated by single dots; blanks around it (a Word's padding)
// are passed over. The result is in host byte order.
bool parseDottedAddress(std::string_view text, uint32_t& address);

// A port number: its digits with any blanks passed over, from 0 to 65535.
bool parsePortText(std::string_view text, uint16_t& port);

}  // namespace mq::www

#endif  // RUNTIME_WWW_REQUEST_H_
