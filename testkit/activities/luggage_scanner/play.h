// A child's whole game of the luggage scanner, played only through touches and time, finding what
// to touch from what the scene shows: playSceneBermain3a returns once the body scanner is asked
// for. The scene's tests use the pieces; the chain tests (tests/chain) the whole game.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "hosts/sim/simulator.h"
#include "testkit/play.h"

namespace luggage_scanner {

// The bag a passenger has put down on the floor before the scanner (not one a passenger carries,
// nor one riding the belt or waiting to be collected), or nullptr.
inline engine::Node* bagOnTheFloor(const sim::Simulator& sim) {
  for (engine::Node* n : play::showingAny(sim, "gfx/Tas%d.png", 1, 9)) {
    const engine::Vec2 c = play::centre(n);
    if (n->parent() != nullptr && n->parent()->kind() == engine::NodeKind::Layer && c.x < 400 && c.y < 200) {
      return n;
    }
  }
  return nullptr;
}

// The passenger standing at the scanner (the one whose bag waits), by the idle sheet it shows.
inline engine::Node* passengerAtTheScanner(const sim::Simulator& sim) {
  for (engine::Node* n : play::showingAny(sim, "gfx/Chara%dIdle1.png", 1, 6)) {
    if (std::abs(n->positionX() - 300) < 1 && std::abs(n->positionY() - 213) < 1) {
      return n;
    }
  }
  return nullptr;
}

// The character number 1-6 a passenger sheet shows (0 when it shows none).
inline int characterNumberOf(const engine::Node* n) {
  for (int c = 1; c <= 6; ++c) {
    if (n->pictureName().rfind(play::numbered("gfx/Chara%d", c), 0) == 0) {
      return c;
    }
  }
  return 0;
}

inline ::testing::AssertionResult waitForBag(sim::Simulator& sim, double seconds) {
  if (!play::waitUntil(
          sim, [&] { return bagOnTheFloor(sim) != nullptr; }, seconds)) {
    return ::testing::AssertionFailure() << "no bag put down within " << seconds << " s";
  }
  sim.frames(1);
  return ::testing::AssertionSuccess();
}

inline engine::Vec2 conveyorCentre(const sim::Simulator& sim) {
  const engine::Node* belt = sim.findPicture("gfx/ScannerConveyor.png");
  return belt != nullptr ? play::centre(belt) : engine::Vec2{479, 300};
}

// What a game of the luggage scanner showed.
struct LuggageGame {
  std::vector<std::string> bags; // the bag pictures, in walking order
  std::vector<int> characters;   // the character numbers, in walking order
};

// Waits for passenger `p`'s bag and drags it onto the conveyor.
inline ::testing::AssertionResult putBagOnTheBelt(sim::Simulator& sim, int p, LuggageGame* seen = nullptr) {
  if (auto r = waitForBag(sim, 6); !r) {
    return r << " for passenger " << p;
  }
  engine::Node* bag = bagOnTheFloor(sim);
  if (seen != nullptr) {
    seen->bags.push_back(bag->pictureName());
    const engine::Node* who = passengerAtTheScanner(sim);
    seen->characters.push_back(who != nullptr ? characterNumberOf(who) : 0);
  }
  sim.drag(play::centre(bag), conveyorCentre(sim), 0.4);
  // The bag rides off the floor at once.
  if (bagOnTheFloor(sim) != nullptr) {
    return ::testing::AssertionFailure() << "the bag of passenger " << p << " did not go onto the belt";
  }
  return ::testing::AssertionSuccess();
}

// Drags the six bags onto the conveyor one after another; returns once the body scanner is asked
// for.
inline ::testing::AssertionResult playSceneBermain3a(sim::Simulator& sim, LuggageGame* seen = nullptr) {
  if (sim.sceneName() != "SceneBermain3a") {
    return ::testing::AssertionFailure() << "the luggage scanner is not on screen but " << sim.sceneName();
  }
  for (int p = 0; p < 6; ++p) {
    if (auto r = putBagOnTheBelt(sim, p, seen); !r) {
      return r;
    }
  }
  if (!play::waitUntil(
          sim, [&] { return sim.sceneName() == "SceneBermain3b"; }, 4)) {
    return ::testing::AssertionFailure() << "the body scanner did not come after the alarm";
  }
  return ::testing::AssertionSuccess();
}

} // namespace luggage_scanner
