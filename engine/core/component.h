#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace hc {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;

// Per-frame callbacks a component type overrides; the engine only iterates those.
enum CallbackBit : std::uint8_t {
  kCallsUpdate = 1 << 0,
  kCallsFixedUpdate = 1 << 1,
  kCallsLateUpdate = 1 << 2,
  kCallsOnGUI = 1 << 3,
};
enum class FrameList { Update, FixedUpdate, LateUpdate, OnGUI, Count };

// A unit of behaviour attached to a GameObject. Lifecycle: Awake when its object first becomes
// active; OnEnable/OnDisable on every change of active-and-enabled; Start before the first Update;
// OnDestroy at removal. Override only what the component needs: the engine skips per-frame
// callbacks a type does not override. Callbacks must be public.
class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const override;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool value);
  bool isActiveAndEnabled() const { return enabledNotified_; }
  const TypeInfo* type() const { return type_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnGUI() {}
  virtual void OnAnimatorIK(int /*layerIndex*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

  // Timed sequences belong to this component and stop when it is disabled or destroyed.
  std::uint64_t StartSequence(Sequence sequence);
  void StopSequence(std::uint64_t id);
  void StopAllSequences();

  // Delayed calls of a registered no-argument operation of this component, by name, counted in
  // game time. They survive disabling and end with the component.
  void Invoke(const std::string& operation, float delaySeconds);
  void InvokeRepeating(const std::string& operation, float delaySeconds, float repeatSeconds);
  void CancelInvoke(const std::string& operation);
  void CancelInvoke();
  bool IsInvoking(const std::string& operation) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Engine;
  template <class T>
  friend std::unique_ptr<Component> MakeComponent(const TypeInfo*);

  GameObject* gameObject_ = nullptr;
  const TypeInfo* type_ = nullptr;
  std::uint8_t callbacks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;
  bool destroying_ = false;
  bool pendingStart_ = false;
  std::int32_t listSlot_[static_cast<int>(FrameList::Count)] = {-1, -1, -1, -1};
};

namespace detail {
template <class T, class M>
constexpr bool Overrides(M) {
  return !std::is_same_v<M, void (Component::*)()>;
}
}  // namespace detail

template <class T>
constexpr std::uint8_t CallbackMaskOf() {
  std::uint8_t m = 0;
  if (detail::Overrides<T>(&T::Update)) m |= kCallsUpdate;
  if (detail::Overrides<T>(&T::FixedUpdate)) m |= kCallsFixedUpdate;
  if (detail::Overrides<T>(&T::LateUpdate)) m |= kCallsLateUpdate;
  if (detail::Overrides<T>(&T::OnGUI)) m |= kCallsOnGUI;
  return m;
}

template <class T>
std::unique_ptr<Component> MakeComponent(const TypeInfo* type) {
  auto c = std::make_unique<T>();
  c->type_ = type;
  c->callbacks_ = CallbackMaskOf<T>();
  return c;
}

}  // namespace hc
