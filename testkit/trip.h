// The whole trip as a child makes it, from launch: the splash, the menu's Play, every station along
// the chain of Continue, the cleaning rooms, lost and found, the flight game, the telephone and back
// to the map, each scene's game played by its own play… helper. The one place the trip is written:
// the chain tests, the desktop trip test and the game benchmark (bench/game) all play it from here.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "hosts/sim/simulator.h"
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

inline constexpr const char* kGameplay = "sfx/gameplay.ogg";
inline constexpr const char* kTheme = "sfx/theme.ogg";
inline constexpr const char* kSilence = "";

// How a scene is left once its game is played.
enum class Leave {
  ByItself, // it goes on by itself (the splash; the luggage scanner's alarm)
  Continue, // the result panel's Continue button, or the back key, which acts as it there
  Button,   // a button of its own, found by its picture
};

struct Step {
  const char* scene;
  ::testing::AssertionResult (*play)(sim::Simulator&);
  Leave leave;
  const char* next;
  // The music once the scene takes touches, and once its game is played (kSilence: none).
  const char* music;
  const char* musicAfter;
  const char* button = nullptr; // Leave::Button: the picture pressed
  double within = 1;            // seconds of game time the way to the next scene may take
  // Leave::Continue: the back key on the panel acts as Continue (the flight game's always leads
  // to the map).
  bool backKeyContinues = true;
};

inline ::testing::AssertionResult nothingToPlay(sim::Simulator&) {
  return ::testing::AssertionSuccess();
}

