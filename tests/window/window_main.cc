// The main of every window test program: the tests run against a private
// X display of their own, one for the whole program, of the size the
// program's build names. Listing the tests needs no display.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "tests/window/private_display.h"

// The font library that FLTK draws text through keeps its caches until the
// process ends; those are not leaks of the program under test.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  windowkit::PrivateDisplay display(GL_WINDOW_SCREEN);
  if (!display.ok()) {
    std::fprintf(stderr, "window tests need a private X display: %s\n", display.error().c_str());
    return 1;
  }
  return RUN_ALL_TESTS();
}
