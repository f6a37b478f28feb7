/*
 * Builds game objects, attaches their components and searches the loaded scenes for them.
 * Ownership of each component goes to its object, and the engine is then told of the change so
 * that it can bring its own state into line. The static searches walk the scenes in loaded order
 * and return null or an empty list when nothing matches.
 */
#include "engine/core/game_object.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"

namespace hc {

// The Transform goes in directly rather than through Attach, so it is the first component and no
// engine sync runs while the object is still being constructed.
GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
  auto t = MakeComponent<Transform>(TypeOf<Transform>());
  transform_ = static_cast<Transform*>(t.get());
  transform_->gameObject_ = this;
  components_.push_back(std::move(t));
}

GameObject* GameObject::Create(const std::string& name, Scene* scene) {
  return Engine::Current().NewObject(name, scene);
}

void GameObject::setLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount) {
    throw std::out_of_range("layer " + std::to_string(layer) + " of \"" + name_ +
                            "\" is outside 0..31");
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  // An unchanged flag causes no sync, and an object being destroyed can no longer be switched.
  if (activeSelf_ == active || destroying_) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  Engine::Current().SyncHierarchy(*this);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  // Comes last, when the component already knows its object and stands in the list.
  Engine::Current().SyncComponent(*c);
  return c;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.create) throw std::logic_error("type " + type.name + " cannot be created");
  return Attach(type.create(&type));
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components_) {
    // Components being destroyed are passed over, so a later match can be returned instead.
    if (!c->destroying_ && type.matches(*c)) return c.get();
  }
  return nullptr;
}

std::string GameObject::path() const {
  std::string p = name_;
  for (const Transform* t = transform_->parent(); t; t = t->parent()) {
    p = t->gameObject()->name() + "/" + p;
  }
  return p;
}

namespace {
// A bare name matches an active object at any depth. With "Canvas/Menu/Play" the part before the
// first slash picks the root, and "Menu/Play" is looked up below it.
GameObject* FindInScene(const Scene& scene, std::string_view nameOrPath) {
  auto slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (const auto& o : scene.objects()) {
      if (o->activeInHierarchy() && !o->destroyed() && o->name() == nameOrPath) return o.get();
    }
    return nullptr;
  }
  std::string_view rootName = nameOrPath.substr(0, slash);
  for (GameObject* root : scene.GetRootGameObjects()) {
    // Roots may share a name; if the path fails under one, the next is tried.
    if (root->name() != rootName) continue;
    Transform* t = root->transform()->Find(nameOrPath.substr(slash + 1));
    if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
  }
  return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
  for (Scene* s : Engine::Current().loadedScenes()) {
    if (GameObject* go = FindInScene(*s, nameOrPath)) return go;
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  for (Scene* s : Engine::Current().loadedScenes()) {
    for (const auto& o : s->objects()) {
      if (o->activeInHierarchy() && !o->destroyed() && o->tag_ == tag) return o.get();
    }
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (Scene* s : Engine::Current().loadedScenes()) {
    for (const auto& o : s->objects()) {
      if (o->activeInHierarchy() && !o->destroyed() && o->tag_ == tag) out.push_back(o.get());
    }
  }
  return out;
}

}  // namespace hc
