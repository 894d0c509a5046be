/*
 * Spreads the items of one batch over the calling thread and the pool's workers, which claim
 * indexes from a shared atomic counter. Run publishes the batch under the mutex, works along as
 * thread 0 and then waits until the workers have reported back.
 */
#include "core/program/batch_pool.h"

#include <algorithm>
#include <utility>

namespace app {

BatchPool::BatchPool(unsigned threads) {
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  workers_.reserve(threads - 1);
  for (unsigned t = 1; t < threads; ++t) workers_.emplace_back([this, t] { WorkerLoop(t); });
}

BatchPool::~BatchPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& w : workers_) w.join();
}

void BatchPool::Run(std::size_t count, const Task& task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    task_ = &task;
    count_ = count;
    next_.store(0);
    busyWorkers_ = static_cast<unsigned>(workers_.size());
    error_ = nullptr;
    ++generation_;
  }
  wake_.notify_all();
  Work(0);
  std::unique_lock<std::mutex> lock(mutex_);
  // Waits for every worker to leave Work, even one that found no item left, because until then it
  // may still read count_.
  finished_.wait(lock, [this] { return busyWorkers_ == 0; });
  task_ = nullptr;
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void BatchPool::WorkerLoop(unsigned thread) {
  std::uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // A changed generation_ marks a new batch, so a spurious wake-up does not start Work again.
      wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
      if (stop_) return;
      seen = generation_;
    }
    Work(thread);
    std::lock_guard<std::mutex> lock(mutex_);
    if (--busyWorkers_ == 0) finished_.notify_one();
  }
}

void BatchPool::Work(unsigned thread) {
  for (;;) {
    const std::size_t i = next_.fetch_add(1);
    if (i >= count_) return;
    try {
      (*task_)(i, thread);
    } catch (...) {
      std::lock_guard<std::mutex> lock(mutex_);
      // Later items still run after a failure.
      if (!error_) error_ = std::current_exception();
    }
  }
}

}  // namespace app
