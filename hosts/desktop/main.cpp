// airport-trip: the game in a window.
#include <cstdio>

#include "hosts/desktop/options.h"
#include "hosts/desktop/player.h"

// Hands the command line to the player and returns its exit status; help ends with 0 on stdout, a
// wrong command line with 2 on stderr.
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
  desktop::Player player(parsed.options);
  return player.run();
}
