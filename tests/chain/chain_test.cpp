// The trip from launch as a child makes it: the splash, the menu's Play button, the ticket counter
// and the check-in desks played through, going on from each result panel, by its Continue button or
// by the back key. Only touches, time and the back key drive it.
#include <ostream>
#include <string>
#include <vector>

#include "activities/check_in/play.h"
#include "activities/ticket_counter/play.h"
#include "chain/chain_fixture.h"
#include "support/game_test.h"

namespace {

using chain::Onward;
class ChainTest : public chain::ChainFixture {};

TEST_P(ChainTest, FromLaunchThroughTheTicketCounterAndTheCheckInDesks) {
  ASSERT_TRUE(play::launchToMenu(sim));
  EXPECT_TRUE(play::waitUntil(
      sim, [&] { return music() == "sfx/theme.ogg"; }, 2))
      << "the title brings the theme";

  ASSERT_TRUE(play::playFromMenu(sim));
  EXPECT_EQ(music(), "sfx/gameplay.ogg");
  ASSERT_TRUE(ticket_counter::playSceneBermain1(sim));
  EXPECT_EQ(music(), "sfx/theme.ogg") << "the panel brings the theme back";

  ASSERT_TRUE(goOnTo("SceneBermain2"));
  EXPECT_EQ(music(), "sfx/gameplay.ogg");
  ASSERT_TRUE(check_in::playSceneBermain2(sim));
  EXPECT_EQ(music(), "sfx/theme.ogg");

  std::vector<std::string> screens{"SceneSplash", "SceneMenu", "SceneBermain1", "SceneBermain2"};
  ASSERT_TRUE(goOnTo("SceneBermain3a"));
  EXPECT_EQ(music(), "sfx/gameplay.ogg");
  screens.emplace_back("SceneBermain3a");
  EXPECT_EQ(scenesRequested(), std::vector<std::string>(screens.begin() + 1, screens.end()));
  EXPECT_EQ(screensReported(), screens);

  // A game without a mistake: four tickets, six stamped passports, nobody angry.
  EXPECT_EQ(timesPlayed("sfx/cap.ogg"), 6);
  EXPECT_EQ(timesPlayed("sfx/applause.ogg"), 2);
  for (int n = 1; n <= 6; ++n) {
    EXPECT_EQ(timesPlayed(play::numbered("sfx/marah%d.ogg", n)), 0) << "passenger " << n << " got angry";
  }
}

INSTANTIATE_TEST_SUITE_P(Chain, ChainTest, ::testing::Values(Onward{"ByContinue", false}, Onward{"ByBackKey", true}),
                         [](const ::testing::TestParamInfo<Onward>& param) { return std::string(param.param.name); });

} // namespace
