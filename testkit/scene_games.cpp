/*
 * Ties the separate play helpers of the activities and side games together in one lookup table, so
 * that a caller holding only a scene's class name can get a function to run on its simulator.
 */
#include "testkit/scene_games.h"

#include <map>

#include "testkit/activities/arrival/play.h"
#include "testkit/activities/baggage_claim/play.h"
#include "testkit/activities/baggage_sorting/play.h"
#include "testkit/activities/boarding/play.h"
#include "testkit/activities/body_scanner/play.h"
#include "testkit/activities/check_in/play.h"
#include "testkit/activities/gate_shuttle/play.h"
#include "testkit/activities/inflight_meal/play.h"
#include "testkit/activities/luggage_scanner/play.h"
#include "testkit/activities/ticket_counter/play.h"
#include "testkit/sidegames/cleaning/cabin/play.h"
#include "testkit/sidegames/cleaning/rest_room/play.h"
#include "testkit/sidegames/cleaning/waiting_room/play.h"
#include "testkit/sidegames/flight_game/play.h"
#include "testkit/sidegames/lost_and_found/play.h"
#include "testkit/sidegames/telephone/play.h"

namespace play {

// The key must match exactly, case included. The result is a plain function pointer, so a caller
// tests it for nullptr before calling through it.
SceneGame sceneGame(const std::string& className) {
  // Built on the first call and only read afterwards. An entry must fit SceneGame: a helper with
  // further parameters, even defaulted ones, needs a lambda that passes just the simulator, and
  // that lambda may capture nothing or it would not convert to the pointer.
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
  // A name outside the table, such as "SceneMenu", ends here as nullptr.
  return it == games.end() ? nullptr : it->second;
}

} // namespace play
