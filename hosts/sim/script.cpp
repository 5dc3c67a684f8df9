/*
 * Runs script text against a Simulator, one line at a time. runScript() reads and numbers the
 * lines, runLine() parses one, and run() maps its verb to a simulator call. That call finishes
 * before the next line is read, so a refused line further down does not prevent the earlier ones
 * from being played.
 */
#include "hosts/sim/script.h"

#include "hosts/sim/simulator.h"

namespace sim {

namespace {
using hosts::script::Verb;

std::optional<ScriptError> run(Simulator& sim, const hosts::script::Command& c, int line) {
  switch (c.verb) {
  case Verb::Wait:
    sim.wait(c.seconds);
    break;
  case Verb::Touch:
    sim.touch(c.at, c.finger);
    break;
  case Verb::Move:
    sim.move(c.at, c.finger);
    break;
  case Verb::Release:
    sim.release(c.at, c.finger);
    break;
  case Verb::Tap:
    sim.tap(c.at);
    break;
  case Verb::Drag:
    sim.drag(c.at, c.to, c.seconds);
    break;
  case Verb::TapPicture: {
    // Looked up in the scene as the preceding lines left it; on an error no tap is made.
    const hosts::script::PictureTap where = sim.pictureTap(c.picture, c.k);
    if (where.error) {
      return ScriptError{line, *where.error};
    }
    sim.tap(where.at);
    break;
  }
  case Verb::Back:
    sim.back();
    break;
  case Verb::Tilt:
    sim.tilt(c.tilt);
    break;
  case Verb::Background:
    sim.background();
    break;
  case Verb::Foreground:
    sim.foreground();
    break;
  case Verb::Surface:
    sim.surface();
    break;
  case Verb::Dump:
    sim.dump();
    break;
  case Verb::GateSeed:
    sim.seedGate(c.seed);
    break;
  }
  return std::nullopt;
}
} // namespace

std::optional<ScriptError> runLine(Simulator& simulator, const std::string& line, int number) {
  const hosts::script::Line parsed = hosts::script::parseLine(line);
  if (parsed.error) {
    return ScriptError{number, *parsed.error};
  }
  // Neither an error nor a command: the line holds nothing to run, as with a comment.
  if (!parsed.command) {
    return std::nullopt;
  }
  return run(simulator, *parsed.command, number);
}

std::optional<ScriptError> runScript(Simulator& simulator, std::istream& script, const std::function<bool()>& stop) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    // Lines without a command count too, so the number in a message matches the script's text.
    ++number;
    if (auto error = runLine(simulator, line, number)) {
      return error;
    }
    if (stop && stop()) {
      break;
    }
  }
  return std::nullopt;
}

} // namespace sim
