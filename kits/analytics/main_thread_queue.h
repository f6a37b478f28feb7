#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/engine_system.h"

namespace hc::analytics {

// Work handed to the main thread by other threads. It runs in the input step of the next frame
// of the engine it was posted to, so that whatever it touches is the main thread's as usual.
// One of the engine's services; what is posted once its engine has ended never runs.
class MainThreadQueue final : public EngineSystem {
 public:
  // The posting side, held by whoever posts; it may outlive the queue.
  class Inbox {
   public:
    // From any thread.
    void Post(std::function<void()> action);

   private:
    friend class MainThreadQueue;
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;  // guarded by mutex_
  };

  // From the main thread while an engine exists: the current engine's inbox.
  static std::shared_ptr<Inbox> Current();

  // Runs what was posted before this frame began; what that posts waits for the next frame.
  void BeginFrame(float unscaledDeltaTime) override;

 private:
  std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
};

}  // namespace hc::analytics
