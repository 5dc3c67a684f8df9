// The entries a host calls on its render thread: the surface being created (first time: the game
// launches; later: graphics are reloaded), frames, input and the app's pauses. The Android host's
// native methods, the desktop player and the headless runner all come in through these.
#pragma once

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

inline constexpr const char* kComeToForeground = "event_come_to_foreground";

} // namespace app
