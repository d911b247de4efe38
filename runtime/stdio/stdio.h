// The STDIO package: a program's console. It takes the standard handles and
// the command line at start, places the cursor, reads whole lines or single
// keys with named special keys, and writes Words and formatted numbers.
//
// Output is collected and written out before every read and before the
// process ends, so a prompt always shows before its answer is awaited and no
// fatal message is lost behind unwritten text; flushConsole (common.h) writes
// it out at any other time. Lines end with LF. Colour, reverse video and
// clear-screen sequences are written to the terminal as they stand; the
// terminal interprets them.
#ifndef RUNTIME_STDIO_STDIO_H_
#define RUNTIME_STDIO_STDIO_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/common/item.h"

namespace mq {

// The platform's standard handles.
inline constexpr int64_t wc_STD_IN = 0;
inline constexpr int64_t wc_STD_OUT = 1;
inline constexpr int64_t wc_STD_ERR = 2;
extern int64_t StdInHandle;
extern int64_t StdOutHandle;
extern int64_t StdErrHandle;

extern Word w_CommandLine;  // 256: the command-line arguments
extern Number Row9;         // "99": cursor row for _CURSOR, 1-based
extern Number Col9;         // "99": cursor column for _CURSOR, 1-based

// The width of a line read by _ACCEPTLINE, line end included.
inline constexpr size_t kLineWidth = 128;

// Key codes: RETURN_CODE after _ACCEPT_AT.
namespace key {
inline constexpr int enter = 0;
inline constexpr int f1 = 1;  // F1 to F12 are 1 to 12
inline constexpr int f12 = 12;
inline constexpr int alt = 13;  // the next character is stored without echo and ends the input
inline constexpr int up = 14;
inline constexpr int down = 15;
inline constexpr int right = 16;
inline constexpr int left = 17;
inline constexpr int end = 18;
inline constexpr int home = 19;
inline constexpr int insert = 20;
inline constexpr int full = 21;  // the Word is full
inline constexpr int tab = 22;
inline constexpr int esc = 27;
inline constexpr int backspace = 127;
}  // namespace key

// Stores the three standard handles; the first call of every program entry.
void _getSTDIOhandles();

// Copies the arguments after the program's name, joined by blanks, into
// w_CommandLine (at most its 256 characters). No arguments copy nothing.
void _getCommandLine(int argc, const char* const* argv);

// Subtracts 1 from Row9 and Col9 in place and moves the cursor to that
// 0-based position; the caller sets both before every call.
void _CURSOR();

// Reads one line (at most kLineWidth characters, line end included) into
// w_Temp; RETURN_CODE := 0. A line of only the line end leaves the item as it
// was, and so does the end of input; a line that begins with ESC leaves it too
// and sets RETURN_CODE 27. Otherwise the item is cleared and filled: a Word
// with the line's characters up to its own length, a number through the
// text-to-number conversion (RETURN_CODE 9 when characters were skipped; a
// number without picture gets one built from the text). The rest of an
// over-long line is discarded. WIN_ReturnCode := the bytes read.
void _ACCEPTLINE(Item& item);

// Reads keys one by one into `w`, from its first position, with the terminal
// out of line mode and echo; stores each character over what was there and
// echoes it. Enter, Esc, Backspace, Tab, the arrows, Home, End, Insert and
// F1 to F12 end the input with their key code; a full Word ends it with 21;
// Alt followed by a character stores it unechoed and ends with 13. Keys
// without a code are passed over. The end of input ends it with Esc's 27.
void _ACCEPT_AT(Word& w);

// Writes an item: a Word from its start for its count (a Word beginning with
// ESC is a control sequence and goes to the terminal as it stands); a number
// formatted by its override picture, else its own, through w_Temp, whose
// length becomes the picture's. WIN_ReturnCode := the bytes written.
void _DISPLAY(Operand item);
void _DISPLAY(const Number& n, std::string_view picture = {});
// A literal text.
void _DISPLAY(std::string_view text);

// Blanks the screen, leaves the number of cells in RETURN_CODE (0 when the
// output is not a terminal), sets Row9 and Col9 to 1 and moves the cursor to
// the top left corner.
void _CLEAR_SCREEN();

// Writes `count` bytes of `text` to the console output.
void $display(const char* text, size_t count);

}  // namespace mq

#endif  // RUNTIME_STDIO_STDIO_H_
