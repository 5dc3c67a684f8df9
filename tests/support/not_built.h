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

// Every scene the game leads to is built; a scene added later that some screen already leads to
// goes here, one name a line, until it is built.
inline constexpr std::array<const char*, 0> kNotBuiltYet{};

[[nodiscard]] inline bool notBuiltYet(std::string_view className) {
  return std::any_of(kNotBuiltYet.begin(), kNotBuiltYet.end(),
                     [className](const char* name) { return className == name; });
}

} // namespace play
