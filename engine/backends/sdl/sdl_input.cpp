/*
 * Turns SDL events into the engine's input events and appends them to the caller's vector, so one
 * SDL event can yield none, one or several. Mouse positions pass through the scale that setSizes()
 * stored; the Resized event carries no size, so the old scale stays in use until setSizes() is
 * called again. Key and window events update held-key and focus flags first, and an event goes out
 * only when the tilt or the background state worked out from those flags has changed.
 */
#include "engine/backends/sdl/sdl_input.h"

#include <SDL.h>

namespace engine::sdl {

namespace {

InputEvent touchEvent(TouchPhase phase, float x, float y) {
  InputEvent e;
  e.kind = InputEvent::Kind::Touch;
  e.phase = phase;
  e.x = x;
  e.y = y;
  return e;
}

} // namespace

void InputTranslator::setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  // A window 800 wide with a drawable 1600 wide gives a scale of 2, so a click at x 100 lands on
  // pixel 200. A window size of zero falls back to 1 instead of dividing by zero.
  scaleX_ = windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.0f;
  scaleY_ = windowHeight > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight) : 1.0f;
}

void InputTranslator::point(int x, int y, float& px, float& py) const {
  px = static_cast<float>(x) * scaleX_;
  py = static_cast<float>(y) * scaleY_;
}

double InputTranslator::tilt() const {
  // Letting go of one arrow falls back to the other: hold left (-0.5), press right (0.5), release
  // right, and the result is -0.5 again because leftHeld_ is still set.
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

void InputTranslator::arrows(std::vector<InputEvent>& out, double before) {
  // The caller must take `before` ahead of changing the held flags. Key repeats leave the tilt as
  // it was and so add nothing.
  const double now = tilt();
  if (now != before) {
    InputEvent e;
    e.kind = InputEvent::Kind::Tilt;
    e.tilt = now;
    out.push_back(e);
  }
}

void InputTranslator::lifecycle(std::vector<InputEvent>& out) {
  const bool background = inBackground();
  // Losing focus and then being minimised gives a single Background event, and Foreground waits
  // until the window is both focused and not minimised.
  if (background == wasBackground_) {
    return;
  }
  wasBackground_ = background;
  if (background) {
    // The button's release and the arrows' key-ups may never reach a window without focus: the
    // finger is lifted where it was and the device lies flat again before the game pauses.
    if (fingerDown_) {
      fingerDown_ = false;
      out.push_back(touchEvent(TouchPhase::Ended, lastX_, lastY_));
    }
    // With the right arrow held, `before` is 0.5 and the tilt is now 0, so a Tilt of 0 goes out
    // ahead of the Background event.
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
    if (event.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
      fingerDown_ = true;
      point(event.button.x, event.button.y, lastX_, lastY_);
      out.push_back(touchEvent(TouchPhase::Began, lastX_, lastY_));
    }
    return;
  case SDL_MOUSEMOTION:
    if (fingerDown_) {
      float x = 0;
      float y = 0;
      point(event.motion.x, event.motion.y, x, y);
      // Equal window positions under the same scale give exactly equal floats, so the plain
      // comparison is enough to drop motions that go nowhere.
      if (x == lastX_ && y == lastY_) {
        return;
      }
      lastX_ = x;
      lastY_ = y;
      out.push_back(touchEvent(TouchPhase::Moved, x, y));
    }
    return;
  case SDL_MOUSEBUTTONUP:
    // A release that arrives after lifecycle() has already lifted the finger is ignored here, so a
    // touch does not end twice.
    if (event.button.button == SDL_BUTTON_LEFT && fingerDown_) {
      fingerDown_ = false;
      point(event.button.x, event.button.y, lastX_, lastY_);
      out.push_back(touchEvent(TouchPhase::Ended, lastX_, lastY_));
    }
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
    // Holding Escape or F11 down acts once: repeats and releases stop here.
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
    // The focus and visibility cases alone get this far; the others have returned.
    lifecycle(out);
    return;
  default:
    return;
  }
}

} // namespace engine::sdl
