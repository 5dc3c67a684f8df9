/*
 * Answers questions about a run by filtering the simulator's recorded events, afresh on each call,
 * and finds where a visible picture stands.
 */
#include "support/game_test.h"

#include "engine/node.h"

std::vector<std::string> GameTest::effectsPlayed() const {
  std::vector<std::string> names;
  for (const auto& e : sim.events("effect", "action", "play")) {
    names.push_back(e.text("name"));
  }
  return names;
}

int GameTest::timesPlayed(const std::string& effectFile) const {
  int n = 0;
  for (const auto& name : effectsPlayed()) {
    // The whole name must match, folder and extension included.
    n += name == effectFile ? 1 : 0;
  }
  return n;
}

std::vector<std::string> GameTest::musicPlayed() const {
  std::vector<std::string> names;
  for (const auto& e : sim.events("music", "action", "play")) {
    names.push_back(e.text("name"));
  }
  return names;
}

std::vector<std::string> GameTest::scenesRequested() const {
  std::vector<std::string> names;
  for (const auto& e : sim.events("scene")) {
    names.push_back(e.text("to"));
  }
  return names;
}

engine::Vec2 GameTest::centreOf(const std::string& picture, int k) const {
  engine::Node* node = sim.findPicture(picture, k);
  // EXPECT_NE records the failure but carries on, so the return below still has to handle null and
  // gives (-1, -1) instead.
  EXPECT_NE(node, nullptr) << "no visible " << picture << " number " << k;
  return node != nullptr ? node->worldBoundingBox().center() : engine::Vec2{-1, -1};
}
