// A child's whole game of the ticket counter and of the check-in desks, played only through touches
// and time, finding what to touch from what the scene shows. The scene tests and the chain tests
// (tests/chain) share them; each game returns once the result panel's Continue button is up.
//
// The way from launch onwards, for chain tests that go further:
//   launchToMenu(sim)                  the splash, then the menu taking touches
//   playFromMenu(sim)                  the menu's Play button, then the ticket counter taking touches
//   continueTo(sim, "SceneX")          the panel's Continue, then that scene taking touches
//   playFromLaunchToCheckInPanel(sim)  all of the above through both games: returns with the
//                                      check-in desks' Continue button up
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "hosts/sim/simulator.h"

namespace play {

// Frame by frame until `ready` holds, for at most `seconds` of game time.
inline bool waitUntil(sim::Simulator& sim, const std::function<bool()>& ready, double seconds) {
  const int frames = static_cast<int>(std::lround(seconds / sim::Simulator::kFrame));
  for (int i = 0; i < frames && !ready(); ++i) {
    sim.frames(1);
  }
  return ready();
}

inline engine::Vec2 centre(const engine::Node* n) {
  return n->worldBoundingBox().center();
}

inline bool onScreen(const engine::Node* n) {
  const engine::Rect box = n->worldBoundingBox();
  return box.size.width > 0 && box.size.height > 0 && box.maxX() > 0 && box.minX() < 1024 && box.maxY() > 0 &&
         box.minY() < 768;
}

inline std::string numbered(const char* pattern, int n) {
  char name[64];
  std::snprintf(name, sizeof name, pattern, n);
  return name;
}

// Every visible node showing one of the pictures "pattern" % first ... last.
inline std::vector<engine::Node*> showingAny(const sim::Simulator& sim, const char* pattern, int first, int last) {
  std::vector<engine::Node*> all;
  for (int n = first; n <= last; ++n) {
    for (engine::Node* node : sim.nodesShowing(numbered(pattern, n))) {
      all.push_back(node);
    }
  }
  return all;
}

// The Continue button at its full size: the panel is up and the game is over.
inline engine::Node* continueButton(const sim::Simulator& sim) {
  engine::Node* b = sim.findPicture("gfx/ButtonContinue.png");
  return b != nullptr && b->scale() >= 0.999f ? b : nullptr;
}

inline ::testing::AssertionResult waitForPanel(sim::Simulator& sim, double seconds) {
  if (waitUntil(
          sim, [&] { return continueButton(sim) != nullptr; }, seconds)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "no Continue button within " << seconds << " s in " << sim.sceneName();
}

// --- the ticket counter ----------------------------------------------------------------------

// The queue is the lane between the two barriers.
inline engine::Vec2 queueLane(const sim::Simulator& sim) {
  const engine::Node* left = sim.findPicture("gfx/BatasKiri.png");
  const engine::Node* right = sim.findPicture("gfx/BatasKanan.png");
  if (left == nullptr || right == nullptr) {
    return {432, 415};
  }
  return (centre(left) + centre(right)) * 0.5f;
}

// The passengers still standing around the hall: every passenger more than a step away from the
// queue lane's line of people.
inline std::vector<engine::Node*> passengersOutsideQueue(const sim::Simulator& sim) {
  const engine::Vec2 lane = queueLane(sim);
  std::vector<engine::Node*> out;
  for (engine::Node* n : showingAny(sim, "gfx/Chara%dIdle1.png", 1, 6)) {
    if (std::abs(centre(n).x - lane.x) > 90) {
      out.push_back(n);
    }
  }
  return out;
}

// The flag in the speech balloon of the passenger at the front (fully grown), or nullptr.
inline engine::Node* balloonFlag(const sim::Simulator& sim) {
  for (engine::Node* n : showingAny(sim, "gfx/Bendera%d.png", 1, 8)) {
    if (n->parent() != nullptr && n->parent()->kind() == engine::NodeKind::Sprite && n->scale() >= 0.69f &&
        onScreen(n)) {
      return n;
    }
  }
  return nullptr;
}

// The flags lying on the counter.
inline std::vector<engine::Node*> counterFlags(const sim::Simulator& sim) {
  std::vector<engine::Node*> out;
  for (engine::Node* n : showingAny(sim, "gfx/Bendera%d.png", 1, 8)) {
    if (n->parent() != nullptr && n->parent()->kind() == engine::NodeKind::Layer && onScreen(n)) {
      out.push_back(n);
    }
  }
  return out;
}

inline engine::Node* counterFlagLike(const sim::Simulator& sim, const std::string& picture) {
  for (engine::Node* n : counterFlags(sim)) {
    if (n->pictureName() == picture) {
      return n;
    }
  }
  return nullptr;
}

// Drags the four passengers into the queue, one after another.
inline ::testing::AssertionResult queueFourPassengers(sim::Simulator& sim) {
  for (int queued = 0; queued < 4; ++queued) {
    const auto waiting = passengersOutsideQueue(sim);
    if (waiting.empty()) {
      return ::testing::AssertionFailure() << "nobody left to queue after " << queued;
    }
    sim.drag(centre(waiting.front()), queueLane(sim), 0.5);
    sim.wait(0.1);
  }
  return ::testing::AssertionSuccess();
}

// Taps, four times, the counter flag that matches the balloon's.
inline ::testing::AssertionResult answerFourFlags(sim::Simulator& sim) {
  for (int turn = 0; turn < 4; ++turn) {
    if (!waitUntil(
            sim, [&] { return balloonFlag(sim) != nullptr; }, 5)) {
      return ::testing::AssertionFailure() << "no balloon flag in turn " << turn;
    }
    const engine::Node* asked = balloonFlag(sim);
    const engine::Node* answer = counterFlagLike(sim, asked->pictureName());
    if (answer == nullptr) {
      return ::testing::AssertionFailure() << asked->pictureName() << " is not on the counter in turn " << turn;
    }
    sim.tap(centre(answer));
    // The ticket is printed, the passenger leaves and the next one steps up (3.3 s).
    if (!waitUntil(
            sim, [&] { return balloonFlag(sim) == nullptr; }, 1)) {
      return ::testing::AssertionFailure() << "the balloon stayed after the right flag in turn " << turn;
    }
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult playSceneBermain1(sim::Simulator& sim) {
  if (sim.sceneName() != "SceneBermain1") {
    return ::testing::AssertionFailure() << "the ticket counter is not on screen but " << sim.sceneName();
  }
  sim.wait(0.3);
  if (auto r = queueFourPassengers(sim); !r) {
    return r;
  }
  if (auto r = answerFourFlags(sim); !r) {
    return r;
  }
  return waitForPanel(sim, 6);
}

// --- the check-in desks ----------------------------------------------------------------------

inline constexpr const char* kDeskPictures[4] = {"gfx/Meja1Merah.png", "gfx/Meja2Kuning.png", "gfx/Meja3Hijau.png",
                                                 "gfx/Meja4Biru.png"};
inline constexpr const char* kStampPictures[4] = {"gfx/Stempel1Merah.png", "gfx/Stempel2Kuning.png",
                                                  "gfx/Stempel3Hijau.png", "gfx/Stempel4Biru.png"};

// The request picture in the front passenger's balloon once fully grown, or nullptr.
inline engine::Node* requestShown(const sim::Simulator& sim) {
  for (engine::Node* n : showingAny(sim, "gfx/Request%d.png", 1, 4)) {
    if (n->scale() >= 0.999f && onScreen(n)) {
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
  for (engine::Node* n : showingAny(sim, "gfx/CapKrem%d.png", 1, 4)) {
    if (onScreen(n) && centre(n).y >= 246) {
      return n;
    }
  }
  return nullptr;
}

// Where to drop the passenger for desk `colour`: just above the desk.
inline engine::Vec2 aboveDesk(const sim::Simulator& sim, int colour) {
  const engine::Node* desk = sim.findPicture(kDeskPictures[colour - 1]);
  return desk != nullptr ? engine::Vec2{centre(desk).x, 330} : engine::Vec2{0, 0};
}

// One passenger: to the desk in the balloon, then the stamp of that colour onto the passport.
inline ::testing::AssertionResult serveOnePassenger(sim::Simulator& sim, int which) {
  if (!waitUntil(
          sim, [&] { return requestShown(sim) != nullptr; }, 5)) {
    return ::testing::AssertionFailure() << "no request for passenger " << which;
  }
  const engine::Node* request = requestShown(sim);
  const int colour = colourOf(request);
  const engine::Node* passenger = request->parent();
  sim.drag(centre(passenger), aboveDesk(sim, colour), 0.5);
  if (!waitUntil(
          sim, [&] { return emptyMarkInPlace(sim) != nullptr; }, 2)) {
    return ::testing::AssertionFailure() << "no passport for passenger " << which;
  }
  sim.frames(2);
  const engine::Node* mark = emptyMarkInPlace(sim);
  const engine::Node* stamp = sim.findPicture(kStampPictures[colour - 1]);
  if (stamp == nullptr) {
    return ::testing::AssertionFailure() << "no stamp of colour " << colour;
  }
  sim.drag(centre(stamp), centre(mark), 0.4);
  // The passport is stamped: the empty mark turns into the stamped one.
  if (!waitUntil(
          sim, [&] { return sim.findPicture(numbered("gfx/Cap%d.png", colour)) != nullptr; }, 1)) {
    return ::testing::AssertionFailure() << "the passport of passenger " << which << " was not stamped";
  }
  // The balloon stays until the passenger leaves (2 s after the stamp).
  waitUntil(
      sim, [&] { return requestShown(sim) == nullptr; }, 3);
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
  return waitForPanel(sim, 4);
}

// --- the way from launch ---------------------------------------------------------------------

// Until `name` runs and its fade has ended, so that touches reach it.
inline ::testing::AssertionResult waitForScene(sim::Simulator& sim, const std::string& name, double seconds) {
  if (waitUntil(
          sim, [&] { return sim.sceneName() == name && !engine::director().isInTransition(); }, seconds)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "no " << name << " within " << seconds << " s: " << sim.sceneName()
                                       << " runs";
}

inline ::testing::AssertionResult launchToMenu(sim::Simulator& sim) {
  sim.launch();
  if (auto r = waitForScene(sim, "SceneMenu", 10); !r) {
    return r;
  }
  // Its buttons slide into place.
  sim.wait(1);
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult playFromMenu(sim::Simulator& sim) {
  if (!sim.tapPicture("gfx/ButtonPlay1.png")) {
    return ::testing::AssertionFailure() << "no Play button in " << sim.sceneName();
  }
  return waitForScene(sim, "SceneBermain1", 1);
}

inline ::testing::AssertionResult continueTo(sim::Simulator& sim, const std::string& next) {
  const engine::Node* button = continueButton(sim);
  if (button == nullptr) {
    return ::testing::AssertionFailure() << "no Continue button in " << sim.sceneName();
  }
  sim.tap(centre(button));
  return waitForScene(sim, next, 1);
}

inline ::testing::AssertionResult playFromLaunchToCheckInPanel(sim::Simulator& sim) {
  for (const auto& step : std::vector<std::function<::testing::AssertionResult()>>{
           [&] { return launchToMenu(sim); }, [&] { return playFromMenu(sim); }, [&] { return playSceneBermain1(sim); },
           [&] { return continueTo(sim, "SceneBermain2"); }, [&] { return playSceneBermain2(sim); }}) {
    if (auto r = step(); !r) {
      return r;
    }
  }
  return ::testing::AssertionSuccess();
}

} // namespace play
