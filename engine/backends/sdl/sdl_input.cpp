/*
 * Turns SDL events into InputEvents appended to a caller's vector. translate() sorts them by type:
 * mouse and touch-screen events go through land, slide and lift, which work on down_, the one
 * table both kinds of finger share; arrow keys set held flags that tilt() reads; focus and
 * visibility changes set flags that lifecycle() compares with the last state reported. setSizes
 * must come before the first touch and again after a resize, since positions are scaled by the
 * sizes it stored.
 */
#include "engine/backends/sdl/sdl_input.h"

#include <SDL.h>

namespace engine::sdl {

namespace {

InputEvent touchEvent(TouchPhase phase, int finger, float x, float y) {
  InputEvent e;
  e.kind = InputEvent::Kind::Touch;
  e.phase = phase;
  e.finger = finger;
  e.x = x;
  e.y = y;
  return e;
}

// Other buttons give -1, which land() refuses and down_ never holds, so they pass without an
// event.
int mouseFinger(Uint8 button) {
  return button == SDL_BUTTON_LEFT    ? InputTranslator::kLeftFinger
         : button == SDL_BUTTON_RIGHT ? InputTranslator::kRightFinger
                                      : -1;
}

} // namespace

// A window size of zero or less gives scale 1 instead of a division by zero. A window 800 wide
// over a surface 1600 wide gives scaleX_ 2, so the mouse at 100 lands at 200.
void InputTranslator::setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  scaleX_ = windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.0f;
  scaleY_ = windowHeight > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight) : 1.0f;
  drawableWidth_ = drawableWidth;
  drawableHeight_ = drawableHeight;
}

// A number already down is refused, whoever holds it, so no finger begins twice. The count is
// raised before it is stored: the first landing has since 1, above the 0 that mouse() starts its
// search from.
void InputTranslator::land(int finger, float x, float y, bool byMouse, std::vector<InputEvent>& out) {
  if (finger < 0 || down_.contains(finger)) {
    return;
  }
  down_[finger] = {x, y, ++landings_, byMouse};
  out.push_back(touchEvent(TouchPhase::Began, finger, x, y));
}

// A finger that is not down, or has not moved, gives no event; the -1 mouse() passes when it finds
// no finger ends here too.
void InputTranslator::slide(int finger, float x, float y, std::vector<InputEvent>& out) {
  const auto it = down_.find(finger);
  if (it == down_.end() || (it->second.x == x && it->second.y == y)) {
    return;
  }
  it->second.x = x;
  it->second.y = y;
  out.push_back(touchEvent(TouchPhase::Moved, finger, x, y));
}

// The erase is also the test: only a finger that was down gives an Ended, and its number is free
// from then on.
void InputTranslator::lift(int finger, float x, float y, std::vector<InputEvent>& out) {
  if (down_.erase(finger) == 0) {
    return;
  }
  out.push_back(touchEvent(TouchPhase::Ended, finger, x, y));
}

bool InputTranslator::mouseHolds(int finger) const {
  const auto it = down_.find(finger);
  return it != down_.end() && it->second.byMouse;
}

void InputTranslator::mouse(const SDL_Event& event, std::vector<InputEvent>& out) {
  // A touch screen's touches come as touches of their own (touchScreen); the mouse SDL makes of them
  // would be one finger more.
  if (event.type == SDL_MOUSEMOTION ? event.motion.which == SDL_TOUCH_MOUSEID
                                    : event.button.which == SDL_TOUCH_MOUSEID) {
    return;
  }
  float x = 0;
  float y = 0;
  if (event.type == SDL_MOUSEMOTION) {
    point(event.motion.x, event.motion.y, x, y);
    // The finger of the two the pointer moves: the later one pressed of those the motion holds
    // (either, when it names neither).
    int moved = -1;
    std::uint64_t latest = 0;
    for (const int finger : {kLeftFinger, kRightFinger}) {
      const Uint32 mask = finger == kLeftFinger ? SDL_BUTTON_LMASK : SDL_BUTTON_RMASK;
      const bool named =
          (event.motion.state & (SDL_BUTTON_LMASK | SDL_BUTTON_RMASK)) == 0 || (event.motion.state & mask) != 0;
      // With left pressed first (since 1) and right second (since 2), a motion naming both moves
      // finger 1; one naming the left button alone moves finger 0.
      if (mouseHolds(finger) && named && down_.at(finger).since > latest) {
        latest = down_.at(finger).since;
        moved = finger;
      }
    }
    slide(moved, x, y, out);
    return;
  }
  point(event.button.x, event.button.y, x, y);
  const int finger = mouseFinger(event.button.button);
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    land(finger, x, y, true, out);
  } else if (mouseHolds(finger)) {
    lift(finger, x, y, out);
  }
}

