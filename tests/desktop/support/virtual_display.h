// A virtual X server for the tests that need a window: started on first need (Xvfb picks a free
// display number itself, so test programs running side by side never collide), shared by the rest
// of the program and stopped when the program ends.
#pragma once

#include <string>

namespace desktop_test {

// True when DISPLAY names a server the tests can open windows on; otherwise false and the reason.
bool ensureDisplay(std::string* why);

} // namespace desktop_test

// Skips the current test (with the reason) when no display can be had.
#define REQUIRE_DISPLAY()                                                                                              \
  do {                                                                                                                 \
    std::string whyNoDisplay;                                                                                          \
    if (!desktop_test::ensureDisplay(&whyNoDisplay)) {                                                                 \
      GTEST_SKIP() << "no display for a window: " << whyNoDisplay;                                                     \
    }                                                                                                                  \
  } while (false)
