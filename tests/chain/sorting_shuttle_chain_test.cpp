// The trip goes on from security to the gates as a child makes it: from the body scanner's panel
// into the baggage sorting, from its panel into the gate shuttle, and from the shuttle's panel on
// to boarding; and the same two games from the map's baggage station. Only touches, time and the
// back key drive it.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "chain/chain_fixture.h"
#include "support/game_test.h"
#include "support/trace.h"
#include "testkit/activities/baggage_sorting/play.h"
#include "testkit/activities/gate_shuttle/play.h"
#include "testkit/trip.h"

namespace {

using chain::Onward;
class SortingShuttleChainTest : public chain::ChainFixture {
protected:
  // The shuttle's panel is up: going on leads to boarding.
  void expectOnwardToBoarding(std::vector<std::string>& screens) {
    ASSERT_TRUE(goOnTo("SceneBermain6"));
    screens.emplace_back("SceneBermain6");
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
  ASSERT_TRUE(chain::playTrip(sim, {GetParam().byBackKey, "SceneBermain3b", {}}));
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
  // The baggage station stands on the map's second screen.
  ASSERT_TRUE(chain::fromTheMapInto(sim, "gfx/ButtonDDrop1.png", "SceneBermain4"));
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
