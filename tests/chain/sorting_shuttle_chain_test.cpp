// The trip goes on from security to the gates as a child makes it: from the body scanner's panel
// into the baggage sorting, from its panel into the gate shuttle, and from the shuttle's panel on
// to boarding; and the same two games from the map's baggage station. Only touches, time and the
// back key drive it.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "activities/baggage_sorting/play.h"
#include "activities/body_scanner/play.h"
#include "activities/gate_shuttle/play.h"
#include "activities/luggage_scanner/play.h"
#include "chain/chain_fixture.h"
#include "chain/trip.h"
#include "support/game_test.h"
#include "support/not_built.h"
#include "support/trace.h"

namespace {

using chain::Onward;
class SortingShuttleChainTest : public chain::ChainFixture {
protected:
  // The shuttle's panel is up: going on leads to boarding, or only clicks while it is not built.
  void expectOnwardToBoarding(std::vector<std::string>& screens) {
    const int clicks = timesPlayed("sfx/touch.ogg");
    goOn();
    if (!play::notBuiltYet("SceneBermain6")) {
      ASSERT_TRUE(play::waitForScene(sim, "SceneBermain6", 1));
      screens.emplace_back("SceneBermain6");
    } else {
      sim.wait(0.5);
      EXPECT_EQ(sim.sceneName(), "SceneBermain5");
      EXPECT_EQ(timesPlayed("sfx/touch.ogg"), clicks + 1);
    }
  }

  // Both games played through from the sorting's first frame to the shuttle's panel: 21 bags
  // straight into their baskets, nobody at a wrong gate.
  void playSortingThenShuttle() {
    const int from = play::traceSize(sim);
    EXPECT_EQ(music(), "sfx/gameplay.ogg");
    ASSERT_TRUE(baggage_sorting::playSceneBermain4(sim));
    EXPECT_EQ(music(), "sfx/theme.ogg");
    ASSERT_TRUE(goOnTo("SceneBermain5"));
    EXPECT_EQ(music(), "sfx/gameplay.ogg") << "the shuttle restarts the gameplay music";
    ASSERT_TRUE(gate_shuttle::playSceneBermain5(sim));
    EXPECT_EQ(music(), "sfx/theme.ogg");
    EXPECT_TRUE(sim.sound().loopingEffects().empty());
    const auto heard = play::effectsSince(sim, from);
    const auto times = [&](const char* effect) { return std::count(heard.begin(), heard.end(), effect); };
    EXPECT_EQ(times("sfx/masuk.ogg"), 21);
    EXPECT_EQ(times("sfx/tetet.ogg"), 0);
    EXPECT_EQ(times("sfx/gerbang.ogg"), 8);
    EXPECT_EQ(times("sfx/applause.ogg"), 2);
  }
};

TEST_P(SortingShuttleChainTest, FromTheBodyScannerThroughTheSortingAndTheShuttleToBoarding) {
  ASSERT_TRUE(chain::playFromLaunchToCheckInPanel(sim));
  ASSERT_TRUE(goOnTo("SceneBermain3a"));
  ASSERT_TRUE(luggage_scanner::playSceneBermain3a(sim));
  ASSERT_TRUE(play::waitForScene(sim, "SceneBermain3b", 1));
  ASSERT_TRUE(body_scanner::playSceneBermain3b(sim));
  ASSERT_TRUE(goOnTo("SceneBermain4"));
  playSortingThenShuttle();
  if (HasFatalFailure()) {
    return;
  }
  std::vector<std::string> screens{"SceneSplash",    "SceneMenu",      "SceneBermain1", "SceneBermain2",
                                   "SceneBermain3a", "SceneBermain3b", "SceneBermain4", "SceneBermain5"};
  expectOnwardToBoarding(screens);
  EXPECT_EQ(scenesRequested(), std::vector<std::string>(screens.begin() + 1, screens.end()));
  EXPECT_EQ(screensReported(), screens);
  EXPECT_EQ(timesPlayed("sfx/applause.ogg"), 5) << "five panels";
}

INSTANTIATE_TEST_SUITE_P(Chain, SortingShuttleChainTest,
                         ::testing::Values(Onward{"ByContinue", false}, Onward{"ByBackKey", true}),
                         [](const ::testing::TestParamInfo<Onward>& param) { return std::string(param.param.name); });

class SortingShuttleFromTheMapTest : public SortingShuttleChainTest {};

TEST_P(SortingShuttleFromTheMapTest, FromTheMapsBaggageStationThroughBothGames) {
  ASSERT_TRUE(play::launchToMenu(sim));
  ASSERT_TRUE(sim.tapPicture("gfx/ButtonMap1.png"));
  ASSERT_TRUE(play::waitForScene(sim, "SceneMap", 1));
  sim.wait(1.8);
  // The baggage station stands on the map's second screen: the world is dragged along by the sky.
  sim.drag({900, 620}, {215, 620}, 0.3);
  ASSERT_TRUE(sim.tapPicture("gfx/ButtonDDrop1.png"));
  ASSERT_TRUE(play::waitForScene(sim, "SceneBermain4", 1));
  playSortingThenShuttle();
  if (HasFatalFailure()) {
    return;
  }
  std::vector<std::string> screens{"SceneSplash", "SceneMenu", "SceneMap", "SceneBermain4", "SceneBermain5"};
  expectOnwardToBoarding(screens);
  EXPECT_EQ(screensReported(), screens);
}

INSTANTIATE_TEST_SUITE_P(Chain, SortingShuttleFromTheMapTest,
                         ::testing::Values(Onward{"ByContinue", false}, Onward{"ByBackKey", true}),
                         [](const ::testing::TestParamInfo<Onward>& param) { return std::string(param.param.name); });

} // namespace
