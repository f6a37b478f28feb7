/*
 * Declares the scene node and defines the component lookups that templates need in a header. An
 * object owns its components, the Transform among them, and reaches its parent and children
 * through that Transform. The typed lookups test components by dynamic cast and skip those being
 * destroyed; the wider ones repeat that test down the children or up the parents. The Component
 * versions at the end simply forward to the owning object.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/core/type_lookup.h"

namespace hc {

class Scene;

// A node of a scene: name, tag, layer (0..31), active flag, one Transform and components.
class GameObject final : public Object {
 public:
  // Valid layers run from 0 to 31; setLayer throws on others and leaves the old layer in place.
  static constexpr int kLayerCount = 32;

  // Creates an object in the active scene (or the given one).
  static GameObject* Create(const std::string& name = "GameObject", Scene* scene = nullptr);

  const std::string& name() const override { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);
  Scene* scene() const { return scene_; }

  // The object's own switch, which can be on while the object is inactive in the hierarchy.
  bool activeSelf() const { return activeSelf_; }
  // Reads a stored flag instead of climbing the parents, so it is cheap enough for the searches to
  // call on every object.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform* transform() const { return transform_; }

  template <class T>
  T* AddComponent();
  Component* AddComponent(const TypeInfo& type);
  // The list keeps the order of attachment and can still hold components that are being destroyed.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Including this object; inactive descendants only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Including this object.
  template <class T>
  T* GetComponentInParent() const;
  Component* GetComponent(const TypeInfo& type) const;

  // Path from the scene root, "Canvas/Menu/PlayButton".
  std::string path() const;

  // Search the loaded scenes; active objects only. A name with '/' is a path from a root.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

  // True as soon as the object is marked for destruction, while it can still be found in its
  // scene's list.
  bool destroyed() const { return destroying_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Scene;
  GameObject(std::string name, Scene* scene);
  Component* Attach(std::unique_ptr<Component> component);
  void RefreshActiveInHierarchy();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  Scene* scene_ = nullptr;
  // Not owned through this pointer; it refers to the first entry of components_.
  Transform* transform_ = nullptr;
  // Holding pointers keeps each component at the same address when the list grows.
  std::vector<std::unique_ptr<Component>> components_;
};

// ---- template definitions ----

template <class T>
T* GameObject::AddComponent() {
  // The cast back needs no check because the component was just made as a T.
  return static_cast<T*>(Attach(MakeComponent<T>(TypeOf<T>())));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (c->destroying_) continue;
    // T may be a base class, so the first component derived from it matches too.
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
  return out;
}

// Searches depth first: this object, then each child's whole subtree in order. Without
// includeInactive, an inactive object ends the search of its branch.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children()) {
    if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

// Gives matches in the order GetComponentInChildren visits them, parents before their children.
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_->children()) {
    for (T* t : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  }
  return out;
}

// Climbs from this object to the root without looking at active flags, so inactive ancestors
// count; the nearest match wins.
template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  }
  return nullptr;
}

// This and the three lookups below follow gameObject_ unchecked, so they work only once the
// component has been given its object, not in its constructor.
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace hc
