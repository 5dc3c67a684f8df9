// Shared helpers of the front-end tests: waiting for a moment of game time, reading what the trace
// says about scene changes and sounds, and the class name of a scene that may not be built yet.
#pragma once

#include <string>
#include <vector>

#include "core/SceneBase.h"
#include "core/SceneRegistry.h"
#include "engine/engine.h"
#include "support/game_test.h"

namespace front {

constexpr double kFrame = sim::Simulator::kFrame;

// Runs frames until the game clock reaches `t` (seconds since launch).
inline void runUntil(sim::Simulator& s, double t) {
  while (s.time() + 1e-9 < t) {
    s.frames(1);
  }
}

// Position of the trace event in the trace (-1 when there is none).
inline int indexOf(sim::Simulator& s, const std::string& kind, const std::string& key, const std::string& value,
                   int from = 0) {
  const auto& all = s.trace().events();
  for (int i = from; i < static_cast<int>(all.size()); ++i) {
    if (all[static_cast<std::size_t>(i)].kind == kind && all[static_cast<std::size_t>(i)].text(key) == value) {
      return i;
    }
  }
  return -1;
}

inline int traceSize(sim::Simulator& s) {
  return static_cast<int>(s.trace().events().size());
}

// Effects played from trace position `from` on.
inline std::vector<std::string> effectsSince(sim::Simulator& s, int from) {
  std::vector<std::string> names;
  const auto& all = s.trace().events();
  for (std::size_t i = static_cast<std::size_t>(from); i < all.size(); ++i) {
    if (all[i].kind == "effect" && all[i].text("action") == "play") {
      names.push_back(all[i].text("name"));
    }
  }
  return names;
}

inline std::vector<engine::Trace::Event> eventsSince(sim::Simulator& s, int from, const std::string& kind) {
  std::vector<engine::Trace::Event> out;
  const auto& all = s.trace().events();
  for (std::size_t i = static_cast<std::size_t>(from); i < all.size(); ++i) {
    if (all[i].kind == kind) {
      out.push_back(all[i]);
    }
  }
  return out;
}

inline bool built(const std::string& className) {
  return SceneRegistry::has(className);
}

// The sprite's frame rectangle (its origin says which frame of a sheet it shows).
inline engine::Rect frameOf(engine::Node* node) {
  auto* sprite = dynamic_cast<engine::Sprite*>(node);
  return sprite != nullptr ? sprite->textureRect() : engine::Rect{};
}

} // namespace front
