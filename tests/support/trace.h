// Reading the trace from a position on: where an event is, the effects played and the events of one
// kind since then. Positions are indices into the trace's events.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/trace.h"
#include "hosts/sim/simulator.h"

namespace play {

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

} // namespace play
