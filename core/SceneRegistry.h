// Scenes by class name. Each scene registers its factory where it is defined, so a scene that is
// not built yet is simply absent and the buttons that lead to it leave their screen as it is.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

class SceneRegistry {
public:
  using Factory = engine::Scene* (*)();

  static bool add(const char* className, Factory factory);
  [[nodiscard]] static bool has(const std::string& className);
  // A new scene of that class, or nullptr when no such scene is built.
  static engine::Scene* make(const std::string& className);
  [[nodiscard]] static std::vector<std::string> names();
};

// Put once in a scene's .cpp file.
#define REGISTER_SCENE(Class)                                                                                          \
  [[maybe_unused]] static const bool registered##Class = SceneRegistry::add(#Class, &Class::scene)
