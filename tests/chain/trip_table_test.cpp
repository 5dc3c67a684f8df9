// The game's table of the trip (core/Trip.h) held against what the game does: every station a
// built scene, once; the menu's Play into the first; each station's way on into the next (the
// whole trip, chain_test.cpp, goes along the table and arrives where it says); and every button
// of the airport map, pressed as a child presses it, into the station the table puts there.
#include <set>
#include <string>
#include <vector>

#include "core/SceneRegistry.h"
#include "core/Trip.h"
#include "scenes/front/SceneMap.h"
#include "support/game_test.h"
#include "testkit/play.h"
#include "testkit/trip.h"

namespace {

TEST(TripTable, EveryStationIsABuiltSceneOnceAndEveryMapButtonHasOneStation) {
  std::set<std::string> scenes;
  std::set<int> buttons;
  for (const TripStation& s : trip::kStations) {
    EXPECT_TRUE(SceneRegistry::has(s.scene)) << s.scene;
    EXPECT_TRUE(scenes.insert(s.scene).second) << s.scene << " stands twice on the trip";
    if (s.mapStation != 0) {
      EXPECT_TRUE(buttons.insert(s.mapStation).second) << "map button " << s.mapStation << " leads to two stations";
    }
  }
  for (int b = 1; b <= SceneMap::kStations; ++b) {
    EXPECT_EQ(buttons.count(b), 1U) << "map button " << b << " leads to no station";
  }
  EXPECT_EQ(buttons.size(), static_cast<std::size_t>(SceneMap::kStations));
}

// The steps of the test kit's trip are the table's stations in its order, after the way in.
TEST(TripTable, TheTestKitsTripIsTheTablesOwn) {
  const auto& steps = chain::tripSteps();
  ASSERT_EQ(steps.size(), trip::kCount + 2);
  EXPECT_EQ(std::string(steps[1].next), trip::first().scene) << "the menu's Play";
  for (std::size_t i = 0; i < trip::kCount; ++i) {
    const chain::Step& step = steps[i + 2];
    EXPECT_EQ(std::string(step.scene), trip::kStations[i].scene);
    EXPECT_NE(step.play, nullptr) << "the test kit cannot play " << step.scene;
    const std::string next = i + 1 < trip::kCount ? trip::kStations[i + 1].scene : trip::kEnd;
    EXPECT_EQ(step.next, next) << step.scene;
  }
}

struct MapButton {
  int selector;
  const TripStation* station;
};

void PrintTo(const MapButton& b, std::ostream* out) {
  *out << "button " << b.selector;
}

std::vector<MapButton> mapButtons() {
  std::vector<MapButton> all;
  for (int b = 1; b <= SceneMap::kStations; ++b) {
    all.push_back({b, trip::onTheMap(b)});
  }
  return all;
}

class TripMapTest : public GameTest, public ::testing::WithParamInterface<MapButton> {};

TEST_P(TripMapTest, TheMapsButtonLeadsIntoTheStationTheTablePutsThere) {
  const MapButton& b = GetParam();
  ASSERT_NE(b.station, nullptr);
  ASSERT_TRUE(chain::launchToMap(sim));
  const auto* map = dynamic_cast<const SceneMap*>(sim.layer());
  ASSERT_NE(map, nullptr);
  const engine::ImageButton* button = map->stationButton(b.selector);
  ASSERT_NE(button, nullptr);
  const std::string picture = button->pictureName();
  sim.trace().clear();
  ASSERT_TRUE(chain::pressOnTheMap(sim, picture.c_str()));
  ASSERT_TRUE(play::waitForScene(sim, b.station->scene, 1));
  EXPECT_EQ(scenesRequested(), std::vector<std::string>{b.station->scene});
}

INSTANTIATE_TEST_SUITE_P(Trip, TripMapTest, ::testing::ValuesIn(mapButtons()),
                         [](const ::testing::TestParamInfo<MapButton>& param) {
                           return std::string(param.param.station != nullptr ? param.param.station->scene : "None");
                         });

} // namespace
