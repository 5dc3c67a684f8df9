// Per-frame updates and interval schedules of nodes. A schedule advances only while its node is on
// screen, so the schedules of a scene paused under another wait with it.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
  static constexpr unsigned kForever = std::numeric_limits<unsigned>::max();

  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Fires fn every `interval` seconds (0: every frame), the first time after `delay` when it is
  // positive, `times` times in all (kForever: until unscheduled). A schedule with the same node and
  // key replaces the old one. Per-frame updates run before interval schedules in each frame.
  void schedule(Node* target, const std::string& key, float interval, unsigned times, float delay,
                std::function<void(float)> fn, bool perFrameUpdate);
  void unschedule(const Node* target, const std::string& key);
  void unscheduleAll(const Node* target);
  [[nodiscard]] bool isScheduled(const Node* target, const std::string& key) const;
  void update(float dt);
  void clear();
  [[nodiscard]] std::size_t size() const;

private:
  struct Entry {
    Node* target = nullptr;
    std::string key;
    double interval = 0;
    double delay = 0;
    unsigned times = kForever;
    unsigned fired = 0;
    double elapsed = 0;
    std::function<void(float)> fn;
    bool perFrameUpdate = false;
    bool removed = false;
  };
  void run(Entry& entry, float dt);
  std::vector<std::unique_ptr<Entry>> entries_;
};

} // namespace engine
