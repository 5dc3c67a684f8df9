/*
 * Launches the game, runs two frames and expects a named scene.
 */
#include "support/game_test.h"

TEST_F(GameTest, LaunchShowsAScene) {
  sim.launch();
  sim.frames(2);
  EXPECT_FALSE(sim.sceneName().empty());
}
