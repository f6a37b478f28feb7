/*
 * Hands actions to the main thread: Post appends under a lock, and BeginFrame runs them in posting
 * order.
 */
#include "kits/analytics/main_thread_queue.h"

#include <utility>

#include "engine/core/engine.h"

namespace hc::analytics {

std::shared_ptr<MainThreadQueue::Inbox> MainThreadQueue::Current() {
  return CurrentService<MainThreadQueue>().inbox_;
}

void MainThreadQueue::Inbox::Post(std::function<void()> action) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(action));
}

void MainThreadQueue::BeginFrame(float) {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(inbox_->mutex_);
    // Taken out so that the actions run unlocked; one that posts would otherwise deadlock.
    due.swap(inbox_->pending_);
  }
  for (auto& action : due) action();
}

}  // namespace hc::analytics
