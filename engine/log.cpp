/*
 * Sends each message to one replaceable sink, stderr unless setSink names another; a null sink
 * brings stderr back. The name prefix belongs to the stderr sink alone, so other sinks get the
 * bare message. Keys already reported stay silent until resetOnce clears them.
 */
#include "engine/log.h"

#include <cstdio>
#include <set>
#include <utility>

namespace engine::log {

namespace {
std::string& name() {
  static std::string text;
  return text;
}
void toStderr(const std::string& line) {
  if (name().empty()) {
    std::fprintf(stderr, "%s\n", line.c_str());
  } else {
    std::fprintf(stderr, "%s: %s\n", name().c_str(), line.c_str());
  }
}
void (*currentSink)(const std::string&) = &toStderr;
std::set<std::string>& reported() {
  static std::set<std::string> keys;
  return keys;
}
} // namespace

void error(const std::string& message) {
  currentSink(message);
}

void warnOnce(const std::string& key, const std::string& message) {
  if (reported().insert(key).second) {
    currentSink(message);
  }
}

void resetOnce() {
  reported().clear();
}

void setSink(void (*sink)(const std::string& line)) {
  currentSink = sink != nullptr ? sink : &toStderr;
}

void setName(std::string text) {
  name() = std::move(text);
}

} // namespace engine::log
