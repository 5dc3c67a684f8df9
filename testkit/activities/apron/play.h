// What a child does on both aprons (boarding and arrival): drives the car by dragging it and
// holding on until it stops, pushes the stairs and the loader to their doors, drags what the car
// carries. The scenes' own play helpers (testkit/activities/boarding, testkit/activities/arrival)
// put these together.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/SceneBase.h"
#include "engine/engine.h"
#include "hosts/common/script.h"
#include "hosts/sim/simulator.h"
#include "scenes/kit/IdleHint.h"
#include "testkit/hint.h"
#include "testkit/play.h"

namespace apron_play {

using engine::Vec2;

inline constexpr const char* kStairs = "gfx/TanggaPenumpangScale.png";
inline constexpr const char* kLoader = "gfx/TanggaBarang.png";
inline constexpr const char* kCabinDoor = "gfx/PesawatPintuPenumpang.png";
inline constexpr const char* kCargoDoor = "gfx/PesawatPintuBagasi.png";
inline constexpr const char* kUpArrow = "gfx/PanahNaik.png";

// Whether the effect ("sfx/mobil.ogg") plays in a loop now.
inline bool looping(sim::Simulator& sim, const std::string& effectFile) {
  for (const auto& [id, name] : sim.sound().loopingEffects()) {
    if (name == effectFile) {
      return true;
    }
  }
  return false;
}

// Where a finger touches the node: the middle of the part of its box that is on the screen.
inline Vec2 touchPoint(const engine::Node* n) {
  const engine::Rect box = n->worldBoundingBox();
  const float left = std::max(box.minX(), 0.0f);
  const float right = std::min(box.maxX(), 1024.0f);
  const float bottom = std::max(box.minY(), 0.0f);
  const float top = std::min(box.maxY(), 768.0f);
  return {(left + right) / 2, (bottom + top) / 2};
}

// Frame by frame (the finger stays where it is) until the node has not moved in a frame.
inline bool waitUntilStill(sim::Simulator& sim, const engine::Node* n, double seconds) {
  const int frames = static_cast<int>(std::lround(seconds / sim::Simulator::kFrame));
  for (int i = 0; i < frames; ++i) {
    const Vec2 before = n->position();
    sim.frames(1);
    if (n->position() == before) {
      return true;
    }
  }
  return false;
}

// Until the arrow asking for the next push has shown (it blinks).
inline bool waitForArrow(sim::Simulator& sim, const char* arrow, double seconds) {
  return play::waitUntil(
      sim, [&] { return sim.findPicture(arrow) != nullptr; }, seconds);
}

inline bool waitUntilThawed(sim::Simulator& sim, double seconds) {
  return play::waitUntil(
      sim, [&] { return sim.layer() != nullptr && !sim.layer()->isFrozen(); }, seconds);
}

// The finger on the car at `at`, a drag by `dx` in half a second, then held still until the world
// (`piece`, a background piece) stops: at a limit or where the drive ends; then lifted.
inline ::testing::AssertionResult driveUntilStopped(sim::Simulator& sim, Vec2 at, float dx, const engine::Node* piece,
                                                    double seconds = 30) {
  sim.touch(at);
  const Vec2 to = at + Vec2{dx, 0};
  for (const Vec2 p : hosts::script::dragPath(at, to, 0.5)) {
    sim.move(p);
  }
  const bool stopped = waitUntilStill(sim, piece, seconds);
  sim.release(to);
  if (!stopped) {
    return ::testing::AssertionFailure() << "the car was still driving after " << seconds << " s";
  }
  return ::testing::AssertionSuccess();
}

// Touches the thing at its touch point and drags it to `to` in `seconds`.
inline void push(sim::Simulator& sim, const engine::Node* thing, Vec2 to, double seconds = 0.5) {
  sim.drag(touchPoint(thing), to, seconds);
}

// What shows the child that the car is to be dragged and which way (`way` +1: the finger goes right,
// -1: left), as the drive begins with the car standing in `car` (its area): the arrow beside its
// front blinking that way, the hand after a few seconds without a touch dragging the car that way
// and hidden by a touch, the arrow staying through a step the wrong way and gone after one the
// right way. Leaves the car standing.
inline ::testing::AssertionResult driveCueShows(sim::Simulator& sim, const char* arrow, float way, engine::Rect car) {
  if (!waitForArrow(sim, arrow, 0.5)) {
    return ::testing::AssertionFailure() << "no " << arrow << " by the car";
  }
  const float arrowX = play::centre(sim.findPicture(arrow)).x;
  if (way > 0 ? arrowX < car.maxX() : arrowX > car.minX()) {
    return ::testing::AssertionFailure() << "the arrow stands at " << arrowX << ", not in front of the car";
  }
  if (play::hintHand(sim) != nullptr) {
    return ::testing::AssertionFailure() << "the hand shows at once";
  }
  if (!play::waitUntil(
          sim, [&] { return play::hintHand(sim) != nullptr; }, kit::IdleHint::kWaitSeconds + 0.2)) {
    return ::testing::AssertionFailure() << "no hand after " << kit::IdleHint::kWaitSeconds << " s without a touch";
  }
  const Vec2 from = play::fingertip(play::hintHand(sim));
  if ((from - car.center()).length() > 1) {
    return ::testing::AssertionFailure() << "the hand starts at " << from.x << " " << from.y << ", not on the car";
  }
  sim.wait(1.25);
  const float moved = play::fingertip(play::hintHand(sim)).x - from.x;
  if (moved * way < 100) {
    return ::testing::AssertionFailure() << "the hand dragged by " << moved << ", not the car's way";
  }
  sim.touch({1000, 740});
  const bool hidden = play::hintHand(sim) == nullptr;
  sim.release({1000, 740});
  if (!hidden) {
    return ::testing::AssertionFailure() << "the hand still shows after a touch";
  }
  const auto step = [&](float dx) {
    sim.touch(car.center());
    sim.move(car.center() + Vec2{dx, 0});
    sim.release(car.center() + Vec2{dx, 0});
    sim.wait(0.3);
  };
  step(-way * 10);
  if (!waitForArrow(sim, arrow, 0.5)) {
    return ::testing::AssertionFailure() << "the arrow went with a step the wrong way";
  }
  step(way * 10);
  sim.wait(0.5);
  if (sim.findPicture(arrow) != nullptr) {
    return ::testing::AssertionFailure() << "the arrow stays after a step the right way";
  }
  return ::testing::AssertionSuccess();
}

} // namespace apron_play
