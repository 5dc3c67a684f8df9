// A child's whole game of the baggage sorting, played only through touches and time, finding what
// to touch from what the scene shows: every bag, as soon as enough of it has come onto the screen,
// is dragged into the basket of its label's colour. playSceneBermain4 returns once the result
// panel's Continue button is up. The scene's tests use the pieces; the chain tests (tests/chain)
// the whole game.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "hosts/sim/simulator.h"
#include "testkit/play.h"

namespace baggage_sorting {

constexpr int kColours = 4;

// The colour 1-4 of the label a bag carries (0: no label, not a bag).
inline int labelColour(const engine::Node* bag) {
  for (const engine::Node* child : bag->children()) {
    for (int c = 1; c <= kColours; ++c) {
      if (child->pictureName() == play::numbered("gfx/Label%d.png", c)) {
        return c;
      }
    }
  }
  return 0;
}

// Every bag on screen with its label, upright at full size (not spinning away), in drawing order.
inline std::vector<engine::Node*> bagsOnScreen(const sim::Simulator& sim) {
  std::vector<engine::Node*> out;
  for (engine::Node* n : play::showingAny(sim, "gfx/Tas%d.png", 1, 9)) {
    if (labelColour(n) > 0 && n->scale() == 1 && n->rotation() == 0 && play::onScreen(n)) {
      out.push_back(n);
    }
  }
  return out;
}

// The inside of the basket of that colour: where a bag is dropped.
inline engine::Node* basket(const sim::Simulator& sim, int colour) {
  return sim.findPicture(play::numbered("gfx/KeranjangDalam%d.png", colour));
}

// Where a finger takes a bag: the middle of the part of it on screen.
inline engine::Vec2 grip(const engine::Node* bag) {
  const engine::Rect box = bag->worldBoundingBox();
  return {(std::max(box.minX(), 0.0f) + std::min(box.maxX(), 1024.0f)) / 2, box.center().y};
}

// A bag riding in from the left with at least this much of it on screen, still short of the
// baskets: one to sort.
inline engine::Node* bagToSort(const sim::Simulator& sim, float shown = 40) {
  for (engine::Node* bag : bagsOnScreen(sim)) {
    const engine::Rect box = bag->worldBoundingBox();
    if (box.maxX() >= shown && box.maxX() < 760) {
      return bag;
    }
  }
  return nullptr;
}

inline void dragIntoBasket(sim::Simulator& sim, const engine::Node* bag, int colour) {
  sim.drag(grip(bag), play::centre(basket(sim, colour)), 0.3);
}

// Sorts every bag as it comes until the panel's Continue is up.
inline ::testing::AssertionResult playSceneBermain4(sim::Simulator& sim) {
  if (sim.sceneName() != "SceneBermain4") {
    return ::testing::AssertionFailure() << "the baggage sorting is not on screen but " << sim.sceneName();
  }
  // 21 bags, one every 3 s: a game without a miss is over in about 65 s. The panel comes at the
  // first check after the last swallow, and Continue 1.5 s after it, well before a bag would.
  for (int sorted = 0; sorted < 40; ++sorted) {
    engine::Node* bag = nullptr;
    if (!play::waitUntil(
            sim,
            [&] {
              bag = bagToSort(sim);
              return bag != nullptr || play::continueButton(sim) != nullptr;
            },
            6)) {
      return ::testing::AssertionFailure() << "no bag came for 6 s after " << sorted << " sorted";
    }
    if (play::continueButton(sim) != nullptr) {
      return ::testing::AssertionSuccess();
    }
    dragIntoBasket(sim, bag, labelColour(bag));
  }
  return ::testing::AssertionFailure() << "40 bags sorted and still no panel";
}

} // namespace baggage_sorting
