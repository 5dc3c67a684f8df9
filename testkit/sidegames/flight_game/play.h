// The flight game flown as a child flies it, by tilting alone, and the test pilot that does it: each
// frame the pilot reads the screen (the plane, its hidden hit marker, every obstacle coming down)
// and, with one sample, moves the plane out of the band of every obstacle that is about to reach it.
// playSceneMiniGame4 flies a while, then steers into the next obstacle and returns once the result
// panel's Continue button is up.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/engine.h"
#include "hosts/sim/simulator.h"
#include "scenes/sidegames/flight_game/SceneMiniGame4.h"
#include "testkit/play.h"

namespace flight_game {

inline constexpr const char* kPlane = "gfx/Pesawat.png";
inline constexpr const char* kStar = "gfx/Bintang.png";
inline constexpr const char* kCrashSound = "sfx/nubruk.ogg";
inline constexpr const char* kEngineSound = "sfx/transportasi_pesawat_loop2.ogg";
// The opening, before the flight takes its first sample.
inline constexpr double kOpeningSeconds = SceneMiniGame4::kOpeningSeconds;

// The child's plane (its hidden hit marker, drawn after it, shows the same picture).
inline engine::Node* plane(const sim::Simulator& sim) {
  return sim.findPicture(kPlane);
}

inline std::vector<engine::Node*> obstacles(const sim::Simulator& sim) {
  std::vector<engine::Node*> all;
  for (const char* picture : SceneMiniGame4::kObstaclePictures) {
    for (engine::Node* n : sim.nodesShowing(picture)) {
      all.push_back(n);
    }
  }
  return all;
}

inline std::vector<engine::Node*> stars(const sim::Simulator& sim) {
  return sim.nodesShowing(kStar);
}

// Where an obstacle ends the flight: the part of the plane's box that its hit rectangle covers. The
// hit rectangle is the hit marker's box, moved from the plane's lower-left corner by the middle of
// the marker (a child of the plane, so its box is in the plane's own coordinates).
inline engine::Rect dangerZone(const engine::Node* planeNode) {
  const engine::Rect box = planeNode->worldBoundingBox();
  const engine::Node* marker = planeNode->getChildByTag(SceneMiniGame4::kHitMarkerTag);
  const engine::Rect m = marker->boundingBox();
  const engine::Rect hit{box.minX() + m.midX(), box.minY() + m.midY(), m.size.width, m.size.height};
  const float minX = std::max(box.minX(), hit.minX());
  const float minY = std::max(box.minY(), hit.minY());
  const float maxX = std::min(box.maxX(), hit.maxX());
  const float maxY = std::min(box.maxY(), hit.maxY());
  return {minX, minY, maxX - minX, maxY - minY};
}

// The plane's x keeps within these (the soft margins).
inline float leftmost(const engine::Node* planeNode) {
  return SceneMiniGame4::kSoftMargin + planeNode->contentSize().width / 2;
}
inline float rightmost(const engine::Node* planeNode) {
  return SceneMiniGame4::kScreenWidth - leftmost(planeNode);
}

// The sample that takes the plane from where it is to x in one step: a tenth of the room towards
// that side for each g. A device's accelerometer gives floats (an Android sensor's readings are),
// and so does the pilot, so that its flights play alike on every host.
inline double tiltTo(const engine::Node* planeNode, float x) {
  const float now = planeNode->positionX();
  double a = 0;
  if (x < now) {
    const float room = now - leftmost(planeNode);
    a = room > 0 ? 10.0 * (x - now) / room : 0.0;
  } else if (x > now) {
    const float room = rightmost(planeNode) - now;
    a = room > 0 ? 10.0 * (x - now) / room : 0.0;
  }
  return static_cast<float>(a);
}

inline bool crashed(const sim::Simulator& sim) {
  return !sim.events("effect", "name", kCrashSound).empty();
}

// The x nearest `wanted` at which the plane's danger zone meets none of the obstacles that are in or
// about to come into its band; nothing when every x is taken.
inline std::optional<float> safeX(const sim::Simulator& sim, float wanted) {
  const engine::Node* p = plane(sim);
  const engine::Rect zone = dangerZone(p);
  const float x = p->positionX();
  // The zone's reach either side of the plane's x, and what the pilot keeps clear: a little air
  // beside the zone and the way down an obstacle goes in a few frames.
  const float left = x - zone.minX();
  const float right = zone.maxX() - x;
  constexpr float kAir = 2;
  constexpr float kLookAhead = 40;
  std::vector<std::pair<float, float>> taken;
  for (const engine::Node* o : obstacles(sim)) {
    const engine::Rect box = o->worldBoundingBox();
    if (box.maxY() < zone.minY() - kAir || box.minY() > zone.maxY() + kLookAhead) {
      continue;
    }
    taken.emplace_back(box.minX() - right - kAir, box.maxX() + left + kAir);
  }
  const float lo = leftmost(p);
  const float hi = rightmost(p);
  std::vector<float> candidates{std::clamp(wanted, lo, hi), lo, hi};
  for (const auto& [from, to] : taken) {
    candidates.push_back(from - 1);
    candidates.push_back(to + 1);
  }
  std::optional<float> best;
  for (const float c : candidates) {
    if (c < lo || c > hi) {
      continue;
    }
    const bool free =
        std::none_of(taken.begin(), taken.end(), [c](const auto& t) { return c >= t.first && c <= t.second; });
    if (free && (!best || std::fabs(c - wanted) < std::fabs(*best - wanted))) {
      best = c;
    }
  }
  return best;
}

// One frame of the test pilot: one sample that keeps the plane out of every obstacle's way, as near
// `wanted` as it can (by default where it is).
inline void pilotFrame(sim::Simulator& sim, std::optional<float> wanted = std::nullopt) {
  const engine::Node* p = plane(sim);
  const float target = safeX(sim, wanted.value_or(p->positionX())).value_or(p->positionX());
  sim.tilt(tiltTo(p, target));
}

// The pilot flies until `seconds` of game time have passed or the flight has ended.
inline void flyFor(sim::Simulator& sim, double seconds) {
  const double until = sim.time() + seconds;
  while (sim.time() + 1e-9 < until && !crashed(sim)) {
    pilotFrame(sim);
  }
}

// The lowest obstacle still above the plane's danger zone.
inline engine::Node* nextObstacle(const sim::Simulator& sim) {
  const engine::Rect zone = dangerZone(plane(sim));
  engine::Node* next = nullptr;
  for (engine::Node* o : obstacles(sim)) {
    const engine::Rect box = o->worldBoundingBox();
    if (box.minY() > zone.maxY() && (next == nullptr || box.minY() < next->worldBoundingBox().minY())) {
      next = o;
    }
  }
  return next;
}

// The plane's x that puts the middle of its danger zone under the obstacle.
inline float underneath(const sim::Simulator& sim, const engine::Node* obstacle) {
  const engine::Node* p = plane(sim);
  const engine::Rect zone = dangerZone(p);
  const float x = obstacle->worldBoundingBox().midX() - (zone.midX() - p->positionX());
  return std::clamp(x, leftmost(p), rightmost(p));
}

// Steers into the next obstacle that comes, until the flight ends (at most `seconds`).
inline ::testing::AssertionResult crashIntoNextObstacle(sim::Simulator& sim, double seconds = 30) {
  const double until = sim.time() + seconds;
  while (!crashed(sim) && sim.time() < until) {
    const engine::Node* next = nextObstacle(sim);
    sim.tilt(next != nullptr ? tiltTo(plane(sim), underneath(sim, next)) : 0.0);
  }
  if (!crashed(sim)) {
    return ::testing::AssertionFailure() << "no obstacle met within " << seconds << " s";
  }
  return ::testing::AssertionSuccess();
}

// A child's flight: the opening, `seconds` of flying clear of every obstacle, then into the next one;
// returns with the result panel's Continue button up.
inline ::testing::AssertionResult playSceneMiniGame4(sim::Simulator& sim, double seconds = 65) {
  if (sim.sceneName() != "SceneMiniGame4") {
    return ::testing::AssertionFailure() << "the flight game is not on screen but " << sim.sceneName();
  }
  flyFor(sim, kOpeningSeconds + seconds);
  if (crashed(sim)) {
    return ::testing::AssertionFailure() << "the pilot met an obstacle at " << sim.time() << " s";
  }
  if (auto r = crashIntoNextObstacle(sim); !r) {
    return r;
  }
  return play::waitForPanel(sim, 3);
}

} // namespace flight_game
