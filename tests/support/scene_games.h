// Each scene's own game as its tests play it, by touches and time from what the screen shows, up to
// its result panel: the play… helpers of the scenes' test folders, by the scene's class name. The
// ways-out test (tests/chain) reaches every panel with them, the soak (tools/soak) plays the scenes
// through with them now and then. A scene built without a helper here has none yet.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "activities/arrival/play.h"
#include "activities/baggage_claim/play.h"
#include "activities/baggage_sorting/play.h"
#include "activities/boarding/play.h"
#include "activities/body_scanner/play.h"
#include "activities/check_in/play.h"
#include "activities/gate_shuttle/play.h"
#include "activities/inflight_meal/play.h"
#include "activities/luggage_scanner/play.h"
#include "activities/ticket_counter/play.h"
#include "hosts/sim/simulator.h"
#include "sidegames/cleaning/cabin/play.h"
#include "sidegames/cleaning/rest_room/play.h"
#include "sidegames/cleaning/waiting_room/play.h"
#include "sidegames/flight_game/play.h"
#include "sidegames/lost_and_found/play.h"
#include "sidegames/telephone/play.h"

namespace play {

using SceneGame = ::testing::AssertionResult (*)(sim::Simulator&);

// The game of the scene of that class, nullptr when it has none. The luggage scanner's ends as the
// body scanner is asked for, the telephone's after a few keys (neither has a panel); every other
// returns with the panel's Continue up.
inline SceneGame sceneGame(const std::string& className) {
  static const std::map<std::string, SceneGame> games{
      {"SceneBermain1", &ticket_counter::playSceneBermain1},
      {"SceneBermain2", &check_in::playSceneBermain2},
      {"SceneBermain3a", [](sim::Simulator& s) { return luggage_scanner::playSceneBermain3a(s); }},
      {"SceneBermain3b", &body_scanner::playSceneBermain3b},
      {"SceneBermain4", &baggage_sorting::playSceneBermain4},
      {"SceneBermain5", &gate_shuttle::playSceneBermain5},
      {"SceneBermain6", &boarding::playSceneBermain6},
      {"SceneBermain7", &inflight_meal::playSceneBermain7},
      {"SceneBermain8", &arrival::playSceneBermain8},
      {"SceneBermain9", &baggage_claim::playSceneBermain9},
      {"SceneMiniGame1a", &waiting_room::playSceneMiniGame1a},
      {"SceneMiniGame1b", &rest_room::playSceneMiniGame1b},
      {"SceneMiniGame1c", &cabin::playSceneMiniGame1c},
      {"SceneMiniGame2", &telephone::playSceneMiniGame2},
      {"SceneMiniGame3", [](sim::Simulator& s) { return lost_and_found::playSceneMiniGame3(s); }},
      // Ten seconds of flight, not the tests' whole game: the panel is what matters here.
      {"SceneMiniGame4", [](sim::Simulator& s) { return flight_game::playSceneMiniGame4(s, 10); }},
  };
  const auto it = games.find(className);
  return it == games.end() ? nullptr : it->second;
}

} // namespace play
