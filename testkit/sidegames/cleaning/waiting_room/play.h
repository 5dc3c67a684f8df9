// The waiting-room cleaning game played as a child plays it, through touches and time only, finding
// what to touch from what the room shows. The scene's tests use the pieces; playSceneMiniGame1a
// returns once the result panel's Continue button is up.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "hosts/sim/simulator.h"
#include "testkit/play.h"
#include "testkit/sidegames/cleaning/play.h"

namespace waiting_room {

using cleaning_play::cleanWithTool;
using cleaning_play::dropOn;
using cleaning_play::intoBasket;
using cleaning_play::kBasket;
using cleaning_play::kBin;
using cleaning_play::kHand;
using cleaning_play::kLostPictures;
using cleaning_play::lost;
using cleaning_play::overBin;
using cleaning_play::rubClean;
using cleaning_play::toolButtonUp;
using cleaning_play::trash;

inline constexpr const char* kMop = "gfx/Pel.png";
inline constexpr const char* kSponge = "gfx/Sponge.png";
inline constexpr const char* kMopButton = "gfx/ButtonPel1.png";
inline constexpr const char* kSpongeButton = "gfx/ButtonSponge1.png";
// The mop wipes with its bottom 50 points: its centre this far above a spot puts that edge on it.
inline constexpr float kMopReach = 105;

// The wet patches 1-4 and the stains (backrests first, then seats), in their order in the room.
inline std::vector<engine::Node*> wetPatches(const sim::Simulator& sim) {
  std::vector<engine::Node*> out;
  for (int k = 1; k <= 4; ++k) {
    out.push_back(sim.findPicture(play::numbered("gfx/Basah%d.png", k)));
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
    if (!basket.containsPoint(play::centre(l))) {
      dropOn(sim, l, intoBasket(sim));
    }
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult mopEverything(sim::Simulator& sim) {
  return cleanWithTool(sim, kMopButton, kMop, wetPatches(sim), {0, kMopReach}, 3);
}

inline ::testing::AssertionResult scrubEverything(sim::Simulator& sim) {
  return cleanWithTool(sim, kSpongeButton, kSponge, stains(sim), {0, 0}, 4);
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
  if (!play::waitUntil(
          sim, [&] { return play::continueButton(sim) != nullptr; }, 6)) {
    return ::testing::AssertionFailure() << "no Continue button after the last stain";
  }
  return ::testing::AssertionSuccess();
}

} // namespace waiting_room
