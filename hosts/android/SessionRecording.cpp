#include "hosts/android/SessionRecording.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "hosts/common/script.h"
#include "hosts/common/touch_grid.h"

namespace android_host {

using hosts::script::lineFor;
using hosts::script::Verb;

bool SessionRecording::open(const std::string& path, const std::string& settingsPath) {
  std::string error;
  if (!recorder_.open(path, "the Android host", settingsPath, &error)) {
    engine::log::error(error + ": the session is not recorded");
    return false;
  }
  waiting_.clear();
  finger_.reset();
  return true;
}

void SessionRecording::touches(engine::TouchPhase phase, const std::vector<app::PixelTouch>& touches) {
  if (!isOpen()) {
    app::touches(phase, touches);
    return;
  }
  if (touches.empty()) {
    return;
  }
  if (phase == engine::TouchPhase::Began) {
    if (!finger_) {
      finger_ = touches.front().id;
      push({Input::Kind::Touch, phase, touches.front()});
    }
    return;
  }
  const auto it = std::find_if(touches.begin(), touches.end(),
                               [this](const app::PixelTouch& t) { return finger_ && t.id == *finger_; });
  if (it == touches.end()) {
    return;
  }
  if (phase == engine::TouchPhase::Moved) {
    push({Input::Kind::Touch, phase, *it});
    return;
  }
  // Ended, or taken away by the system: the script's finger is lifted where it was.
  push({Input::Kind::Touch, engine::TouchPhase::Ended, *it});
  finger_.reset();
}

void SessionRecording::backKey() {
  if (!isOpen()) {
    app::backKey();
    return;
  }
  push({Input::Kind::Back});
}

void SessionRecording::acceleration(double x, double y, double z) {
  if (!isOpen()) {
    app::acceleration(x, y, z);
    return;
  }
  Input input{Input::Kind::Tilt};
  input.tilt = x;
  push(input);
}

void SessionRecording::push(const Input& input) {
  const bool replaces = input.kind == Input::Kind::Tilt || input.phase == engine::TouchPhase::Moved;
  if (replaces && !waiting_.empty() && waiting_.back().kind == input.kind && waiting_.back().phase == input.phase) {
    waiting_.back() = input;
    return;
  }
  waiting_.push_back(input);
}

// The recorder writes nothing while it is closed.
void SessionRecording::enteredBackground() {
  // The game cancels the finger itself; a release still waiting reaches a game that ignores it.
  finger_.reset();
  app::enteredBackground();
  recorder_.between(lineFor(Verb::Background));
}

void SessionRecording::willEnterForeground() {
  app::willEnterForeground();
  recorder_.between(lineFor(Verb::Foreground));
}

void SessionRecording::surfaceCreated(int width, int height) {
  app::surfaceCreated(width, height);
  recorder_.between(lineFor(Verb::Surface));
}

void SessionRecording::gateSeed(std::uint32_t seed) {
  recorder_.between(hosts::script::gateSeedLine(seed));
}

void SessionRecording::frame() {
  if (!waiting_.empty()) {
    const Input input = waiting_.front();
    waiting_.pop_front();
    deliver(input);
  }
  app::frame();
  recorder_.endFrame();
}

void SessionRecording::deliver(const Input& input) {
  switch (input.kind) {
  case Input::Kind::Back:
    app::backKey();
    recorder_.input(lineFor(Verb::Back));
    return;
  case Input::Kind::Tilt:
    app::acceleration(input.tilt, 0, -1);
    recorder_.input(lineFor(Verb::Tilt, {}, input.tilt));
    return;
  case Input::Kind::Touch:
    break;
  }
  const engine::Size frame = engine::Runtime::current().view().frameSize();
  const engine::Director& director = engine::director();
  const hosts::SnappedTouch t =
      hosts::snapTouch(director.pixelToDesign({input.touch.x, input.touch.y}), frame, director.designSize(),
                       [&director](engine::Vec2 p) { return director.pixelToDesign(p); });
  app::touches(input.phase, {{input.touch.id, t.pixel.x, t.pixel.y}});
  const Verb verb = input.phase == engine::TouchPhase::Began   ? Verb::Touch
                    : input.phase == engine::TouchPhase::Moved ? Verb::Move
                                                               : Verb::Release;
  recorder_.input(lineFor(verb, t.design));
}

void SessionRecording::finish() {
  if (recorder_.isOpen()) {
    recorder_.finish();
  }
  waiting_.clear();
  finger_.reset();
}

} // namespace android_host
