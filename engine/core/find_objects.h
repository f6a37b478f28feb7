#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace hc {

// The first component of type T on an active object of the loaded scenes, in scene and
// creation order; inactive objects are not searched.
template <class T>
T* FindObjectOfType() {
  for (Scene* s : Engine::Current().loadedScenes()) {
    for (const auto& o : s->objects()) {
      if (!o->activeInHierarchy() || o->destroyed()) continue;
      if (T* c = o->template GetComponent<T>()) return c;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType() {
  std::vector<T*> out;
  for (Scene* s : Engine::Current().loadedScenes()) {
    for (const auto& o : s->objects()) {
      if (!o->activeInHierarchy() || o->destroyed()) continue;
      for (T* c : o->template GetComponents<T>()) out.push_back(c);
    }
  }
  return out;
}

}  // namespace hc
