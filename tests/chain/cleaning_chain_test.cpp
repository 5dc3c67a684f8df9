// The cleaning games as a child plays them: from the map's rubbish button into the chooser, the
// waiting room played through, on to the rest room, played through, on to the cabin, played
// through, and on to lost and found, going on from each result panel by its Continue button or by
// the back key; and the chooser's other two buttons straight into the rest room and the cabin.
// Only touches, time and the back key drive it.
#include <ostream>
#include <string>
#include <vector>

#include "chain/chain_fixture.h"
#include "support/game_test.h"
#include "support/not_built.h"
#include "testkit/sidegames/cleaning/cabin/play.h"
#include "testkit/sidegames/cleaning/rest_room/play.h"
#include "testkit/sidegames/cleaning/waiting_room/play.h"
#include "testkit/trip.h"

namespace {

using chain::Onward;

// Launch, the menu's Map button, the map's rubbish button: returns with the chooser's buttons in
// place.
::testing::AssertionResult launchToChooser(sim::Simulator& sim) {
  if (auto r = chain::fromTheMapInto(sim, "gfx/ButtonSampah1.png", "SceneDialogCleaning"); !r) {
    return r;
  }
  // The dialog flies in.
  sim.wait(1.2);
  return ::testing::AssertionSuccess();
}

class CleaningChainTest : public chain::ChainFixture {};

TEST_P(CleaningChainTest, FromTheMapThroughTheThreeRoomsToLostAndFound) {
  ASSERT_TRUE(launchToChooser(sim));
  EXPECT_EQ(music(), "sfx/theme.ogg");
  ASSERT_TRUE(sim.tapPicture("gfx/ButtonWaiting1.png"));
  ASSERT_TRUE(play::waitForScene(sim, "SceneMiniGame1a", 1));
  EXPECT_EQ(music(), "sfx/gameplay.ogg");
  ASSERT_TRUE(waiting_room::playSceneMiniGame1a(sim));
  EXPECT_EQ(music(), "sfx/theme.ogg") << "the panel brings the theme back";

  ASSERT_TRUE(goOnTo("SceneMiniGame1b"));
  EXPECT_EQ(music(), "sfx/gameplay.ogg");
  ASSERT_TRUE(rest_room::playSceneMiniGame1b(sim));
  EXPECT_EQ(music(), "sfx/theme.ogg");

  ASSERT_TRUE(goOnTo("SceneMiniGame1c"));
  EXPECT_EQ(music(), "sfx/gameplay.ogg");
  ASSERT_TRUE(cabin::playSceneMiniGame1c(sim));
  EXPECT_EQ(music(), "sfx/theme.ogg");

  std::vector<std::string> screens{"SceneSplash",     "SceneMenu",       "SceneMap",       "SceneDialogCleaning",
                                   "SceneMiniGame1a", "SceneMiniGame1b", "SceneMiniGame1c"};
  const int clicks = timesPlayed("sfx/touch.ogg");
  goOn();
  if (!play::notBuiltYet("SceneMiniGame3")) {
    ASSERT_TRUE(play::waitForScene(sim, "SceneMiniGame3", 1));
    screens.emplace_back("SceneMiniGame3");
  } else {
    // Lost and found is not built yet: going on only clicks, and the cabin stays.
    sim.wait(0.5);
    EXPECT_EQ(sim.sceneName(), "SceneMiniGame1c");
    EXPECT_EQ(timesPlayed("sfx/touch.ogg"), clicks + 1);
  }
  EXPECT_EQ(scenesRequested(), std::vector<std::string>(screens.begin() + 1, screens.end()));
  EXPECT_EQ(screensReported(), screens);
  // Three panels, nothing dropped in the wrong place, every rubbing sound stopped.
  EXPECT_EQ(timesPlayed("sfx/applause.ogg"), 3);
  EXPECT_EQ(timesPlayed("sfx/bendabalik.ogg"), 0);
  EXPECT_EQ(timesPlayed("sfx/wipol.ogg"), 6);
  EXPECT_EQ(timesPlayed("sfx/click_sabuk.ogg"), 4);
  EXPECT_TRUE(sim.sound().loopingEffects().empty());
}

INSTANTIATE_TEST_SUITE_P(Chain, CleaningChainTest,
                         ::testing::Values(Onward{"ByContinue", false}, Onward{"ByBackKey", true}),
                         [](const ::testing::TestParamInfo<Onward>& param) { return std::string(param.param.name); });

struct Choice {
  const char* name;
  const char* button;
  const char* room;
};

class CleaningChooserChainTest : public GameTest, public ::testing::WithParamInterface<Choice> {};

// The toilet button leads into the rest room (and it on to the cabin), the cabin button into the
// cabin; each room is played through.
TEST_P(CleaningChooserChainTest, TheChoosersButtonLeadsIntoItsRoom) {
  const Choice& c = GetParam();
  ASSERT_TRUE(launchToChooser(sim));
  ASSERT_TRUE(sim.tapPicture(c.button));
  ASSERT_TRUE(play::waitForScene(sim, c.room, 1));
  EXPECT_EQ(sim.sound().music(), "sfx/gameplay.ogg");
  if (std::string(c.room) == "SceneMiniGame1b") {
    ASSERT_TRUE(rest_room::playSceneMiniGame1b(sim));
    ASSERT_TRUE(play::continueTo(sim, "SceneMiniGame1c"));
  }
  ASSERT_TRUE(cabin::playSceneMiniGame1c(sim));
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  ASSERT_TRUE(sim.tapPicture("gfx/ButtonBackMap1.png"));
  ASSERT_TRUE(play::waitForScene(sim, "SceneMap", 1));
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
}

INSTANTIATE_TEST_SUITE_P(Buttons, CleaningChooserChainTest,
                         ::testing::Values(Choice{"Toilet", "gfx/ButtonToilet1.png", "SceneMiniGame1b"},
                                           Choice{"Cabin", "gfx/ButtonKabin1.png", "SceneMiniGame1c"}),
                         [](const ::testing::TestParamInfo<Choice>& p) { return std::string(p.param.name); });

} // namespace
