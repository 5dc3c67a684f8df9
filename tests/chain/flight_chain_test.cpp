// The flight game as a child reaches it: from the menu to the map, across the map to the flight
// button at its right end, a flight to the panel, then on to the telephone or back to the map. Only
// touches, tilts, time and the back key drive it.
#include <string>
#include <vector>

#include "chain/chain_fixture.h"
#include "support/game_test.h"
#include "support/not_built.h"
#include "support/trace.h"
#include "testkit/sidegames/flight_game/play.h"
#include "testkit/trip.h"

namespace {

// Launch, the menu's Map button, the map dragged to its right end, the flight button.
::testing::AssertionResult fromLaunchToTheFlight(sim::Simulator& sim) {
  return chain::fromTheMapInto(sim, "gfx/ButtonFlight1.png", "SceneMiniGame4");
}

class FlightChainTest : public GameTest {
protected:
  [[nodiscard]] std::vector<std::string> screensReported() const {
    std::vector<std::string> names;
    for (const auto& e : sim.events("bridge", "method", "logEvent")) {
      names.push_back(e.text("arg"));
    }
    return names;
  }
};

TEST_F(FlightChainTest, FromTheMapThroughAFlightToTheTelephone) {
  ASSERT_TRUE(fromLaunchToTheFlight(sim));
  EXPECT_EQ(sim.sound().music(), "sfx/gameplay.ogg");
  const double flightFrom = sim.time();
  ASSERT_TRUE(flight_game::playSceneMiniGame4(sim));
  EXPECT_GT(sim.time() - flightFrom, 60);
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  EXPECT_NE(sim.findPicture("gfx/Result1YouDidIt.png"), nullptr) << "a flight past the second step";

  const int before = play::traceSize(sim);
  sim.tap(play::centre(play::continueButton(sim)));
  std::vector<std::string> screens{"SceneSplash", "SceneMenu", "SceneMap", "SceneMiniGame4"};
  if (!play::notBuiltYet("SceneMiniGame2")) {
    ASSERT_TRUE(play::waitForScene(sim, "SceneMiniGame2", 1));
    screens.emplace_back("SceneMiniGame2");
    const auto asked = play::eventsSince(sim, before, "scene");
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front().text("to"), "SceneMiniGame2");
    // The flight leaves the music alone up to the telephone's making; the telephone decides what
    // plays.
    const int made = play::indexOf(sim, "bridge", "arg", "SceneMiniGame2", before);
    ASSERT_GE(made, 0);
    for (int i = before; i < made; ++i) {
      EXPECT_NE(sim.trace().events()[static_cast<std::size_t>(i)].kind, "music");
    }
  } else {
    // The telephone is not built yet: Continue only clicks and the panel stays.
    sim.wait(0.5);
    EXPECT_EQ(sim.sceneName(), "SceneMiniGame4");
    EXPECT_EQ(play::effectsSince(sim, before), std::vector<std::string>{"sfx/touch.ogg"});
    EXPECT_TRUE(play::eventsSince(sim, before, "scene").empty());
    EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
    // Back goes to the map all the same.
    ASSERT_TRUE(sim.tapPicture("gfx/ButtonBackMap1.png"));
    ASSERT_TRUE(play::waitForScene(sim, "SceneMap", 1));
    screens.emplace_back("SceneMap");
  }
  EXPECT_EQ(screensReported(), screens);
  EXPECT_EQ(timesPlayed("sfx/nubruk.ogg"), 1);
  EXPECT_TRUE(sim.sound().loopingEffects().empty());
}

struct Leaving {
  const char* name;
  bool onThePanel;
  bool byBackKey;
};

void PrintTo(const Leaving& l, std::ostream* out) {
  *out << l.name;
}

class FlightBackTest : public FlightChainTest, public ::testing::WithParamInterface<Leaving> {};

// Back and the back key lead to the map with the main theme, during the flight and on the panel.
TEST_P(FlightBackTest, BackAndTheBackKeyAlwaysLeadToTheMap) {
  ASSERT_TRUE(fromLaunchToTheFlight(sim));
  if (GetParam().onThePanel) {
    ASSERT_TRUE(flight_game::playSceneMiniGame4(sim, 10));
  } else {
    flight_game::flyFor(sim, flight_game::kOpeningSeconds + 10);
    ASSERT_FALSE(flight_game::crashed(sim));
  }
  if (GetParam().byBackKey) {
    sim.back();
  } else {
    ASSERT_TRUE(sim.tapPicture("gfx/ButtonBackMap1.png"));
  }
  ASSERT_TRUE(play::waitForScene(sim, "SceneMap", 1));
  EXPECT_EQ(sim.sound().music(), "sfx/theme.ogg");
  EXPECT_TRUE(sim.sound().loopingEffects().empty()) << "the engine sound stopped";
  EXPECT_EQ(screensReported(),
            (std::vector<std::string>{"SceneSplash", "SceneMenu", "SceneMap", "SceneMiniGame4", "SceneMap"}));
}

INSTANTIATE_TEST_SUITE_P(Chain, FlightBackTest,
                         ::testing::Values(Leaving{"BackDuringTheFlight", false, false},
                                           Leaving{"BackKeyDuringTheFlight", false, true},
                                           Leaving{"BackOnThePanel", true, false},
                                           Leaving{"BackKeyOnThePanel", true, true}),
                         [](const ::testing::TestParamInfo<Leaving>& param) { return std::string(param.param.name); });

} // namespace
