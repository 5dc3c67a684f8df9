// A child's whole game of arrival and unloading, played only through touches and time, finding what
// to touch from what the scene shows: playSceneBermain8 returns once the result panel's Continue
// button is up. The scene's tests use the pieces; the chain tests (tests/chain) the whole game.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "hosts/common/script.h"
#include "hosts/sim/simulator.h"
#include "testkit/activities/apron/play.h"
#include "testkit/play.h"

namespace arrival {

using engine::Vec2;

inline constexpr const char* kCarBody = "gfx/MobilBadan.png";
inline constexpr const char* kCart = "gfx/Kereta.png";
inline constexpr const char* kFirstPiece = "gfx/BG1Bermain8.png";
inline constexpr const char* kRightArrow = "gfx/PanahGeserKanan.png";
// Whoever stands above this line waits on the apron; the car and its cart are below it.
inline constexpr float kApronY = 240;

inline bool isPassenger(const engine::Node* n) {
  const std::string p = n->pictureName();
  return p.rfind("gfx/Chara", 0) == 0 && p.find("Idle1.png") != std::string::npos;
}

// The passengers and bags still standing on the apron, waiting to be put into the car.
inline std::vector<engine::Node*> waitingOnTheApron(const sim::Simulator& sim) {
  std::vector<engine::Node*> shown = play::showingAny(sim, "gfx/Chara%dIdle1.png", 1, 6);
  for (engine::Node* n : play::showingAny(sim, "gfx/Tas%d.png", 1, 9)) {
    shown.push_back(n);
  }
  std::vector<engine::Node*> waiting;
  for (engine::Node* n : shown) {
    if (play::onScreen(n) && play::centre(n).y > kApronY) {
      waiting.push_back(n);
    }
  }
  return waiting;
}

// Where a passenger goes (into the car) and where a bag goes (onto the cart).
inline Vec2 placeFor(const sim::Simulator& sim, const engine::Node* item) {
  const engine::Node* target = sim.findPicture(isPassenger(item) ? kCarBody : kCart);
  return target != nullptr ? play::centre(target) : Vec2{-1, -1};
}

// The finger goes down at `at`, moves a little, and takes along whatever it picked up there (which
// may be another passenger or bag than the one aimed at, where they overlap) to where that one
// belongs. Returns what was carried (nullptr: nothing came along).
inline engine::Node* carryFrom(sim::Simulator& sim, Vec2 at) {
  sim.touch(at);
  const Vec2 nudge = at + Vec2{0, 10};
  sim.move(nudge);
  engine::Node* carried = nullptr;
  for (engine::Node* n : waitingOnTheApron(sim)) {
    // The touch comes through the screen's pixels: on the finger within a small rounding.
    if (std::abs(n->positionX() - nudge.x) < 0.01f && std::abs(n->positionY() - nudge.y) < 0.01f) {
      carried = n;
    }
  }
  const Vec2 to = carried != nullptr ? placeFor(sim, carried) : nudge;
  for (const Vec2 p : hosts::script::dragPath(nudge, to, 0.4)) {
    sim.move(p);
  }
  sim.release(to);
  return carried;
}

inline ::testing::AssertionResult playSceneBermain8(sim::Simulator& sim) {
  if (sim.sceneName() != "SceneBermain8") {
    return ::testing::AssertionFailure() << "the arrival is not on screen but " << sim.sceneName();
  }
  // The plane rolls in and the stairs come up.
  if (!apron_play::waitForArrow(sim, apron_play::kUpArrow, 8) || !apron_play::waitUntilThawed(sim, 2)) {
    return ::testing::AssertionFailure() << "the stairs never asked to be pushed";
  }
  const engine::Node* cabinDoor = sim.findPicture(apron_play::kCabinDoor);
  apron_play::push(sim, sim.findPicture(apron_play::kStairs), play::centre(cabinDoor) + Vec2{0, -240});
  // The passengers come down, the stairs go, the loader comes.
  if (!apron_play::waitForArrow(sim, kRightArrow, 14) || !apron_play::waitUntilThawed(sim, 1)) {
    return ::testing::AssertionFailure() << "the loader never asked to be pushed";
  }
  const engine::Node* cargoDoor = sim.findPicture(apron_play::kCargoDoor);
  apron_play::push(sim, sim.findPicture(apron_play::kLoader), play::centre(cargoDoor) + Vec2{0, -100});
  // The bags come down the belt, the loader goes and the car drives up.
  const engine::Node* body = sim.findPicture(kCarBody);
  if (!play::waitUntil(
          sim, [&] { return body->positionX() < 1024; }, 10) ||
      !apron_play::waitUntilStill(sim, body, 2) || !apron_play::waitUntilThawed(sim, 1)) {
    return ::testing::AssertionFailure() << "the car never came";
  }
  for (int placed = 0; placed < 8;) {
    const std::vector<engine::Node*> waiting = waitingOnTheApron(sim);
    if (waiting.empty()) {
      return ::testing::AssertionFailure() << "nobody waits on the apron after " << placed << " placed";
    }
    if (carryFrom(sim, play::centre(waiting.front())) == nullptr) {
      return ::testing::AssertionFailure() << "nothing came along from " << play::centre(waiting.front()).x << ", "
                                           << play::centre(waiting.front()).y;
    }
    ++placed;
  }
  // Everybody aboard: the car rolls forward, then the child drives it to the terminal.
  if (!apron_play::waitUntilThawed(sim, 2)) {
    return ::testing::AssertionFailure() << "the car never got ready to drive";
  }
  if (auto r = apron_play::driveUntilStopped(sim, play::centre(body), -300, sim.findPicture(kFirstPiece)); !r) {
    return r;
  }
  // The last one in walks into the terminal, then the panel.
  return play::waitForPanel(sim, 7);
}

} // namespace arrival
