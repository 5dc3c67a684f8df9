/*
 * Checks the environment first and then starts SDL's video system, turning whichever step fails
 * into one sentence for the user. A driver named in SDL_VIDEODRIVER ends the check before SDL is
 * asked anything.
 */
#include "hosts/desktop/display.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace desktop {

namespace {
bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}
} // namespace

std::string displayProblem() {
#ifdef __EMSCRIPTEN__
  // The page's canvas is the display.
  return {};
#else
  std::string problem;
  if (isSet("SDL_VIDEODRIVER")) {
    return {};
  }
#ifdef __linux__
  if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
    problem = "neither DISPLAY nor WAYLAND_DISPLAY is set";
  }
#endif
  // A reason already found is kept, and SDL is then not started at all.
  if (problem.empty() && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    problem = SDL_GetError();
  } else if (problem.empty()) {
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL can report success with a driver that shows nothing, so the driver's name is checked
    // too.
    if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
      // Undoes the start above, so this failure leaves no video system running.
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      problem = "only SDL's " + std::string(driver != nullptr ? driver : "no") + " video driver started";
    }
  }
  if (problem.empty()) {
    return {};
  }
  return "no display to show the game on (" + problem +
         "); on a machine without one it runs under a virtual X server: xvfb-run -a airport-trip --mute ...";
#endif
}

} // namespace desktop
