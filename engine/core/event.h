#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/field_codec.h"
#include "engine/core/object.h"
#include "engine/core/op_arg.h"

namespace hc {

class GameObject;

// A call that the scene data binds to an event: an operation of the first component of a type
// on a target object, with an optional constant argument.
struct EventBinding {
  Ref<GameObject> target;
  std::string type;
  std::string op;
  OpArg arg;
};

// Calls a binding's operation with `arg`; a dead target or a missing component is reported and
// skipped.
void InvokeBinding(const EventBinding& binding, const OpArg& arg);

namespace detail {
// Parses a scene's binding list, checking each type and operation against the registry.
std::vector<EventBinding> ReadBindings(const nlohmann::json& j, FieldContext& ctx);
nlohmann::json WriteBindings(const std::vector<EventBinding>& bindings);
}  // namespace detail

// An event: bindings from the scene data plus listeners added at run time. Raising it runs the
// bindings, then the listeners, each in the order they were added. An event may carry one value
// (a slider's float, a toggle's bool): a binding without a constant argument receives it, one
// with a constant argument keeps its own.
//
// A raise walks the lists in place. What a listener changes during a raise is safe: a removed
// listener is not called again, an added one is first called by the next raise, and destroying
// the event (with its owner) ends the raise.
template <class... Args>
  requires(sizeof...(Args) == 0 || (sizeof...(Args) == 1 && (std::constructible_from<OpArg, Args> && ...)))
class Event {
 public:
  using ListenerId = std::uint64_t;

  Event() = default;
  Event(const Event& other) { CopyFrom(other); }
  Event& operator=(const Event& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  ~Event() {
    for (Raise* r = raising_; r; r = r->outer) r->event = nullptr;
  }

  void Invoke(Args... args) {
    Raise raise(*this);
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
      const EventBinding& b = bindings_[i];
      if constexpr (sizeof...(Args) == 1) {
        if (std::holds_alternative<std::monostate>(b.arg)) {
          InvokeBinding(b, OpArg(args...));
        } else {
          InvokeBinding(b, b.arg);
        }
      } else {
        InvokeBinding(b, b.arg);
      }
      if (!raise.event) return;
    }
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
      if (listeners_[i].removed) continue;
      listeners_[i].fn(args...);
      if (!raise.event) return;
    }
  }

  ListenerId AddListener(std::function<void(Args...)> listener) {
    ListenerId id = nextId_++;
    (raising_ ? added_ : listeners_).push_back({id, std::move(listener), false});
    return id;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(added_, [&](const Listener& l) { return l.id == id; });
    for (Listener& l : listeners_) {
      if (l.id == id) l.removed = true;
    }
    if (!raising_) Settle();
  }
  // Removes the run-time listeners only; the scene bindings stay.
  void RemoveAllListeners() {
    added_.clear();
    for (Listener& l : listeners_) l.removed = true;
    if (!raising_) Settle();
  }

  void AddBinding(EventBinding binding) { EditableBindings().push_back(std::move(binding)); }
  void SetBindings(std::vector<EventBinding> bindings) { EditableBindings() = std::move(bindings); }
  const std::vector<EventBinding>& bindings() const { return nextBindings_ ? *nextBindings_ : bindings_; }
  std::size_t listenerCount() const {
    std::size_t live = added_.size();
    for (const Listener& l : listeners_) live += l.removed ? 0 : 1;
    return live;
  }

 private:
  struct Listener {
    ListenerId id;
    std::function<void(Args...)> fn;
    // Set while a raise may still be running it; it is dropped once the raise ends.
    bool removed;
  };

  // One raise on the stack; nested raises chain through `outer`. The event clears `event` when
  // it is destroyed mid-raise, so the raise returns without touching it.
  struct Raise {
    explicit Raise(Event& e) : event(&e), outer(e.raising_) { e.raising_ = this; }
    ~Raise() {
      if (!event) return;
      event->raising_ = outer;
      if (!outer) event->Settle();
    }
    Raise(const Raise&) = delete;
    Raise& operator=(const Raise&) = delete;
    Event* event;
    Raise* outer;
  };

  // Bindings changed during a raise take effect when it ends, so the one running stays valid.
  std::vector<EventBinding>& EditableBindings() {
    if (!raising_) return bindings_;
    if (!nextBindings_) nextBindings_ = bindings_;
    return *nextBindings_;
  }

  // Applies what changed during the raises that just ended.
  void Settle() {
    std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
    for (Listener& l : added_) listeners_.push_back(std::move(l));
    added_.clear();
    if (nextBindings_) {
      bindings_ = std::move(*nextBindings_);
      nextBindings_.reset();
    }
  }

  void CopyFrom(const Event& other) {
    SetBindings(other.bindings());
    RemoveAllListeners();
    auto add = [&](const Listener& l) {
      if (!l.removed) (raising_ ? added_ : listeners_).push_back(l);
    };
    for (const Listener& l : other.listeners_) add(l);
    for (const Listener& l : other.added_) add(l);
    nextId_ = std::max(nextId_, other.nextId_);
  }

  std::vector<EventBinding> bindings_;
  std::optional<std::vector<EventBinding>> nextBindings_;
  std::vector<Listener> listeners_;
  std::vector<Listener> added_;
  Raise* raising_ = nullptr;
  ListenerId nextId_ = 1;
};

// Scene data: [{"target": "Canvas/Result", "type": "GameHandler", "op": "LevelUP", "arg": 0}];
// "arg" may be left out, and then an event with a value passes its value.
template <class... Args>
struct FieldCodec<Event<Args...>> {
  static nlohmann::json Write(const Event<Args...>& e) { return detail::WriteBindings(e.bindings()); }
  static void Read(const nlohmann::json& j, Event<Args...>& e, FieldContext& ctx) {
    e.SetBindings(detail::ReadBindings(j, ctx));
  }
};

}  // namespace hc
