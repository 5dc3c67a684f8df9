// The browser host's pacing: frames of game time against the browser's clock, whatever the
// display's rate.
#include <gtest/gtest.h>

#include <vector>

#include "hosts/web/frame_clock.h"

namespace {

using web::FrameClock;

// Frames played by callbacks every `stepMs` (with a jitter of +/- `jitterMs` on every other one)
// over `seconds`.
int playedOver(double seconds, double stepMs, double jitterMs = 0) {
  FrameClock clock;
  int played = 0;
  int i = 0;
  for (double t = 1000; t < 1000 + seconds * 1000; t += stepMs, ++i) {
    played += clock.due(t + ((i % 2) != 0 ? jitterMs : -jitterMs));
  }
  return played;
}

TEST(FrameClock, KeepsSixtyFramesASecondOnAnyDisplay) {
  struct Case {
    const char* display;
    double stepMs;
    double jitterMs;
  };
  for (const Case& c :
       {Case{"60 Hz", 1000.0 / 60, 0}, Case{"60 Hz, late and early", 1000.0 / 60, 3}, Case{"120 Hz", 1000.0 / 120, 0},
        Case{"144 Hz", 1000.0 / 144, 1}, Case{"50 Hz", 20, 0}, Case{"30 Hz", 1000.0 / 30, 2}}) {
    SCOPED_TRACE(c.display);
    EXPECT_NEAR(playedOver(10, c.stepMs, c.jitterMs), 600, 2);
  }
}

TEST(FrameClock, PlaysOneFrameEachCallbackAtSixtyHertzDespiteJitter) {
  FrameClock clock;
  std::vector<int> frames;
  frames.reserve(60);
  for (int i = 0; i < 60; ++i) {
    frames.push_back(clock.due(i * (1000.0 / 60) + ((i % 2) != 0 ? 4 : -4)));
  }
  EXPECT_EQ(frames, std::vector<int>(60, 1));
}

TEST(FrameClock, AfterAStallCarriesOnFromNow) {
  FrameClock clock;
  EXPECT_EQ(clock.due(0), 1);
  EXPECT_EQ(clock.due(1000.0 / 60), 1);
  // A hidden page: no callbacks for a minute, then one frame rather than 3,600.
  EXPECT_EQ(clock.due(60000), 1);
  EXPECT_EQ(clock.due(60000 + 1000.0 / 60), 1);
  // A short hitch is made up, a few frames at once.
  EXPECT_EQ(clock.due(60000 + 4 * 1000.0 / 60), 3);
  // A clock that goes back (another page's time origin) starts again.
  EXPECT_EQ(clock.due(10), 1);
}

} // namespace
