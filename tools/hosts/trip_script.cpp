// airport-trip-script: plays a session headless with the test kit's play helpers and writes what a
// child did as the runner's script, from launch, so that every other host can be given the very
// same session (tools/hosts/same-trace); the runner replays it to the session's own trace.
//   airport-trip-script SCRIPT             the whole trip (testkit/trip.h), some 506 s
//   airport-trip-script SCRIPT --segment   a short session through every family of scenes: the
//                                          trip's start (the splash, the menu's Play, the ticket
//                                          counter played), by the panel's way to the map and
//                                          the map's buttons into boarding, played, then into
//                                          the cleaning chooser and the waiting room, played
#include <fstream>
#include <iostream>
#include <string>

#include "hosts/sim/simulator.h"
#include "testkit/activities/boarding/play.h"
#include "testkit/play.h"
#include "testkit/sidegames/cleaning/waiting_room/play.h"
#include "testkit/trip.h"

namespace {

const char* const kUsage = "usage: airport-trip-script SCRIPT [--segment]\n";

// From a result panel, by its way to the map, into the scene behind the map's button.
::testing::AssertionResult byTheMapInto(sim::Simulator& sim, const char* button, const char* scene) {
  if (!sim.tapPicture("gfx/ButtonBackMap1.png")) {
    return ::testing::AssertionFailure() << "no way to the map on " << sim.sceneName() << "'s panel";
  }
  if (auto r = chain::waitForTheMap(sim); !r) {
    return r;
  }
  if (auto r = chain::pressOnTheMap(sim, button); !r) {
    return r;
  }
  return play::waitForScene(sim, scene, 1);
}

::testing::AssertionResult playSegment(sim::Simulator& sim) {
  if (auto r = chain::playTrip(sim, {false, "SceneBermain1", {}}); !r) {
    return r;
  }
  if (auto r = byTheMapInto(sim, "gfx/ButtonFBoardingGate1.png", "SceneBermain6"); !r) {
    return r;
  }
  if (auto r = boarding::playSceneBermain6(sim); !r) {
    return r;
  }
  if (auto r = byTheMapInto(sim, "gfx/ButtonSampah1.png", "SceneDialogCleaning"); !r) {
    return r;
  }
  sim.wait(1.2);
  if (!sim.tapPicture("gfx/ButtonWaiting1.png")) {
    return ::testing::AssertionFailure() << "no waiting room in the cleaning chooser";
  }
  if (auto r = play::waitForScene(sim, "SceneMiniGame1a", 1); !r) {
    return r;
  }
  return waiting_room::playSceneMiniGame1a(sim);
}

} // namespace

int main(int argc, char** argv) {
  std::string scriptPath;
  bool segment = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--segment") {
      segment = true;
    } else if (arg == "--help") {
      std::cout << kUsage;
      return 0;
    } else if (!arg.empty() && arg.front() != '-' && scriptPath.empty()) {
      scriptPath = arg;
    } else {
      std::cerr << "airport-trip-script: unknown argument " << arg << "\n" << kUsage;
      return 2;
    }
  }
  if (scriptPath.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  std::ofstream script(scriptPath, std::ios::trunc);
  if (!script) {
    std::cerr << "airport-trip-script: cannot write " << scriptPath << "\n";
    return 2;
  }
  sim::Simulator sim;
  sim.recordScript(&script);
  const auto played = segment ? playSegment(sim) : chain::playTrip(sim);
  sim.recordScript(nullptr);
  if (!played) {
    std::cerr << "airport-trip-script: the session failed: " << played.message() << "\n";
    return 1;
  }
  std::cerr << "airport-trip-script: " << sim.time() << " s of game time\n";
  return 0;
}
