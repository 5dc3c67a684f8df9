#include "engine/worker_pool.h"

#include <algorithm>

namespace engine {

WorkerPool::WorkerPool(unsigned threads) {
#ifdef __EMSCRIPTEN__
  threadless_ = true;
#endif
  if (threads == 0) {
    const unsigned cores = std::thread::hardware_concurrency();
    threads = std::clamp(cores > 1 ? cores - 1 : 1, 1U, kMostThreads);
  }
  count_ = threads;
}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  for (std::thread& t : threads_) {
    t.join();
  }
}

std::size_t WorkerPool::queued() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return jobs_.size();
}

void WorkerPool::enqueue(std::function<void()> job) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (threads_.empty() && !threadless_) {
      try {
        threads_.reserve(count_);
        for (unsigned i = 0; i < count_; ++i) {
          threads_.emplace_back([this] { work(); });
        }
      } catch (const std::exception&) {
        // No thread to be had (out of memory, a limit): those that started work; without any the
        // jobs run on the caller's thread, later than they could but all the same.
        threadless_ = threads_.empty();
      }
    }
    if (!threadless_) {
      jobs_.push_back(std::move(job));
      job = nullptr;
    }
  }
  if (job) {
    job();
    return;
  }
  wake_.notify_one();
}

void WorkerPool::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) {
        return;
      }
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

} // namespace engine
