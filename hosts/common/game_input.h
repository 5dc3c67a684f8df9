// What a host hands the game, one verb each: a finger's touch, move or release, the back key, a
// tilt sample, going to the background and coming back, a new graphics surface, and a script's look
// at the scene as it stands (the trace's dump event). The desktop player delivers its queued input
// to one; a script played by a host (desktop::ScriptPlayer) speaks to one, in the desktop player
// and in the Android host's JVM test alike.
#pragma once

#include "engine/geometry.h"
#include "engine/input.h"

namespace hosts {

class GameInput {
public:
  GameInput() = default;
  GameInput(const GameInput&) = delete;
  GameInput& operator=(const GameInput&) = delete;
  virtual ~GameInput() = default;
  // `design` is in design space; a scripted touch is felt at its very point, where the runner feels
  // it, rather than on the grid of a window's mouse.
  virtual void touch(engine::TouchPhase phase, engine::Vec2 design, int finger, bool scripted) = 0;
  virtual void back() = 0;
  virtual void tilt(double x) = 0;
  virtual void background() = 0;
  virtual void foreground() = 0;
  virtual void surface() = 0;
  virtual void dump() = 0;
};

} // namespace hosts
