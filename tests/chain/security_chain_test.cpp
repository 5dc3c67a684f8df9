// The trip goes on through the security check as a child makes it: from the check-in desks' panel
// into the luggage scanner, which hands its last passenger over to the body scanner by itself, and
// from the body scanner's panel on to the baggage sorting. Only touches, time and the back key
// drive it.
#include <ostream>
#include <string>
#include <vector>

#include "chain/chain_fixture.h"
#include "support/game_test.h"
#include "testkit/activities/body_scanner/play.h"
#include "testkit/activities/luggage_scanner/play.h"
#include "testkit/trip.h"

namespace {

using chain::Onward;
class SecurityChainTest : public chain::ChainFixture {};

TEST_P(SecurityChainTest, FromTheCheckInDesksThroughBothScannersToTheBaggageSorting) {
  ASSERT_TRUE(chain::playFromLaunchToCheckInPanel(sim));
  goOn();
  ASSERT_TRUE(play::waitForScene(sim, "SceneBermain3a", 1));
  EXPECT_EQ(music(), "sfx/gameplay.ogg");

  luggage_scanner::LuggageGame seen;
  ASSERT_TRUE(luggage_scanner::playSceneBermain3a(sim, &seen));
  ASSERT_TRUE(play::waitForScene(sim, "SceneBermain3b", 1));
  EXPECT_EQ(music(), "sfx/gameplay.ogg");
  EXPECT_NE(sim.findPicture(play::numbered("gfx/Chara%d.png", seen.characters.back())), nullptr)
      << "the passenger who set off the alarm";

  ASSERT_TRUE(body_scanner::playSceneBermain3b(sim));
  EXPECT_EQ(music(), "sfx/theme.ogg");

  std::vector<std::string> screens{"SceneSplash",   "SceneMenu",      "SceneBermain1",
                                   "SceneBermain2", "SceneBermain3a", "SceneBermain3b"};
  goOn();
  ASSERT_TRUE(play::waitForScene(sim, "SceneBermain4", 1));
  screens.emplace_back("SceneBermain4");
  EXPECT_EQ(scenesRequested(), std::vector<std::string>(screens.begin() + 1, screens.end()));
  EXPECT_EQ(screensReported(), screens);
  // Three panels: the ticket counter's, the desks' and the body scanner's; one alarm.
  EXPECT_EQ(timesPlayed("sfx/applause.ogg"), 3);
  EXPECT_EQ(timesPlayed("sfx/sirine.ogg"), 1);
  EXPECT_EQ(timesPlayed("sfx/bendabalik.ogg"), 0) << "nothing missed";
}

INSTANTIATE_TEST_SUITE_P(Chain, SecurityChainTest,
                         ::testing::Values(Onward{"ByContinue", false}, Onward{"ByBackKey", true}),
                         [](const ::testing::TestParamInfo<Onward>& param) { return std::string(param.param.name); });

// From the map's security station; the back key in the body scanner before its panel goes back to
// a new luggage scan, whose last passenger the body scanner then shows.
TEST(SecurityChain, FromTheMapAndBackFromTheBodyScannerToANewLuggageScan) {
  sim::Simulator sim;
  ASSERT_TRUE(chain::fromTheMapInto(sim, "gfx/ButtonCSecurity1.png", "SceneBermain3a"));

  std::vector<std::vector<int>> orders;
  for (int round = 0; round < 3; ++round) {
    luggage_scanner::LuggageGame seen;
    ASSERT_TRUE(luggage_scanner::playSceneBermain3a(sim, &seen)) << "round " << round;
    ASSERT_TRUE(play::waitForScene(sim, "SceneBermain3b", 1));
    EXPECT_NE(sim.findPicture(play::numbered("gfx/Chara%d.png", seen.characters.back())), nullptr) << "round " << round;
    orders.push_back(seen.characters);
    ASSERT_TRUE(sim.tapPicture("gfx/ButtonScan1.png"));
    sim.back();
    ASSERT_TRUE(play::waitForScene(sim, "SceneBermain3a", 1)) << "the back key returns to the luggage scanner";
    EXPECT_EQ(sim.sound().music(), "sfx/gameplay.ogg");
    EXPECT_TRUE(sim.sound().loopingEffects().empty()) << "the scanner's hum stopped";
  }
  sim.wait(0.5);
  ASSERT_TRUE(sim.tapPicture("gfx/ButtonBackMap1.png"));
  ASSERT_TRUE(play::waitForScene(sim, "SceneMap", 1));
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  EXPECT_FALSE(orders[0] == orders[1] && orders[1] == orders[2]) << "each visit deals the passengers anew";
}

} // namespace