// On the menu a child waits for the buttons to slide into place and listens to the title, whose
// second sound brings the theme; the cleaning chooser's dialog flies in before the child chooses.
inline ::testing::AssertionResult listenToTheTitle(sim::Simulator& sim) {
  sim.wait(2);
  return ::testing::AssertionSuccess();
}
inline ::testing::AssertionResult watchTheDialogFlyIn(sim::Simulator& sim) {
  sim.wait(1.2);
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult playLuggageScanner(sim::Simulator& sim) {
  return luggage_scanner::playSceneBermain3a(sim);
}
inline ::testing::AssertionResult playLostAndFound(sim::Simulator& sim) {
  return lost_and_found::playSceneMiniGame3(sim);
}
inline ::testing::AssertionResult playFlight(sim::Simulator& sim) {
  return flight_game::playSceneMiniGame4(sim);
}

// clang-format off
inline const Step kTrip[] = {
    {"SceneSplash",         nothingToPlay,                      Leave::ByItself, "SceneMenu",           kSilence,  kSilence,  nullptr,                  10},
    {"SceneMenu",           listenToTheTitle,                   Leave::Button,   "SceneBermain1",       kSilence,  kTheme,    "gfx/ButtonPlay1.png"},
    {"SceneBermain1",       ticket_counter::playSceneBermain1,  Leave::Continue, "SceneBermain2",       kGameplay, kTheme},
    {"SceneBermain2",       check_in::playSceneBermain2,        Leave::Continue, "SceneBermain3a",      kGameplay, kTheme},
    {"SceneBermain3a",      playLuggageScanner,                 Leave::ByItself, "SceneBermain3b",      kGameplay, kGameplay},
    {"SceneBermain3b",      body_scanner::playSceneBermain3b,   Leave::Continue, "SceneBermain4",       kGameplay, kTheme},
    {"SceneBermain4",       baggage_sorting::playSceneBermain4, Leave::Continue, "SceneBermain5",       kGameplay, kTheme},
    {"SceneBermain5",       gate_shuttle::playSceneBermain5,    Leave::Continue, "SceneBermain6",       kGameplay, kTheme},
    {"SceneBermain6",       boarding::playSceneBermain6,        Leave::Continue, "SceneBermain7",       kGameplay, kTheme},
    {"SceneBermain7",       inflight_meal::playSceneBermain7,   Leave::Continue, "SceneBermain8",       kGameplay, kTheme},
    {"SceneBermain8",       arrival::playSceneBermain8,         Leave::Continue, "SceneBermain9",       kGameplay, kTheme},
    {"SceneBermain9",       baggage_claim::playSceneBermain9,   Leave::Continue, "SceneDialogCleaning", kGameplay, kTheme},
    {"SceneDialogCleaning", watchTheDialogFlyIn,                Leave::Button,   "SceneMiniGame1a",     kTheme,    kTheme,    "gfx/ButtonWaiting1.png"},
    {"SceneMiniGame1a",     waiting_room::playSceneMiniGame1a,  Leave::Continue, "SceneMiniGame1b",     kGameplay, kTheme},
    {"SceneMiniGame1b",     rest_room::playSceneMiniGame1b,     Leave::Continue, "SceneMiniGame1c",     kGameplay, kTheme},
    {"SceneMiniGame1c",     cabin::playSceneMiniGame1c,         Leave::Continue, "SceneMiniGame3",      kGameplay, kTheme},
    {"SceneMiniGame3",      playLostAndFound,                   Leave::Continue, "SceneMiniGame4",      kGameplay, kTheme},
    {"SceneMiniGame4",      playFlight,                         Leave::Continue, "SceneMiniGame2",      kGameplay, kTheme,    nullptr,                  1,  false},
    {"SceneMiniGame2",      telephone::playSceneMiniGame2,      Leave::Button,   "SceneMap",            kSilence,  kSilence,  "gfx/ButtonBackMap1.png"},
};
// clang-format on

// What a trip watcher is told, for each step.
enum class Moment {
  Entered, // the step's scene takes touches
  Played,  // its game is played, the way on not taken yet
  Left,    // the next scene takes touches
};
using Watcher = std::function<void(const Step&, Moment)>;

struct Way {
  // The result panels' Continue pressed by the back key in place of the button, wherever the back
  // key acts as it.
  bool byBackKey = false;
  // The trip ends with this scene's game played (its way on not taken); empty: back on the map.
  std::string upTo;
  Watcher watch;
};

inline ::testing::AssertionResult leaveStep(sim::Simulator& sim, const Step& step, bool byBackKey) {
  switch (step.leave) {
  case Leave::ByItself:
    break;
  case Leave::Continue: {
    const engine::Node* button = play::continueButton(sim);
    if (button == nullptr) {
      return ::testing::AssertionFailure() << "no Continue button in " << sim.sceneName();
    }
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
  return play::waitForScene(sim, step.next, step.within);
}

// Launches the game and plays the trip the way `way` says.
inline ::testing::AssertionResult playTrip(sim::Simulator& sim, const Way& way = {}) {
  sim.launch();
  for (const Step& step : kTrip) {
    if (sim.sceneName() != step.scene) {
      return ::testing::AssertionFailure() << "the trip is in " << sim.sceneName() << " in place of " << step.scene;
    }
    if (way.watch) {
      way.watch(step, Moment::Entered);
    }
    if (auto r = step.play(sim); !r) {
      return r << " (in " << step.scene << ")";
    }
    if (way.watch) {
      way.watch(step, Moment::Played);
    }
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

// --- the other way in: the airport map ------------------------------------------------------

// A drag across the map's sky scrolls it: above every station's button, below Home.
inline constexpr float kMapSkyY = 620;

// Until the map takes presses: its world slides in first (a touch then would cut that short).
inline ::testing::AssertionResult waitForTheMap(sim::Simulator& sim) {
  if (auto r = play::waitForScene(sim, "SceneMap", 1); !r) {
    return r;
  }
  sim.wait(1.8);
  return ::testing::AssertionSuccess();
}

// Launch, the menu's Map button, the map's opening.
inline ::testing::AssertionResult launchToMap(sim::Simulator& sim) {
  if (auto r = play::launchToMenu(sim); !r) {
    return r;
  }
  if (!sim.tapPicture("gfx/ButtonMap1.png")) {
    return ::testing::AssertionFailure() << "no Map button in " << sim.sceneName();
  }
  return waitForTheMap(sim);
}

// Drags the map along its sky until the button stands well inside the screen, then presses it.
inline ::testing::AssertionResult pressOnTheMap(sim::Simulator& sim, const char* button) {
  for (int drags = 0; drags < 6; ++drags) {
    const engine::Node* b = sim.findPicture(button);
    if (b == nullptr) {
      return ::testing::AssertionFailure() << "no " << button << " on the map";
    }
    const float x = play::centre(b).x;
    if (x > 40 && x < 984) {
      sim.tap(play::centre(b));
      return ::testing::AssertionSuccess();
    }
    const float by = std::clamp(512 - x, -700.0f, 700.0f);
    sim.drag({512 - by / 2, kMapSkyY}, {512 + by / 2, kMapSkyY}, 0.3);
  }
  return ::testing::AssertionFailure() << button << " never came into reach";
}

// Launch, the map, the station's button: returns once its scene takes touches.
inline ::testing::AssertionResult fromTheMapInto(sim::Simulator& sim, const char* button, const std::string& scene) {
  if (auto r = launchToMap(sim); !r) {
    return r;
  }
  if (auto r = pressOnTheMap(sim, button); !r) {
    return r;
  }
  return play::waitForScene(sim, scene, 1);
}

// Launch, the menu's Play, the ticket counter, Continue, the check-in desks: returns with the
// check-in desks' Continue button up.
inline ::testing::AssertionResult playFromLaunchToCheckInPanel(sim::Simulator& sim) {
  return playTrip(sim, {false, "SceneBermain2", {}});
}

} // namespace chain
