// A child's whole game of the body scanner, played only through touches and time, finding what to
// touch from what the scene shows: playSceneBermain3b returns once the result panel's Continue
// button is up. The scene's tests use the pieces; the chain tests (tests/chain) the whole game.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/engine.h"
#include "hosts/sim/simulator.h"
#include "testkit/play.h"

namespace body_scanner {

// The forbidden items still hidden on the passenger (visible and not in the tray).
inline std::vector<engine::Node*> itemsOnThePassenger(const sim::Simulator& sim) {
  std::vector<engine::Node*> out;
  for (engine::Node* n : play::showingAny(sim, "gfx/Haram%d.png", 1, 8)) {
    if (play::centre(n).x > 300) {
      out.push_back(n);
    }
  }
  return out;
}

inline std::vector<engine::Node*> itemsInTheTray(const sim::Simulator& sim) {
  std::vector<engine::Node*> out;
  for (engine::Node* n : play::showingAny(sim, "gfx/Haram%d.png", 1, 8)) {
    if (play::centre(n).x <= 300) {
      out.push_back(n);
    }
  }
  return out;
}

inline engine::Vec2 trayCentre(const sim::Simulator& sim) {
  const engine::Node* tray = sim.findPicture("gfx/BaskomDalamScan.png");
  return tray != nullptr ? play::centre(tray) : engine::Vec2{146, 98};
}

// Presses Scan and drags every item into the tray; returns once the panel's Continue is up.
inline ::testing::AssertionResult playSceneBermain3b(sim::Simulator& sim) {
  if (sim.sceneName() != "SceneBermain3b") {
    return ::testing::AssertionFailure() << "the body scanner is not on screen but " << sim.sceneName();
  }
  // Past the fade into the scene.
  sim.wait(0.3);
  if (!sim.tapPicture("gfx/ButtonScan1.png")) {
    return ::testing::AssertionFailure() << "no Scan button";
  }
  const std::size_t hidden = itemsOnThePassenger(sim).size();
  if (hidden < 4 || hidden > 6) {
    return ::testing::AssertionFailure() << hidden << " items showed after Scan";
  }
  for (std::size_t i = 0; i < hidden; ++i) {
    const auto left = itemsOnThePassenger(sim);
    if (left.empty()) {
      return ::testing::AssertionFailure() << "no item left after " << i;
    }
    sim.drag(play::centre(left.front()), trayCentre(sim), 0.4);
    sim.wait(0.35);
  }
  return play::waitForPanel(sim, 3);
}

} // namespace body_scanner
