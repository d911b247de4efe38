// The result and service items that every program shares, the fatal error
// routine and the end of a program.
#ifndef RUNTIME_COMMON_COMMON_H_
#define RUNTIME_COMMON_COMMON_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/common/item.h"

namespace mq {

extern Number RETURN_CODE;     // "9999-": outcome of the last routine that sets it
extern Number ERROR_CODE;      // "99": the program's error code and exit status
extern Number WIN_ReturnCode;  // "99999": system error number of a fatal system failure
extern Number w_One;           // "9", 1: start of whole-Word operands
extern Word w_Spaces;          // 128 blanks
extern Word w_Temp;            // 128: work text
extern Word LF;                // the console line end
extern int64_t b_Result;       // outcome of the last comparison
extern int64_t w_SaveAddress;  // result item of the current statement (program code only)
extern Number exitRepeat;      // set to 1 to leave the current loop
extern int64_t _STOP;          // statement counter

// The shared 64 KB record buffer through which every line and record passes;
// its length is the number of bytes in use.
inline constexpr size_t kRecordBufferSize = 65536;
extern Word w_RecordBuffer;

// Reads and sets of the two result items as plain integers.
inline int64_t returnCode() {
  return RETURN_CODE.value();
}
inline void setReturnCode(int64_t v) {
  RETURN_CODE.setValue(v);
}
inline int64_t errorCode() {
  return ERROR_CODE.value();
}
inline void setErrorCode(int64_t v) {
  ERROR_CODE.setValue(v);
}

// Puts every runtime item back to its value at program start.
void resetRuntimeItems();

// The package messages of the fatal error routine.
namespace msg {
inline constexpr std::string_view err02 = "NUMBERS[error]:- result has exceeded its range";
inline constexpr std::string_view err03 = "NUMBERS[error]:- use WORDS to convert number to text";
inline constexpr std::string_view err04 =
    "NUMBERS[error]:- use $equals to convert a word to a number";
inline constexpr std::string_view err05 = "NUMBERS[error]:- Entered field has exceeded its range";
inline constexpr std::string_view err06 =
    "NUMBERS[error]:- Result field must have a defined picture";
inline constexpr std::string_view err07 = "WORDS[error]:- use NUMBERS to convert text to number";
inline constexpr std::string_view err08 =
    "DECISIONS[error]:- Error comparing Alpha and Numeric field";
inline constexpr std::string_view err09 = "TABLES[error]:- You have not passed a valid table";
inline constexpr std::string_view err10 =
    "TABLES[error]:- Cannot SORT/SEARCH a multiDimensional table";
inline constexpr std::string_view err12 =
    "NUMBERS[error]:- receiving (ALPHA) too small. Literals default pic is 26";
}  // namespace msg

// What a fatal error shows: the lines without colour or line ends.
struct FatalReport {
  std::string first;   // "000:Marrowquill error", or "System Error is " and the entry
  std::string second;  // the package message padded to 80; empty for a system error
  int exitStatus = 1;
};

// A windowed program installs a handler to show the report its own way; it
// is called once, then the process ends with the report's exit status. The
// default writes the report to the console in light red.
using FatalHandler = std::function<void(const FatalReport&)>;
void setFatalHandler(FatalHandler handler);
// What the default writes: the report on the console in light red. A
// handler that shows the report elsewhere can still give the console its
// lines.
void writeFatalReport(const FatalReport& report);

// Output that must reach the console before the process ends (the console
// package registers its flush here).
void setConsoleFlush(void (*flush)());
void flushConsole();

// A package error: "000:Marrowquill error" and the message. Never returns.
[[noreturn]] void _SYSERROR(std::string_view message);
// A failing system call with its error number. Never returns.
[[noreturn]] void _SYSERROR_SYSTEM(int errnum);
// The 64-character entry for a system error number: "002:No such file or directory".
std::string systemErrorEntry(int errnum);

// Ends the process with ERROR_CODE as its exit status.
[[noreturn]] void _ENDPROGRAM();

// 128-bit unsigned work values for products and conversions that must not
// overflow on their way to a range check.
__extension__ typedef unsigned __int128 u128;

// Checked 64-bit arithmetic for program code: a result outside the range is
// the range error.
int64_t checkedAdd(int64_t a, int64_t b);
int64_t checkedSub(int64_t a, int64_t b);
int64_t checkedMul(int64_t a, int64_t b);

}  // namespace mq

#endif  // RUNTIME_COMMON_COMMON_H_
