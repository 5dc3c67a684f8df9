// Touches, accelerometer samples.
#pragma once

#include <vector>

#include "engine/geometry.h"

namespace engine {

struct Touch {
  int id = 0;
  Vec2 location;         // design space
  Vec2 previousLocation; // design space, the location before the last move
  Vec2 startLocation;    // where it began
};

using TouchSet = std::vector<Touch*>;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// In units of g; x positive to the right.
struct Acceleration {
  double x = 0;
  double y = 0;
  double z = 0;
  double timestamp = 0;
};

} // namespace engine
