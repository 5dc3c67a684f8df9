// What the window's events mean for a touch game: the left mouse button is one finger (0) and the
// right one a second (1), the fingers of a touch screen (a browser's touches too) fingers of their
// own, Escape and Backspace are the back key, the arrow keys tilt the device, losing focus or being
// minimised is going to the background.
//
// The mouse has one pointer: while both buttons are held, it moves the finger pressed last, and the
// other stays where it was (so that a person can hold a piece with one and put the other down
// elsewhere). A touch screen's finger is numbered as the lowest number free when it lands.
#pragma once

#include <cstdint>
#include <map>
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
  // Touches: whose (0 to kFingers - 1).
  int finger = 0;
  // GL surface pixels, origin at the top-left.
  float x = 0;
  float y = 0;
  double tilt = 0;
};

class InputTranslator {
public:
  static constexpr double kTilt = 0.5;
  static constexpr int kFingers = 10;
  // The mouse's fingers: the left button's and the right button's.
  static constexpr int kLeftFinger = 0;
  static constexpr int kRightFinger = 1;

  // Mouse positions come in window coordinates; the game takes GL surface pixels.
  void setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  // Appends what the event means to `out` (often nothing).
  void translate(const SDL_Event& event, std::vector<InputEvent>& out);

  // Some finger is on the screen.
  [[nodiscard]] bool fingerDown() const { return !down_.empty(); }
  [[nodiscard]] double tilt() const;
  [[nodiscard]] bool inBackground() const { return !focused_ || minimised_; }

private:
  struct Down {
    float x = 0;
    float y = 0;
    // The order fingers came down in: the mouse moves the later of its two.
    std::uint64_t since = 0;
    bool byMouse = false;
  };
  void point(int x, int y, float& px, float& py) const;
  void lifecycle(std::vector<InputEvent>& out);
  void arrows(std::vector<InputEvent>& out, double before);
  void mouse(const SDL_Event& event, std::vector<InputEvent>& out);
  void touchScreen(const SDL_Event& event, std::vector<InputEvent>& out);
  void land(int finger, float x, float y, bool byMouse, std::vector<InputEvent>& out);
  void slide(int finger, float x, float y, std::vector<InputEvent>& out);
  void lift(int finger, float x, float y, std::vector<InputEvent>& out);
  [[nodiscard]] bool mouseHolds(int finger) const;

  float scaleX_ = 1;
  float scaleY_ = 1;
  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
  // The fingers on the screen, by number, where each last was.
  std::map<int, Down> down_;
  std::uint64_t landings_ = 0;
  // A touch screen's fingers (SDL's ids) by the numbers they were given.
  std::map<std::int64_t, int> screenFingers_;
  bool leftHeld_ = false;
  bool rightHeld_ = false;
  // The arrow pressed last wins while both are held.
  bool rightLast_ = false;
  bool focused_ = true;
  bool minimised_ = false;
  bool wasBackground_ = false;
};

} // namespace engine::sdl
