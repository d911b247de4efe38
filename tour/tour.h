// quilltour: the console tour of the runtime library. Every section shows one
// group of runtime operations; what it shows and reads goes through the
// runtime's console, Words, number and comparison routines, so a run of the
// tour is also a run of the runtime end to end.
//
// The tour's items live in static storage for the whole run, and every
// section sees what the sections before it left in them: the number typed in
// 1C is the one that 2B, 3B and 04A show and compare.
#ifndef TOUR_TOUR_H_
#define TOUR_TOUR_H_

#include "runtime/common/item.h"

namespace mq::tour {

extern Word WORD1;     // 26: the alphabet
extern Word WORD2;     // 26: the digits, twice and a half
extern Word SENTENCE;  // 43: the quick brown fox
extern Word NAME80;    // 80: names and variable names typed in
extern Word TEXT80;    // 80: results of the Words operations
extern Word TEXT16;    // 16: numbers copied into a Word
extern Word REPLY1;    // 1: the answer to PressEnter
extern Word OUTERWORD;
extern Word MIDDLEWORD;
extern Word INNERWORD;

extern Number I, J, K;                 // "999999": counters of the integer statements and loops
extern Number L;                       // "999999-"
extern Number CALC1, CALC2, CALC3;     // "999999-": steps of the precedence example
extern Number SLICESTART, SLICECOUNT;  // "999": a slice taken from items
extern Number FINDRESULT;              // "999"
extern Number NumberWithPicture;       // "###.9999-"
extern Number NumberWithoutPicture;    // blank picture: the first input builds one

// The sections, in the order Demo_Main runs them.
void Demo_Integers();
void Demo_01A_Display();
void Demo_1B_DisplayLine();
void Demo_1C_CommandLine();
void Demo_02A_Dissect();
void Demo_2B_NumberDisplay();
void Demo_2C_Cursor();
void Demo_3A_Words();
void Demo_3B_WordsNumbers();
void Demo_3C_Environment();
void Demo_04A_Decisions();
void Demo_04B_AndOr();
void Demo_05A_Looping();
void Demo_Combining();
// Ends the process with exit status 49.
[[noreturn]] void Demo_10A_SimpleProgram();

// The program entry: runtime start-up, then every section in order.
[[noreturn]] void Demo_Main(int argc, char** argv);

}  // namespace mq::tour

#endif  // TOUR_TOUR_H_
