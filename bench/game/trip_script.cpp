// trip-script SCRIPT [TRACE]: writes the whole trip (tests/chain/trip.h, from launch to the map) as
// the runner's script, which airport-sim and the desktop player's --script replay, and its trace.
// The desktop's figures over the whole trip (bench/desktop/trip-rss, trip-cpu) play this script.
#include <fstream>
#include <iostream>

#include "chain/trip.h"
#include "hosts/sim/simulator.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: trip-script SCRIPT [TRACE]\n";
    return 2;
  }
  std::ofstream script(argv[1], std::ios::trunc);
  std::ofstream trace;
  if (argc == 3) {
    trace.open(argv[2], std::ios::trunc);
  }
  if (!script || (argc == 3 && !trace)) {
    std::cerr << "trip-script: cannot write " << (script ? argv[2] : argv[1]) << "\n";
    return 2;
  }
  sim::Simulator game({AIRPORT_DEFAULT_ASSET_DIR, "", argc == 3 ? &trace : nullptr});
  game.recordScript(&script);
  const auto played = chain::playTrip(game);
  game.recordScript(nullptr);
  if (!played) {
    std::cerr << "trip-script: the trip could not be played: " << played.message() << "\n";
    return 1;
  }
  std::cout << game.time() << "\n";
  return 0;
}
