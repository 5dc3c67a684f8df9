/*
 * Turns a table of per-scene plays into one continuous run through the game. The table says how
 * each scene is played and left, the game's own station list supplies the order, and the two are
 * joined once into a list of steps. The runner takes each step in turn: it checks the scene, plays
 * it, leaves it and waits for the next, telling an optional watcher along the way. The first
 * failure ends the run and is handed back with its message. A second set of helpers reaches a
 * scene through the map, each building on the one before.
 */
#include "testkit/trip.h"

#include <algorithm>

#include "core/Trip.h"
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
#include "testkit/play.h"
#include "testkit/sidegames/cleaning/cabin/play.h"
#include "testkit/sidegames/cleaning/rest_room/play.h"
#include "testkit/sidegames/cleaning/waiting_room/play.h"
#include "testkit/sidegames/flight_game/play.h"
#include "testkit/sidegames/lost_and_found/play.h"
#include "testkit/sidegames/telephone/play.h"

namespace chain {

namespace {

::testing::AssertionResult nothingToPlay(sim::Simulator&) {
  // Succeeds without touching the simulator. The splash needs this in place of a null play,
  // because playTrip fails on a step whose play is null.
  return ::testing::AssertionSuccess();
}

// On the menu a child waits for the buttons to slide into place and listens to the title, whose
// second sound brings the theme; the cleaning chooser's dialog flies in before the child chooses.
::testing::AssertionResult listenToTheTitle(sim::Simulator& sim) {
  sim.wait(2);
  return ::testing::AssertionSuccess();
}
::testing::AssertionResult watchTheDialogFlyIn(sim::Simulator& sim) {
  sim.wait(1.2);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult playLuggageScanner(sim::Simulator& sim) {
  return luggage_scanner::playSceneBermain3a(sim);
}
::testing::AssertionResult playLostAndFound(sim::Simulator& sim) {
  // The wrapper is needed because default arguments are not part of a function's type:
  // playSceneMiniGame3 takes three parameters, so its address does not fit Step::play, which takes
  // the simulator alone. playFlight does the same for the flight's seconds.
  return lost_and_found::playSceneMiniGame3(sim);
}
::testing::AssertionResult playFlight(sim::Simulator& sim) {
  return flight_game::playSceneMiniGame4(sim);
}

// How a child plays each scene of the trip and goes on from it. Where it goes on to (the column
// left empty) is the game's: the trip's table fills it in.
// clang-format off
const Step kPlays[] = {
    {"SceneSplash",         nothingToPlay,                      Leave::ByItself, nullptr, kSilence,  kSilence,  nullptr,                  10},
    {"SceneMenu",           listenToTheTitle,                   Leave::Button,   nullptr, kSilence,  kTheme,    "gfx/ButtonPlay1.png"},
    {"SceneBermain1",       ticket_counter::playSceneBermain1,  Leave::Continue, nullptr, kGameplay, kTheme},
    {"SceneBermain2",       check_in::playSceneBermain2,        Leave::Continue, nullptr, kGameplay, kTheme},
    {"SceneBermain3a",      playLuggageScanner,                 Leave::ByItself, nullptr, kGameplay, kGameplay},
    {"SceneBermain3b",      body_scanner::playSceneBermain3b,   Leave::Continue, nullptr, kGameplay, kTheme},
    {"SceneBermain4",       baggage_sorting::playSceneBermain4, Leave::Continue, nullptr, kGameplay, kTheme},
    {"SceneBermain5",       gate_shuttle::playSceneBermain5,    Leave::Continue, nullptr, kGameplay, kTheme},
    {"SceneBermain6",       boarding::playSceneBermain6,        Leave::Continue, nullptr, kGameplay, kTheme},
    {"SceneBermain7",       inflight_meal::playSceneBermain7,   Leave::Continue, nullptr, kGameplay, kTheme},
    {"SceneBermain8",       arrival::playSceneBermain8,         Leave::Continue, nullptr, kGameplay, kTheme},
    {"SceneBermain9",       baggage_claim::playSceneBermain9,   Leave::Continue, nullptr, kGameplay, kTheme},
    {"SceneDialogCleaning", watchTheDialogFlyIn,                Leave::Button,   nullptr, kTheme,    kTheme,    "gfx/ButtonWaiting1.png"},
    {"SceneMiniGame1a",     waiting_room::playSceneMiniGame1a,  Leave::Continue, nullptr, kGameplay, kTheme},
    {"SceneMiniGame1b",     rest_room::playSceneMiniGame1b,     Leave::Continue, nullptr, kGameplay, kTheme},
    {"SceneMiniGame1c",     cabin::playSceneMiniGame1c,         Leave::Continue, nullptr, kGameplay, kTheme},
    {"SceneMiniGame3",      playLostAndFound,                   Leave::Continue, nullptr, kGameplay, kTheme},
    {"SceneMiniGame4",      playFlight,                         Leave::Continue, nullptr, kGameplay, kTheme,    nullptr,                  1,  false},
    {"SceneMiniGame2",      telephone::playSceneMiniGame2,      Leave::Button,   nullptr, kSilence,  kSilence,  "gfx/ButtonBackMap1.png"},
};
// clang-format on

Step stepOf(const char* scene, const char* next) {
  // The names are compared as std::string, since == on two const char* would compare addresses and
  // could miss equal text.
  const auto* play = std::find_if(std::begin(kPlays), std::end(kPlays),
                                  [scene](const Step& p) { return std::string(p.scene) == scene; });
  // A station without a row still gets a step, with a null play. That lets the list be built in
  // full, and playTrip reports the gap only when it reaches that scene.
  Step step = play != std::end(kPlays) ? *play : Step{scene, nullptr, Leave::ByItself, nullptr, kSilence, kSilence};
  step.next = next;
  return step;
}

::testing::AssertionResult leaveStep(sim::Simulator& sim, const Step& step, bool byBackKey) {
  switch (step.leave) {
  case Leave::ByItself:
    break;
  case Leave::Continue: {
    const engine::Node* button = play::continueButton(sim);
    if (button == nullptr) {
      return ::testing::AssertionFailure() << "no Continue button in " << sim.sceneName();
    }
    // The button is looked up above even when the back key is used, so back is pressed only once
    // the panel is up. The flight game's row sets backKeyContinues to false, so it is tapped
    // through its button in either mode.
    if (byBackKey && step.backKeyContinues) {
      sim.back();
    } else {
      sim.tap(play::centre(button));
    }
    break;
  }
  case Leave::Button:
    if (!sim.tapPicture(step.button)) {
      return ::testing::AssertionFailure() << "no " << step.button << " in " << sim.sceneName();
    }
    break;
  }
  // Every way out ends here. Rows that give no time allow 1 second; the splash, which nothing
  // hurries along, allows 10.
  return play::waitForScene(sim, step.next, step.within);
}

} // namespace

const std::vector<Step>& tripSteps() {
  // Built on the first call and kept, so the returned reference stays valid for the rest of the
  // program.
  static const std::vector<Step> steps = [] {
    // The way in: the splash goes on to the menu, whose Play leads to the trip's first station.
    std::vector<Step> all{stepOf("SceneSplash", "SceneMenu"), stepOf("SceneMenu", ::trip::first().scene)};
    for (const TripStation& s : ::trip::kStations) {
      const char* next = ::trip::next(s.scene);
      // The last station has no successor, so its step leads to kEnd.
      all.push_back(stepOf(s.scene, next != nullptr ? next : ::trip::kEnd));
    }
    return all;
  }();
  return steps;
}

::testing::AssertionResult playTrip(sim::Simulator& sim, const Way& way) {
  sim.launch();
  for (const Step& step : tripSteps()) {
    if (sim.sceneName() != step.scene) {
      return ::testing::AssertionFailure() << "the trip is in " << sim.sceneName() << " in place of " << step.scene;
    }
    if (step.play == nullptr) {
      return ::testing::AssertionFailure() << "the test kit has no way to play " << step.scene;
    }
    // An empty std::function throws when called, hence the test before each of the three calls.
    if (way.watch) {
      way.watch(step, Moment::Entered);
    }
    if (auto r = step.play(sim); !r) {
      return r << " (in " << step.scene << ")";
    }
    if (way.watch) {
      way.watch(step, Moment::Played);
    }
    // Tested after Played and before leaving, so the final scene gets no Left and its way on stays
    // untouched for the caller.
    if (way.upTo == step.scene) {
      return ::testing::AssertionSuccess();
    }
    if (auto r = leaveStep(sim, step, way.byBackKey); !r) {
      return r;
    }
    if (way.watch) {
      way.watch(step, Moment::Left);
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult waitForTheMap(sim::Simulator& sim) {
  if (auto r = play::waitForScene(sim, "SceneMap", 1); !r) {
    return r;
  }
  sim.wait(1.8);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult launchToMap(sim::Simulator& sim) {
  if (auto r = play::launchToMenu(sim); !r) {
    return r;
  }
  if (!sim.tapPicture("gfx/ButtonMap1.png")) {
    return ::testing::AssertionFailure() << "no Map button in " << sim.sceneName();
  }
  return waitForTheMap(sim);
}

::testing::AssertionResult pressOnTheMap(sim::Simulator& sim, const char* button) {
  for (int drags = 0; drags < 6; ++drags) {
    // Looked up afresh on each pass, as the previous drag has moved the map.
    const engine::Node* b = sim.findPicture(button);
    if (b == nullptr) {
      return ::testing::AssertionFailure() << "no " << button << " on the map";
    }
    const float x = play::centre(b).x;
    if (x > 40 && x < 984) {
      sim.tap(play::centre(b));
      return ::testing::AssertionSuccess();
    }
    // The finger moves by the button's distance from x 512, at most 700 points, and the stroke is
    // centred on 512 so it stays between 162 and 862. For a button at 1500, by is -988 clamped to
    // -700, and the drag runs from 862 to 162; a farther button takes several passes.
    const float by = std::clamp(512 - x, -700.0f, 700.0f);
    sim.drag({512 - by / 2, kMapSkyY}, {512 + by / 2, kMapSkyY}, 0.3);
  }
  return ::testing::AssertionFailure() << button << " never came into reach";
}

::testing::AssertionResult fromTheMapInto(sim::Simulator& sim, const char* button, const std::string& scene) {
  if (auto r = launchToMap(sim); !r) {
    return r;
  }
  if (auto r = pressOnTheMap(sim, button); !r) {
    return r;
  }
  return play::waitForScene(sim, scene, 1);
}

::testing::AssertionResult playFromLaunchToCheckInPanel(sim::Simulator& sim) {
  // Continue by its button, stop once the check-in desks are played, no watcher.
  return playTrip(sim, {false, "SceneBermain2", {}});
}

} // namespace chain
