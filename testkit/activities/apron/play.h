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

} // namespace apron_play
