// The waiting-room cleaning game played as a child plays it, through touches and time only, finding
// what to touch from what the room shows. The scene tests use the pieces; a chain test can use
// playSceneMiniGame1a, which returns once the result panel's Continue button is up.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "hosts/sim/simulator.h"

namespace waiting {

inline constexpr const char* kBin = "gfx/TempatSampah.png";
inline constexpr const char* kBasket = "gfx/BaskomLFDalam.png";
inline constexpr const char* kMop = "gfx/Pel.png";
inline constexpr const char* kSponge = "gfx/Sponge.png";
inline constexpr const char* kMopButton = "gfx/ButtonPel1.png";
inline constexpr const char* kSpongeButton = "gfx/ButtonSponge1.png";
inline constexpr const char* kHand = "gfx/TanganPointer.png";
inline constexpr const char* kLostPictures[5] = {"gfx/Area1Benda10.png", "gfx/Area4Benda9.png", "gfx/Area4Benda8.png",
                                                 "gfx/Area1Benda11.png", "gfx/Area4Benda5.png"};
// The mop wipes with its bottom 50 points: its centre this far above a spot puts that edge on it.
inline constexpr float kMopReach = 105;

inline bool waitUntil(sim::Simulator& sim, const std::function<bool()>& ready, double seconds) {
  const int frames = static_cast<int>(std::lround(seconds / sim::Simulator::kFrame));
  for (int i = 0; i < frames && !ready(); ++i) {
    sim.frames(1);
  }
  return ready();
}

inline engine::Vec2 centre(const engine::Node* n) {
  return n->worldBoundingBox().center();
}

inline std::string numbered(const char* pattern, int n) {
  char name[64];
  std::snprintf(name, sizeof name, pattern, n);
  return name;
}

inline engine::Node* trash(const sim::Simulator& sim, int k) {
  return sim.findPicture(numbered("gfx/Sampah%d.png", k));
}
inline engine::Node* lost(const sim::Simulator& sim, int k) {
  return sim.findPicture(kLostPictures[k - 1]);
}

// The wet patches 1-4 and the stains (backrests first, then seats), in their order in the room.
inline std::vector<engine::Node*> wetPatches(const sim::Simulator& sim) {
  std::vector<engine::Node*> out;
  for (int k = 1; k <= 4; ++k) {
    out.push_back(sim.findPicture(numbered("gfx/Basah%d.png", k)));
  }
  return out;
}
inline std::vector<engine::Node*> stains(const sim::Simulator& sim) {
  std::vector<engine::Node*> out = sim.nodesShowing("gfx/Noda1Sandaran.png");
  for (engine::Node* n : sim.nodesShowing("gfx/Noda2Dudukan.png")) {
    out.push_back(n);
  }
  return out;
}

// Over the bin's opening, and into the basket.
inline engine::Vec2 overBin(const sim::Simulator& sim) {
  return centre(sim.findPicture(kBin)) + engine::Vec2{0, 100};
}
inline engine::Vec2 intoBasket(const sim::Simulator& sim) {
  return centre(sim.findPicture(kBasket));
}

// Drags `item` to `to` and waits until the scene takes touches again (the drop has settled).
inline void dropOn(sim::Simulator& sim, const engine::Node* item, engine::Vec2 to) {
  sim.drag(centre(item), to, 0.2);
  sim.wait(0.6);
}

inline ::testing::AssertionResult sortEverything(sim::Simulator& sim) {
  // What is already in the bin has shrunk away; what is in the basket lies inside it.
  const engine::Rect basket = sim.findPicture(kBasket)->worldBoundingBox();
  for (int k = 1; k <= 5; ++k) {
    const engine::Node* t = trash(sim, k);
    if (t == nullptr) {
      return ::testing::AssertionFailure() << "trash " << k << " is not in the room";
    }
    if (t->scale() > 0.5f) {
      dropOn(sim, t, overBin(sim));
    }
  }
  for (int k = 1; k <= 5; ++k) {
    const engine::Node* l = lost(sim, k);
    if (l == nullptr) {
      return ::testing::AssertionFailure() << "lost item " << k << " is not in the room";
    }
    if (!basket.containsPoint(centre(l))) {
      dropOn(sim, l, intoBasket(sim));
    }
  }
  return ::testing::AssertionSuccess();
}

// The tool's button settled at its full size: its phase has begun and takes touches.
inline engine::Node* toolButtonUp(const sim::Simulator& sim, const char* picture) {
  engine::Node* b = sim.findPicture(picture);
  return b != nullptr && b->scale() >= 0.999f && b->numberOfRunningActions() == 0 ? b : nullptr;
}

// Rubs `spot` with the tool until it is clean: the tool is picked up where it lies, brought so that
// its working part covers the spot, and wiggled one point to and fro, one rub per move.
inline ::testing::AssertionResult rubClean(sim::Simulator& sim, const char* tool, const engine::Node* spot,
                                           engine::Vec2 reach, int maxMoves = 60) {
  const engine::Node* t = sim.findPicture(tool);
  if (t == nullptr) {
    return ::testing::AssertionFailure() << "no " << tool;
  }
  const engine::Vec2 over = spot->position() + reach;
  sim.touch(centre(t));
  for (int i = 0; i < maxMoves && spot->opacity() > 0; ++i) {
    sim.move(over + engine::Vec2{static_cast<float>(i % 2), 0});
  }
  sim.release(t->position());
  if (spot->opacity() != 0) {
    return ::testing::AssertionFailure() << "the spot at (" << spot->position().x << ", " << spot->position().y
                                         << ") is still at opacity " << int(spot->opacity());
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult mopEverything(sim::Simulator& sim) {
  if (!waitUntil(
          sim, [&] { return toolButtonUp(sim, kMopButton) != nullptr; }, 3)) {
    return ::testing::AssertionFailure() << "the mop button did not come up";
  }
  sim.wait(0.1);
  sim.tap(centre(toolButtonUp(sim, kMopButton)));
  sim.wait(1.1);
  for (const engine::Node* patch : wetPatches(sim)) {
    if (auto r = rubClean(sim, kMop, patch, {0, kMopReach}); !r) {
      return r;
    }
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult scrubEverything(sim::Simulator& sim) {
  if (!waitUntil(
          sim, [&] { return toolButtonUp(sim, kSpongeButton) != nullptr; }, 4)) {
    return ::testing::AssertionFailure() << "the sponge button did not come up";
  }
  sim.wait(0.1);
  sim.tap(centre(toolButtonUp(sim, kSpongeButton)));
  sim.wait(1.1);
  for (const engine::Node* stain : stains(sim)) {
    if (auto r = rubClean(sim, kSponge, stain, {0, 0}); !r) {
      return r;
    }
  }
  return ::testing::AssertionSuccess();
}

// The Continue button at its full size: the panel is up.
inline engine::Node* continueButton(const sim::Simulator& sim) {
  engine::Node* b = sim.findPicture("gfx/ButtonContinue.png");
  return b != nullptr && b->scale() >= 0.999f ? b : nullptr;
}

inline ::testing::AssertionResult playSceneMiniGame1a(sim::Simulator& sim) {
  if (sim.sceneName() != "SceneMiniGame1a") {
    return ::testing::AssertionFailure() << "the waiting room is not on screen but " << sim.sceneName();
  }
  sim.wait(0.1);
  for (auto step : {sortEverything, mopEverything, scrubEverything}) {
    if (auto r = step(sim); !r) {
      return r;
    }
  }
  if (!waitUntil(
          sim, [&] { return continueButton(sim) != nullptr; }, 6)) {
    return ::testing::AssertionFailure() << "no Continue button after the last stain";
  }
  return ::testing::AssertionSuccess();
}

} // namespace waiting
