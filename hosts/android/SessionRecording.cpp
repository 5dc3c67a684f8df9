/*
 * Stands between the host and the game's entries and, while a script is open, makes both see the
 * same input. The input methods turn pointers into finger slots and queue the result in waiting_;
 * frame() takes one entry from the front, and deliver() hands it to the game and then to the
 * recorder. Changes of surface, background and foreground go round the queue. open() comes before
 * the first input to be recorded, and finish() after the last frame.
 */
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
  pointers_.fill(std::nullopt);
  return true;
}

// Pointers 7 and 12 going down become fingers 0 and 1. Once 7 is lifted, slot 0 is free, and the
// next pointer down gets it, whatever its id.
void SessionRecording::touches(engine::TouchPhase phase, const std::vector<app::PixelTouch>& touches) {
  if (!isOpen()) {
    app::touches(phase, touches);
    return;
  }
  for (const app::PixelTouch& t : touches) {
    const std::optional<int> down = fingerOf(t.id);
    if (phase == engine::TouchPhase::Began) {
      const auto free = std::find(pointers_.begin(), pointers_.end(), std::nullopt);
      // A second down of the same pointer is dropped, as is one that finds no free slot; the
      // latter's moves and release then find no finger and are dropped too.
      if (down || free == pointers_.end()) {
        continue;
      }
      *free = t.id;
      const auto finger = static_cast<int>(free - pointers_.begin());
      push({Input::Kind::Touch, phase, {finger, t.x, t.y}});
      continue;
    }
    if (!down) {
      continue;
    }
    if (phase == engine::TouchPhase::Moved) {
      push({Input::Kind::Touch, phase, {*down, t.x, t.y}});
      continue;
    }
    // Ended, or taken away by the system: the script's finger is lifted where it was.
    push({Input::Kind::Touch, engine::TouchPhase::Ended, {*down, t.x, t.y}});
    // The slot is free while the release still waits. A new pointer may take it at once, as its
    // down is queued behind that release.
    pointers_.at(static_cast<std::size_t>(*down)).reset();
  }
}

std::optional<int> SessionRecording::fingerOf(int id) const {
  // A free slot holds nullopt, which equals no id, not even 0.
  const auto it = std::find(pointers_.begin(), pointers_.end(), std::optional<int>(id));
  return it == pointers_.end() ? std::nullopt : std::optional<int>(static_cast<int>(it - pointers_.begin()));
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
  // Only x is kept: a sample of (0.3, 0.5, -0.8) reaches the game as (0.3, 0, -1).
  input.tilt = x;
  push(input);
}

// With "down, move A" waiting for a finger, move B overwrites A. With "move A, up, down" waiting,
// B is appended, since taking A's place would put it before the release. Back keys are not merged:
// two presses take two frames.
void SessionRecording::push(const Input& input) {
  const bool replaces = input.kind == Input::Kind::Tilt || input.phase == engine::TouchPhase::Moved;
  if (replaces) {
    // The same finger's last input waiting (or the last tilt waiting), if it is a move (a tilt).
    const auto same = std::find_if(waiting_.rbegin(), waiting_.rend(), [&input](const Input& w) {
      return w.kind == input.kind && (w.kind != Input::Kind::Touch || w.touch.id == input.touch.id);
    });
    // Tilts all keep the default phase, so for them this test holds.
    if (same != waiting_.rend() && same->phase == input.phase) {
      *same = input;
      return;
    }
  }
  waiting_.push_back(input);
}

// The recorder writes nothing while it is closed.
void SessionRecording::enteredBackground() {
  // The game cancels the fingers itself; a release still waiting reaches a game that ignores it.
  pointers_.fill(std::nullopt);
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

// Goes to the script alone; the caller has seeded the gate itself.
void SessionRecording::gateSeed(std::uint32_t seed) {
  recorder_.between(hosts::script::gateSeedLine(seed));
}

void SessionRecording::frame() {
  if (!waiting_.empty()) {
    // Delivered before the game runs, so this frame already acts on it. Five waiting inputs take
    // five frames.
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
  // The snapping uses the view as it is at delivery, not as it was when the touch came. The game
  // gets the snapped pixel and the script the matching design point; passing on the raw pixel
  // would let a replay differ.
  const engine::Size frame = engine::Runtime::current().view().frameSize();
  const engine::Director& director = engine::director();
  const hosts::SnappedTouch t =
      hosts::snapTouch(director.pixelToDesign({input.touch.x, input.touch.y}), frame, director.designSize(),
                       [&director](engine::Vec2 p) { return director.pixelToDesign(p); });
  app::touches(input.phase, {{input.touch.id, t.pixel.x, t.pixel.y}});
  recorder_.input(hosts::script::touchLine(input.phase, t.design, input.touch.id));
}

void SessionRecording::finish() {
  if (recorder_.isOpen()) {
    recorder_.finish();
  }
  // Input still waiting is discarded: neither the game nor the script has had it.
  waiting_.clear();
  pointers_.fill(std::nullopt);
}

} // namespace android_host
