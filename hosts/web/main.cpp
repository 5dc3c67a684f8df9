// airport-trip in a web page: the desktop player (SDL2 on a canvas, OpenGL ES 2 as WebGL 1,
// SDL2_mixer on WebAudio) driven by the browser's frame callback instead of a loop of its own.
// The page (page/ here) passes the player's options as arguments, mounts the assets at /assets
// and the settings' folder at /persist (kept in the browser's IndexedDB), and is told through the
// Module object when the settings were written, when the first frame was drawn and when the run
// ended.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <optional>
#include <utility>

#include "engine/trace.h"
#include "hosts/desktop/options.h"
#include "hosts/desktop/player.h"
#include "hosts/web/frame_clock.h"

namespace {

constexpr const char* kAssetRoot = "/assets";
constexpr const char* kSettingsFile = "/persist/settings";
// --fast in a browser: frames back to back for this long in each of the browser's frames, so that
// the page still shows what is happening and answers the test driving it.
constexpr double kFastSliceMs = 25;

struct WebHost {
  explicit WebHost(desktop::Options options) : fast(options.fast), player(std::move(options)) {}
  bool fast;
  desktop::Player player;
  web::FrameClock clock;
  bool firstFrameTold = false;
  bool ended = false;
  std::optional<double> deviceTilt;
};

WebHost* host = nullptr;

// What the page hears (page/page.js): each call reaches the Module object's function of that name.
EM_JS(void, tellGameEnded, (int status), {
  if (Module.gameEnded)
    Module.gameEnded(status);
});
EM_JS(void, tellFirstFrameDrawn, (), {
  if (Module.firstFrameDrawn)
    Module.firstFrameDrawn();
});
EM_JS(void, tellSettingsWritten, (), {
  if (Module.settingsWritten)
    Module.settingsWritten();
});
EM_JS(void, tellSceneShown, (const char* name), {
  if (Module.sceneShown)
    Module.sceneShown(UTF8ToString(name));
});

void endRun() {
  host->ended = true;
  emscripten_cancel_main_loop();
  tellGameEnded(host->player.finish());
}

// One frame; false once the run is over (and the page told).
bool playFrame() {
  if (host->ended) {
    return false;
  }
  if (host->deviceTilt) {
    host->player.holdTilt(*host->deviceTilt);
    host->deviceTilt.reset();
  }
  if (!host->player.step()) {
    endRun();
    return false;
  }
  if (!host->firstFrameTold && host->player.figures().drawnFrames > 0) {
    host->firstFrameTold = true;
    tellFirstFrameDrawn();
  }
  return true;
}

void browserFrame() {
  if (host->fast) {
    const double until = emscripten_get_now() + kFastSliceMs;
    while (emscripten_get_now() < until) {
      if (!playFrame()) {
        return;
      }
    }
    return;
  }
  for (int n = host->clock.due(emscripten_get_now()); n > 0; --n) {
    if (!playFrame()) {
      return;
    }
  }
}

// A hidden page gets no more frame callbacks, so the game would not hear of it until it is shown
// again, and its music would play on: one frame now delivers the window's hidden event.
EM_BOOL visibilityChanged(int /*eventType*/, const EmscriptenVisibilityChangeEvent* event, void* /*userData*/) {
  if (event->hidden != 0 && host != nullptr) {
    playFrame();
  }
  return EM_FALSE;
}

} // namespace

extern "C" {

// The page's reading of the device's motion sensor, in the game's units (g along the screen's x).
EMSCRIPTEN_KEEPALIVE void airport_web_tilt(double x) {
  if (host != nullptr) {
    host->deviceTilt = x;
  }
}

} // extern "C"

int main(int argc, char** argv) {
  const desktop::ParsedOptions parsed = desktop::parseOptions(argc, argv);
  if (parsed.help || !parsed.error.empty()) {
    std::fprintf(stderr, "airport-trip: %s\n%s", parsed.help ? "the page's options" : parsed.error.c_str(),
                 desktop::usage());
    return 2;
  }
  desktop::Options options = parsed.options;
  if (options.assets.empty()) {
    options.assets = kAssetRoot;
  }
  if (options.settings.empty()) {
    options.settings = kSettingsFile;
  }
  // Lives as long as the page: main() returns while the browser goes on calling back.
  host = new WebHost(std::move(options));
  host->player.setEventListener([](const engine::Trace::Event& e) {
    if (e.kind == "setting") {
      tellSettingsWritten();
    } else if (e.kind == "scene" && e.has("to")) {
      tellSceneShown(e.text("to").c_str());
    }
  });
  if (!host->player.start()) {
    const int status = host->player.finish();
    tellGameEnded(status);
    return status;
  }
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
  emscripten_set_main_loop(browserFrame, 0, EM_FALSE);
  return 0;
}
