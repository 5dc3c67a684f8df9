// A child's whole game of the in-flight meal, played only through touches and time, finding what to
// touch from what the scene shows: playSceneBermain7 seats the four passengers, shuts the four
// belts and serves the ten wishes, and returns once the result panel's Continue button is up. The
// scene's tests use the pieces; the chain tests (tests/chain) the whole game.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "hosts/sim/simulator.h"
#include "testkit/play.h"

namespace inflight_meal {

inline constexpr const char* kFoodPictures[4] = {"gfx/Cupcake.png", "gfx/Doughnut.png", "gfx/EsKrim.png",
                                                 "gfx/Permen.png"};
inline constexpr const char* kBelt = "gfx/SabukPengaman.png";

// A picture shown inside a passenger's balloon (a child of the passenger), not on the cabin itself.
inline bool inBalloon(const engine::Node* n) {
  return n->parent() != nullptr && n->parent()->kind() == engine::NodeKind::Sprite;
}

// The number 1-9 that a picture "gfx/Angka%d.png" shows.
inline int numberOf(const engine::Node* n) {
  const std::string p = n->pictureName();
  for (int k = 1; k <= 9; ++k) {
    if (p == play::numbered("gfx/Angka%d.png", k)) {
      return k;
    }
  }
  return 0;
}

// The seat number in the entering passenger's balloon, once fully grown; nullptr while none shows.
inline engine::Node* seatNumberShown(const sim::Simulator& sim) {
  for (engine::Node* n : play::showingAny(sim, "gfx/Angka%d.png", 1, 9)) {
    if (inBalloon(n) && n->scale() >= 0.999f) {
      return n;
    }
  }
  return nullptr;
}

// The middle of the seat whose sign shows `number` (the sign hangs 90 points above it).
inline engine::Vec2 seatWithNumber(const sim::Simulator& sim, int number) {
  for (engine::Node* n : sim.nodesShowing(play::numbered("gfx/Angka%d.png", number))) {
    if (!inBalloon(n)) {
      return play::centre(n) - engine::Vec2{0, 90};
    }
  }
  return {-100, -100};
}

// Every seat's middle, left to right.
inline std::vector<engine::Vec2> seatMiddles(const sim::Simulator& sim) {
  std::vector<engine::Vec2> out;
  for (engine::Node* n : sim.nodesShowing("gfx/KursiBermain7.png")) {
    out.push_back(play::centre(n));
  }
  return out;
}

// The food a passenger wishes for, once its balloon has fully grown; nullptr while none shows.
inline engine::Node* wishShown(const sim::Simulator& sim) {
  for (const char* food : kFoodPictures) {
    for (engine::Node* n : sim.nodesShowing(food)) {
      if (inBalloon(n) && n->scale() == 1.0f) {
        return n;
      }
    }
  }
  return nullptr;
}

// The food of that picture lying on the tray.
inline engine::Node* foodOnTray(const sim::Simulator& sim, const std::string& picture) {
  for (engine::Node* n : sim.nodesShowing(picture)) {
    if (!inBalloon(n) && n->scale() == 1.0f && play::onScreen(n)) {
      return n;
    }
  }
  return nullptr;
}

// The entering passenger, once it shows its seat number, to the seat with that number.
inline ::testing::AssertionResult seatOnePassenger(sim::Simulator& sim, int which) {
  if (!play::waitUntil(
          sim, [&] { return seatNumberShown(sim) != nullptr; }, 5)) {
    return ::testing::AssertionFailure() << "passenger " << which << " shows no seat number";
  }
  const engine::Node* number = seatNumberShown(sim);
  const engine::Node* passenger = number->parent();
  sim.drag(play::centre(passenger), seatWithNumber(sim, numberOf(number)), 0.5);
  if (number->scale() != 0) {
    return ::testing::AssertionFailure() << "passenger " << which << " was not seated";
  }
  return ::testing::AssertionSuccess();
}

// The wished food from the tray to the passenger wishing it, who takes it on the way.
inline ::testing::AssertionResult serveOneMeal(sim::Simulator& sim, int which) {
  if (!play::waitUntil(
          sim, [&] { return wishShown(sim) != nullptr; }, 5)) {
    return ::testing::AssertionFailure() << "no wish for meal " << which;
  }
  const engine::Node* wish = wishShown(sim);
  const engine::Node* food = foodOnTray(sim, wish->pictureName());
  if (food == nullptr) {
    return ::testing::AssertionFailure() << "no " << wish->pictureName() << " on the tray for meal " << which;
  }
  sim.drag(play::centre(food), play::centre(wish->parent()), 0.4);
  if (wish->scale() == 1.0f) {
    return ::testing::AssertionFailure() << "meal " << which << " was not taken";
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult playSceneBermain7(sim::Simulator& sim) {
  if (sim.sceneName() != "SceneBermain7") {
    return ::testing::AssertionFailure() << "the in-flight meal is not on screen but " << sim.sceneName();
  }
  for (int p = 0; p < 4; ++p) {
    if (auto r = seatOnePassenger(sim, p); !r) {
      return r;
    }
  }
  // The last passenger sits; the belts may be shut a moment later.
  sim.wait(0.3);
  const std::vector<engine::Node*> belts = sim.nodesShowing(kBelt);
  if (belts.size() != 4) {
    return ::testing::AssertionFailure() << belts.size() << " seat belts";
  }
  for (const engine::Node* belt : belts) {
    sim.tap(play::centre(belt));
  }
  for (int m = 0; m < 10; ++m) {
    if (auto r = serveOneMeal(sim, m); !r) {
      return r;
    }
  }
  return play::waitForPanel(sim, 3);
}

} // namespace inflight_meal
