// airport-trip: the game in a window.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hosts/desktop/options.h"
#include "hosts/desktop/player.h"

// The asset trees the player looks for beside itself, relative to its own folder (the build sets
// both: the installed tree, then the one the build generates).
#ifndef AIRPORT_INSTALLED_ASSETS
#define AIRPORT_INSTALLED_ASSETS "../share/airport-trip"
#endif
#ifndef AIRPORT_BUILT_ASSETS
#define AIRPORT_BUILT_ASSETS "../assets"
#endif

namespace {

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

// Empty when there is a display to open the window on; else why not. Without one SDL would fall
// back to its offscreen driver and the game would run unseen until killed. A driver named in
// SDL_VIDEODRIVER is taken as chosen, offscreen included. On success the video system stays
// started for the window.
std::string displayProblem() {
  if (isSet("SDL_VIDEODRIVER")) {
    return {};
  }
#ifdef __linux__
  if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
    return "no display to show the game on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  }
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return std::string("no display to show the game on (") + SDL_GetError() + ")";
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return "no display to show the game on (only SDL's " + std::string(driver != nullptr ? driver : "no") +
           " video driver started)";
  }
  return {};
}

} // namespace

int main(int argc, char** argv) {
  const desktop::ParsedOptions parsed = desktop::parseOptions(argc, argv);
  if (parsed.help) {
    std::fputs(desktop::usage(), stdout);
    return 0;
  }
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "airport-trip: %s\n%s", parsed.error.c_str(), desktop::usage());
    return 2;
  }
  if (const std::string problem = displayProblem(); !problem.empty()) {
    std::fprintf(stderr,
                 "airport-trip: %s.\nOn a machine without a display it runs under a virtual X server: "
                 "xvfb-run -a airport-trip --mute ...\n",
                 problem.c_str());
    return 1;
  }
  desktop::Options options = parsed.options;
  if (options.assets.empty()) {
    options.assets =
        desktop::defaultAssetRoot(desktop::executableDir(argv[0]), {AIRPORT_INSTALLED_ASSETS, AIRPORT_BUILT_ASSETS});
  }
  desktop::Player player(options);
  return player.run();
}
