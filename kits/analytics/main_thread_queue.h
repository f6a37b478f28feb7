#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/engine_system.h"

namespace hc::analytics {

// Work handed to the main thread by other threads. It runs in the input step of the next
// engine frame, so that whatever it touches is the main thread's as usual.
class MainThreadQueue final : public EngineSystem {
 public:
  static MainThreadQueue& Get();
  ~MainThreadQueue() override;

  // From any thread.
  void Post(std::function<void()> action);
  // From the main thread: makes the current engine, if there is one, run the queue each frame.
  // A later engine needs this again.
  void AttachToEngine();

  // Runs what was posted before this frame began; what that posts waits for the next frame.
  void BeginFrame(float unscaledDeltaTime) override;

 private:
  MainThreadQueue() = default;

  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;  // guarded by mutex_
  std::uint64_t engineId_ = 0;
};

}  // namespace hc::analytics
