// The console: handles, command line, cursor, line input and output.
#include "runtime/stdio/stdio.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "runtime/common/common.h"
#include "runtime/common/picture.h"
#include "runtime/stdio/console.h"
#include "runtime/stdio/terminal.h"

namespace mq {

int64_t StdInHandle = wc_STD_IN;
int64_t StdOutHandle = wc_STD_OUT;
int64_t StdErrHandle = wc_STD_ERR;

Word w_CommandLine(256);
Number Row9("99");
Number Col9("99");

namespace console {
namespace {

std::string& pending() {
  static std::string* out = new std::string();  // outlives every exit handler
  return *out;
}

bool inputEnded = false;

}  // namespace

void flush() {
  std::string& out = pending();
  if (out.empty()) return;
  term::writeAll(static_cast<int>(StdOutHandle), out.data(), out.size());
  out.clear();
}

void ensureFlushRegistered() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  setConsoleFlush(&flush);
  std::atexit(&flush);
}

void write(std::string_view bytes) {
  ensureFlushRegistered();
  pending().append(bytes);
  WIN_ReturnCode.setValue(static_cast<int64_t>(bytes.size()));
  // Long runs of output go out in pieces; short ones wait for the next read.
  if (pending().size() >= 4096) flush();
}

int readByte(int timeoutMs) {
  flush();
  if (inputEnded) return term::kEndOfInput;
  const int b = term::readByte(static_cast<int>(StdInHandle), timeoutMs);
  if (b == term::kEndOfInput) inputEnded = true;
  return b;
}

}  // namespace console

void _getSTDIOhandles() {
  StdInHandle = wc_STD_IN;
  StdOutHandle = wc_STD_OUT;
  StdErrHandle = wc_STD_ERR;
  console::ensureFlushRegistered();
}

void _getCommandLine(int argc, const char* const* argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  const size_t n = std::min(line.size(), w_CommandLine.length());
  std::copy_n(line.data(), n, w_CommandLine.data());
}

void _CURSOR() {
  Row9.setValue(Row9.value() - 1);
  Col9.setValue(Col9.value() - 1);
  // The terminal counts from 1; a position before the first stays on it.
  const int64_t row = std::max<int64_t>(Row9.value(), 0) + 1;
  const int64_t col = std::max<int64_t>(Col9.value(), 0) + 1;
  console::write("\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H");
}

void _ACCEPTLINE(Item& item) {
  setReturnCode(0);
  // The line goes into w_Temp, at most its width with the line end; the rest
  // of a longer line is read and dropped, so it cannot become the next line.
  w_Temp.setLength(kLineWidth);
  w_Temp.fill(' ');
  size_t stored = 0;
  size_t textLength = 0;
  bool sawLineEnd = false;
  for (;;) {
    const int b = console::readByte(-1);
    if (b < 0) break;
    if (b == '\n') {
      sawLineEnd = true;
      if (stored < kLineWidth) w_Temp.data()[stored++] = '\n';
      break;
    }
    if (stored < kLineWidth) {
      w_Temp.data()[stored++] = static_cast<char>(b);
      textLength = stored;
    }
  }
  WIN_ReturnCode.setValue(static_cast<int64_t>(stored));
  std::string_view text(w_Temp.data(), textLength);
  // A line ended by CR LF reads as the same line ended by LF.
  if (sawLineEnd && !text.empty() && text.back() == '\r') text.remove_suffix(1);

  if (text.empty()) return;
  if (text.front() == '\x1b') {
    setReturnCode(27);
    return;
  }
  if (item.isWord()) {
    Word& w = static_cast<Word&>(item);
    w.fill(' ');
    std::copy_n(text.data(), std::min(text.size(), w.length()), w.data());
  } else if (item.isNumber()) {
    Number& n = static_cast<Number&>(item);
    n.setValue(0);
    fromAlpha(n, text);
  }
}

void _DISPLAY(Operand item) {
  if (item.item->isNumber()) {
    _DISPLAY(item.number(), item.picture);
    return;
  }
  if (!item.item->isWord()) return;
  // A control sequence (a Word beginning with ESC) is the terminal's to
  // interpret, so it is written like any other text.
  console::write(sliceText(Slice(item.word(), item.start, item.count)));
}

void _DISPLAY(const Number& n, std::string_view picture) {
  w_Temp.setLength(kLineWidth);
  w_Temp.fill(' ');
  _TOALPHA(n, picture, w_Temp, 1, true);
  console::write(w_Temp.view());
}

void _DISPLAY(std::string_view text) {
  console::write(text);
}

void _CLEAR_SCREEN() {
  console::write("\x1b[H\x1b[2J");
  setReturnCode(static_cast<int64_t>(term::screenCells(static_cast<int>(StdOutHandle))));
  Row9.setValue(1);
  Col9.setValue(1);
}

void $display(const char* text, size_t count) {
  console::write(std::string_view(text, count));
}

}  // namespace mq
