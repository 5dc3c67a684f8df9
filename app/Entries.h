// The entries a host calls on its render thread: the surface being created (first time: the game
// launches; later: graphics are reloaded), frames, input and the app's pauses. The Android host's
// native methods, the desktop player and the headless runner all come in through these.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/input.h"

namespace app {

// The renderer-initialisation entry: the GL surface of (width, height) pixels exists.
void surfaceCreated(int width, int height);
// True once the application object exists.
bool launched();
// One frame of the game.
void frame();
// Touches at surface pixels (origin at the top-left).
struct PixelTouch {
  int id;
  float x;
  float y;
};
// Touches, the back key and accelerometer samples (in g) reach the scene on screen only while the
// game is in the foreground; in the background they are ignored. A sample that is not three finite
// numbers is dropped.
void touches(engine::TouchPhase phase, const std::vector<PixelTouch>& touches);
void backKey();
void acceleration(double x, double y, double z);
// Going to the background cancels the touches still on the screen, then pauses the game.
void enteredBackground();
void willEnterForeground();

// The parental gate's questions have a generator of their own (GateGuard), seeded at every launch
// with the seed a host gave for that launch, else with 0. A host a family uses (the desktop player,
// the web page, the Android host) gives one drawn afresh before each launch, so that its questions
// differ from one start to the next; the runner gives none, so that its traces stay the same.
void seedGateAtLaunch(std::uint32_t seed);
// A seed from the system's source of randomness, for seedGateAtLaunch.
std::uint32_t freshSeed();
// The launch's: the seed given for it (then forgotten, so the next launch takes its own), else 0.
std::uint32_t takeGateSeed();

inline constexpr const char* kComeToForeground = "event_come_to_foreground";

} // namespace app
