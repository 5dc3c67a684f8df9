// What every test that plays the game as a child does: wait for something to show, find what to
// touch from what the screen shows, wait for the result panel and for the next scene. Each scene's
// own game (its play… helper) is in the play.h of that scene's folder here; the trip (trip.h) puts
// them together.
//
// The way from launch onwards:
//   launchToMenu(sim)         the splash, then the menu taking touches
//   playFromMenu(sim)         the menu's Play button, then the ticket counter taking touches
//   continueTo(sim, "SceneX") the panel's Continue, then that scene taking touches
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "hosts/sim/simulator.h"
#include "scenes/kit/Numbered.h"

namespace play {

using kit::numbered;

// Frame by frame until `ready` holds, for at most `seconds` of game time.
inline bool waitUntil(sim::Simulator& sim, const std::function<bool()>& ready, double seconds) {
  const int frames = static_cast<int>(std::lround(seconds / sim::Simulator::kFrame));
  for (int i = 0; i < frames && !ready(); ++i) {
    sim.frames(1);
  }
  return ready();
}

// The centre of the node's box in design space: where a finger touches it.
inline engine::Vec2 centre(const engine::Node* n) {
  return n->worldBoundingBox().center();
}

inline bool onScreen(const engine::Node* n) {
  const engine::Rect box = n->worldBoundingBox();
  return box.size.width > 0 && box.size.height > 0 && box.maxX() > 0 && box.minX() < 1024 && box.maxY() > 0 &&
         box.minY() < 768;
}

// Every visible node showing one of the pictures "pattern" % first ... last.
inline std::vector<engine::Node*> showingAny(const sim::Simulator& sim, const char* pattern, int first, int last) {
  std::vector<engine::Node*> all;
  for (int n = first; n <= last; ++n) {
    for (engine::Node* node : sim.nodesShowing(numbered(pattern, n))) {
      all.push_back(node);
    }
  }
  return all;
}

// The Continue button at its full size: the panel is up and the game is over.
inline engine::Node* continueButton(const sim::Simulator& sim) {
  engine::Node* b = sim.findPicture("gfx/ButtonContinue.png");
  return b != nullptr && b->scale() >= 0.999f ? b : nullptr;
}

inline ::testing::AssertionResult waitForPanel(sim::Simulator& sim, double seconds) {
  if (waitUntil(
          sim, [&] { return continueButton(sim) != nullptr; }, seconds)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "no Continue button within " << seconds << " s in " << sim.sceneName();
}

// --- the way from launch ---------------------------------------------------------------------

// Until `name` runs and its fade has ended, so that touches reach it.
inline ::testing::AssertionResult waitForScene(sim::Simulator& sim, const std::string& name, double seconds) {
  if (waitUntil(
          sim, [&] { return sim.sceneName() == name && !engine::director().isInTransition(); }, seconds)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "no " << name << " within " << seconds << " s: " << sim.sceneName()
                                       << " runs";
}

inline ::testing::AssertionResult launchToMenu(sim::Simulator& sim) {
  sim.launch();
  if (auto r = waitForScene(sim, "SceneMenu", 10); !r) {
    return r;
  }
  // Its buttons slide into place.
  sim.wait(1);
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult playFromMenu(sim::Simulator& sim) {
  if (!sim.tapPicture("gfx/ButtonPlay1.png")) {
    return ::testing::AssertionFailure() << "no Play button in " << sim.sceneName();
  }
  return waitForScene(sim, "SceneBermain1", 1);
}

inline ::testing::AssertionResult continueTo(sim::Simulator& sim, const std::string& next) {
  const engine::Node* button = continueButton(sim);
  if (button == nullptr) {
    return ::testing::AssertionFailure() << "no Continue button in " << sim.sceneName();
  }
  sim.tap(centre(button));
  return waitForScene(sim, next, 1);
}

} // namespace play
