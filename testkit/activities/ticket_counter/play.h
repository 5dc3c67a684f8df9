// A child's whole game of the ticket counter, played only through touches and time, finding what
// to touch from what the scene shows: playSceneBermain1 returns once the result panel's Continue
// button is up. The scene's tests use the pieces; the chain tests (tests/chain) the whole game.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "hosts/sim/simulator.h"
#include "testkit/play.h"

namespace ticket_counter {

// The queue is the lane between the two barriers.
inline engine::Vec2 queueLane(const sim::Simulator& sim) {
  const engine::Node* left = sim.findPicture("gfx/BatasKiri.png");
  const engine::Node* right = sim.findPicture("gfx/BatasKanan.png");
  if (left == nullptr || right == nullptr) {
    return {432, 415};
  }
  return (play::centre(left) + play::centre(right)) * 0.5f;
}

// The passengers still standing around the hall: every passenger more than a step away from the
// queue lane's line of people.
inline std::vector<engine::Node*> passengersOutsideQueue(const sim::Simulator& sim) {
  const engine::Vec2 lane = queueLane(sim);
  std::vector<engine::Node*> out;
  for (engine::Node* n : play::showingAny(sim, "gfx/Chara%dIdle1.png", 1, 6)) {
    if (std::abs(play::centre(n).x - lane.x) > 90) {
      out.push_back(n);
    }
  }
  return out;
}

// The flag in the speech balloon of the passenger at the front (fully grown), or nullptr.
inline engine::Node* balloonFlag(const sim::Simulator& sim) {
  for (engine::Node* n : play::showingAny(sim, "gfx/Bendera%d.png", 1, 8)) {
    if (n->parent() != nullptr && n->parent()->kind() == engine::NodeKind::Sprite && n->scale() >= 0.69f &&
        play::onScreen(n)) {
      return n;
    }
  }
  return nullptr;
}

// The flags lying on the counter.
inline std::vector<engine::Node*> counterFlags(const sim::Simulator& sim) {
  std::vector<engine::Node*> out;
  for (engine::Node* n : play::showingAny(sim, "gfx/Bendera%d.png", 1, 8)) {
    if (n->parent() != nullptr && n->parent()->kind() == engine::NodeKind::Layer && play::onScreen(n)) {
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
    sim.drag(play::centre(waiting.front()), queueLane(sim), 0.5);
    sim.wait(0.1);
  }
  return ::testing::AssertionSuccess();
}

// Taps, four times, the counter flag that matches the balloon's.
inline ::testing::AssertionResult answerFourFlags(sim::Simulator& sim) {
  for (int turn = 0; turn < 4; ++turn) {
    if (!play::waitUntil(
            sim, [&] { return balloonFlag(sim) != nullptr; }, 5)) {
      return ::testing::AssertionFailure() << "no balloon flag in turn " << turn;
    }
    const engine::Node* asked = balloonFlag(sim);
    const engine::Node* answer = counterFlagLike(sim, asked->pictureName());
    if (answer == nullptr) {
      return ::testing::AssertionFailure() << asked->pictureName() << " is not on the counter in turn " << turn;
    }
    sim.tap(play::centre(answer));
    // The ticket is printed, the passenger leaves and the next one steps up (3.3 s).
    if (!play::waitUntil(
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
  return play::waitForPanel(sim, 6);
}

} // namespace ticket_counter
