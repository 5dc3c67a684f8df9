// A few threads beside the game's own that run self-contained jobs (decoding pictures), so that the
// game's thread does not wait for work that can be done meanwhile. Jobs get copies of what they
// need and touch no engine object; the game's thread collects their results. The threads start
// with the first job: a program that never hands one over (the headless runner) has none.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
  // `threads` 0: one fewer than the machine's cores, at least one and at most kMostThreads.
  explicit WorkerPool(unsigned threads = 0);
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  // Jobs not started yet are dropped (their futures report a broken promise); running ones finish.
  ~WorkerPool();

  // Each thread decoding holds a picture's pixels twice over while it packs them: more threads than
  // this hold more memory at a change of scene than they save time (a scene's pictures decode well
  // within a fade's first half on two).
  static constexpr unsigned kMostThreads = 2;

  template <class F> auto submit(F job) -> std::future<decltype(job())> {
    auto task = std::make_shared<std::packaged_task<decltype(job())()>>(std::move(job));
    auto result = task->get_future();
    enqueue([task] { (*task)(); });
    return result;
  }
  [[nodiscard]] unsigned threads() const { return count_; }
  // Jobs handed over and not yet started.
  [[nodiscard]] std::size_t queued() const;

private:
  void enqueue(std::function<void()> job);
  void work();

  unsigned count_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  bool threadless_ = false;
  std::vector<std::thread> threads_;
};

} // namespace engine
