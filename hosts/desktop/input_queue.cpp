/*
 * Keeps events in order of arrival and hands them on frame by frame, stopping at the first one
 * that takes the frame. The held tilt lives beside the queue and fills frames that nothing queued
 * has taken.
 */
#include "hosts/desktop/input_queue.h"

namespace desktop {

void InputQueue::push(const GameEvent& event) {
  // Mouse motion comes many times a frame: only where the finger is now matters.
  if (event.kind == GameEvent::Kind::Touch && event.phase == engine::TouchPhase::Moved && !queue_.empty() &&
      queue_.back().kind == GameEvent::Kind::Touch && queue_.back().phase == engine::TouchPhase::Moved &&
      queue_.back().finger == event.finger) {
    // Only the newest entry is replaced, so order between fingers and phases survives: moves of
    // fingers 0, 0, 1, 0 leave three entries.
    queue_.back() = event;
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

void InputQueue::deliverFrame(hosts::GameInput& to) {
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
      to.touch(e.phase, e.design, e.finger, e.scripted);
      return;
    case GameEvent::Kind::Back:
      to.back();
      return;
    case GameEvent::Kind::Tilt:
      to.tilt(e.tilt);
      return;
    }
  }
  // Reached only once the queue has run dry without a touch, back key or tilt; the 0 of a release
  // was queued by holdTilt.
  if (held_ != 0) {
    to.tilt(held_);
  }
}

} // namespace desktop
