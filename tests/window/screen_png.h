// The whole screen of the test's display as a PNG file's bytes (8-bit RGB
// rows); "" when the screen cannot be read.
#ifndef TESTS_WINDOW_SCREEN_PNG_H_
#define TESTS_WINDOW_SCREEN_PNG_H_

#include <string>

namespace windowkit {

std::string screenPng();

}  // namespace windowkit

#endif  // TESTS_WINDOW_SCREEN_PNG_H_
