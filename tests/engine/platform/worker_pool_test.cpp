#include "engine/platform/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace hc {
namespace {

// Every item of every job is run exactly once, whatever the pool's size, the job's size and the
// chunk, also when jobs follow each other with no pause between them.
TEST(WorkerPool, RunsEveryItemOfEveryJobExactlyOnce) {
  struct Case {
    int threads;
    std::size_t count, chunk;
  };
  const Case cases[] = {{0, 100, 8}, {3, 0, 4}, {3, 1, 4}, {3, 4, 4}, {3, 5, 4},
                        {3, 1000, 1}, {7, 1000, 32}, {7, 999, 1000}, {2, 37, 0}};
  for (const Case& c : cases) {
    WorkerPool pool(c.threads);
    for (int job = 0; job < 20; ++job) {
      std::vector<std::atomic<int>> runs(c.count);
      pool.ParallelFor(c.count, c.chunk, [&](std::size_t begin, std::size_t end) {
        ASSERT_LE(begin, end);
        ASSERT_LE(end, c.count);
        for (std::size_t i = begin; i < end; ++i) runs[i].fetch_add(1);
      });
      for (std::size_t i = 0; i < c.count; ++i)
        ASSERT_EQ(runs[i].load(), 1) << "item " << i << " of " << c.count << ", chunk " << c.chunk
                                     << ", " << c.threads << " threads, job " << job;
    }
  }
}

TEST(WorkerPool, SharesALargeJobOutAndRunsASmallOneOnTheCaller) {
  WorkerPool pool(3);
  ASSERT_EQ(pool.threadCount(), 3);
  const auto caller = std::this_thread::get_id();
  std::atomic<bool> offCaller = false;
  std::atomic<int> waiting = 0;
  // Each chunk waits a moment so that the other threads get to take some.
  pool.ParallelFor(64, 1, [&](std::size_t, std::size_t) {
    if (std::this_thread::get_id() != caller) offCaller = true;
    ++waiting;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  EXPECT_TRUE(offCaller) << "a worker thread took part";
  EXPECT_EQ(waiting.load(), 64);

  bool onCaller = true;
  pool.ParallelFor(4, 8, [&](std::size_t, std::size_t) { onCaller = std::this_thread::get_id() == caller; });
  EXPECT_TRUE(onCaller) << "a job of one chunk is not worth a hand-over";
}

TEST(WorkerPool, AskedForMoreThreadsThanItKeepsItKeepsItsMaximum) {
  EXPECT_EQ(WorkerPool(100).threadCount(), WorkerPool::kMaxThreads);
  EXPECT_EQ(WorkerPool(-2).threadCount(), 0);
  EXPECT_LE(WorkerPool().threadCount(), WorkerPool::kMaxThreads);
}

}  // namespace
}  // namespace hc
