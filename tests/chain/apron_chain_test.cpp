// The trip's two apron stations as a child reaches them from the airport map: button F into
// boarding and loading, whose panel goes on towards the in-flight meal, and button H into the
// arrival, whose panel goes on towards the baggage claim. Only touches, time and the back key drive
// it.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "chain/chain_fixture.h"
#include "support/game_test.h"
#include "support/not_built.h"
#include "testkit/activities/arrival/play.h"
#include "testkit/activities/boarding/play.h"
#include "testkit/trip.h"

namespace {

using chain::Onward;

struct Station {
  const char* button;
  const char* scene;
  const char* next;
};

constexpr Station kBoarding{"gfx/ButtonFBoardingGate1.png", "SceneBermain6", "SceneBermain7"};
constexpr Station kArrival{"gfx/ButtonHLanding1.png", "SceneBermain8", "SceneBermain9"};

class ApronChainTest : public chain::ChainFixture {
protected:
  ::testing::AssertionResult fromTheMapInto(const Station& s) { return chain::fromTheMapInto(sim, s.button, s.scene); }

  // Going on from the panel: into the next station, or only a click while it is not built yet.
  void goOnTowards(const Station& s) {
    const int clicks = timesPlayed("sfx/touch.ogg");
    goOn();
    std::vector<std::string> screens{"SceneSplash", "SceneMenu", "SceneMap", s.scene};
    if (!play::notBuiltYet(s.next)) {
      ASSERT_TRUE(play::waitForScene(sim, s.next, 1));
      EXPECT_EQ(music(), "sfx/gameplay.ogg");
      screens.emplace_back(s.next);
    } else {
      sim.wait(0.5);
      EXPECT_EQ(sim.sceneName(), s.scene);
      EXPECT_EQ(timesPlayed("sfx/touch.ogg"), clicks + 1) << "the press only clicks";
      EXPECT_EQ(music(), "sfx/theme.ogg");
    }
    EXPECT_EQ(scenesRequested(), std::vector<std::string>(screens.begin() + 1, screens.end()));
    EXPECT_EQ(screensReported(), screens);
  }
};

TEST_P(ApronChainTest, FromTheMapsButtonFThroughBoardingTowardsTheInFlightMeal) {
  ASSERT_TRUE(fromTheMapInto(kBoarding));
  EXPECT_EQ(music(), "sfx/gameplay.ogg");
  ASSERT_TRUE(boarding::playSceneBermain6(sim));
  EXPECT_EQ(music(), "sfx/theme.ogg") << "the panel brings the theme back";
  goOnTowards(kBoarding);
  // A game without a mistake: nobody angry, no bag sent back.
  EXPECT_EQ(timesPlayed("sfx/bendabalik.ogg"), 0);
  for (int n = 1; n <= 6; ++n) {
    EXPECT_EQ(timesPlayed(play::numbered("sfx/marah%d.ogg", n)), 0) << "passenger " << n << " got angry";
  }
  EXPECT_EQ(timesPlayed("sfx/applause.ogg"), 1);
}

TEST_P(ApronChainTest, FromTheMapsButtonHThroughTheArrivalTowardsTheBaggageClaim) {
  ASSERT_TRUE(fromTheMapInto(kArrival));
  EXPECT_EQ(music(), "sfx/gameplay.ogg");
  ASSERT_TRUE(arrival::playSceneBermain8(sim));
  EXPECT_EQ(music(), "sfx/theme.ogg");
  goOnTowards(kArrival);
  EXPECT_EQ(timesPlayed("sfx/bendabalik.ogg"), 0);
  EXPECT_EQ(timesPlayed("sfx/applause.ogg"), 1);
}

INSTANTIATE_TEST_SUITE_P(Chain, ApronChainTest,
                         ::testing::Values(Onward{"ByContinue", false}, Onward{"ByBackKey", true}),
                         [](const ::testing::TestParamInfo<Onward>& param) { return std::string(param.param.name); });

} // namespace
