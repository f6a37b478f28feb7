#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/engine_system.h"

namespace hc {

class Engine;

namespace detail {
std::size_t NextServiceSlot();
// Each service type's place in every engine's table: a number handed out once per type, on
// its first use.
template <class T>
std::size_t ServiceSlot() {
  static const std::size_t slot = NextServiceSlot();
  return slot;
}
}  // namespace detail

// An engine's subsystems and caches, at most one of each type: made on first use or installed
// ready-made, and destroyed with the engine newest first, so a service outlives every service
// made after it (among them any that looked it up while being made). A service that is also an
// EngineSystem joins the engine's frame when it is made and leaves it when it is destroyed.
// Nothing here is shared between engines: the next engine starts with an empty table.
class EngineServices {
 public:
  explicit EngineServices(Engine& engine) : engine_(engine) {}
  ~EngineServices() { Clear(); }
  EngineServices(const EngineServices&) = delete;
  EngineServices& operator=(const EngineServices&) = delete;

  // The engine's T, made now if it has none: from the engine when T takes one, else by default.
  template <class T>
  T& Get() {
    if (T* found = Find<T>()) return *found;
    if constexpr (std::is_constructible_v<T, Engine&>)
      return Install(std::make_unique<T>(engine_));
    else
      return Install(std::make_unique<T>());
  }

  // The engine's T, or null when none was made yet.
  template <class T>
  T* Find() const {
    const std::size_t slot = detail::ServiceSlot<T>();
    return slot < slots_.size() ? static_cast<T*>(slots_[slot]) : nullptr;
  }

  // A service built by its caller, for one that needs more than the engine. A type is
  // installed once per engine; a second one is refused with a logic_error.
  template <class T>
  T& Install(std::unique_ptr<T> service) {
    T& ref = *service;
    EngineSystem* system = nullptr;
    if constexpr (std::is_base_of_v<EngineSystem, T>) system = &ref;
    Add(detail::ServiceSlot<T>(), typeid(T).name(), &ref,
        std::make_unique<Holder<T>>(std::move(service)), system);
    return ref;
  }

  // Destroys every service, newest first; one made while others are destroyed goes too.
  void Clear();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Held {
    virtual ~Held() = default;
  };
  template <class T>
  struct Holder final : Held {
    explicit Holder(std::unique_ptr<T> s) : service(std::move(s)) {}
    std::unique_ptr<T> service;
  };
  struct Entry {
    std::size_t slot;
    EngineSystem* system;
    std::unique_ptr<Held> holder;
  };

  void Add(std::size_t slot, const char* typeName, void* service, std::unique_ptr<Held> holder,
           EngineSystem* system);

  Engine& engine_;
  std::vector<void*> slots_;
  std::vector<Entry> entries_;  // in order of creation
};

}  // namespace hc
