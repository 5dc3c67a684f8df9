// What the simulator is given, it can write as the runner's script lines as it goes (the trip's
// script for the desktop player is made so): a session with every kind of input, replayed by the
// runner's own script reader, gives the same trace.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "hosts/sim/script.h"
#include "hosts/sim/simulator.h"
#include "testkit/play.h"

namespace {

std::vector<std::string> traceLines(sim::Simulator& sim) {
  std::vector<std::string> lines;
  for (const auto& e : sim.trace().events()) {
    lines.push_back(e.json());
  }
  return lines;
}

TEST(ScriptRecording, ASessionWrittenAsItGoesReplaysInTheRunnerToTheSameTrace) {
  std::ostringstream script;
  std::vector<std::string> played;
  {
    sim::Simulator sim;
    sim.recordScript(&script);
    ASSERT_TRUE(play::launchToMenu(sim));
    ASSERT_TRUE(sim.tapPicture("gfx/ButtonMap1.png"));
    ASSERT_TRUE(play::waitForScene(sim, "SceneMap", 1));
    sim.wait(1.8);
    sim.drag({900, 620}, {200.25f, 620}, 0.35);
    // Off the screen: written as given, felt at the screen's edge on both sides.
    sim.tap({1500, -40});
    sim.background();
    sim.wait(0.5);
    sim.foreground();
    sim.surface();
    sim.tilt(-0.375);
    sim.back();
    ASSERT_TRUE(play::waitForScene(sim, "SceneMenu", 1));
    sim.touch({460, 245});
    sim.move({461.5f, 246});
    sim.release({461.5f, 246});
    sim.wait(1);
    sim.recordScript(nullptr);
    played = traceLines(sim);
  }
  const std::string text = script.str();
  for (const char* line : {"\ntouch ", "\nmove ", "\nrelease ", "\nbackground\n", "\nforeground\n", "\nsurface\n",
                           "\ntilt -0.375\n", "\nback\n", "\ntap 1500 -40\n", "\ndrag 900 620 200.25 620 0.35\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  }
  sim::Simulator replay;
  replay.launch();
  std::istringstream in(text);
  const auto error = sim::runScript(replay, in);
  ASSERT_FALSE(error) << "line " << error->line << ": " << error->message;
  EXPECT_EQ(traceLines(replay), played);
  EXPECT_EQ(replay.sceneName(), "SceneBermain1");
}

} // namespace
