#include "engine/scheduler.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {

namespace {
// A 0.1 s schedule must fire on the sixth frame of 1/60 s even though six float frames sum to a
// hair less than 0.1.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

void Scheduler::schedule(Node* target, const std::string& key, float interval, unsigned times, float delay,
                         std::function<void(float)> fn, bool perFrameUpdate) {
  unschedule(target, key);
  auto entry = std::make_unique<Entry>();
  entry->target = target;
  entry->key = key;
  entry->interval = std::max(0.0f, interval);
  entry->delay = std::max(0.0f, delay);
  entry->times = times == 0 ? 1 : times;
  entry->fn = std::move(fn);
  entry->perFrameUpdate = perFrameUpdate;
  entries_.push_back(std::move(entry));
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
  for (auto& e : entries_) {
    if (!e->removed && e->target == target && e->key == key) {
      e->removed = true;
    }
  }
}

void Scheduler::unscheduleAll(const Node* target) {
  for (auto& e : entries_) {
    if (e->target == target) {
      e->removed = true;
    }
  }
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return !e->removed && e->target == target && e->key == key; });
}

std::size_t Scheduler::size() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->removed; }));
}

void Scheduler::run(Entry& e, float dt) {
  if (e.removed || !e.target->isRunning()) {
    return;
  }
  const Ptr<Node> keep(e.target);
  if (e.perFrameUpdate) {
    e.fn(dt);
    return;
  }
  e.elapsed += dt;
  double due = (e.fired == 0 && e.delay > 0) ? e.delay : e.interval;
  while (!e.removed && e.elapsed + kTimeEpsilon >= due) {
    e.elapsed = due > 0 ? std::max(0.0, e.elapsed - due) : 0.0;
    ++e.fired;
    if (e.times != kForever && e.fired >= e.times) {
      e.removed = true;
    }
    e.fn(due > 0 ? static_cast<float>(due) : dt);
    if (due <= 0) {
      break; // an every-frame schedule fires once a frame
    }
    due = e.interval;
    if (due <= 0) {
      break;
    }
  }
}

void Scheduler::update(float dt) {
  // Call-backs may add entries (appended, skipped this frame) or remove them (marked); the
  // Entry objects themselves stay put until the frame's walk is over.
  const std::size_t count = entries_.size();
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
      Entry& e = *entries_[i];
      if (e.perFrameUpdate == (pass == 0)) {
        run(e, dt);
      }
    }
  }
  std::erase_if(entries_, [](const auto& e) { return e->removed; });
}

void Scheduler::clear() {
  entries_.clear();
}

} // namespace engine
