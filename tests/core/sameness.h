// The proof that the speed paths change nothing: a request run from one
// state twice, once with the speed paths off and once with them on, and
// everything each leaves compared.
//
// What is compared is the whole of what the core keeps and what it writes:
// every item of the core state as the state lists them (forEachItem in
// core/state.h: values, the headers their pictures give
// them, pictures, texts to the last character of their storage, every row of
// every table over its capacity, start rows, counters, file control blocks,
// the message and the year's file versions), the runtime's shared items
// (return and error codes, the work Words, the record buffer), what the
// request wrote to the console, and every file of the working directory,
// byte for byte, with its mode. Left out are only the scratch areas that
// are written before they are read (a sort's pivot, the arithmetic's work
// items, the values a table keeps beside its rows).
#ifndef TESTS_CORE_SAMENESS_H_
#define TESTS_CORE_SAMENESS_H_

#include <functional>
#include <string>

namespace coretest {

// Everything listed above, one item a line.
std::string describeState(const std::string& console);

// Runs `request` with the speed paths off in a child process that works in
// a copy of the working directory, and with them on here; the first line
// where what the two leave behind differs, or "" when nothing does. The
// state here is afterwards the one the speed paths left.
std::string plainPathDifference(const std::function<void()>& request);

}  // namespace coretest

#endif  // TESTS_CORE_SAMENESS_H_
