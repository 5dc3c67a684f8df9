// No scene loads a picture in the middle of its play: whatever a scene shows after its first frame
// (a passenger's happy strip, a ticket, the result panel) is in the game's list of later pictures
// (assets/later-pictures.txt), which the texture cache loads as soon as the scene is asked for and
// keeps while it lives. Every registered scene is played here, by its play… helper where it has one
// and else left to run untouched, and the map trip (map_trip.txt) is played as a script; the list
// is then exactly what those plays ask for in play, so that it neither misses a picture nor keeps
// one for nothing.
//
// After a scene changes what it shows, write the list anew and look at the difference:
//   AIRPORT_WRITE_LATER_PICTURES=1 build/bin/test-pictures --gtest_filter='*ExactlyWhat*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "activities/baggage_claim/play.h"
#include "activities/baggage_sorting/play.h"
#include "activities/body_scanner/play.h"
#include "activities/check_in/play.h"
#include "activities/gate_shuttle/play.h"
#include "activities/inflight_meal/play.h"
#include "activities/luggage_scanner/play.h"
#include "activities/ticket_counter/play.h"
#include "core/SceneRegistry.h"
#include "engine/engine.h"
#include "hosts/sim/script.h"
#include "hosts/sim/simulator.h"
#include "sidegames/cleaning/cabin/play.h"
#include "sidegames/cleaning/rest_room/play.h"
#include "sidegames/cleaning/waiting_room/play.h"
#include "sidegames/flight_game/play.h"
#include "sidegames/lost_and_found/play.h"
#include "sidegames/telephone/play.h"
#include "support/play.h"

