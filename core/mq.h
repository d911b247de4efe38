// The core run as a program of its own: a fixed demonstration that loads the
// 2025 year from the working directory and writes the profit and loss
// statement of company 2.
#ifndef CORE_MQ_H_
#define CORE_MQ_H_

namespace mq::core {

// The module's start routine: takes the console and the command line, loads
// 2025, makes the company row in row 5 of the system parameters current,
// writes that company's profit and loss statement up to 2025/06/30 and ends
// the process with ERROR_CODE as its exit status. Nothing is committed.
[[noreturn]] void _mq(int argc, const char* const* argv);

}  // namespace mq::core

#endif  // CORE_MQ_H_
