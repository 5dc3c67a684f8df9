// The toy telephone played as a child plays it, through touches and time only: keys pressed by
// their pictures, Tomas's head tapped, waiting until he is ready again. There is no goal and no
// panel: playSceneMiniGame2 presses a few keys, taps the head and returns with the telephone ready
// for the next touch.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "hosts/sim/simulator.h"
#include "testkit/play.h"

namespace telephone {

// Keys 0-9, then star and hash.
inline constexpr const char* kKeys[12] = {"gfx/Keypad0.png", "gfx/Keypad1.png",       "gfx/Keypad2.png",
                                          "gfx/Keypad3.png", "gfx/Keypad4.png",       "gfx/Keypad5.png",
                                          "gfx/Keypad6.png", "gfx/Keypad7.png",       "gfx/Keypad8.png",
                                          "gfx/Keypad9.png", "gfx/KeypadBintang.png", "gfx/KeypadPagar.png"};
inline constexpr int kStar = 10;
inline constexpr int kHash = 11;
// A key's bounce, and a mumble: how long Tomas is busy after each.
inline constexpr double kKeyBusy = 0.325;
inline constexpr double kMumbleBusy = 1.5;

inline engine::Node* key(const sim::Simulator& sim, int k) {
  return sim.findPicture(kKeys[k]);
}

// Tomas's head, whichever of its four sheets it shows.
inline engine::Node* head(const sim::Simulator& sim) {
  for (const char* sheet :
       {"gfx/TomasKepala1A.png", "gfx/TomasKepala1B.png", "gfx/TomasKepala1C.png", "gfx/TomasKepala1D.png"}) {
    if (engine::Node* n = sim.findPicture(sheet)) {
      return n;
    }
  }
  return nullptr;
}

// Where a finger taps the head: its face, clear of the receiver and the keypad.
inline engine::Vec2 face(const sim::Simulator& sim) {
  const engine::Rect box = head(sim)->worldBoundingBox();
  return {box.minX() + box.size.width * 0.35f, box.minY() + box.size.height * 0.55f};
}

inline void pressKey(sim::Simulator& sim, int k) {
  sim.tap(play::centre(key(sim, k)));
}

// A few digits, the star key's dance cut short by a digit, the head tapped; every touch once
// Tomas is ready for it.
inline ::testing::AssertionResult playSceneMiniGame2(sim::Simulator& sim) {
  if (sim.sceneName() != "SceneMiniGame2") {
    return ::testing::AssertionFailure() << "the telephone is not on screen but " << sim.sceneName();
  }
  if (head(sim) == nullptr) {
    return ::testing::AssertionFailure() << "no Tomas by the telephone";
  }
  for (const int k : {1, 2, 3, kStar, 0, kHash}) {
    if (key(sim, k) == nullptr) {
      return ::testing::AssertionFailure() << "no key " << kKeys[k];
    }
    pressKey(sim, k);
    sim.wait(k >= kStar ? 1.0 : kKeyBusy + 0.1);
  }
  sim.tap(face(sim));
  sim.wait(kMumbleBusy + 0.1);
  return ::testing::AssertionSuccess();
}

} // namespace telephone
