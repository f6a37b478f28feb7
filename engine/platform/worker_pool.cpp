/*
 * Splits one job at a time into chunks that the caller and the worker threads take from a shared
 * counter. ParallelFor publishes the job under the mutex, wakes the workers, takes chunks itself
 * and then waits until each item is finished. The job's fields are touched only with the mutex
 * held, while the work itself runs unlocked.
 */
#include "engine/platform/worker_pool.h"

#include <algorithm>

namespace hc {

namespace {

int DefaultThreadCount() {
  // hardware_concurrency may return 0, which clamps to no threads and leaves all work to the
  // caller; 16 cores give 7.
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 0, WorkerPool::kMaxThreads);
}

}  // namespace

WorkerPool::WorkerPool() : WorkerPool(DefaultThreadCount()) {}

WorkerPool::WorkerPool(int threads) {
  threads = std::clamp(threads, 0, kMaxThreads);
  threads_.reserve(static_cast<std::size_t>(threads));
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Serve(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void WorkerPool::ParallelFor(std::size_t count, std::size_t chunk,
                             const std::function<void(std::size_t, std::size_t)>& work) {
  chunk = std::max<std::size_t>(chunk, 1);
  if (count == 0) return;
  if (threads_.empty() || count <= chunk) {
    work(0, count);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    work_ = &work;
    count_ = count;
    chunk_ = chunk;
    next_ = 0;
    finished_ = 0;
    ++job_;
  }
  wake_.notify_all();
  RunChunks();
  std::unique_lock lock(mutex_);
  // Waits on finished items, not taken ones: a worker may still be running the last chunk through
  // the caller's `work`.
  done_.wait(lock, [&] { return finished_ == count_; });
  work_ = nullptr;
}

void WorkerPool::RunChunks() {
  std::unique_lock lock(mutex_);
  while (work_ && next_ < count_) {
    const std::size_t begin = next_;
    // Ten items in chunks of 4 go out as [0,4), [4,8) and [8,10).
    const std::size_t end = std::min(count_, begin + chunk_);
    next_ = end;
    const auto* work = work_;
    lock.unlock();
    (*work)(begin, end);
    lock.lock();
    finished_ += end - begin;
    if (finished_ == count_) done_.notify_all();
  }
}

void WorkerPool::Serve() {
  std::size_t seen = 0;
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || (job_ != seen && work_ && next_ < count_); });
    if (stopping_) return;
    seen = job_;
    lock.unlock();
    RunChunks();
    lock.lock();
  }
}

}  // namespace hc
