// What the window's events mean for a touch game: the left mouse button is one finger, Escape and
// Backspace are the back key, the arrow keys tilt the device, losing focus or being minimised is
// going to the background.
#pragma once

#include <vector>

#include "engine/input.h"

union SDL_Event;

namespace engine::sdl {

struct InputEvent {
  enum class Kind {
    Touch, // phase, x, y
    Back,
    Tilt, // tilt: the accelerometer x the held arrow keys give from now on
    Background,
    Foreground,
    Resized,          // the window (and so the GL surface) changed size
    ToggleFullscreen, // F11
    Redraw,           // the window's contents were damaged
    Quit,
  };
  Kind kind = Kind::Quit;
  TouchPhase phase = TouchPhase::Began;
  // GL surface pixels, origin at the top-left.
  float x = 0;
  float y = 0;
  double tilt = 0;
};

class InputTranslator {
public:
  static constexpr double kTilt = 0.5;

  // Mouse positions come in window coordinates; the game takes GL surface pixels.
  void setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  // Appends what the event means to `out` (often nothing).
  void translate(const SDL_Event& event, std::vector<InputEvent>& out);

  [[nodiscard]] bool fingerDown() const { return fingerDown_; }
  [[nodiscard]] double tilt() const;
  [[nodiscard]] bool inBackground() const { return !focused_ || minimised_; }

private:
  void point(int x, int y, float& px, float& py) const;
  void lifecycle(std::vector<InputEvent>& out);
  void arrows(std::vector<InputEvent>& out, double before);

  float scaleX_ = 1;
  float scaleY_ = 1;
  bool fingerDown_ = false;
  float lastX_ = 0;
  float lastY_ = 0;
  bool leftHeld_ = false;
  bool rightHeld_ = false;
  // The arrow pressed last wins while both are held.
  bool rightLast_ = false;
  bool focused_ = true;
  bool minimised_ = false;
  bool wasBackground_ = false;
};

} // namespace engine::sdl