namespace {

const std::string kListFile = std::string(AIRPORT_SOURCE_DIR) + "/assets/later-pictures.txt";
const std::string kMapTrip = std::string(AIRPORT_SOURCE_DIR) + "/tests/pictures/map_trip.txt";

using Play = std::function<::testing::AssertionResult(sim::Simulator&)>;

// A scene's own game, played from the scene put on screen; then its panel's Continue, if it shows one.
Play playing(Play game) {
  return [game](sim::Simulator& sim) {
    if (auto r = game(sim); !r) {
      return r;
    }
    if (engine::Node* next = play::continueButton(sim)) {
      sim.tap(play::centre(next));
      sim.wait(1);
    }
    return ::testing::AssertionSuccess();
  };
}

const std::map<std::string, Play>& scenePlays() {
  static const std::map<std::string, Play> plays{
      {"SceneBermain1", playing(ticket_counter::playSceneBermain1)},
      {"SceneBermain2", playing(check_in::playSceneBermain2)},
      {"SceneBermain3a", playing([](sim::Simulator& s) { return luggage_scanner::playSceneBermain3a(s); })},
      {"SceneBermain3b", playing(body_scanner::playSceneBermain3b)},
      {"SceneBermain4", playing(baggage_sorting::playSceneBermain4)},
      {"SceneBermain5", playing(gate_shuttle::playSceneBermain5)},
      {"SceneBermain7", playing(inflight_meal::playSceneBermain7)},
      {"SceneBermain9", playing(baggage_claim::playSceneBermain9)},
      {"SceneMiniGame1a", playing(waiting_room::playSceneMiniGame1a)},
      {"SceneMiniGame1b", playing(rest_room::playSceneMiniGame1b)},
      {"SceneMiniGame1c", playing(cabin::playSceneMiniGame1c)},
      {"SceneMiniGame2", playing(telephone::playSceneMiniGame2)},
      {"SceneMiniGame3", playing([](sim::Simulator& s) { return lost_and_found::playSceneMiniGame3(s); })},
      {"SceneMiniGame4", playing([](sim::Simulator& s) { return flight_game::playSceneMiniGame4(s); })},
  };
  return plays;
}

struct ScenePlay {
  std::string name;
  std::function<::testing::AssertionResult(sim::Simulator&)> play;
};

// Every registered scene (its play, or half a minute untouched), then the map trip from launch.
std::vector<ScenePlay> runs() {
  std::vector<ScenePlay> all;
  for (const std::string& scene : SceneRegistry::names()) {
    const auto known = scenePlays().find(scene);
    all.push_back({scene, [scene, known](sim::Simulator& sim) -> ::testing::AssertionResult {
                     if (!sim.startScene(scene)) {
                       return ::testing::AssertionFailure() << scene << " cannot be started";
                     }
                     if (known != scenePlays().end()) {
                       return known->second(sim);
                     }
                     sim.wait(30);
                     return ::testing::AssertionSuccess();
                   }});
  }
  all.push_back({"the map trip", [](sim::Simulator& sim) -> ::testing::AssertionResult {
                   std::ifstream script(kMapTrip);
                   if (!script) {
                     return ::testing::AssertionFailure() << "cannot read " << kMapTrip;
                   }
                   sim.launch();
                   if (auto error = sim::runScript(sim, script)) {
                     return ::testing::AssertionFailure() << "line " << error->line << ": " << error->message;
                   }
                   return ::testing::AssertionSuccess();
                 }});
  return all;
}

engine::LaterPictures gameList() {
  std::string error;
  const char* text = engine::LaterPictures::gameText();
  auto list = engine::LaterPictures::parse(text != nullptr ? text : "", &error);
  EXPECT_TRUE(list.has_value()) << kListFile << ": " << error;
  return list.value_or(engine::LaterPictures{});
}

TEST(LaterPictures, NoSceneLoadsAPictureInPlay) {
  for (const ScenePlay& run : runs()) {
    SCOPED_TRACE(run.name);
    sim::Simulator sim;
    ASSERT_TRUE(run.play(sim));
    std::string late;
    for (const std::string& load : engine::textureCache().lateLoads()) {
      late += "\n  " + load;
    }
    EXPECT_TRUE(late.empty()) << "loaded in play, each a stall on a screen (write " << kListFile
                              << " anew, as its test's top says):" << late;
  }
}

TEST(LaterPictures, TheListIsExactlyWhatTheScenesAskForInPlay) {
  engine::LaterPictures derived;
  for (const ScenePlay& run : runs()) {
    SCOPED_TRACE(run.name);
    sim::Simulator sim;
    engine::textureCache().setLaterPictures({});
    engine::textureCache().onRequest = [&derived](const std::string& path, const std::string& scene, bool) {
      if (!scene.empty()) {
        derived.add(scene, path);
      }
    };
    ASSERT_TRUE(run.play(sim));
  }
  if (std::getenv("AIRPORT_WRITE_LATER_PICTURES") != nullptr) {
    std::ofstream out(kListFile, std::ios::trunc);
    out << "# The pictures each scene shows after its first frame, a line each: the texture cache loads\n"
           "# them when the scene is asked for and keeps them while it lives. Written by\n"
           "#   AIRPORT_WRITE_LATER_PICTURES=1 build/bin/test-pictures --gtest_filter='*ExactlyWhat*'\n"
           "# from the plays of tests/pictures; that test fails when this list differs from them.\n"
        << derived.text();
    ASSERT_TRUE(out.good()) << "cannot write " << kListFile;
    GTEST_SKIP() << "wrote " << kListFile;
  }
  const engine::LaterPictures listed = gameList();
  for (const auto& [scene, pictures] : derived.all()) {
    for (const std::string& picture : pictures) {
      EXPECT_EQ(listed.of(scene).count(picture), 1U) << scene << " shows " << picture << " in play, unlisted";
    }
  }
  for (const auto& [scene, pictures] : listed.all()) {
    for (const std::string& picture : pictures) {
      EXPECT_EQ(derived.of(scene).count(picture), 1U) << scene << " lists " << picture << ", never asked for in play";
    }
  }
}

} // namespace
