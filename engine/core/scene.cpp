/*
 * Owns a scene's objects and lists its undestroyed roots in stored order.
 */
#include "engine/core/scene.h"

#include "engine/core/game_object.h"

namespace hc {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

// Defined here because destroying the unique_ptrs needs GameObject complete.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_) {
    if (!o->transform()->parent() && !o->destroyed()) roots.push_back(o.get());
  }
  return roots;
}

}  // namespace hc
