// Two side games reached from the airport map as a child reaches them: the lost-property button,
// far to the right of the map, opens the lost-and-found office, whose whole game ends in the panel
// that goes on to the flight game; the telephone button opens the telephone, which only goes back
// to the map. Only touches, time and the back key drive it.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "chain/chain_fixture.h"
#include "support/game_test.h"
#include "support/not_built.h"
#include "testkit/sidegames/lost_and_found/play.h"
#include "testkit/sidegames/telephone/play.h"
#include "testkit/trip.h"

namespace {

using chain::Onward;

class LostFoundPhoneChainTest : public chain::ChainFixture {};

TEST_P(LostFoundPhoneChainTest, FromTheMapThroughLostAndFoundThenToTheTelephoneAndBack) {
  ASSERT_TRUE(chain::launchToMap(sim));
  ASSERT_TRUE(chain::pressOnTheMap(sim, "gfx/ButtonLost1.png"));
  ASSERT_TRUE(play::waitForScene(sim, "SceneMiniGame3", 1));
  EXPECT_EQ(music(), "sfx/gameplay.ogg");
  std::vector<std::string> asked;
  ASSERT_TRUE(lost_and_found::playSceneMiniGame3(sim, lost_and_found::Give::ByDrag, &asked));
  EXPECT_EQ(asked.size(), 5u);
  EXPECT_EQ(music(), "sfx/theme.ogg") << "the panel brings the theme back";

  std::vector<std::string> screens{"SceneSplash", "SceneMenu", "SceneMap", "SceneMiniGame3"};
  const int clicks = timesPlayed("sfx/touch.ogg");
  goOn();
  if (!play::notBuiltYet("SceneMiniGame4")) {
    ASSERT_TRUE(play::waitForScene(sim, "SceneMiniGame4", 1));
    screens.emplace_back("SceneMiniGame4");
    // The flight game's own way back to the map.
    sim.back();
  } else {
    // The flight game is not built yet: going on only clicks, and the office stays.
    sim.wait(0.5);
    EXPECT_EQ(sim.sceneName(), "SceneMiniGame3");
    EXPECT_EQ(timesPlayed("sfx/touch.ogg"), clicks + 1);
    ASSERT_TRUE(sim.tapPicture("gfx/ButtonBackMap1.png"));
  }
  ASSERT_TRUE(chain::waitForTheMap(sim));
  screens.emplace_back("SceneMap");
  EXPECT_EQ(music(), "sfx/theme.ogg");

  // The telephone, left once by its button and once by the back key; it plays no music.
  for (const bool byBackKey : {false, true}) {
    ASSERT_TRUE(chain::pressOnTheMap(sim, "gfx/ButtonTelepon1.png"));
    ASSERT_TRUE(play::waitForScene(sim, "SceneMiniGame2", 1));
    EXPECT_FALSE(sim.sound().isMusicPlaying()) << "the telephone's opening stops the map's theme";
    ASSERT_TRUE(telephone::playSceneMiniGame2(sim));
    EXPECT_FALSE(sim.sound().isMusicPlaying());
    if (byBackKey) {
      sim.back();
    } else {
      ASSERT_TRUE(sim.tapPicture("gfx/ButtonBackMap1.png"));
    }
    ASSERT_TRUE(chain::waitForTheMap(sim));
    EXPECT_EQ(music(), "sfx/theme.ogg") << "back on the map with the theme";
    screens.emplace_back("SceneMiniGame2");
    screens.emplace_back("SceneMap");
  }

  EXPECT_EQ(scenesRequested(), std::vector<std::string>(screens.begin() + 1, screens.end()));
  EXPECT_EQ(screensReported(), screens);
  // Nobody was given a wrong object; one panel; every digit said with its tone.
  for (int n = 1; n <= 6; ++n) {
    EXPECT_EQ(timesPlayed(play::numbered("sfx/marah%d.ogg", n)), 0) << "passenger " << n << " got angry";
  }
  EXPECT_EQ(timesPlayed("sfx/applause.ogg"), 1);
  EXPECT_EQ(timesPlayed("sfx/touchtone1.ogg"), 2);
  EXPECT_EQ(timesPlayed("sfx/1.ogg"), 2);
  EXPECT_EQ(timesPlayed("sfx/music_star.ogg"), 2);
}

INSTANTIATE_TEST_SUITE_P(Chain, LostFoundPhoneChainTest,
                         ::testing::Values(Onward{"ByContinue", false}, Onward{"ByBackKey", true}),
                         [](const ::testing::TestParamInfo<Onward>& param) { return std::string(param.param.name); });

} // namespace
