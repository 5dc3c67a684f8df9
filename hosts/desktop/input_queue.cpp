#include "hosts/desktop/input_queue.h"

#include <algorithm>
#include <cmath>

#include "hosts/common/script.h"

namespace desktop {

void InputQueue::push(const GameEvent& event) {
  // Mouse motion comes many times a frame: only where the finger is now matters.
  if (event.kind == GameEvent::Kind::Touch && event.phase == engine::TouchPhase::Moved && !queue_.empty() &&
      queue_.back().kind == GameEvent::Kind::Touch && queue_.back().phase == engine::TouchPhase::Moved &&
      queue_.back().finger == event.finger) {
    queue_.back().design = event.design;
    return;
  }
  queue_.push_back(event);
}

void InputQueue::holdTilt(double x) {
  if (x == held_) {
    return;
  }
  held_ = x;
  GameEvent e;
  e.kind = GameEvent::Kind::Tilt;
  e.tilt = x;
  push(e);
}

void InputQueue::deliverFrame(GameInput& to) {
  while (!queue_.empty()) {
    const GameEvent e = queue_.front();
    queue_.pop_front();
    switch (e.kind) {
    case GameEvent::Kind::Background:
      to.background();
      continue;
    case GameEvent::Kind::Foreground:
      to.foreground();
      continue;
    case GameEvent::Kind::Surface:
      to.surface();
      continue;
    case GameEvent::Kind::Dump:
      to.dump();
      continue;
    case GameEvent::Kind::Touch:
      to.touch(e.phase, e.design, e.finger);
      return;
    case GameEvent::Kind::Back:
      to.back();
      return;
    case GameEvent::Kind::Tilt:
      to.tilt(e.tilt);
      return;
    }
  }
  if (held_ != 0) {
    to.tilt(held_);
  }
}

namespace {

// Grid values nearest to `value` first, within [0, limit].
template <typename Try> bool nearestGridFirst(float value, float limit, const Try& attempt) {
  const double base = std::round(static_cast<double>(value) * kTouchGrid);
  const int reach = static_cast<int>(kTouchGrid) * 2;
  for (int k = 0; k <= reach; ++k) {
    for (const int sign : {1, -1}) {
      if (k == 0 && sign < 0) {
        continue;
      }
      const double g = (base + sign * k) / kTouchGrid;
      if (g < 0 || g > static_cast<double>(limit)) {
        continue;
      }
      if (attempt(static_cast<float>(g))) {
        return true;
      }
    }
  }
  return false;
}

// Floats next to the ideal pixel, nearest first.
template <typename Check> bool nearbyPixels(double ideal, const Check& check) {
  float up = static_cast<float>(ideal);
  float down = up;
  for (int step = 0; step < 4; ++step) {
    if (check(up) || check(down)) {
      return true;
    }
    up = std::nextafter(up, HUGE_VALF);
    down = std::nextafter(down, -HUGE_VALF);
  }
  return false;
}

} // namespace

SnappedTouch snapTouch(engine::Vec2 design, engine::Size frame, engine::Size designSize,
                       const PixelToDesign& toDesign) {
  const engine::Vec2 felt = hosts::script::onScreen(design, designSize);
  const float x = felt.x;
  const float y = felt.y;
  SnappedTouch out;
  bool foundX = false;
  bool foundY = false;
  if (frame.width > 0 && frame.height > 0 && designSize.width > 0 && designSize.height > 0) {
    foundX = nearestGridFirst(x, designSize.width, [&](float gx) {
      const double ideal = static_cast<double>(gx) * frame.width / designSize.width;
      return nearbyPixels(ideal, [&](float px) {
        if (toDesign({px, 0}).x != gx) {
          return false;
        }
        out.design.x = gx;
        out.pixel.x = px;
        return true;
      });
    });
    foundY = nearestGridFirst(y, designSize.height, [&](float gy) {
      const double ideal =
          static_cast<double>(frame.height) - static_cast<double>(gy) * frame.height / designSize.height;
      return nearbyPixels(ideal, [&](float py) {
        if (toDesign({0, py}).y != gy) {
          return false;
        }
        out.design.y = gy;
        out.pixel.y = py;
        return true;
      });
    });
  }
  if (!foundX) {
    out.design.x = std::round(x * kTouchGrid) / kTouchGrid;
    out.pixel.x = out.design.x * frame.width / std::max(designSize.width, 1.0f);
  }
  if (!foundY) {
    out.design.y = std::round(y * kTouchGrid) / kTouchGrid;
    out.pixel.y = frame.height - out.design.y * frame.height / std::max(designSize.height, 1.0f);
  }
  out.exact = foundX && foundY;
  return out;
}

} // namespace desktop
