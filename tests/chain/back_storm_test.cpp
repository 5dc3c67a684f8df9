// A child presses the back key again and again: each press that reaches a scene is one change of
// scene, and nothing reaches a scene while a change fades, nor between a change asked and the next
// frame (a host may deliver several inputs between two frames).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Entries.h"
#include "support/game_test.h"
#include "testkit/play.h"

namespace {

class BackStormTest : public GameTest {
protected:
  std::vector<std::string> changesDuring(double seconds) {
    const std::size_t before = sim.events("scene").size();
    sim.wait(seconds);
    std::vector<std::string> to;
    const auto all = sim.events("scene");
    for (std::size_t i = before; i < all.size(); ++i) {
      to.push_back(all[i].text("to"));
    }
    return to;
  }
};

// Play, then three presses 50 ms apart: the ticket counter fades in for 0.2 s and hears none of
// them; the map does not come.
TEST_F(BackStormTest, PressesDuringAFadeReachNoScene) {
  ASSERT_TRUE(play::launchToMenu(sim));
  sim.wait(1);
  sim.trace().clear();
  ASSERT_TRUE(sim.tapPicture("gfx/ButtonPlay1.png"));
  for (int i = 0; i < 3; ++i) {
    sim.back();
    sim.wait(0.05);
  }
  EXPECT_EQ(changesDuring(1), std::vector<std::string>{});
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneBermain1"});
}

// Three presses between two frames, in every scene the back key leads from, and a tilt and a touch
// with them: one change of scene, the one the first press asked for.
TEST_F(BackStormTest, PressesBetweenTwoFramesAreOneChangeOfScene) {
  for (const char* scene : {"SceneMenu", "SceneMap", "SceneBermain1", "SceneExit", "SceneMiniGame3"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(sim.startScene(scene));
    sim.wait(2);
    const std::size_t before = sim.events("scene").size();
    for (int i = 0; i < 3; ++i) {
      app::backKey();
      app::acceleration(0.5, 0, -1);
      app::touches(engine::TouchPhase::Began, {{0, 512, 384}});
      app::touches(engine::TouchPhase::Ended, {{0, 512, 384}});
    }
    sim.wait(1);
    EXPECT_EQ(sim.events("scene").size(), before + 1) << "one change, not one per press";
  }
}

} // namespace
