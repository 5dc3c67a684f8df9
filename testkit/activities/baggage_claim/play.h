// A child's whole game of the baggage claim, played only through touches and time, finding what to
// touch from what the scene shows: playSceneBermain9 waits for a wished bag to come along the belt,
// drops it on the passenger wishing for it, six times, and returns once the result panel's
// Continue button is up. The scene's tests use the pieces; the chain tests (tests/chain) the whole
// game.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "hosts/sim/simulator.h"
#include "testkit/play.h"

namespace baggage_claim {

// The bag number 1-9 a picture shows: "gfx/Tas%d.png" (a balloon) or "gfx/TasBesar%d.png" (the
// belt).
inline int bagNumberOf(const engine::Node* n) {
  const std::string p = n->pictureName();
  for (int k = 1; k <= 9; ++k) {
    if (p == play::numbered("gfx/Tas%d.png", k) || p == play::numbered("gfx/TasBesar%d.png", k)) {
      return k;
    }
  }
  return 0;
}

// The bags in the passengers' balloons that are showing (children of a passenger, not at scale 0).
inline std::vector<engine::Node*> wishesShowing(const sim::Simulator& sim) {
  std::vector<engine::Node*> out;
  for (engine::Node* n : play::showingAny(sim, "gfx/Tas%d.png", 1, 9)) {
    if (n->parent() != nullptr && n->parent()->kind() == engine::NodeKind::Sprite && n->scale() > 0) {
      out.push_back(n);
    }
  }
  return out;
}

// The bags riding on the belt (full size: a bag in the hand or walking off is smaller) within reach
// of a finger, right to left.
inline std::vector<engine::Node*> bagsOnBelt(const sim::Simulator& sim, int number = 0) {
  std::vector<engine::Node*> out;
  for (engine::Node* n : play::showingAny(sim, "gfx/TasBesar%d.png", 1, 9)) {
    const engine::Vec2 at = play::centre(n);
    if (n->scale() == 1.0f && at.x > 60 && at.x < 960 && at.y < 260 && at.y > 60 &&
        (number == 0 || bagNumberOf(n) == number)) {
      out.push_back(n);
    }
  }
  return out;
}

// Waits for a bag someone wishes for and drops it on them; succeeds once they have it.
inline ::testing::AssertionResult deliverOneBag(sim::Simulator& sim, int which) {
  engine::Node* wish = nullptr;
  engine::Node* bag = nullptr;
  const bool found = play::waitUntil(
      sim,
      [&] {
        for (engine::Node* w : wishesShowing(sim)) {
          const auto bags = bagsOnBelt(sim, bagNumberOf(w));
          if (!bags.empty()) {
            wish = w;
            bag = bags.front();
            return true;
          }
        }
        return false;
      },
      30);
  if (!found) {
    return ::testing::AssertionFailure() << "no wished bag came along the belt for passenger " << which;
  }
  sim.drag(play::centre(bag), play::centre(wish->parent()), 0.3);
  if (wish->scale() != 0) {
    return ::testing::AssertionFailure() << "passenger " << which << " did not take the bag";
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult playSceneBermain9(sim::Simulator& sim) {
  if (sim.sceneName() != "SceneBermain9") {
    return ::testing::AssertionFailure() << "the baggage claim is not on screen but " << sim.sceneName();
  }
  for (int p = 0; p < 6; ++p) {
    if (auto r = deliverOneBag(sim, p); !r) {
      return r;
    }
  }
  return play::waitForPanel(sim, 4);
}

} // namespace baggage_claim
