// The small animations many scenes play, written once: a node popping in or sliding into place
// after a delay, a squash under the finger, a wobble that asks for a press, a rise and sink, and
// the burst of stars. Each returns a new action (or emitter) that the caller runs or adds.
#pragma once

#include "engine/actions.h"
#include "engine/geometry.h"
#include "engine/particles.h"

namespace kit {

// After `delay` (none: at once), grows to `scale` in `seconds` with ease-back-out: buttons,
// captions and icons appearing, the result panel's glows and Continue.
[[nodiscard]] engine::FiniteTimeAction* popIn(float delay, float seconds = 0.5f, float scale = 1);
// After `delay` (none: at once), moves to `to` in `seconds` with ease-back-out: a title dropping
// in, a dialog and its buttons flying in, the result panel falling into place.
[[nodiscard]] engine::FiniteTimeAction* slideIn(float delay, float seconds, engine::Vec2 to);
// Squeezed under the finger: to `rest` in 0.15 s, to `low` in 0.1 s, back to `rest` in `back`.
[[nodiscard]] engine::FiniteTimeAction* squash(float rest, float low, float back = 0.075f);
// Five quick scalings about full size (0.8, 1.2, 0.9, 1.1, 1), 0.1 s each: a button asking to be
// pressed.
[[nodiscard]] engine::FiniteTimeAction* wobble();
// Up by `height` in 0.5 s, a second there, down again in 0.5 s: a ticket shown and put away.
[[nodiscard]] engine::FiniteTimeAction* riseAndSink(float height);

// A hint hand's drag, forever: fade in 0.2 s; move 1 s to `target`; wait 1 s; fade out 0.2 s; back
// to `start`.
[[nodiscard]] engine::RepeatForever* dragGesture(engine::Vec2 target, engine::Vec2 start);

// A burst of 50 white stars ("gfx/Bintang.png") at `at`, over in 0.2 s and removing itself: a
// stamp going down, a thing found. Not yet added to a parent.
[[nodiscard]] engine::ParticleEmitter* starBurst(engine::Vec2 at);

} // namespace kit
