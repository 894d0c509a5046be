#pragma once
// A small pool of worker threads for one long computation made of many
// independent items (the cities of the report): the caller hands over a
// batch, takes part in computing it and gets control back when every item
// of the batch is done, so that it can show progress, dispatch window
// messages and stop between batches.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace app {

class BatchPool {
 public:
  // The item function: index within the batch and the number of the thread
  // (0 is the calling thread, 1 ... workers the pool's own), so that each
  // thread can keep a state of its own.
  using Task = std::function<void(std::size_t index, unsigned thread)>;

  // threads: how many threads compute a batch, the calling one included;
  // 0 takes one per core.
  explicit BatchPool(unsigned threads);
  ~BatchPool();
  BatchPool(const BatchPool&) = delete;
  BatchPool& operator=(const BatchPool&) = delete;

  unsigned Threads() const { return static_cast<unsigned>(workers_.size()) + 1; }

  // Runs task for the indexes 0 ... count-1 on all threads and returns when
  // all are done. The first exception an item throws is thrown here, after
  // the batch has ended.
  void Run(std::size_t count, const Task& task);

 private:
  void WorkerLoop(unsigned thread);
  void Work(unsigned thread);

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  const Task* task_ = nullptr;
  std::size_t count_ = 0;
  std::atomic<std::size_t> next_{0};
  std::uint64_t generation_ = 0;
  unsigned busyWorkers_ = 0;
  bool stop_ = false;
  std::exception_ptr error_;
};

}  // namespace app
