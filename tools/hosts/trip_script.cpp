// airport-trip-script: plays the whole trip headless (tests/chain/trip.h, as the chain tests and the
// desktop trip test do) and writes what a child did as the runner's script, from launch, so that
// another host can be given the very same session; the runner replays it to the trip's trace.
//   airport-trip-script SCRIPT [--up-to SCENE] [--assets DIR]
// --up-to ends the trip once that scene's game is played (its way on not taken).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "chain/trip.h"
#include "hosts/sim/simulator.h"

namespace {
const char* const kUsage = "usage: airport-trip-script SCRIPT [--up-to SCENE] [--assets DIR]\n";
} // namespace

int main(int argc, char** argv) {
  std::string scriptPath;
  std::string upTo;
  sim::Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--up-to" || arg == "--assets") && i + 1 < argc) {
      (arg == "--up-to" ? upTo : options.assets) = argv[++i];
    } else if (!arg.empty() && arg.front() != '-' && scriptPath.empty()) {
      scriptPath = arg;
    } else {
      std::cerr << "airport-trip-script: " << (arg == "--help" ? "" : "bad argument " + arg + "\n") << kUsage;
      return arg == "--help" ? 0 : 2;
    }
  }
  if (scriptPath.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  if (!upTo.empty() && std::none_of(std::begin(chain::kTrip), std::end(chain::kTrip),
                                    [&](const chain::Step& s) { return upTo == s.scene; })) {
    std::cerr << "airport-trip-script: " << upTo << " is not a scene of the trip\n";
    return 2;
  }
  std::ofstream script(scriptPath, std::ios::trunc);
  if (!script) {
    std::cerr << "airport-trip-script: cannot write " << scriptPath << "\n";
    return 2;
  }
  sim::Simulator sim(options);
  sim.recordScript(&script);
  const auto played = chain::playTrip(sim, {false, upTo, {}});
  sim.recordScript(nullptr);
  if (!played) {
    std::cerr << "airport-trip-script: the trip failed: " << played.message() << "\n";
    return 1;
  }
  std::cerr << "airport-trip-script: " << sim.time() << " s of game time\n";
  return 0;
}
