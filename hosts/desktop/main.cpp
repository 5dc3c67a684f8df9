// airport-trip: the game in a window.
#include <string>

#include "hosts/common/command_line.h"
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

int main(int argc, char** argv) {
  const desktop::ParsedOptions parsed = desktop::parseOptions(argc, argv);
  if (const auto status = hosts::CommandLine::exitFor({parsed.help, parsed.error}, "airport-trip", desktop::usage())) {
    return *status;
  }
  desktop::Options options = parsed.options;
  if (options.assets.empty()) {
    options.assets =
        desktop::defaultAssetRoot(desktop::executableDir(argv[0]), {AIRPORT_INSTALLED_ASSETS, AIRPORT_BUILT_ASSETS});
  }
  desktop::Player player(options);
  return player.run();
}
