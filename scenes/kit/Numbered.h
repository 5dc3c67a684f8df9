// Picture and sound names that carry a number: "gfx/Tas%d.png" with 3 is "gfx/Tas3.png". The
// pattern is written as the names are listed, with "%d" where the number goes.
#pragma once

#include <string>
#include <string_view>

namespace kit {

// The pattern with its first "%d" replaced by n (a pattern without one is returned as it is).
[[nodiscard]] inline std::string numbered(std::string_view pattern, int n) {
  std::string name(pattern);
  if (const std::size_t at = name.find("%d"); at != std::string::npos) {
    name.replace(at, 2, std::to_string(n));
  }
  return name;
}

} // namespace kit
