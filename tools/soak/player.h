// A child at the screen, playing at random from what it shows: taps on the visible nodes (buttons
// more often than the rest, the ways out of the scene seldom) and now and then anywhere, drags from
// a visible node to another or to anywhere (past the edges too), a finger pressed and held while
// other things happen (moves, waits, the back key, tilts, the background) before it lets go, with
// up to two more fingers coming down beside it (on a piece, on the floor, tapping a button) and the
// fingers lifted in any order, a palm of three landing at once, the
// back key, tilts (sometimes far beyond what a device reports),
// waits short and long, the game sent to the background and brought back, the graphics surface
// made anew. At the parental gate a grown-up sometimes takes over and answers it right (reading
// the questions off the screen), so that the parents' pages and their outside calls are played
// too. Every choice is a line of the runner's script, so a session is replayed by airport-sim.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <random>

#include "hosts/common/script.h"

namespace sim {
class Simulator;
}

namespace soak {

class Watch;

// The buttons that leave a scene the way the back key does: Back-to-map, Home, Close, No.
inline constexpr const char* kWayOut[] = {"gfx/ButtonBackMap1.png", "gfx/ButtonHome1.png", "gfx/ButtonClose1.png",
                                          "gfx/ButtonNo1.png"};
// Where a finger presses the first of them that shows with its centre on the screen.
[[nodiscard]] std::optional<engine::Vec2> wayOutButton(const sim::Simulator& sim);
// One of them is visible, even while it is still popping in or out of reach.
[[nodiscard]] bool hasWayOutButton(const sim::Simulator& sim);

// The seeded choices: the standard's 64-bit Mersenne Twister, whose sequence is fixed for a seed,
// with the ranges taken from its bits here rather than by the library's distributions, which differ
// between libraries.
class Random {
public:
  explicit Random(std::uint64_t seed) : bits_(seed) {}
  // 0 to n - 1 (n > 0).
  std::uint64_t below(std::uint64_t n) { return bits_() % n; }
  // From lo up to hi.
  double between(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(bits_() >> 11) * 0x1.0p-53; }
  bool chance(double p) { return between(0, 1) < p; }

private:
  std::mt19937_64 bits_;
};

class Player {
public:
  explicit Player(std::uint64_t seed) : random_(seed) {}

  // What the child does next with the game as it stands.
  hosts::script::Command next(const sim::Simulator& sim, const Watch& watch);
  // Between a background and a foreground of its own.
  [[nodiscard]] bool backgrounded() const { return backgrounded_; }
  // The fingers pressed (by number) and where each is, between its touch and its release.
  [[nodiscard]] const std::map<int, engine::Vec2>& fingers() const { return fingers_; }
  // No finger is down and none is about to come (a palm landing).
  [[nodiscard]] bool handFree() const { return fingers_.empty() && planned_.empty(); }
  // Steps after which two or three fingers were down, and palms that landed.
  [[nodiscard]] long long severalFingerSteps() const { return severalFingers_; }
  [[nodiscard]] long long palms() const { return palms_; }

  static constexpr int kFingers = 3;

private:
  hosts::script::Command childStep(const sim::Simulator& sim);
  hosts::script::Command heldFingerStep(const sim::Simulator& sim);
  std::optional<hosts::script::Command> grownUpStep(const sim::Simulator& sim, const Watch& watch);
  // A finger not on the screen (the lowest), or -1 when all are.
  [[nodiscard]] int freeFinger() const;
  // One of the fingers on the screen, at random.
  int anyFinger();

  Random random_;
  bool backgrounded_ = false;
  std::map<int, engine::Vec2> fingers_;
  // What the child does in the next steps whatever the screen shows: a palm's later fingers, a
  // tap's release.
  std::deque<hosts::script::Command> planned_;
  long long severalFingers_ = 0;
  long long palms_ = 0;
  int gateVisit_ = -1;
  bool grownUp_ = false;
};

} // namespace soak
