// Touch points a script line carries exactly, for a host that records what reached the game (the
// desktop player, the web page, the Android host) and one that plays a runner's script: each with
// the surface pixel that the engine turns into the very point the runner's game feels for it.
#pragma once

#include <functional>

#include "engine/geometry.h"

namespace hosts {

// A touch point that a script line carries exactly (a mouse's on the grid of 1/8 design point),
// with the surface pixel that the engine turns into exactly the point the runner feels for it.
struct SnappedTouch {
  engine::Vec2 design;
  engine::Vec2 pixel;
  bool exact = false; // see snapTouch and scriptTouch
};

using PixelToDesign = std::function<engine::Vec2(engine::Vec2 pixel)>;
inline constexpr float kTouchGrid = 8;

// A mouse's touch. `toDesign` is the engine's own conversion for a surface of `frame` pixels; the
// touch is clamped to the design space first (a finger cannot leave the screen). Not exact only
// when no grid point near the touch has such a pixel.
SnappedTouch snapTouch(engine::Vec2 design, engine::Size frame, engine::Size designSize, const PixelToDesign& toDesign);

// A script's touch: the surface pixel that the engine turns into the very point the runner's game
// is given for it (hosts::script::feltPoint), and the point as the script gave it, for the
// recording; exact then. Where no pixel of this surface gives that point (a surface of another
// shape than the design's has none for some points), the grid's nearest point stands in
// (snapTouch), not exact.
SnappedTouch scriptTouch(engine::Vec2 design, engine::Size frame, engine::Size designSize,
                         const PixelToDesign& toDesign);

} // namespace hosts