void InputTranslator::touchScreen(const SDL_Event& event, std::vector<InputEvent>& out) {
  // SDL gives touch positions as fractions of the window: 0.25 on a surface 1600 wide is pixel
  // 400.
  const float x = event.tfinger.x * static_cast<float>(drawableWidth_);
  const float y = event.tfinger.y * static_cast<float>(drawableHeight_);
  const std::int64_t id = event.tfinger.fingerId;
  // The touches SDL may make of the mouse are the mouse's fingers already.
  if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
    return;
  }
  if (event.type == SDL_FINGERDOWN) {
    if (screenFingers_.contains(id)) {
      return;
    }
    // Mouse and screen share the numbers: with the left button holding 0, the first touch gets 1.
    // With all ten taken the touch is dropped, and as its id is not recorded, its motion and
    // release are ignored too.
    for (int k = 0; k < kFingers; ++k) {
      if (!down_.contains(k)) {
        screenFingers_[id] = k;
        land(k, x, y, false, out);
        return;
      }
    }
    return;
  }
  const auto it = screenFingers_.find(id);
  if (it == screenFingers_.end()) {
    return;
  }
  if (event.type == SDL_FINGERMOTION) {
    slide(it->second, x, y, out);
    return;
  }
  const int finger = it->second;
  screenFingers_.erase(it);
  lift(finger, x, y, out);
}

void InputTranslator::point(int x, int y, float& px, float& py) const {
  px = static_cast<float>(x) * scaleX_;
  py = static_cast<float>(y) * scaleY_;
}

double InputTranslator::tilt() const {
  if (leftHeld_ && rightHeld_) {
    return rightLast_ ? kTilt : -kTilt;
  }
  if (rightHeld_) {
    return kTilt;
  }
  if (leftHeld_) {
    return -kTilt;
  }
  return 0;
}

// The caller reads tilt() before it changes the held flags and passes that as before, so key
// repeats add nothing. Left held gives -0.5; pressing right as well gives 0.5; letting right go
// gives -0.5 again.
void InputTranslator::arrows(std::vector<InputEvent>& out, double before) {
  const double now = tilt();
  if (now != before) {
    InputEvent e;
    e.kind = InputEvent::Kind::Tilt;
    e.tilt = now;
    out.push_back(e);
  }
}

// Losing focus and being minimised may come one after the other: the first reports Background, the
// second finds no change. Foreground waits until neither holds.
void InputTranslator::lifecycle(std::vector<InputEvent>& out) {
  const bool background = inBackground();
  if (background == wasBackground_) {
    return;
  }
  wasBackground_ = background;
  if (background) {
    // The buttons' releases and the arrows' key-ups may never reach a window without focus: the
    // fingers are lifted where they were and the device lies flat again before the game pauses.
    for (const auto& [finger, at] : down_) {
      out.push_back(touchEvent(TouchPhase::Ended, finger, at.x, at.y));
    }
    down_.clear();
    screenFingers_.clear();
    const double before = tilt();
    leftHeld_ = rightHeld_ = false;
    arrows(out, before);
  }
  InputEvent e;
  e.kind = background ? InputEvent::Kind::Background : InputEvent::Kind::Foreground;
  out.push_back(e);
}

void InputTranslator::translate(const SDL_Event& event, std::vector<InputEvent>& out) {
  switch (event.type) {
  case SDL_QUIT: {
    InputEvent e;
    e.kind = InputEvent::Kind::Quit;
    out.push_back(e);
    return;
  }
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEMOTION:
  case SDL_MOUSEBUTTONUP:
    mouse(event, out);
    return;
  case SDL_FINGERDOWN:
  case SDL_FINGERMOTION:
  case SDL_FINGERUP:
    touchScreen(event, out);
    return;
  case SDL_KEYDOWN:
  case SDL_KEYUP: {
    const bool down = event.type == SDL_KEYDOWN;
    const SDL_Keycode key = event.key.keysym.sym;
    if (key == SDLK_LEFT || key == SDLK_RIGHT) {
      const double before = tilt();
      if (key == SDLK_LEFT) {
        leftHeld_ = down;
      } else {
        rightHeld_ = down;
      }
      if (down) {
        rightLast_ = key == SDLK_RIGHT;
      }
      arrows(out, before);
      return;
    }
    // Back and fullscreen act once per press, so releases and the repeats of a held key stop here.
    if (!down || event.key.repeat != 0) {
      return;
    }
    InputEvent e;
    if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) {
      e.kind = InputEvent::Kind::Back;
      out.push_back(e);
    } else if (key == SDLK_F11) {
      e.kind = InputEvent::Kind::ToggleFullscreen;
      out.push_back(e);
    }
    return;
  }
  case SDL_WINDOWEVENT:
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      minimised_ = false;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      InputEvent e;
      e.kind = InputEvent::Kind::Resized;
      out.push_back(e);
      return;
    }
    case SDL_WINDOWEVENT_EXPOSED: {
      InputEvent e;
      e.kind = InputEvent::Kind::Redraw;
      out.push_back(e);
      return;
    }
    default:
      return;
    }
    lifecycle(out);
    return;
  default:
    return;
  }
}

} // namespace engine::sdl
