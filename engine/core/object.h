#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace hc {

class Object;

// Shared between an object and every handle to it; cleared when the object is destroyed.
struct LifeToken {
  Object* target = nullptr;
};

// Base of everything that lives in a scene (objects and components): a name, an id, and the
// life token that weak handles watch.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  virtual const std::string& name() const = 0;
  std::uint64_t instanceId() const { return instanceId_; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

 private:
  std::shared_ptr<LifeToken> life_;
  std::uint64_t instanceId_;
};

// A weak handle: tests false once its target has been destroyed. Every reference a component
// keeps to another object or component is one of these.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : token_(target ? static_cast<const Object*>(target)->lifeToken() : nullptr) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const {
    return token_ && token_->target ? static_cast<T*>(token_->target) : nullptr;
  }
  explicit operator bool() const { return token_ && token_->target; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  // True when the handle was set to an object at some point (alive or not).
  bool everSet() const { return token_ != nullptr; }
  void reset() { token_.reset(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  std::shared_ptr<LifeToken> token_;
};

}  // namespace hc
