// The shared result items, the fatal error routine and the end of a program.
#include "runtime/common/common.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace mq {

Number RETURN_CODE("9999-");
Number ERROR_CODE("99");
Number WIN_ReturnCode("99999");
Number w_One("9", 1);
Word w_Spaces(128);
Word w_Temp(128);
Word LF(1, "\n");
int64_t b_Result = 0;
int64_t w_SaveAddress = 0;
Number exitRepeat = Number::integer(0);
int64_t _STOP = 0;
Word w_RecordBuffer(kRecordBufferSize);

// These values repeat the definitions above, so a new runtime item needs an entry in both places
// for a reset to cover it.
void resetRuntimeItems() {
  RETURN_CODE = Number("9999-");
  ERROR_CODE = Number("99");
  WIN_ReturnCode = Number("99999");
  w_One = Number("9", 1);
  w_Spaces = Word(128);
  w_Temp = Word(128);
  LF = Word(1, "\n");
  b_Result = 0;
  w_SaveAddress = 0;
  exitRepeat = Number::integer(0);
  _STOP = 0;
  w_RecordBuffer = Word(kRecordBufferSize);
}

namespace {

FatalHandler& fatalHandler() {
  static FatalHandler handler;
  return handler;
}

// Stays null until a console package registers a flush. flushConsole then only flushes stdout.
void (*consoleFlush)() = nullptr;

// Writes straight to the descriptor, without stdio. After a short write it carries on from where
// it stopped; an error or a zero result ends it silently.
void writeAll(const std::string& s) {
  const char* p = s.data();
  size_t left = s.size();
  while (left > 0) {
    ssize_t n = ::write(STDOUT_FILENO, p, left);
    if (n <= 0) return;
    p += n;
    left -= static_cast<size_t>(n);
  }
}

// Cuts the text to width or pads it with blanks, so "abc" at 5 gives "abc  ".
std::string padTo(std::string_view text, size_t width) {
  std::string s(text.substr(0, width));
  s.resize(width, ' ');
  return s;
}

// The console is flushed before the report so earlier output appears first. After flushing every
// stdio stream, _exit ends the process without running exit handlers.
[[noreturn]] void fatal(const FatalReport& report) {
  flushConsole();
  if (fatalHandler()) {
    fatalHandler()(report);
  } else {
    writeFatalReport(report);
  }
  std::fflush(nullptr);
  ::_exit(report.exitStatus);
}

}  // namespace

void writeFatalReport(const FatalReport& report) {
  std::string out = "\x1b[91m" + report.first + "\n";
  if (!report.second.empty()) out += report.second + "\n";
  writeAll(out);
}

void setFatalHandler(FatalHandler handler) {
  fatalHandler() = std::move(handler);
}

void setConsoleFlush(void (*flush)()) {
  consoleFlush = flush;
}

void flushConsole() {
  if (consoleFlush) consoleFlush();
  std::fflush(stdout);
}

void _SYSERROR(std::string_view message) {
  FatalReport r;
  r.first = "000:Marrowquill error";
  r.second = padTo(message, 80);
  fatal(r);
}

std::string systemErrorEntry(int errnum) {
  char num[8];
  // errnum % 1000 keeps the entry's number to three digits, so 2 gives "002".
  std::snprintf(num, sizeof num, "%03d", errnum % 1000);
  return padTo(std::string(num) + ":" + std::strerror(errnum), 64);
}

void _SYSERROR_SYSTEM(int errnum) {
  WIN_ReturnCode.setValue(errnum);
  FatalReport r;
  r.first = "System Error is " + systemErrorEntry(errnum);
  fatal(r);
}

void _ENDPROGRAM() {
  flushConsole();
  std::fflush(nullptr);
  // Unlike the fatal path, std::exit runs normal termination with ERROR_CODE as the status.
  std::exit(static_cast<int>(ERROR_CODE.value()));
}

// The builtin stores the wrapped result and reports whether it overflowed. On overflow, the range
// error ends the program.
int64_t checkedAdd(int64_t a, int64_t b) {
  int64_t r;
  if (__builtin_add_overflow(a, b, &r)) _SYSERROR(msg::err02);
  return r;
}

int64_t checkedSub(int64_t a, int64_t b) {
  int64_t r;
  if (__builtin_sub_overflow(a, b, &r)) _SYSERROR(msg::err02);
  return r;
}

int64_t checkedMul(int64_t a, int64_t b) {
  int64_t r;
  if (__builtin_mul_overflow(a, b, &r)) _SYSERROR(msg::err02);
  return r;
}

}  // namespace mq
