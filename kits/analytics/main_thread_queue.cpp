#include "kits/analytics/main_thread_queue.h"

#include <utility>

#include "engine/core/engine.h"

namespace hc::analytics {

MainThreadQueue& MainThreadQueue::Get() {
  static MainThreadQueue queue;
  return queue;
}

MainThreadQueue::~MainThreadQueue() {
  if (Engine::Exists() && Engine::Current().id() == engineId_) {
    Engine::Current().RemoveSystem(this);
  }
}

void MainThreadQueue::Post(std::function<void()> action) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(action));
}

void MainThreadQueue::AttachToEngine() {
  if (!Engine::Exists()) return;
  Engine& engine = Engine::Current();
  if (engine.id() == engineId_) return;
  engine.AddSystem(this);
  engineId_ = engine.id();
}

void MainThreadQueue::BeginFrame(float) {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(mutex_);
    due.swap(pending_);
  }
  for (auto& action : due) action();
}

}  // namespace hc::analytics
