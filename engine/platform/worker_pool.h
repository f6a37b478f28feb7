#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace hc {

// A few threads that share out the items of one job at a time with the caller. Each item is
// run exactly once, on some thread; a job whose items write only their own results gives the
// same results whatever the thread count, so runs stay repeatable.
class WorkerPool {
 public:
  // One thread fewer than the machine has cores (the caller works too), at most kMaxThreads.
  WorkerPool();
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  static constexpr int kMaxThreads = 7;

  int threadCount() const { return static_cast<int>(threads_.size()); }

  // Runs work(begin, end) over [0, count) in chunks of up to `chunk` items and returns when all
  // are done. Small jobs (a single chunk) run on the caller alone. `work` must not throw.
  void ParallelFor(std::size_t count, std::size_t chunk,
                   const std::function<void(std::size_t begin, std::size_t end)>& work);

 private:
  void Serve();
  // Takes chunks of the current job until none is left.
  void RunChunks();

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::function<void(std::size_t, std::size_t)>* work_ = nullptr;
  std::size_t count_ = 0;
  std::size_t chunk_ = 1;
  std::size_t next_ = 0;      // the first item not yet taken
  std::size_t finished_ = 0;  // items done
  std::size_t job_ = 0;       // counts jobs, so that a worker joins each one once
  bool stopping_ = false;
};

}  // namespace hc
