// The runner plays a script (hosts/common/script.h) line by line: each line runs as soon as it is
// read, and the first that is refused or cannot run stops the script.
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <string>

#include "hosts/common/script.h"

namespace sim {

class Simulator;

using ScriptError = hosts::script::Error;

// Runs one line (numbered from 1 for messages); an error when it is refused or cannot run.
std::optional<ScriptError> runLine(Simulator& simulator, const std::string& line, int number);
// Runs every line until the first that is refused or cannot run, or until `stop` (when given) says
// so after a line.
std::optional<ScriptError> runScript(Simulator& simulator, std::istream& script,
                                     const std::function<bool()>& stop = {});

} // namespace sim
