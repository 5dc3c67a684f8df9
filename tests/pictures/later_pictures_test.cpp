// No scene loads a picture in the middle of its play: whatever a scene shows after its first frame
// (a passenger's happy strip, a ticket, the result panel) is in the game's list of later pictures
// (assets/later-pictures.txt), which the texture cache loads as soon as the scene is asked for and
// keeps while it lives. Every registered scene is played here, by its play… helper where it has one
// and else left to run untouched, then the map trip (map_trip.txt) as a script and the whole trip
// along the chain of Continue (chain/trip.h); the list is then exactly what those plays ask for in
// play, so that it neither misses a picture nor keeps one for nothing.
//
// After a scene changes what it shows, write the list anew and look at the difference:
//   AIRPORT_WRITE_LATER_PICTURES=1 build/bin/test-pictures --gtest_filter='*ExactlyWhat*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/GlobalVar.h"
#include "core/SceneRegistry.h"
#include "engine/engine.h"
#include "hosts/sim/script.h"
#include "hosts/sim/simulator.h"
#include "testkit/play.h"
#include "testkit/scene_games.h"
#include "testkit/trip.h"

namespace {

const std::string kListFile = std::string(AIRPORT_SOURCE_DIR) + "/assets/later-pictures.txt";
const std::string kMapTrip = std::string(AIRPORT_SOURCE_DIR) + "/tests/pictures/map_trip.txt";

// A scene's own game (testkit/scene_games.h), played from the scene put on screen; then its
// panel's Continue, if it shows one. A scene without a game is left to run half a minute untouched.
::testing::AssertionResult playScene(sim::Simulator& sim, const std::string& scene) {
  if (const play::SceneGame game = play::sceneGame(scene); game != nullptr) {
    if (auto r = game(sim); !r) {
      return r;
    }
    if (engine::Node* next = play::continueButton(sim)) {
      sim.tap(play::centre(next));
      sim.wait(1);
    }
    return ::testing::AssertionSuccess();
  }
  sim.wait(30);
  return ::testing::AssertionSuccess();
}

struct ScenePlay {
  std::string name;
  std::function<::testing::AssertionResult(sim::Simulator&)> play;
};

// Seeds each scene is played with: the scenes choose passengers, bags and praise ribbons at random,
// and a scene's list must hold whatever any of its choices shows (with 40 seeds a choice of one in
// five is missed once in a thousand scenes), since along the trip a scene starts from whatever the
// generator has come to.
constexpr int kSeeds = 40;

// Every registered scene with each seed (its play, or half a minute untouched), then the map trip
// and the whole trip along the chain of Continue, each from launch.
std::vector<ScenePlay> runs() {
  std::vector<ScenePlay> all;
  for (int seed = 0; seed < kSeeds; ++seed) {
    for (const std::string& scene : SceneRegistry::names()) {
      all.push_back(
          {scene + ", seed " + std::to_string(seed), [scene, seed](sim::Simulator& sim) -> ::testing::AssertionResult {
             sim.launch();
             GlobalVar::seedRandom(seed);
             if (!sim.startScene(scene)) {
               return ::testing::AssertionFailure() << scene << " cannot be started";
             }
             return playScene(sim, scene);
           }});
    }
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
  all.push_back({"the whole trip", [](sim::Simulator& sim) { return chain::playTrip(sim); }});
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
