// airport-sim: plays the game headless from a script and writes what happened as JSON lines.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>

#include "hosts/common/command_line.h"
#include "hosts/common/script.h"
#include "hosts/sim/script.h"
#include "hosts/sim/simulator.h"

namespace {
const char* const kUsage =
    "usage: airport-sim [--assets DIR] [--settings FILE] [--trace FILE] [--seconds S] [--scene NAME]\n"
    "                   [SCRIPT]\n"
    "  --assets DIR     asset root holding gfx/, sfx/ and fonts/ (default: the generated tree)\n"
    "  --settings FILE  the settings file (default: none, settings are kept in memory)\n"
    "  --trace FILE     where the trace goes (default: standard output)\n"
    "  --seconds S      seconds of game time to run after the script (default 0)\n"
    "  --scene NAME     launches and puts that scene (a class name) on screen at once, as\n"
    "                   the tests of one scene and the soak do\n"
    "  SCRIPT           one command a line: wait S, touch X Y, move X Y, release X Y, tap X Y,\n"
    "                   drag X1 Y1 X2 Y2 S, tap-picture NAME [K], back, tilt AX, background,\n"
    "                   foreground, surface, dump, gate-seed N; '#' starts a comment line\n";

// Passes the message off as a failed parse, so that a bad file or scene name ends the same way as
// a bad option. The dereference relies on exitFor() giving a status for a failure.
int usageError(const std::string& message) {
  return *hosts::CommandLine::exitFor({false, message}, "airport-sim", kUsage);
}
} // namespace

int main(int argc, char** argv) {
  sim::Options options;
  std::string tracePath;
  std::string scriptPath;
  std::string scene;
  double seconds = 0;
  hosts::CommandLine line;
  line.option("--assets", options.assets);
  line.option("--settings", options.settings);
  line.option("--trace", tracePath);
  line.option("--scene", scene);
  line.option("--seconds", hosts::CommandLine::seconds("--seconds", [&](double s) { seconds = s; }));
  line.argument("SCRIPT", scriptPath);
  line.whenStray([](const std::string&) { return std::string("only one script may be given"); });
  if (const auto status = hosts::CommandLine::exitFor(line.parse(argc, argv), "airport-sim", kUsage)) {
    return *status;
  }

  // Stays in main's scope because script only points at it; a null script means that none was
  // named.
  std::ifstream scriptFile;
  std::istream* script = nullptr;
  // A lone dash reads the script from standard input, so its lines can run as they arrive.
  if (scriptPath == "-") {
    script = &std::cin;
  } else if (!scriptPath.empty()) {
    scriptFile.open(scriptPath);
    if (!scriptFile) {
      return usageError("cannot read script " + scriptPath);
    }
    script = &scriptFile;
  }
  std::ofstream traceFile;
  if (!tracePath.empty()) {
    traceFile.open(tracePath, std::ios::trunc);
    if (!traceFile) {
      return usageError("cannot write trace " + tracePath);
    }
  }
  // Must be set before the simulator is made, since its constructor hooks the stream to the trace.
  // traceFile is declared earlier than the simulator and so is destroyed after it.
  options.traceOut = tracePath.empty() ? &std::cout : &traceFile;

  sim::Simulator simulator(options);
  simulator.trace().setKeepEvents(false);
  // A trace that cannot be written (a full disk) stops the run as a bad script line does: the run
  // would be of no use.
  const auto traceFailed = [&] {
    if (!simulator.traceError()) {
      return false;
    }
    std::cerr << "airport-sim: cannot write the trace " << (tracePath.empty() ? "to standard output" : tracePath)
              << " (" << *simulator.traceError() << ")\n";
    return true;
  };
  // startScene() launches the game itself when needed, so only one of the two branches calls
  // launch() here.
  if (scene.empty()) {
    simulator.launch();
  } else if (!simulator.startScene(scene)) {
    return usageError("no scene " + scene + " is built");
  }
  if (script != nullptr) {
    // When the trace fails, the callback ends the script without an error; control then falls
    // through to traceFailed() below, which prints the reason and makes the status 2.
    if (auto error = sim::runScript(simulator, *script, [&] { return simulator.traceError().has_value(); })) {
      // The script error goes into the trace as well as to standard error, so a reader of the
      // trace alone can see why it ends early.
      simulator.trace().emit("error", {{"line", static_cast<std::int64_t>(error->line)}, {"message", error->message}});
      std::cerr << "airport-sim: line " << error->line << ": " << error->message << "\n";
      return 2;
    }
  }
  // A second at a time, so that a trace that fails stops a long run soon.
  for (long long left = hosts::script::framesFor(seconds); left > 0 && !simulator.traceError(); left -= 60) {
    // 2.5 s is 150 frames, run as 60, 60 and 30. The minimum is taken as long long, so the cast to
    // int cannot overflow.
    simulator.frames(static_cast<int>(std::min<long long>(left, 60)));
  }
  // A failed trace gives 2 even when the script itself ran to its end.
  return traceFailed() ? 2 : 0;
}
