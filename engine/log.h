// One-line diagnostics on stderr. Problems with assets are reported once per file, so a missing
// picture used every frame does not flood the log.
#pragma once

#include <string>

namespace engine::log {

void error(const std::string& message);
// Reports `message` the first time `key` is seen; later calls with the same key are silent.
void warnOnce(const std::string& key, const std::string& message);
// Forgets which keys were reported (a new run of the engine).
void resetOnce();
// Where lines go (stderr by default); tests may capture them.
void setSink(void (*sink)(const std::string& line));
// The name the lines on stderr start with ("name: message"): the host's, as the engine has none of
// its own. Empty (the default): the message alone.
void setName(std::string name);

} // namespace engine::log
