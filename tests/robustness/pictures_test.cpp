// Every picture the game names, spoilt in each way a file can be: the game still goes from launch
// through the menu into its scenes by touches and time, says once which picture it cannot show,
// and neither crashes nor swells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SceneRegistry.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/image.h"
#include "hosts/sim/simulator.h"
#include "robustness/damaged_tree.h"
#include "testkit/play.h"
#include "testkit/trip.h"

namespace {

using robust::Damage;

sim::Options over(const robust::AssetCopy& copy) {
  sim::Options options;
  options.assets = copy.root();
  return options;
}

// A few seconds of a scene as a restless child plays it: taps all over, then the back key.
void poke(sim::Simulator& sim) {
  sim.wait(1.5);
  for (float x = 100; x < 1024; x += 205) {
    for (float y = 90; y < 768; y += 190) {
      sim.tap(x, y);
    }
  }
  sim.back();
  sim.wait(1);
}

// Launch, menu, the map by its button, back, Play, then every scene that is built.
void playEverywhere(sim::Simulator& sim) {
  ASSERT_TRUE(play::launchToMenu(sim));
  ASSERT_TRUE(sim.tapPicture("gfx/ButtonMap1.png")) << "the menu's buttons are where they always are";
  ASSERT_TRUE(play::waitForScene(sim, "SceneMap", 2));
  poke(sim);
  ASSERT_TRUE(sim.startScene("SceneMenu"));
  ASSERT_TRUE(play::waitForScene(sim, "SceneMenu", 2));
  sim.wait(1);
  ASSERT_TRUE(play::playFromMenu(sim));
  poke(sim);
  for (const auto& name : SceneRegistry::names()) {
    ASSERT_TRUE(sim.startScene(name)) << name;
    poke(sim);
    ASSERT_FALSE(sim.ended()) << "the game ended in " << name;
  }
}

class DamagedPictures : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedPictures, TheGamePlaysOnAndNamesEachPictureOnce) {
  robust::AssetCopy copy;
  const auto damaged = copy.damage("gfx", ".png", GetParam());
  ASSERT_GT(damaged.size(), 100U);
  robust::MessageCapture messages;
  {
    sim::Simulator sim(over(copy));
    playEverywhere(sim);
    EXPECT_NE(sim.scene(), nullptr);
    EXPECT_GT(sim.time(), 40.0) << "time went on";
  }
  EXPECT_TRUE(messages.repeated().empty()) << messages.repeated().front();
  const auto about = messages.containing("cannot load picture gfx/");
  EXPECT_GT(about.size(), 50U) << "each picture shown is reported";
  EXPECT_LE(about.size(), damaged.size());
  EXPECT_EQ(about.size(), messages.lines().size()) << "nothing but the pictures is reported";
  for (const auto& line : messages.lines()) {
    EXPECT_NE(line.find(".png ("), std::string::npos) << "names the file and the reason: " << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, DamagedPictures,
                         ::testing::Values(Damage::Missing, Damage::Truncated, Damage::Empty, Damage::WrongMagic,
                                           Damage::HugeHeader, Damage::BigHeader, Damage::NotAPng),
                         [](const ::testing::TestParamInfo<Damage>& p) {
                           return std::string(robust::damageName(p.param));
                         });

// With the backgrounds spoilt the trip itself is still played to the check-in desks' result panel.
TEST(DamagedBackgrounds, TheTripIsPlayedThroughTheFirstActivities) {
  robust::AssetCopy copy;
  const auto damaged = copy.damage("gfx", ".png", Damage::Truncated,
                                   [](const std::string& name) { return name.rfind("gfx/BG", 0) == 0; });
  ASSERT_FALSE(damaged.empty());
  robust::MessageCapture messages;
  sim::Simulator sim(over(copy));
  EXPECT_TRUE(chain::playFromLaunchToCheckInPanel(sim));
  EXPECT_TRUE(messages.repeated().empty());
  EXPECT_FALSE(messages.containing("gfx/BG").empty());
}

// A header that claims a picture far larger than its file could hold is refused before any room
// is made for it: a 16000 x 16000 claim would otherwise cost a gigabyte for every sprite that
// names it.
TEST(ForgedPictureHeader, IsRefusedBeforeItsPixelsAreAllocated) {
  for (const auto& [w, h] :
       std::vector<std::pair<std::uint32_t, std::uint32_t>>{{16000, 16000}, {16384, 1}, {100000, 100000}, {1, 16384}}) {
    std::string reason;
    const auto png = robust::pngHeaderOnly(w, h);
    EXPECT_FALSE(engine::decodePng(png, &reason)) << w << " x " << h;
    EXPECT_FALSE(reason.empty());
  }
  std::string reason;
  EXPECT_FALSE(engine::decodePng(robust::pngHeaderOnly(16000, 16000), &reason));
  EXPECT_NE(reason.find("too short"), std::string::npos) << reason;
  // A small picture whose data is merely cut short still says so.
  robust::AssetCopy copy;
  engine::FileSystem files(copy.root());
  auto whole = files.read("gfx/ButtonPlay1.png");
  ASSERT_TRUE(whole);
  ASSERT_TRUE(engine::decodePng(*whole, &reason));
  whole->resize(whole->size() * 3 / 4);
  EXPECT_FALSE(engine::decodePng(*whole, &reason));
}

} // namespace
