// The runner's script language: one command a line; blank lines and lines starting with # are
// skipped; times in seconds, points in design space.
//
//   wait S | touch X Y | move X Y | release X Y | tap X Y | drag X1 Y1 X2 Y2 S
//   tap-picture NAME [K] | back | tilt AX | background | foreground | surface | dump
#pragma once

#include <istream>
#include <optional>
#include <string>

namespace sim {

class Simulator;

struct ScriptError {
  int line = 0;
  std::string message;
};

// Runs one line (numbered from 1 for messages); an error when it cannot run.
std::optional<ScriptError> runLine(Simulator& simulator, const std::string& line, int number);
// Runs every line until the first that cannot run.
std::optional<ScriptError> runScript(Simulator& simulator, std::istream& script);

} // namespace sim
