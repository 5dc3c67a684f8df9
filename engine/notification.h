// Named notifications between parts that do not know each other.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
public:
  using Observer = std::function<void(Ref* object)>;

  void addObserver(const void* owner, const std::string& name, Observer observer);
  void removeObserver(const void* owner, const std::string& name);
  void removeAllObservers(const void* owner);
  void post(const std::string& name, Ref* object = nullptr);
  // How often a name was posted since start (diagnostics and tests).
  [[nodiscard]] int postCount(const std::string& name) const;

private:
  struct Entry {
    const void* owner;
    std::string name;
    Observer observer;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  std::map<std::string, int> counts_;
};

} // namespace engine
