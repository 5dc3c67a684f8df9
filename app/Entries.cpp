#include "app/Entries.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <random>
#include <utility>

#include "app/AppDelegate.h"
#include "engine/engine.h"

namespace app {

namespace {

// In the background the game is off the screen and its frames are stopped. A touch, the back key
// or a sample that still arrives then (a host's queue, a runner's script) would act on a scene
// nobody sees, in a game that does not move: it is ignored until the game is back.
bool takesInput() {
  return launched() && engine::director().isAnimating();
}

// After the exit dialog's Yes the game is over: a host that still tells it of the background, the
// foreground or a new surface is answered with nothing (no sound paused or resumed, no picture
// reloaded).
bool ended() {
  return launched() && engine::director().hasEnded();
}

} // namespace

void surfaceCreated(int width, int height) {
  engine::Director& director = engine::director();
  if (ended()) {
    return;
  }
  if (director.view() == nullptr) {
    engine::Runtime::current().view().setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    engine::renderer().resize(width, height);
    auto* application = new AppDelegate(); // owned by the runtime from here on
    application->run();
    return;
  }
  // The graphics context was lost and made anew: the running scene stays; its GPU objects and
  // every texture come back.
  engine::Runtime::current().view().setFrameSize({static_cast<float>(width), static_cast<float>(height)});
  engine::renderer().resize(width, height);
  engine::renderer().contextRecreated();
  engine::textureCache().reloadAll();
  engine::notifications().post(kComeToForeground, nullptr);
}

namespace {
std::optional<std::uint32_t> launchGateSeed;
} // namespace

void seedGateAtLaunch(std::uint32_t seed) {
  launchGateSeed = seed;
}

std::uint32_t takeGateSeed() {
  return std::exchange(launchGateSeed, std::nullopt).value_or(0);
}

std::uint32_t freshSeed() {
  try {
    std::random_device device;
    return device();
  } catch (const std::exception&) {
    // No source of randomness at all: where this process was put in memory and when it asked,
    // which still differ from one start to the next.
    const auto here = reinterpret_cast<std::uintptr_t>(&launchGateSeed);
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return static_cast<std::uint32_t>((here >> 4) ^ now ^ (now >> 32));
  }
}

bool launched() {
  return engine::Application::instance() != nullptr;
}

void frame() {
  if (launched()) {
    engine::director().frame();
  }
}

void touches(engine::TouchPhase phase, const std::vector<PixelTouch>& given) {
  if (!takesInput()) {
    return;
  }
  std::vector<engine::Touch> converted;
  converted.reserve(given.size());
  for (const PixelTouch& t : given) {
    engine::Touch touch;
    touch.id = t.id;
    touch.location = engine::director().pixelToDesign({t.x, t.y});
    converted.push_back(touch);
  }
  engine::director().dispatchTouches(phase, converted);
}

void backKey() {
  if (takesInput()) {
    engine::director().dispatchBackKey();
  }
}

void acceleration(double x, double y, double z) {
  if (!takesInput()) {
    return;
  }
  // A sample that is no number would make whatever a scene steers with no number for good.
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
    engine::log::warnOnce("acceleration", "accelerometer samples that are not finite numbers are dropped");
    return;
  }
  engine::director().dispatchAcceleration({x, y, z, engine::director().gameTime()});
}

void enteredBackground() {
  if (ended()) {
    return;
  }
  if (auto* application = engine::Application::instance()) {
    // The fingers on the screen are lost with it, as a device cancels them: a press or a drag under
    // way ends as cancelled rather than waiting for a release that would be ignored, with its
    // button held down.
    engine::director().cancelTouches();
    application->enteredBackground();
  }
}

void willEnterForeground() {
  if (ended()) {
    return;
  }
  if (auto* application = engine::Application::instance()) {
    application->willEnterForeground();
  }
}

} // namespace app
