#include "hosts/android/AndroidHost.h"

#include <cmath>
#include <memory>

#include "engine/engine.h"
#include "hosts/android/AndroidRenderer.h"
#include "hosts/android/SessionRecording.h"
#include "hosts/common/app_identity.h"

namespace android_host {

namespace {
struct Host {
  Config config;
  bool configured = false;
  std::unique_ptr<engine::Renderer> renderer;
  engine::Trace record;
  Sound sound;
  std::unique_ptr<engine::Runtime> runtime;
  std::string recordPath;
  SessionRecording recording;
};

// Never destroyed: when the process exits, Java threads (the GL thread among them) may still be
// running a frame, and tearing the game down under them would crash the exit.
Host& host() {
  static Host* const instance = new Host();
  return *instance;
}

void makeRuntime() {
  Host& h = host();
  if (!h.configured) {
    engine::log::error("the Java host did not configure the game before its first surface: assets are read "
                       "relative to the working folder and settings are not kept");
  }
  h.renderer = makeRenderer();
  h.record.clear();
  h.sound = makeSound(&h.record);
  h.runtime = std::make_unique<engine::Runtime>(
      engine::RuntimeConfig{h.config.assetRoot, h.config.settingsPath, h.renderer.get(), h.sound.backend.get(),
                            kKeepsRecord ? &h.record : nullptr, hosts::kSettingsHeader});
  if (!h.recordPath.empty()) {
    h.recording.open(h.recordPath, h.config.settingsPath);
  }
}

void endRuntime() {
  Host& h = host();
  h.recording.finish();
  h.runtime.reset();
  // The backend's end stops whatever the Java side still plays.
  h.sound = {};
  h.renderer.reset();
}
} // namespace

void configure(const Config& config) {
  host().config = config;
  host().configured = true;
}

void recordSession(const std::string& path) {
  host().recordPath = path;
}

void surfaceCreated(int width, int height) {
  if (width <= 0 || height <= 0) {
    // A zero-sized surface would make every touch position a division by zero.
    engine::log::error("a GL surface of " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels was ignored");
    return;
  }
  if (!host().runtime) {
    makeRuntime();
    // A new launch: the parental gate asks new questions, which a recording of the session says.
    const std::uint32_t seed = app::freshSeed();
    app::seedGateAtLaunch(seed);
    host().recording.gateSeed(seed);
    app::surfaceCreated(width, height);
    return;
  }
  host().recording.surfaceCreated(width, height);
}

void surfaceResized(int width, int height) {
  if (!host().runtime || !app::launched() || width <= 0 || height <= 0) {
    return;
  }
  engine::Runtime::current().view().setFrameSize({static_cast<float>(width), static_cast<float>(height)});
  engine::renderer().resize(width, height);
}

bool frame() {
  if (!host().runtime) {
    return false;
  }
  host().recording.frame();
  if (engine::director().hasEnded()) {
    // Torn down here, on the GL thread with its context still current, so that the GPU copies are
    // released where they were made.
    endRuntime();
    return false;
  }
  return true;
}

void touches(engine::TouchPhase phase, const std::vector<app::PixelTouch>& given) {
  if (host().runtime) {
    host().recording.touches(phase, given);
  }
}

void backKey() {
  if (host().runtime) {
    host().recording.backKey();
  }
}

void acceleration(double x, double y, double z) {
  if (!host().runtime) {
    return;
  }
  // A sensor that reports no number would turn whatever the game steers with into no number for
  // good; such a sample is dropped.
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
    engine::log::warnOnce("android-acceleration", "accelerometer samples that are not finite numbers are dropped");
    return;
  }
  host().recording.acceleration(x, y, z);
}

void enteredBackground() {
  if (host().runtime) {
    host().recording.enteredBackground();
  }
}

void willEnterForeground() {
  if (host().runtime) {
    host().recording.willEnterForeground();
  }
}

engine::Trace& record() {
  return host().record;
}

const engine::RecordingSound* recordedSound() {
  return host().runtime ? host().sound.record : nullptr;
}

} // namespace android_host
