// The player's input on its way to the game. The headless runner delivers each touch, move,
// release, back key and tilt in a frame of its own; the player does the same (at most one such
// input reaches the game per frame, the rest wait their turn), so that a recorded session replays
// in the runner exactly. Going to the background and back, a new graphics context and a script's
// dump of the scene take no frame of their own there either.
#pragma once

#include <cstddef>
#include <deque>

#include "engine/geometry.h"
#include "engine/input.h"
#include "hosts/common/game_input.h"

namespace desktop {

struct GameEvent {
  enum class Kind { Touch, Back, Tilt, Background, Foreground, Surface, Dump };
  Kind kind = Kind::Back;
  engine::TouchPhase phase = engine::TouchPhase::Began;
  engine::Vec2 design; // touches: where, in design space (not yet on the grid)
  int finger = 0;      // touches: whose
  // A script's touch, felt where the runner feels it rather than on the grid of a window's mouse.
  bool scripted = false;
  double tilt = 0;

  [[nodiscard]] bool takesFrame() const { return kind == Kind::Touch || kind == Kind::Back || kind == Kind::Tilt; }
};

class InputQueue {
public:
  void push(const GameEvent& event);
  // The arrow keys: while a tilt is held, every frame that has no other input gets a sample of it;
  // a change is sent at once (a key tapped within one frame is still felt), release sends 0.
  void holdTilt(double x);
  // This frame's input: every background, foreground, surface and dump event at the front, then at
  // most one input that takes the frame (or, when none waits, a sample of the held tilt).
  void deliverFrame(hosts::GameInput& to);
  [[nodiscard]] std::size_t pending() const { return queue_.size(); }
  [[nodiscard]] double heldTilt() const { return held_; }

private:
  std::deque<GameEvent> queue_;
  double held_ = 0;
};

} // namespace desktop
