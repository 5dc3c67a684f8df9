/*
 * Keeps observers in the order they were added and calls those whose name matches a post. Entries
 * are shared, so a post can work from a copy of the list while a removal still reaches it through
 * the entry's removed flag.
 */
#include "engine/notification.h"

#include <algorithm>

namespace engine {

void NotificationCenter::addObserver(const void* owner, const std::string& name, Observer observer) {
  entries_.push_back(std::make_shared<Entry>(Entry{owner, name, std::move(observer)}));
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
  for (auto& e : entries_) {
    if (e->owner == owner && e->name == name) {
      e->removed = true;
    }
  }
  std::erase_if(entries_, [](const auto& e) { return e->removed; });
}

void NotificationCenter::removeAllObservers(const void* owner) {
  for (auto& e : entries_) {
    if (e->owner == owner) {
      e->removed = true;
    }
  }
  std::erase_if(entries_, [](const auto& e) { return e->removed; });
}

void NotificationCenter::post(const std::string& name, Ref* object) {
  ++counts_[name];
  // Observers may add or remove observers while being told.
  const auto snapshot = entries_;
  // Observers added during this post are not in the copy and wait for a later one. The copy also
  // keeps an observer alive while it removes itself.
  for (const auto& e : snapshot) {
    if (!e->removed && e->name == name && e->observer) {
      e->observer(object);
    }
  }
}

int NotificationCenter::postCount(const std::string& name) const {
  const auto it = counts_.find(name);
  return it == counts_.end() ? 0 : it->second;
}

} // namespace engine
