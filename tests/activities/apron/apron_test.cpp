// Both apron stations played whole as a child plays them, then left each way: by Continue, by
// Back-to-map, by the back key before and after the panel. One table row per station.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/game_test.h"
#include "support/not_built.h"
#include "testkit/activities/arrival/play.h"
#include "testkit/activities/boarding/play.h"

namespace {

struct Station {
  const char* scene;
  const char* next;
  ::testing::AssertionResult (*play)(sim::Simulator&);
  // Effects a game without a mistake plays so many times.
  std::vector<std::pair<const char*, int>> sounds;
};

void PrintTo(const Station& s, std::ostream* out) {
  *out << s.scene;
}

class ApronWholeGameTest : public GameTest, public ::testing::WithParamInterface<Station> {
protected:
  void SetUp() override { start(GetParam().scene); }
  // What going on from the panel asked for: the next station, or nothing while it is not built.
  [[nodiscard]] std::vector<std::string> onwards() const {
    return play::notBuiltYet(GetParam().next) ? std::vector<std::string>{} : std::vector<std::string>{GetParam().next};
  }
};

TEST_P(ApronWholeGameTest, AWholeGameWithoutAMistakeThenContinue) {
  const Station& s = GetParam();
  ASSERT_TRUE(s.play(sim));
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  EXPECT_EQ(timesPlayed("sfx/applause.ogg"), 1);
  EXPECT_EQ(timesPlayed("sfx/bendabalik.ogg"), 0);
  for (int n = 1; n <= 6; ++n) {
    EXPECT_EQ(timesPlayed(play::numbered("sfx/marah%d.ogg", n)), 0) << "passenger " << n << " got angry";
  }
  for (const auto& [effect, times] : s.sounds) {
    EXPECT_EQ(timesPlayed(effect), times) << effect;
  }
  EXPECT_TRUE(sim.sound().loopingEffects().empty()) << "nothing loops on under the panel";
  sim.trace().clear();
  sim.tap(play::centre(play::continueButton(sim)));
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 1);
  EXPECT_EQ(scenesRequested(), onwards());
  if (onwards().empty()) {
    sim.wait(0.5);
    EXPECT_EQ(sim.sceneName(), s.scene) << "not built yet: the press only clicks";
  } else {
    ASSERT_TRUE(play::waitForScene(sim, s.next, 1));
    EXPECT_EQ(sim.sound().music(), "sfx/gameplay.ogg");
  }
}

TEST_P(ApronWholeGameTest, AWholeGameThenBackToTheMap) {
  ASSERT_TRUE(GetParam().play(sim));
  sim.trace().clear();
  sim.tap(centreOf("gfx/ButtonBackMap1.png"));
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneMap"});
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/touch.ogg"});
  ASSERT_TRUE(play::waitForScene(sim, "SceneMap", 1));
}

TEST_P(ApronWholeGameTest, TheBackKeyIsBackToMapDuringTheGameAndContinueOnThePanel) {
  sim.wait(2);
  sim.trace().clear();
  sim.back();
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{"SceneMap"});
  EXPECT_EQ(musicPlayed(), std::vector<std::string>{"sfx/theme.ogg"});
  start(GetParam().scene);
  ASSERT_TRUE(GetParam().play(sim));
  sim.trace().clear();
  sim.back();
  EXPECT_EQ(timesPlayed("sfx/touch.ogg"), 1);
  EXPECT_EQ(scenesRequested(), onwards());
}

INSTANTIATE_TEST_SUITE_P(
    Apron, ApronWholeGameTest,
    ::testing::Values(
        // Four passengers up the stairs, four bags up the belt.
        Station{
            "SceneBermain6", "SceneBermain7", boarding::playSceneBermain6, {{"sfx/run2.ogg", 4}, {"sfx/naruh.ogg", 4}}},
        // The stairs, the loader and eight placements picked up.
        Station{"SceneBermain8", "SceneBermain9", arrival::playSceneBermain8, {{"sfx/button1.ogg", 10}}}),
    [](const ::testing::TestParamInfo<Station>& param) { return std::string(param.param.scene); });

} // namespace
