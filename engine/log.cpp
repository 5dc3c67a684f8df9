#include "engine/log.h"

#include <cstdio>
#include <set>

namespace engine::log {

namespace {
void toStderr(const std::string& line) { std::fprintf(stderr, "airport: %s\n", line.c_str()); }
void (*currentSink)(const std::string&) = &toStderr;
std::set<std::string>& reported() {
  static std::set<std::string> keys;
  return keys;
}
} // namespace

void error(const std::string& message) { currentSink(message); }

void warnOnce(const std::string& key, const std::string& message) {
  if (reported().insert(key).second) {
    currentSink(message);
  }
}

void resetOnce() { reported().clear(); }

void setSink(void (*sink)(const std::string& line)) { currentSink = sink != nullptr ? sink : &toStderr; }

} // namespace engine::log
