// The whole trip as a child makes it, from launch: the splash, the menu's Play, then every station
// of the game's trip (core/Trip.h) in its order, each scene's game played by its own play… helper
// and left the way a child goes on from it, into the station the game's table names next, and at
// the end back to the map. The stations and their order come from the game's table alone: the kit
// adds only how a child plays each scene and goes on from it, and a station the kit cannot play
// fails the trip. The chain tests, the desktop trip test and the game benchmark (bench/game) all
// play it from here.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hosts/sim/simulator.h"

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
  // The child's game of the scene (nullptr: the kit has none for it).
  ::testing::AssertionResult (*play)(sim::Simulator&);
  Leave leave;
  // Where the scene leads on: the next station of the game's trip.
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

// The steps of the trip from launch: the splash, the menu, then the game's stations.
[[nodiscard]] const std::vector<Step>& tripSteps();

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

// Launches the game and plays the trip the way `way` says.
::testing::AssertionResult playTrip(sim::Simulator& sim, const Way& way = {});

// --- the other way in: the airport map ------------------------------------------------------

// A drag across the map's sky scrolls it: above every station's button, below Home.
inline constexpr float kMapSkyY = 620;

// Until the map takes presses: its world slides in first (a touch then would cut that short).
::testing::AssertionResult waitForTheMap(sim::Simulator& sim);
// Launch, the menu's Map button, the map's opening.
::testing::AssertionResult launchToMap(sim::Simulator& sim);
// Drags the map along its sky until the button stands well inside the screen, then presses it.
::testing::AssertionResult pressOnTheMap(sim::Simulator& sim, const char* button);
// Launch, the map, the station's button: returns once its scene takes touches.
::testing::AssertionResult fromTheMapInto(sim::Simulator& sim, const char* button, const std::string& scene);
// Launch, the menu's Play, the ticket counter, Continue, the check-in desks: returns with the
// check-in desks' Continue button up.
::testing::AssertionResult playFromLaunchToCheckInPanel(sim::Simulator& sim);

} // namespace chain
