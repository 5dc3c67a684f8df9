// A child's whole game of the check-in desks, played only through touches and time, finding what
// to touch from what the scene shows: playSceneBermain2 returns once the result panel's Continue
// button is up. The scene's tests use the pieces; the chain tests (tests/chain) the whole game.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "hosts/sim/simulator.h"
#include "testkit/play.h"

namespace check_in {

inline constexpr const char* kDeskPictures[4] = {"gfx/Meja1Merah.png", "gfx/Meja2Kuning.png", "gfx/Meja3Hijau.png",
                                                 "gfx/Meja4Biru.png"};
inline constexpr const char* kStampPictures[4] = {"gfx/Stempel1Merah.png", "gfx/Stempel2Kuning.png",
                                                  "gfx/Stempel3Hijau.png", "gfx/Stempel4Biru.png"};

// The request picture in the front passenger's balloon once fully grown, or nullptr.
inline engine::Node* requestShown(const sim::Simulator& sim) {
  for (engine::Node* n : play::showingAny(sim, "gfx/Request%d.png", 1, 4)) {
    if (n->scale() >= 0.999f && play::onScreen(n)) {
      return n;
    }
  }
  return nullptr;
}

// The colour 1-4 a request or mark picture shows.
inline int colourOf(const engine::Node* n) {
  const std::string p = n->pictureName();
  for (int c = 1; c <= 4; ++c) {
    if (p.find(std::to_string(c) + ".png") != std::string::npos) {
      return c;
    }
  }
  return 0;
}

// The empty stamp mark on the passport, once the passport has risen into place.
inline engine::Node* emptyMarkInPlace(const sim::Simulator& sim) {
  for (engine::Node* n : play::showingAny(sim, "gfx/CapKrem%d.png", 1, 4)) {
    if (play::onScreen(n) && play::centre(n).y >= 246) {
      return n;
    }
  }
  return nullptr;
}

// Where to drop the passenger for desk `colour`: just above the desk.
inline engine::Vec2 aboveDesk(const sim::Simulator& sim, int colour) {
  const engine::Node* desk = sim.findPicture(kDeskPictures[colour - 1]);
  return desk != nullptr ? engine::Vec2{play::centre(desk).x, 330} : engine::Vec2{0, 0};
}

// One passenger: to the desk in the balloon, then the stamp of that colour onto the passport.
inline ::testing::AssertionResult serveOnePassenger(sim::Simulator& sim, int which) {
  if (!play::waitUntil(
          sim, [&] { return requestShown(sim) != nullptr; }, 5)) {
    return ::testing::AssertionFailure() << "no request for passenger " << which;
  }
  const engine::Node* request = requestShown(sim);
  const int colour = colourOf(request);
  const engine::Node* passenger = request->parent();
  sim.drag(play::centre(passenger), aboveDesk(sim, colour), 0.5);
  if (!play::waitUntil(
          sim, [&] { return emptyMarkInPlace(sim) != nullptr; }, 2)) {
    return ::testing::AssertionFailure() << "no passport for passenger " << which;
  }
  sim.frames(2);
  const engine::Node* mark = emptyMarkInPlace(sim);
  const engine::Node* stamp = sim.findPicture(kStampPictures[colour - 1]);
  if (stamp == nullptr) {
    return ::testing::AssertionFailure() << "no stamp of colour " << colour;
  }
  sim.drag(play::centre(stamp), play::centre(mark), 0.4);
  // The passport is stamped: the empty mark turns into the stamped one.
  if (!play::waitUntil(
          sim, [&] { return sim.findPicture(play::numbered("gfx/Cap%d.png", colour)) != nullptr; }, 1)) {
    return ::testing::AssertionFailure() << "the passport of passenger " << which << " was not stamped";
  }
  // The passport goes down again as the passenger leaves (2 s after the stamp).
  const engine::Node* stamped = sim.findPicture(play::numbered("gfx/Cap%d.png", colour));
  play::waitUntil(
      sim, [&] { return !play::onScreen(stamped) || play::centre(stamped).y < 246; }, 3);
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult playSceneBermain2(sim::Simulator& sim) {
  if (sim.sceneName() != "SceneBermain2") {
    return ::testing::AssertionFailure() << "the check-in desks are not on screen but " << sim.sceneName();
  }
  for (int p = 0; p < 6; ++p) {
    if (auto r = serveOnePassenger(sim, p); !r) {
      return r;
    }
  }
  return play::waitForPanel(sim, 4);
}

} // namespace check_in
