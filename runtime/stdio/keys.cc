// Key input: the terminal's key sequences decoded into the console's key
// codes, and _ACCEPT_AT built on them.
#include <string>

#include "runtime/common/common.h"
#include "runtime/stdio/console.h"
#include "runtime/stdio/stdio.h"
#include "runtime/stdio/terminal.h"

namespace mq {
namespace {

// How long the rest of a key sequence may take after its ESC: a lone ESC is
// the Esc key, an ESC followed at once by more is one key.
constexpr int kSequenceMs = 50;

// One key: a character to store, a key with a code, or a key without one.
struct Key {
  enum Kind { kCharacter, kCode, kAlt, kIgnored, kEnd } kind;
  int value = 0;  // the character, or the key code
};

Key code(int c) {
  return Key{Key::kCode, c};
}
Key ignored() {
  return Key{Key::kIgnored, 0};
}

// The key named by the number in ESC [ n ~.
Key tildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return code(key::home);
    case 4:
    case 8:
      return code(key::end);
    case 2:
      return code(key::insert);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return code(n - 10);  // F1 to F5
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return code(n - 11);  // F6 to F10
    case 23:
    case 24:
      return code(n - 12);  // F11, F12
    default:
      return ignored();
  }
}

// The key named by the final letter of ESC [ ... or ESC O ...
Key letterKey(int c) {
  switch (c) {
    case 'A':
      return code(key::up);
    case 'B':
      return code(key::down);
    case 'C':
      return code(key::right);
    case 'D':
      return code(key::left);
    case 'F':
      return code(key::end);
    case 'H':
      return code(key::home);
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return code(c - 'P' + 1);  // F1 to F4
    default:
      return ignored();
  }
}

// After ESC [ : parameters, then the final byte. The Linux console also
// sends F1 to F5 as ESC [ [ A to E.
Key controlSequence() {
  int c = console::readByte(kSequenceMs);
  if (c == '[') {
    c = console::readByte(kSequenceMs);
    return (c >= 'A' && c <= 'E') ? code(c - 'A' + 1) : ignored();
  }
  int first = -1;  // the first parameter
  int number = 0;
  bool inFirst = true;
  while (c >= 0x30 && c <= 0x3f) {
    if (inFirst && c >= '0' && c <= '9') {
      number = number * 10 + (c - '0');
      if (number > 1000) number = 1000;
      first = number;
    } else {
      inFirst = false;
    }
    c = console::readByte(kSequenceMs);
  }
  while (c >= 0x20 && c <= 0x2f) c = console::readByte(kSequenceMs);  // intermediates
  if (c < 0) return ignored();
  if (c == '~') return tildeKey(first);
  return letterKey(c);
}

// Reads one key. `pushedBack` holds a byte read ahead while telling an Alt
// character from the start of a sequence.
Key readKey(int& pushedBack) {
  int c = pushedBack;
  pushedBack = -1;
  if (c < 0) c = console::readByte(-1);
  if (c < 0) return Key{Key::kEnd, 0};
  switch (c) {
    case '\r':
    case '\n':
      return code(key::enter);
    case '\t':
      return code(key::tab);
    case 0x7f:
    case 0x08:
      return code(key::backspace);
    case 0x1b:
      break;
    default:
      return Key{Key::kCharacter, c};
  }
  const int next = console::readByte(kSequenceMs);
  if (next == term::kTimedOut || next == term::kEndOfInput) return code(key::esc);
  if (next == '[') return controlSequence();
  if (next == 'O') {
    const int c3 = console::readByte(kSequenceMs);
    if (c3 < 0) return Key{Key::kAlt, 'O'};
    return letterKey(c3);
  }
  // ESC before a key is how the terminal sends that key with Alt held.
  pushedBack = next;
  return Key{Key::kAlt, 0};
}

}  // namespace

void _ACCEPT_AT(Word& w) {
  setReturnCode(0);
  if (w.length() == 0) {
    setReturnCode(key::full);
    return;
  }
  term::KeyMode keys(static_cast<int>(StdInHandle));
  int pushedBack = -1;
  size_t p = 1;
  bool alt = false;
  for (;;) {
    Key k = readKey(pushedBack);
    if (k.kind == Key::kAlt && k.value != 0) {
      // Alt with a character that began a sequence.
      alt = true;
      setReturnCode(key::alt);
      k = Key{Key::kCharacter, k.value};
    }
    switch (k.kind) {
      case Key::kEnd:
        setReturnCode(key::esc);
        return;
      case Key::kCode:
        setReturnCode(k.value);
        return;
      case Key::kAlt:
        alt = true;
        setReturnCode(key::alt);
        continue;
      case Key::kIgnored:
        continue;
      case Key::kCharacter:
        break;
    }
    const char ch = static_cast<char>(k.value);
    w.data()[p - 1] = ch;
    if (alt) return;
    console::write(std::string_view(&ch, 1));
    ++p;
    if (p > w.length()) {
      setReturnCode(key::full);
      return;
    }
  }
}

}  // namespace mq
