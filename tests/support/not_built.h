// The scenes the game already leads to that are not built yet. A test of a way into one of them
// expects the press only to click; a test of a way into any other scene expects that scene, so it
// fails when the scene is missing. The targets test (tests/chain) fails when a scene listed here is
// registered, and when a scene some screen leads to is neither built nor listed: whoever builds a
// scene takes it off this list.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace play {

inline constexpr std::array<const char*, 9> kNotBuiltYet{
    "SceneBermain4",   "SceneBermain5",  "SceneBermain7",  "SceneBermain9",  "SceneMiniGame1b",
    "SceneMiniGame1c", "SceneMiniGame2", "SceneMiniGame3", "SceneMiniGame4",
};

[[nodiscard]] inline bool notBuiltYet(std::string_view className) {
  return std::any_of(kNotBuiltYet.begin(), kNotBuiltYet.end(),
                     [className](const char* name) { return className == name; });
}

} // namespace play
