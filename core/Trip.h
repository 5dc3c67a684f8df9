// The trip a child makes through the airport, one row a station in the order of the trip: the
// menu's Play leads into the first, each leads on to the next once its game is played (by its
// result panel's Continue, or by itself), and the trip ends with the telephone, whose Back-to-map
// leads back to the map. Most stations also have a button of their own on the airport map.
//
// This is the one place the trip is written. The stations' ways on (kit::ActivityScene's
// Continue, the cleaning chooser's first room), the menu's Play and the map's buttons read it, and
// so do the tests, which play the trip along it.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "core/SceneBase.h"

struct TripStation {
  // The station's scene, by class name. The next row's leads on from it.
  const char* scene;
  // What going on from it to the next station does to the music.
  MusicOnLeave music;
  // The selector of its button on the airport map (SceneMap); 0: it has none, the trip alone leads
  // there.
  int mapStation;
};

namespace trip {

// clang-format off
inline constexpr TripStation kStations[] = {
    {"SceneBermain1",       MusicOnLeave::Keep,         1},
    {"SceneBermain2",       MusicOnLeave::Keep,         2},
    {"SceneBermain3a",      MusicOnLeave::Keep,         3},
    {"SceneBermain3b",      MusicOnLeave::Keep,         0},
    {"SceneBermain4",       MusicOnLeave::Keep,         4},
    {"SceneBermain5",       MusicOnLeave::Keep,         5},
    {"SceneBermain6",       MusicOnLeave::Keep,         6},
    {"SceneBermain7",       MusicOnLeave::Keep,         7},
    {"SceneBermain8",       MusicOnLeave::Keep,         8},
    // The claimed bags end the airport part: the cleaning chooser comes with the main theme.
    {"SceneBermain9",       MusicOnLeave::StopThenMain, 9},
    // Each cleaning room starts its own music.
    {"SceneDialogCleaning", MusicOnLeave::Stop,         10},
    {"SceneMiniGame1a",     MusicOnLeave::Keep,         0},
    {"SceneMiniGame1b",     MusicOnLeave::Keep,         0},
    {"SceneMiniGame1c",     MusicOnLeave::Keep,         0},
    {"SceneMiniGame3",      MusicOnLeave::Keep,         12},
    {"SceneMiniGame4",      MusicOnLeave::Keep,         13},
    // The last: its Back-to-map leads back to the map, as every station's does.
    {"SceneMiniGame2",      MusicOnLeave::Keep,         11},
};
// clang-format on

inline constexpr std::size_t kCount = std::size(kStations);

// Where the trip ends, from the last station: the map.
inline constexpr const char* kEnd = "SceneMap";

// The row of the scene, nullptr when it is no station of the trip.
[[nodiscard]] constexpr const TripStation* station(std::string_view scene) {
  for (const TripStation& s : kStations) {
    if (scene == s.scene) {
      return &s;
    }
  }
  return nullptr;
}

// The scene after that station, nullptr after the last (or for a scene that is no station).
[[nodiscard]] constexpr const char* next(std::string_view scene) {
  for (std::size_t i = 0; i + 1 < kCount; ++i) {
    if (scene == kStations[i].scene) {
      return kStations[i + 1].scene;
    }
  }
  return nullptr;
}

// The station of the map's button with that selector, nullptr when there is none.
[[nodiscard]] constexpr const TripStation* onTheMap(int mapStation) {
  for (const TripStation& s : kStations) {
    if (s.mapStation != 0 && s.mapStation == mapStation) {
      return &s;
    }
  }
  return nullptr;
}

// Where the menu's Play leads.
[[nodiscard]] constexpr const TripStation& first() {
  return kStations[0];
}

// The station's way on as a route (no scene: the trip ends there, or the scene is no station).
[[nodiscard]] constexpr SceneRoute wayOn(std::string_view scene) {
  const TripStation* s = station(scene);
  return s != nullptr ? SceneRoute{next(scene), s->music} : SceneRoute{};
}

} // namespace trip
