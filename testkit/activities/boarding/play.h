// A child's whole game of boarding and loading, played only through touches and time, finding what
// to touch from what the scene shows: playSceneBermain6 returns once the result panel's Continue
// button is up. The scene's tests use the pieces; the chain tests (tests/chain) the whole game.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "hosts/sim/simulator.h"
#include "testkit/activities/apron/play.h"
#include "testkit/play.h"

namespace boarding {

using engine::Vec2;

inline constexpr const char* kCarBody = "gfx/MobilBodi.png";
inline constexpr const char* kFirstPiece = "gfx/BG1Bermain6.png";
inline constexpr const char* kLeftArrow = "gfx/PanahGeserKiri.png";

// The passengers still sitting in the car (standing idle; those on their way up are happy).
inline std::vector<engine::Node*> waitingPassengers(const sim::Simulator& sim) {
  std::vector<engine::Node*> shown;
  for (engine::Node* n : play::showingAny(sim, "gfx/Chara%dIdle1.png", 1, 6)) {
    if (play::onScreen(n)) {
      shown.push_back(n);
    }
  }
  return shown;
}

// The bags still lying on the cart (below the loader, at full size).
inline std::vector<engine::Node*> bagsOnCart(const sim::Simulator& sim) {
  std::vector<engine::Node*> shown;
  for (engine::Node* n : play::showingAny(sim, "gfx/Tas%d.png", 1, 9)) {
    if (play::onScreen(n) && n->scale() > 0.79f && play::centre(n).y < 200) {
      shown.push_back(n);
    }
  }
  return shown;
}

// Drives on until the car stops by itself (at the stairs or at the cargo door).
inline ::testing::AssertionResult driveOn(sim::Simulator& sim) {
  const engine::Node* body = sim.findPicture(kCarBody);
  const engine::Node* piece = sim.findPicture(kFirstPiece);
  if (body == nullptr || piece == nullptr) {
    return ::testing::AssertionFailure() << "no car or no apron";
  }
  return apron_play::driveUntilStopped(sim, play::centre(body), 300, piece);
}

// The stairs (or the loader) pushed up to the cabin door (or the cargo door).
inline ::testing::AssertionResult pushTo(sim::Simulator& sim, const char* thing, const char* door, Vec2 below) {
  const engine::Node* t = sim.findPicture(thing);
  const engine::Node* d = sim.findPicture(door);
  if (t == nullptr || d == nullptr) {
    return ::testing::AssertionFailure() << "no " << thing << " or no " << door;
  }
  apron_play::push(sim, t, play::centre(d) + below);
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult playSceneBermain6(sim::Simulator& sim) {
  if (sim.sceneName() != "SceneBermain6") {
    return ::testing::AssertionFailure() << "boarding is not on screen but " << sim.sceneName();
  }
  // The passengers and the bags hop into the car.
  if (!apron_play::waitUntilThawed(sim, 7)) {
    return ::testing::AssertionFailure() << "the car never filled";
  }
  if (auto r = driveOn(sim); !r) {
    return r;
  }
  if (!apron_play::waitForArrow(sim, apron_play::kUpArrow, 1)) {
    return ::testing::AssertionFailure() << "the car did not stop at the stairs";
  }
  if (auto r = pushTo(sim, apron_play::kStairs, apron_play::kCabinDoor, {0, -240}); !r) {
    return r;
  }
  for (int p = 0; p < 4; ++p) {
    // The door opens, or the passenger before has gone up.
    if (!apron_play::waitUntilThawed(sim, 2)) {
      return ::testing::AssertionFailure() << "the scene stayed frozen before passenger " << p;
    }
    const std::vector<engine::Node*> waiting = waitingPassengers(sim);
    const engine::Node* stairs = sim.findPicture(apron_play::kStairs);
    if (waiting.empty() || stairs == nullptr) {
      return ::testing::AssertionFailure() << "no passenger " << p << " in the car, or no stairs";
    }
    sim.drag(play::centre(waiting.front()), play::centre(stairs), 0.4);
    sim.wait(0.2);
  }
  // The door closes and the car drives on by itself by a little.
  if (!play::waitUntil(
          sim, [&] { return waitingPassengers(sim).empty(); }, 1) ||
      !apron_play::waitUntilThawed(sim, 4)) {
    return ::testing::AssertionFailure() << "the passengers did not all board";
  }
  if (auto r = driveOn(sim); !r) {
    return r;
  }
  if (!apron_play::waitForArrow(sim, kLeftArrow, 1)) {
    return ::testing::AssertionFailure() << "the car did not stop at the cargo door";
  }
  if (auto r = pushTo(sim, apron_play::kLoader, apron_play::kCargoDoor, {0, -100}); !r) {
    return r;
  }
  for (int b = 0; b < 4; ++b) {
    // The belt starts, or the bag before has gone up.
    if (!apron_play::waitUntilThawed(sim, 2)) {
      return ::testing::AssertionFailure() << "the scene stayed frozen before bag " << b;
    }
    const std::vector<engine::Node*> bags = bagsOnCart(sim);
    const engine::Node* loader = sim.findPicture(apron_play::kLoader);
    if (bags.empty() || loader == nullptr) {
      return ::testing::AssertionFailure() << "no bag " << b << " on the cart, or no loader";
    }
    sim.drag(play::centre(bags.front()), play::centre(loader), 0.4);
    sim.wait(0.2);
  }
  // The loader goes, the plane taxis away, the panel drops in.
  return play::waitForPanel(sim, 12);
}

} // namespace boarding
