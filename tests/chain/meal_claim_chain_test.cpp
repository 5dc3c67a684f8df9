// The last two stations of the trip as a child reaches them from the airport map: station G into
// the in-flight meal, its whole game and on towards the arrival; station I into the baggage claim,
// its whole game and on to the cleaning chooser with the main theme. Only touches, time and the
// back key drive it.
#include <string>
#include <vector>

#include "chain/chain_fixture.h"
#include "support/game_test.h"
#include "support/not_built.h"
#include "support/trace.h"
#include "testkit/activities/baggage_claim/play.h"
#include "testkit/activities/inflight_meal/play.h"
#include "testkit/trip.h"

namespace {

using chain::Onward;

class MealClaimChainTest : public chain::ChainFixture {};

TEST_P(MealClaimChainTest, FromStationGThroughTheWholeMealOnTowardsTheArrival) {
  ASSERT_TRUE(chain::fromTheMapInto(sim, "gfx/ButtonGPleasant1.png", "SceneBermain7"));
  EXPECT_EQ(music(), "sfx/gameplay.ogg");
  ASSERT_TRUE(inflight_meal::playSceneBermain7(sim));
  EXPECT_EQ(music(), "sfx/theme.ogg");
  EXPECT_EQ(timesPlayed("sfx/makan.ogg"), 10);
  EXPECT_EQ(timesPlayed("sfx/bendabalik.ogg"), 0) << "nothing missed";

  std::vector<std::string> screens{"SceneSplash", "SceneMenu", "SceneMap", "SceneBermain7"};
  const int clicks = timesPlayed("sfx/touch.ogg");
  goOn();
  if (!play::notBuiltYet("SceneBermain8")) {
    ASSERT_TRUE(play::waitForScene(sim, "SceneBermain8", 1));
    screens.emplace_back("SceneBermain8");
  } else {
    // The arrival is not built yet: going on only clicks, and the meal stays.
    sim.wait(0.5);
    EXPECT_EQ(sim.sceneName(), "SceneBermain7");
    EXPECT_EQ(timesPlayed("sfx/touch.ogg"), clicks + 1);
  }
  EXPECT_EQ(scenesRequested(), std::vector<std::string>(screens.begin() + 1, screens.end()));
  EXPECT_EQ(screensReported(), screens);
}

TEST_P(MealClaimChainTest, FromStationIThroughTheWholeClaimToTheCleaningChooser) {
  ASSERT_TRUE(chain::fromTheMapInto(sim, "gfx/ButtonIClaim1.png", "SceneBermain9"));
  EXPECT_EQ(music(), "sfx/gameplay.ogg");
  ASSERT_TRUE(baggage_claim::playSceneBermain9(sim));
  EXPECT_EQ(music(), "sfx/theme.ogg");
  EXPECT_EQ(timesPlayed("sfx/applause.ogg"), 1);
  EXPECT_EQ(timesPlayed("sfx/bendabalik.ogg"), 0) << "nothing missed";

  // Continue stops the music the panel started and calls the main theme before the chooser, whose
  // own opening keeps it.
  const int before = play::traceSize(sim);
  ASSERT_TRUE(goOnTo("SceneDialogCleaning"));
  std::vector<std::string> musicSince;
  for (const auto& e : play::eventsSince(sim, before, "music")) {
    musicSince.push_back(e.text("action") + (e.text("name").empty() ? "" : " " + e.text("name")));
  }
  ASSERT_FALSE(musicSince.empty());
  EXPECT_EQ(musicSince.front(), "stop");
  EXPECT_EQ(musicSince.back(), "play sfx/theme.ogg");
  EXPECT_EQ(music(), "sfx/theme.ogg");
  EXPECT_TRUE(sim.sound().loopingEffects().empty()) << "the belt is silent";
  const std::vector<std::string> screens{"SceneSplash", "SceneMenu", "SceneMap", "SceneBermain9",
                                         "SceneDialogCleaning"};
  EXPECT_EQ(scenesRequested(), std::vector<std::string>(screens.begin() + 1, screens.end()));
  EXPECT_EQ(screensReported(), screens);
}

INSTANTIATE_TEST_SUITE_P(Chain, MealClaimChainTest,
                         ::testing::Values(Onward{"ByContinue", false}, Onward{"ByBackKey", true}),
                         [](const ::testing::TestParamInfo<Onward>& param) { return std::string(param.param.name); });

} // namespace
