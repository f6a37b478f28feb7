#pragma once

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace hc::testing {

// Adds a component whose fields are set before it wakes, as the scene loader does.
template <class T, class F>
T* AddConfigured(Engine& engine, GameObject* go, F&& configure) {
  engine.SuspendLifecycle();
  T* c = go->AddComponent<T>();
  std::forward<F>(configure)(*c);
  engine.ResumeLifecycle();
  engine.SyncHierarchy(*go);
  return c;
}

}  // namespace hc::testing
