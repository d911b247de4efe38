// A small program that drives the console routines from its arguments, so
// that tests can run them against a pipe or a terminal and read the result.
// Each argument is one step:
//   line:W          line input into a Word of W dots, then "[word] rc=R n=N"
//   number:PIC:HELD line input into a number (PIC "none": no picture), then
//                   "[text] rc=R"
//   keys:W          key input into a Word of W dots, then "[word] rc=R"
//   cursor:R:C      Row9 := R, Col9 := C, _CURSOR, then " row=R col=C"
//   clear           _CLEAR_SCREEN, then " cells=R row=R col=C"
//   say:TEXT        TEXT, without a line end
//   word:S:C:TEXT   the slice (S, C) of a Word holding TEXT
//   num:HELD:PIC    a number shown through a picture
//   args            "[the command line]"
//   fatal           a package error
//   end:N           ends through the program end with exit status N
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/common/common.h"
#include "runtime/stdio/stdio.h"

namespace {

using mq::_DISPLAY;

std::string field(std::string_view step, int n) {
  size_t from = 0;
  for (int i = 0; i < n; ++i) {
    from = step.find(':', from);
    if (from == std::string_view::npos) return "";
    ++from;
  }
  const size_t to = step.find(':', from);
  return std::string(step.substr(from, to == std::string_view::npos ? to : to - from));
}

int64_t number(std::string_view step, int n) {
  return std::atoll(field(step, n).c_str());
}

void run(std::string_view step) {
  const std::string op = field(step, 0);
  if (op == "line") {
    mq::Word w(static_cast<size_t>(number(step, 1)));
    w.fill('.');
    mq::_ACCEPTLINE(w);
    const int64_t rc = mq::returnCode();
    const int64_t n = mq::WIN_ReturnCode.value();
    _DISPLAY("[");
    _DISPLAY(mq::Operand(w));
    _DISPLAY("] rc=" + std::to_string(rc) + " n=" + std::to_string(n) + "\n");
  } else if (op == "number") {
    const std::string pic = field(step, 1);
    mq::Number n(pic == "none" ? mq::kNoPicture : std::string_view(pic), number(step, 2));
    mq::_ACCEPTLINE(n);
    const int64_t rc = mq::returnCode();
    _DISPLAY("[");
    _DISPLAY(n);
    _DISPLAY("] rc=" + std::to_string(rc) + "\n");
  } else if (op == "keys") {
    mq::Word w(static_cast<size_t>(number(step, 1)));
    w.fill('.');
    mq::_ACCEPT_AT(w);
    const int64_t rc = mq::returnCode();
    _DISPLAY("[");
    _DISPLAY(mq::Operand(w));
    _DISPLAY("] rc=" + std::to_string(rc) + "\n");
  } else if (op == "cursor") {
    mq::Row9.setValue(number(step, 1));
    mq::Col9.setValue(number(step, 2));
    mq::_CURSOR();
    _DISPLAY(" row=" + std::to_string(mq::Row9.value()) +
             " col=" + std::to_string(mq::Col9.value()));
  } else if (op == "clear") {
    mq::_CLEAR_SCREEN();
    _DISPLAY(" cells=" + std::to_string(mq::returnCode()) + " row=" +
             std::to_string(mq::Row9.value()) + " col=" + std::to_string(mq::Col9.value()));
  } else if (op == "say") {
    const std::string text(step.substr(4));
    mq::$display(text.data(), text.size());
  } else if (op == "word") {
    size_t at = 0;
    for (int i = 0; i < 3 && at != std::string_view::npos; ++i) at = step.find(':', at + 1);
    mq::Word w = mq::Word::literal(at == std::string_view::npos ? "" : step.substr(at + 1));
    _DISPLAY(mq::Operand(w, number(step, 1), number(step, 2)));
  } else if (op == "num") {
    const mq::Number n = mq::Number::literal(number(step, 1));
    _DISPLAY(n, field(step, 2));
  } else if (op == "args") {
    _DISPLAY("[");
    _DISPLAY(mq::w_CommandLine.trimmed());
    _DISPLAY("]");
  } else if (op == "fatal") {
    mq::_SYSERROR(mq::msg::err07);
  } else if (op == "end") {
    mq::setErrorCode(number(step, 1));
    mq::_ENDPROGRAM();
  }
}

}  // namespace

int main(int argc, char** argv) {
  mq::_getSTDIOhandles();
  mq::_getCommandLine(argc, argv);
  for (int i = 1; i < argc; ++i) run(argv[i]);
  return 0;
}
