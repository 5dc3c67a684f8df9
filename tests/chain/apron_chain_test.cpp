// The trip's two apron stations as a child reaches them from the airport map: button F into
// boarding and loading, whose panel goes on towards the in-flight meal, and button H into the
// arrival, whose panel goes on towards the baggage claim. Only touches, time and the back key drive
// it.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "activities/arrival/play.h"
#include "activities/boarding/play.h"
#include "chain/chain_fixture.h"
#include "support/game_test.h"
#include "support/not_built.h"

namespace {

using chain::Onward;

struct Station {
  const char* button;
  float x; // the button's x on the three-screen map
  const char* scene;
  const char* next;
};

constexpr Station kBoarding{"gfx/ButtonFBoardingGate1.png", 1875, "SceneBermain6", "SceneBermain7"};
constexpr Station kArrival{"gfx/ButtonHLanding1.png", 2558, "SceneBermain8", "SceneBermain9"};

class ApronChainTest : public chain::ChainFixture {
protected:
  // From launch to the map, across it to the station's button (dragging the sky, a screen at a
  // time) and into the station.
  ::testing::AssertionResult fromTheMapInto(const Station& s) {
    if (auto r = play::launchToMenu(sim); !r) {
      return r;
    }
    if (!sim.tapPicture("gfx/ButtonMap1.png")) {
      return ::testing::AssertionFailure() << "no map button";
    }
    if (auto r = play::waitForScene(sim, "SceneMap", 1); !r) {
      return r;
    }
    // The map slides in.
    sim.wait(1.8);
    for (float dx = std::clamp(512 - s.x, -2050.0f, 0.0f); dx != 0;) {
      const float step = std::max(dx, -700.0f);
      sim.drag({900, 620}, {900 + step, 620}, 0.2);
      dx -= step;
    }
    if (!sim.tapPicture(s.button)) {
      return ::testing::AssertionFailure() << "no " << s.button << " on the map";
    }
    return play::waitForScene(sim, s.scene, 1);
  }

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
