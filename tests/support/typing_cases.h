// The cases of the tests of what a user types or pastes into the fields of
// a window, which the tests of both programs share: a text typed key by key
// or pasted from another program into the field that has the focus, what
// the field then holds, and what the user was told or the bell rang for.
#ifndef TESTS_SUPPORT_TYPING_CASES_H_
#define TESTS_SUPPORT_TYPING_CASES_H_

#include <FL/Fl_Window.H>

#include <string>
#include <vector>

#include "tests/window/window_kit.h"

namespace testsupport {

struct TypingCase {
  const char* field;
  const char* typed;   // key by key, or
  const char* pasted;  // from another program
  const char* holds;
  const char* told;  // a message, or
  const char* rang;  // what the bell rang for

  std::string name() const { return std::string(field) + " " + (typed ? typed : pasted); }
  // The message, or the bell, as the one or none a test reads back.
  std::vector<std::string> toldAll() const { return listOf(told); }
  std::vector<std::string> rangAll() const { return listOf(rang); }
  static std::vector<std::string> listOf(const char* text) {
    return text ? std::vector<std::string>{text} : std::vector<std::string>{};
  }
};

// The case's text entered into the widget that has the focus in `window`;
// false when a paste did not come.
inline bool enter(Fl_Window* window, const TypingCase& c) {
  if (c.typed) windowkit::typeKeys(window, c.typed);
  return !c.pasted || windowkit::pasteFromOtherProgram(window, c.pasted);
}

}  // namespace testsupport

#endif  // TESTS_SUPPORT_TYPING_CASES_H_
