// The cabin cleaning game played as a child plays it, through touches and time only, finding what
// to touch from what the cabin shows. The scene's tests use the pieces; playSceneMiniGame1c returns
// once the result panel's Continue button is up.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "hosts/sim/simulator.h"
#include "testkit/play.h"
#include "testkit/sidegames/cleaning/play.h"

namespace cabin {

using cleaning_play::dropOn;
using cleaning_play::intoBasket;
using cleaning_play::kBasket;
using cleaning_play::kBin;
using cleaning_play::kHand;
using cleaning_play::kLostPictures;
using cleaning_play::lost;
using cleaning_play::overBin;
using cleaning_play::rubClean;

inline constexpr const char* kVacuum = "gfx/Vacum.png";
inline constexpr const char* kBelt = "gfx/SabukPengaman.png";
inline constexpr const char* kSeatBack = "gfx/KursiSandaran.png";
inline constexpr const char* kRightLocker = "gfx/LokerKanan.png";
inline constexpr const char* kLeftLocker = "gfx/LokerKiri.png";

// The five pieces of trash, whichever of the seven pictures they show, in drawing order (until
// one is picked up: trash 1 to 5).
inline std::vector<engine::Node*> trash(const sim::Simulator& sim) {
  std::vector<engine::Node*> pieces = play::showingAny(sim, "gfx/Sampah%d.png", 1, 7);
  std::sort(pieces.begin(), pieces.end(), [](const engine::Node* a, const engine::Node* b) {
    return a->zOrder() != b->zOrder() ? a->zOrder() < b->zOrder() : a->arrival() < b->arrival();
  });
  return pieces;
}

// The stains (backrests first, then cushions) and the things tapped in each step, in their order in
// the cabin.
inline std::vector<engine::Node*> stains(const sim::Simulator& sim) {
  std::vector<engine::Node*> out = sim.nodesShowing("gfx/Noda1Sandaran.png");
  for (engine::Node* n : sim.nodesShowing("gfx/Noda2Dudukan.png")) {
    out.push_back(n);
  }
  return out;
}
inline std::vector<engine::Node*> belts(const sim::Simulator& sim) {
  return sim.nodesShowing(kBelt);
}
inline std::vector<engine::Node*> seatBacks(const sim::Simulator& sim) {
  return sim.nodesShowing(kSeatBack);
}
// Armrests 1-4 (right-hand), then 5-8 (left-hand).
inline std::vector<engine::Node*> armrests(const sim::Simulator& sim) {
  std::vector<engine::Node*> out = sim.nodesShowing("gfx/KursiPeganganKanan.png");
  for (engine::Node* n : sim.nodesShowing("gfx/KursiPeganganKiri.png")) {
    out.push_back(n);
  }
  return out;
}
inline std::vector<engine::Node*> lockers(const sim::Simulator& sim) {
  return {sim.findPicture(kRightLocker), sim.findPicture(kLeftLocker)};
}

inline ::testing::AssertionResult tapEach(sim::Simulator& sim, const std::vector<engine::Node*>& things,
                                          const char* what) {
  for (const engine::Node* n : things) {
    if (n == nullptr) {
      return ::testing::AssertionFailure() << "a " << what << " is missing";
    }
    sim.tap(play::centre(n));
  }
  return ::testing::AssertionSuccess();
}

// Waits for the bin and the basket to come in, then sorts everything.
inline ::testing::AssertionResult sortEverything(sim::Simulator& sim) {
  sim.wait(1.1);
  const auto pieces = trash(sim);
  if (pieces.size() != 5) {
    return ::testing::AssertionFailure() << pieces.size() << " pieces of trash in the cabin";
  }
  for (const engine::Node* t : pieces) {
    dropOn(sim, t, overBin(sim));
  }
  for (int k = 1; k <= 5; ++k) {
    const engine::Node* l = lost(sim, k);
    if (l == nullptr) {
      return ::testing::AssertionFailure() << "lost item " << k << " is not in the cabin";
    }
    dropOn(sim, l, intoBasket(sim));
  }
  // The bin and the basket leave.
  sim.wait(1.1);
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult vacuumEverything(sim::Simulator& sim) {
  for (const engine::Node* stain : stains(sim)) {
    if (auto r = rubClean(sim, kVacuum, stain, {0, 0}); !r) {
      return r;
    }
  }
  // The vacuum fades away and the stains sparkle.
  sim.wait(1.1);
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult playSceneMiniGame1c(sim::Simulator& sim) {
  if (sim.sceneName() != "SceneMiniGame1c") {
    return ::testing::AssertionFailure() << "the cabin is not on screen but " << sim.sceneName();
  }
  if (auto r = sortEverything(sim); !r) {
    return r;
  }
  if (auto r = tapEach(sim, belts(sim), "seat belt"); !r) {
    return r;
  }
  if (auto r = vacuumEverything(sim); !r) {
    return r;
  }
  if (auto r = tapEach(sim, seatBacks(sim), "seat back"); !r) {
    return r;
  }
  if (auto r = tapEach(sim, armrests(sim), "armrest"); !r) {
    return r;
  }
  if (auto r = tapEach(sim, lockers(sim), "locker"); !r) {
    return r;
  }
  if (!play::waitUntil(
          sim, [&] { return play::continueButton(sim) != nullptr; }, 3)) {
    return ::testing::AssertionFailure() << "no Continue button after the last locker";
  }
  return ::testing::AssertionSuccess();
}

} // namespace cabin
