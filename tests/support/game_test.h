// A test fixture that runs the whole game headless (the runner's own simulator) and offers a few
// ways to look at what a player would see and hear.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/sim/simulator.h"

class GameTest : public ::testing::Test {
protected:
  explicit GameTest(sim::Options options = {}) : sim(std::move(options)) {}

  // Launches and puts the scene on screen at once.
  void start(const std::string& className) { ASSERT_TRUE(sim.startScene(className)) << className << " is not built"; }

  // Names of the effects played so far ("sfx/touch.ogg"), in order.
  [[nodiscard]] std::vector<std::string> effectsPlayed() const;
  [[nodiscard]] int timesPlayed(const std::string& effectFile) const;
  // Music started so far, in order.
  [[nodiscard]] std::vector<std::string> musicPlayed() const;
  // The scene changes asked for so far, as their "to" names.
  [[nodiscard]] std::vector<std::string> scenesRequested() const;
  // The centre of the k-th visible node showing the picture (fails the test when there is none).
  [[nodiscard]] engine::Vec2 centreOf(const std::string& picture, int k = 1) const;

  sim::Simulator sim;
};
