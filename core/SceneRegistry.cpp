/*
 * Keeps one table from class name to factory function; scenes register in it during static
 * initialization and are later looked up by name.
 */
#include "core/SceneRegistry.h"

#include <map>

namespace {
std::map<std::string, SceneRegistry::Factory>& factories() {
  // Built on first use, so registrations that run in other files' static initializers find it
  // ready.
  static std::map<std::string, SceneRegistry::Factory> table;
  return table;
}
} // namespace

bool SceneRegistry::add(const char* className, Factory factory) {
  factories()[className] = factory;
  return true;
}

bool SceneRegistry::has(const std::string& className) {
  return factories().count(className) != 0;
}

engine::Scene* SceneRegistry::make(const std::string& className) {
  const auto it = factories().find(className);
  return it == factories().end() ? nullptr : it->second();
}

std::vector<std::string> SceneRegistry::names() {
  std::vector<std::string> all;
  for (const auto& [name, factory] : factories()) {
    all.push_back(name);
  }
  return all;
}
