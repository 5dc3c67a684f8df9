// The desktop tests' entry: sound goes to SDL's silent device unless a test asks otherwise, so that
// no test depends on this machine's speakers.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
